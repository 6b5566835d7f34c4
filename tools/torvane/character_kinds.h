// The kinds of character the front end treats apart from other text: those
// that break a line, reorder it, are no text to exchange, or cannot be seen.
// Data that the analysis program reads and the PDF prints (the comment, the
// table's fields, the project's values) may hold none that breaks or reorders
// a line, nor a noncharacter; a message shows each of them, and each invisible
// one, as an escape.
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

// A noncharacter (U+FDD0 to U+FDEF, and the last two code points of every
// plane: U+FFFE, U+FFFF, U+1FFFE, U+1FFFF, ... U+10FFFF): kept for a
// program's own use and never exchanged as text. The PDF's text takes none
// (cairo refuses the string as not valid UTF-8).
constexpr bool IsNoncharacter(char32_t c) {
  return (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE;
}

// A default-ignorable code point (Unicode's Default_Ignorable_Code_Point:
// U+00AD, U+115F, U+180E, U+200B to U+200F, U+FEFF, the variation selectors,
// ...): drawn as nothing, so that two texts look the same that are not.
bool IsDefaultIgnorable(char32_t c);

// What data may not hold: a control character, a line or paragraph separator,
// a direction control or a noncharacter. Escaping them would change the data.
inline bool IsRefusedInData(char32_t c) {
  return IsControlCharacter(c) || IsLineOrParagraphSeparator(c) || IsDirectionControl(c) ||
         IsNoncharacter(c);
}

// "a control character (U+000A)", "a line or paragraph separator (U+2028)",
// "a direction control (U+202E)" or "a noncharacter (U+FFFE)" for a character
// that data may not hold.
std::string RefusedCharacterFault(char32_t c);

// "U+0041", "U+1FFFE": the code point in at least four hexadecimal digits.
std::string CodePointName(char32_t c);

}  // namespace torvane_cli
