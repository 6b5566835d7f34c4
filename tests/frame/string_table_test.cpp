// The string table: every text of the text lists reaches its slot, once.
#include "frame/string_table.h"

#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "runtime/operation_table.h"
#include "support/bound_library.h"

// The compressed table the build links in.
extern "C" const StoredStringTable TorvaneStoredStringTable;

namespace frame_test {
namespace {

namespace frame = torvane::frame;

// Reads the texts of the text lists in the order the build stores them.
std::vector<std::string> ListedTexts() {
  std::vector<std::filesystem::path> lists;
  // Collects every .texts file under src.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(TORVANE_SOURCE_DIR "/src"))
    if (entry.path().extension() == ".texts") lists.push_back(entry.path());
  // Sorting fixes the order, since directory iteration order is unspecified.
  std::sort(lists.begin(), lists.end());
  // The first entry is the empty text, placed before any listed text.
  std::vector<std::string> texts{""};
  for (const auto& path : lists) {
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
      // Blank lines and lines starting with '#' hold no text.
      if (line.empty() || line[0] == '#') continue;
      // The text starts at the first quote. The loop from 1 to size-2 drops the opening and
      // closing quotes; for example, `"a\tb"` yields a, tab, b.
      const std::string quoted = line.substr(line.find('"'));
      std::string text;
      for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
        char c = quoted[i];
        if (c == '\\') {
          const char e = quoted[++i];
          // Only \r, \n and \t become control characters; any other escaped character stands for
          // itself, so \" gives ".
          c = e == 'r' ? '\r' : e == 'n' ? '\n' : e == 't' ? '\t' : e;
        }
        text.push_back(c);
      }
      texts.push_back(text);
    }
  }
  return texts;
}

// The texts of the stored table itself, as its count and lengths give them:
// a 24-byte header, then one zlib stream.
std::vector<std::string> StoredTexts() {
  const unsigned char* bytes = TorvaneStoredStringTable.bytes;
  // Little-endian read. The top byte is widened to 32 bits before the 24-bit shift, so the shift
  // cannot overflow int.
  auto read32 = [](const unsigned char* at) {
    return at[0] | (at[1] << 8) | (at[2] << 16) | (std::uint32_t{at[3]} << 24);
  };
  // Bytes 16-19 of the header give the unpacked size and bytes 12-15 the packed size; the stream
  // starts at byte 24.
  std::vector<unsigned char> data(read32(bytes + 16));
  uLongf length = static_cast<uLongf>(data.size());
  // A failed unpack returns an empty list, which cannot equal the listed texts.
  if (uncompress(data.data(), &length, bytes + 24, read32(bytes + 12)) != Z_OK) return {};
  std::vector<std::string> texts;
  // The unpacked data starts with a 4-byte count. Each text then has a 2-byte size that counts one
  // trailing byte, which is dropped: "ab" is stored with size 3, and at advances by 5.
  std::size_t at = 4;
  // The at + 2 bound keeps reads inside the data even if the count is larger than the data holds.
  for (std::uint32_t i = 0; i < read32(data.data()) && at + 2 <= data.size(); ++i) {
    const std::size_t size = data[at] | (data[at + 1] << 8);
    texts.emplace_back(reinterpret_cast<const char*>(&data[at + 2]), size - 1);
    at += 2 + size;
  }
  return texts;
}

TEST(StoredStringTable, HoldsEveryListedTextOnceInListOrder) {
  // The whole sequence is compared, so a missing, extra or reordered text fails.
  EXPECT_EQ(StoredTexts(), ListedTexts());
}

using StringTable = BoundLibrary;

TEST_F(StringTable, EverySlotHoldsItsListedTextAndNoTextRepeats) {
  const std::vector<std::string> texts = ListedTexts();
  // Slot count and list length must agree before slots are indexed by list position.
  ASSERT_EQ(texts.size(), frame::kStringSlotCount);
  std::set<std::u16string> distinct;
  bool hasCrLf = false;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::u16string slot(automation::View(frame::StringSlots()[i]));
    EXPECT_EQ(automation::Narrow(slot), texts[i]) << "slot " << i;
    distinct.insert(slot);
    hasCrLf = hasCrLf || slot == u"\r\n";
  }
  // Comparing the set size with the list size shows no two slots share a text.
  EXPECT_EQ(distinct.size(), texts.size());
  EXPECT_TRUE(hasCrLf);
  EXPECT_EQ(automation::View(torvane::host::Str(torvane::TextId::Empty)), u"");
}

TEST_F(StringTable, NullTextAndTheEmptySlotCompareEqual) {
  // SameText treats the null text and slot 0's empty text as equal.
  EXPECT_TRUE(torvane::host::SameText(frame::TextConstants().NullText, frame::StringSlots()[0]));
}

}  // namespace
}  // namespace frame_test
