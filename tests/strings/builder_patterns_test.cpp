// The builder table against the builders' parameter lists and pattern orders as
// written out in the test fixture.
#include "strings/builder_patterns.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "strings/builder_fixture.h"

namespace torvane::strings {
namespace {

using strings_test::ExpectedBuilder;
using strings_test::kExpectedBuilders;
using strings_test::Kind;

// Turns a slot pattern into its slot digits in ascending order, the form the fixture's pattern
// lists use. For example, a pattern holding slots 1, 3 and 4 gives "134", and an empty pattern
// gives "".
std::string DigitsOf(SlotPattern pattern) {
  std::string digits;
  for (int slot = 1; slot <= 7; ++slot) {
    if (HasSlot(pattern, slot)) digits += static_cast<char>('0' + slot);
  }
  return digits;
}

// The switch returns early for the two single kinds. Only Kind::Both falls through to
// HeadersAndFactorStrings.
BuilderKind KindOf(Kind kind) {
  switch (kind) {
    case Kind::Headers:
      return BuilderKind::Headers;
    case Kind::FactorStrings:
      return BuilderKind::FactorStrings;
    case Kind::Both:
      break;
  }
  return BuilderKind::HeadersAndFactorStrings;
}

// Compares every table field with the fixture. It also checks that each pattern of a builder has
// exactly that builder's slotCount slots, so a pair builder may list only two-slot patterns.
TEST(BuilderPatterns, EachBuilderRowMatchesItsParameterListAndPatternOrder) {
  ASSERT_EQ(kBuilders.size(), kExpectedBuilders.size());
  for (const ExpectedBuilder& expected : kExpectedBuilders) {
    SCOPED_TRACE(std::string(expected.name));
    const BuilderSpec& builder = BuilderOf(expected.id);
    EXPECT_EQ(builder.name, expected.name);
    EXPECT_EQ(builder.kind, KindOf(expected.kind));
    EXPECT_EQ(builder.rowCounter,
              expected.variantCounter ? RowCounterType::Variant : RowCounterType::Integer);
    EXPECT_EQ(builder.parameterCount, expected.parameterCount);
    EXPECT_EQ(builder.firstOutput, expected.firstOutput);
    std::vector<std::string> patterns;
    for (SlotPattern pattern : builder.patterns) patterns.push_back(DigitsOf(pattern));
    EXPECT_EQ(patterns, strings_test::PatternList(expected));
    for (SlotPattern pattern : builder.patterns) EXPECT_EQ(SizeOf(pattern), builder.slotCount);
  }
}

// Compares names position by position, so the same builders in a different order fail.
TEST(BuilderPatterns, BuildersAreInTheCalculationsCallingOrder) {
  for (std::size_t i = 0; i < kExpectedBuilders.size(); ++i) {
    EXPECT_EQ(kBuilders[i].name, kExpectedBuilders[i].name);
  }
}

TEST(BuilderPatterns, LayoutsPlaceInputsAndFirstOutputPerKind) {
  const ParameterLayout headers = LayoutOf(BuilderKind::Headers);
  EXPECT_EQ(headers.combinationNumber, 2);
  EXPECT_EQ(headers.commentCharacter, 3);
  EXPECT_EQ(headers.firstLoadType, 4);
  EXPECT_EQ(headers.firstLoadNumber, 0);
  EXPECT_EQ(headers.firstLoadFactor, 11);
  EXPECT_EQ(headers.firstOutput, 18);

  const ParameterLayout factors = LayoutOf(BuilderKind::FactorStrings);
  EXPECT_EQ(factors.commentCharacter, 0);
  EXPECT_EQ(factors.firstLoadType, 0);
  EXPECT_EQ(factors.firstLoadNumber, 3);
  EXPECT_EQ(factors.firstLoadFactor, 10);
  EXPECT_EQ(factors.firstOutput, 17);

  const ParameterLayout both = LayoutOf(BuilderKind::HeadersAndFactorStrings);
  EXPECT_EQ(both.combinationNumber, 2);
  EXPECT_EQ(both.commentCharacter, 3);
  EXPECT_EQ(both.firstLoadType, 4);
  EXPECT_EQ(both.firstLoadNumber, 11);
  EXPECT_EQ(both.firstLoadFactor, 18);
  EXPECT_EQ(both.firstOutput, 25);
}

// Seven slots give 127 non-empty patterns (1 to 127). The set merges patterns that a header
// builder and its factor-string builder share, so 116 distinct ones are handled and exactly these
// eleven are left.
TEST(BuilderPatterns, ElevenPatternsHaveNoStrings) {
  std::set<int> handled;
  for (const BuilderSpec& builder : kBuilders) {
    for (SlotPattern pattern : builder.patterns) handled.insert(pattern);
  }
  EXPECT_EQ(handled.size(), 116u);
  std::set<std::string> missing;
  for (int pattern = 1; pattern < 128; ++pattern) {
    if (!handled.contains(pattern)) missing.insert(DigitsOf(static_cast<SlotPattern>(pattern)));
  }
  EXPECT_EQ(missing, (std::set<std::string>{"4567", "12356", "12357", "12367", "12456", "12457",
                                            "12467", "12567", "13467", "13567", "123467"}));
}

// The quintuple builder lists its 12 headers first and then its 12 factor strings. Index 11 is
// therefore the last header ("34567") and index 12 the first factor string ("12345"). A builder of
// the factor-string kind starts directly with a factor string.
TEST(BuilderPatterns, OutputsListHeadersBeforeFactorStrings) {
  const BuilderSpec& quintuple = BuilderOf(BuilderId::QuintupleStrings);
  EXPECT_EQ(OutputCountOf(quintuple), 24);
  EXPECT_TRUE(OutputAt(quintuple, 11).isHeader);
  EXPECT_EQ(DigitsOf(OutputAt(quintuple, 11).pattern), "34567");
  EXPECT_FALSE(OutputAt(quintuple, 12).isHeader);
  EXPECT_EQ(DigitsOf(OutputAt(quintuple, 12).pattern), "12345");
  EXPECT_FALSE(OutputAt(BuilderOf(BuilderId::PairFactorStrings), 0).isHeader);
}

// The slot order is decided by the lowest slot that only one pattern holds. In 134 against 127
// that slot is 2, held by the second pattern, so the first does not precede. Equal patterns never
// precede each other.
TEST(BuilderPatterns, SlotOrderComparesTheLowestDifferingSlot) {
  EXPECT_TRUE(PrecedesInSlotOrder(PatternOf(17), PatternOf(23)));
  EXPECT_TRUE(PrecedesInSlotOrder(PatternOf(1567), PatternOf(2345)));
  EXPECT_FALSE(PrecedesInSlotOrder(PatternOf(134), PatternOf(127)));
  EXPECT_FALSE(PrecedesInSlotOrder(PatternOf(12), PatternOf(12)));
}

}  // namespace
}  // namespace torvane::strings
