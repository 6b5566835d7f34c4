// ExportAsFixedFormat writes a real PDF: one page per sheet or none, the texts
// the sheets show (checked with pdftotext), the logo embedded (pdfimages).
#include <gmock/gmock.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

#include "platform/automation/memory_shortfalls.h"
#include "platform/pictures/memory_shortage.h"
#include "platform/pictures/picture_pattern.h"
#include "platform/pictures/picture_surface.h"
#include "support/files.h"
#include "support/host_calls.h"
#include "support/jpeg_picture.h"
#include "support/jpeg_scans.h"
#include "support/libjpeg_picture.h"
#include "support/libpng_picture.h"
#include "support/pdf_reading.h"
#include "support/pictures.h"

namespace excel::testing {
namespace {

using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using ::testing::Not;

using test_support::Shell;

struct PdfTest : HostFixture {
  PdfTest() {
    DropPictureCache();  // decodes are counted from an empty cache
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

std::string ReadBytes(const std::filesystem::path& file) {
  std::ostringstream bytes;
  bytes << std::ifstream(file, std::ios::binary).rdbuf();
  return bytes.str();
}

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

TEST_F(PdfTest, APageThatCannotBeDrawnFailsTheExportAndLeavesNoFile) {
  Get(Object(Get(app(), u"Worksheets", {NameArray({u"Out_Sheet1", u"Out_Sheet2"})})), u"Select");
  application->recorder().failPageDrawing(u"Out_Sheet2");
  const Outcome failed = exportActiveSheet(folder.text("LC0.pdf"));
  EXPECT_EQ(failed.number, 1004);
  // cairo's words for its error: the drawing left a restore without its save.
  EXPECT_THAT(automation::Narrow(failed.description),
              HasSubstr("LC0.pdf could not be written: cairo_restore() without matching "
                        "cairo_save()"));
  // Neither the file nor the temporary it was written to is left.
  EXPECT_THAT(test_support::FilesIn(folder.path()), ::testing::ElementsAre("logo.png"));

  application->recorder().clearFailures();
  ASSERT_FALSE(exportActiveSheet(folder.text("LC0.pdf")).failed());
  EXPECT_EQ(test_support::PdfPageCount(folder.path() / "LC0.pdf"), 2);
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

// Where the program named the one file the PDF may be, every other name is
// refused before anything is written: a name the program never checked may
// be another file's. An empty one refuses every name.
TEST_F(PdfTest, OnlyTheFileTheProgramCheckedIsWritten) {
  Get(Object(Get(app(), u"Worksheets", {Text(u"Out_Sheet2")})), u"Activate");
  std::ofstream(folder.path() / ".pdf") << "another file";
  application->holdToCheckedFile(folder.path() / "LC0.pdf");
  const Outcome other = exportActiveSheet(folder.text(".pdf"));
  EXPECT_EQ(other.number, 1004);
  EXPECT_THAT(automation::Narrow(other.description),
              HasSubstr("Document not saved: " + (folder.path() / ".pdf").string() +
                        " is not the PDF's name the program checked (" +
                        (folder.path() / "LC0.pdf").string() + ")"));
  EXPECT_EQ(ReadBytes(folder.path() / ".pdf"), "another file");
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "LC0.pdf"));
  // The library's own join, with a backslash, names the file checked.
  ASSERT_FALSE(exportActiveSheet(automation::Widen(folder.path().string()) + u"\\LC0").failed());
  EXPECT_EQ(test_support::PdfPageCount(folder.path() / "LC0.pdf"), 1);

  application->holdToCheckedFile({});
  const Outcome none = exportActiveSheet(folder.text("LC0.pdf"));
  EXPECT_EQ(none.number, 1004);
  EXPECT_THAT(automation::Narrow(none.description), HasSubstr("checked (none)"));
}

// The file checked is a whole path: the same name in another folder (the
// current one, the root, the parent) is another file, refused before anything
// is written.
TEST_F(PdfTest, TheSameNameInAnotherFolderIsNotTheFileChecked) {
  Get(Object(Get(app(), u"Worksheets", {Text(u"Out_Sheet2")})), u"Activate");
  const std::filesystem::path workbook = folder.path() / "WB";
  std::filesystem::create_directory(workbook);
  std::ofstream(folder.path() / "LC0.pdf") << "the parent folder's";
  application->holdToCheckedFile(workbook / "LC0.pdf");
  for (const std::string& other :
       {std::string("LC0.pdf"), std::string("/LC0.pdf"), (folder.path() / "LC0.pdf").string(),
        (workbook / ".." / "LC0.pdf").string()}) {
    SCOPED_TRACE(other);
    const Outcome refused = exportActiveSheet(automation::Widen(other));
    EXPECT_EQ(refused.number, 1004);
    EXPECT_THAT(automation::Narrow(refused.description),
                HasSubstr(other + " is not the PDF's name the program checked (" +
                          (workbook / "LC0.pdf").string() + ")"));
  }
  EXPECT_EQ(ReadBytes(folder.path() / "LC0.pdf"), "the parent folder's");
  EXPECT_TRUE(test_support::FilesIn(workbook).empty());
}

// A host that ran short of memory since it started may have passed over a
// failed allocation (a library that left part of the PDF out and said
// nothing): it writes the PDF, but does not put it in place.
TEST_F(PdfTest, NoPdfIsPutInPlaceOnceAnAllocationFailed) {
  Get(Object(Get(app(), u"Worksheets", {Text(u"Out_Sheet2")})), u"Activate");
  std::ofstream(folder.path() / "LC0.pdf") << "old";
  automation::NoteMemoryShortfall();
  const Outcome failed = exportActiveSheet(folder.text("LC0.pdf"));
  EXPECT_EQ(failed.number, 7);
  EXPECT_THAT(automation::Narrow(failed.description),
              HasSubstr("Out of memory: the PDF " + (folder.path() / "LC0.pdf").string() +
                        " could not be written"));
  EXPECT_EQ(ReadBytes(folder.path() / "LC0.pdf"), "old");
  EXPECT_THAT(test_support::FilesIn(folder.path()),
              ::testing::UnorderedElementsAre("logo.png", "LC0.pdf"));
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
  Put(setup, u"PrintArea", Text(u"A1:Q43"));
  EXPECT_EQ(TextOf(Get(setup, u"PrintArea")), u"$A$1:$Q$43");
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

// A text runs on over the empty cells to its right, as far as the next cell
// with a value or the print area's edge; what lies beyond is not drawn.
TEST_F(PdfTest, ACellsTextRunsOnOverEmptyCellsUpToTheNextValueOrThePrintAreasEdge) {
  Worksheet* sheet = book->sheet(u"Out_Sheet1");
  sheet->pageLayout.printArea = CellArea{1, 1, 12, 8};  // A to H: 384 points
  sheet->setValue(6, 2,
                  Text(u"alpha bravo charlie delta echo foxtrot golf hotel india juliet "
                       u"kilo lima mike november oscar papa quebec romeo")
                      .get());
  sheet->setValue(8, 2, Text(u"one two three four five six seven eight").get());
  sheet->cells().setBold({8, 3, 8, 3}, true);  // formatted, but empty: the text runs on
  sheet->setValue(8, 5, Text(u"stop").get());
  const auto file = folder.path() / "runs.pdf";
  WritePdf({sheet}, file);
  const std::string text = Shell("pdftotext '" + file.string() + "' -");
  EXPECT_THAT(text, HasSubstr("alpha bravo charlie delta echo foxtrot golf"));
  EXPECT_THAT(text, Not(HasSubstr("romeo")));
  EXPECT_THAT(text, HasSubstr("one two three four"));  // B to D: 144 points
  EXPECT_THAT(text, Not(HasSubstr("seven")));
  EXPECT_THAT(text, HasSubstr("stop"));
}

// A text box shows its text whole, drawn smaller where it must; a text too
// long even at the smallest size is cut there and ends with an ellipsis.
TEST_F(PdfTest, ATextBoxDrawsALongTextSmallerAndCutsOnlyWhatStillDoesNotFitWithAnEllipsis) {
  Worksheet* sheet = book->sheet(u"Out_Sheet1");
  const std::u16string forty = u"Steel moment frame, braced; grid C4 - C9";
  std::u16string longer;
  for (int i = 0; i < 200; ++i) longer += u"Harwick Port Authority ";
  sheet->addControl(ControlType::TextBox, u"txtShort", {10, 170, 130, 15})->setText(u"Column");
  sheet->addControl(ControlType::TextBox, u"txtForty", {10, 200, 130, 15})->setText(forty);
  sheet->addControl(ControlType::TextBox, u"txtLonger", {10, 230, 130, 15})->setText(longer);
  const auto file = folder.path() / "boxes.pdf";
  WritePdf({sheet}, file);
  const std::vector<test_support::PdfPage> pages = test_support::PdfWords(file);
  ASSERT_EQ(pages.size(), 1u);
  const auto whole = test_support::FindPhrase(pages[0], automation::Narrow(forty));
  ASSERT_TRUE(whole);
  // The same box draws a short text at its own size, the forty characters smaller.
  const auto normal = test_support::FindPhrase(pages[0], "Column");
  ASSERT_TRUE(normal);
  EXPECT_LT(whole->yMax - whole->yMin, normal->yMax - normal->yMin);
  std::string shown;
  for (const test_support::PdfWord& word : pages[0].words)
    if (word.yMin > whole->yMax + 5) shown += word.text + " ";
  EXPECT_TRUE(shown.starts_with("Harwick Port Authority Harwick Port")) << shown;
  EXPECT_TRUE(shown.ends_with("\xE2\x80\xA6 ")) << shown;  // an ellipsis ends it
  EXPECT_LT(shown.size(), 80u);
}

// A GIF whose first frame only gdk-pixbuf's way of reading sees: it takes the
// first sub-block of a graphic control or application extension (`label`)
// whole even when that is empty, and so reads on as sub-blocks what a plain
// walk of the blocks reads as a 1 x 1 frame, and finds a frame 33,000 pixels
// wide inside its data.
std::string GifWithAFrameInsideAnExtension(char label) {
  using test_support::LittleEndian16;
  // The 1 x 1 frame's descriptor and LZW code size: to the decoder, its 0x2C
  // starts a sub-block of 44 bytes.
  const std::string frame = "\x2C" + std::string(4, '\0') + LittleEndian16(1) + LittleEndian16(1) +
                            std::string("\0\x02", 2);
  // Its data, one sub-block of 64 bytes: after the rest of those 44 bytes,
  // the empty sub-block that ends the extension to the decoder, then the
  // frame the decoder reads and the trailer.
  std::string data = std::string(44 - frame.size(), 'x') + '\0' +
                     test_support::GifImage({33000, 1, 0, false}) + ';';
  data.resize(64, 'y');
  return test_support::GifStart(1, 1) + '\x21' + label + '\0' + frame + '\x40' + data + '\0' + ';';
}

// A picture is read no further than 20 MB and decoded no further than its
// header when that claims more than 40 megapixels (a GIF's every frame held to
// that on its own); one cut short or damaged is no picture either, and a kind
// of JPEG libjpeg does not decode is named. The host refuses each with its
// error for a picture it cannot load.
TEST_F(PdfTest, UserPictureRefusesPicturesOverTheBudgetAndPicturesCutShortOrDamaged) {
  using test_support::PngHeaderOnly;
  const std::string png = test_support::PngPicture(300, 200);
  std::string damaged = png;
  for (std::size_t i = damaged.size() / 3; i < damaged.size() / 2; ++i) damaged[i] = '\x55';
  test_support::WriteJpegLogo(folder.path() / "logo.jpg");
  const std::string jpeg = ReadBytes(folder.path() / "logo.jpg");
  std::string wide = jpeg;
  wide.replace(wide.find("\xFF\xC0") + 5, 4, "\xFD\xE8\xFD\xE8");  // 65,000 x 65,000
  // Cut inside its image data, or missing only its end marker.
  const std::string blocks = test_support::JpegPicture(256, 256);
  test_support::WriteGifLogo(folder.path() / "logo.gif");
  const std::string gif = ReadBytes(folder.path() / "logo.gif");
  using test_support::GifImage;
  using test_support::GifPicture;
  using test_support::GifStart;
  // A byte where no block begins, which the decoder passes over, between frames.
  const std::string stray =
      GifStart(4, 8) + GifImage({4, 8}) + '\0' + GifImage({1, 33000, 0, false}) + ';';
  const std::string tooWide = GifImage({1, 33000, 0, false});
  // Colour tables whose bytes read as blocks: an image's end, an extension
  // and the trailer; and the trailer in the second half of a global table.
  constexpr std::string_view blockLike("\x02\x00\x21\xFE\x00\x3B\xFF\xFF\xFF\x2C\x2C\x2C", 12);
  constexpr std::string_view trailerLike("\xFF\0\0\0\xFF\0;;;\xFF\xFF\xFF", 12);
  // Progressive JPEGs in libjpeg's own scans, and with scans of end-of-band
  // runs added: within the limit, and more than the scan budget allows.
  using test_support::EncodeJpeg;
  auto progressive = [](J_COLOR_SPACE space, int components, std::vector<JSAMPLE> pixel) {
    return EncodeJpeg(
        {.space = space, .components = components, .pixel = std::move(pixel), .progressive = true},
        64, 64);
  };
  // Every row's data and a comment, but no end (EOI): libjpeg reads on past
  // the rows to the end, and meets the end of the bytes.
  auto noEndAfterTheRows = [](const test_support::JpegLook& look) {
    const std::string made = EncodeJpeg(look, 24, 16);
    return made.substr(0, made.size() - 2) + test_support::jpeg_detail::Segment(0xFE, "no end");
  };
  // Kinds of JPEG libjpeg does not decode: components of no colours it knows,
  // samples of more than 8 bits, lossless and hierarchical frames (a frame of
  // their own, or a hierarchical JPEG's DHP segment ahead of it), a height
  // given after the scan, fractional sampling.
  const std::string grey = EncodeJpeg({JCS_GRAYSCALE, 1, {90}}, 16, 16);
  const std::size_t frame = grey.find("\xFF\xC0");
  auto withFrameBytes = [&grey, frame](std::size_t offset, const std::string& values) {
    std::string changed = grey;
    changed.replace(frame + offset, values.size(), values);
    return changed;
  };
  auto withFrameByte = [&withFrameBytes](std::size_t offset, char value) {
    return withFrameBytes(offset, std::string(1, value));
  };
  const std::string dhp =
      grey.substr(0, frame) + "\xFF\xDE" + grey.substr(frame + 2, 11) + grey.substr(frame);
  auto notRead = [](const char* kind) {
    return std::string(kind) + ", which this host does not read";
  };
  // Critical chunks libpng does not know: Apple's CgBI before the header, and
  // one of no known name after the header or after the image data.
  constexpr std::size_t kAfterHeader = 8 + 25;  // the signature, IHDR
  const std::size_t beforeEnd = png.size() - 12;
  const std::string cgbi = png.substr(0, 8) +
                           test_support::PngChunk("CgBI", std::string("\x50\0\x20\x06", 4)) +
                           png.substr(8);
  const std::string critical = png.substr(0, kAfterHeader) +
                               test_support::PngChunk("CRIT", "data") + png.substr(kAfterHeader);
  const std::string criticalAtEnd =
      png.substr(0, beforeEnd) + test_support::PngChunk("CRIT", "data") + png.substr(beforeEnd);
  std::string badCodeSize = GifImage({4, 8});
  badCodeSize[10] = '\x0C';  // the LZW code size, after the descriptor
  struct Case {
    const char* file;
    std::string bytes;
    std::string reason;  // empty: taken
  };
  const Case cases[] = {
      {"tiles.png", png, ""},
      {"huge.png", PngHeaderOnly(30000, 30000), "larger than this host reads"},
      {"over.png", PngHeaderOnly(8001, 5000), "larger than this host reads"},
      // Within the budget, but the header alone is no picture.
      {"header.png", PngHeaderOnly(8000, 5000), "damaged or cut short"},
      {"half.png", png.substr(0, png.size() / 2), "damaged or cut short"},
      {"damaged.png", damaged, "damaged or cut short"},
      // A zlib stream of 100 MiB of zeros past the row, which libpng would inflate.
      {"zeros-past-the-row.png", test_support::PngWithZerosPastItsRow(100), "damaged or cut short"},
      {"cgbi.png", cgbi, notRead("cgbi.png is a PNG with the critical chunk CgBI")},
      {"critical.png", critical, notRead("critical.png is a PNG with the critical chunk CRIT")},
      {"critical-at-end.png", criticalAtEnd,
       notRead("critical-at-end.png is a PNG with the critical chunk CRIT")},
      {"heavy.png", png + std::string(kMaxPictureFileBytes, '\0'), "larger than this host reads"},
      {"half.jpg", jpeg.substr(0, jpeg.size() / 2), "damaged or cut short"},
      {"wide.jpg", wide, "larger than this host reads"},
      {"blocks.jpg", blocks, ""},
      {"half-data.jpg", blocks.substr(0, blocks.size() / 2), "damaged or cut short"},
      {"three-quarters.jpg", blocks.substr(0, blocks.size() * 3 / 4), "damaged or cut short"},
      {"no-end.jpg", blocks.substr(0, blocks.size() - 2), "damaged or cut short"},
      {"rows-grey.jpg", noEndAfterTheRows({JCS_GRAYSCALE, 1, {90}}), "damaged or cut short"},
      {"rows-rgb.jpg", noEndAfterTheRows({JCS_RGB, 3, {200, 30, 30}}), "damaged or cut short"},
      {"rows-cmyk.jpg", noEndAfterTheRows({JCS_CMYK, 4, {0, 255, 255, 0}}), "damaged or cut short"},
      {"two.jpg", test_support::EncodeComponents(2, 16, 16),
       notRead("two.jpg is a JPEG of 2 components")},
      {"five.jpg", test_support::EncodeComponents(5, 16, 16),
       notRead("five.jpg is a JPEG of 5 components")},
      {"ten.jpg", test_support::EncodeComponents(10, 16, 16),
       notRead("ten.jpg is a JPEG of 10 components")},
      {"twelve-bit.jpg", withFrameByte(4, '\x0C'),
       notRead("twelve-bit.jpg is a JPEG of 12-bit samples")},
      {"sixteen-bit.jpg", withFrameByte(4, '\x10'),
       notRead("sixteen-bit.jpg is a JPEG of 16-bit samples")},
      {"lossless.jpg", withFrameByte(1, '\xC3'), notRead("lossless.jpg is a lossless JPEG")},
      {"lossless-arithmetic.jpg", withFrameByte(1, '\xCB'),
       notRead("lossless-arithmetic.jpg is a lossless JPEG")},
      {"differential.jpg", withFrameByte(1, '\xC5'),
       notRead("differential.jpg is a hierarchical JPEG")},
      {"differential-progressive.jpg", withFrameByte(1, '\xC6'),
       notRead("differential-progressive.jpg is a hierarchical JPEG")},
      {"differential-lossless.jpg", withFrameByte(1, '\xC7'),
       notRead("differential-lossless.jpg is a hierarchical JPEG")},
      {"differential-arithmetic.jpg", withFrameByte(1, '\xCD'),
       notRead("differential-arithmetic.jpg is a hierarchical JPEG")},
      {"differential-arithmetic-progressive.jpg", withFrameByte(1, '\xCE'),
       notRead("differential-arithmetic-progressive.jpg is a hierarchical JPEG")},
      {"differential-arithmetic-lossless.jpg", withFrameByte(1, '\xCF'),
       notRead("differential-arithmetic-lossless.jpg is a hierarchical JPEG")},
      {"hierarchical.jpg", dhp, notRead("hierarchical.jpg is a hierarchical JPEG")},
      {"height-after-scan.jpg", test_support::EncodeWithHeightAfterTheScan(16, 16),
       notRead("height-after-scan.jpg is a JPEG whose height is given after its scan (DNL)")},
      // Neither width nor height: no JPEG's frame.
      {"no-size.jpg", withFrameBytes(5, std::string(4, '\0')), "damaged or cut short"},
      {"fractional.jpg", test_support::EncodeFractionalSampling(48, 16),
       notRead("fractional.jpg is a JPEG of fractional sampling (a component sampled at 2 of 3 "
               "pixels, say)")},
      {"progressive-grey.jpg", progressive(JCS_GRAYSCALE, 1, {90}), ""},
      {"progressive-rgb.jpg", progressive(JCS_RGB, 3, {200, 30, 30}), ""},
      {"progressive-cmyk.jpg", progressive(JCS_CMYK, 4, {0, 255, 255, 0}), ""},
      {"scans.jpg", test_support::WithEobScans(progressive(JCS_GRAYSCALE, 1, {90}), 64, 64, 1'000),
       ""},
      {"many-scans.jpg", test_support::ManyScans(),
       "whose scans take more decoding than this host allows"},
      {"half.gif", gif.substr(0, gif.size() / 2), "damaged or cut short"},
      // Frames each within the limits, though not the box around them.
      {"frames.gif", GifPicture(1, 1, {{32767, 1}, {1, 32767}}), ""},
      {"wide-screen.gif", GifPicture(33000, 1, {{1, 1}}), "larger than this host reads"},
      {"frame-area.gif", GifPicture(1, 1, {{8001, 5000, 0, false}}), "larger than this host reads"},
      {"later-frame.gif", GifPicture(4, 8, {{4, 8}, {1, 33000, 0, false}}),
       "larger than this host reads"},
      {"stray-byte.gif", stray, "larger than this host reads"},
      {"frame-in-control.gif", GifWithAFrameInsideAnExtension('\xF9'),
       "larger than this host reads"},
      {"frame-in-application.gif", GifWithAFrameInsideAnExtension('\xFF'),
       "larger than this host reads"},
      {"local-table.gif", GifStart(4, 8) + GifImage({4, 8, 0, true, blockLike}) + tooWide + ';',
       "larger than this host reads"},
      {"global-table.gif", GifStart(4, 8, trailerLike) + GifImage({4, 8}) + tooWide + ';',
       "larger than this host reads"},
      // Frames the decoder refuses, first or later.
      {"zero-width.gif", GifPicture(4, 8, {{0, 8}}), "damaged or cut short"},
      {"zero-height.gif", GifPicture(4, 8, {{4, 8}, {4, 0}}), "damaged or cut short"},
      {"code-size.gif", GifStart(4, 8) + GifImage({4, 8}) + badCodeSize + ';',
       "damaged or cut short"},
      {"no-table.gif",
       GifStart(4, 8, "") + GifImage({4, 8, 0, true, test_support::kGifColours}) +
           GifImage({4, 8}) + ';',
       "damaged or cut short"},
      // Whole to the end of its first frame, the one printed: it prints.
      {"no-trailer.gif", GifStart(4, 8) + GifImage({4, 8}), ""},
  };
  Held fill =
      Object(Get(Object(Get(sheetObject(u"Out_Sheet1"), u"Shapes", {Text(u"picLogo")})), u"Fill"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    test_support::WriteBytes(folder.path() / c.file, c.bytes);
    const Outcome outcome =
        Try(fill, u"UserPicture", InvokeKind::Method, {Text(folder.text(c.file))});
    if (c.reason.empty()) {
      EXPECT_FALSE(outcome.failed());
      continue;
    }
    EXPECT_EQ(outcome.number, 481);
    EXPECT_THAT(automation::Narrow(outcome.description), HasSubstr("Invalid picture: "));
    EXPECT_THAT(automation::Narrow(outcome.description), HasSubstr(c.reason));
  }
}

// The shapes that show the same file share one decoded picture, which the PDF
// embeds once and draws on every page.
TEST_F(PdfTest, APictureSetOnEverySheetIsDecodedOnceAndEmbeddedOnce) {
  test_support::WriteBytes(folder.path() / "tiles.png", test_support::PngPicture(64, 48));
  const std::uint64_t decodedBefore = PictureDecodeCount();
  for (const char16_t* name : {u"Out_Sheet1", u"Out_Sheet2"}) {
    Held shape = Object(Get(sheetObject(name), u"Shapes", {Text(u"picLogo")}));
    Get(Object(Get(shape, u"Fill")), u"UserPicture", {Text(folder.text("tiles.png"))});
  }
  EXPECT_EQ(PictureDecodeCount() - decodedBefore, 1u);
  EXPECT_EQ(book->sheet(u"Out_Sheet1")->shape(u"picLogo")->picture.content,
            book->sheet(u"Out_Sheet2")->shape(u"picLogo")->picture.content);

  const auto file = folder.path() / "shared.pdf";
  WritePdf({book->sheet(u"Out_Sheet1"), book->sheet(u"Out_Sheet2")}, file);
  EXPECT_EQ(PictureDecodeCount() - decodedBefore, 1u);
  // pdfimages -list: page, number, type, width, height, ..., object number.
  std::istringstream lines(Shell("pdfimages -list '" + file.string() + "'"));
  std::vector<std::pair<int, std::string>> images;  // page, object
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::vector<std::string> f{std::istream_iterator<std::string>(fields), {}};
    if (f.size() > 10 && f[3] == "64" && f[4] == "48") images.emplace_back(std::stoi(f[0]), f[10]);
  }
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(images[0].first, 1);
  EXPECT_EQ(images[1].first, 2);
  EXPECT_EQ(images[0].second, images[1].second);
}

// pdfimages -list's rows: page, number, type, width, height, colour, comp, bpc,
// enc, interp, object, ID, x-ppi, y-ppi, ...
std::vector<std::vector<std::string>> ImagesListed(const std::filesystem::path& file) {
  std::istringstream lines(Shell("pdfimages -list '" + file.string() + "'"));
  std::vector<std::vector<std::string>> images;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::vector<std::string> f{std::istream_iterator<std::string>(fields), {}};
    if (f.size() > 13 && f[2] == "image") images.push_back(std::move(f));
  }
  return images;
}

// A picture of far more pixels than its frame prints goes into the PDF at no
// more than 300 pixels an inch and under it by less than a pixel, once for
// both pages that show it; the 8 x 6 logo keeps its own pixels.
TEST_F(PdfTest, ALargePictureGoesIntoThePdfAtNoMoreThan300PixelsAnInchOnceForEveryPage) {
  const auto small = folder.path() / "small.pdf";
  WritePdf({book->sheet(u"Out_Sheet1")}, small);
  const auto listed = ImagesListed(small);
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0][3] + "x" + listed[0][4], "8x6");

  test_support::WriteBytes(folder.path() / "large.png", test_support::PngPicture(3000, 1500));
  for (const char16_t* name : {u"Out_Sheet1", u"Out_Sheet2"}) {
    Held shape = Object(Get(sheetObject(name), u"Shapes", {Text(u"picLogo")}));
    Get(Object(Get(shape, u"Fill")), u"UserPicture", {Text(folder.text("large.png"))});
  }
  const auto file = folder.path() / "large.pdf";
  WritePdf({book->sheet(u"Out_Sheet1"), book->sheet(u"Out_Sheet2")}, file);
  const auto images = ImagesListed(file);
  ASSERT_EQ(images.size(), 2u);
  for (const auto& image : images) {
    SCOPED_TRACE(image[0]);
    EXPECT_LT(std::stoi(image[3]), 3000);
    // Each side has the pixels 300 an inch give its printed length, rounded
    // down to a whole pixel: pdfimages's pixels an inch (rounded to the
    // nearest) are no more than 300, and more than a side one pixel longer
    // would have at 300 gives this one.
    for (const auto& [pixels, ppi] :
         {std::pair{image[3], image[12]}, std::pair{image[4], image[13]}}) {
      SCOPED_TRACE(pixels + " pixels at " + ppi);
      EXPECT_LE(std::stoi(ppi), 300);
      EXPECT_GE(std::stoi(ppi), 300.0 * std::stoi(pixels) / (std::stoi(pixels) + 1) - 0.5);
    }
    EXPECT_EQ(image[10], images[0][10]);  // one object
  }

  // A JPEG of the same size, embedded as its own bytes at every pixel, prints
  // in the same frame at the same size: its pixels an inch are those of its
  // 3000 pixels over the PNG's printed width.
  test_support::JpegLook look{JCS_RGB, 3, {200, 40, 40}};
  look.pattern = true;
  test_support::WriteBytes(folder.path() / "large.jpg", test_support::EncodeJpeg(look, 3000, 1500));
  Held shape = Object(Get(sheetObject(u"Out_Sheet1"), u"Shapes", {Text(u"picLogo")}));
  Get(Object(Get(shape, u"Fill")), u"UserPicture", {Text(folder.text("large.jpg"))});
  const auto jpegFile = folder.path() / "large-jpeg.pdf";
  WritePdf({book->sheet(u"Out_Sheet1")}, jpegFile);
  const auto jpeg = ImagesListed(jpegFile);
  ASSERT_EQ(jpeg.size(), 1u);
  EXPECT_EQ(jpeg[0][3] + "x" + jpeg[0][4] + " " + jpeg[0][8], "3000x1500 jpeg");
  const double printedInches = std::stod(images[0][3]) / std::stod(images[0][12]);
  EXPECT_NEAR(std::stod(jpeg[0][12]), 3000 / printedInches, 3000 / printedInches * 0.01);
}

// Memory short for a picture's printed pixels, for as long as it lives.
struct NoMemoryToAverage {
  NoMemoryToAverage() { UseMemoryShortage(MemoryShortage::ReducedImage); }
  ~NoMemoryToAverage() { UseMemoryShortage(MemoryShortage::Nowhere); }
  NoMemoryToAverage(const NoMemoryToAverage&) = delete;
  NoMemoryToAverage& operator=(const NoMemoryToAverage&) = delete;
};

// Without memory for the pixels a large picture prints from, the export fails
// as out of memory and leaves no file, rather than print no logo; a picture
// printed from its own pixels needs none.
TEST_F(PdfTest, NoMemoryForALargePicturesPrintedPixelsFailsTheExportAsOutOfMemory) {
  const NoMemoryToAverage noMemory;
  WritePdf({book->sheet(u"Out_Sheet1")}, folder.path() / "small.pdf");
  EXPECT_EQ(ImagesListed(folder.path() / "small.pdf").size(), 1u);

  test_support::WriteBytes(folder.path() / "large.png", test_support::PngPicture(3000, 1500));
  Held shape = Object(Get(sheetObject(u"Out_Sheet1"), u"Shapes", {Text(u"picLogo")}));
  Get(Object(Get(shape, u"Fill")), u"UserPicture", {Text(folder.text("large.png"))});
  const auto file = folder.path() / "large.pdf";
  try {
    WritePdf({book->sheet(u"Out_Sheet1")}, file);
    ADD_FAILURE() << "the PDF was written";
  } catch (const automation::DispatchFailure& failure) {
    EXPECT_EQ(failure.number, 7);
    EXPECT_EQ(automation::Narrow(failure.description),
              "Out of memory: the PDF " + file.string() + " could not be written");
  }
  EXPECT_FALSE(std::filesystem::exists(file));
}

// A page draws a decoded picture through a raster source, which lends cairo
// the image only while it reads the pixels, and a JPEG embedded as itself
// through the image of one pixel that carries its bytes, which lends nothing.
TEST_F(PdfTest, APageDrawsADecodedPictureThroughARasterSourceAndAnEmbeddedJpegThroughItsBytes) {
  const std::uint64_t beforePng = PictureImageLendCount();
  WritePdf({book->sheet(u"Out_Sheet1")}, folder.path() / "png.pdf");
  EXPECT_GT(PictureImageLendCount(), beforePng);

  test_support::WriteJpegLogo(folder.path() / "logo.jpg");
  Held shape = Object(Get(sheetObject(u"Out_Sheet1"), u"Shapes", {Text(u"picLogo")}));
  Get(Object(Get(shape, u"Fill")), u"UserPicture", {Text(folder.text("logo.jpg"))});
  const std::uint64_t beforeJpeg = PictureImageLendCount();
  const auto jpeg = folder.path() / "jpeg.pdf";
  WritePdf({book->sheet(u"Out_Sheet1")}, jpeg);
  EXPECT_EQ(PictureImageLendCount(), beforeJpeg);
  // pdfimages -list: page num type width height colour comp bpc enc.
  EXPECT_THAT(Shell("pdfimages -list '" + jpeg.string() + "'"),
              ContainsRegex("image +12 +6 +rgb +3 +8 +jpeg "));
}

// Once the PDF is written, cairo holds nothing of a picture it printed from
// decoded pixels: the picture alone holds its image. (cairo 1.16's PDF surface
// never lets go of its copy of the picture's pattern, which holds the image.)
TEST_F(PdfTest, OnceThePdfIsWrittenThePictureAloneHoldsItsImage) {
  WritePdf({book->sheet(u"Out_Sheet1"), book->sheet(u"Out_Sheet2")}, folder.path() / "held.pdf");
  cairo_surface_t* image = PictureSurface(book->sheet(u"Out_Sheet1")->shape(u"picLogo")->picture);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(cairo_surface_get_reference_count(image), 1u);
}

}  // namespace
}  // namespace excel::testing
