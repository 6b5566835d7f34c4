// Which strings each row prints: the pair of the pattern its factors form, or
// two empty cells for a row without factors. The eleven patterns that no
// builder handles are printed too.
#include <algorithm>

#include "calculation_host.h"
#include "support/all_patterns.h"

namespace calculation_test {
namespace {

using automation::Widen;

struct PatternCase {
  std::vector<Slot> slots;  // slot 1 first; empty slots as {}
  std::u16string header;    // empty: the row prints two empty cells
  std::u16string factorString;
};

const Slot DL{u"DL", u"101", u"1.2"};
const Slot IL{u"IL", u"201", u"1.6"};
const Slot LL{u"LL", u"201", u"1.6"};
const Slot WL{u"WL(+X)", u"301", u"0.5"};
const Slot EQ{u"EQX", u"401", u"-0.9"};
const Slot None{};

// Rows 3 to 22, combination numbers 2001 to 2020, comment character "*".
const std::vector<PatternCase> kRows = {
    {{DL, IL}, u"* LOAD COMB 2001 (1.2 DL+1.6 IL)", u"101 1.2 201 1.6"},
    {{DL, None, IL}, u"* LOAD COMB 2002 (1.2 DL+1.6 IL)", u"101 1.2 201 1.6"},
    // A slot with a load type and number but no factor is not active.
    {{DL, {u"IL", u"201", u""}}, u"* LOAD COMB 2003 (1.2 DL)", u"101 1.2"},
    // A factor "0", or one blank, makes its slot active.
    {{DL, {u"LL", u"201", u"0"}}, u"* LOAD COMB 2004 (1.2 DL+0 LL)", u"101 1.2 201 0"},
    {{DL, {u"LL", u"201", u" "}}, u"* LOAD COMB 2005 (1.2 DL+  LL)", u"101 1.2 201  "},
    {{DL, None, None, None, None, {u"WL(+X)", u"301", u"0.8"}},
     u"* LOAD COMB 2006 (1.2 DL+0.8 WL(+X))",
     u"101 1.2 301 0.8"},
    {{DL, None, None, None, None, None, {u"WL(+X)", u"301", u"0.8"}},
     u"* LOAD COMB 2007 (1.2 DL+0.8 WL(+X))",
     u"101 1.2 301 0.8"},
    {{None, None, None, None, None, None, DL}, u"* LOAD COMB 2008 (1.2 DL)", u"101 1.2"},
    {{None, None, None, None, DL, IL, WL},
     u"* LOAD COMB 2009 (1.2 DL+1.6 IL+0.5 WL(+X))",
     u"101 1.2 201 1.6 301 0.5"},
    {{DL, LL, WL, EQ},
     u"* LOAD COMB 2010 (1.2 DL+1.6 LL+0.5 WL(+X)+-0.9 EQX)",
     u"101 1.2 201 1.6 301 0.5 401 -0.9"},
    // The same four slots moved to slots 4 to 7: a pattern no builder handles.
    {{None, None, None, DL, LL, WL, EQ},
     u"* LOAD COMB 2011 (1.2 DL+1.6 LL+0.5 WL(+X)+-0.9 EQX)",
     u"101 1.2 201 1.6 301 0.5 401 -0.9"},
    {{DL, IL, WL, None, EQ, DL},  // 12356
     u"* LOAD COMB 2012 (1.2 DL+1.6 IL+0.5 WL(+X)+-0.9 EQX+1.2 DL)",
     u"101 1.2 201 1.6 301 0.5 401 -0.9 101 1.2"},
    {{DL, IL, WL, EQ, None, DL, IL},  // 123467
     u"* LOAD COMB 2013 (1.2 DL+1.6 IL+0.5 WL(+X)+-0.9 EQX+1.2 DL+1.6 IL)",
     u"101 1.2 201 1.6 301 0.5 401 -0.9 101 1.2 201 1.6"},
    {{None, DL, IL, EQ, None, WL, LL},  // 23467
     u"* LOAD COMB 2014 (1.2 DL+1.6 IL+-0.9 EQX+0.5 WL(+X)+1.6 LL)",
     u"101 1.2 201 1.6 401 -0.9 301 0.5 201 1.6"},
    {{None, DL, IL, WL, EQ, DL, IL},  // 234567
     u"* LOAD COMB 2015 (1.2 DL+1.6 IL+0.5 WL(+X)+-0.9 EQX+1.2 DL+1.6 IL)",
     u"101 1.2 201 1.6 301 0.5 401 -0.9 101 1.2 201 1.6"},
    {{DL, IL, WL, EQ, DL, IL, WL},
     u"* LOAD COMB 2016 (1.2 DL+1.6 IL+0.5 WL(+X)+-0.9 EQX+1.2 DL+1.6 IL+0.5 WL(+X))",
     u"101 1.2 201 1.6 301 0.5 401 -0.9 101 1.2 201 1.6 301 0.5"},
    {{}, u"", u""},  // no active slot
    // An active slot with an empty load type: the factor and a blank.
    {{{u"", u"101", u"1.2"}}, u"* LOAD COMB 2018 (1.2 )", u"101 1.2"},
    // Factors 1.0, 0, 1.0 and 0 select pattern 1234.
    {{{u"A", u"1", u"1.0"}, {u"B", u"2", u"0"}, {u"C", u"3", u"1.0"}, {u"D", u"4", u"0"}},
     u"* LOAD COMB 2019 (1.0 A+0 B+1.0 C+0 D)",
     u"1 1.0 2 0 3 1.0 4 0"},
};

using RowStrings = CalculationHost;

TEST_F(RowStrings, EachRowPrintsThePairOfItsOwnPatternOrTwoEmptyCells) {
  chooseCommentCharacter(u"*");
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    const auto row = static_cast<std::int32_t>(3 + i);
    typeRow(row, Widen(std::to_string(2001 + i)), kRows[i].slots);
  }
  // Row 22: an empty combination number leaves two blanks before "(".
  typeRow(22, u"", {DL});
  calculateAnswering(kOk);

  for (std::size_t i = 0; i < kRows.size(); ++i) {
    SCOPED_TRACE("sheet row " + std::to_string(3 + i));
    const auto cell = static_cast<std::int32_t>(4 + 2 * i);
    EXPECT_EQ(cellText(u"Out_Sheet1", cell, 2), kRows[i].header);
    EXPECT_EQ(cellText(u"Out_Sheet1", cell + 1, 2), kRows[i].factorString);
  }
  EXPECT_EQ(cellText(u"Out_Sheet1", 42, 2), u"* LOAD COMB  (1.2 DL)");
  EXPECT_EQ(cellText(u"Out_Sheet1", 43, 2), u"101 1.2");
}

TEST_F(RowStrings, APatternTestThatFailsDoesNotHoldAndGivesNoOtherPatternsStrings) {
  chooseCommentCharacter(u"*");
  typeRow(3, u"2001", {DL, IL});  // pattern 12: the eighth test holds
  typeRow(4, u"2002", {DL});      // pattern 1: the first test holds
  // The first test of row 3 (pattern 1) and the test that holds for row 4 fail.
  recorder().failMemberCall(u"", u"", u"And", 1, 1004, u"And failed");
  recorder().failMemberCall(u"", u"", u"And", 9, 1004, u"And failed");
  calculateAnswering(kOk);

  EXPECT_EQ(cellText(u"Out_Sheet1", 4, 2), u"* LOAD COMB 2001 (1.2 DL+1.6 IL)");
  EXPECT_EQ(cellText(u"Out_Sheet1", 5, 2), u"101 1.2 201 1.6");
  EXPECT_EQ(cellText(u"Out_Sheet1", 6, 2), u"");
  EXPECT_EQ(cellText(u"Out_Sheet1", 7, 2), u"");
}

// A pattern without a test costs the 116 failing tests and nothing more.
TEST_F(RowStrings, EachRowCostsOneAndCallPerPatternTestedUpToItsOwn) {
  chooseCommentCharacter(u"*");
  typeRow(3, u"1", {DL});                                  // test 1
  typeRow(4, u"2", {None, None, None, None, DL, IL, WL});  // test 63
  typeRow(5, u"3", {DL, IL, WL, EQ, DL, IL, WL});          // test 116
  typeRow(6, u"4", {None, None, None, DL, IL, WL, EQ});    // no test
  recorder().setRecording(true);
  calculateAnswering(kOk);
  // Rows 3 to 6 as above, 496 rows without factors, and the check of row 3.
  EXPECT_EQ(recorder().callsOf(u"And").size(), 1u + 63u + 116u + 116u + 496u * 116u + 1u);
}

// Every one of the 127 patterns, each row with texts of its own and the load
// type and number of its inactive slots kept, prints its two lines: the
// active slots in ascending order, the inactive ones left out.
TEST_F(RowStrings, EveryPatternOfOneToSevenLoadCasesIsPrinted) {
  const std::vector<test_support::PatternRow> rows = test_support::AllPatternRows("#");
  chooseCommentCharacter(u"#");
  for (std::size_t i = 0; i < rows.size(); ++i) {
    std::vector<Slot> slots;
    for (const test_support::PatternSlot& slot : rows[i].slots)
      slots.push_back({Widen(slot.type), Widen(slot.number), Widen(slot.factor)});
    typeRow(static_cast<std::int32_t>(3 + i), Widen(rows[i].combinationNumber), slots);
  }
  calculateAnswering(kOk);

  ASSERT_EQ(outputSheetNames().size(), 7u);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE("pattern " + std::to_string(i + 1));
    const std::u16string sheetName = u"Out_Sheet" + Widen(std::to_string(i / 20 + 1));
    const auto cell = static_cast<std::int32_t>(4 + 2 * (i % 20));
    EXPECT_EQ(cellText(sheetName, cell, 2), Widen(rows[i].header));
    EXPECT_EQ(cellText(sheetName, cell + 1, 2), Widen(rows[i].factorString));
  }
}

// The 116 handled patterns in the order of their tests: by size, each size in
// lexicographic order, without the eleven patterns that have no strings.
std::vector<std::string> HandledPatternsInOrder() {
  const std::vector<std::string> unhandled = {"4567",  "12356", "12357", "12367", "12456", "12457",
                                              "12467", "12567", "13467", "13567", "123467"};
  std::vector<std::string> patterns;
  for (int size = 1; size <= 7; ++size) {
    std::vector<std::string> ofSize;
    for (int set = 1; set < 128; ++set) {
      std::string digits;
      for (int s = 1; s <= 7; ++s)
        if (set & (1 << (s - 1))) digits.push_back(static_cast<char>('0' + s));
      if (static_cast<int>(digits.size()) == size &&
          std::find(unhandled.begin(), unhandled.end(), digits) == unhandled.end())
        ofSize.push_back(digits);
    }
    std::sort(ofSize.begin(), ofSize.end());
    patterns.insert(patterns.end(), ofSize.begin(), ofSize.end());
  }
  return patterns;
}

// Each And of a row without factors says "slot s is empty" for the slots
// outside its pattern and "slot s is not empty" for those inside: the slots
// whose argument is False are the pattern tested.
TEST_F(RowStrings, TheRowsOfATableAreTestedAgainstEveryPatternInTheFixedOrder) {
  chooseCommentCharacter(u"*");
  typeRow(3, u"1", {DL});  // test 1 holds: one And
  recorder().setRecording(true);
  calculateAnswering(kOk);
  const auto ands = recorder().callsOf(u"And");
  ASSERT_GE(ands.size(), 1u + 116u);
  std::vector<std::string> tested;
  for (std::size_t i = 1; i <= 116; ++i) {
    const auto& arguments = ands[i]->arguments;
    ASSERT_EQ(arguments.size(), 7u);
    std::string digits;
    for (int s = 1; s <= 7; ++s)
      if (automation::ToBoolean(arguments[s - 1].value.get()).value == 0)
        digits.push_back(static_cast<char>('0' + s));
    tested.push_back(digits);
  }
  const std::vector<std::string> expected = HandledPatternsInOrder();
  ASSERT_EQ(expected.size(), 116u);
  EXPECT_EQ(tested, expected);
}

}  // namespace
}  // namespace calculation_test
