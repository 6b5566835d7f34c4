/*
 * Checks a member designation against four rules, one after another, and gives the message of the
 * first rule it breaks, or nothing when it breaks none. The characters that count as folder
 * separators and as reserved come from the string table, and so do the two folder names the whole
 * designation may not equal.
 */
#include "calculation/pdf_file_name.h"

#include <algorithm>
#include <string_view>

#include "host/host.h"

namespace torvane::calculation {

namespace {

constexpr char16_t kFirstPrintable = 0x20;
constexpr char16_t kDelete = 0x7f;

bool HoldsAnyOf(std::u16string_view text, TextId characters) {
  return text.find_first_of(automation::View(host::Str(characters))) != std::u16string_view::npos;
}

bool HoldsControlCharacter(std::u16string_view text) {
  return std::any_of(text.begin(), text.end(),
                     [](char16_t c) { return c < kFirstPrintable || c == kDelete; });
}

}  // namespace

std::optional<TextId> MemberDesignationProblem(BSTR designation) {
  const std::u16string_view text = automation::View(designation);
  // The checks run in a fixed order and only the first match is reported. A designation holding
  // both a folder separator and a reserved character gets the folder message.
  if (HoldsAnyOf(text, TextId::FolderSeparatorCharacters)) return TextId::DesignationNamesFolder;
  if (text == automation::View(host::Str(TextId::CurrentFolderName)) ||
      text == automation::View(host::Str(TextId::ParentFolderName)))
    return TextId::DesignationNamesFolderItself;
  if (HoldsAnyOf(text, TextId::ReservedFileNameCharacters))
    return TextId::DesignationHasReservedCharacter;
  // Any UTF-16 unit below 0x20, or 0x7f itself, counts as a control character.
  if (HoldsControlCharacter(text)) return TextId::DesignationHasControlCharacter;
  return std::nullopt;
}

}  // namespace torvane::calculation
