// Where the PDF cuts a text that does not fit: a text box's text and its
// ellipsis stay inside the box, the cut keeps as much as fits, and a cut never
// falls inside a character. Read back from the PDF's words and their boxes.
#include <gmock/gmock.h>

#include <algorithm>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "support/host_calls.h"
#include "support/pdf_reading.h"

namespace excel::testing {
namespace {

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

struct TextFitting : HostFixture {
  TextFitting() : sheet(book->sheet(u"Load Cases")) {}

  // The one page of the sheet; a cut inside a character fails the export.
  test_support::PdfPage print() {
    const auto file = folder.path() / "fitting.pdf";
    EXPECT_NO_THROW(WritePdf({sheet}, file));
    const std::vector<test_support::PdfPage> pages = test_support::PdfWords(file);
    EXPECT_EQ(pages.size(), 1u);
    return pages.empty() ? test_support::PdfPage{} : pages[0];
  }

  // Where a point of the sheet prints: inside the page's margins, at 100 %.
  double pageX(double x) const { return sheet->pageLayout.leftMargin + x; }
  double pageY(double y) const { return sheet->pageLayout.topMargin + y; }

  Worksheet* sheet;
  TemporaryFolder folder;
};

// The words printed inside a block of the sheet, joined by blanks, and where
// they begin and end on the page.
struct Shown {
  std::string text;
  double left = std::numeric_limits<double>::max();
  double right = 0;
};

Shown ShownIn(const test_support::PdfPage& page, double left, double top, double right,
              double bottom) {
  Shown shown;
  for (const test_support::PdfWord& word : page.words) {
    const double x = (word.xMin + word.xMax) / 2;
    const double y = (word.yMin + word.yMax) / 2;
    if (x < left || x > right || y < top || y > bottom) continue;
    shown.text += (shown.text.empty() ? "" : " ") + word.text;
    shown.left = std::min(shown.left, word.xMin);
    shown.right = std::max(shown.right, word.xMax);
  }
  return shown;
}

std::string WithoutEllipsis(std::string text) {
  if (text.ends_with(kEllipsis)) text.resize(text.size() - kEllipsis.size());
  return text;
}

// Boxes of every width from 30 to 80 points, half a point apart, all holding
// the same long text: each shows a start of it and an ellipsis. The starts
// that the boxes show are of every length between the shortest and the
// longest (a step is narrower than any character), so that each box's start
// with one more character is shown by a wider box, and its width is known.
TEST_F(TextFitting, ACutTextIsTheLongestStartThatFitsAndItsEllipsisEndsInsideTheBox) {
  std::string text;
  for (int i = 0; i < 10; ++i) text += "Harwick Port Authority ";
  struct Box {
    double left, top, width;
  };
  std::vector<Box> boxes;
  for (int i = 0; i <= 100; ++i)
    boxes.push_back({10.0 + 160 * (i % 3), 10.0 + 14 * (i / 3), 30 + 0.5 * i});
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const Box& b = boxes[i];
    sheet
        ->addControl(ControlType::TextBox, u"txtBox" + automation::Widen(std::to_string(i)),
                     {b.left, b.top, b.width, 10})
        ->setText(automation::Widen(text));
  }
  const test_support::PdfPage page = print();

  struct Cut {
    std::size_t length;  // the characters shown before the ellipsis
    double end;          // where the ellipsis ends, from where the text begins
    double room;         // where the box ends, from where the text begins
  };
  std::vector<Cut> cuts;
  std::map<std::size_t, double> endOfLength;  // a start's length: where its ellipsis ends
  for (const Box& b : boxes) {
    const Shown shown =
        ShownIn(page, pageX(b.left), pageY(b.top), pageX(b.left + b.width), pageY(b.top + 10));
    SCOPED_TRACE(shown.text);
    ASSERT_TRUE(shown.text.ends_with(kEllipsis));
    // A start that ends in a blank shows its ellipsis as a word of its own.
    const std::string start = WithoutEllipsis(shown.text);
    ASSERT_TRUE(text.starts_with(start));
    // The ellipsis ends inside the box.
    EXPECT_LE(shown.right, pageX(b.left + b.width)) << "box of " << b.width;
    cuts.push_back({start.size(), shown.right - shown.left, pageX(b.left + b.width) - shown.left});
    endOfLength[start.size()] = cuts.back().end;
  }
  // Every length between the shortest and the longest is shown, those that
  // end in a blank included.
  ASSERT_GT(endOfLength.size(), 10u);
  EXPECT_EQ(endOfLength.rbegin()->first - endOfLength.begin()->first + 1, endOfLength.size());
  // One edge of the text area explains every box: each shown start ends before
  // it, and each start one character longer would end past it. The PDF gives
  // each glyph's width in thousandths of the font size, rounded, so that the
  // widths read back may be off by a few hundredths of a point.
  double latestEnd = -std::numeric_limits<double>::max();
  double earliestOneMore = std::numeric_limits<double>::max();
  for (const Cut& cut : cuts) {
    latestEnd = std::max(latestEnd, cut.end - cut.room);
    if (const auto longer = endOfLength.find(cut.length + 1); longer != endOfLength.end())
      earliestOneMore = std::min(earliestOneMore, longer->second - cut.room);
  }
  constexpr double kReadingError = 0.1;
  EXPECT_LT(latestEnd, earliestOneMore + kReadingError);
}

// Umlauts, Greek and CJK (two and three bytes a character) cut at many places,
// in text boxes and in cells: the PDF is written whole, and each cut text is a
// start of its text in whole characters.
TEST_F(TextFitting, ANonAsciiTextIsCutBetweenCharactersInABoxAndInACell) {
  std::string text;
  for (int i = 0; i < 40; ++i)
    text += "M\xC3\xBCller \xCE\x94\xCE\xB9\xCE\xAC \xE4\xB8\xAD\xE6\x96\x87 ";
  const std::u16string wide = automation::Widen(text);
  constexpr int kRows = 20;
  const double cellsRight = sheet->format.columnLeft(4);  // a value in D ends the run
  for (int i = 0; i < kRows; ++i) {
    sheet
        ->addControl(ControlType::TextBox, u"txtBox" + automation::Widen(std::to_string(i)),
                     {10, 400.0 + 12 * i, 30.0 + 1.3 * i, 10})
        ->setText(wide);
    // In rows 1 to 20, each text led by as many dots as its row's index, so
    // that the cuts fall at other places.
    sheet->setValue(i + 1, 1, Variant::FromText(std::u16string(i, u'.') + wide).get());
    sheet->setValue(i + 1, 4, Variant::FromText(u"|").get());
  }
  const test_support::PdfPage page = print();
  ASSERT_FALSE(::testing::Test::HasFailure());
  for (int i = 0; i < kRows; ++i) {
    SCOPED_TRACE(i);
    const double boxTop = pageY(400.0 + 12 * i);
    const std::string box = ShownIn(page, pageX(0), boxTop, pageX(100), boxTop + 10).text;
    EXPECT_TRUE(box.ends_with(kEllipsis)) << box;
    const std::string boxStart = WithoutEllipsis(box);
    EXPECT_FALSE(boxStart.empty());
    EXPECT_TRUE(text.starts_with(boxStart)) << box;

    const std::string cell = ShownIn(page, pageX(0), pageY(sheet->format.rowTop(i + 1)),
                                     pageX(cellsRight), pageY(sheet->format.rowTop(i + 2)))
                                 .text;
    const std::string dots(static_cast<std::size_t>(i), '.');
    ASSERT_TRUE(cell.starts_with(dots)) << cell;
    const std::string cellStart = WithoutEllipsis(cell.substr(dots.size()));
    EXPECT_GT(cellStart.size(), 8u) << cell;
    EXPECT_LT(cellStart.size(), text.size()) << cell;
    EXPECT_TRUE(text.starts_with(cellStart)) << cell;
  }
}

// A merged block's text has the block for its room, however far the print
// area reaches past it: a plain text is cut at the block's right edge, a
// shrink-to-fit one is drawn smaller to fit the block, or, too long for it
// even at the smallest size, cut there, ended with an ellipsis and reported.
TEST_F(TextFitting, AMergedBlocksTextIsFittedToTheBlockNotToThePrintArea) {
  sheet->pageLayout.printArea = CellArea{1, 1, 30, 10};
  std::string words;
  for (int i = 0; i < 6; ++i) words += "Harwick Port Authority ";
  enum class Shows { Start, Whole, StartAndEllipsis };
  struct Row {
    std::int32_t row;
    std::size_t length;
    bool shrinkToFit;
    Shows shows;
  };
  const Row rows[] = {
      {2, 45, false, Shows::Start},
      {4, 40, true, Shows::Whole},
      {6, 120, true, Shows::StartAndEllipsis},
  };
  for (const Row& r : rows) {
    sheet->format.merged.push_back({r.row, 2, r.row, 4});  // B to D
    sheet->setValue(r.row, 2,
                    Variant::FromText(automation::Widen(words.substr(0, r.length))).get());
    sheet->cells().setShrinkToFit({r.row, 2, r.row, 2}, r.shrinkToFit);
  }
  const double blockRight = pageX(sheet->format.columnLeft(5));
  const test_support::PdfPage page = print();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.row);
    const std::string text = words.substr(0, r.length);
    const Shown shown = ShownIn(page, pageX(0), pageY(sheet->format.rowTop(r.row)), pageX(480),
                                pageY(sheet->format.rowTop(r.row + 1)));
    EXPECT_LE(shown.right, blockRight) << shown.text;
    const std::string start = WithoutEllipsis(shown.text);
    EXPECT_EQ(shown.text.ends_with(kEllipsis), r.shows == Shows::StartAndEllipsis) << shown.text;
    EXPECT_TRUE(text.starts_with(start)) << shown.text;
    EXPECT_EQ(start == text, r.shows == Shows::Whole) << shown.text;
  }
  EXPECT_EQ(application->recorder().printedCuts(), (std::vector<std::u16string>{u"Load Cases!B6"}));
}

}  // namespace
}  // namespace excel::testing
