// An output that is also an input: the outputs after it read its new text.
#include <gtest/gtest.h>

#include <array>

#include "platform/automation/owners.h"
#include "strings/builders.h"

namespace {

using namespace torvane::strings;

TEST(BuilderAliasing, OutputsAfterAnAliasedOutputReadItsNewText) {
  std::array<automation::Text, 37> texts;
  texts[0] = automation::Text(u"7");   // combination number
  texts[1] = automation::Text(u"*");   // comment character
  texts[2] = automation::Text(u"DL");  // load type of slot 1
  std::array<BSTR*, 37> references{};
  for (std::size_t i = 0; i < texts.size(); ++i) references[i] = texts[i].address();
  // The header of {1} (parameter 25) goes into the combination number (parameter 2).
  references[23] = references[0];
  RunBuilder(BuilderOf(BuilderId::SingleCaseStrings), references);
  EXPECT_EQ(texts[0].view(), u"* LOAD COMB 7 ( DL)");
  EXPECT_EQ(texts[24].view(), u"* LOAD COMB * LOAD COMB 7 ( DL) ( )");
}

}  // namespace
