// The built-in defaults, and the saved and factory defaults of sheet
// "ProInf_Default", through their entry points on the host workbook.
#include "project_info_host.h"

namespace project_info_test {
namespace {

using ::testing::ElementsAreArray;

// The built-in defaults as the 43 stored items.
const std::vector<std::u16string> kBuiltIn = {
    u"False", u"Dunmarrow Limited", u"1031", u"1031-CAL-ST-LC", u"-", u"Load Combinations",
    u"Steel Design", u"-", u"-", u"-",
    // Revision 1: ticked, filled, enabled.
    u"True", u"0", u"KDV", u"23-05-2017", u"PLW", u"23-05-2017", u"True", u"True", u"True", u"True",
    u"True",
    // Revisions 2 and 3: unticked, empty, disabled.
    u"False", u"", u"", u"", u"", u"", u"False", u"False", u"False", u"False", u"False", u"False",
    u"", u"", u"", u"", u"", u"False", u"False", u"False", u"False", u"False"};

class Defaults : public ProjectInfoHost {
 protected:
  // All three revision rows ticked in turn, and every box filled.
  void fillEveryRow() {
    for (const char16_t* box : {u"chkYesNo1", u"chkYesNo2", u"chkYesNo3"}) tick(box, true);
    for (const auto& box : kTextBoxes) type(box, box);
  }
  // Rows 3 to 45 of a column of "ProInf_Default", as the form items read.
  std::vector<std::u16string> column(std::int32_t column) {
    std::vector<std::u16string> cells;
    for (std::int32_t row = 3; row <= 45; ++row) {
      std::u16string text = cell(u"ProInf_Default", row, column);
      cells.push_back(text == u"<empty>" ? u"" : text);
    }
    return cells;
  }
};

TEST_F(Defaults, BuiltInDefaultsSetTheTextsAndEnabledStatesWhateverTheHandlersDid) {
  form();
  fillEveryRow();
  library().call("SetBuiltInDefaults");
  EXPECT_THAT(formItems(), ElementsAreArray(kBuiltIn));
  // Untick row 2 ran its handler, and row 3's nested in it; row 1 kept its tick.
  EXPECT_EQ(control(u"chkYesNo1").caption(), u"Y");
  EXPECT_EQ(control(u"chkYesNo2").caption(), u"N");
  EXPECT_EQ(control(u"chkYesNo3").caption(), u"N");
  EXPECT_TRUE(control(u"chkYesNo2").enabled());
  EXPECT_FALSE(control(u"chkYesNo3").enabled());
  EXPECT_FALSE(screenUpdating());

  recorder().clear();
  library().call("SetBuiltInDefaults");
  EXPECT_THAT(formItems(), ElementsAreArray(kBuiltIn));
  EXPECT_TRUE(recorder().callsOf(u"Caption").empty());  // no handler ran
  // One assignment per item, in the items' order: the texts through Text.
  std::vector<std::u16string> assigned;
  for (const excel::RecordedCall& call : recorder().calls())
    if (call.kind == InvokeKind::PropertyPut && call.objectType != u"Application")
      assigned.push_back(call.objectName + u"." + call.member);
  std::vector<std::u16string> expected;
  for (const StoredItem& item : StoredItems()) {
    const bool checkBox = item.control.starts_with(u"chk");
    expected.push_back(item.control + (item.isEnabledState ? u".Enabled"
                                       : checkBox          ? u".Value"
                                                           : u".Text"));
  }
  EXPECT_THAT(assigned, ElementsAreArray(expected));
}

TEST_F(Defaults, BuiltInDefaultsFillANewInstanceWithoutShowingIt) {
  library().call("SetBuiltInDefaults");
  ASSERT_NE(workbook().projectInfoForm(), nullptr);
  EXPECT_FALSE(workbook().projectInfoForm()->visible());
  EXPECT_THAT(formItems(), ElementsAreArray(kBuiltIn));
}

TEST_F(Defaults, ColumnAIsWrittenAndReadAndColumnBOnlyReadOnTheBoundWorkbook) {
  EXPECT_EQ(column(1), kBuiltIn);  // the workbook's first saved set
  const std::vector<std::u16string> factory = column(2);
  form();
  fillEveryRow();
  control(u"txtRevNum2").setEnabled(false);
  const std::vector<std::u16string> saved = formItems();
  workbook().typeIntoCell(u"ProInf_Default", 46, 1, u"beyond");
  // Another workbook is active: the sets stay on the bound one.
  excel::Ref<excel::Workbook> other = workbook().application().addWorkbook(u"Other.xlsx");

  callOnForm("SaveAsDefaults");
  EXPECT_EQ(column(1), saved);
  EXPECT_EQ(column(2), factory);
  EXPECT_EQ(cell(u"ProInf_Default", 46, 1), u"beyond");
  EXPECT_TRUE(other->sheets().empty());

  callOnForm("LoadOriginalDefaults");
  EXPECT_THAT(formItems(), ElementsAreArray(factory));
  recorder().clear();
  callOnForm("LoadSavedDefaults");
  EXPECT_THAT(formItems(), ElementsAreArray(saved));
  // Every text box through Value, the client name and project number included.
  for (const excel::RecordedCall* call : recorder().callsOf(u"Text"))
    EXPECT_NE(call->kind, InvokeKind::PropertyPut) << automation::Narrow(call->objectName);
  EXPECT_FALSE(screenUpdating());
}

TEST_F(Defaults, WithoutTheSheetTheFirstCallsChangeOnlyScreenUpdating) {
  form();
  fillEveryRow();
  const std::vector<std::u16string> before = formItems();
  workbook().application().flags().displayAlerts = false;
  ASSERT_TRUE(workbook().workbook().deleteSheet(sheet(u"ProInf_Default")));
  for (const char* procedure : {"SaveAsDefaults", "LoadSavedDefaults", "LoadOriginalDefaults"}) {
    workbook().application().flags().screenUpdating = true;
    callOnForm(procedure);
    EXPECT_FALSE(screenUpdating()) << procedure;
  }
  EXPECT_THAT(formItems(), ElementsAreArray(before));
  EXPECT_TRUE(boxes().empty());
}

// A lookup of the sheet that fails keeps the sheet that the call before found.
TEST_F(Defaults, ALookupThatFailsKeepsTheSheetOfTheCallBefore) {
  form();
  type(u"txtCliNam", u"saved first");
  callOnForm("SaveAsDefaults");
  type(u"txtCliNam", u"saved again");
  recorder().failMember(u"Workbook", u"", u"Sheets", 9, u"Subscript out of range");
  callOnForm("SaveAsDefaults");
  recorder().clearFailures();
  EXPECT_EQ(cell(u"ProInf_Default", 4, 1), u"saved again");
}

TEST_F(Defaults, TheStoredRowsEndAsStoredWhateverTheNestedHandlersDid) {
  // A stored set with Skip ticked, row 1 unticked with enabled boxes, and texts.
  std::vector<std::u16string> stored = kBuiltIn;
  stored[0] = u"True";
  stored[10] = u"False";
  stored[1] = u"Stored client";
  stored[12] = u"Stored author";
  excel::Worksheet& defaults = sheet(u"ProInf_Default");
  for (std::size_t k = 0; k < stored.size(); ++k) {
    const auto row = static_cast<std::int32_t>(k + 3);
    if (stored[k] == u"True" || stored[k] == u"False") {
      defaults.setValue(row, 1, Variant::FromBoolean(stored[k] == u"True").get());
    } else {
      workbook().typeIntoCell(u"ProInf_Default", row, 1, stored[k]);
    }
  }
  form();
  tick(u"chkYesNo1", true);
  for (const auto& box : kTextBoxes) type(box, u"typed");

  callOnForm("LoadSavedDefaults");
  EXPECT_THAT(formItems(), ElementsAreArray(stored));
  EXPECT_EQ(control(u"chkYesNo1").caption(), u"N");
  EXPECT_FALSE(control(u"chkYesNo2").enabled());
}

TEST_F(Defaults, AnEnabledCellThatIsNoBooleanLeavesItsBoxAndTheRestStillLoads) {
  workbook().typeIntoCell(u"ProInf_Default", 19, 1, u"maybe");  // txtRevNum1's enabled state
  form();
  tick(u"chkYesNo1", true);
  control(u"txtRevNum1").setEnabled(false);
  callOnForm("LoadSavedDefaults");
  std::vector<std::u16string> expected = kBuiltIn;
  expected[16] = u"False";
  EXPECT_THAT(formItems(), ElementsAreArray(expected));
}

}  // namespace
}  // namespace project_info_test
