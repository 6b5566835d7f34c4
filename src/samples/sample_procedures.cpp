/*
 * Carries the sample writers into the host. Each Fill function hands a producer to
 * WriteSampleCells, which writes the cells. RunSampleProcedure maps a dispatch value onto one of
 * those functions. FillSampleCombinations clears the table, reads the chosen design code once,
 * then runs each selected procedure as its own frame step. FillLoadCaseDropDowns fetches the sheet
 * once and appends every item in a separate step.
 */
#include "samples/sample_procedures.h"

#include <optional>

#include "calculation/input_clearing.h"
#include "frame/procedure.h"
#include "frame/program_state.h"
#include "samples/drop_down_lists.h"
#include "samples/og_sample_table.h"
#include "samples/sample_writer.h"

namespace torvane::samples {
namespace {

using host::T;

// These two offsets depend on the parts being consecutive in SampleProcedure.
constexpr int kFirstServiceabilityProcedure =
    static_cast<int>(SampleProcedure::OgServiceabilityPart1);
constexpr int kFirstStressProcedure = static_cast<int>(SampleProcedure::OgStressPart1);

void AppendItems(const host::Object& sheet, TextId list, std::span<const std::string_view> items,
                 frame::Procedure& frame) {
  for (std::string_view item : items) {
    frame.step([&] {
      const host::Text text(automation::Widen(item));
      sheet[list][T::AddItem](text).call();
    });
  }
}

}  // namespace

void FillOgSerSample(int part) {
  WriteSampleCells(
      [&](const CellWriteVisitor& visit) { WriteOgSampleRows(OgServiceabilityPart(part), visit); });
}

void FillOgStrSample(int part) {
  WriteSampleCells(
      [&](const CellWriteVisitor& visit) { WriteOgSampleRows(OgStressPart(part), visit); });
}

void FillDesignCodeSample(DesignCodeSet set) {
  WriteSampleCells([&](const CellWriteVisitor& visit) { WriteDesignCodeSet(set, visit); });
}

void RunSampleProcedure(SampleProcedure procedure) {
  // This test must come first. The six design-code values have indices 0 to 5, below both offsets,
  // and would otherwise fall through to the serviceability branch with a part number below 1.
  if (const auto set = DesignCodeSetOf(procedure)) return FillDesignCodeSample(*set);
  const int index = static_cast<int>(procedure);
  // For example, OgStressPart3 has index 16, the first stress part has index 14, so the part is 16
  // − 14 + 1 = 3.
  if (index >= kFirstStressProcedure) return FillOgStrSample(index - kFirstStressProcedure + 1);
  FillOgSerSample(index - kFirstServiceabilityProcedure + 1);
}

void FillSampleCombinations() {
  frame::Procedure frame;
  frame::ScreenUpdatingOff();
  frame.resumeNext();
  // The table is cleared before the item is read. An item that cannot be read therefore still
  // leaves the table empty.
  frame.step([] { calculation::ClearLoadCasesTable(); });
  // The chosen item is read once; an item that cannot be read fills nothing.
  std::optional<std::u16string> item;
  frame.step([&] {
    const host::Object sheet = frame::Application()[T::Worksheets](T::LoadCases).object();
    item = std::u16string(host::ToText(sheet[T::DesignCodeList][T::Text].get()).view());
  });
  if (!item) return;
  // Each procedure runs in its own step, in the order the dispatch gives.
  for (SampleProcedure procedure : SelectSampleSets(*item))
    frame.step([&] { RunSampleProcedure(procedure); });
}

void FillLoadCaseDropDowns() {
  frame::Procedure frame;
  frame.resumeNext();
  host::Object sheet;
  frame.step([&] { sheet = frame::Application()[T::Worksheets](T::LoadCases).object(); });
  AppendItems(sheet, T::DesignCodeList, kDesignCodeItems, frame);
  AppendItems(sheet, T::CommentCharacterList, kCommentCharacters, frame);
}

}  // namespace torvane::samples
