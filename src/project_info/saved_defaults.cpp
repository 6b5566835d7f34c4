#include "project_info/saved_defaults.h"

#include "frame/procedure.h"
#include "frame/program_state.h"
#include "project_info/default_form.h"
#include "project_info/project_info_cells.h"
#include "project_info/project_info_state.h"

namespace torvane::project_info {

using namespace host;

namespace {

constexpr std::int16_t kFirstRow = 3;
constexpr std::int16_t kSavedColumn = 1;
constexpr std::int16_t kFactoryColumn = 2;

// The frame of the three procedures: screen updating off while no error mode
// is set, then mode 2; the sheet looked up anew (a failed lookup keeps the
// sheet of an earlier call); `row` runs for rows 3 to 45.
template <class Row>
void ForEachDefaultsRow(Row&& row) {
  frame::Procedure frame;
  frame::ScreenUpdatingOff();
  frame.resumeNext();
  frame.step([] {
    const Object sheet = Object(frame::ThisWorkbook())[T::Sheets](T::DefaultsSheetName).object();
    DefaultsSheet() = automation::ObjectRef<>(sheet.get());
  });
  for (std::size_t k = 0; k < kProjectInfoCells.size(); ++k) {
    const auto sheetRow = static_cast<std::int16_t>(kFirstRow + k);
    frame.step([&] { row(Object(DefaultsSheet().get()), kProjectInfoCells[k], sheetRow); });
  }
}

void LoadDefaults(FormInstanceRecord* record, std::int16_t column) {
  const Object form = FormOf(record);
  ForEachDefaultsRow([&](const Object& sheet, const ProjectInfoCell& cell, std::int16_t row) {
    const Value value = sheet[T::Cells](row, column)[T::Value].get();
    form[cell.control][cell.property].put(value);
  });
}

}  // namespace

void SaveAsDefaults(FormInstanceRecord* record) {
  const Object form = FormOf(record);
  ForEachDefaultsRow([&](const Object& sheet, const ProjectInfoCell& cell, std::int16_t row) {
    const Value value = form[cell.control][cell.property].get();
    sheet[T::Cells](row, kSavedColumn)[T::Value].put(value);
  });
}

void LoadSavedDefaults(FormInstanceRecord* record) {
  LoadDefaults(record, kSavedColumn);
}

void LoadOriginalDefaults(FormInstanceRecord* record) {
  LoadDefaults(record, kFactoryColumn);
}

}  // namespace torvane::project_info
