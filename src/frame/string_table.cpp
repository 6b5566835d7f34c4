#include "frame/string_table.h"

#include <array>

#include "host/host.h"
#include "platform/automation/bstr.h"

namespace torvane::frame {
namespace {

std::array<BSTR, kStringSlotCount> slots{};
TextConstantSet constants{};

BSTR Make(std::u16string_view text) {
  return SysAllocStringLen(text.data(), static_cast<std::uint32_t>(text.size()));
}

}  // namespace

BSTR* StringSlots() {
  return slots.data();
}

TextConstantSet& TextConstants() {
  return constants;
}

void FreeStringSlots() {
  for (BSTR& slot : slots) {
    SysFreeString(slot);
    slot = nullptr;
  }
}

void CreateTextConstants() {
  FreeTextConstants();
  constants.BackspaceText = Make(u"\u0008");
  constants.CrText = Make(u"\r");
  constants.CrLfText = Make(u"\r\n");
  constants.FormFeedText = Make(u"\u000C");
  constants.LfText = Make(u"\n");
  constants.NewLineText = Make(u"\r\n");
  // The explicit length of 1 keeps the NUL character; the plain literal alone would give an empty
  // view.
  constants.NulCharText = Make(std::u16string_view(u"\0", 1));
  constants.NullText = nullptr;
  constants.TabText = Make(u"\t");
  constants.VerticalTabText = Make(u"\u000B");
}

void FreeTextConstants() {
  for (BSTR* text :
       {&constants.BackspaceText, &constants.CrText, &constants.CrLfText, &constants.FormFeedText,
        &constants.LfText, &constants.NewLineText, &constants.NulCharText, &constants.NullText,
        &constants.TabText, &constants.VerticalTabText}) {
    SysFreeString(*text);
    *text = nullptr;
  }
}

}  // namespace torvane::frame

namespace torvane::host {

BSTR Str(TextId id) {
  return frame::StringSlots()[static_cast<std::size_t>(id)];
}

}  // namespace torvane::host
