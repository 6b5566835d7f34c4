// Which sample procedures the text of the design-code list runs, over every
// item of the list and over texts the list does not offer.
#include "samples/sample_dispatch.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "samples/drop_down_lists.h"

namespace torvane::samples {
namespace {

using enum SampleProcedure;
using namespace std::literals;
using Procedures = std::vector<SampleProcedure>;

// The eight serviceability parts and the four stress parts, in the order the O&G items are
// expected to run them.
const Procedures kServiceability{
    OgServiceabilityPart1, OgServiceabilityPart2, OgServiceabilityPart3, OgServiceabilityPart4,
    OgServiceabilityPart5, OgServiceabilityPart6, OgServiceabilityPart7, OgServiceabilityPart8};
const Procedures kStress{OgStressPart1, OgStressPart2, OgStressPart3, OgStressPart4};

std::u16string Wide(std::string_view text) {
  // Widens byte by byte, which matches UTF-16 for the ASCII item texts used here.
  return {text.begin(), text.end()};
}

// Copies whatever range SelectSampleSets returns into a vector so it can be compared with ==.
Procedures Selected(std::optional<std::u16string_view> item) {
  const auto selected = SelectSampleSets(item);
  return {selected.begin(), selected.end()};
}

struct ListItem {
  std::string_view text;
  Procedures procedures;
};

// The design-code list in its order, each item with the set it fills.
const ListItem kListItems[] = {
    {"ACI318-LRFD", {FillLrfdSample}},        {"ACI318-ASD", {FillAsdSample}},
    {"ASCE-LRFD", {FillLrfdSample}},          {"ASCE-ASD", {FillAsdSample}},
    {"ASCE-LRFD (O&G) Ser", kServiceability}, {"ASCE-LRFD (O&G) Str", kStress},
    {"ASCE-ASD (O&G) Ser", kServiceability},  {"BS8110-LRFD", {FillLrfdSample}},
    {"BS8110-ASD", {FillAsdSample}},          {"EN1992-1-LRFD", {FillLrfdSample}},
    {"EN1992-1-ASD", {FillAsdSample}},        {"IBC-LRFD", {FillIbcLrfdSample}},
    {"IBC-ASD", {FillIbcAsdSample}},          {"IS456-LSM", {FillIsLsmSample}},
    {"IS800-ASD", {FillIsAsdSample}},
};

TEST(SampleDispatch, EveryListItemFillsItsSet) {
  // The table must match the shipped list item for item, so a reordered or added item fails here.
  ASSERT_EQ(std::size(kListItems), kDesignCodeItems.size());
  for (std::size_t position = 0; position < kDesignCodeItems.size(); ++position) {
    const ListItem& item = kListItems[position];
    // The message gives the 1-based position in the list.
    EXPECT_EQ(kDesignCodeItems[position], item.text) << "position " << position + 1;
    EXPECT_EQ(Selected(Wide(item.text)), item.procedures) << item.text;
  }
}

struct OtherText {
  std::u16string_view text;
  Procedures procedures;
};

// Texts outside the list. Only the first six and last three characters count for ASCE items, so
// "ASCE-Lwhatever Ser" and "ASCE-LSer" select serviceability. A leading or trailing space breaks
// the prefix or suffix. Matching is case-sensitive. "IS456-ASD" and "IS800-LSM" meet whole-text
// tests that no list item uses. The trailing NUL makes the text one unit longer than "IBC-ASD".
const OtherText kOtherTexts[] = {
    {u"", {}},
    {u"ASCE-ASD (O&G) Str", {}},
    {u"ASCE-Anything Str", {}},
    {u"ASCE-Lwhatever Ser", kServiceability},
    {u"ASCE-LSer", kServiceability},
    {u"ASCE-ASer", kServiceability},
    {u"ASCE-L\u00e9 Str", kStress},
    {u"ASCE-LRFD (O&G) Ser ", {}},
    {u" ASCE-LRFD", {}},
    {u"ASCE-L", {}},
    {u"Ser", {}},
    {u"asce-lrfd (o&g) ser", {}},
    {u"aci318-lrfd", {}},
    {u"IS456-ASD", {FillIsAsdSample}},
    {u"IS800-LSM", {FillIsLsmSample}},
    {u"IS456-LS\u014d", {}},  // a wide character whose low byte is 'M'
    {u"IBC-ASD\0"sv, {}},
};

TEST(SampleDispatch, OtherTextsAreTestedLikeAnyItem) {
  for (const OtherText& other : kOtherTexts) {
    EXPECT_EQ(Selected(other.text), other.procedures)
        << "text of " << other.text.size() << " characters";
  }
}

// nullopt stands for an item whose text could not be read.
TEST(SampleDispatch, AnItemThatCannotBeReadFillsNothing) {
  EXPECT_TRUE(Selected(std::nullopt).empty());
}

TEST(SampleDispatch, TestsAreTriedInTheirOrder) {
  struct Expected {
    Comparison comparison;
    std::string_view text;
    std::string_view suffix;
  };
  constexpr Expected kExpected[] = {
      {Comparison::PrefixAndSuffix, "ASCE-L", "Ser"},
      {Comparison::PrefixAndSuffix, "ASCE-L", "Str"},
      {Comparison::PrefixAndSuffix, "ASCE-A", "Ser"},
      {Comparison::PrefixAndSuffix, "ASCE-A", "Str"},
      {Comparison::WholeText, "IS456-LSM", ""},
      {Comparison::WholeText, "IS456-ASD", ""},
      {Comparison::WholeText, "IS800-LSM", ""},
      {Comparison::WholeText, "IS800-ASD", ""},
      {Comparison::WholeText, "IBC-LRFD", ""},
      {Comparison::WholeText, "IBC-ASD", ""},
      {Comparison::WholeText, "ASCE-LRFD", ""},
      {Comparison::WholeText, "ASCE-ASD", ""},
      {Comparison::WholeText, "ACI318-LRFD", ""},
      {Comparison::WholeText, "ACI318-ASD", ""},
      {Comparison::WholeText, "BS8110-LRFD", ""},
      {Comparison::WholeText, "BS8110-ASD", ""},
      {Comparison::WholeText, "EN1992-1-LRFD", ""},
      {Comparison::WholeText, "EN1992-1-ASD", ""},
  };
  const auto tests = DispatchTests();
  // The count is asserted so that the indexing of kExpected and the tests[3] check below stay in
  // range.
  ASSERT_EQ(tests.size(), std::size(kExpected));
  for (std::size_t i = 0; i < tests.size(); ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(tests[i].comparison, kExpected[i].comparison);
    EXPECT_EQ(tests[i].text, kExpected[i].text);
    EXPECT_EQ(tests[i].suffix, kExpected[i].suffix);
  }
  // Index 3 is the fourth test, "ASCE-A" with "Str".
  EXPECT_TRUE(tests[3].procedures.empty());  // "ASCE-A" ... "Str" empties the table only

  // Tests 4, 6 and 7 are met by no item of the list.
  for (std::string_view item : kDesignCodeItems) {
    // Zero-based indices 3, 5 and 6 are "ASCE-A … Str", "IS456-ASD" and "IS800-LSM". The list
    // offers only "IS456-LSM" and "IS800-ASD".
    for (std::size_t unused : {3, 5, 6}) EXPECT_FALSE(TestMet(tests[unused], Wide(item))) << item;
  }
}

TEST(SampleDispatch, PrefixAndSuffixAreTheWholeItemWhenItIsShorter) {
  // The prefix is the first six characters and the suffix the last three.
  EXPECT_EQ(ItemPrefix(u"ASCE-LRFD (O&G) Ser"), u"ASCE-L");
  EXPECT_EQ(ItemSuffix(u"ASCE-LRFD (O&G) Ser"), u"Ser");
  // "IBC" is shorter than six characters and "IB" shorter than three, so each comes back whole,
  // and the empty text stays empty.
  EXPECT_EQ(ItemPrefix(u"IBC"), u"IBC");
  EXPECT_EQ(ItemSuffix(u"IB"), u"IB");
  EXPECT_EQ(ItemSuffix(u""), u"");
}

TEST(SampleDispatch, DesignCodeProceduresWriteTheirNamesakeSet) {
  const std::pair<SampleProcedure, std::string_view> kNamesakes[] = {
      {FillAsdSample, "FillAsdSample"},       {FillLrfdSample, "FillLrfdSample"},
      {FillIbcAsdSample, "FillIbcAsdSample"}, {FillIbcLrfdSample, "FillIbcLrfdSample"},
      {FillIsAsdSample, "FillIsAsdSample"},   {FillIsLsmSample, "FillIsLsmSample"},
  };
  for (const auto& [procedure, name] : kNamesakes) {
    // Each of these six procedures must map to the set whose table carries its own name.
    const auto set = DesignCodeSetOf(procedure);
    ASSERT_TRUE(set.has_value()) << name;
    EXPECT_EQ(TableOf(*set).procedure, name);
  }
  // The O&G parts have no design-code set. The host test writes them from the O&G part tables
  // instead.
  for (SampleProcedure part : kServiceability) EXPECT_FALSE(DesignCodeSetOf(part).has_value());
  for (SampleProcedure part : kStress) EXPECT_FALSE(DesignCodeSetOf(part).has_value());
}

TEST(DropDownLists, CommentCharactersInTheirOrder) {
  // Order matters because the host test expects the list control to hold them in this order.
  EXPECT_EQ(kCommentCharacters, (std::array<std::string_view, 5>{"*", "!", ";", "#", "'"}));
}

}  // namespace
}  // namespace torvane::samples
