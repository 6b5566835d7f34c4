// Nothing the run calculated or the user typed is cut on paper: every header
// of the built-in sample sets and headers of up to 110 characters, values of 40
// characters in every box of the title block and the revision table, read back
// from the PDF's text; and a large logo on every page of a long run is decoded
// once.
#include <regex>
#include <set>
#include <sstream>

#include "calculation_host.h"
#include "samples/drop_down_lists.h"
#include "support/pictures.h"

namespace calculation_test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class PrintedWhole : public CalculationHost {
 protected:
  void SetUp() override {
    CalculationHost::SetUp();
    chooseCommentCharacter(u"*");
    workbook().setCheckBox(u"Load Cases", u"chkPdf", true);
  }

  // Calculates with the PDF, answering OK, and gives the PDF's pages' texts.
  std::vector<std::string> calculateToPdf(const std::filesystem::path& pdf) {
    expectBox(u"Load combinations generated!", kOk);
    expectBox(u"Output PDF created", kOk);
    calculate();
    std::vector<std::string> pages;
    std::istringstream text(PdfText(pdf));
    for (std::string page; std::getline(text, page, '\f');) pages.push_back(page);
    if (!pages.empty() && pages.back().empty()) pages.pop_back();
    return pages;
  }

  // The headers of every output sheet (column B, even rows), by sheet.
  std::vector<std::vector<std::string>> printedHeaders() {
    std::vector<std::vector<std::string>> sheets;
    for (const std::u16string& name : outputSheetNames()) {
      std::vector<std::string>& headers = sheets.emplace_back();
      for (std::int32_t row = 4; row <= 42; row += 2) {
        const std::string header = automation::Narrow(cellText(name, row, 2));
        if (!header.empty()) headers.push_back(header);
      }
    }
    return sheets;
  }

  void expectEveryHeaderOnItsPage(const std::vector<std::string>& pages) {
    const auto sheets = printedHeaders();
    ASSERT_EQ(pages.size(), sheets.size());
    for (std::size_t page = 0; page < pages.size(); ++page)
      for (const std::string& header : sheets[page]) EXPECT_THAT(pages[page], HasSubstr(header));
  }
};

TEST_F(PrintedWhole, EveryHeaderOfEveryBuiltInSampleSetPrintsWhole) {
  std::size_t longest = 0;
  for (const std::string_view item : torvane::samples::kDesignCodeItems) {
    SCOPED_TRACE(item);
    workbook().setControlText(u"Load Cases", u"cmbDesCod", automation::Widen(item));
    library().call("FillSampleCombinations");
    ASSERT_FALSE(cellText(u"Load Cases", 3, 2).empty());
    expectEveryHeaderOnItsPage(calculateToPdf(folder.path() / "LC0.pdf"));
    for (const auto& headers : printedHeaders())
      for (const std::string& header : headers) longest = std::max(longest, header.size());
  }
  EXPECT_GE(longest, 80u);  // the serviceability set's longest, cut before
}

// The 7-slot header of 104 characters, and one of 110: both whole, and the
// factor line under each.
TEST_F(PrintedWhole, HeadersOf104And110CharactersPrintWholeWithTheirFactorLines) {
  const std::vector<Slot> slots = {
      {u"WL+XP", u"101", u"-1.234"}, {u"EQ+ZN", u"202", u"1.234"}, {u"SNOW", u"303", u"-0.875"},
      {u"TEMP", u"404", u"1.125"},   {u"LL-R", u"505", u"-1.375"}, {u"WL-ZN", u"606", u"0.625"},
      {u"EQ-XP", u"707", u"-1.125"},
  };
  typeRow(3, u"12345", slots);
  std::vector<Slot> longer = slots;
  longer[0].factor = u"-1.2345";
  typeRow(4, u"1234567890", longer);
  const std::vector<std::string> pages = calculateToPdf(folder.path() / "LC0.pdf");
  ASSERT_EQ(pages.size(), 1u);
  const std::string header = automation::Narrow(cellText(u"Out_Sheet1", 4, 2));
  const std::string longest = automation::Narrow(cellText(u"Out_Sheet1", 6, 2));
  ASSERT_EQ(header,
            "* LOAD COMB 12345 (-1.234 WL+XP+1.234 EQ+ZN+-0.875 SNOW+1.125 TEMP+-1.375 LL-R+0.625 "
            "WL-ZN+-1.125 EQ-XP)");
  ASSERT_EQ(header.size(), 104u);
  ASSERT_EQ(longest.size(), 110u);
  EXPECT_THAT(pages[0], HasSubstr(header));
  EXPECT_THAT(pages[0], HasSubstr(longest));
  EXPECT_THAT(pages[0], HasSubstr("101 -1.234 202 1.234 303 -0.875 404 1.125 505 -1.375 606 0.625 "
                                  "707 -1.125"));
  EXPECT_THAT(pages[0], HasSubstr("101 -1.2345 202 1.234"));
}

// Every box of the title block and every text cell of the revision table, with
// a value of 40 characters; the revision numbers are whole numbers.
TEST_F(PrintedWhole, FortyCharacterValuesOfEveryTitleBlockBoxAndRevisionCellPrintWhole) {
  const std::u16string boxes[] = {u"txtCliNam", u"txtProNum",  u"txtDocNum", u"txtProTit",
                                  u"txtStrNam", u"txtStrTyp",  u"txtStrMem", u"txtLocGri",
                                  u"txtPreBy1", u"txtPreDat1", u"txtCheBy1", u"txtCheDat1",
                                  u"txtPreBy2", u"txtPreDat2", u"txtCheBy2", u"txtCheDat2",
                                  u"txtPreBy3", u"txtPreDat3", u"txtCheBy3", u"txtCheDat3"};
  auto valueOf = [](const std::u16string& box) {
    return (box.substr(3) + u" Steel moment frame, braced; C4-C9, 2207").substr(0, 40);
  };
  typeRows(3);
  for (const char16_t* check : {u"chkYesNo1", u"chkYesNo2", u"chkYesNo3"})
    setFormCheckBox(check, true);
  for (const std::u16string& box : boxes) setFormText(box, valueOf(box));
  setFormText(u"txtRevNum1", u"-32768");
  const std::u16string designation = u"PR2-COL-C4-C9-LVL12-PR2-COL-C4-C9-LVL12A";
  setFormText(u"txtMemDes", designation);
  const std::vector<std::string> pages =
      calculateToPdf(folder.path() / (automation::Narrow(designation) + ".pdf"));
  ASSERT_EQ(pages.size(), 1u);
  for (const std::u16string& box : boxes) {
    ASSERT_EQ(valueOf(box).size(), 40u);
    EXPECT_THAT(pages[0], HasSubstr(automation::Narrow(valueOf(box)))) << automation::Narrow(box);
  }
  EXPECT_THAT(pages[0], HasSubstr(automation::Narrow(designation)));
  EXPECT_THAT(pages[0], HasSubstr("-32768"));
  EXPECT_THAT(pages[0], Not(HasSubstr("\xE2\x80\xA6")));  // nothing ends in an ellipsis
}

// A 3,000 x 3,000 logo on the 25 pages of a run of 500 rows: read and decoded
// once, and one picture in the PDF that every page shows (averaged down to
// the resolution it prints at once for them all).
TEST_F(PrintedWhole, ALargeLogoOnEveryPageOfAFiveHundredRowRunIsDecodedOnce) {
  typeRows(502);
  test_support::WriteBytes(folder.path() / "logo.png", test_support::PngPicture(3000, 3000));
  // Another picture read first, so that the logo is not the one decoded last.
  WriteLogo(folder.path() / "small.png");
  excel::LoadPicture(automation::Widen((folder.path() / "small.png").string()));
  const std::uint64_t decodedBefore = excel::PictureDecodeCount();
  user().chooseFile(automation::Widen((folder.path() / "logo.png").string()));
  library().call("BrowseLogoFile", static_cast<IDispatch*>(&projectInfoForm()));
  const std::vector<std::string> pages = calculateToPdf(folder.path() / "LC0.pdf");
  EXPECT_EQ(pages.size(), 25u);
  EXPECT_EQ(excel::PictureDecodeCount() - decodedBefore, 1u);
  const std::string images =
      Shell("pdfimages -list '" + (folder.path() / "LC0.pdf").string() + "'");
  const std::regex logo(R"(\n +(\d+) +\d+ +image +\d+ +\d+ +rgb +3 +8 +image +yes +(\d+) )");
  std::set<std::string> objects;
  int shown = 0;
  for (auto at = std::sregex_iterator(images.begin(), images.end(), logo);
       at != std::sregex_iterator(); ++at, ++shown)
    objects.insert((*at)[2]);
  EXPECT_EQ(shown, 25) << images.substr(0, 600);
  EXPECT_EQ(objects.size(), 1u);
}

}  // namespace
}  // namespace calculation_test
