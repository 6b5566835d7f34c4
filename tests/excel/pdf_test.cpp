// ExportAsFixedFormat writes a real PDF: one page per sheet, the texts the
// sheets show (checked with pdftotext), the logo embedded (pdfimages).
#include <gmock/gmock.h>

#include <cstdio>
#include <fstream>

#include "host_calls.h"
#include "support/files.h"

namespace excel::testing {
namespace {

using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using ::testing::Not;

using test_support::Shell;

struct PdfTest : HostFixture {
  PdfTest() {
    test_support::WriteLogo(folder.path() / "logo.png");
    application->flags().displayAlerts = false;
    // Two output sheets from "Master", each with its own texts.
    for (int k = 2; k >= 1; --k) {
      Worksheet& copy = book->copySheet(*master, nullptr, book->sheet(u"Load Cases"));
      copy.rename(u"Out_Sheet" + automation::Widen(std::to_string(k)));
    }
    for (int k = 1; k <= 2; ++k) {
      const std::u16string name = u"Out_Sheet" + automation::Widen(std::to_string(k));
      Held sheet = Object(Get(app(), u"Worksheets", {Text(name)}));
      Put(Object(Get(sheet, u"Range", {Text(u"O2")})), u"Value", Text(u"LOAD COMBINATIONS"));
      Put(Object(Get(sheet, u"Cells", {Integer(4), Integer(2)})), u"Value",
          Text(u"* LOAD COMB 200" + automation::Widen(std::to_string(k)) + u" (1.2 DL+1.6 IL)"));
      Put(Object(Get(sheet, u"txtSheNum")), u"Text", Integer(static_cast<std::int16_t>(k)));
      Held shape = Object(Get(sheet, u"Shapes", {Text(u"picLogo")}));
      Get(Object(Get(shape, u"Fill")), u"UserPicture", {Text(folder.text("logo.png"))});
      Held setup = Object(Get(sheet, u"PageSetup"));
      Put(setup, u"Zoom", Boolean(false));
      Put(setup, u"FitToPagesWide", Integer(1));
      Put(setup, u"PaperSize", Variant::FromLong(kPaperA4));
      Put(setup, u"Orientation", Variant::FromLong(kPortrait));
      Put(setup, u"CenterHorizontally", Boolean(true));
      Put(setup, u"LeftMargin", Get(app(), u"InchesToPoints", {Double(0.75)}));
    }
  }

  Outcome exportActiveSheet(const std::u16string& file) {
    Held active = Object(Get(app(), u"ActiveSheet"));
    return Try(active, u"ExportAsFixedFormat", InvokeKind::Method, {},
               {{u"Type", Variant::FromLong(0)},
                {u"Filename", Text(file)},
                {u"Quality", Variant::FromLong(0)},
                {u"IncludeDocProperties", Boolean(true)},
                {u"IgnorePrintAreas", Boolean(false)},
                {u"OpenAfterPublish", Boolean(false)}});
  }

  TemporaryFolder folder;
};

TEST_F(PdfTest, TheSelectedGroupGoesIntoOnePdfWithOnePagePerSheet) {
  Get(Object(Get(app(), u"Worksheets", {NameArray({u"Out_Sheet1", u"Out_Sheet2"})})), u"Select");
  // The library joins the folder and the name with a backslash.
  const Outcome exported =
      exportActiveSheet(automation::Widen(folder.path().string()) + u"\\LC0.pdf");
  ASSERT_FALSE(exported.failed()) << automation::Narrow(exported.description);
  const std::string pdf = (folder.path() / "LC0.pdf").string();
  EXPECT_THAT(Shell("pdfinfo '" + pdf + "'"), ContainsRegex("Pages: +2\n"));
  const std::string first = Shell("pdftotext -f 1 -l 1 -layout '" + pdf + "' -");
  EXPECT_THAT(first, HasSubstr("LOAD COMBINATIONS"));
  EXPECT_THAT(first, HasSubstr("* LOAD COMB 2001 (1.2 DL+1.6 IL)"));
  EXPECT_THAT(first, Not(HasSubstr("2002")));
  EXPECT_THAT(Shell("pdftotext -f 2 -l 2 '" + pdf + "' -"), HasSubstr("* LOAD COMB 2002"));
  // A4 portrait pages, the logo on each.
  EXPECT_THAT(Shell("pdfinfo '" + pdf + "'"), HasSubstr("595.28 x 841.89 pts (A4)"));
  const std::string images = Shell("pdfimages -list '" + pdf + "'");
  EXPECT_THAT(images, HasSubstr("image       8     6"));
  EXPECT_THAT(images, HasSubstr("   2     "));  // an image on page 2 as well
}

TEST_F(PdfTest, AnExistingFileIsReplacedAndAMissingFolderFails) {
  Get(Object(Get(app(), u"Worksheets", {Text(u"Out_Sheet2")})), u"Activate");
  std::ofstream(folder.path() / "LC0.pdf") << "old";
  ASSERT_FALSE(exportActiveSheet(folder.text("LC0")).failed());  // ".pdf" is added
  EXPECT_THAT(Shell("pdfinfo '" + (folder.path() / "LC0.pdf").string() + "'"),
              ContainsRegex("Pages: +1\n"));
  // A name that is only the extension keeps its name.
  ASSERT_FALSE(exportActiveSheet(folder.text(".pdf")).failed());
  EXPECT_TRUE(std::filesystem::exists(folder.path() / ".pdf"));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / ".pdf.pdf"));

  const Outcome missing = exportActiveSheet(folder.text("no-such-folder/LC0.pdf"));
  EXPECT_EQ(missing.number, 1004);
  EXPECT_THAT(automation::Narrow(missing.description), HasSubstr("does not exist"));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "no-such-folder"));
}

TEST_F(PdfTest, PageLayoutFollowsPageSetup) {
  Worksheet* sheet = book->sheet(u"Out_Sheet1");
  sheet->pageLayout.paperSize = kPaperLetter;
  sheet->pageLayout.orientation = kLandscape;
  const auto file = folder.path() / "letter.pdf";
  WritePdf({sheet}, file);
  EXPECT_THAT(Shell("pdfinfo '" + file.string() + "'"), HasSubstr("792 x 612 pts"));
  Held setup = Object(Get(sheetObject(u"Out_Sheet1"), u"PageSetup"));
  EXPECT_EQ(Try(setup, u"PaperSize", InvokeKind::PropertyPut, {Variant::FromLong(77)}).number,
            1004);
  EXPECT_EQ(Try(setup, u"LeftMargin", InvokeKind::PropertyPut, {Double(-1)}).number, 1004);
}

TEST_F(PdfTest, OnlyThePrintAreaPrintsAndPrintAreaReadsBackAsTheHostGivesIt) {
  Worksheet* sheet = book->sheet(u"Out_Sheet1");
  sheet->setValue(60, 30, Text(u"far away").get());
  Held setup = Object(Get(sheetObject(u"Out_Sheet1"), u"PageSetup"));
  EXPECT_FALSE(automation::BooleanOf(Get(setup, u"PrintArea").get()));
  Put(setup, u"PrintArea", Text(u"A1:O43"));
  EXPECT_EQ(TextOf(Get(setup, u"PrintArea")), u"$A$1:$O$43");
  const auto file = folder.path() / "area.pdf";
  WritePdf({sheet}, file);
  const std::string text = Shell("pdftotext '" + file.string() + "' -");
  EXPECT_THAT(text, HasSubstr("LOAD COMBINATIONS"));
  EXPECT_THAT(text, Not(HasSubstr("far away")));
  EXPECT_EQ(Try(setup, u"PrintArea", InvokeKind::PropertyPut, {Text(u"nowhere")}).number, 1004);
  Put(setup, u"PrintArea", Text(u""));
  EXPECT_FALSE(sheet->pageLayout.printArea);
}

TEST_F(PdfTest, UserPictureRefusesMissingFilesAndFilesThatAreNoPicture) {
  Held fill =
      Object(Get(Object(Get(sheetObject(u"Out_Sheet1"), u"Shapes", {Text(u"picLogo")})), u"Fill"));
  EXPECT_EQ(Try(fill, u"UserPicture", InvokeKind::Method, {Text(folder.text("none.png"))}).number,
            1004);
  std::ofstream(folder.path() / "note.png") << "not a picture";
  EXPECT_EQ(Try(fill, u"UserPicture", InvokeKind::Method, {Text(folder.text("note.png"))}).number,
            481);
  EXPECT_EQ(Try(sheetObject(u"Out_Sheet1"), u"Shapes", InvokeKind::PropertyGet, {Text(u"picNone")})
                .failed(),
            true);
}

}  // namespace
}  // namespace excel::testing
