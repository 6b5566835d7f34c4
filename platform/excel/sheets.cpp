/*
 * Serves the Sheets collection of a workbook, or of a group of its sheets picked by Item with a
 * list. Every lookup goes through one(), which takes a name or a 1-based position. item() builds a
 * new collection when it is given a list, and Answer dispatches each member call, failing first
 * when the workbook is closed.
 */
#include "application.h"
#include "members.h"
#include "workbook.h"

namespace excel {
namespace {

std::vector<Worksheet*> Plain(const std::vector<Ref<Worksheet>>& sheets) {
  std::vector<Worksheet*> plain;
  for (const auto& sheet : sheets) plain.push_back(sheet.get());
  return plain;
}

}  // namespace

SheetCollection::SheetCollection(std::shared_ptr<HostContext> context, Ref<Workbook> workbook,
                                 std::optional<std::vector<Ref<Worksheet>>> group)
    : HostObject(u"Sheets", std::move(context)),
      workbook_(std::move(workbook)),
      group_(std::move(group)) {}

// Raw pointers in collection order, in the form that Select and _NewEnum take.
std::vector<Worksheet*> SheetCollection::members() const {
  return Plain(sheetRefs());
}

Worksheet& SheetCollection::one(const VARIANT& input) const {
  VARIANT scratch;
  const VARIANT& key = automation::Dereferenced(input, scratch);
  const std::vector<Ref<Worksheet>>& sheets = sheetRefs();
  // A string key is matched against each sheet's name with SameName, and the first match wins. Any
  // other key is read as a 1-based position, so 1 is the first sheet, and 0 or Count + 1 fail with
  // subscript out of range.
  if (key.vt == VT_BSTR) {
    const std::u16string_view name = automation::View(key.bstrVal);
    for (const Ref<Worksheet>& sheet : sheets) {
      if (automation::SameName(sheet->name(), name)) return *sheet;
    }
    automation::Fail(kSubscriptOutOfRange, u"Subscript out of range: there is no sheet named '" +
                                               std::u16string(name) + u"'");
  }
  const std::int32_t index = automation::LongOf(key);
  if (index < 1 || static_cast<std::size_t>(index) > sheets.size())
    automation::Fail(kSubscriptOutOfRange, u"Subscript out of range: there is no sheet " +
                                               automation::Widen(std::to_string(index)));
  return *sheets[static_cast<std::size_t>(index) - 1];
}

Variant SheetCollection::item(const VARIANT& input) const {
  VARIANT scratch;
  const VARIANT& key = automation::Dereferenced(input, scratch);
  // A key without the array flag names one sheet. An array must have one dimension, and its
  // elements may be variants, strings or longs, each resolved by one() in order. Array("A", 2)
  // gives a group of the sheet named A and the second sheet, and an entry that is repeated appears
  // twice.
  if ((key.vt & VT_ARRAY) == 0) return ObjectValue(&one(key));
  const SAFEARRAY* array = key.parray;
  if (array == nullptr || array->cDims != 1)
    automation::Fail(kTypeMismatch, u"Type mismatch: give sheets as a list of names or positions");
  std::vector<Ref<Worksheet>> group;
  // Elements are read from the start of the data for cElements entries; the array's lower bound
  // plays no part.
  for (std::uint32_t i = 0; i < array->rgsabound[0].cElements; ++i) {
    VARIANT element = automation::MakeEmpty();
    if (array->elementType == VT_VARIANT) {
      element = static_cast<const VARIANT*>(array->pvData)[i];
    } else if (array->elementType == VT_BSTR) {
      element.vt = VT_BSTR;
      element.bstrVal = static_cast<BSTR*>(array->pvData)[i];
    } else if (array->elementType == VT_I4) {
      element = automation::MakeLong(static_cast<const std::int32_t*>(array->pvData)[i]);
    } else {
      automation::Fail(kTypeMismatch, u"Type mismatch: give sheets as names or positions");
    }
    group.emplace_back(&one(element));  // `element` borrows the array's values
  }
  // The group shares this collection's context and workbook.
  auto collection =
      automation::MakeObject<SheetCollection>(sharedContext(), workbook_, std::move(group));
  return ObjectValue(collection.get());
}

Variant SheetCollection::Answer(const MemberCall& call) {
  if (workbook_->closed()) FailGone(TypeName());
  if (call.isPut()) automation::FailUnknownMember(TypeName(), call.member());
  if (call.is(u"Count")) return LongValue(static_cast<std::int32_t>(sheetRefs().size()));
  // An empty member name is the default member, so Sheets(2) acts as Sheets.Item(2).
  if (call.member().empty() || call.is(u"Item")) return item(RequiredArgument(call, 0, u"Index"));
  if (call.is(u"_NewEnum")) {
    const std::vector<Worksheet*> sheets = members();
    return Enumeration(std::vector<IDispatch*>(sheets.begin(), sheets.end()));
  }
  if (call.is(u"Select")) {
    const VARIANT* replace = OptionalArgument(call, 0, u"Replace");
    // Leaving out Replace counts as True.
    workbook_->selectSheets(members(), replace == nullptr || automation::BooleanOf(*replace));
    return Variant();
  }
  if (call.is(u"Application")) return ObjectValue(context().application);
  if (call.is(u"Parent")) return ObjectValue(workbook_.get());
  automation::FailUnknownMember(TypeName(), call.member());
}

}  // namespace excel
