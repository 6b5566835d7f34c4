// Members are found by name through a hashed index: any case, the empty name
// (the default member), names that share a hash slot, and names it lacks.
#include "platform/excel/member_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/automation/bstr.h"

namespace {

TEST(MemberNameIndex, FindsEachNameInAnyCaseAndNothingElse) {
  // Enough names that several share slots of the index.
  std::vector<std::u16string> owned = {u"Value", u"Value2", u"", u"Cells", u"Range"};
  for (int i = 0; i < 26; ++i) owned.push_back(u"Member" + std::u16string(1, char16_t(u'A' + i)));
  const std::vector<std::u16string_view> names(owned.begin(), owned.end());
  const excel::MemberNameIndex index(names);

  for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(index.find(names[i]), int(i));
  struct Case {
    std::u16string_view name;
    int position;
  };
  for (const Case& c :
       {Case{u"VALUE", 0}, Case{u"value2", 1}, Case{u"cElLs", 3}, Case{u"memberb", 6},
        Case{u"Valu", -1}, Case{u"Value3", -1}, Case{u"Cells ", -1}, Case{u"Membe\u00c0", -1}}) {
    EXPECT_EQ(index.find(c.name), c.position) << automation::Narrow(c.name);
  }
}

TEST(MemberNameIndex, ARepeatedNameIsAnsweredByItsFirstEntry) {
  const std::vector<std::u16string_view> names = {u"Name", u"Visible", u"NAME"};
  const excel::MemberNameIndex index(names);
  EXPECT_EQ(index.find(u"name"), 0);
  EXPECT_EQ(index.find(u"Visible"), 1);
}

TEST(MemberNameIndex, AnEmptyTableFindsNothing) {
  const excel::MemberNameIndex index(std::vector<std::u16string_view>{});
  EXPECT_EQ(index.find(u""), -1);
  EXPECT_EQ(index.find(u"Value"), -1);
}

}  // namespace
