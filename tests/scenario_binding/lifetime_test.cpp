// A binding releases everything it made: bind, work, tear down and bind again
// in one process; what the host handed out comes back; nothing of the old
// workbook is read by the next binding; a process that exits while bound ends
// normally.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/automation/live_counts.h"
#include "platform/windows/message_box.h"
#include "support/files.h"
#include "support/temp_folder.h"
#include "tools/host_workbook/host_workbook.h"

namespace {

namespace fs = std::filesystem;

// Every message box is answered OK (Yes to a question).
void AnswerEveryBoxOk() {
  windows::SetMessageBoxDriver([](const windows::MessageBoxRecord& box) {
    const UINT buttons = box.style & 0x0F;
    return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? IDYES : IDOK;
  });
}

host_workbook::Options InFolder(const fs::path& folder) {
  host_workbook::Options options;
  options.folder = folder;
  return options;
}

// A session's work: the workbook opened (the start-up with its guide pages,
// the form loaded and restored from "FormData"), a design-code fill, a logo,
// the member designation typed, a Calculate with the PDF, and, when asked, the
// workbook closed (the resetting restore stores the form and unloads it).
enum class AtTheEnd { Close, StayOpen };
void Work(host_workbook::HostWorkbook& workbook, const fs::path& folder,
          AtTheEnd end = AtTheEnd::Close) {
  workbook.open();
  workbook.setControlText(u"Load Cases", u"cmbDesCod", u"ASCE-LRFD");
  workbook.library().call("FillSampleCombinations");
  test_support::WriteLogo(folder / "logo.png");
  workbook.typeIntoCell(u"FormData", 1, 100, automation::Widen((folder / "logo.png").string()));
  if (excel::UserForm* form = workbook.projectInfoForm())
    form->control(u"txtMemDes")->setText(u"Beam7");
  workbook.setCheckBox(u"Load Cases", u"chkPdf", true);
  workbook.library().call("CalculateLoadCombinations");
  if (end == AtTheEnd::Close) workbook.close();
}

TEST(Lifetime, BindWorkTearDownAndBindAgainGivesEverythingBack) {
  const test_support::TempFolder folder("torvane-lifetime");
  AnswerEveryBoxOk();
  const host_workbook::Library keptLoaded;  // the library's state outlives each workbook
  const automation::LiveCounts before = automation::CurrentLiveCounts();
  // The second session keeps the host's call record, whose calls hold their
  // object arguments.
  for (const bool recording : {false, true}) {
    SCOPED_TRACE(recording);
    host_workbook::HostWorkbook workbook(InFolder(folder.path()));
    workbook.application().recorder().setRecording(recording);
    ASSERT_EQ(workbook.bind(), 1);
    Work(workbook, folder.path());
    EXPECT_TRUE(fs::exists(folder.path() / "Beam7.pdf"));
    fs::remove(folder.path() / "Beam7.pdf");
    workbook.tearDown();
  }
  windows::SetMessageBoxDriver({});
  const automation::LiveCounts after = automation::CurrentLiveCounts();
  EXPECT_EQ(after.objects, before.objects);
  EXPECT_EQ(after.texts, before.texts);
  EXPECT_EQ(after.formRecords, before.formRecords);
}

TEST(Lifetime, ANewBindingNeverReadsTheFormOfTheOldWorkbook) {
  const test_support::TempFolder folder("torvane-lifetime");
  AnswerEveryBoxOk();
  const host_workbook::Library keptLoaded;
  {
    host_workbook::HostWorkbook old(InFolder(folder.path()));
    ASSERT_EQ(old.bind(), 1);
    excel::Ref<excel::UserForm> form = old.makeProjectInfoForm();
    form->load();  // stays loaded until the workbook goes
    form->control(u"txtMemDes")->setText(u"OldBeam");
    old.tearDown();
  }
  host_workbook::HostWorkbook workbook(InFolder(folder.path()));
  ASSERT_EQ(workbook.bind(), 1);
  workbook.typeIntoCell(u"Load Cases", 3, 2, u"1001");
  workbook.typeIntoCell(u"Load Cases", 3, 3, u"DL");
  workbook.typeIntoCell(u"Load Cases", 3, 4, u"101");
  workbook.typeIntoCell(u"Load Cases", 3, 5, u"1.2");
  workbook.setCheckBox(u"Load Cases", u"chkPdf", true);
  workbook.library().call("CalculateLoadCombinations");
  windows::SetMessageBoxDriver({});
  EXPECT_TRUE(fs::exists(folder.path() / "LC0.pdf"));
  EXPECT_FALSE(fs::exists(folder.path() / "OldBeam.pdf"));
}

// The process exits with the library still loaded and the workbook open with
// its form: bound, or released by a null workbook, after some work.
TEST(LifetimeDeathTest, AProcessThatExitsWhileBoundEndsNormally) {
  const test_support::TempFolder folder("torvane-lifetime");
  for (const bool releasedByNullWorkbook : {false, true}) {
    SCOPED_TRACE(releasedByNullWorkbook);
    EXPECT_EXIT(
        {
          AnswerEveryBoxOk();
          host_workbook::HostWorkbook workbook(InFolder(folder.path()));
          workbook.application().recorder().setRecording(false);
          if (workbook.bind() != 1) std::_Exit(3);
          Work(workbook, folder.path(), AtTheEnd::StayOpen);
          if (releasedByNullWorkbook)
            workbook.library().call<std::int32_t>("SetThisWorkbook",
                                                  static_cast<IDispatch*>(nullptr));
          std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
  }
}

}  // namespace
