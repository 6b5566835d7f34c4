#include "module_image.h"

#include <elf.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/files/regular_file.h"

namespace windows {
namespace {

constexpr bool k64Bit = sizeof(void*) == 8;
using ElfHeader = std::conditional_t<k64Bit, Elf64_Ehdr, Elf32_Ehdr>;
using ProgramHeader = std::conditional_t<k64Bit, Elf64_Phdr, Elf32_Phdr>;
constexpr unsigned char kThisClass = k64Bit ? ELFCLASS64 : ELFCLASS32;
constexpr unsigned char kThisByteOrder =
    std::endian::native == std::endian::little ? ELFDATA2LSB : ELFDATA2MSB;

std::string CutShort(std::string_view part, std::uint64_t end, std::uint64_t size) {
  return "cut short: its " + std::string(part) + " ends at byte " + std::to_string(end) +
         ", the file has " + std::to_string(size);
}

// Reads `length` bytes at `offset` into `into`; how many it read.
std::size_t ReadAt(int descriptor, void* into, std::size_t length, std::uint64_t offset) {
  std::size_t done = 0;
  while (done < length) {
    const ssize_t got = pread(descriptor, static_cast<char*>(into) + done, length - done,
                              static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<std::size_t>(got);
  }
  return done;
}

// True for an ELF file of this build's class and byte order, whose first
// `length` bytes `bytes` are.
bool IsThisBuildsElf(const unsigned char* bytes, std::size_t length) {
  return length > EI_DATA && std::memcmp(bytes, ELFMAG, SELFMAG) == 0 &&
         bytes[EI_CLASS] == kThisClass && bytes[EI_DATA] == kThisByteOrder;
}

// Where the loaded part ends: the furthest end in the file of a loadable segment.
std::uint64_t LoadedPartEnd(const std::vector<ProgramHeader>& headers) {
  std::uint64_t end = 0;
  for (const ProgramHeader& header : headers)
    if (header.p_type == PT_LOAD)
      end = std::max(end, std::uint64_t{header.p_offset} + header.p_filesz);
  return end;
}

std::optional<std::string> ElfFault(int descriptor, std::uint64_t size) {
  ElfHeader elf{};
  const std::size_t got = ReadAt(descriptor, &elf, sizeof elf, 0);
  if (!IsThisBuildsElf(elf.e_ident, got)) return std::nullopt;
  if (got < sizeof elf) return CutShort("ELF header", sizeof elf, size);
  // Program headers of another size are the loader's to refuse.
  if (elf.e_phnum == 0 || elf.e_phentsize != sizeof(ProgramHeader)) return std::nullopt;
  const std::uint64_t headersEnd =
      std::uint64_t{elf.e_phoff} + std::uint64_t{elf.e_phnum} * sizeof(ProgramHeader);
  if (headersEnd > size) return CutShort("program headers", headersEnd, size);
  std::vector<ProgramHeader> headers(elf.e_phnum);
  const std::size_t length = headers.size() * sizeof(ProgramHeader);
  if (ReadAt(descriptor, headers.data(), length, elf.e_phoff) < length)
    return CutShort("program headers", headersEnd, size);
  const std::uint64_t loadedEnd = LoadedPartEnd(headers);
  if (loadedEnd > size) return CutShort("loaded part", loadedEnd, size);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> DamagedImage(const char* file) {
  const excel::RegularFile opened = excel::OpenRegularFile(file);
  if (opened.notRegular) return "not a regular file";
  if (opened.descriptor.get() < 0) return std::nullopt;
  return ElfFault(opened.descriptor.get(), opened.size);
}

}  // namespace windows
