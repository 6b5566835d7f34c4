// The program's texts: the string table slots that the runtime fills at
// start-up from the stored table, and the ten text constants.
#pragma once

#include "frame/text_ids.h"
#include "platform/automation/types.h"

namespace torvane::frame {

constexpr std::size_t kStringSlotCount = kTextCount;

// The first of the slots; the runtime fills all of them.
BSTR* StringSlots();
// Frees every slot and leaves it empty (at TearDown; a binding fills them again).
void FreeStringSlots();

struct TextConstantSet {
  BSTR BackspaceText;
  BSTR CrText;
  BSTR CrLfText;
  BSTR FormFeedText;
  BSTR LfText;
  BSTR NewLineText;
  BSTR NulCharText;
  BSTR NullText;
  BSTR TabText;
  BSTR VerticalTabText;
};

TextConstantSet& TextConstants();
void CreateTextConstants();
void FreeTextConstants();

}  // namespace torvane::frame
