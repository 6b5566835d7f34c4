#include "project_file.h"

#include <map>

#include "character_kinds.h"
#include "input_file.h"
#include "input_limits.h"
#include "line_ends.h"
#include "utf8_text.h"

namespace torvane_cli {
namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kRevisionPrefix = "revision";
constexpr std::string_view kDesignationField = "member-designation";
constexpr InputFileKind kProjectFileKind{kMaxProjectFileBytes, "a project file", "--project"};

std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kBlanks);
  return std::string(text.substr(first, last - first + 1));
}

// The revision row (0 to 2) that a field names, if any.
std::optional<std::size_t> RevisionRow(std::string_view field) {
  if (field.size() != kRevisionPrefix.size() + 1 || !field.starts_with(kRevisionPrefix))
    return std::nullopt;
  const char digit = field.back();
  if (digit < '1' || digit > '0' + static_cast<int>(kRevisionRows)) return std::nullopt;
  return static_cast<std::size_t>(digit - '1');
}

std::optional<std::array<std::string, kRevisionFields>> RevisionTexts(std::string_view value) {
  std::array<std::string, kRevisionFields> texts;
  std::size_t count = 0;
  for (std::size_t start = 0;;) {
    const auto bar = value.find('|', start);
    if (count == kRevisionFields) return std::nullopt;
    texts[count++] =
        Trimmed(value.substr(start, bar == std::string_view::npos ? bar : bar - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  if (count != kRevisionFields) return std::nullopt;
  return texts;
}

// The revision numbers the library prints as they are written: digits only,
// up to 32,767, or nothing. It prints a larger one, or one written otherwise
// ("A", "P01", "1.5", "0x10"), as another number.
constexpr std::size_t kMaxRevisionNumber = 32767;

bool IsRevisionNumber(std::string_view text) {
  std::size_t number = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    number = number * 10 + static_cast<std::size_t>(c - '0');
    if (number > kMaxRevisionNumber) return false;
  }
  return true;
}

// Why a value cannot be typed into its box as it is, or empty: each value goes
// into a text box, and from there into a cell of sheet "FormData".
std::string ValueFault(std::string_view field, std::string_view value) {
  if (const auto refused = FirstRefusedCharacter(value))
    return std::string(field) + ": " + RefusedCharacterFault(*refused);
  if (CellCharacters(value) > kMaxCellCharacters)
    return std::string("a value of ") + kLongerThanACell + kCountedAsTheHostCounts;
  return {};
}

// A header value as ValueFault takes it; the member designation also names the
// PDF, so it must leave room for ".pdf" in a file name.
std::string HeaderFault(std::string_view field, std::string_view value) {
  if (std::string fault = ValueFault(field, value); !fault.empty()) return fault;
  if (field == kDesignationField && value.size() > kMaxDesignationBytes)
    return std::string(field) + ": more than " + std::to_string(kMaxDesignationBytes) +
           " bytes (UTF-8), too long to name the PDF: a file name holds " +
           std::to_string(kMaxFileNameBytes) + " bytes, \".pdf\" included";
  return {};
}

// A character refused in a value is refused in a field's name too: the name is
// no field's, and the message would repeat it.
std::string FieldNameFault(std::string_view field) {
  if (const auto refused = FirstRefusedCharacter(field))
    return "the field name: " + RefusedCharacterFault(*refused);
  return {};
}

bool IsRefusedBesideTab(char32_t c) {
  return c != '\t' && IsRefusedInData(c);
}

// A character that data may not hold, outside a value, is refused before the
// line's shape is read: a line that shows as blank, or as two lines, in an
// editor (VT, NEL, a line separator) is named for that character, not as a
// line without `field = value`. A comment may hold none either. TAB is a blank
// here; in a value or a name the checks after this one refuse it, naming the
// field.
std::string LineCharacterFault(std::string_view content) {
  const auto found = FindCharacter(content, IsRefusedBesideTab);
  if (!found) return {};
  if (content.front() == '#') return RefusedCharacterFault(found->code);
  const auto equals = content.find('=');
  if (equals == std::string_view::npos) return RefusedCharacterFault(found->code);
  // In the value: the value's own check names the field.
  if (found->at > equals) return {};
  return "the field name: " + RefusedCharacterFault(found->code);
}

// How many characters of a line without '=', or of an unknown field's name,
// its message repeats.
constexpr std::size_t kShownLineStart = 20;

// The first kShownLineStart characters of well-formed UTF-8 text, "..." after
// them when it goes on.
std::string Beginning(std::string_view text) {
  std::size_t end = 0;
  for (std::size_t characters = 0; end < text.size() && characters < kShownLineStart; ++characters)
    end += CharacterAt(text, end)->bytes;
  return std::string(text.substr(0, end)) + (end < text.size() ? "..." : "");
}

// The code point of a first character other than ASCII, followed by ", ", or
// nothing (for empty text too): a line that looks blank, like a comment or like
// a known field behind a no-break space, U+2003, U+3000 or a zero-width space
// shows why it is not.
std::string FirstCodePoint(std::string_view text) {
  const std::optional<Utf8Character> first = CharacterAt(text, 0);
  return first && first->code >= 0x80 ? CodePointName(first->code) + ", " : std::string();
}

// A line with neither '=' nor a '#' first: what it starts with.
std::string NoEqualsFault(std::string_view content) {
  return "a line needs `field = value`, and this one has no '=': it starts with " +
         FirstCodePoint(content) + "\"" + Beginning(content) + "\"";
}

// A field name that is no field's: "unknown field", and its first character
// other than ASCII, wherever it stands, so that a name that looks known but
// for a no-break space or U+3000 in it or behind it (text pasted from a web
// page) shows why. The name is shown as a line without '=' is: its first
// characters, enough for any known name with one more behind it.
std::string UnknownFieldFault(std::string_view field) {
  const auto other = FindCharacter(field, [](char32_t code) { return code >= 0x80; });
  std::string named;
  // Every byte before the first character other than ASCII is a character.
  if (other)
    named = (other->at == 0 ? "starting with " + CodePointName(other->code)
                            : "holding " + CodePointName(other->code) + " as its character " +
                                  std::to_string(other->at + 1)) +
            ", ";
  return "unknown field " + named + "\"" + Beginning(field) + "\"";
}

std::string RevisionFault(std::string_view field,
                          const std::array<std::string, kRevisionFields>& texts) {
  for (const std::string& text : texts)
    if (std::string fault = ValueFault(field, text); !fault.empty()) return fault;
  if (!IsRevisionNumber(texts[0]))
    return std::string(field) +
           ": the revision number must be a whole number from 0 to 32,767 in digits, or empty";
  return {};
}

}  // namespace

ProjectFile ParseProjectFile(std::string_view text, const std::string& source) {
  ProjectFile project;
  std::map<std::string, std::string> headers;
  std::size_t at = 0;
  for (std::size_t number = 1; at < text.size(); ++number) {
    const std::string_view read = NextLine(text, at);
    const std::string_view line = WithoutByteOrderMark(read);
    const std::string where = source + ":" + std::to_string(number) + ": ";
    // Each line is checked as UTF-8 text first, comments and blank lines too.
    if (std::string fault = LineTextFault(line); !fault.empty()) {
      project.error = where + fault;
      return project;
    }
    const std::string content = Trimmed(line);
    if (content.empty()) continue;
    if (std::string fault = LineCharacterFault(content); !fault.empty()) {
      project.error = where + fault;
      return project;
    }
    if (content.front() == '#') continue;
    const auto equals = content.find('=');
    if (equals == std::string::npos) {
      project.error = where + NoEqualsFault(content);
      return project;
    }
    const std::string field = Trimmed(std::string_view(content).substr(0, equals));
    const std::string value = Trimmed(std::string_view(content).substr(equals + 1));
    if (std::string fault = FieldNameFault(field); !fault.empty()) {
      project.error = where + fault;
      return project;
    }
    if (const auto row = RevisionRow(field)) {
      if (project.revisions[*row]) {
        project.error = where + "\"" + field + "\" is given twice";
        return project;
      }
      // Before the value is split: a refused character is named before the count of fields.
      if (const auto refused = FirstRefusedCharacter(value)) {
        project.error = where + field + ": " + RefusedCharacterFault(*refused);
        return project;
      }
      project.revisions[*row] = RevisionTexts(value);
      if (!project.revisions[*row]) {
        project.error = where +
                        "a revision needs five fields: number | prepared by | date | "
                        "checked by | date";
        return project;
      }
      if (std::string fault = RevisionFault(field, *project.revisions[*row]); !fault.empty()) {
        project.error = where + fault;
        return project;
      }
      continue;
    }
    bool known = false;
    for (const ProjectField& header : kHeaderFields) known = known || header.name == field;
    if (!known) {
      project.error = where + UnknownFieldFault(field);
      return project;
    }
    if (std::string fault = HeaderFault(field, value); !fault.empty()) {
      project.error = where + fault;
      return project;
    }
    if (!headers.emplace(field, value).second) {
      project.error = where + "\"" + field + "\" is given twice";
      return project;
    }
  }
  for (const ProjectField& header : kHeaderFields) {
    const auto found = headers.find(std::string(header.name));
    if (found != headers.end()) project.headerTexts.emplace_back(header.control, found->second);
  }
  return project;
}

ProjectFile ReadProjectFile(const std::filesystem::path& file) {
  const FileText read = ReadInputFile(file, kProjectFileKind);
  if (!read.error.empty()) {
    ProjectFile refused;
    refused.error = read.error;
    return refused;
  }
  return ParseProjectFile(read.text, file.string());
}

}  // namespace torvane_cli
