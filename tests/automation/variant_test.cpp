// VARIANT layout, round trips and conversions; BSTR; SAFEARRAY bounds.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/automation/dispatch_object.h"

namespace {

using automation::Variant;

// Values pass to the host in this layout: the type tag first, the value at byte 8, and 16 bytes in
// all on 32-bit builds or 24 on 64-bit ones.
TEST(Layout, MatchesTheHostsVariant) {
  EXPECT_EQ(offsetof(VARIANT, vt), 0u);
  EXPECT_EQ(offsetof(VARIANT, dblVal), 8u);
  EXPECT_EQ(sizeof(VARIANT), sizeof(void*) == 8 ? 24u : 16u);
}

TEST(Bstr, HasItsLengthPrefixAndTerminatorAndNullReadsEmpty) {
  BSTR text = SysAllocStringLen(u"abc", 3);
  std::uint32_t prefix = 0;
  // The four bytes before the characters count bytes, not characters: three UTF-16 characters give
  // 6.
  std::memcpy(&prefix, reinterpret_cast<char*>(text) - 4, 4);
  EXPECT_EQ(prefix, 6u);
  EXPECT_EQ(text[3], u'\0');
  EXPECT_EQ(SysStringLen(text), 3u);
  SysFreeString(text);
  // A null BSTR reads as an empty text, both for its length and through View.
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  EXPECT_EQ(automation::View(nullptr), u"");
}

// By value, by reference and as an out-parameter: the same text comes back.
TEST(Variant, RoundTripsByValueByReferenceAndOut) {
  std::int16_t i2 = 12;
  std::int32_t i4 = -7;
  double r8 = 0.1;
  BSTR bstr = SysAllocString(u"1.0");
  VARIANT_BOOL flag = VARIANT_TRUE;
  // Each entry refers through VT_BYREF to a local above, so those locals must outlive the loop;
  // the expected text is how ToText shows the referred value, a boolean as True.
  const std::vector<std::pair<VARIANT, const char16_t*>> references = {
      {[&] {
         VARIANT v = automation::MakeEmpty();
         v.vt = VT_BYREF | VT_I2;
         v.piVal = &i2;
         return v;
       }(),
       u"12"},
      {[&] {
         VARIANT v = automation::MakeEmpty();
         v.vt = VT_BYREF | VT_I4;
         v.plVal = &i4;
         return v;
       }(),
       u"-7"},
      {[&] {
         VARIANT v = automation::MakeEmpty();
         v.vt = VT_BYREF | VT_R8;
         v.pdblVal = &r8;
         return v;
       }(),
       u"0.1"},
      {[&] {
         VARIANT v = automation::MakeEmpty();
         v.vt = VT_BYREF | VT_BSTR;
         v.pbstrVal = &bstr;
         return v;
       }(),
       u"1.0"},
      {[&] {
         VARIANT v = automation::MakeEmpty();
         v.vt = VT_BYREF | VT_BOOL;
         v.pboolVal = &flag;
         return v;
       }(),
       u"True"},
  };
  for (const auto& [reference, text] : references) {
    EXPECT_EQ(automation::ToText(reference).value, text);
    Variant copied = Variant::CopyOf(reference);  // out-parameter: the value it refers to
    // CopyOf drops the VT_BYREF bit, so the copy carries the plain type of the value referred to.
    EXPECT_EQ(copied.type(), reference.vt & ~VT_BYREF);
    EXPECT_EQ(automation::ToText(copied.get()).value, text);
  }
  // An empty Variant reads as an empty text; Single and Double print as typed, 0.75 and -0.9.
  const std::vector<std::pair<Variant, const char16_t*>> values = {
      {Variant(), u""},
      {Variant::FromInteger(12), u"12"},
      {Variant::FromLong(2147483647), u"2147483647"},
      {Variant::FromSingle(0.75f), u"0.75"},
      {Variant::FromDouble(1.5), u"1.5"},
      {Variant::FromDouble(-0.9), u"-0.9"},
      {Variant::FromText(u"1.0"), u"1.0"},
      {Variant::FromBoolean(false), u"False"},
  };
  for (const auto& [value, text] : values) {
    // The copy, not the original, is read, so a copied Variant must still hold the value.
    Variant copy = value;
    EXPECT_EQ(automation::ToText(copy.get()).value, text);
  }
  // The test allocated bstr itself and frees it after the last use through the references.
  SysFreeString(bstr);
}

// Each failed conversion reports an error code instead of a value: a text that is no number, a
// Long past the 16-bit range (40000 > 32767), an error value, and Null as text. Empty converts to
// 0, and spaces around a number are skipped.
TEST(Conversion, FailsCleanlyOnWhatDoesNotConvert) {
  EXPECT_EQ(automation::ToDouble(Variant::FromText(u"abc").get()).error, automation::kTypeMismatch);
  EXPECT_EQ(automation::ToInteger(Variant::FromLong(40000).get()).error, automation::kOverflow);
  EXPECT_EQ(automation::ToLong(Variant::FromError(2015).get()).error, automation::kTypeMismatch);
  VARIANT null = automation::MakeEmpty();
  null.vt = VT_NULL;
  EXPECT_EQ(automation::ToText(null).error, automation::kInvalidUseOfNull);
  EXPECT_EQ(automation::ToDouble(Variant().get()).value, 0.0);
  EXPECT_EQ(automation::ToBoolean(Variant::FromText(u"True").get()).value, VARIANT_TRUE);
  EXPECT_EQ(automation::ToInteger(Variant::FromText(u" 42 ").get()).value, 42);
  EXPECT_EQ(automation::ToInteger(Variant::FromDouble(2.5).get()).value, 2);  // half to even
  // One second as a date is 1/86400 of a day.
  EXPECT_EQ(automation::ToDate(Variant::FromText(u"00:00:01").get()).value, 1.0 / 86400.0);
}

// A text that reads as a number equals that number; texts compare by their characters with case
// counting; Empty equals the empty text; and 1.5 is below 2 across Double and Long.
TEST(Comparison, NumbersAsNumbersTextsExactly) {
  EXPECT_EQ(automation::Compare(Variant::FromText(u"1").get(), Variant::FromInteger(1).get()).value,
            0);
  EXPECT_NE(automation::Compare(Variant::FromText(u"a").get(), Variant::FromText(u"A").get()).value,
            0);
  EXPECT_EQ(automation::Compare(Variant().get(), Variant::FromText(u"").get()).value, 0);
  EXPECT_LT(automation::Compare(Variant::FromDouble(1.5).get(), Variant::FromLong(2).get()).value,
            0);
}

TEST(SafeArray, KnowsItsBoundsAndRefusesIndicesOutsideThem) {
  // Each bound is {count, lower bound}: the first dimension has 3 elements from 1, so bounds 1 to
  // 3; the second has 2 from 0.
  const SAFEARRAYBOUND bounds[2] = {{3, 1}, {2, 0}};
  automation::SafeArray array(SafeArrayCreate(VT_BSTR, 2, bounds));
  std::int32_t low = 0, high = 0;
  ASSERT_EQ(SafeArrayGetLBound(array.get(), 1, &low), S_OK);
  ASSERT_EQ(SafeArrayGetUBound(array.get(), 1, &high), S_OK);
  EXPECT_EQ(low, 1);
  EXPECT_EQ(high, 3);
  void* element = nullptr;
  // {3, 1} is the last index of each dimension; {4, 0} is one past the first dimension's upper
  // bound.
  const std::int32_t inside[2] = {3, 1}, outside[2] = {4, 0};
  EXPECT_EQ(SafeArrayPtrOfIndex(array.get(), inside, &element), S_OK);
  *static_cast<BSTR*>(element) = SysAllocString(u"kept");
  EXPECT_EQ(SafeArrayPtrOfIndex(array.get(), outside, &element), DISP_E_BADINDEX);
  // The array has no third dimension, so asking for its bound fails in the same way.
  EXPECT_EQ(SafeArrayGetUBound(array.get(), 3, &high), DISP_E_BADINDEX);
}

// A stub object that counts its references.
class Counted final : public automation::DispatchObject {
 public:
  Counted() : DispatchObject(u"Counted") {}

 protected:
  // Self returns this object in a Variant, which takes a reference; for any other member the call
  // ends in FailUnknownMember.
  Variant Dispatch(const automation::MemberCall& call) override {
    if (call.is(u"Self")) return Variant::FromObject(this);
    automation::FailUnknownMember(u"Counted", call.member());
  }
};

// The counts trace ownership: the holder from MakeObject is 1, the held Variant and its copy raise
// it to 3, the Self result to 4, and VariantClear of that result brings it back to 3.
TEST(References, CopiesAndClearsBalanceAndFailuresReportTheirDescription) {
  auto object = automation::MakeObject<Counted>();
  {
    Variant held = Variant::FromObject(object.get());
    Variant copy = held;
    EXPECT_EQ(object->referenceCount(), 3u);
    VARIANT result = automation::MakeEmpty();
    const DispatchArguments none{nullptr, 0, nullptr, 0};
    EXPECT_EQ(object->Invoke(u"Self", InvokeKind::PropertyGet, none, &result, nullptr), S_OK);
    EXPECT_EQ(object->referenceCount(), 4u);
    VariantClear(&result);
    ExceptionInfo error{0, nullptr};
    // An unknown member gives a failing result and fills error with the not-supported number and a
    // description naming the member, which the caller frees.
    EXPECT_LT(object->Invoke(u"Nope", InvokeKind::Method, none, &result, &error), 0);
    EXPECT_EQ(error.number, automation::kObjectDoesNotSupport);
    EXPECT_NE(automation::View(error.description).find(u"Nope"), std::u16string_view::npos);
    SysFreeString(error.description);
  }
  // Leaving the block destroys held and copy, so only the holder's reference remains.
  EXPECT_EQ(object->referenceCount(), 1u);
}

}  // namespace
