// UTF-8 <-> UTF-16: well-formed texts round trip; each classic malformed
// form becomes U+FFFD without taking the byte after it.
#include "platform/automation/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using automation::Narrow;
using automation::Widen;

// Each text goes to UTF-8 and back unchanged; a failure prints the narrowed bytes. The list covers
// the empty text, two-byte, three-byte and surrogate-pair characters, and U+FFFD and U+FFFF, which
// must pass as ordinary characters.
TEST(Utf8, WellFormedTextsRoundTrip) {
  const std::u16string texts[] = {u"",           u"DL+1.6 IL",        u"M\u00fcller",
                                  u"\u20ac 1.2", u"\U0001F3D7 crane", u"\uFFFD\uFFFF"};
  for (const std::u16string& text : texts) {
    EXPECT_EQ(Widen(Narrow(text)), text) << Narrow(text);
  }
  // U+10FFFF, the highest code point, must narrow to its four-byte form with lead byte F4.
  EXPECT_EQ(Narrow(u"\U0010FFFF"), "\xF4\x8F\xBF\xBF");
}

// A label for the failure message, the malformed bytes, and the UTF-16 text that Widen must give
// for them.
struct MalformedCase {
  const char* what;
  std::string narrow;
  std::u16string wide;
};

// Overlong forms, encoded surrogates and values past U+10FFFF give one U+FFFD per byte, while a
// truncated sequence gives one U+FFFD in all; the byte that breaks a sequence starts the next
// read, as the slash, "1.2" and C3 BC cases show.
TEST(Utf8, WidenReplacesEachMalformedPartAndKeepsTheByteAfterIt) {
  const MalformedCase cases[] = {
      {"Latin-1 byte", "M\xfcller", u"M\uFFFDller"},
      {"lead byte before a slash", "LC\xC3/01", u"LC\uFFFD/01"},
      {"stray continuation bytes",
       "a\x80\xBF"
       "b",
       u"a\uFFFD\uFFFDb"},
      {"overlong two bytes", "\xC0\xAF", u"\uFFFD\uFFFD"},
      {"overlong two bytes, C1", "\xC1\xBF", u"\uFFFD\uFFFD"},
      {"overlong three bytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
      {"overlong four bytes", "\xF0\x80\x80\xAF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"encoded high surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
      {"encoded low surrogate", "\xED\xBF\xBF", u"\uFFFD\uFFFD\uFFFD"},
      {"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"F5 lead", "\xF5\x80", u"\uFFFD\uFFFD"},
      {"FE and FF",
       "\xFE\xFF"
       "x",
       u"\uFFFD\uFFFDx"},
      {"two-byte form cut at the end", "ab\xC3", u"ab\uFFFD"},
      {"three-byte form cut at the end", "\xE2\x82", u"\uFFFD"},
      {"four-byte form cut at the end", "\xF0\x9F\x8F", u"\uFFFD"},
      {"three-byte form cut before ASCII",
       "\xE2\x82"
       "1.2",
       u"\uFFFD"
       "1.2"},
      {"four-byte form cut before a lead", "\xF0\x9F\xC3\xBC", u"\uFFFD\u00fc"},
      {"well-formed after malformed", "\x80\xE2\x82\xAC", u"\uFFFD\u20ac"},
  };
  for (const MalformedCase& c : cases) {
    EXPECT_EQ(Widen(c.narrow), c.wide) << c.what;
  }
}

// A lone surrogate of either kind narrows to EF BF BD, the UTF-8 form of U+FFFD. In the fourth
// case the first high surrogate is lone and the pair after it stays whole as U+10000; a low before
// a high pairs with nothing.
TEST(Utf8, NarrowReplacesUnpairedSurrogates) {
  const std::pair<std::u16string, std::string> cases[] = {
      {u"a\xD800", "a\xEF\xBF\xBD"},
      {u"\xDC00"
       u"b",
       "\xEF\xBF\xBD"
       "b"},
      {u"\xD800"
       u"b",
       "\xEF\xBF\xBD"
       "b"},
      {u"\xD800\xD800\xDC00", "\xEF\xBF\xBD\xF0\x90\x80\x80"},
      {u"\xDC00\xD800", "\xEF\xBF\xBD\xEF\xBF\xBD"},
  };
  for (const auto& [wide, narrow] : cases) {
    EXPECT_EQ(Narrow(wide), narrow);
  }
}

}  // namespace
