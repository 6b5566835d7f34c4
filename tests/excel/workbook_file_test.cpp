// Save and SaveAs write the workbook's own file, which opens back whole; a
// folder that does not exist fails; Close.
#include <gmock/gmock.h>

#include <fstream>

#include "support/host_calls.h"
#include "support/pictures.h"

namespace excel::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Fixture whose folder receives the saved and hand-written workbook files.
struct WorkbookFileTest : HostFixture {
  TemporaryFolder folder;
};

// Changes values, controls, pictures, page layout and format, sheet visibility and the active
// sheet, saves through the host's SaveAs, then reopens and checks that each change came back.
TEST_F(WorkbookFileTest, ASavedWorkbookOpensBackWhole) {
  Worksheet* loadCases = book->sheet(u"Load Cases");
  // An integer is read back as VT_R8 with 1001 in dblVal, so numbers return as doubles.
  loadCases->setValue(3, 2, Integer(1001).get());
  // The text "1.0" must stay text and not turn into the number 1.
  loadCases->setValue(3, 3, Text(u"1.0").get());
  // A quote, a backslash and a line break must survive the file's escaping unchanged.
  loadCases->setValue(3, 4, Text(u"quote \" backslash \\ line\nbreak").get());
  loadCases->setValue(4, 1, Boolean(true).get());
  // An error value returns with its code 2015 in scode.
  loadCases->setValue(4, 2, Variant::FromError(2015).get());
  loadCases->cells().setUnderline({2, 15, 2, 15}, kUnderlineSingle);
  Ref<Control> combo = loadCases->addControl(ControlType::ComboBox, u"cmbComCha", {5, 6, 7, 8});
  combo->addItem(u"*");
  combo->addItem(u"'");
  combo->setText(u"'");
  loadCases->addControl(ControlType::CheckBox, u"chkPdf")->setChecked(true);
  master->control(u"txtSheNum")->setEnabled(false);
  // Only a path is set, so the frame has no picture content to save.
  master->shape(u"picLogo")->picture.path = u"C:\\logo.png";  // an empty picture frame
  // With zoom reset, the reopened sheet's zoom is also empty.
  master->pageLayout.zoom.reset();
  master->pageLayout.leftMargin = 54;
  master->pageLayout.printArea = CellArea{1, 1, 49, 18};
  master->format.columnWidths[2] = 14.5;
  master->format.rowHeights[1] = 118;
  master->format.areas.push_back({{46, 1, 46, 18}, kOutline | kInsideVertical, 1, 0xE4E4E4});
  // VeryHidden must be kept apart from plain hidden in the file.
  book->setVisibility(*book->sheet(u"FormData"), SheetVisibility::VeryHidden);
  book->activateSheet(*loadCases);

  // After SaveAs, Path is the folder alone and Name is the file name.
  Get(book.get(), u"SaveAs", {Text(folder.text("Torvane.tvw"))});
  EXPECT_EQ(TextOf(Get(book.get(), u"Path")), automation::Widen(folder.path().string()));
  EXPECT_EQ(TextOf(Get(book.get(), u"Name")), u"Torvane.tvw");

  // Opening a workbook makes it the application's active workbook.
  Ref<Workbook> opened = application->openWorkbook(folder.text("Torvane.tvw"));
  EXPECT_EQ(application->activeWorkbook(), opened.get());
  std::vector<std::u16string> names;
  for (const auto& sheet : opened->sheets()) names.push_back(sheet->name());
  EXPECT_EQ(names, sheetNames());
  Worksheet* read = opened->sheet(u"Load Cases");
  EXPECT_EQ(opened->activeSheet(), read);
  EXPECT_EQ(read->value(3, 2).type(), VT_R8);
  EXPECT_EQ(read->value(3, 2).get().dblVal, 1001);
  EXPECT_EQ(automation::TextOf(read->value(3, 3).get()), u"1.0");
  EXPECT_EQ(automation::TextOf(read->value(3, 4).get()), u"quote \" backslash \\ line\nbreak");
  EXPECT_EQ(read->value(4, 1).type(), VT_BOOL);
  EXPECT_EQ(read->value(4, 2).get().scode, 2015);
  EXPECT_EQ(read->cells().find(2, 15)->underline, kUnderlineSingle);
  const Control* readCombo = read->control(u"cmbComCha");
  ASSERT_NE(readCombo, nullptr);
  EXPECT_THAT(readCombo->listItems(), ElementsAre(u"*", u"'"));
  EXPECT_EQ(readCombo->text(), u"'");
  EXPECT_EQ(readCombo->bounds().height, 8);
  EXPECT_TRUE(read->control(u"chkPdf")->checked());
  EXPECT_FALSE(opened->sheet(u"Master")->control(u"txtSheNum")->enabled());
  EXPECT_FALSE(opened->sheet(u"Master")->pageLayout.zoom);
  EXPECT_EQ(opened->sheet(u"Master")->pageLayout.leftMargin, 54);
  // The designer's layout: print area, sizes, borders and fills.
  const Worksheet& readMaster = *opened->sheet(u"Master");
  EXPECT_EQ(readMaster.pageLayout.printArea, (CellArea{1, 1, 49, 18}));
  // A sheet that had no print area reads back with none.
  EXPECT_FALSE(opened->sheet(u"Torvane")->pageLayout.printArea);
  EXPECT_EQ(readMaster.format.columnWidths, master->format.columnWidths);
  EXPECT_EQ(readMaster.format.rowHeights, master->format.rowHeights);
  ASSERT_EQ(readMaster.format.areas.size(), 1u);
  EXPECT_EQ(readMaster.format.areas[0].area, (CellArea{46, 1, 46, 18}));
  EXPECT_EQ(readMaster.format.areas[0].borders, kOutline | kInsideVertical);
  EXPECT_EQ(readMaster.format.areas[0].borderWeight, 1);
  EXPECT_EQ(readMaster.format.areas[0].fill, 0xE4E4E4u);
  // columnLeft(3) must equal 48 plus column 2's saved width of 14.5.
  EXPECT_EQ(readMaster.format.columnLeft(3), 48 + 14.5);
  EXPECT_EQ(opened->sheet(u"FormData")->visibility(), SheetVisibility::VeryHidden);
}

// The source GIF is deleted before saving, so the reopened bytes can only come from the workbook's
// own copy; the 4 by 8 size and "gif" format are checked too.
TEST_F(WorkbookFileTest, APictureIsKeptInTheFile) {
  test_support::WriteGifLogo(folder.path() / "logo.gif");
  master->shape(u"picLogo")->picture = LoadPicture(folder.text("logo.gif"));
  const std::string bytes = master->shape(u"picLogo")->picture.content->bytes;
  std::filesystem::remove(folder.path() / "logo.gif");  // the workbook keeps its copy
  book->saveAs(folder.text("pictures.tvw"));
  Ref<Workbook> opened = application->openWorkbook(folder.text("pictures.tvw"));
  const Picture& picture = opened->sheet(u"Master")->shape(u"picLogo")->picture;
  ASSERT_FALSE(picture.empty());
  EXPECT_EQ(picture.content->bytes, bytes);
  EXPECT_EQ(picture.content->format, "gif");
  EXPECT_EQ(picture.content->width, 4);
  EXPECT_EQ(picture.content->height, 8);
}

// A folder that does not exist makes SaveAs fail with 1004 and "does not exist". Path stays empty,
// so a later Save has no file and also fails with 1004.
TEST_F(WorkbookFileTest, SavingIntoAMissingFolderFailsAndLeavesTheWorkbookUnsaved) {
  const Outcome missing =
      Try(book.get(), u"SaveAs", InvokeKind::Method, {Text(u"C:\\YourPath\\YourFile.xlsm")});
  EXPECT_EQ(missing.number, 1004);
  EXPECT_THAT(automation::Narrow(missing.description), HasSubstr("does not exist"));
  EXPECT_EQ(TextOf(Get(book.get(), u"Path")), u"");
  EXPECT_EQ(Try(book.get(), u"Save", InvokeKind::Method, {}).number, 1004);
}

// Save writes over the file that saveAs made, so reopening shows "second". SaveAs onto that file
// then asks first, and a No fails the SaveAs with 1004 and reports no problem.
TEST_F(WorkbookFileTest, SaveReplacesTheFileAndSaveAsOverAFileAsksWhileAlertsAreOn) {
  book->saveAs(folder.text("book.tvw"));
  book->sheet(u"Torvane")->setValue(1, 1, Text(u"second").get());
  Get(book.get(), u"Save");
  EXPECT_EQ(
      automation::TextOf(
          application->openWorkbook(folder.text("book.tvw"))->sheet(u"Torvane")->value(1, 1).get()),
      u"second");
  user.answerPrompt(u"already exists", IDNO);
  EXPECT_EQ(Try(book.get(), u"SaveAs", InvokeKind::Method, {Text(folder.text("book.tvw"))}).number,
            1004);
  EXPECT_THAT(user.problems(), IsEmpty());
}

// A visibility of 7, a file with no sheets or end, row index 0, a width of -1 and area A0 are each
// refused. None of the failed opens adds a workbook.
TEST_F(WorkbookFileTest, AFileThatIsNoWorkbookDoesNotOpen) {
  std::ofstream(folder.path() / "other.tvw")
      << "TorvaneWorkbook 1\nsheet name=\"A\" visible=7\nend\n";
  EXPECT_THROW(application->openWorkbook(folder.text("other.tvw")), automation::DispatchFailure);
  std::ofstream(folder.path() / "cut.tvw") << "TorvaneWorkbook 1\n";
  EXPECT_THROW(application->openWorkbook(folder.text("cut.tvw")), automation::DispatchFailure);
  for (const char* layout :
       {"row index=0 height=15", "column index=3 width=-1", "format area=A0 borders=15 weight=1"}) {
    std::ofstream(folder.path() / "layout.tvw")
        << "TorvaneWorkbook 1\nsheet name=\"A\" visible=-1 active=1 selection=A1\n"
        << layout << "\nend\n";
    EXPECT_THROW(application->openWorkbook(folder.text("layout.tvw")), automation::DispatchFailure)
        << layout;
  }
  EXPECT_EQ(application->workbooks().size(), 1u);
}

// Sink that records the name of each workbook that closes.
struct ClosingSink : EventSink {
  std::vector<std::u16string> closed;
  void WorkbookClosed(Workbook& workbook) override { closed.push_back(workbook.name()); }
};

// The first Close is answered Cancel, so it returns False and the book stays open. The second
// Close, made through ActiveWorkbook, is answered No and closes the book. Afterwards
// ActiveWorkbook is Nothing, the book's Name fails with 440 and Worksheets fails with 1004.
TEST_F(WorkbookFileTest, CloseEndsTheWorkbookForTheDriverToSee) {
  ClosingSink closing;
  application->setEventSink(&closing);
  // Answers are given in order: Cancel to the first Close, No to the second.
  user.answerPrompt(u"save the changes", IDCANCEL).answerPrompt(u"save the changes", IDNO);
  EXPECT_EQ(Get(book.get(), u"Close").get().boolVal, VARIANT_FALSE);  // the user kept it open
  EXPECT_FALSE(book->closed());
  Get(Object(Get(app(), u"ActiveWorkbook")), u"Close");
  EXPECT_TRUE(book->closed());
  EXPECT_THAT(closing.closed, ElementsAre(u"Torvane.xlsm"));
  EXPECT_EQ(Get(app(), u"ActiveWorkbook").get().pdispVal, nullptr);
  EXPECT_EQ(Try(book.get(), u"Name", InvokeKind::PropertyGet, {}).number, 440);
  EXPECT_EQ(Try(app(), u"Worksheets", InvokeKind::PropertyGet, {Text(u"Master")}).number, 1004);
  EXPECT_THAT(user.problems(), IsEmpty());
}

// The workbook's own events, as "Event name" lines; BeforeClose notes whether
// the workbook was still open and active, and may close it once more.
struct WorkbookEventSink : EventSink {
  std::vector<std::string> events;
  bool closeAgain = false;
  // Builds each line as the event, a blank, the workbook's name and any extra text.
  void note(const char* event, Workbook& workbook, std::string extra = "") {
    events.push_back(event + (" " + automation::Narrow(workbook.name())) + extra);
  }
  void WorkbookOpen(Workbook& workbook) override { note("Open", workbook); }
  void WorkbookActivate(Workbook& workbook) override { note("Activate", workbook); }
  // Notes "(open, active)" only when the workbook is not yet closed and is still its application's
  // active one; with closeAgain set, it closes the workbook from inside the event.
  void WorkbookBeforeClose(Workbook& workbook) override {
    const Application* application = workbook.context().application;
    const bool active = application != nullptr && application->activeWorkbook() == &workbook;
    note("BeforeClose", workbook, workbook.closed() || !active ? " (gone)" : " (open, active)");
    if (closeAgain) workbook.close(false);
  }
  void WorkbookClosed(Workbook& workbook) override { note("Closed", workbook); }
};

// Only two lines appear: the raised Open, and the host Activate after Other was added. Activating
// the already active book, activating a sheet, adding Other, and any activation while enableEvents
// is false raise nothing.
TEST_F(WorkbookFileTest, WorkbookEventsComeFromTheWorkbookItselfWhileEventsAreOn) {
  WorkbookEventSink sink;
  application->setEventSink(&sink);
  book->raiseOpenEvent();
  book->activate();  // already the active workbook
  book->activateSheet(*book->sheet(u"Load Cases"));
  Ref<Workbook> other = application->addWorkbook(u"Other.xlsx");
  Get(book.get(), u"Activate");
  application->flags().enableEvents = false;
  other->activate();
  book->activate();
  application->flags().enableEvents = true;
  EXPECT_THAT(sink.events, ElementsAre("Open Torvane.xlsm", "Activate Torvane.xlsm"));

  sink.events.clear();
  sink.closeAgain = true;  // a Close from the event itself raises no second event
  // The book is still open and active at BeforeClose, Other is activated, then Closed follows. The
  // close(false) called inside BeforeClose adds no second BeforeClose.
  Get(book.get(), u"Close", {Boolean(false)});
  EXPECT_THAT(sink.events, ElementsAre("BeforeClose Torvane.xlsm (open, active)",
                                       "Activate Other.xlsx", "Closed Torvane.xlsm"));
  EXPECT_TRUE(book->closed());
}

}  // namespace
}  // namespace excel::testing
