/*
 * Keeps the path a program checked in a process-wide optional guarded by a mutex, so any thread
 * can set, read or compare against it.
 */
#include "checked_file.h"

#include <mutex>

#include "host_path.h"

namespace excel {
namespace {

std::mutex held;
std::optional<std::filesystem::path> checked;

}  // namespace

void HoldToCheckedFile(std::optional<std::filesystem::path> file) {
  const std::lock_guard lock(held);
  checked = std::move(file);
}

std::optional<std::filesystem::path> CheckedFile() {
  const std::lock_guard lock(held);
  return checked;
}

std::u16string CheckedFileRefusal(const std::filesystem::path& file, std::u16string_view refusal) {
  const std::optional<std::filesystem::path> only = CheckedFile();
  // Paths are compared after lexical normalisation only, so "a/./b.pdf" matches "a/b.pdf", but a
  // symbolic link, or a relative path against an absolute one, does not.
  if (!only || file.lexically_normal() == only->lexically_normal()) return {};
  return HostText(file) + u" is not the PDF's name the program checked (" +
         (only->empty() ? u"none" : HostText(*only)) + u"): " + std::u16string(refusal);
}

}  // namespace excel
