/*
 * Hands produce a visitor that turns each CellWrite into one value put on sheet "Load Cases". The
 * sheet is fetched once and shared by every write.
 */
#include "samples/sample_writer.h"

#include "frame/procedure.h"
#include "frame/program_state.h"

namespace torvane::samples {

using host::T;

void WriteSampleCells(const std::function<void(const CellWriteVisitor&)>& produce) {
  frame::Procedure frame;
  frame::ScreenUpdatingOff();
  const host::Object sheet = frame::Application()[T::Worksheets](T::LoadCases).object();
  produce([&](const CellWrite& cell) {
    // The text is widened even for an integer cell, where it goes unused.
    const host::Text text(automation::Widen(cell.text));
    const host::Arg value =
        cell.kind == CellWrite::Kind::Integer ? host::Arg(cell.number) : host::Arg(text);
    sheet[T::Cells](cell.row, cell.column)[T::Value].put(value);
  });
}

}  // namespace torvane::samples
