// Reads the project information that the front end types into the form
// fmProInf: one `field = value` line per field (UTF-8, a byte-order mark at a
// line's start skipped, lines ending at LF, CR LF or CR); blank lines and lines
// starting with '#' are ignored, blanks (spaces and TABs) around '=' and around
// each value are removed; a line without '=' is named with what it starts with,
// and a field that is no field's with its name, each with its first character's
// code point where that is not ASCII. No line, a comment included, holds a
// character that data may not hold (a control character but a TAB blank, a line
// or paragraph separator, a direction control, a noncharacter:
// character_kinds.h), checked before the line's shape; a value holds at most
// what a cell holds, and neither it nor the field's name holds such a
// character, TAB included; the member designation, which names the PDF with
// ".pdf" after it, holds at most 251 bytes. A revision is
// `number | prepared by | date | checked by | date`, its number a whole number
// from 0 to 32,767 in digits, or empty.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace torvane_cli {

inline constexpr std::size_t kRevisionFields = 5;
inline constexpr std::size_t kRevisionRows = 3;

struct ProjectFile {
  // The header boxes given, in the form's order: the control and its text.
  std::vector<std::pair<std::u16string, std::string>> headerTexts;
  // Revision rows 1 to 3: the texts of the row's five boxes, when given.
  std::array<std::optional<std::array<std::string, kRevisionFields>>, kRevisionRows> revisions;
  std::string error;  // empty when the file was read
};

// The names a file may use, and the controls they fill.
struct ProjectField {
  std::string_view name;
  std::u16string_view control;
};
inline constexpr ProjectField kHeaderFields[] = {
    {"client", u"txtCliNam"},
    {"project-number", u"txtProNum"},
    {"document-number", u"txtDocNum"},
    {"project-title", u"txtProTit"},
    {"structure-name", u"txtStrNam"},
    {"structure-type", u"txtStrTyp"},
    {"structural-member", u"txtStrMem"},
    {"location", u"txtLocGri"},
    {"member-designation", u"txtMemDes"},
};

ProjectFile ReadProjectFile(const std::filesystem::path& file);
// The same from the file's text; `source` names the file in error messages.
// The lines are read in order, each checked as UTF-8 text before its other
// checks: the first faulty line is the one named.
ProjectFile ParseProjectFile(std::string_view text, const std::string& source);

}  // namespace torvane_cli
