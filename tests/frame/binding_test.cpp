// Binding, start-up, release and TearDown.
#include "frame/entry_point.h"
#include "frame/string_table.h"
#include "host/runtime_link.h"
#include "support/bound_library.h"
#include "workbook/workbook_state.h"

namespace frame_test {
namespace {

namespace frame = torvane::frame;

// The workbook sits on a fresh application and carries the runtime's answer to binding: with 0,
// SetThisWorkbook binds and returns 1; with 7, it returns 7 and binds nothing.
automation::ObjectRef<FakeWorkbook> MakeWorkbook(std::int32_t refusal) {
  return automation::MakeObject<FakeWorkbook>(automation::MakeObject<FakeApplication>(), refusal);
}

class Binding : public ::testing::Test {
 protected:
  // Unbinds after every test so the next one starts unbound; the :: is needed because an
  // unqualified TearDown here would name this member and call itself.
  void TearDown() override { ::TearDown(); }
};

TEST_F(Binding, AnAcceptedWorkbookStartsTheProgramState) {
  auto workbook = MakeWorkbook(0);
  ASSERT_EQ(SetThisWorkbook(workbook.get()), 1);
  // Slot 0 holds an empty text that is still allocated, while NullText is left null.
  EXPECT_EQ(automation::View(frame::StringSlots()[0]), u"");
  EXPECT_NE(frame::StringSlots()[0], nullptr);
  EXPECT_EQ(automation::View(frame::TextConstants().CrLfText), u"\r\n");
  EXPECT_EQ(automation::View(frame::TextConstants().NewLineText), u"\r\n");
  EXPECT_EQ(frame::TextConstants().NullText, nullptr);
  EXPECT_FALSE(frame::Application().isNothing());
  EXPECT_EQ(frame::WindowPlacement().LOGPIXELSX, 88);
  EXPECT_EQ(frame::WindowPlacement().LOGPIXELSY, 90);
  EXPECT_EQ(frame::WindowPlacement().MONITOR_DEFAULTTONEAREST, 2);
}

TEST_F(Binding, ARefusedWorkbookReturnsTheRuntimesAnswerAndStartsNothing) {
  // Clears any application an earlier binding left, so that isNothing below shows this refused
  // binding started none.
  frame::Application().reset();
  auto workbook = MakeWorkbook(7);
  EXPECT_EQ(SetThisWorkbook(workbook.get()), 7);
  EXPECT_TRUE(frame::Application().isNothing());
  EXPECT_EQ(frame::TextConstants().CrLfText, nullptr);
}

TEST_F(Binding, ANullWorkbookReleasesTheStateAndKeepsTheApplication) {
  auto workbook = MakeWorkbook(0);
  ASSERT_EQ(SetThisWorkbook(workbook.get()), 1);
  // Both flags are set to -1 only so that reading 0 afterwards shows the null workbook reset them.
  frame::ExportPdfFlag() = -1;
  torvane::workbook::ResetInProgress() = -1;
  EXPECT_EQ(SetThisWorkbook(nullptr), 0);
  EXPECT_EQ(frame::ExportPdfFlag(), 0);
  EXPECT_EQ(torvane::workbook::ResetInProgress(), 0);
  EXPECT_EQ(frame::TextConstants().CrLfText, nullptr);
  EXPECT_FALSE(frame::Application().isNothing());
}

TEST_F(Binding, TearDownTwiceAndEntriesAfterItDoNothing) {
  auto workbook = MakeWorkbook(0);
  ASSERT_EQ(SetThisWorkbook(workbook.get()), 1);
  ::TearDown();
  EXPECT_FALSE(torvane::host::IsBound());
  ::TearDown();
  bool ran = false;
  frame::ProcedureEntry([&] { ran = true; });
  const VARIANT result = frame::FunctionEntry([] { return automation::Variant::FromLong(1); });
  EXPECT_FALSE(ran);
  EXPECT_EQ(result.vt, VT_ERROR);
  EXPECT_EQ(result.scode, 2015);
  // A later binding works again.
  EXPECT_EQ(SetThisWorkbook(workbook.get()), 1);
}

TEST_F(Binding, EntriesBeforeAnyBindingDoNothing) {
  ::TearDown();
  bool ran = false;
  frame::ProcedureEntry([&] { ran = true; });
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace frame_test
