// The fixed-decimals worksheet function.
#include "services_workbook.h"

namespace services_test {
namespace {

using FixedText = ServicesWorkbook;

TEST_F(FixedText, GivesTheHostsTextUnchangedAndLeavesTheDecimals) {
  float decimals = 2;
  // The host's text "1,234.57" comes back verbatim, and decimals stays 2.
  const Variant result = Variant::Adopt(m6u5f7sji7hczv(1234.567f, &decimals));
  ASSERT_EQ(result.type(), VT_BSTR);
  EXPECT_EQ(automation::View(result.get().bstrVal), u"1,234.57");
  EXPECT_EQ(decimals, 2.0f);
  const auto* call = app->recorder().callsOf(u"Fixed").at(0);
  ASSERT_EQ(call->arguments.size(), 2u);
  // Both arguments reach Fixed by reference as floats.
  EXPECT_EQ(call->arguments[0].type, VT_BYREF | VT_R4);
  EXPECT_EQ(call->arguments[1].type, VT_BYREF | VT_R4);
}

TEST_F(FixedText, ARefusalGivesEmptyNotTheErrorValue) {
  float decimals = 200;
  // With 200 decimals the result is expected to be empty, not an error value.
  const Variant result = Variant::Adopt(m6u5f7sji7hczv(1.5f, &decimals));
  EXPECT_TRUE(result.isEmpty());
}

}  // namespace
}  // namespace services_test
