// The builders' entry points give the same outputs as a direct call, write
// through by-reference texts only, and switch the host's screen updating off.
#include <array>
#include <vector>

#include "strings/builders.h"
#include "support/bound_library.h"

extern "C" void TORVANE_STDCALL i2gtnaikiu1y4a(
    std::int16_t*, VARIANT*, VARIANT*, VARIANT*, VARIANT*, VARIANT*, VARIANT*, VARIANT*, VARIANT*,
    VARIANT*, VARIANT*, VARIANT*, VARIANT*, VARIANT*, VARIANT*, VARIANT*, VARIANT*, VARIANT*,
    VARIANT*, VARIANT*, VARIANT*, VARIANT*, VARIANT*, VARIANT*, VARIANT*, VARIANT*, VARIANT*,
    VARIANT*, VARIANT*, VARIANT*, VARIANT*, VARIANT*, VARIANT*, VARIANT*, VARIANT*, VARIANT*,
    VARIANT*, VARIANT*);

namespace frame_test {
namespace {

// Row texts of the single-case builder: combination 2001, comment "*", slot 4
// holding LL 103 1.6, the other slots empty.
std::array<std::u16string, 23> RowTexts() {
  std::array<std::u16string, 23> texts{};
  texts[0] = u"2001";
  texts[1] = u"*";
  texts[2 + 3] = u"LL";
  texts[9 + 3] = u"103";
  texts[16 + 3] = u"1.6";
  return texts;
}

using BuilderEntries = BoundLibrary;

TEST_F(BuilderEntries, GiveTheDirectCallsOutputsThroughByReferenceTexts) {
  const auto row = RowTexts();
  // Direct call.
  std::array<BSTR, 37> direct{};
  for (std::size_t i = 0; i < row.size(); ++i) direct[i] = automation::AllocText(row[i]);
  std::array<BSTR*, 37> directRefs{};
  for (std::size_t i = 0; i < direct.size(); ++i) directRefs[i] = &direct[i];
  torvane::strings::RunBuilderProcedure(torvane::strings::BuilderId::SingleCaseStrings, directRefs);

  // Through the entry point: inputs by value, outputs by reference.
  std::array<automation::Variant, 37> byValue;
  std::array<BSTR, 37> callerTexts{};
  std::array<VARIANT, 37> arguments{};
  for (std::size_t i = 0; i < 37; ++i) {
    if (i < row.size()) {
      byValue[i] = automation::Variant::FromText(row[i]);
      arguments[i] = byValue[i].get();
    } else {
      callerTexts[i] = automation::AllocText(u"old");
      arguments[i] = automation::MakeEmpty();
      arguments[i].vt = VT_BYREF | VT_BSTR;
      arguments[i].pbstrVal = &callerTexts[i];
    }
  }
  std::int16_t rowCounter = 17;
  VARIANT* a = arguments.data();
  application->properties[u"ScreenUpdating"] = automation::Variant::FromBoolean(true);
  i2gtnaikiu1y4a(&rowCounter, &a[0], &a[1], &a[2], &a[3], &a[4], &a[5], &a[6], &a[7], &a[8],
                 &a[9], &a[10], &a[11], &a[12], &a[13], &a[14], &a[15], &a[16], &a[17], &a[18],
                 &a[19], &a[20], &a[21], &a[22], &a[23], &a[24], &a[25], &a[26], &a[27], &a[28],
                 &a[29], &a[30], &a[31], &a[32], &a[33], &a[34], &a[35], &a[36]);

  EXPECT_EQ(rowCounter, 17);
  EXPECT_EQ(automation::View(callerTexts[23 + 3]), u"* LOAD COMB 2001 (1.6 LL)");
  EXPECT_EQ(automation::View(callerTexts[30 + 3]), u"103 1.6");
  EXPECT_EQ(automation::View(callerTexts[23]), u"* LOAD COMB 2001 ( )");
  for (std::size_t i = row.size(); i < 37; ++i)
    EXPECT_EQ(automation::View(callerTexts[i]), automation::View(direct[i])) << "parameter " << i + 2;
  EXPECT_EQ(automation::ToBoolean(application->properties[u"ScreenUpdating"].get()).value, 0);
  for (BSTR text : direct) SysFreeString(text);
  for (BSTR text : callerTexts) SysFreeString(text);
}

}  // namespace
}  // namespace frame_test
