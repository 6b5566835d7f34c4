// The ten builders through their flat parameter lists (without the procedure
// frame): the worked examples at their exact positions, then every handled
// pattern of every builder.
#include "strings/builders.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "strings/builder_fixture.h"

namespace strings_test {
namespace {

using namespace torvane::strings;

// Maps every index to BSTR*, so a pack of N indices expands to N text parameters.
template <std::size_t>
using Text = BSTR*;

// Only declared. It is used inside decltype, where its type yields a function with the counter
// pointer first and one BSTR* per index.
template <class Counter, std::size_t... I>
auto SignatureOf(std::index_sequence<I...>) -> void (*)(Counter*, Text<I>...);

// Signature<std::int16_t, 38> is void(std::int16_t*, BSTR* × 37). Parameter 1 is the counter and
// the remaining 37 are texts.
template <class Counter, std::size_t Parameters>
using Signature = std::remove_pointer_t<decltype(SignatureOf<Counter>(
    std::make_index_sequence<Parameters - 1>{}))>;

// Requires an exact type match after stripping cv and references. A missing or extra parameter, or
// the wrong counter type, fails to compile.
template <auto& Builder, class Counter, std::size_t Parameters>
constexpr bool kHasSignature =
    std::is_same_v<std::remove_cvref_t<decltype(Builder)>, Signature<Counter, Parameters>>;

// The parameter counts match the fixture's. Only TripleHeaders and SeptupleStrings take a VARIANT
// counter; every other builder takes a 16-bit integer.
static_assert(kHasSignature<BuildSingleCaseStrings, std::int16_t, 38>);
static_assert(kHasSignature<BuildPairHeaders, std::int16_t, 38>);
static_assert(kHasSignature<BuildPairFactorStrings, std::int16_t, 37>);
static_assert(kHasSignature<BuildTripleHeaders, VARIANT, 52>);
static_assert(kHasSignature<BuildTripleFactorStrings, std::int16_t, 51>);
static_assert(kHasSignature<BuildQuadrupleHeaders, std::int16_t, 51>);
static_assert(kHasSignature<BuildQuadrupleFactorStrings, std::int16_t, 50>);
static_assert(kHasSignature<BuildQuintupleStrings, std::int16_t, 48>);
static_assert(kHasSignature<BuildSextupleStrings, std::int16_t, 36>);
static_assert(kHasSignature<BuildSeptupleStrings, VARIANT, 26>);

// Each named builder is the flat form of its own table row.
static_assert(&BuildSingleCaseStrings == &FlatBuilder<BuilderId::SingleCaseStrings>::Call);
static_assert(&BuildPairHeaders == &FlatBuilder<BuilderId::PairHeaders>::Call);
static_assert(&BuildPairFactorStrings == &FlatBuilder<BuilderId::PairFactorStrings>::Call);
static_assert(&BuildTripleHeaders == &FlatBuilder<BuilderId::TripleHeaders>::Call);
static_assert(&BuildTripleFactorStrings == &FlatBuilder<BuilderId::TripleFactorStrings>::Call);
static_assert(&BuildQuadrupleHeaders == &FlatBuilder<BuilderId::QuadrupleHeaders>::Call);
static_assert(&BuildQuadrupleFactorStrings ==
              &FlatBuilder<BuilderId::QuadrupleFactorStrings>::Call);
static_assert(&BuildQuintupleStrings == &FlatBuilder<BuilderId::QuintupleStrings>::Call);
static_assert(&BuildSextupleStrings == &FlatBuilder<BuilderId::SextupleStrings>::Call);
static_assert(&BuildSeptupleStrings == &FlatBuilder<BuilderId::SeptupleStrings>::Call);

// Indexes the fixture array by the id's numeric value, which assumes kExpectedBuilders follows
// BuilderId order.
const ExpectedBuilder& Builder(BuilderId id) {
  return kExpectedBuilders[static_cast<int>(id)];
}

// Slot numbers are 1-based and stored at slot - 1. Slots not listed keep empty type, number and
// factor.
Row MakeRow(std::u16string comment, std::u16string number,
            std::vector<std::pair<int, Slot>> slots) {
  Row row{std::move(comment), std::move(number), {}};
  for (auto& [slot, texts] : slots) row.slots[slot - 1] = std::move(texts);
  return row;
}

// Calls the builder on `row` and checks that every output holds its own
// pattern's string, that no input changed and that parameter 1 is untouched.
void CallAndCheckEveryOutput(ParameterBlock& block, const Row& row) {
  const ExpectedBuilder& builder = block.builder();
  std::map<int, std::pair<BSTR, std::u16string>> inputs;
  // Records both the BSTR pointer and the text of each input (positions 2 to firstOutput - 1), so
  // an input that is replaced, or altered in place, is caught.
  for (int position = 2; position < builder.firstOutput; ++position) {
    inputs[position] = {block.Raw(position), std::u16string(block.Text(position))};
  }
  block.Call();
  for (const auto& [position, before] : inputs) {
    EXPECT_EQ(block.Raw(position), before.first) << "input " << position;
    EXPECT_EQ(Narrow(block.Text(position)), Narrow(before.second)) << "input " << position;
  }
  // Every output is compared with the fixture's independently joined text, not only the positions
  // an example names.
  for (const auto& [position, text] : ExpectedOutputs(builder, row)) {
    EXPECT_EQ(Narrow(block.Text(position)), Narrow(text)) << "output " << position;
  }
  EXPECT_TRUE(block.CounterUntouched());
}

// The listed positions pin exact texts written out by hand, so they also check the fixture's own
// joining.
struct Example {
  const char* title;
  BuilderId id;
  Row row;
  std::vector<std::pair<int, std::u16string>> outputs;  // position, exact text
};

// Slots 3 and 7 have no load numbers, which only factor strings would show.
const Row kPairRow = MakeRow(u"*", u"2002",
                             {{1, {u"DL", u"101", u"1.2"}},
                              {2, {u"IL", u"201", u"1.6"}},
                              {3, {u"WL(+X)", u"", u"-0.9"}},
                              {7, {u"EQX", u"", u"0.5"}}});
// Only slots 2, 4 and 7 are filled, so most patterns of this row contain empty slots.
const Row kSparseTripleRow = MakeRow(u"*", u"2017",
                                     {{2, {u"DL", u"101", u"1.2"}},
                                      {4, {u"LL", u"201", u"0.5"}},
                                      {7, {u"WL(+X)", u"301", u"-1.0"}}});
const Row kFiveSlotRow = MakeRow(u"*", u"2002",
                                 {{1, {u"NOT-X", u"8", u"1.4"}},
                                  {2, {u"NOT-Z", u"9", u"1.4"}},
                                  {3, {u"DL", u"11", u"1.4"}},
                                  {4, {u"TL-", u"16", u"-1.2"}},
                                  {5, {u"EEL", u"21", u"1.4"}}});
const Row kSixSlotRow = MakeRow(u"*", u"1085",
                                {{1, {u"DL", u"11", u"1"}},
                                 {2, {u"EEL", u"21", u"1"}},
                                 {3, {u"EOL", u"22", u"1"}},
                                 {4, {u"THX", u"31", u"1"}},
                                 {5, {u"THZ", u"32", u"1"}},
                                 {6, {u"WL(-Z)", u"51", u"0.6"}}});
const Row kSevenSlotRow = MakeRow(u"*", u"1048",
                                  {{1, {u"NOL-X", u"8", u"-1"}},
                                   {2, {u"NOL-Z", u"9", u"1"}},
                                   {3, {u"DL", u"11", u"1"}},
                                   {4, {u"TL+", u"15", u"1"}},
                                   {5, {u"EEL", u"21", u"1"}},
                                   {6, {u"EOL", u"22", u"1"}},
                                   {7, {u"THX", u"31", u"-1"}}});
// An empty slot joins as a single blank in both headers and factor strings.
const Row kEmptyRow = MakeRow(u"*", u"", {});

// Outputs follow the slot order of their patterns. For example, the single builder puts the header
// of slot s at 24 + s and its factor string at 31 + s, and pair 37, the 15th pair, lands at 18 +
// 14 = 32. For empty rows, n empty slots joined by n - 1 blanks give 2n - 1 blanks: 13 for seven
// slots, 9 for five.
TEST(Builders, WorkedExamplesLandInTheirPositions) {
  const Example examples[] = {
      {"one slot active",
       BuilderId::SingleCaseStrings,
       MakeRow(u"*", u"2001", {{4, {u"LL", u"103", u"1.6"}}}),
       {{28, u"* LOAD COMB 2001 (1.6 LL)"},
        {35, u"103 1.6"},
        {25, u"* LOAD COMB 2001 ( )"},
        {38, u" "}}},
      {"factor 0, empty comment character",
       BuilderId::SingleCaseStrings,
       MakeRow(u"", u"7", {{1, {u"DL", u"1", u"0"}}}),
       {{25, u" LOAD COMB 7 (0 DL)"}, {32, u"1 0"}}},
      {"no slot active",
       BuilderId::SingleCaseStrings,
       kEmptyRow,
       {{31, u"* LOAD COMB  ( )"}, {32, u" "}}},
      {"pairs, negative factor",
       BuilderId::PairHeaders,
       kPairRow,
       {{18, u"* LOAD COMB 2002 (1.2 DL+1.6 IL)"},
        {32, u"* LOAD COMB 2002 (-0.9 WL(+X)+0.5 EQX)"},
        {22, u"* LOAD COMB 2002 (1.2 DL+ )"},
        {36, u"* LOAD COMB 2002 ( + )"}}},
      {"pair factor strings",
       BuilderId::PairFactorStrings,
       MakeRow(u"*", u"2002", {{1, {u"DL", u"101", u"1.2"}}, {2, {u"IL", u"201", u"1.6"}}}),
       {{17, u"101 1.2 201 1.6"}, {18, u"101 1.2  "}, {23, u"201 1.6  "}, {37, u"   "}}},
      {"triples, empty slots between",
       BuilderId::TripleHeaders,
       kSparseTripleRow,
       {{39, u"* LOAD COMB 2017 (1.2 DL+0.5 LL+-1.0 WL(+X))"},
        {18, u"* LOAD COMB 2017 ( +1.2 DL+ )"},
        {24, u"* LOAD COMB 2017 ( + + )"}}},
      {"triple factor strings, empty slots between",
       BuilderId::TripleFactorStrings,
       kSparseTripleRow,
       {{38, u"101 1.2 201 0.5 301 -1.0"},
        {37, u"101 1.2 201 0.5  "},
        {17, u"  101 1.2  "},
        {22, u"    201 0.5"},
        {51, u"    301 -1.0"}}},
      {"quadruples",
       BuilderId::QuadrupleHeaders,
       MakeRow(u"!", u"2005",
               {{1, {u"DL", u"", u"1.2"}},
                {2, {u"LL", u"", u"1.6"}},
                {5, {u"WL(+X)", u"", u"0.5"}},
                {7, {u"EQX", u"", u"-0.9"}}}),
       {{26, u"! LOAD COMB 2005 (1.2 DL+1.6 LL+0.5 WL(+X)+-0.9 EQX)"},
        {18, u"! LOAD COMB 2005 (1.2 DL+1.6 LL+ + )"}}},
      {"quadruples of an empty row",
       BuilderId::QuadrupleHeaders,
       kEmptyRow,
       {{18, u"* LOAD COMB  ( + + + )"}, {51, u"* LOAD COMB  ( + + + )"}}},
      {"quadruple factor strings",
       BuilderId::QuadrupleFactorStrings,
       MakeRow(u"*", u"1",
               {{1, {u"", u"101", u"1.2"}},
                {2, {u"", u"201", u"1.6"}},
                {3, {u"", u"301", u"0.5"}},
                {4, {u"", u"401", u"-0.9"}}}),
       {{17, u"101 1.2 201 1.6 301 0.5 401 -0.9"}, {50, u"301 0.5      "}}},
      {"quadruple factor strings of an empty row",
       BuilderId::QuadrupleFactorStrings,
       kEmptyRow,
       {{17, u"       "}, {50, u"       "}}},
      {"quintuples",
       BuilderId::QuintupleStrings,
       kFiveSlotRow,
       {{25, u"* LOAD COMB 2002 (1.4 NOT-X+1.4 NOT-Z+1.4 DL+-1.2 TL-+1.4 EEL)"},
        {37, u"8 1.4 9 1.4 11 1.4 16 -1.2 21 1.4"},
        {29, u"* LOAD COMB 2002 (1.4 NOT-X+1.4 DL+-1.2 TL-+1.4 EEL+ )"},
        {41, u"8 1.4 11 1.4 16 -1.2 21 1.4  "}}},
      {"quintuples of an empty row",
       BuilderId::QuintupleStrings,
       kEmptyRow,
       {{36, u"* LOAD COMB  ( + + + + )"}, {48, u"         "}}},
      {"sextuples",
       BuilderId::SextupleStrings,
       kSixSlotRow,
       {{25, u"* LOAD COMB 1085 (1 DL+1 EEL+1 EOL+1 THX+1 THZ+0.6 WL(-Z))"},
        {31, u"11 1 21 1 22 1 31 1 32 1 51 0.6"},
        {26, u"* LOAD COMB 1085 (1 DL+1 EEL+1 EOL+1 THX+1 THZ+ )"},
        {32, u"11 1 21 1 22 1 31 1 32 1  "},
        {30, u"* LOAD COMB 1085 (1 EEL+1 EOL+1 THX+1 THZ+0.6 WL(-Z)+ )"}}},
      {"septuple, load type ending in a plus",
       BuilderId::SeptupleStrings,
       kSevenSlotRow,
       {{25, u"* LOAD COMB 1048 (-1 NOL-X+1 NOL-Z+1 DL+1 TL++1 EEL+1 EOL+-1 THX)"},
        {26, u"8 -1 9 1 11 1 15 1 21 1 22 1 31 -1"}}},
      {"septuple of an empty row",
       BuilderId::SeptupleStrings,
       kEmptyRow,
       {{25, u"* LOAD COMB  ( + + + + + + )"}, {26, std::u16string(13, u' ')}}},
      {"blanks inside and around texts stay",
       BuilderId::TripleFactorStrings,
       MakeRow(u"*", u"1", {{1, {u"", u" 101", u"1.50 "}}, {2, {u"", u"2 0", u"-1"}}}),
       {{17, u" 101 1.50  2 0 -1  "}}},
  };
  // CallAndCheckEveryOutput covers all outputs through the fixture, and the listed positions then
  // pin the exact texts.
  for (const Example& example : examples) {
    SCOPED_TRACE(example.title);
    ParameterBlock block(Builder(example.id));
    block.Fill(example.row);
    CallAndCheckEveryOutput(block, example.row);
    for (const auto& [position, text] : example.outputs) {
      EXPECT_EQ(Narrow(block.Text(position)), Narrow(text)) << "output " << position;
    }
  }
}

// Factor-string builders are skipped when collecting patterns, which keeps the count at 116. For
// each pattern, DistinctRow fills only that pattern's slots. Across all ten builders, exactly one
// output may equal the expected header and exactly one the expected factor string.
TEST(Builders, EveryHandledPatternGetsItsStringsFromOneOutputEach) {
  std::vector<std::string> handled;
  for (const ExpectedBuilder& builder : kExpectedBuilders) {
    if (builder.kind == Kind::FactorStrings) continue;  // same patterns as its header builder
    for (const std::string& pattern : PatternList(builder)) handled.push_back(pattern);
  }
  ASSERT_EQ(handled.size(), 116u);

  for (const std::string& pattern : handled) {
    SCOPED_TRACE("pattern " + pattern);
    const Row row = DistinctRow(pattern);
    const std::u16string header = ExpectedHeader(row, pattern);
    const std::u16string factorString = ExpectedFactorString(row, pattern);
    int headers = 0;
    int factorStrings = 0;
    for (const ExpectedBuilder& builder : kExpectedBuilders) {
      SCOPED_TRACE(std::string(builder.name));
      ParameterBlock block(builder);
      block.Fill(row);
      CallAndCheckEveryOutput(block, row);
      for (int position = builder.firstOutput; position <= builder.parameterCount; ++position) {
        // Each comparison adds 1 when true and 0 otherwise.
        headers += block.Text(position) == header;
        factorStrings += block.Text(position) == factorString;
      }
    }
    EXPECT_EQ(headers, 1);
    EXPECT_EQ(factorStrings, 1);
  }
}

// Two identical rows differ only in parameter 2. Every factor-string output, from position 17
// onward, must come out the same, so the combination number cannot reach them.
TEST(Builders, CombinationNumberDoesNotReachFactorStrings) {
  for (BuilderId id : {BuilderId::PairFactorStrings, BuilderId::TripleFactorStrings,
                       BuilderId::QuadrupleFactorStrings}) {
    ParameterBlock first(Builder(id));
    ParameterBlock second(Builder(id));
    first.Fill(DistinctRow("1234567"));
    second.Fill(DistinctRow("1234567"));
    second.Set(2, u"another number");
    first.Call();
    second.Call();
    for (int position = 17; position <= Builder(id).parameterCount; ++position) {
      EXPECT_EQ(first.Text(position), second.Text(position));
    }
  }
}

// The block is never filled, so every input is null and reads as empty. The header then has an
// empty comment character and number, and the quintuple factor string is 5 empty slots joined by 4
// blanks, giving 9 blanks.
TEST(Builders, NullTextsReadAsEmpty) {
  ParameterBlock block(Builder(BuilderId::QuintupleStrings));
  for (int position = 25; position <= 48; ++position) block.Set(position, u"old");
  block.Call();
  EXPECT_EQ(Narrow(block.Text(25)), " LOAD COMB  ( + + + + )");
  EXPECT_EQ(Narrow(block.Text(48)), "         ");
}

// A second call allocates a new string for each output, so the pointer at 25 changes while the
// text stays the same.
TEST(Builders, RepeatedCallsReplaceTheOutputs) {
  ParameterBlock block(Builder(BuilderId::SeptupleStrings));
  block.Fill(kSevenSlotRow);
  block.Call();
  const BSTR firstHeader = block.Raw(25);
  block.Call();
  EXPECT_NE(block.Raw(25), firstHeader);
  EXPECT_EQ(Narrow(block.Text(25)), Narrow(ExpectedHeader(kSevenSlotRow, "1234567")));
}

}  // namespace
}  // namespace strings_test
