// The hand-over entries and the default form instance.
#include <unistd.h>

#include <filesystem>

#include "host/runtime_link.h"
#include "platform/windows/win32.h"
#include "support/bound_library.h"
#include "support/temp_folder.h"

extern "C" {
// The tests below expect this entry to return its type argument unchanged and to store the object
// as ThisWorkbook only when the type is 3.
std::uint32_t TORVANE_STDCALL l8bqmhw9j62lqd(std::uint32_t type, IDispatch* object);
// The tests expect the type argument back in every case; type 5 installs the procedure as the
// object factory callback, while type 7 leaves the services as they were.
std::uint32_t TORVANE_STDCALL z2go2evoq(std::uint32_t type, void* procedure);
// The WorkbookHooks test expects 0 back, and the event hook to receive the number, the value field
// of each VARIANT and n.
std::int32_t TORVANE_STDCALL l7ixg5d4qvkbv(std::uint32_t number, VARIANT a, VARIANT b, VARIANT c,
                                           std::int32_t n);
// The result is either the cancel flag widened to 32 bits or, in the hook tests, the result chosen
// by the close hooks.
std::int32_t TORVANE_STDCALL y6ak81nhmtwt(std::int16_t* cancel);
// Gives the runtime folder as a BSTR ending in '/'. After TearDown it gives VT_EMPTY. When the
// folder path reaches 256 characters, it gives an empty BSTR.
VARIANT TORVANE_STDCALL c2ju4fyprfknz2m();
}

namespace frame_test {
namespace {

namespace frame = torvane::frame;

// Counts MakeObject calls. Tests set it to 0 after installing the factory, so only their own forms
// count.
int formsMade = 0;
// Holds -1 until the first call. The factory tests expect class 0 for a form record and class 1
// for the collection.
std::int32_t lastClass = -1;
// Holds the newest fake form so tests can compare pointers with it; tests drop it with reset at
// their end.
automation::ObjectRef<FakeApplication> lastForm;

// Factory installed through z2go2evoq type 5. Each call records its class and builds a fresh
// FakeApplication.
IDispatch* TORVANE_STDCALL MakeObject(std::int32_t objectClass) {
  ++formsMade;
  lastClass = objectClass;
  lastForm = automation::MakeObject<FakeApplication>();
  // Copying into a temporary and releasing it hands the caller a reference it owns. lastForm keeps
  // its own reference, so the test and the runtime each hold one.
  return automation::ObjectRef<FakeApplication>(lastForm).release();
}

using Handover = BoundLibrary;

TEST_F(Handover, OnlyObjectType3SetsThisWorkbook) {
  // ThisWorkbook is cleared first so the null check below does not depend on earlier tests.
  frame::ThisWorkbook() = nullptr;
  EXPECT_EQ(l8bqmhw9j62lqd(9, workbook.get()), 9u);
  EXPECT_EQ(frame::ThisWorkbook(), nullptr);
  EXPECT_EQ(l8bqmhw9j62lqd(3, workbook.get()), 3u);
  EXPECT_EQ(frame::ThisWorkbook(), workbook.get());
}

TEST_F(Handover, UnknownCallbackNumbersChangeNothing) {
  // The snapshot lets the type 7 call be shown to leave the factory callback exactly as it was.
  const frame::WorkbookServices before = frame::Services();
  EXPECT_EQ(z2go2evoq(7, reinterpret_cast<void*>(&MakeObject)), 7u);
  EXPECT_EQ(frame::Services().ObjectFactoryCallback, before.ObjectFactoryCallback);
  EXPECT_EQ(z2go2evoq(5, reinterpret_cast<void*>(&MakeObject)), 5u);
  EXPECT_EQ(frame::Services().ObjectFactoryCallback, &MakeObject);
}

// Both -1 and 0 come back with the same value as 32-bit results: -1 as int16 widens to -1, not
// 65535.
TEST_F(Handover, ACloseRequestAlreadyCancelledIsReturnedWidened) {
  std::int16_t cancel = -1;
  EXPECT_EQ(y6ak81nhmtwt(&cancel), -1);
  cancel = 0;
  EXPECT_EQ(y6ak81nhmtwt(&cancel), 0);
}

TEST_F(Handover, TheRuntimeFolderEndsWithItsSeparator) {
  VARIANT folder = c2ju4fyprfknz2m();
  // The caller owns the returned VARIANT, so its BSTR is released below with VariantClear.
  ASSERT_EQ(folder.vt, VT_BSTR);
  const std::u16string text(automation::View(folder.bstrVal));
  EXPECT_EQ(text.back(), u'/');
  EXPECT_EQ(text.front(), u'/');
  VariantClear(&folder);
  ::TearDown();
  // After TearDown the same entry gives an empty VARIANT instead of a string.
  VARIANT none = c2ju4fyprfknz2m();
  EXPECT_EQ(none.vt, VT_EMPTY);
}

// What the runtime's workbook hooks were called with.
struct HookCalls {
  // Names of the hooks in the order they ran, so a test can check both which hooks ran and their
  // sequence.
  std::vector<std::string> calls;
  std::uint32_t number = 0;
  // The raw pointer-sized values the event hook received, in argument order.
  void* values[3] = {};
  std::int32_t n = 0;
  std::int16_t checkSets = 0;  // what CloseHookCheck puts into the flag
  // Value RecordCloseFinal returns. The close test sets it to 5 so a result of 5 shows the final
  // hook ran.
  std::int32_t finalResult = 0;
};
// Global because the hooks are plain function pointers with no context. SetUp and each close case
// reset it with hooks = {}.
HookCalls hooks;

void RecordEvent(std::uint32_t number, void* a, void* b, void* c, std::int32_t n) {
  hooks.calls.push_back("event");
  hooks.number = number;
  hooks.values[0] = a;
  hooks.values[1] = b;
  hooks.values[2] = c;
  hooks.n = n;
}
// Writes checkSets into the flag the runtime passes in, so the check can cancel with -1 or allow
// the close with 0.
void RecordCloseCheck(std::int16_t* cancel) {
  hooks.calls.push_back("check");
  *cancel = hooks.checkSets;
}
std::int32_t RecordCloseFinal() {
  hooks.calls.push_back("final");
  return hooks.finalResult;
}

// The bound runtime's operations with the three workbook hooks replaced.
class WorkbookHooks : public BoundLibrary {
 protected:
  void SetUp() override {
    // The base SetUp runs first so Operations() returns the bound runtime's table.
    BoundLibrary::SetUp();
    original_ = torvane::host::Operations();
    // table_ is a copy, so replacing hooks in it leaves the original table untouched for TearDown
    // to restore.
    table_ = *original_;
    table_.HandleWorkbookEvent = &RecordEvent;
    table_.CloseHookCheck = &RecordCloseCheck;
    table_.CloseHookFinal = &RecordCloseFinal;
    // The runtime is bound to table_ by address, so later edits to table_, as in the close cases,
    // apply without rebinding.
    torvane::host::BindOperations(&table_);
    hooks = {};
  }
  void TearDown() override {
    // The runtime's own table is put back before the base fixture tears the binding down.
    torvane::host::BindOperations(original_);
    BoundLibrary::TearDown();
  }
  // Protected so a test can null single hooks per case.
  RuntimeOperationTable table_{};

 private:
  const RuntimeOperationTable* original_ = nullptr;
};

TEST_F(WorkbookHooks, AnEventReachesTheRuntimeWithTheValueFieldOfEachVariantInOrder) {
  automation::Variant a = automation::Variant::FromObject(workbook.get());
  automation::Variant b = automation::Variant::FromText(u"Sheet1");
  automation::Variant c = automation::Variant::FromLong(77);
  EXPECT_EQ(l7ixg5d4qvkbv(12, a.get(), b.get(), c.get(), -3), 0);
  EXPECT_EQ(hooks.calls, std::vector<std::string>{"event"});
  EXPECT_EQ(hooks.number, 12u);
  // An object variant passes its IDispatch pointer and a text variant passes its BSTR pointer.
  EXPECT_EQ(hooks.values[0], static_cast<void*>(workbook.get()));
  EXPECT_EQ(hooks.values[1], static_cast<void*>(b.get().bstrVal));
  // The long 77 arrives in the low 32 bits of a pointer-sized slot; the mask ignores whatever the
  // upper half holds.
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(hooks.values[2]) & 0xFFFFFFFFu, 77u);
  EXPECT_EQ(hooks.n, -3);
}

TEST_F(WorkbookHooks, ACloseRequestAsksTheCheckHookThenTheFinalHook) {
  struct Case {
    const char* name;
    std::int16_t checkSets;
    bool withCheck;
    bool withFinal;
    std::int32_t result;
    std::vector<std::string> calls;
  };
  // -1 from the check returns -1 and skips the final hook. 0 lets the final hook's 5 through. With
  // no check the final hook runs alone. With no hooks the result is 0.
  const Case cases[] = {
      {"check cancels", -1, true, true, -1, {"check"}},
      {"check lets it close", 0, true, true, 5, {"check", "final"}},
      {"no check hook", 0, false, true, 5, {"final"}},
      {"no hooks", 0, false, false, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hooks = {};
    hooks.checkSets = c.checkSets;
    // finalResult is always 5, so the result alone tells whether the final hook ran.
    hooks.finalResult = 5;
    table_.CloseHookCheck = c.withCheck ? &RecordCloseCheck : nullptr;
    table_.CloseHookFinal = c.withFinal ? &RecordCloseFinal : nullptr;
    std::int16_t cancel = 0;
    EXPECT_EQ(y6ak81nhmtwt(&cancel), c.result);
    // In the cases without a check hook, checkSets is 0 and cancel starts at 0, so the flag is
    // expected to stay untouched.
    EXPECT_EQ(cancel, c.checkSets);
    EXPECT_EQ(hooks.calls, c.calls);
  }
}

// A runtime loaded from a folder whose path (separators included) is
// `length` characters long.
class RuntimeInFolder {
 public:
  explicit RuntimeInFolder(std::size_t length) {
    // The two characters subtracted are the separator between base and padding, and the trailing
    // '/' that folder() adds. For a 21-character base and length 255, padding is 232, so folder_
    // is 254 characters and folder() is 255. length must exceed the base size plus 2.
    const std::string padding(length - base_.path().string().size() - 2, 'f');
    folder_ = base_.path() / padding;
    std::filesystem::create_directories(folder_);
    // Puts a copy of the runtime library inside the padded folder, overwriting any earlier copy.
    std::filesystem::copy_file(
        std::filesystem::path(TORVANE_LIBRARY_FILE).parent_path() / "libtorvane-runtime.so",
        folder_ / "libtorvane-runtime.so", std::filesystem::copy_options::overwrite_existing);
    // module_ stays null if the load fails, which loaded() reports.
    module_ = LoadLibraryW(automation::Widen((folder_ / "libtorvane-runtime.so").string()).c_str());
  }
  // The destructor body runs before members are destroyed, so the library is freed before base_
  // goes away.
  ~RuntimeInFolder() {
    if (module_ != nullptr) FreeLibrary(module_);
  }
  bool loaded() const { return module_ != nullptr; }
  // Adds the trailing '/' so the text compares directly with what the folder entry returns.
  std::u16string folder() const { return automation::Widen(folder_.string() + "/"); }

 private:
  test_support::TempFolder base_{"torvane-folder"};
  std::filesystem::path folder_;
  HMODULE module_ = nullptr;
};

TEST_F(Handover, ARuntimeFolderOf256CharactersOrMoreGivesTheEmptyText) {
  ::TearDown();  // the bound runtime unloaded; only the copies below are loaded
  {
    // The inner scope frees the 255-character copy before the 256-character copy is loaded.
    RuntimeInFolder runtime(255);
    ASSERT_TRUE(runtime.loaded());
    ASSERT_EQ(runtime.folder().size(), 255u);
    VARIANT folder = c2ju4fyprfknz2m();
    ASSERT_EQ(folder.vt, VT_BSTR);
    EXPECT_EQ(std::u16string(automation::View(folder.bstrVal)), runtime.folder());
    VariantClear(&folder);
  }
  RuntimeInFolder runtime(256);
  ASSERT_TRUE(runtime.loaded());
  VARIANT folder = c2ju4fyprfknz2m();
  ASSERT_EQ(folder.vt, VT_BSTR);
  // At 256 characters the result is still a BSTR, not VT_EMPTY, but its text is empty.
  EXPECT_EQ(std::u16string(automation::View(folder.bstrVal)), u"");
  VariantClear(&folder);
}

TEST_F(Handover, TheDefaultFormInstanceIsMadeOnce) {
  // Installs MakeObject as the factory, then clears the counter and the instance slot so the test
  // starts from nothing.
  z2go2evoq(5, reinterpret_cast<void*>(&MakeObject));
  formsMade = 0;
  frame::ProjectInfoFormInstance() = nullptr;
  frame::EnsureFormDefaultInstance(&frame::ProjectInfoFormInstance());
  FormInstanceRecord* first = frame::ProjectInfoFormInstance();
  // The second call finds a record already in the slot, so formsMade stays at 1 and the pointer is
  // unchanged.
  frame::EnsureFormDefaultInstance(&frame::ProjectInfoFormInstance());
  EXPECT_EQ(formsMade, 1);
  EXPECT_EQ(frame::ProjectInfoFormInstance(), first);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->form, lastForm.get());
  // The record is released through the runtime's own operation, and lastForm.reset drops the
  // test's reference.
  torvane::host::Ops().ReleaseInstanceRef(&frame::ProjectInfoFormInstance());
  lastForm.reset();
}

TEST_F(Handover, TheFactoryGivesANewFormRecordEachTimeAndACollectionOnlyToAnEmptyVariable) {
  z2go2evoq(5, reinterpret_cast<void*>(&MakeObject));
  formsMade = 0;
  // Each CreateFactoryInstance asks the factory for class 0 and gives a distinct record, so two
  // calls make two forms.
  FormInstanceRecord* first = frame::CreateFactoryInstance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(lastClass, 0);
  EXPECT_EQ(first->form, lastForm.get());
  FormInstanceRecord* second = frame::CreateFactoryInstance();
  EXPECT_NE(second, first);
  EXPECT_EQ(formsMade, 2);
  torvane::host::Ops().ReleaseInstanceRef(&first);
  torvane::host::Ops().ReleaseInstanceRef(&second);

  automation::ObjectRef<> collection;
  // GetFactoryObject asks for class 1, fills the empty variable and returns the variable's own
  // address.
  EXPECT_EQ(frame::GetFactoryObject(&collection), &collection);
  EXPECT_EQ(lastClass, 1);
  EXPECT_EQ(collection.get(), lastForm.get());
  // The variable already holds an object, so this call makes nothing: formsMade stays at 3.
  frame::GetFactoryObject(&collection);
  EXPECT_EQ(formsMade, 3);
  EXPECT_EQ(collection.get(), lastForm.get());
  lastForm.reset();
}

}  // namespace
}  // namespace frame_test
