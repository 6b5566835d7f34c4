// Before the library is bound, the guarded entries of the frame services do
// nothing at all, and the others do nothing either.
#include "services/services_state.h"
#include "services_workbook.h"

namespace services_test {
namespace {

using Guards = ServicesWorkbook;

TEST_F(Guards, EntriesDoNothingBeforeBinding) {
  Ref<excel::UserForm> form = newProjectInfoForm();
  form->show();
  ::TearDown();
  torvane::frame::ProjectInfoFormInstance() = nullptr;
  const std::uint64_t calls = app->recorder().callCount();

  // The guarded ones.
  y4qk1f4t();
  n8u849geknofew4();
  f6cpyks1g4kmtio();
  o0wpfo8sub();
  n7nfvylul1seg(nullptr);
  e8x84wtozpc2utc(&sheet(u"Torvane"));
  i3dxlrogskfxut0(form.get());
  std::int16_t cancel = 0;
  std::int16_t closeMode = 0;
  g6ln9fcbxe5d4nq(form.get(), &cancel, &closeMode);
  s5aphj94l6ek(form.get());
  // Some of the others.
  Variant name = TextArgument(u"Load Cases");
  q4azxk6wdy8phtv(name.address());
  p5m86btbmg();
  std::int32_t pixels = 96;
  const Variant converted = Variant::Adopt(h3kiko4m63uspd(&pixels));

  EXPECT_EQ(app->recorder().callCount(), calls);
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(cancel, 0);
  EXPECT_TRUE(form->visible());
  EXPECT_EQ(visibleSheets().size(), 6u);
  EXPECT_EQ(torvane::frame::MessageTitle().view(), u"");
  EXPECT_EQ(torvane::frame::ProjectInfoFormInstance(), nullptr);
  EXPECT_EQ(converted.type(), VT_ERROR);
  EXPECT_EQ(converted.get().scode, 2015);
}

}  // namespace
}  // namespace services_test
