// The PDF export: from the Calculate run when chkPdf is ticked, and through its
// own entry point; the file in the workbook's folder, named after the member
// designation, one A4 portrait page per output sheet.
#include "calculation_host.h"

namespace calculation_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Only the start of the notice; the whole prompt goes on with CRLF, the workbook's folder and the
// file name, as the first test compares it.
constexpr char16_t kSavedNotice[] = u"Output PDF created and saved at:";
constexpr char16_t kExportFailed[] = u"PDF Export Failed";

// Gives the folder as UTF-16 text so that it can be joined into an expected box prompt.
std::u16string FolderText(const std::filesystem::path& path) {
  return automation::Widen(path.string());
}

class PdfExport : public CalculationHost {
 protected:
  // Rows 3 to lastRow, chkPdf ticked, the member designation typed on the form.
  void prepare(std::int32_t lastRow, std::u16string memberDesignation) {
    // The "*" chosen here begins every header the tests look for, such as "* LOAD COMB 1001 (1.2
    // DL)".
    chooseCommentCharacter(u"*");
    typeRows(lastRow);
    setFormText(u"txtMemDes", std::move(memberDesignation));
    // Ticking chkPdf on Load Cases is what makes the Calculate run export once its final message
    // is answered OK.
    workbook().setCheckBox(u"Load Cases", u"chkPdf", true);
  }
  // A calculation without the PDF, answered OK: `sheets` output sheets.
  // Without sheet events afterwards, so that only the export acts (selecting
  // the first sheet, "Torvane", would run the workbook's activation handler).
  void makeOutputSheets(std::int32_t lastRow) {
    typeRows(lastRow);
    // chkPdf stays unticked here, so this run only builds the output sheets and writes no file.
    calculateAnswering(kOk);
    // Clears the calculation's boxes so that boxes() in the later assertions holds only what the
    // export shows.
    windows::ClearShownMessageBoxes();
    workbook().application().flags().enableEvents = false;
  }
  // Calls the export's own entry point directly, without Calculate, so its warnings and failures
  // can be reached alone.
  void exportPdf() { library().call("ExportOutputSheetsToPdf"); }
};

TEST_F(PdfExport, OkExportsEveryOutputSheetOnItsOwnA4PageNamedAfterTheMemberDesignation) {
  // Rows 3 to 45 give 43 combinations, 1001 to 1043; at 20 per sheet that is three output sheets,
  // hence three pages and 1043 on page 3.
  prepare(45, u"B-12");
  expectBox(u"Load combinations generated!", kOk);
  expectBox(kSavedNotice, kOk);
  calculate();

  // The file lands in the workbook's folder, here the test folder, named as the designation plus
  // ".pdf".
  const std::filesystem::path pdf = folder.path() / "B-12.pdf";
  ASSERT_TRUE(std::filesystem::exists(pdf));
  EXPECT_EQ(PdfPageCount(pdf), 3);
  EXPECT_THAT(Shell("pdfinfo '" + pdf.string() + "'"), HasSubstr("595.28 x 841.89 pts (A4)"));
  EXPECT_THAT(PdfText(pdf, 1), HasSubstr("* LOAD COMB 1001 (1.2 DL)"));
  EXPECT_THAT(PdfText(pdf, 1), HasSubstr("101 1.2"));
  EXPECT_THAT(PdfText(pdf, 1), HasSubstr("LOAD COMBINATIONS"));
  EXPECT_THAT(PdfText(pdf, 3), HasSubstr("* LOAD COMB 1043 (1.2 DL)"));
  // Box 0 is the calculation's message; box 1 is the saved notice.
  ASSERT_EQ(boxes().size(), 2u);
  EXPECT_EQ(boxes()[1].prompt,
            std::u16string(kSavedNotice) + u"\r\n" + FolderText(folder.path()) + u"\\B-12.pdf");
  EXPECT_EQ(boxes()[1].style, 64u);
  EXPECT_EQ(boxes()[1].title, u"Quillmarsh Technologies");
  // The run then shows the output sheets, "Out_Sheet1" active, alerts on.
  for (const auto& name : outputSheetNames()) EXPECT_TRUE(sheet(name).visible());
  EXPECT_EQ(book().activeSheet(), &sheet(u"Out_Sheet1"));
  EXPECT_TRUE(alertsOn());
  // The page setup written for the export stays on the sheet after the run.
  EXPECT_EQ(sheet(u"Out_Sheet2").pageLayout.paperSize, 9);
  EXPECT_EQ(sheet(u"Out_Sheet2").pageLayout.orientation, 1);
}

TEST_F(PdfExport, AnEmptyMemberDesignationNamesTheFileLc0AndAnOldFileIsReplaced) {
  prepare(3, u"");
  // A stale "old" file: a one-page count afterwards shows the new PDF has replaced it.
  std::ofstream(folder.path() / "LC0.pdf") << "old";
  expectBox(u"Load combinations generated!", kOk);
  expectBox(kSavedNotice, kOk);
  calculate();
  EXPECT_EQ(PdfPageCount(folder.path() / "LC0.pdf"), 1);
}

TEST_F(PdfExport, CancelAtTheFinalMessageWritesNoPdfAndPutsNoLogo) {
  prepare(3, u"B-12");
  WriteLogo(folder.path() / "logo.png");
  // A logo path is put in FormData at row 1, column 100; after Cancel, picLogo on the output sheet
  // still has no picture.
  workbook().typeIntoCell(u"FormData", 1, 100,
                          automation::Widen((folder.path() / "logo.png").string()));
  // Rows 3 to 3 give one output sheet; Cancel leaves it hidden and returns to Load Cases with
  // cmdCal active and alerts off.
  calculateAnswering(kCancel);

  EXPECT_FALSE(std::filesystem::exists(folder.path() / "B-12.pdf"));
  EXPECT_THAT(outputSheetNames(), ElementsAre(u"Out_Sheet1"));
  EXPECT_FALSE(sheet(u"Out_Sheet1").visible());
  EXPECT_TRUE(sheet(u"Out_Sheet1").shape(u"picLogo")->picture.empty());
  EXPECT_EQ(cellText(u"Out_Sheet1", 4, 2), u"* LOAD COMB 1001 (1.2 DL)");
  EXPECT_THAT(visibleSheetNames(), ElementsAre(u"Load Cases"));
  EXPECT_EQ(book().activeSheet(), &sheet(u"Load Cases"));
  EXPECT_EQ(sheet(u"Load Cases").activeControl(), sheet(u"Load Cases").control(u"cmdCal"));
  EXPECT_FALSE(alertsOn());
  // Only the final message appeared: neither a notice nor an error box.
  ASSERT_EQ(boxes().size(), 1u);
}

TEST_F(PdfExport, WithoutOutputSheetsOnlyTheFirstWarningShows) {
  // No calculation has run, so no sheet name starts with "Out"; this warning is the only box and
  // nothing is written.
  expectBox(u"No worksheets found", kOk);
  exportPdf();
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].prompt, u"No worksheets found starting with 'Out'.");
  EXPECT_EQ(boxes()[0].style, 48u);
  EXPECT_EQ(boxes()[0].title, u"Microsoft Excel");  // the host's own title
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
  EXPECT_TRUE(alertsOn());
  EXPECT_TRUE(workbook().application().flags().screenUpdating);
}

TEST_F(PdfExport, ThreeSheetsTwoHiddenGoIntoOneFileAndKeepTheirVisibility) {
  // Three output sheets; hiding two of them below does not keep them out of the file.
  makeOutputSheets(45);
  book().setVisibility(sheet(u"Out_Sheet1"), excel::SheetVisibility::Hidden);
  book().setVisibility(sheet(u"Out_Sheet3"), excel::SheetVisibility::Hidden);
  // "OUT" in other cases is neither exported nor touched; "Outline" is.
  book().copySheet(sheet(u"Master"), nullptr, &sheet(u"LOAD COMB")).rename(u"OUTPUT notes");
  book().copySheet(sheet(u"Master"), nullptr, &sheet(u"LOAD COMB")).rename(u"Outline");
  book().setVisibility(sheet(u"OUTPUT notes"), excel::SheetVisibility::Hidden);
  expectBox(kSavedNotice, kOk);
  exportPdf();

  // The run's member designation (the form's empty box) names the file.
  const std::filesystem::path pdf = folder.path() / "LC0.pdf";
  // Four pages: Out_Sheet1 to 3 plus "Outline", which starts with "Out" in the same case; "OUTPUT
  // notes" differs in case and is left out.
  EXPECT_EQ(PdfPageCount(pdf), 4);
  EXPECT_FALSE(sheet(u"Out_Sheet1").visible());
  EXPECT_TRUE(sheet(u"Out_Sheet2").visible());
  EXPECT_FALSE(sheet(u"Out_Sheet3").visible());
  EXPECT_FALSE(sheet(u"OUTPUT notes").visible());
  // Its left margin is still the default, so the export did not set up this sheet's page.
  EXPECT_EQ(sheet(u"OUTPUT notes").pageLayout.leftMargin, excel::PageLayout{}.leftMargin);
  // After the export only "Torvane" is selected.
  EXPECT_THAT(book().selectedSheets(), ElementsAre(&sheet(u"Torvane")));
  EXPECT_EQ(sheet(u"Out_Sheet1").pageLayout.leftMargin, 54);  // 0.75 inch
  EXPECT_EQ(sheet(u"Out_Sheet1").pageLayout.rightMargin, 0);
  EXPECT_TRUE(sheet(u"Out_Sheet1").pageLayout.centerVertically);
  EXPECT_FALSE(sheet(u"Out_Sheet1").pageLayout.zoom.has_value());
}

TEST_F(PdfExport, AFailingMarginOnTheSecondSheetShowsTheErrorBoxAndRestoresWhatWasRecorded) {
  makeOutputSheets(45);
  for (const char16_t* name : {u"Out_Sheet1", u"Out_Sheet2", u"Out_Sheet3"})
    book().setVisibility(sheet(name), excel::SheetVisibility::Hidden);
  // Only the second LeftMargin assignment fails, so the failure comes on Out_Sheet2, with number
  // 1004 and text "Margin refused".
  recorder().failMemberCall(u"PageSetup", u"", u"LeftMargin", 2, 1004, u"Margin refused");
  // The error box reads "Error: " followed by the failure's text.
  expectBox(u"Error: Margin refused", kOk);
  exportPdf();

  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].title, kExportFailed);
  EXPECT_EQ(boxes()[0].style, 16u);
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
  // All three were hidden beforehand, and each is hidden again after the failure.
  for (const char16_t* name : {u"Out_Sheet1", u"Out_Sheet2", u"Out_Sheet3"})
    EXPECT_FALSE(sheet(name).visible()) << automation::Narrow(name);
  // Trace of the failure: Out_Sheet1 was fully set up (bottom margin 0); Out_Sheet2 was centred
  // before its left margin failed, so that margin never became 54; Out_Sheet3 was never reached.
  EXPECT_EQ(sheet(u"Out_Sheet1").pageLayout.bottomMargin, 0);
  EXPECT_TRUE(sheet(u"Out_Sheet2").pageLayout.centerVertically);
  EXPECT_NE(sheet(u"Out_Sheet2").pageLayout.leftMargin, 54);
  EXPECT_FALSE(sheet(u"Out_Sheet3").pageLayout.centerVertically);
  EXPECT_TRUE(alertsOn());
}

// The host writes every page or no file: a page it cannot draw fails the
// export, and the run shows the error box instead of the notice.
TEST_F(PdfExport, APageThatCannotBeDrawnFailsTheExportAndLeavesNoPdf) {
  prepare(45, u"B-12");
  // The stale file is gone afterwards as well (see the empty-folder check).
  std::ofstream(folder.path() / "B-12.pdf") << "old";
  // Drawing Out_Sheet2's page fails, so the host writes no file at all.
  recorder().failPageDrawing(u"Out_Sheet2");
  expectBox(u"Load combinations generated!", kOk);
  expectBox(u"Error: Document not saved", kOk);
  calculate();

  ASSERT_EQ(boxes().size(), 2u);
  EXPECT_EQ(boxes()[1].title, kExportFailed);
  EXPECT_THAT(automation::Narrow(boxes()[1].prompt), HasSubstr("B-12.pdf could not be written"));
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
  EXPECT_EQ(book().activeSheet(), &sheet(u"Out_Sheet1"));  // the run still ends as it does
}

TEST_F(PdfExport, AnOldFileIsDeletedBeforeTheExportEvenWhenTheExportIsRefused) {
  makeOutputSheets(3);
  std::ofstream(folder.path() / "LC0.pdf") << "old";
  // Every ExportAsFixedFormat call fails; since LC0.pdf is still gone afterwards, the old file is
  // deleted before that call.
  recorder().failMember(u"", u"", u"ExportAsFixedFormat", 1004, u"Export refused");
  expectBox(u"Error: Export refused", kOk);
  exportPdf();
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].title, kExportFailed);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "LC0.pdf"));
}

class NeverSavedPdfExport : public PdfExport {
 protected:
  host_workbook::Options options() override {
    host_workbook::Options options = PdfExport::options();
    // With no saved location for the workbook, the export stops at its save warning.
    options.neverSaved = true;
    return options;
  }
};

TEST_F(NeverSavedPdfExport, OnlyTheSecondWarningShows) {
  makeOutputSheets(3);
  expectBox(u"Please save the workbook first.", kOk);
  exportPdf();
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].style, 48u);
  // Out_Sheet1 stays visible as the calculation left it, so the export changed no sheet before
  // stopping.
  EXPECT_TRUE(sheet(u"Out_Sheet1").visible());
}

// The workbook lies one folder below the test's folder, which holds a file
// that a designation leading out of the workbook's folder would name.
class MemberDesignations : public PdfExport {
 protected:
  host_workbook::Options options() override {
    host_workbook::Options options = PdfExport::options();
    // The workbook folder is "book" inside the test folder, so kept.pdf one level up is the file a
    // ".." designation would reach.
    options.folder = folder.path() / "book";
    std::filesystem::create_directories(options.folder);
    return options;
  }
};

TEST_F(MemberDesignations, ThatAreNoPlainFileNameWriteAndDeleteNothing) {
  struct Case {
    std::u16string designation;
    std::u16string problem;
  };
  const std::u16string folderProblem = u"it contains \"/\" or \"\\\".";
  const std::u16string reserved = u"it contains one of the characters : * ? \" < > |.";
  // Each of these is refused before any file is written or deleted; "C:B-12" falls under the
  // reserved characters because of its colon.
  const Case cases[] = {
      {u"../kept", folderProblem},
      {u"..\\kept", folderProblem},
      {u"sub/B-12", folderProblem},
      {u".", u"it is \".\" or \"..\"."},
      {u"..", u"it is \".\" or \"..\"."},
      {u"C:B-12", reserved},
      {u"B*", reserved},
      {u"B?", reserved},
      {u"B\"12", reserved},
      {u"B<12", reserved},
      {u"B>12", reserved},
      {u"B|12", reserved},
      {u"B\t12", u"it contains a control character."},
      {u"B\n12", u"it contains a control character."},
  };
  std::ofstream(folder.path() / "kept.pdf") << "kept";
  prepare(3, u"");
  for (const Case& c : cases) {
    SCOPED_TRACE(automation::Narrow(c.designation));
    // Cleared on every pass so that boxes() holds only this designation's two boxes.
    windows::ClearShownMessageBoxes();
    setFormText(u"txtMemDes", c.designation);
    expectBox(u"Load combinations generated!", kOk);
    expectBox(u"Error: The member designation is not a plain file name: " + c.problem, kOk);
    calculate();
    ASSERT_EQ(boxes().size(), 2u);
    EXPECT_EQ(boxes()[1].title, kExportFailed);
    EXPECT_EQ(boxes()[1].style, 16u);
    // The book folder stays empty: no PDF is written and no old one is deleted.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path() / "book"));
    // The run still ends by showing the output sheets after the refused export.
    EXPECT_TRUE(sheet(u"Out_Sheet1").visible());
  }
  // kept.pdf must still hold its text "kept".
  std::ifstream kept(folder.path() / "kept.pdf");
  std::string text;
  kept >> text;
  EXPECT_EQ(text, "kept");
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    files.push_back(entry.path().filename().string());
  // The test folder holds nothing beyond kept.pdf and the book folder, so no file escaped upward.
  EXPECT_THAT(files, ::testing::UnorderedElementsAre("kept.pdf", "book"));
}

TEST_F(MemberDesignations, BlanksAndDotsInsideANameAreAPlainFileName) {
  // Blanks at either end, inner double dots, "..." and a leading dot are all accepted and kept
  // exactly, so " B.12 " gives " B.12 .pdf".
  for (const char* designation : {" B.12 ", "Beam..2", "...", ".B"}) {
    SCOPED_TRACE(designation);
    // prepare runs again for each designation, then the run is calculated anew.
    prepare(3, automation::Widen(designation));
    expectBox(u"Load combinations generated!", kOk);
    expectBox(kSavedNotice, kOk);
    calculate();
    EXPECT_EQ(PdfPageCount(folder.path() / "book" / (std::string(designation) + ".pdf")), 1);
  }
}

}  // namespace
}  // namespace calculation_test
