// The platform's cache of freed blocks: a block given back is handed out again
// only for a request of its own size, keeps nothing of its last user, and the
// cache holds up when several threads take and give back at once.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/automation/dispatch_object.h"
#include "platform/automation/live_counts.h"

namespace {

std::u16string TextOfLength(std::size_t length, char16_t mark) {
  std::u16string text(length, mark);
  for (std::size_t i = 0; i < length; i += 7) text[i] = static_cast<char16_t>(u'a' + i % 26);
  return text;
}

// Every length from empty to beyond the largest cached block, made, freed in
// every other one and made again in other lengths: each text still holds exactly its own
// characters while all the others are alive.
TEST(BlockCache, TextsOfEveryLengthKeepTheirOwnCharacters) {
  const auto before = automation::CurrentLiveCounts();
  for (int round = 0; round < 3; ++round) {
    std::vector<BSTR> texts;
    for (std::size_t length = 0; length < 300; ++length)
      texts.push_back(automation::AllocText(TextOfLength(length, u'0' + round)));
    for (std::size_t i = 0; i < texts.size(); i += 2) SysFreeString(texts[i]);
    for (std::size_t i = 0; i < texts.size(); i += 2)
      texts[i] = automation::AllocText(TextOfLength(texts.size() - i, u'x'));
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const auto expected = i % 2 == 0 ? TextOfLength(texts.size() - i, u'x')
                                       : TextOfLength(i, static_cast<char16_t>(u'0' + round));
      ASSERT_EQ(automation::View(texts[i]), expected) << i;
    }
    for (BSTR text : texts) SysFreeString(text);
  }
  EXPECT_EQ(automation::CurrentLiveCounts(), before);
}

class Probe final : public automation::DispatchObject {
 public:
  explicit Probe(std::uint64_t tag) : tag_(tag) {}
  std::uint64_t tag() const { return tag_; }

 protected:
  automation::Variant Dispatch(const automation::MemberCall&) override { return {}; }

 private:
  std::uint64_t tag_;
  char padding_[40] = {};
};

TEST(BlockCache, ThreadsTakingAndGivingBackAtOnceEachKeepTheirOwn) {
  const auto before = automation::CurrentLiveCounts();
  auto work = [](int thread) {
    bool intact = true;
    for (int i = 0; i < 20'000; ++i) {
      const std::size_t length = static_cast<std::size_t>((i * 13 + thread) % 90);
      const char16_t mark = static_cast<char16_t>(u'A' + thread);
      BSTR text = automation::AllocText(TextOfLength(length, mark));
      auto probe = automation::MakeObject<Probe>(static_cast<std::uint64_t>(thread) << 32 | i);
      intact = intact && automation::View(text) == TextOfLength(length, mark) &&
               probe->tag() == (static_cast<std::uint64_t>(thread) << 32 | i);
      SysFreeString(text);
    }
    return intact;
  };
  std::vector<std::thread> threads;
  std::vector<char> intact(4, 0);
  for (int t = 0; t < 4; ++t) threads.emplace_back([&, t] { intact[t] = work(t); });
  for (auto& thread : threads) thread.join();
  for (int t = 0; t < 4; ++t) EXPECT_TRUE(intact[t]) << "thread " << t;
  EXPECT_EQ(automation::CurrentLiveCounts(), before);
}

}  // namespace
