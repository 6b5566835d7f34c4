#include "calculation/input_clearing.h"

#include "frame/procedure.h"
#include "frame/program_state.h"

namespace torvane::calculation {
namespace {

using host::T;

constexpr std::int16_t kFirstRow = 3;
constexpr std::int16_t kLastRow = 502;

// Sets every cell of rows 3 to 502, columns 1 to lastColumn, to the empty
// text, row after row. No error mode: the first failure leaves the procedure.
void ClearTable(TextId sheetName, std::int16_t lastColumn) {
  frame::Procedure frame;
  frame::ScreenUpdatingOff();
  const host::Object sheet = frame::Application()[T::Worksheets](sheetName).object();
  for (std::int16_t row = kFirstRow; row <= kLastRow; ++row) {
    for (std::int16_t column = 1; column <= lastColumn; ++column)
      sheet[T::Cells](row, column)[T::Value].put(T::Empty);
  }
}

}  // namespace

void ClearLoadCasesTable() {
  ClearTable(T::LoadCases, 23);
}
void ClearLoadCombSheet() {
  ClearTable(T::LoadCombSheet, 3);
}

}  // namespace torvane::calculation
