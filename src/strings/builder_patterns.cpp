// Compile-time checks that the builder table holds together: every builder's
// patterns are of its size, distinct and in lexicographic order, its parameter
// count follows from its kind and its outputs, and the table covers 116
// patterns, each with exactly one header and one factor string.
#include "strings/builder_patterns.h"

namespace torvane::strings {

namespace {

constexpr bool PatternsAreOrderedOfSize(const BuilderSpec& builder) {
  for (std::size_t i = 0; i < builder.patterns.size(); ++i) {
    if (SizeOf(builder.patterns[i]) != builder.slotCount) return false;
    if (i > 0 && !PrecedesInSlotOrder(builder.patterns[i - 1], builder.patterns[i])) return false;
  }
  return true;
}

constexpr bool ParametersFollowLayout(const BuilderSpec& builder) {
  const ParameterLayout layout = LayoutOf(builder.kind);
  return builder.firstOutput == layout.firstOutput &&
         builder.parameterCount == builder.firstOutput - 1 + OutputCountOf(builder);
}

// How many builders give each pattern its header (or its factor string).
constexpr std::array<int, 128> CoverageOf(bool headers) {
  std::array<int, 128> coverage{};
  for (const BuilderSpec& builder : kBuilders) {
    for (int i = 0; i < OutputCountOf(builder); ++i) {
      const BuilderOutput output = OutputAt(builder, i);
      if (output.isHeader == headers) ++coverage[output.pattern];
    }
  }
  return coverage;
}

constexpr bool EachPatternOnceAtMost(const std::array<int, 128>& coverage, int expectedTotal) {
  int total = 0;
  for (int count : coverage) {
    if (count > 1) return false;
    total += count;
  }
  return total == expectedTotal;
}

constexpr bool TableHoldsTogether() {
  for (const BuilderSpec& builder : kBuilders) {
    if (!PatternsAreOrderedOfSize(builder) || !ParametersFollowLayout(builder)) return false;
  }
  return EachPatternOnceAtMost(CoverageOf(true), 116) &&
         EachPatternOnceAtMost(CoverageOf(false), 116) && CoverageOf(true) == CoverageOf(false);
}

static_assert(TableHoldsTogether());

}  // namespace

}  // namespace torvane::strings
