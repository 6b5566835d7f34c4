// Text that a message of the front end repeats (a value of the command line, a
// file's name or path, a field of a file, a picture's path in the host's
// words): shown so that nothing in it acts on the terminal. An escape sequence
// could recolour the terminal or rewrite what it shows, a direction control
// reverse the line after it, and a byte that is not UTF-8 could take the
// characters after it.
#pragma once

#include <string>
#include <string_view>

namespace torvane_cli {

// `text` with each control character shown as an escape: a C0 control or DEL
// as \xNN (ESC as \x1B), a C1 control (U+0080 to U+009F) as \uNNNN; so is the
// line separator U+2028 and the paragraph separator U+2029, which start a line
// for a reader that splits lines the Unicode way; each direction control
// (U+061C, U+200E, U+200F, U+202A to U+202E, U+2066 to U+2069, \u202E for the
// right-to-left override), which would reorder the rest of the line on a
// terminal that follows it; each noncharacter (\uFFFE, \U0010FFFF), which is
// no text to exchange; each other default-ignorable code point (U+00AD,
// U+034F, U+200B, U+3164, U+FEFF, the variation selectors, ...; one past
// U+FFFF as \UNNNNNNNN), which is drawn as nothing; and each byte that is not
// part of a well-formed UTF-8 sequence as \xNN. A backslash is shown as \\,
// so that the user's own "\u202E" reads otherwise than the escape of U+202E.
// Every other character is kept as it is.
std::string ShownText(std::string_view text);

}  // namespace torvane_cli
