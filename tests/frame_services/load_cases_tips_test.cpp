// The two pages of tips of sheet "Load Cases".
#include "services/load_cases_tips.h"

#include "services/services_state.h"
#include "services_workbook.h"

namespace services_test {
namespace {

namespace frame = torvane::frame;
using Names = std::vector<std::u16string>;
using Tips = ServicesWorkbook;

// These are the exact texts the pages must show, compared character for character. Each page opens
// with a padded heading and three line breaks, and its paragraphs are split by blank lines.
const std::u16string kPage1 =
    u"                       TIPS FOR THIS SHEET [1 of 2]\r\n\r\n\r\n"
    u"This application can manage up to seven concurrently active primary load cases.\r\n\r\n"
    u"Input the load type, load number, and load factor for all primary loads comprising each "
    u"load combination.\r\n\r\n"
    u"Load data entry can be performed manually or generated automatically using the dropdown "
    u"box located beside the 'Design code (sample)' label.\r\n\r\n"
    u"To automatically generate load combinations, choose the relevant design code and then "
    u"click anywhere in the worksheet area.\r\n\r\n"
    u"You have the flexibility to manually modify any of the input fields as needed.\r\n\r\n"
    u"Load combinations can be created for stress design (using 'Str') and for serviceability "
    u"criteria (using 'Ser').";

const std::u16string kPage2 =
    u"                       TIPS FOR THIS SHEET [2 of 2]\r\n\r\n\r\n"
    u"Choose a suitable comment character from the dropdown box next to the 'Comment "
    u"character' label.\r\n"
    u"The comment character shall be based on the software that will eventually use the "
    u"generated load combination strings for structural analysis and design.\r\n\r\n"
    u"Press the 'Calculate' button to generate the required load combination strings.\r\n\r\n"
    u"The pairs of strings generated for each load combination will be printed on multiple "
    u"sheets, determined by the details entered for the load combinations on this sheet.";

// Lines are counted as the number of CRLF pairs plus one, each search resuming just past the
// previous pair. kPage1 has 3 pairs after its heading and 2 after each of its five middle
// paragraphs, so 13 pairs give 14 lines. A page with no pair counts as 1.
std::size_t LineCount(const std::u16string& page) {
  std::size_t lines = 1;
  for (std::size_t at = page.find(u"\r\n"); at != std::u16string::npos;
       at = page.find(u"\r\n", at + 2))
    ++lines;
  return lines;
}

TEST_F(Tips, ThePagesHoldTheirTextsAndLines) {
  EXPECT_EQ(frame::LoadCasesTipsPage1(), kPage1);
  EXPECT_EQ(frame::LoadCasesTipsPage2(), kPage2);
  EXPECT_EQ(LineCount(kPage1), 14u);
  EXPECT_EQ(LineCount(kPage2), 9u);
}

// ResetAllModuleState empties the title and styles beforehand, yet both boxes still carry the
// title and style 65, so the entry prepares them itself. Two OKs show the pages in order and leave
// the six sheets and the active Torvane sheet untouched.
TEST_F(Tips, OkOnBothPagesShowsBothAndChangesNoSheet) {
  frame::ResetAllModuleState();  // right after a stop: the title and style still come
  answer({IDOK, IDOK});
  y4qk1f4t();
  ASSERT_EQ(boxes().size(), 2u);
  EXPECT_EQ(boxes()[0].prompt, kPage1);
  EXPECT_EQ(boxes()[1].prompt, kPage2);
  for (const auto& box : boxes()) {
    EXPECT_EQ(box.title, u"Quillmarsh Technologies");
    EXPECT_EQ(box.style, 65u);
  }
  EXPECT_EQ(visibleSheets().size(), 6u);
  EXPECT_EQ(book->activeSheet()->name(), u"Torvane");
  EXPECT_EQ(frame::MessageAnswer(), IDOK);
}

// Cancel on the first page, or on the second after an OK, shows no further page. It leaves Load
// Cases as the only visible and active sheet and hides the shown form. It also resets the module
// state, which empties the title and the message text. Each pass first clears the recorded boxes
// and restores Torvane, so its checks see only that pass.
TEST_F(Tips, CancelOnEitherPageTakesTheUserToLoadCasesAndStops) {
  for (const std::vector<int>& replies :
       {std::vector<int>{IDCANCEL}, std::vector<int>{IDOK, IDCANCEL}}) {
    windows::ClearShownMessageBoxes();
    showOnly({u"Torvane"});
    book->activateSheet(sheet(u"Torvane"));
    Ref<excel::UserForm> form = newProjectInfoForm();
    form->show();
    answer(replies);
    y4qk1f4t();
    EXPECT_EQ(boxes().size(), replies.size());
    EXPECT_EQ(visibleSheets(), Names{u"Load Cases"});
    EXPECT_EQ(book->activeSheet()->name(), u"Load Cases");
    EXPECT_FALSE(form->visible());
    EXPECT_EQ(frame::MessageTitle().view(), u"");
    EXPECT_TRUE(frame::MessageText().isEmpty());
  }
}

}  // namespace
}  // namespace services_test
