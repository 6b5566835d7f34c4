// Storing fmProInf on sheet "FormData" and restoring it, through the entry
// points of SaveProjectInfo and RestoreProjectInfo.
#include <set>

#include "project_info_host.h"

namespace project_info_test {
namespace {

using ::testing::ElementsAreArray;
using FormData = ProjectInfoHost;

// The names of the controls whose property `member` was assigned.
std::multiset<std::u16string> AssignedControls(const excel::Recorder& recorder,
                                               std::u16string_view member) {
  std::multiset<std::u16string> names;
  for (const excel::RecordedCall* call : recorder.callsOf(member))
    if (call->kind == InvokeKind::PropertyPut) names.insert(call->objectName);
  return names;
}

// Rows 1 and 2 ticked, row 3 not, a text in every box, and enabled states that
// disagree with the ticks (a ticked row with disabled boxes and the reverse).
void FillWithContradictions(excel::UserForm& form) {
  form.control(u"chkYesNo1")->setChecked(true);
  form.control(u"chkYesNo2")->setChecked(true);
  for (const auto& box : kTextBoxes) form.control(box)->setText(box + u" value");
  bool enabled = false;
  for (int row = 1; row <= 3; ++row) {
    for (const auto& box : RevisionBoxes(row)) {
      form.control(box)->setEnabled(enabled);
      enabled = !enabled;
    }
  }
}

TEST_F(FormData, WritingAndReadingBackRestoresAll43Items) {
  FillWithContradictions(form());
  workbook().typeIntoCell(u"FormData", 1, 100, u"C:\\logos\\kept.png");
  workbook().typeIntoCell(u"FormData", 44, 1, u"beyond the items");
  const std::vector<std::u16string> stored = formItems();

  library().call("SaveProjectInfo");
  for (std::int32_t k = 1; k <= 43; ++k) {
    const std::u16string& expected = stored[static_cast<std::size_t>(k - 1)];
    EXPECT_EQ(cell(u"FormData", k, 1), expected.empty() ? u"<empty>" : expected) << "A" << k;
  }
  EXPECT_FALSE(screenUpdating());

  // Another state on the form, then the stored one back.
  for (const auto& box : kTextBoxes) type(box, u"changed");
  for (int row = 1; row <= 3; ++row)
    for (const auto& box : RevisionBoxes(row)) control(box).setEnabled(!control(box).enabled());
  tick(u"chkYesNo2", false);
  recorder().clear();
  library().call("RestoreProjectInfo");
  EXPECT_THAT(formItems(), ElementsAreArray(stored));
  // The client name and the project number go in through Text, every other box
  // through Value.
  EXPECT_EQ(AssignedControls(recorder(), u"Text"),
            (std::multiset<std::u16string>{u"txtCliNam", u"txtProNum"}));
  const auto valued = AssignedControls(recorder(), u"Value");
  EXPECT_EQ(valued.count(u"txtCliNam") + valued.count(u"txtProNum"), 0u);
  EXPECT_EQ(valued.count(u"txtDocNum"), 1u);
  EXPECT_EQ(cell(u"FormData", 1, 100), u"C:\\logos\\kept.png");
  EXPECT_EQ(cell(u"FormData", 44, 1), u"beyond the items");
}

// The steps of the recorded calls that move one item: a control's property
// read or set ("txtCliNam.Text put") and a cell of "FormData" read or written
// ("FormData!A2.Value get").
std::vector<std::string> ItemSteps(const excel::Recorder& recorder) {
  static const std::set<std::u16string> kControlTypes = {u"CheckBox", u"TextBox"};
  static const std::set<std::u16string> kProperties = {u"Value", u"Text", u"Enabled"};
  std::vector<std::string> steps;
  for (const excel::RecordedCall& call : recorder.calls()) {
    const bool cell = call.objectType == u"Range" && call.objectName.starts_with(u"FormData!");
    const bool control = kControlTypes.contains(call.objectType);
    if ((!cell && !control) || !kProperties.contains(call.member)) continue;
    steps.push_back(automation::Narrow(call.objectName + u"." + call.member) +
                    (call.kind == InvokeKind::PropertyPut ? " put" : " get"));
  }
  return steps;
}

// Item k moves whole before item k + 1, from the Skip box (A1) to the last
// enabled state (A43): the writer reads the control and writes the cell, the
// reader reads the cell and sets the control.
TEST_F(FormData, TheItemsMoveOneByOneInTheirOrderSkipFirst) {
  FillWithContradictions(form());
  std::vector<std::string> written, read;
  for (std::size_t k = 1; k <= StoredItems().size(); ++k) {
    const StoredItem& item = StoredItems()[k - 1];
    const std::string control = automation::Narrow(item.control);
    const std::string cell = "FormData!A" + std::to_string(k) + ".Value";
    const std::string property = item.isEnabledState ? ".Enabled" : ".Value";
    const std::string readerProperty = (k == 2 || k == 3) ? ".Text" : property;
    written.insert(written.end(), {control + property + " get", cell + " put"});
    read.insert(read.end(), {cell + " get", control + readerProperty + " put"});
  }
  ASSERT_EQ(written.front(), "chkSki.Value get");

  recorder().clear();
  library().call("SaveProjectInfo");
  EXPECT_THAT(ItemSteps(recorder()), ElementsAreArray(written));
  // The form is as stored: setting a check box to its own value raises no
  // event, so the reader's calls are its own.
  recorder().clear();
  library().call("RestoreProjectInfo");
  EXPECT_THAT(ItemSteps(recorder()), ElementsAreArray(read));
}

TEST_F(FormData, WithNoFormLoadedBothWorkOnANewDefaultInstance) {
  library().call("SaveProjectInfo");
  ASSERT_NE(workbook().projectInfoForm(), nullptr);
  EXPECT_FALSE(workbook().projectInfoForm()->visible());
  EXPECT_EQ(cell(u"FormData", 1, 1), u"False");
  EXPECT_EQ(cell(u"FormData", 2, 1), u"<empty>");
  EXPECT_EQ(cell(u"FormData", 17, 1), u"True");

  workbook().projectInfoForm()->unload();
  ASSERT_EQ(workbook().projectInfoForm(), nullptr);
  // Empty cells give empty values, the enabled states included.
  for (std::int32_t k = 1; k <= 43; ++k) sheet(u"FormData").setValue(k, 1, Variant().get());
  workbook().typeIntoCell(u"FormData", 2, 1, u"Client");
  library().call("RestoreProjectInfo");
  ASSERT_NE(workbook().projectInfoForm(), nullptr);
  EXPECT_FALSE(workbook().projectInfoForm()->visible());
  EXPECT_EQ(control(u"txtCliNam").text(), u"Client");
  EXPECT_EQ(control(u"txtDocNum").text(), u"");
  EXPECT_FALSE(control(u"txtRevNum1").enabled());
  EXPECT_FALSE(control(u"chkYesNo1").checked());
}

// The sheet is "FormData" of the workbook active in the host, not necessarily
// the bound one.
TEST_F(FormData, BothWorkOnTheActiveWorkbooksSheet) {
  workbook().typeIntoCell(u"FormData", 2, 1, u"bound workbook");
  type(u"txtCliNam", u"Client");
  excel::Ref<excel::Workbook> other = workbook().application().addWorkbook(u"Other.xlsx");
  excel::Ref<excel::Worksheet> otherData = other->addSheet(u"FormData");

  library().call("SaveProjectInfo");
  EXPECT_EQ(automation::TextOf(otherData->value(2, 1).get()), u"Client");
  EXPECT_EQ(cell(u"FormData", 2, 1), u"bound workbook");

  otherData->setValue(3, 1, Variant::FromText(u"Other number").get());
  library().call("RestoreProjectInfo");
  EXPECT_EQ(control(u"txtProNum").text(), u"Other number");
  EXPECT_EQ(control(u"txtCliNam").text(), u"Client");
}

TEST_F(FormData, WithoutTheSheetNothingIsWrittenOrRead) {
  type(u"txtCliNam", u"kept");
  workbook().application().flags().displayAlerts = false;
  ASSERT_TRUE(workbook().workbook().deleteSheet(sheet(u"FormData")));
  library().call("SaveProjectInfo");
  library().call("RestoreProjectInfo");
  EXPECT_EQ(control(u"txtCliNam").text(), u"kept");
  EXPECT_FALSE(screenUpdating());
}

}  // namespace
}  // namespace project_info_test
