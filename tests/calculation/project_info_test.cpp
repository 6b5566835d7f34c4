// The project information of the form on every output sheet, and the entry
// points of the snapshot, the project data table and the sheet numbers.
#include "calculation_host.h"

namespace calculation_test {
namespace {

using ::testing::ElementsAre;

// The 21 text boxes of the form and of every output sheet.
const std::u16string kTextBoxes[] = {
    u"txtCliNam",  u"txtProNum", u"txtDocNum",  u"txtProTit", u"txtStrNam",  u"txtStrTyp",
    u"txtStrMem",  u"txtLocGri", u"txtMemDes",  u"txtPreBy1", u"txtPreDat1", u"txtCheBy1",
    u"txtCheDat1", u"txtPreBy2", u"txtPreDat2", u"txtCheBy2", u"txtCheDat2", u"txtPreBy3",
    u"txtPreDat3", u"txtCheBy3", u"txtCheDat3"};

// Each box gets its own text, with a blank before and after, so a sheet that puts a value in the
// wrong box or trims it fails the comparison.
std::u16string ValueOf(const std::u16string& box) {
  return u" " + box + u" text ";
}

using ProjectInfo = CalculationHost;

// At 20 rows a sheet, 45 rows make three output sheets (45 / 20 rounds up to 3), and every sheet
// shows 3 as its total.
TEST_F(ProjectInfo, EveryOutputSheetShowsTheFormsValuesAndItsNumber) {
  typeRows(45);
  // Ticking Skip empties the form's boxes: the user ticks it first.
  setFormCheckBox(u"chkSki", true);
  // Only the second yes/no box is ticked, so the sheets must copy each box on its own rather than
  // all alike.
  setFormCheckBox(u"chkYesNo2", true);
  for (const auto& box : kTextBoxes) setFormText(box, ValueOf(box));
  // The third revision box stays empty and is expected as "0" on the sheets, while "0" and "12"
  // must be copied as typed.
  setFormText(u"txtRevNum1", u"0");
  setFormText(u"txtRevNum2", u"12");
  calculateAnswering(kOk);

  // The first and the last of the three sheets are checked, and the sheet number only on the last.
  for (const char16_t* name : {u"Out_Sheet1", u"Out_Sheet3"}) {
    SCOPED_TRACE(automation::Narrow(name));
    for (const auto& box : kTextBoxes) EXPECT_EQ(controlText(name, box), ValueOf(box));
    EXPECT_TRUE(sheet(name).control(u"chkSki")->checked());
    EXPECT_FALSE(sheet(name).control(u"chkYesNo1")->checked());
    EXPECT_TRUE(sheet(name).control(u"chkYesNo2")->checked());
    EXPECT_EQ(controlText(name, u"txtRevNum1"), u"0");
    EXPECT_EQ(controlText(name, u"txtRevNum2"), u"12");
    EXPECT_EQ(controlText(name, u"txtRevNum3"), u"0");
    EXPECT_EQ(controlText(name, u"txtTotSheNum"), u"3");
  }
  EXPECT_EQ(controlText(u"Out_Sheet3", u"txtSheNum"), u"3");
}

// The form's member designation box is left empty here, and the first sheet prints "LC0" in its
// place.
TEST_F(ProjectInfo, AnEmptyMemberDesignationBoxGivesLc0) {
  typeRows(3);
  calculateAnswering(kOk);
  EXPECT_EQ(controlText(u"Out_Sheet1", u"txtMemDes"), u"LC0");
  // A designation of blanks stays as it is.
  setFormText(u"txtMemDes", u"  ");
  calculateAnswering(kOk);
  EXPECT_EQ(controlText(u"Out_Sheet1", u"txtMemDes"), u"  ");
}

TEST_F(ProjectInfo, WhatCannotBeReadStartsFromItsInitialValueNotFromTheLastRun) {
  typeRows(3);
  setFormText(u"txtRevNum2", u"3");
  setFormCheckBox(u"chkYesNo1", true);
  // chkPdf is on the Load Cases sheet, not the form: ticking it makes the first run write LC0.pdf
  // and show the second message box.
  workbook().setCheckBox(u"Load Cases", u"chkPdf", true);
  expectBox(u"Load combinations generated!", kOk);
  expectBox(u"Output PDF created", kOk);
  calculate();
  EXPECT_EQ(controlText(u"Out_Sheet1", u"txtRevNum2"), u"3");
  // The first run's PDF is removed so that the final check can tell whether the second run wrote
  // one.
  std::filesystem::remove(folder.path() / "LC0.pdf");

  // Letters in the box, a check box and chkPdf that cannot be read.
  setFormText(u"txtRevNum2", u"three");
  // Reading Value of these two check boxes fails with error 1004 during the second run; the
  // failures are cleared right after it so later reads work.
  recorder().failMember(u"CheckBox", u"chkYesNo1", u"Value", 1004, u"unreadable");
  recorder().failMember(u"CheckBox", u"chkPdf", u"Value", 1004, u"unreadable");
  calculateAnswering(kOk);
  recorder().clearFailures();
  // "three" is no number, so the box gives 0 instead of the 3 from the first run.
  EXPECT_EQ(controlText(u"Out_Sheet1", u"txtRevNum2"), u"0");
  EXPECT_FALSE(sheet(u"Out_Sheet1").control(u"chkYesNo1")->checked());
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "LC0.pdf"));
}

TEST_F(ProjectInfo, TheSnapshotEntryWritesTheCallersNumbersAndTextVariables) {
  setFormCheckBox(u"chkSki", true);
  setFormText(u"txtRevNum3", u"-4");
  setFormText(u"txtCliNam", u"Client");
  // Every number starts at 9, so a 9 afterwards marks a variable the entry did not write.
  std::int16_t numbers[7] = {9, 9, 9, 9, 9, 9, 9};
  // The client name goes as a reference to a BSTR of the caller; the entry fills it, and the test
  // then owns that string.
  BSTR clientName = nullptr;
  VARIANT byReference = automation::MakeEmpty();
  byReference.vt = VT_BYREF | VT_BSTR;
  byReference.pbstrVal = &clientName;
  // The other 20 text variables start as "kept"; with the client name they cover all 21 boxes.
  std::vector<Variant> texts(20, Variant::FromText(u"kept"));
  std::vector<VARIANT*> t;
  for (auto& text : texts) t.push_back(text.address());
  // Arguments follow the form: chkSki, the nine project texts, then for each revision a yes/no
  // number, a revision number and four texts; the expected values show a tick as -1, no tick as 0,
  // and the revision numbers in numbers[2], [4] and [6].
  library().call("ReadProjectInfoFromForm", &numbers[0], &byReference, t[0], t[1], t[2], t[3], t[4],
                 t[5], t[6], t[7], &numbers[1], &numbers[2], t[8], t[9], t[10], t[11], &numbers[3],
                 &numbers[4], t[12], t[13], t[14], t[15], &numbers[5], &numbers[6], t[16], t[17],
                 t[18], t[19]);
  // The empty revision-number boxes leave their variables as they were.
  EXPECT_THAT(numbers, ElementsAre(-1, 0, 9, 0, 9, 0, -4));
  EXPECT_EQ(automation::View(clientName), u"Client");
  // The empty designation box leaves the variable as it was, unlike the "LC0" an output sheet
  // shows for it.
  EXPECT_EQ(automation::View(texts[7].get().bstrVal), u"kept");  // the member designation
  // The caller frees the BSTR written through the reference.
  SysFreeString(clientName);
}

TEST_F(ProjectInfo, TheTableAndSheetNumberEntriesWriteTheNamedSheetOnly) {
  typeRows(3);
  calculateAnswering(kOk);
  Variant name = Variant::FromText(u"Out_Sheet1");
  std::int16_t number = 3, total = 5;
  // The entry takes the sheet number, the sheet's name as a text variant and the total, here 3 of
  // 5, over the numbers the run wrote.
  library().call("WriteSheetNumbers", &number, name.address(), &total);
  EXPECT_EQ(controlText(u"Out_Sheet1", u"txtSheNum"), u"3");
  EXPECT_EQ(controlText(u"Out_Sheet1", u"txtTotSheNum"), u"5");

  // In the write call's order, flags[0] = -1 ticks chkSki, flags[2] = 7 becomes txtRevNum1 and
  // flags[3] = -1 ticks chkYesNo2.
  std::int16_t flags[7] = {-1, 0, 7, -1, 0, 0, 0};
  std::vector<Variant> texts;
  for (const auto& box : kTextBoxes) texts.push_back(Variant::FromText(ValueOf(box)));
  std::vector<VARIANT*> t;
  for (auto& text : texts) t.push_back(text.address());
  // All 21 texts go as variants after the sheet's name; the lambda captures t by reference, so
  // repointing t later changes what a second call writes.
  auto write = [&](Variant& sheetName) {
    library().call("WriteProjectInfoToOutputSheet", sheetName.address(), &flags[0], t[0], t[1],
                   t[2], t[3], t[4], t[5], t[6], t[7], t[8], &flags[1], &flags[2], t[9], t[10],
                   t[11], t[12], &flags[3], &flags[4], t[13], t[14], t[15], t[16], &flags[5],
                   &flags[6], t[17], t[18], t[19], t[20]);
  };
  write(name);
  for (const auto& box : kTextBoxes) EXPECT_EQ(controlText(u"Out_Sheet1", box), ValueOf(box));
  EXPECT_EQ(controlText(u"Out_Sheet1", u"txtRevNum1"), u"7");
  EXPECT_TRUE(sheet(u"Out_Sheet1").control(u"chkSki")->checked());
  EXPECT_TRUE(sheet(u"Out_Sheet1").control(u"chkYesNo2")->checked());

  // A name that is no sheet, with other values: nothing anywhere changes, on
  // the active sheet neither.
  Variant missing = Variant::FromText(u"Out_Sheet9");
  // Values unlike any written so far, so a write to any sheet would show in the checks below.
  number = 8;
  total = 9;
  library().call("WriteSheetNumbers", &number, missing.address(), &total);
  std::vector<Variant> others;
  others.reserve(texts.size());  // the addresses handed out must stay valid
  for (std::size_t i = 0; i < texts.size(); ++i) {
    others.push_back(Variant::FromText(u"other"));
    t[i] = others.back().address();
  }
  // If any sheet took this call, its txtRevNum1 would read "4".
  flags[2] = 4;
  write(missing);
  // A missing name must not make another sheet active either.
  ASSERT_EQ(book().activeSheet(), &sheet(u"Out_Sheet1"));
  for (const auto& each : book().sheets()) {
    SCOPED_TRACE(automation::Narrow(each->name()));
    // Inequality, not old values, is checked because each sheet holds values of its own from the
    // run.
    for (const auto& box : kTextBoxes) EXPECT_NE(controlText(each->name(), box), u"other");
    EXPECT_NE(controlText(each->name(), u"txtSheNum"), u"8");
    EXPECT_NE(controlText(each->name(), u"txtTotSheNum"), u"9");
    EXPECT_NE(controlText(each->name(), u"txtRevNum1"), u"4");
  }
}

// Only a VT_BYREF BSTR receives the character; a text passed by value keeps "old".
TEST_F(ProjectInfo, TheCommentCharacterEntryFillsOnlyATextVariableOfTheCaller) {
  chooseCommentCharacter(u"#");
  BSTR character = nullptr;
  VARIANT byReference = automation::MakeEmpty();
  byReference.vt = VT_BYREF | VT_BSTR;
  byReference.pbstrVal = &character;
  library().call("ReadCommentCharacter", &byReference);
  EXPECT_EQ(automation::View(character), u"#");
  SysFreeString(character);
  Variant byValue = Variant::FromText(u"old");
  library().call("ReadCommentCharacter", byValue.address());
  EXPECT_EQ(automation::View(byValue.get().bstrVal), u"old");
}

}  // namespace
}  // namespace calculation_test
