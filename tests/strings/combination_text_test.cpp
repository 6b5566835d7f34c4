// The two line formats: texts joined exactly as they stand.
#include "strings/combination_text.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/automation/bstr.h"

namespace torvane::strings {
namespace {

struct FormatCase {
  const char* title;
  CombinationRowTexts row;
  SlotPattern pattern;
  std::u16string header;
  std::u16string factorString;
};

// Slot 1 DL 1 1.0, slot 3 WL(+X) 7 -0.6, slot 6 EQX 12 0.75.
CombinationRowTexts WorkedRow(std::u16string_view comment, std::u16string_view number) {
  // The row's members run combination number, comment character, slots, which is the reverse of
  // this function's first two parameters; slots not set here stay empty texts.
  CombinationRowTexts row{number, comment, {}};
  // Slots are numbered from 1 but stored from index 0, so slot 3 is index 2 and slot 6 is index 5.
  row.slots[0] = {u"DL", u"1", u"1.0"};
  row.slots[2] = {u"WL(+X)", u"7", u"-0.6"};
  row.slots[5] = {u"EQX", u"12", u"0.75"};
  return row;
}

// Takes the row by value and replaces the texts of the 1-based `slot`, so the caller's row is left
// as it was.
CombinationRowTexts WithSlot(CombinationRowTexts row, int slot, LoadCaseSlotTexts texts) {
  row.slots[slot - 1] = texts;
  return row;
}

TEST(CombinationText, JoinsEveryPieceAsItStands) {
  // Each decimal digit given to PatternOf names a selected slot. For example, 136 joins "1.0 DL",
  // "-0.6 WL(+X)" and "0.75 EQX" with "+", and "1 1.0", "7 -0.6" and "12 0.75" with blanks. A
  // selected empty slot still gives its blank, so three empty slots make "( + + )" and 3 + 2 = 5
  // blanks, and seven make 7 + 6 = 13.
  const FormatCase cases[] = {
      {"three slots, comment character #", WorkedRow(u"#", u"1105"), PatternOf(136),
       u"# LOAD COMB 1105 (1.0 DL+-0.6 WL(+X)+0.75 EQX)", u"1 1.0 7 -0.6 12 0.75"},
      {"one slot", WorkedRow(u"*", u"2001"), PatternOf(6), u"* LOAD COMB 2001 (0.75 EQX)",
       u"12 0.75"},
      {"a negative factor first stays without a plus", WorkedRow(u"*", u"1"), PatternOf(36),
       u"* LOAD COMB 1 (-0.6 WL(+X)+0.75 EQX)", u"7 -0.6 12 0.75"},
      {"factor 0 is joined like any text",
       WithSlot(WorkedRow(u"*", u"9"), 2, {u"LL", u"103", u"0"}), PatternOf(12),
       u"* LOAD COMB 9 (1.0 DL+0 LL)", u"1 1.0 103 0"},
      {"empty combination number leaves two blanks", WorkedRow(u"*", u""), PatternOf(1),
       u"* LOAD COMB  (1.0 DL)", u"1 1.0"},
      {"empty comment character", WorkedRow(u"", u"5"), PatternOf(1), u" LOAD COMB 5 (1.0 DL)",
       u"1 1.0"},
      {"empty load type and load number", WithSlot(WorkedRow(u"!", u"5"), 2, {u"", u"", u"1.6"}),
       PatternOf(126), u"! LOAD COMB 5 (1.0 DL+1.6 +0.75 EQX)", u"1 1.0  1.6 12 0.75"},
      {"blanks inside and around texts stay",
       WithSlot(WorkedRow(u";", u" 7 "), 1, {u" D L ", u" 1", u"1.20 "}), PatternOf(1),
       u"; LOAD COMB  7  (1.20   D L )", u" 1 1.20 "},
      {"all slots of the pattern empty", CombinationRowTexts{u"2017", u"*", {}}, PatternOf(135),
       u"* LOAD COMB 2017 ( + + )", u"     "},
      {"all seven slots", CombinationRowTexts{u"", u"", {}}, PatternOf(1234567),
       u" LOAD COMB  ( + + + + + + )", std::u16string(13, u' ')},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(automation::Narrow(JoinCombinationHeader(c.row, c.pattern)),
              automation::Narrow(c.header));
    EXPECT_EQ(automation::Narrow(JoinFactorString(c.row, c.pattern)),
              automation::Narrow(c.factorString));
  }
}

TEST(CombinationText, TakesTheFixedPiecesGiven) {
  // Pieces in order: the label after the comment, the opening bracket, the separator inside a
  // term, the closing bracket, and the joiner of header terms. The factor string uses the third
  // piece between every text.
  const CombinationPieces pieces{u"<comb>", u"[", u"_", u"]", u"&"};
  const CombinationRowTexts row = WorkedRow(u"#", u"1105");
  EXPECT_EQ(automation::Narrow(JoinCombinationHeader(row, PatternOf(13), pieces)),
            "#<comb>1105[1.0_DL&-0.6_WL(+X)]");
  EXPECT_EQ(automation::Narrow(JoinFactorString(row, PatternOf(13), pieces)), "1_1.0_7_-0.6");
}

TEST(CombinationText, KeepsCharactersBeyondAscii) {
  CombinationRowTexts row{u"1", u"*", {}};
  row.slots[0] = {u"DL\u00e9\u4e2d", u"\u00b5", u"1\u00b7"};
  // Compared as UTF-16 with no narrowing, so each character must come through unchanged.
  EXPECT_EQ(JoinCombinationHeader(row, PatternOf(1)), u"* LOAD COMB 1 (1\u00b7 DL\u00e9\u4e2d)");
  EXPECT_EQ(JoinFactorString(row, PatternOf(1)), u"\u00b5 1\u00b7");
}

}  // namespace
}  // namespace torvane::strings
