/*
 * Answers PageSetup's properties from the page layout kept on its worksheet: each member-table
 * entry reads a layout field into a Variant, or checks an assigned value and stores it. A value
 * out of range or not understood is refused with error 1004 before the field changes, so a refused
 * assignment leaves the layout as it was. Counts may be False for none, and the print area may be
 * False or empty text.
 */
#include "page_setup.h"

#include <array>

#include "members.h"
#include "worksheet.h"

namespace excel {
namespace {

// Inclusive: Zoom takes 10 to 400, so 9 or 401 is refused.
constexpr std::int32_t kLeastZoom = 10;
constexpr std::int32_t kMostZoom = 400;

struct Paper {
  std::int32_t size;
  double width, height;  // points, portrait
};

// The only sizes PaperSize accepts; width and height are portrait points, which PageSize swaps for
// landscape.
constexpr std::array<Paper, 5> kPapers = {{
    {kPaperLetter, 612, 792},
    {5, 612, 1008},
    {8, 841.89, 1190.55},
    {kPaperA4, 595.28, 841.89},
    {11, 419.53, 595.28},
}};

[[noreturn]] void Refuse(const MemberCall& call) {
  automation::Fail(kHostRefused, u"Unable to set the " + std::u16string(call.member()) +
                                     u" property of the PageSetup class");
}

// Only a Boolean False, followed through a reference, counts; 0 is not False, so Zoom = 0 reaches
// the range check and is refused.
bool IsFalse(const VARIANT& input) {
  VARIANT scratch;
  const VARIANT& value = automation::Dereferenced(input, scratch);
  return value.vt == VT_BOOL && value.boolVal == VARIANT_FALSE;
}

// Zoom and the fit-to-pages counts: False, or a whole number within limits.
std::optional<std::int32_t> OptionalCount(const MemberCall& call, std::int32_t least,
                                          std::int32_t most) {
  // False is tested before conversion, so it clears the count instead of being converted to 0.
  if (IsFalse(AssignedValue(call))) return std::nullopt;
  const std::int32_t count = AssignedLong(call);
  if (count < least || count > most) Refuse(call);
  return count;
}

Variant CountValue(const std::optional<std::int32_t>& count) {
  return count ? LongValue(*count) : BooleanValue(false);
}

std::pair<double, double> PageSize(const PageLayout& layout) {
  // A size outside the table takes the same points as the kPaperA4 row.
  const auto paper = PaperPoints(layout.paperSize).value_or(std::pair{595.28, 841.89});
  return layout.orientation == kLandscape ? std::pair{paper.second, paper.first} : paper;
}

void SetMargin(PageLayout& layout, double PageLayout::*margin, const MemberCall& call) {
  const double value = AssignedNumber(call);
  // The margin is tried on a copy and the layout is replaced only when it fits: on Letter portrait
  // (612 wide), a left margin of 300 with a right of 312 makes 612, not below the width, and is
  // refused.
  PageLayout changed = layout;
  changed.*margin = value;
  const auto [width, height] = PageSize(changed);
  if (value < 0 || changed.leftMargin + changed.rightMargin >= width ||
      changed.topMargin + changed.bottomMargin >= height)
    Refuse(call);
  layout = changed;
}

// "$A$1:$P$50", as the host gives a print area.
std::u16string AbsoluteAddress(const CellArea& area) {
  auto corner = [](std::int32_t row, std::int32_t column) {
    return u"$" + ColumnLetters(column) + u"$" + automation::Widen(std::to_string(row));
  };
  return corner(area.top, area.left) + u":" + corner(area.bottom, area.right);
}

}  // namespace

std::optional<std::pair<double, double>> PaperPoints(std::int32_t paperSize) {
  for (const Paper& paper : kPapers) {
    if (paper.size == paperSize) return std::pair{paper.width, paper.height};
  }
  return std::nullopt;
}

PageSetup::PageSetup(std::shared_ptr<HostContext> context, Ref<Worksheet> sheet)
    : HostObject(u"PageSetup", std::move(context)), sheet_(std::move(sheet)) {}

// The layout lives on the worksheet, so this object stores none of its own and sees every change
// made to the sheet's layout.
PageLayout& PageSetup::layout() const {
  return sheet_->pageLayout;
}

// Templates over pointers to members give each flag and margin its reader and writer from one
// body.
struct PageSetupMembers {
  using Field = bool PageLayout::*;
  template <Field field>
  static Variant Flag(PageSetup& p, const MemberCall&) {
    return BooleanValue(p.layout().*field);
  }
  template <Field field>
  static void SetFlag(PageSetup& p, const MemberCall& call) {
    p.layout().*field = AssignedBoolean(call);
  }
  template <double PageLayout::*margin>
  static Variant Margin(PageSetup& p, const MemberCall&) {
    return NumberValue(p.layout().*margin);
  }
  template <double PageLayout::*margin>
  static void SetMargin(PageSetup& p, const MemberCall& call) {
    excel::SetMargin(p.layout(), margin, call);
  }
  static void SetPaperSize(PageSetup& p, const MemberCall& call) {
    const std::int32_t size = AssignedLong(call);
    // Checked against the paper table before storing, so an unknown size leaves the old one in
    // place.
    if (!PaperPoints(size)) Refuse(call);
    p.layout().paperSize = size;
  }
  static Variant PrintArea(PageSetup& p, const MemberCall&) {
    const auto& area = p.layout().printArea;
    return area ? TextValue(AbsoluteAddress(*area)) : BooleanValue(false);
  }
  // An address, or False or the empty text for none.
  static void SetPrintArea(PageSetup& p, const MemberCall& call) {
    // False and the empty text both clear the print area; any other text must parse as an address
    // or is refused.
    if (IsFalse(AssignedValue(call))) {
      p.layout().printArea.reset();
      return;
    }
    const std::u16string address = AssignedText(call);
    if (address.empty()) {
      p.layout().printArea.reset();
      return;
    }
    const auto area = ParseAddress(address);
    if (!area) Refuse(call);
    p.layout().printArea = *area;
  }
  static void SetOrientation(PageSetup& p, const MemberCall& call) {
    const std::int32_t orientation = AssignedLong(call);
    // Only kPortrait or kLandscape; any other number is refused.
    if (orientation != kPortrait && orientation != kLandscape) Refuse(call);
    p.layout().orientation = orientation;
  }
};

namespace {

using P = PageSetupMembers;

const MemberTable<PageSetup> kPageSetupMembers = {
    {u"Zoom", [](PageSetup& p, const MemberCall&) { return CountValue(p.layout().zoom); },
     [](PageSetup& p, const MemberCall& c) {
       p.layout().zoom = OptionalCount(c, kLeastZoom, kMostZoom);
     }},
    {u"FitToPagesWide",
     [](PageSetup& p, const MemberCall&) { return CountValue(p.layout().fitToPagesWide); },
     [](PageSetup& p, const MemberCall& c) {
       // Fit-to-pages counts take 1 to 32767, or False for none.
       p.layout().fitToPagesWide = OptionalCount(c, 1, 32767);
     }},
    {u"FitToPagesTall",
     [](PageSetup& p, const MemberCall&) { return CountValue(p.layout().fitToPagesTall); },
     [](PageSetup& p, const MemberCall& c) {
       p.layout().fitToPagesTall = OptionalCount(c, 1, 32767);
     }},
    {u"PaperSize", [](PageSetup& p, const MemberCall&) { return LongValue(p.layout().paperSize); },
     P::SetPaperSize},
    {u"Orientation",
     [](PageSetup& p, const MemberCall&) { return LongValue(p.layout().orientation); },
     P::SetOrientation},
    {u"CenterHorizontally", P::Flag<&PageLayout::centerHorizontally>,
     P::SetFlag<&PageLayout::centerHorizontally>},
    {u"CenterVertically", P::Flag<&PageLayout::centerVertically>,
     P::SetFlag<&PageLayout::centerVertically>},
    {u"PrintGridlines", P::Flag<&PageLayout::printGridlines>,
     P::SetFlag<&PageLayout::printGridlines>},
    {u"PrintArea", P::PrintArea, P::SetPrintArea},
    {u"LeftMargin", P::Margin<&PageLayout::leftMargin>, P::SetMargin<&PageLayout::leftMargin>},
    {u"RightMargin", P::Margin<&PageLayout::rightMargin>, P::SetMargin<&PageLayout::rightMargin>},
    {u"TopMargin", P::Margin<&PageLayout::topMargin>, P::SetMargin<&PageLayout::topMargin>},
    {u"BottomMargin", P::Margin<&PageLayout::bottomMargin>,
     P::SetMargin<&PageLayout::bottomMargin>},
};

}  // namespace

Variant PageSetup::Answer(const MemberCall& call) {
  // Checked before any member, so reads and writes alike fail as gone once the worksheet has no
  // workbook.
  if (sheet_->workbook() == nullptr) FailGone(TypeName());
  if (auto answer = AnswerFrom(kPageSetupMembers, *this, call)) return std::move(*answer);
  automation::FailUnknownMember(TypeName(), call.member());
}

}  // namespace excel
