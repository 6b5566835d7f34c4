// The string table: every text of the text lists reaches its slot, once.
#include "frame/string_table.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "support/bound_library.h"

namespace frame_test {
namespace {

namespace frame = torvane::frame;

// Reads the texts of the text lists in the order the build stores them.
std::vector<std::string> ListedTexts() {
  std::vector<std::filesystem::path> lists;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(TORVANE_SOURCE_DIR "/src"))
    if (entry.path().extension() == ".texts") lists.push_back(entry.path());
  std::sort(lists.begin(), lists.end());
  std::vector<std::string> texts{""};
  for (const auto& path : lists) {
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
      if (line.empty() || line[0] == '#') continue;
      const std::string quoted = line.substr(line.find('"'));
      std::string text;
      for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
        char c = quoted[i];
        if (c == '\\') {
          const char e = quoted[++i];
          c = e == 'r' ? '\r' : e == 'n' ? '\n' : e == 't' ? '\t' : e;
        }
        text.push_back(c);
      }
      texts.push_back(text);
    }
  }
  return texts;
}

using StringTable = BoundLibrary;

TEST_F(StringTable, EverySlotHoldsItsListedTextAndNoTextRepeats) {
  const std::vector<std::string> texts = ListedTexts();
  ASSERT_EQ(texts.size(), frame::kStringSlotCount);
  std::set<std::u16string> distinct;
  bool hasCrLf = false;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const std::u16string slot(automation::View(frame::StringSlots()[i]));
    EXPECT_EQ(automation::Narrow(slot), texts[i]) << "slot " << i;
    distinct.insert(slot);
    hasCrLf = hasCrLf || slot == u"\r\n";
  }
  EXPECT_EQ(distinct.size(), texts.size());
  EXPECT_TRUE(hasCrLf);
  EXPECT_EQ(automation::View(torvane::host::Str(torvane::TextId::Empty)), u"");
}

TEST_F(StringTable, NullTextAndTheEmptySlotCompareEqual) {
  EXPECT_TRUE(torvane::host::SameText(frame::TextConstants().NullText, frame::StringSlots()[0]));
}

}  // namespace
}  // namespace frame_test
