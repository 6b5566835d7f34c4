// The output sheets as they print: sheet "Master" laid out as a calculation
// sheet, read back from the PDF with poppler's tools (the words with their
// boxes, the pages as pictures), and the logo chosen in the form's dialog.
#include "calculation_host.h"
#include "support/pdf_reading.h"
#include "support/pictures.h"
#include "tools/host_workbook/layout.h"

namespace calculation_test {
namespace {

using test_support::FindPhrase;
using test_support::FindPhrases;
using test_support::PagePicture;
using test_support::PdfPage;
using test_support::PdfWord;
using ::testing::Each;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// The project data typed on the form and the label that must stand beside it.
struct ProjectField {
  std::u16string_view control;
  std::string label;
  std::string value;
};
const ProjectField kFields[] = {
    {u"txtCliNam", "Client", "Dunmarrow Limited"},
    {u"txtProNum", "Project No.", "1031"},
    {u"txtDocNum", "Document No.", "1031-CAL-ST-LC"},
    {u"txtProTit", "Project title", "Harbour Pier"},
    {u"txtStrNam", "Structure", "Jetty"},
    {u"txtStrTyp", "Structure type", "Steel"},
    {u"txtStrMem", "Structural member", "Beam"},
    {u"txtLocGri", "Location/grid", "A-3"},
    {u"txtMemDes", "Member designation", "B-12"},
};

class PrintedSheet : public CalculationHost {
 protected:
  void SetUp() override {
    CalculationHost::SetUp();
    chooseCommentCharacter(u"*");
    typeRows(25);  // combinations 1001 to 1023: two output sheets
    for (const ProjectField& field : kFields)
      setFormText(field.control, automation::Widen(field.value));
    setFormCheckBox(u"chkYesNo1", true);
    setFormText(u"txtRevNum1", u"1");
    setFormText(u"txtPreBy1", u"KDV");
    setFormText(u"txtCheBy1", u"PLW");
    workbook().setCheckBox(u"Load Cases", u"chkPdf", true);
  }

  std::vector<PdfPage> calculateToPdf() {
    expectBox(u"Load combinations generated!", kOk);
    expectBox(u"Output PDF created", kOk);
    calculate();
    return test_support::PdfWords(pdf());
  }
  std::filesystem::path pdf() const { return folder.path() / "B-12.pdf"; }

  // Chooses the logo through the form's dialog, as the user does.
  void chooseLogo(const std::filesystem::path& file) {
    user().chooseFile(automation::Widen(file.string()));
    library().call("BrowseLogoFile", static_cast<IDispatch*>(&projectInfoForm()));
  }
};

PdfWord Phrase(const PdfPage& page, const std::string& phrase) {
  const auto found = FindPhrase(page, phrase);
  EXPECT_TRUE(found) << "\"" << phrase << "\" is not on the page";
  return found.value_or(PdfWord{});
}

TEST_F(PrintedSheet, PageOneShowsEveryLabelBesideItsValueTheSheetNumberAndTwentyCombinations) {
  const std::vector<PdfPage> pages = calculateToPdf();
  ASSERT_THAT(pages, SizeIs(2));
  const PdfPage& first = pages[0];
  for (const ProjectField& field : kFields) {
    SCOPED_TRACE(field.label);
    const PdfWord label = Phrase(first, field.label);
    const PdfWord value = Phrase(first, field.value);
    EXPECT_NEAR(value.yMin, label.yMin, 2);  // on the label's line
    EXPECT_GT(value.xMin, label.xMax);       // to its right
    EXPECT_LT(value.xMin, label.xMin + 110);
  }
  Phrase(first, "Sheet 1 of 2");
  Phrase(pages[1], "Sheet 2 of 2");

  // The revision table: its headings, and revision 1's values under them.
  for (const std::string heading : {"Rev.", "Prepared by", "Checked by"}) {
    const PdfWord head = Phrase(first, heading);
    const std::string value = heading == "Rev." ? "1" : heading == "Prepared by" ? "KDV" : "PLW";
    const auto under = std::find_if(first.words.begin(), first.words.end(), [&](const PdfWord& w) {
      return w.text == value && w.yMin > head.yMax && std::abs(w.xMin - head.xMin) < 6;
    });
    EXPECT_NE(under, first.words.end()) << heading;
  }
  EXPECT_THAT(FindPhrases(first, "Date"), SizeIs(2));
  EXPECT_THAT(FindPhrases(first, "Included"), SizeIs(1));

  // Check boxes print the captions their designer gave them, never their names.
  Phrase(first, "Project data skipped");
  EXPECT_THAT(FindPhrases(first, "Yes"), SizeIs(3));
  for (const PdfPage& page : pages)
    for (const PdfWord& word : page.words) EXPECT_EQ(word.text.find("chk"), std::string::npos);

  // The 20 combinations of sheet 1, between the heading and the revision table.
  const PdfWord heading = Phrase(first, "LOAD COMBINATIONS");
  const PdfWord table = Phrase(first, "Prepared by");
  for (int n = 1001; n <= 1020; ++n) {
    const PdfWord line = Phrase(first, "* LOAD COMB " + std::to_string(n) + " (1.2 DL)");
    EXPECT_GT(line.yMin, heading.yMax);
    EXPECT_LT(line.yMax, table.yMin);
  }
  EXPECT_THAT(FindPhrases(first, "101 1.2"), SizeIs(20));
  EXPECT_FALSE(FindPhrase(first, "* LOAD COMB 1021 (1.2 DL)"));
  Phrase(pages[1], "* LOAD COMB 1021 (1.2 DL)");
}

TEST_F(PrintedSheet, NoTextLiesOutsideThePageAndEveryPagePrintsTheBlockAtTheSamePlace) {
  const std::vector<PdfPage> pages = calculateToPdf();
  ASSERT_THAT(pages, SizeIs(2));
  for (const PdfPage& page : pages) {
    for (const PdfWord& word : page.words) {
      SCOPED_TRACE(word.text);
      EXPECT_GE(word.xMin, 0);
      EXPECT_GE(word.yMin, 0);
      EXPECT_LE(word.xMax, page.width);
      EXPECT_LE(word.yMax, page.height);
    }
  }
  // Sheet 2 holds 3 combinations against 20 on sheet 1, yet its block stands
  // where sheet 1's does.
  const std::pair<std::string, std::string> samePlace[] = {
      {"Client", "Client"},
      {"LOAD COMBINATIONS", "LOAD COMBINATIONS"},
      {"* LOAD COMB 1001", "* LOAD COMB 1021"},
      {"Checked by", "Checked by"},
  };
  for (const auto& [onFirst, onSecond] : samePlace) {
    SCOPED_TRACE(onFirst);
    const PdfWord a = Phrase(pages[0], onFirst);
    const PdfWord b = Phrase(pages[1], onSecond);
    EXPECT_NEAR(a.xMin, b.xMin, 0.01);
    EXPECT_NEAR(a.yMin, b.yMin, 0.01);
  }
}

// How many dark pixels lie in a square of the page picture.
int DarkPixels(const PagePicture& page, double left, double top, double size) {
  int dark = 0;
  for (int y = static_cast<int>(top); y < static_cast<int>(top + size); ++y)
    for (int x = static_cast<int>(left); x < static_cast<int>(left + size); ++x)
      if (x >= 0 && y >= 0 && x < page.width && y < page.height && page.pixel(x, y)[1] < 128)
        ++dark;
  return dark;
}

TEST_F(PrintedSheet, CheckBoxesPrintTheirState) {
  const std::vector<PdfPage> pages = calculateToPdf();
  const PagePicture picture = test_support::RenderPage(pdf(), 1);
  ASSERT_GT(picture.width, 0);
  const auto boxes = FindPhrases(pages[0], "Yes");  // revisions 1, 2, 3 from the top
  ASSERT_THAT(boxes, SizeIs(3));
  // The box stands just left of its caption; its frame alone is the same for
  // all three, the tick adds to revision 1's.
  auto inBox = [&](const PdfWord& caption) {
    return DarkPixels(picture, caption.xMin - 9, caption.yMin + 2, 6);
  };
  EXPECT_GT(inBox(boxes[0]), inBox(boxes[1]) + 3);
  EXPECT_EQ(inBox(boxes[1]), inBox(boxes[2]));
}

// Where the picture's red pixels lie on the page.
struct RedArea {
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
  bool empty() const { return right < 0; }
  double width() const { return right - left + 1; }
  double height() const { return bottom - top + 1; }
};
RedArea FindRed(const PagePicture& page) {
  RedArea area;
  for (int y = 0; y < page.height; ++y) {
    for (int x = 0; x < page.width; ++x) {
      const unsigned char* p = page.pixel(x, y);
      if (p[0] < 200 || p[1] > 80 || p[2] > 80) continue;
      area = {std::min(area.left, x), std::min(area.top, y), std::max(area.right, x),
              std::max(area.bottom, y)};
    }
  }
  return area;
}

// How much the PDF shrinks the sheet: its print area fitted to the printable
// part of an A4 portrait page (margins: left 0.75 inch, top 0.5 inch, none
// else).
double PageScale() {
  const host_workbook::MasterDesign& master = host_workbook::Master();
  double width = 0;
  double height = 0;
  for (const auto& [column, points] : master.columnWidths)
    if (column >= master.printArea.left && column <= master.printArea.right) width += points;
  for (const auto& [row, points] : master.rowHeights)
    if (row >= master.printArea.top && row <= master.printArea.bottom) height += points;
  return std::min({1.0, (595.28 - 54) / width, (841.89 - 36) / height});
}

TEST_F(PrintedSheet, APngAJpegAndAGifLogoChosenInTheDialogPrintScaledIntoTheLogoFrame) {
  struct Logo {
    std::string file;
    void (*write)(const std::filesystem::path&);
    int width, height;
    std::string encoding;  // as pdfimages lists it
  };
  const Logo logos[] = {
      {"logo.png", test_support::WriteLogo, 8, 6, "image"},
      {"logo.jpg", test_support::WriteJpegLogo, 12, 6, "jpeg"},
      {"logo.gif", test_support::WriteGifLogo, 4, 8, "image"},
      // Its first frame red, its second green: the red one prints.
      {"animated.gif", test_support::WriteAnimatedGifLogo, 4, 8, "image"},
  };
  const excel::Bounds frame = host_workbook::Master().logo;
  for (const Logo& logo : logos) {
    SCOPED_TRACE(logo.file);
    logo.write(folder.path() / logo.file);
    chooseLogo(folder.path() / logo.file);
    const std::vector<PdfPage> pages = calculateToPdf();
    ASSERT_THAT(pages, SizeIs(2));
    // One picture of the file's size on each page.
    const std::string images = Shell("pdfimages -list '" + pdf().string() + "'");
    for (int page = 1; page <= 2; ++page) {
      const std::regex row("\\n +" + std::to_string(page) + " +\\d+ +image +" +
                           std::to_string(logo.width) + " +" + std::to_string(logo.height) +
                           " +rgb +3 +8 +" + logo.encoding);
      EXPECT_TRUE(std::regex_search(images, row)) << images;
    }
    // On paper: in the logo frame of the title block (left of the project data,
    // above "Sheet 1 of 2"), as large as the frame allows, not distorted.
    const RedArea red = FindRed(test_support::RenderPage(pdf(), 1));
    ASSERT_FALSE(red.empty());
    EXPECT_LT(red.right, Phrase(pages[0], "Client").xMin);
    EXPECT_LT(red.bottom, Phrase(pages[0], "Sheet 1 of 2").yMin);
    EXPECT_NEAR(red.width() / red.height(), double(logo.width) / logo.height, 0.15);
    const double scale = PageScale();
    EXPECT_NEAR(std::max(red.width() / ((frame.width - 4) * scale),
                         red.height() / ((frame.height - 4) * scale)),
                1, 0.06);
  }
}

TEST_F(PrintedSheet, ACorruptPictureGivesTheHostsErrorAndTheOutputPrintsWithoutALogo) {
  test_support::WriteCorruptPicture(folder.path() / "broken.png");
  chooseLogo(folder.path() / "broken.png");
  recorder().setRecording(true);
  const std::vector<PdfPage> pages = calculateToPdf();
  recorder().setRecording(false);
  const auto pictures = recorder().callsOf(u"UserPicture");
  ASSERT_THAT(pictures, SizeIs(1));  // the logo step ends at the first refusal
  EXPECT_EQ(pictures[0]->failure, 481);
  EXPECT_TRUE(sheet(u"Out_Sheet1").shape(u"picLogo")->picture.empty());
  // The PDF is the one a run without a logo writes: every page, no picture.
  ASSERT_THAT(pages, SizeIs(2));
  Phrase(pages[0], "Sheet 1 of 2");
  const std::string images = Shell("pdfimages -list '" + pdf().string() + "'");
  EXPECT_EQ(std::count(images.begin(), images.end(), '\n'), 2) << images;  // the heading only
}

}  // namespace
}  // namespace calculation_test
