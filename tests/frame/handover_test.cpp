// The hand-over entries and the default form instance.
#include "support/bound_library.h"

extern "C" {
std::uint32_t TORVANE_STDCALL l8bqmhw9j62lqd(std::uint32_t type, IDispatch* object);
std::uint32_t TORVANE_STDCALL z2go2evoq(std::uint32_t type, void* procedure);
std::int32_t TORVANE_STDCALL y6ak81nhmtwt(std::int16_t* cancel);
VARIANT TORVANE_STDCALL c2ju4fyprfknz2m();
}

namespace frame_test {
namespace {

namespace frame = torvane::frame;

int formsMade = 0;
automation::ObjectRef<FakeApplication> lastForm;

IDispatch* TORVANE_STDCALL MakeObject(std::int32_t) {
  ++formsMade;
  lastForm = automation::MakeObject<FakeApplication>();
  return automation::ObjectRef<FakeApplication>(lastForm).release();
}

using Handover = BoundLibrary;

TEST_F(Handover, OnlyObjectType3SetsThisWorkbook) {
  frame::ThisWorkbook() = nullptr;
  EXPECT_EQ(l8bqmhw9j62lqd(9, workbook.get()), 9u);
  EXPECT_EQ(frame::ThisWorkbook(), nullptr);
  EXPECT_EQ(l8bqmhw9j62lqd(3, workbook.get()), 3u);
  EXPECT_EQ(frame::ThisWorkbook(), workbook.get());
}

TEST_F(Handover, UnknownCallbackNumbersChangeNothing) {
  const frame::WorkbookServices before = frame::Services();
  EXPECT_EQ(z2go2evoq(7, reinterpret_cast<void*>(&MakeObject)), 7u);
  EXPECT_EQ(frame::Services().ObjectFactoryCallback, before.ObjectFactoryCallback);
  EXPECT_EQ(z2go2evoq(5, reinterpret_cast<void*>(&MakeObject)), 5u);
  EXPECT_EQ(frame::Services().ObjectFactoryCallback, &MakeObject);
}

TEST_F(Handover, ACloseRequestAlreadyCancelledIsReturnedWidened) {
  std::int16_t cancel = -1;
  EXPECT_EQ(y6ak81nhmtwt(&cancel), -1);
  cancel = 0;
  EXPECT_EQ(y6ak81nhmtwt(&cancel), 0);
}

TEST_F(Handover, TheRuntimeFolderEndsWithItsSeparator) {
  VARIANT folder = c2ju4fyprfknz2m();
  ASSERT_EQ(folder.vt, VT_BSTR);
  const std::u16string text(automation::View(folder.bstrVal));
  EXPECT_EQ(text.back(), u'/');
  EXPECT_EQ(text.front(), u'/');
  VariantClear(&folder);
  ::TearDown();
  VARIANT none = c2ju4fyprfknz2m();
  EXPECT_EQ(none.vt, VT_EMPTY);
}

TEST_F(Handover, TheDefaultFormInstanceIsMadeOnce) {
  z2go2evoq(5, reinterpret_cast<void*>(&MakeObject));
  formsMade = 0;
  frame::ProjectInfoFormInstance() = nullptr;
  frame::EnsureFormDefaultInstance(&frame::ProjectInfoFormInstance());
  FormInstanceRecord* first = frame::ProjectInfoFormInstance();
  frame::EnsureFormDefaultInstance(&frame::ProjectInfoFormInstance());
  EXPECT_EQ(formsMade, 1);
  EXPECT_EQ(frame::ProjectInfoFormInstance(), first);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->form, lastForm.get());
  torvane::host::Ops().ReleaseInstanceRef(&frame::ProjectInfoFormInstance());
  lastForm.reset();
}

}  // namespace
}  // namespace frame_test
