/*
 * Holds values, each with an optional key, and answers Collection members by name; position turns
 * a key or a 1-based number into a list index shared by Item and Remove.
 */
#include "collection.h"

#include "members.h"

namespace excel {

Collection::Collection(std::shared_ptr<HostContext> context)
    : HostObject(u"Collection", std::move(context)) {}

// A text is looked up as a key; anything else becomes a number counted from 1, so with three items
// 3 gives position 2, while 0 or 4 fails.
std::size_t Collection::position(const VARIANT& input) const {
  VARIANT scratch;
  const VARIANT& index = automation::Dereferenced(input, scratch);
  if (index.vt == VT_BSTR) {
    for (std::size_t i = 0; i < items_.size(); ++i) {
      // Items added without a key keep an empty key, which no text index matches.
      if (!items_[i].key.empty() &&
          automation::SameName(items_[i].key, automation::View(index.bstrVal)))
        return i;
    }
    automation::Fail(kInvalidCall, u"Invalid procedure call or argument: no item with the key " +
                                       std::u16string(automation::View(index.bstrVal)));
  }
  const std::int32_t number = automation::LongOf(index);
  if (number < 1 || static_cast<std::size_t>(number) > items_.size())
    automation::Fail(kSubscriptOutOfRange, u"Subscript out of range: no item " +
                                               automation::Widen(std::to_string(number)));
  return static_cast<std::size_t>(number) - 1;
}

Variant Collection::Answer(const MemberCall& call) {
  // Every member is read-only: any assignment is refused as unknown.
  if (call.isPut()) automation::FailUnknownMember(TypeName(), call.member());
  if (call.is(u"Count")) return LongValue(static_cast<std::int32_t>(items_.size()));
  if (call.member().empty() || call.is(u"Item"))
    return items_[position(RequiredArgument(call, 0, u"Index"))].value;
  if (call.is(u"Add")) {
    const VARIANT* key = OptionalArgument(call, 1, u"Key");
    std::u16string text = key != nullptr ? automation::TextOf(*key) : std::u16string();
    // Only a non-empty key is checked for duplicates, and the check runs before the item argument
    // is read.
    for (const Entry& entry : items_) {
      if (!text.empty() && automation::SameName(entry.key, text))
        automation::Fail(457, u"This key is already associated with an element of this collection");
    }
    items_.push_back({Variant::CopyOf(RequiredArgument(call, 0, u"Item")), std::move(text)});
    return Variant();
  }
  if (call.is(u"Remove")) {
    // Each later item moves down one position.
    items_.erase(items_.begin() +
                 static_cast<std::ptrdiff_t>(position(RequiredArgument(call, 0, u"Index"))));
    return Variant();
  }
  if (call.is(u"_NewEnum")) {
    // For Each receives a zero-based array of copies; the SafeArray wrapper frees it on failure
    // until release hands it to the returned Variant.
    const SAFEARRAYBOUND bound{static_cast<std::uint32_t>(items_.size()), 0};
    automation::SafeArray array(SafeArrayCreate(VT_VARIANT, 1, &bound));
    if (array.get() == nullptr) automation::Fail(7, u"Out of memory");
    auto* elements = static_cast<VARIANT*>(array.get()->pvData);
    for (std::size_t i = 0; i < items_.size(); ++i)
      VariantCopy(&elements[i], &items_[i].value.get());
    VARIANT value = automation::MakeEmpty();
    value.vt = VT_ARRAY | VT_VARIANT;
    value.parray = array.release();
    return Variant::Adopt(value);
  }
  automation::FailUnknownMember(TypeName(), call.member());
}

}  // namespace excel
