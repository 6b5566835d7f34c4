#include "module_image.h"

#include <elf.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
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

constexpr std::uint64_t kLargest = std::numeric_limits<std::uint64_t>::max();

// True where `length` bytes from byte `offset` end at a byte a 64-bit number
// can name: a crafted header could make the sum wrap.
bool EndIsANumber(std::uint64_t offset, std::uint64_t length) {
  return length <= kLargest - offset;
}

std::string CutShort(std::string_view partEnds, std::uint64_t end, std::uint64_t size) {
  return "cut short: its " + std::string(partEnds) + " at byte " + std::to_string(end) +
         ", the file has " + std::to_string(size);
}

// A header that puts `part` further than any file reaches.
std::string PastAnyEnd(std::string_view part, std::uint64_t offset, std::uint64_t length,
                       std::uint64_t size) {
  return "damaged: its header puts " + std::string(part) + " at byte " + std::to_string(offset) +
         ", " + std::to_string(length) + " bytes long, past the file's end: the file has " +
         std::to_string(size);
}

// True for an ELF file of this build's class and byte order, whose first
// `length` bytes `bytes` are.
bool IsThisBuildsElf(const unsigned char* bytes, std::size_t length) {
  return length > EI_DATA && std::memcmp(bytes, ELFMAG, SELFMAG) == 0 &&
         bytes[EI_CLASS] == kThisClass && bytes[EI_DATA] == kThisByteOrder;
}

// Where the loaded part (the loadable segments, each its offset and its size
// in the file) ends past the file's end.
std::optional<std::string> LoadedPartFault(const std::vector<ProgramHeader>& headers,
                                           std::uint64_t size) {
  std::uint64_t end = 0;
  for (const ProgramHeader& header : headers) {
    if (header.p_type != PT_LOAD) continue;
    if (!EndIsANumber(header.p_offset, header.p_filesz))
      return PastAnyEnd("a loadable segment", header.p_offset, header.p_filesz, size);
    end = std::max(end, std::uint64_t{header.p_offset} + header.p_filesz);
  }
  if (end > size) return CutShort("loaded part ends", end, size);
  return std::nullopt;
}

std::optional<std::string> ElfFault(int descriptor, std::uint64_t size) {
  ElfHeader elf{};
  const std::size_t got = excel::ReadAt(descriptor, &elf, sizeof elf, 0);
  if (!IsThisBuildsElf(elf.e_ident, got)) return std::nullopt;
  if (got < sizeof elf) return CutShort("ELF header ends", sizeof elf, size);
  // Program headers of another size are the loader's to refuse.
  if (elf.e_phnum == 0 || elf.e_phentsize != sizeof(ProgramHeader)) return std::nullopt;
  const std::uint64_t length = std::uint64_t{elf.e_phnum} * sizeof(ProgramHeader);
  if (!EndIsANumber(elf.e_phoff, length))
    return PastAnyEnd("its program headers", elf.e_phoff, length, size);
  const std::uint64_t headersEnd = elf.e_phoff + length;
  if (headersEnd > size) return CutShort("program headers end", headersEnd, size);
  std::vector<ProgramHeader> headers(elf.e_phnum);
  if (excel::ReadAt(descriptor, headers.data(), length, elf.e_phoff) < length)
    return CutShort("program headers end", headersEnd, size);
  return LoadedPartFault(headers, size);
}

}  // namespace

std::optional<std::string> DamagedImage(const char* file) {
  const excel::RegularFile opened = excel::OpenRegularFile(file);
  if (opened.notRegular) return "not a regular file";
  if (opened.descriptor.get() < 0) return std::nullopt;
  return ElfFault(opened.descriptor.get(), opened.size);
}

}  // namespace windows
