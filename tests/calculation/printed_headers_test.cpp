// Headers as engineers name their loads print whole on paper, drawn smaller
// where they must be: the seven-load example, its variant of wide capitals and
// a header of 200 characters of ordinary words. One of 400 characters is cut
// at the smallest size, marked with an ellipsis and reported by the host.
#include <sstream>

#include "calculation_host.h"

namespace calculation_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr char kEllipsis[] = "\xE2\x80\xA6";

// A load type of exactly `length` characters of ordinary words.
std::u16string Words(std::size_t length, std::size_t offset) {
  const std::u16string source =
      u"wind load on the north facade with gusts from the sea and snow drifting against the "
      u"parapet of the upper roof ";
  std::u16string text;
  for (std::size_t i = 0; text.size() < length; ++i) text += source[(offset + i) % source.size()];
  if (text.front() == u' ') text.front() = u'w';
  if (text.back() == u' ') text.back() = u's';
  return text;
}

// Seven load cases at 1.25 with the types given: the header is 60 characters
// and the types' lengths ("* LOAD COMB 2001 (", "1.25 " each, six "+", ")").
std::vector<Slot> AtOneQuarter(const std::vector<std::u16string>& types) {
  std::vector<Slot> slots;
  int number = 101;
  for (const std::u16string& type : types)
    slots.push_back({type, automation::Widen(std::to_string(number++)), u"1.25"});
  return slots;
}

std::vector<Slot> OrdinaryWords(std::size_t headerLength) {
  std::vector<std::u16string> types;
  const std::size_t letters = headerLength - 60;
  for (std::size_t i = 0; i < 7; ++i)
    types.push_back(Words(letters / 7 + (i < letters % 7), i * 13));
  return AtOneQuarter(types);
}

class PrintedHeaders : public CalculationHost {};

TEST_F(PrintedHeaders, RealisticHeadersPrintWholeAndOnlyAnOverlongOneIsCutMarkedAndReported) {
  chooseCommentCharacter(u"*");
  workbook().setCheckBox(u"Load Cases", u"chkPdf", true);
  typeRow(3, u"2001",
          AtOneQuarter({u"DEAD LOAD", u"LIVE LOAD", u"WIND LOAD +X", u"WIND LOAD -Z", u"SEISMIC X",
                        u"SEISMIC Z", u"TEMPERATURE"}));
  typeRow(4, u"2002",
          AtOneQuarter({u"WWWWWWW", u"MMMMMMM", u"WWWWWWW", u"MMMMMMM", u"WWWWWWW", u"MMMMMMM",
                        u"WWWWWWW"}));
  typeRow(5, u"2003", OrdinaryWords(200));
  typeRow(6, u"2004", OrdinaryWords(400));
  expectBox(u"Load combinations generated!", kOk);
  expectBox(u"Output PDF created", kOk);
  calculate();

  std::vector<std::string> headers;
  for (std::int32_t row = 4; row <= 10; row += 2)
    headers.push_back(automation::Narrow(cellText(u"Out_Sheet1", row, 2)));
  ASSERT_EQ(headers[0].size(), 131u);
  ASSERT_EQ(headers[1].size(), 109u);
  ASSERT_EQ(headers[2].size(), 200u);
  ASSERT_EQ(headers[3].size(), 400u);
  const std::string page = PdfText(folder.path() / "LC0.pdf");
  for (std::size_t i = 0; i < 3; ++i) EXPECT_THAT(page, HasSubstr(headers[i])) << i;
  EXPECT_THAT(page, Not(HasSubstr(headers[3])));
  // The cut one shows its start and ends in an ellipsis, on its own line.
  const std::size_t start = page.find(headers[3].substr(0, 60));
  ASSERT_NE(start, std::string::npos) << page;
  const std::string shown = page.substr(start, page.find('\n', start) - start);
  EXPECT_TRUE(shown.ends_with(kEllipsis)) << shown;
  EXPECT_EQ(page.find(kEllipsis), page.rfind(kEllipsis));  // the only one
  EXPECT_THAT(recorder().printedCuts(), ElementsAre(u"Out_Sheet1!B10"));
}

}  // namespace
}  // namespace calculation_test
