#include "workbook/guide_pages.h"

#include <span>

#include "frame/string_table.h"

namespace torvane::workbook {

using namespace host;

namespace {

// The bullet that leads an item. The stored texts are single-byte, so it is
// made at run time.
constexpr std::int32_t kBullet = 0x2022;

// One piece of a page: the line breaks (CR LF) before it, whether a bullet
// leads it, and its text in one or two stored pieces joined with nothing.
struct PagePiece {
  std::int32_t lineBreaksBefore;
  bool bullet;
  TextId first;
  TextId second = T::Empty;
};

constexpr PagePiece kUserGuide[] = {
    {0, false, T::UserGuideTitle},
    {3, true, T::UserGuideItem1},
    {2, true, T::UserGuideItem2},
    {2, true, T::UserGuideItem3a, T::UserGuideItem3b},
    {2, true, T::UserGuideItem4a, T::UserGuideItem4b},
    {2, true, T::UserGuideItem5},
    {2, true, T::UserGuideItem6},
    {2, true, T::UserGuideItem7a, T::UserGuideItem7b},
    {2, true, T::UserGuideItem8},
    {2, true, T::UserGuideItem9},
};

constexpr PagePiece kIntroduction[] = {
    {0, false, T::IntroductionTitle},
    {3, true, T::IntroductionItem1a, T::IntroductionItem1b},
    {2, true, T::IntroductionItem2a, T::IntroductionItem2b},
    {2, true, T::IntroductionItem3},
    {2, true, T::IntroductionItem4},
    {1, false, T::IntroductionClosingA, T::IntroductionClosingB},
};

Value BuildPage(std::span<const PagePiece> pieces) {
  const Value newLine = TextValue(frame::TextConstants().NewLineText);
  const Text bulletText = CharFromCode(kBullet);
  const Value bullet = TextValue(bulletText.get());
  Value page = TextValue(frame::TextConstants().NullText);
  for (const PagePiece& piece : pieces) {
    for (std::int32_t i = 0; i < piece.lineBreaksBefore; ++i) page = Concat(page, newLine);
    if (piece.bullet) page = Concat(page, bullet);
    page = Concat(page, TextValue(Str(piece.first)));
    if (piece.second != T::Empty) page = Concat(page, TextValue(Str(piece.second)));
  }
  return page;
}

}  // namespace

Value UserGuidePage() {
  return BuildPage(kUserGuide);
}

Value IntroductionPage() {
  return BuildPage(kIntroduction);
}

}  // namespace torvane::workbook
