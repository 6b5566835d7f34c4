#include "calculation/row_strings.h"

#include <array>

#include "frame/program_state.h"
#include "frame/text_assignment.h"
#include "strings/builders.h"

namespace torvane::calculation {

using namespace host;
using strings::BuilderId;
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

// The place of each handled pattern in kHandledPatterns; -1 for the others.
constexpr std::array<int, 128> MakePatternPlaces() {
  std::array<int, 128> places{};
  for (int& place : places) place = -1;
  for (std::size_t i = 0; i < kHandledPatternCount; ++i)
    places[kHandledPatterns[i]] = static_cast<int>(i);
  return places;
}

constexpr std::array<int, 128> kPatternPlaces = MakePatternPlaces();

// What the run passes at one parameter position of a builder (2 to n).
struct ParameterSource {
  enum class Kind {
    CombinationNumber,
    CommentCharacter,
    LoadType,
    LoadNumber,
    LoadFactor,
    Header,
    FactorString
  };
  Kind kind;
  int slot = 0;             // for the load texts
  SlotPattern pattern = 0;  // for the outputs
};

constexpr std::size_t kMostParameters = 52;

struct BuilderCall {
  BuilderId id;
  std::vector<ParameterSource> sources;  // parameter p at index p - 2
};

BuilderCall CallOf(BuilderId id) {
  const BuilderSpec& builder = strings::BuilderOf(id);
  const strings::ParameterLayout layout = strings::LayoutOf(builder.kind);
  using Kind = ParameterSource::Kind;
  BuilderCall call{id, std::vector<ParameterSource>(builder.parameterCount - 1)};
  auto at = [&](int parameter) -> ParameterSource& { return call.sources[parameter - 2]; };
  at(layout.combinationNumber) = {Kind::CombinationNumber};
  if (layout.commentCharacter != 0) at(layout.commentCharacter) = {Kind::CommentCharacter};
  for (int s = 1; s <= strings::kSlotCount; ++s) {
    if (layout.firstLoadType != 0) at(layout.firstLoadType + s - 1) = {Kind::LoadType, s};
    if (layout.firstLoadNumber != 0) at(layout.firstLoadNumber + s - 1) = {Kind::LoadNumber, s};
    at(layout.firstLoadFactor + s - 1) = {Kind::LoadFactor, s};
  }
  for (int o = 0; o < strings::OutputCountOf(builder); ++o) {
    const strings::BuilderOutput output = strings::OutputAt(builder, o);
    at(builder.firstOutput + o) = {output.isHeader ? Kind::Header : Kind::FactorString, 0,
                                   output.pattern};
  }
  return call;
}

// The ten builders in the order of the building pass.
const std::array<BuilderCall, strings::kBuilderCount>& BuilderCalls() {
  static const std::array<BuilderCall, strings::kBuilderCount> calls = [] {
    std::array<BuilderCall, strings::kBuilderCount> made{};
    for (std::size_t b = 0; b < strings::kBuilderCount; ++b)
      made[b] = CallOf(static_cast<BuilderId>(b));
    return made;
  }();
  return calls;
}

BSTR* Resolve(const ParameterSource& source, std::int16_t row, InputTable& table,
              BSTR& commentCharacter, CandidateStrings& candidates) {
  using Kind = ParameterSource::Kind;
  switch (source.kind) {
    case Kind::CombinationNumber:
      return table.combinationNumbers[row].address();
    case Kind::CommentCharacter:
      return &commentCharacter;
    case Kind::LoadType:
      return table.loadTypes[row][source.slot].address();
    case Kind::LoadNumber:
      return table.loadNumbers[row][source.slot].address();
    case Kind::LoadFactor:
      return table.loadFactors[row][source.slot].address();
    case Kind::Header:
      return candidates.header(source.pattern, row).address();
    case Kind::FactorString:
      break;
  }
  return candidates.factorString(source.pattern, row).address();
}

// Whether the factors of the row form exactly `pattern`, as the host's And says.
bool PatternHolds(SlotPattern pattern, const InputTable::SlotTexts& factors) {
  std::array<bool, strings::kSlotCount> wanted{};
  for (int s = 1; s <= strings::kSlotCount; ++s) {
    const bool empty = SameText(factors[s].get(), Str(T::Empty));
    wanted[s - 1] = strings::HasSlot(pattern, s) ? !empty : empty;
  }
  const Value all = frame::Application()[T::WorksheetFunction][T::WorksheetAnd](
                        wanted[0], wanted[1], wanted[2], wanted[3], wanted[4], wanted[5], wanted[6])
                        .get();
  return Equal(all, Value::FromInteger(-1));
}

}  // namespace

std::span<const SlotPattern> HandledPatterns() {
  return kHandledPatterns;
}

CandidateStrings::CandidateStrings() : texts_(2 * kHandledPatternCount * kPositions) {}

automation::Text& CandidateStrings::header(SlotPattern pattern, std::int16_t row) {
  return texts_[(2 * kPatternPlaces.at(pattern)) * kPositions + row];
}

automation::Text& CandidateStrings::factorString(SlotPattern pattern, std::int16_t row) {
  return texts_[(2 * kPatternPlaces.at(pattern) + 1) * kPositions + row];
}

ChosenStrings::ChosenStrings() : headers(kPositions), factorStrings(kPositions) {}

void BuildCandidateStrings(frame::Procedure& frame, InputTable& table, BSTR& commentCharacter,
                           CandidateStrings& candidates) {
  std::array<BSTR*, kMostParameters> parameters{};
  for (std::int16_t row = 1; row <= kInputRowCount; ++row) {
    for (const BuilderCall& call : BuilderCalls()) {
      for (std::size_t p = 0; p < call.sources.size(); ++p)
        parameters[p] = Resolve(call.sources[p], row, table, commentCharacter, candidates);
      frame.step([&] {
        strings::RunBuilderProcedure(
            call.id, std::span<BSTR* const>(parameters.data(), call.sources.size()));
      });
    }
  }
}

void ChooseRowStrings(frame::Procedure& frame, const InputTable& table,
                      CandidateStrings& candidates, ChosenStrings& chosen) {
  for (std::int16_t row = 1; row <= kInputRowCount; ++row) {
    frame.step([&] { frame::AssignText(chosen.headers[row], Str(T::Empty)); });
    frame.step([&] { frame::AssignText(chosen.factorStrings[row], Str(T::Empty)); });
  }
  for (std::int16_t row = 1; row <= kInputRowCount; ++row) {
    for (SlotPattern pattern : kHandledPatterns) {
      bool holds = false;
      frame.step([&] { holds = PatternHolds(pattern, table.loadFactors[row]); });
      if (!holds) continue;
      frame.step(
          [&] { frame::AssignText(chosen.headers[row], candidates.header(pattern, row).get()); });
      frame.step([&] {
        frame::AssignText(chosen.factorStrings[row], candidates.factorString(pattern, row).get());
      });
      break;
    }
  }
}

}  // namespace torvane::calculation
