// The ten combination-string builders as data: which slot patterns each one
// handles, in the order of its outputs, and where its parameters stand. Each
// builder covers the patterns of one size k; 116 of the 127 non-empty patterns
// are handled in all.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "strings/slot_pattern.h"

namespace torvane::strings {

// What a builder writes for each of its patterns.
enum class BuilderKind : std::uint8_t { Headers, FactorStrings, HeadersAndFactorStrings };

// The type of parameter 1, which the calculation fills with its row counter and
// no builder reads or writes.
enum class RowCounterType : std::uint8_t { Integer, Variant };

// The builders in the order in which the calculation calls them for a row.
enum class BuilderId : std::uint8_t {
  SingleCaseStrings,
  PairHeaders,
  PairFactorStrings,
  TripleHeaders,
  TripleFactorStrings,
  QuadrupleHeaders,
  QuadrupleFactorStrings,
  QuintupleStrings,
  SextupleStrings,
  SeptupleStrings,
};
inline constexpr std::size_t kBuilderCount = 10;

// Parameter positions (counted from 1) of what a kind of builder reads; 0 for a
// text that kind does not take. Slot s of a block of seven stands at the block's
// first position + s - 1.
struct ParameterLayout {
  int combinationNumber;
  int commentCharacter;
  int firstLoadType;
  int firstLoadNumber;
  int firstLoadFactor;
  int firstOutput;
};

constexpr ParameterLayout LayoutOf(BuilderKind kind) {
  switch (kind) {
    case BuilderKind::Headers:
      return {2, 3, 4, 0, 11, 18};
    case BuilderKind::FactorStrings:
      // Parameter 2 carries the combination number, which no factor string holds.
      return {2, 0, 0, 3, 10, 17};
    case BuilderKind::HeadersAndFactorStrings:
      break;
  }
  return {2, 3, 4, 11, 18, 25};
}

struct BuilderSpec {
  std::string_view name;
  int slotCount;  // k: the size of every pattern the builder handles
  BuilderKind kind;
  RowCounterType rowCounter;
  int parameterCount;
  int firstOutput;
  // Lexicographic order of the ascending slot lists, patterns not handled left out.
  std::span<const SlotPattern> patterns;
};

// One output of a builder: which string of which pattern it receives.
struct BuilderOutput {
  SlotPattern pattern;
  bool isHeader;  // the combination header, otherwise the factor string
};

constexpr int OutputCountOf(const BuilderSpec& builder) {
  const int patterns = static_cast<int>(builder.patterns.size());
  return builder.kind == BuilderKind::HeadersAndFactorStrings ? 2 * patterns : patterns;
}

// Output `index` (0 for the first output parameter). A builder of both kinds has
// all of its headers first, then the factor strings of the same patterns.
constexpr BuilderOutput OutputAt(const BuilderSpec& builder, int index) {
  const int patterns = static_cast<int>(builder.patterns.size());
  switch (builder.kind) {
    case BuilderKind::Headers:
      return {builder.patterns[index], true};
    case BuilderKind::FactorStrings:
      return {builder.patterns[index], false};
    case BuilderKind::HeadersAndFactorStrings:
      break;
  }
  return index < patterns ? BuilderOutput{builder.patterns[index], true}
                          : BuilderOutput{builder.patterns[index - patterns], false};
}

namespace pattern_order {

constexpr std::size_t Choose(int n, int k) {
  std::size_t result = 1;
  for (int i = 1; i <= k; ++i) result = result * static_cast<std::size_t>(n - k + i) / i;
  return result;
}

// Every pattern of K slots, in lexicographic order of the ascending slot lists.
template <int K>
constexpr std::array<SlotPattern, Choose(kSlotCount, K)> AllOfSize() {
  std::array<SlotPattern, Choose(kSlotCount, K)> patterns{};
  std::array<int, K> slots{};
  for (int i = 0; i < K; ++i) slots[i] = i + 1;
  for (SlotPattern& pattern : patterns) {
    unsigned bits = 0;
    for (int slot : slots) bits |= 1u << (slot - 1);
    pattern = static_cast<SlotPattern>(bits);
    // Step to the next list: raise the rightmost slot that still can rise and
    // let the slots after it follow on directly.
    int i = K - 1;
    while (i >= 0 && slots[i] == kSlotCount - (K - 1 - i)) --i;
    if (i < 0) break;
    ++slots[i];
    for (int j = i + 1; j < K; ++j) slots[j] = slots[j - 1] + 1;
  }
  return patterns;
}

// Every pattern of K slots but the excluded ones, in the same order. Each
// excluded pattern must be one of K slots.
template <int K, std::size_t Excluded>
constexpr std::array<SlotPattern, Choose(kSlotCount, K) - Excluded> AllOfSizeExcept(
    const std::array<SlotPattern, Excluded>& excluded) {
  std::array<SlotPattern, Choose(kSlotCount, K) - Excluded> kept{};
  std::size_t count = 0;
  for (SlotPattern pattern : AllOfSize<K>()) {
    bool isExcluded = false;
    for (SlotPattern left : excluded) isExcluded = isExcluded || left == pattern;
    if (isExcluded) continue;
    if (count == kept.size()) throw "an excluded pattern is not of this size";
    kept[count++] = pattern;
  }
  return kept;
}

}  // namespace pattern_order

inline constexpr auto kSingleSlotPatterns = pattern_order::AllOfSize<1>();
inline constexpr auto kPairPatterns = pattern_order::AllOfSize<2>();
inline constexpr auto kTriplePatterns = pattern_order::AllOfSize<3>();
inline constexpr auto kQuadruplePatterns =
    pattern_order::AllOfSizeExcept<4>(std::array{PatternOf(4567)});
// Only these twelve of the 21 five-slot patterns have strings.
inline constexpr std::array kQuintuplePatterns{
    PatternOf(12345), PatternOf(12346), PatternOf(12347), PatternOf(13456),
    PatternOf(13457), PatternOf(14567), PatternOf(23456), PatternOf(23457),
    PatternOf(23467), PatternOf(23567), PatternOf(24567), PatternOf(34567),
};
inline constexpr auto kSextuplePatterns =
    pattern_order::AllOfSizeExcept<6>(std::array{PatternOf(123467)});
inline constexpr auto kSeptuplePatterns = pattern_order::AllOfSize<7>();

// Indexed by BuilderId.
inline constexpr std::array<BuilderSpec, kBuilderCount> kBuilders{{
    {"BuildSingleCaseStrings", 1, BuilderKind::HeadersAndFactorStrings, RowCounterType::Integer, 38,
     25, kSingleSlotPatterns},
    {"BuildPairHeaders", 2, BuilderKind::Headers, RowCounterType::Integer, 38, 18, kPairPatterns},
    {"BuildPairFactorStrings", 2, BuilderKind::FactorStrings, RowCounterType::Integer, 37, 17,
     kPairPatterns},
    {"BuildTripleHeaders", 3, BuilderKind::Headers, RowCounterType::Variant, 52, 18,
     kTriplePatterns},
    {"BuildTripleFactorStrings", 3, BuilderKind::FactorStrings, RowCounterType::Integer, 51, 17,
     kTriplePatterns},
    {"BuildQuadrupleHeaders", 4, BuilderKind::Headers, RowCounterType::Integer, 51, 18,
     kQuadruplePatterns},
    {"BuildQuadrupleFactorStrings", 4, BuilderKind::FactorStrings, RowCounterType::Integer, 50, 17,
     kQuadruplePatterns},
    {"BuildQuintupleStrings", 5, BuilderKind::HeadersAndFactorStrings, RowCounterType::Integer, 48,
     25, kQuintuplePatterns},
    {"BuildSextupleStrings", 6, BuilderKind::HeadersAndFactorStrings, RowCounterType::Integer, 36,
     25, kSextuplePatterns},
    {"BuildSeptupleStrings", 7, BuilderKind::HeadersAndFactorStrings, RowCounterType::Variant, 26,
     25, kSeptuplePatterns},
}};

constexpr const BuilderSpec& BuilderOf(BuilderId id) {
  return kBuilders[static_cast<std::size_t>(id)];
}

}  // namespace torvane::strings
