// The limits of what the front end takes, each checked before the input costs
// more than the limit allows; the README's section on input limits lists them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/pictures/picture_limits.h"

namespace torvane_cli {

// The comment list offers one character; a few more are taken as the user's
// own mark, a longer text is refused (it is copied into every combination).
inline constexpr std::size_t kMaxCommentLength = 8;

// The size of each file option's file, checked before it is read.
inline constexpr std::uintmax_t kMaxProjectFileBytes = std::uintmax_t{1} << 20;  // 1 MiB
inline constexpr std::uintmax_t kMaxTableFileBytes = std::uintmax_t{16} << 20;   // 16 MiB
// A picture file: what the host itself reads at most (20 MiB), refused here
// before the host opens it.
inline constexpr std::uintmax_t kMaxPictureFileBytes = excel::kMaxPictureFileBytes;

// The host counts the characters of a text in UTF-16 units, and so does each
// limit below given in characters: a message of one says so.
inline constexpr const char* kCountedAsTheHostCounts =
    " (a character past U+FFFF, an emoji say, counts twice)";

// The most characters a cell holds: a project value is stored in a cell of
// sheet "FormData", a field of the table in a cell of sheet "Load Cases".
inline constexpr std::size_t kMaxCellCharacters = 32767;
inline constexpr const char* kLongerThanACell =
    "more than 32,767 characters, more than a cell holds";

// The PDF is named after the member designation, with ".pdf" after it, and a
// file name holds 255 bytes: a longer designation could not name it.
inline constexpr std::size_t kMaxFileNameBytes = 255;
inline constexpr std::size_t kMaxDesignationBytes = kMaxFileNameBytes - 4;  // ".pdf"

// The input table: sheet rows 3 to 502, columns A to W.
inline constexpr std::size_t kMaxRows = 500;
inline constexpr std::size_t kMaxFields = 23;

// A combination's header joins the comment, the combination number and each
// load case's factor and load type into one cell: with these limits the
// longest header (8 + 24 + 7 x (24 + 255) and its separators) fits a cell.
inline constexpr std::size_t kMaxLoadTypeCharacters = 255;
inline constexpr std::size_t kMaxNumberCharacters = 24;

}  // namespace torvane_cli
