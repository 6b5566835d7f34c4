/*
 * Builds the two tip pages from string-table texts joined with new lines, and shows each page in
 * an OK/Cancel box through ConfirmOrEndAtLoadCases. The page tables pair each text with the count
 * of line breaks that follow it, so the layout lives in data rather than code. The styles are
 * initialised before the first box because that box reads StyleInfoOkCancel.
 */
#include "services/load_cases_tips.h"

#include <span>

#include "frame/procedure.h"
#include "frame/program_state.h"
#include "frame/string_table.h"
#include "services/messages.h"
#include "services/services_state.h"

namespace torvane::frame {

using namespace host;

namespace {

// One text of a page and the line breaks that follow it.
struct TipText {
  TextId text;
  int lineBreaks;
};

constexpr TipText kPage1[] = {
    {T::TipsPage1Heading, 3},  {T::TipsActiveLoadCases, 2}, {T::TipsInputEachLoad, 2},
    {T::TipsEntryManual, 0},   {T::TipsEntryGenerated, 2},  {T::TipsGenerateChoose, 0},
    {T::TipsGenerateClick, 2}, {T::TipsModifyInputs, 2},    {T::TipsStressAndService, 0},
};

constexpr TipText kPage2[] = {
    {T::TipsPage2Heading, 3},    {T::TipsCommentChoose, 0},   {T::TipsCommentDropDown, 1},
    {T::TipsCommentSoftware, 0}, {T::TipsCommentAnalysis, 2}, {T::TipsPressCalculate, 2},
    {T::TipsPairsOfStrings, 0},  {T::TipsPrintedSheets, 0},
};

std::u16string JoinPage(std::span<const TipText> tips) {
  std::u16string page;
  for (const TipText& tip : tips) {
    page += automation::View(Str(tip.text));
    // For example, {TipsPage1Heading, 3} appends the heading followed by NewLineText three times,
    // while a count of 0 lets the next text run on directly.
    for (int i = 0; i < tip.lineBreaks; ++i) page += automation::View(TextConstants().NewLineText);
  }
  return page;
}

void ConfirmPage(Procedure& frame, std::u16string (*page)()) {
  // The page is built inside the step, so if building fails, MessageText keeps its previous value
  // for the box.
  frame.step([&] { MessageText() = Value::FromText(page()); });
  frame.step([] {
    ConfirmOrEndAtLoadCases(MessageText().get(), MessageStyles().StyleInfoOkCancel.get());
  });
}

}  // namespace

std::u16string LoadCasesTipsPage1() {
  return JoinPage(kPage1);
}
std::u16string LoadCasesTipsPage2() {
  return JoinPage(kPage2);
}

void ShowLoadCasesTips() {
  Procedure frame;
  frame.resumeNext();
  frame.step([] { ScreenUpdatingOff(); });
  frame.step([] { InitialiseMessageStyles(); });
  // The pages are confirmed in order. A Cancel on page 1 stops all running code, so page 2 is not
  // shown.
  ConfirmPage(frame, &LoadCasesTipsPage1);
  ConfirmPage(frame, &LoadCasesTipsPage2);
}

}  // namespace torvane::frame
