#include "calculation/row_strings.h"

#include <array>
#include <optional>

#include "frame/program_state.h"
#include "frame/text_assignment.h"
#include "strings/builders.h"

namespace torvane::calculation {

using namespace host;
using strings::BuilderSpec;
using strings::SlotPattern;

namespace {

constexpr std::size_t kHandledPatternCount = 116;
constexpr std::size_t kPositions = kInputRowCount + 1;

// Every size of pattern once, from the first builder of that size.
constexpr std::array<SlotPattern, kHandledPatternCount> MakeHandledPatterns() {
  std::array<SlotPattern, kHandledPatternCount> patterns{};
  std::size_t count = 0;
  int lastSize = 0;
  for (const BuilderSpec& builder : strings::kBuilders) {
    if (builder.slotCount == lastSize) continue;
    lastSize = builder.slotCount;
    for (SlotPattern pattern : builder.patterns) patterns[count++] = pattern;
  }
  if (count != kHandledPatternCount) throw "the builders must handle 116 patterns";
  return patterns;
}

constexpr std::array<SlotPattern, kHandledPatternCount> kHandledPatterns = MakeHandledPatterns();

// Whether a pattern is handled, indexed by the pattern (0 to 127).
using PatternFlags = std::array<bool, std::size_t{1} << strings::kSlotCount>;

constexpr PatternFlags MakeHandledSet() {
  PatternFlags handled{};
  for (SlotPattern pattern : kHandledPatterns) handled[pattern] = true;
  return handled;
}

constexpr PatternFlags kHandled = MakeHandledSet();

// The texts of a row as the builders read them.
strings::CombinationRowTexts RowTexts(const InputTable& table, std::int16_t row,
                                      BSTR commentCharacter) {
  strings::CombinationRowTexts texts{
      table.combinationNumbers[row].view(), automation::View(commentCharacter), {}};
  for (int s = 1; s <= strings::kSlotCount; ++s) {
    texts.slots[s - 1] = {table.loadTypes[row][s].view(), table.loadNumbers[row][s].view(),
                          table.loadFactors[row][s].view()};
  }
  return texts;
}

// Replaces a kept string with the line joined straight into a new text; out of
// memory is error 7 and leaves it as it was.
void Keep(automation::Text& variable, const strings::CombinationLine& line) {
  BSTR text = SysAllocStringLen(nullptr, static_cast<std::uint32_t>(line.length()));
  if (text == nullptr) throw HostError{7};
  line.copyTo(text);
  variable = automation::Text::Adopt(text);
}

// Which of the row's seven factors are empty, compared as texts once per row.
using EmptySlots = std::array<bool, strings::kSlotCount>;

EmptySlots EmptyFactors(const InputTable::SlotTexts& factors) {
  EmptySlots empty{};
  for (int s = 1; s <= strings::kSlotCount; ++s)
    empty[s - 1] = SameText(factors[s].get(), Str(T::Empty));
  return empty;
}

// The slots whose factor is not empty.
SlotPattern ActivePattern(const EmptySlots& empty) {
  unsigned pattern = 0;
  for (int s = 1; s <= strings::kSlotCount; ++s)
    if (!empty[s - 1]) pattern |= 1u << (s - 1);
  return static_cast<SlotPattern>(pattern);
}

// Whether the factors of the row form exactly `pattern`, as the host's And says.
bool PatternHolds(SlotPattern pattern, const EmptySlots& empty) {
  std::array<bool, strings::kSlotCount> wanted{};
  for (int s = 1; s <= strings::kSlotCount; ++s)
    wanted[s - 1] = strings::HasSlot(pattern, s) ? !empty[s - 1] : empty[s - 1];
  const Value all = frame::Application()[T::WorksheetFunction][T::WorksheetAnd](
                        wanted[0], wanted[1], wanted[2], wanted[3], wanted[4], wanted[5], wanted[6])
                        .get();
  return Equal(all, Value::FromInteger(-1));
}

// The first handled pattern, in the order of the tests, whose test holds.
std::optional<SlotPattern> FirstPatternThatHolds(frame::Procedure& frame, const EmptySlots& empty) {
  for (SlotPattern pattern : kHandledPatterns) {
    bool holds = false;
    frame.step([&] { holds = PatternHolds(pattern, empty); });
    if (holds) return pattern;
  }
  return std::nullopt;
}

}  // namespace

std::span<const SlotPattern> HandledPatterns() {
  return kHandledPatterns;
}

ChosenStrings::ChosenStrings() : headers(kPositions), factorStrings(kPositions) {}

void RunBuildersOverRows(frame::Procedure& frame) {
  for (std::int16_t row = 1; row <= kInputRowCount; ++row) {
    for (std::size_t builder = 0; builder < strings::kBuilderCount; ++builder)
      frame.step([] { strings::RunBuilderProcedureWithoutOutputs(); });
  }
}

void ChooseRowStrings(frame::Procedure& frame, const InputTable& table, BSTR commentCharacter,
                      ChosenStrings& chosen) {
  for (std::int16_t row = 1; row <= kInputRowCount; ++row) {
    frame.step([&] { frame::AssignText(chosen.headers[row], Str(T::Empty)); });
    frame.step([&] { frame::AssignText(chosen.factorStrings[row], Str(T::Empty)); });
  }
  const strings::CombinationPieces pieces = strings::ProgramPieces();
  const auto keep = [&](std::int16_t row, SlotPattern pattern) {
    const strings::CombinationRowTexts texts = RowTexts(table, row, commentCharacter);
    frame.step(
        [&] { Keep(chosen.headers[row], strings::CombinationHeaderLine(texts, pattern, pieces)); });
    frame.step([&] {
      Keep(chosen.factorStrings[row], strings::FactorStringLine(texts, pattern, pieces));
    });
  };
  for (std::int16_t row = 1; row <= kInputRowCount; ++row) {
    // No test can be made while the factors cannot be compared.
    std::optional<EmptySlots> empty;
    frame.step([&] { empty = EmptyFactors(table.loadFactors[row]); });
    if (!empty) continue;
    if (const std::optional<SlotPattern> tested = FirstPatternThatHolds(frame, *empty)) {
      keep(row, *tested);
    } else if (const SlotPattern own = ActivePattern(*empty); own != 0 && !kHandled[own]) {
      // A pattern without a test is joined from the same factors, with no
      // further host call, so that no combination with a factor goes unprinted.
      keep(row, own);
    }
  }
}

}  // namespace torvane::calculation
