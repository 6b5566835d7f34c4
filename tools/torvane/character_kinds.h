// The kinds of character the front end treats apart from other text: those
// that break a line, reorder it, or cannot be seen. Data that the analysis
// program reads (the comment, the table's fields, the project's values) may
// hold none that breaks or reorders a line; a message shows each of them, and
// each invisible one, as an escape.
#pragma once

#include <string>

namespace torvane_cli {

// A control character: a C0 control (NUL to US: line breaks and TAB among
// them), DEL or a C1 control (U+0080 to U+009F). In a field or a value it
// would break the line it is printed on, cut the text short, or act on the
// terminal that shows it.
constexpr bool IsControlCharacter(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// The line separator U+2028 and the paragraph separator U+2029: a terminal
// shows them in the line, but a reader that splits lines the Unicode way
// (Python's splitlines, JavaScript, many editors and log viewers) starts a new
// line at each.
constexpr bool IsLineOrParagraphSeparator(char32_t c) {
  return c == 0x2028 || c == 0x2029;
}

// A direction control (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to
// U+2069): a terminal that follows it shows the rest of the line reordered.
bool IsDirectionControl(char32_t c);

// A default-ignorable code point (Unicode's Default_Ignorable_Code_Point:
// U+00AD, U+115F, U+180E, U+200B to U+200F, U+FEFF, the variation selectors,
// ...): drawn as nothing, so that two texts look the same that are not.
bool IsDefaultIgnorable(char32_t c);

// What data may not hold: a control character, a line or paragraph separator,
// or a direction control. Escaping them would change the data.
inline bool IsRefusedInData(char32_t c) {
  return IsControlCharacter(c) || IsLineOrParagraphSeparator(c) || IsDirectionControl(c);
}

// "a control character (U+000A)", "a line or paragraph separator (U+2028)" or
// "a direction control (U+202E)" for a character that data may not hold.
std::string RefusedCharacterFault(char32_t c);

}  // namespace torvane_cli
