// The facade's chains: a default member with arguments, and named arguments.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string_view>

#include "frame/program_state.h"
#include "platform/automation/memory_shortfalls.h"
#include "platform/files/checked_file.h"
#include "support/bound_library.h"
#include "support/temp_folder.h"

namespace frame_test {
namespace {

namespace host = torvane::host;

using Facade = BoundLibrary;

// A member of the runtime's error object (Err).
host::Value LastError(std::u16string_view member) {
  IDispatch* errorObject = nullptr;
  host::Check(host::Ops().GetErrorObject(&errorObject));
  const host::Object error(errorObject);
  errorObject->Release();
  automation::Text name(member);
  return error[host::Arg(name.get())].get();
}

std::int32_t LastErrorNumber() {
  return host::ToLong(LastError(u"Number"));
}

std::u16string LastErrorDescription() {
  return std::u16string(automation::View(host::ToText(LastError(u"Description")).get()));
}

TEST_F(Facade, ADefaultMemberWithArgumentsIsReadThroughTheObject) {
  application->properties[u""] = automation::Variant::FromLong(5);
  const host::Value item = torvane::frame::Application()(std::int16_t{1}).get();
  EXPECT_EQ(host::ToLong(item), 5);
}

TEST_F(Facade, APropertyIsAssignedAndReadBack) {
  automation::Text member(u"Caption");
  automation::Text value(u"Torvane");
  torvane::frame::Application()[host::Arg(member.get())].put(host::Arg(value.get()));
  const host::Value read = torvane::frame::Application()[host::Arg(member.get())].get();
  EXPECT_EQ(automation::View(host::ToText(read).get()), u"Torvane");
}

// A chain goes on past a member only where the member gave an object; each
// refusal leaves its number and description in the error object.
TEST_F(Facade, AChainRaisesWhereItsValueHoldsNoObjectOrTheHostRefuses) {
  application->properties[u"Count"] = automation::Variant::FromLong(3);
  automation::Text countName(u"Count"), failName(u"Fail");
  const host::Arg count(countName.get()), fail(failName.get());
  const auto app = [] { return torvane::frame::Application(); };
  struct Case {
    const char* what;
    std::function<void()> statement;
    std::int32_t number;
    std::u16string_view description;
  };
  const Case cases[] = {
      {"a member of a plain value", [&] { app()[count][count].get(); }, 91,
       u"Object variable or With block variable not set"},
      {"a member with arguments that gives no object, gone on past",
       [&] { app()[count](std::int16_t{1})[count].get(); }, 424, u"Object required"},
      {"a member of Nothing", [&] { host::Object()[count].get(); }, 91,
       u"Object variable or With block variable not set"},
      {"a member the host refuses", [&] { app()[fail].call(); }, 1004, u"Refused by the host"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      c.statement();
      ADD_FAILURE() << "no error";
    } catch (const host::HostError&) {
      EXPECT_EQ(LastErrorNumber(), c.number);
      EXPECT_EQ(automation::View(host::LastErrorDescription().get()), c.description);
    }
  }
  EXPECT_EQ(host::ToLong(app()[count].get()), 3) << "a chain after the failed ones";
}

// Whole numbers compare in the facade, any other pair in the runtime: both
// give the same order, a Boolean counting as -1 or 0.
TEST_F(Facade, ValuesCompareAsNumbersWhateverTheirTypes) {
  using host::Value;
  struct Case {
    Value left, right;
    std::int32_t order;
  };
  const Case cases[] = {
      {Value::FromBoolean(true), Value::FromInteger(-1), 0},
      {Value::FromBoolean(false), Value::FromLong(0), 0},
      {Value::FromBoolean(true), Value::FromBoolean(false), -1},
      {Value::FromLong(70000), Value::FromInteger(-5), 1},
      {Value::FromInteger(-1), Value::FromDouble(-1.0), 0},
      {Value::FromBoolean(true), Value::FromText(u"-1"), 0},
      {Value::FromInteger(2), Value::FromText(u"10"), -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(host::Order(c.left, c.right), c.order);
    EXPECT_EQ(host::Order(c.right, c.left), -c.order);
  }
}

// A value dropped after its conversion gives up its text; every value, kept
// or dropped, converts to the same text, and a null text to the empty one.
TEST_F(Facade, AValueConvertsToTheSameTextWhetherKeptOrDropped) {
  using host::Value;
  VARIANT nullText = automation::MakeEmpty();
  nullText.vt = VT_BSTR;
  struct Case {
    std::function<Value()> make;
    std::u16string_view text;
  };
  const Case cases[] = {
      {[] { return Value::FromText(u"L1"); }, u"L1"},
      {[] { return Value::FromText(u""); }, u""},
      {[&] { return Value::Adopt(nullText); }, u""},
      {[] { return Value::FromDouble(1.5); }, u"1.5"},
      {[] { return Value(); }, u""},
  };
  for (const Case& c : cases) {
    const Value kept = c.make();
    const host::Text fromKept = host::ToText(kept);
    const host::Text fromDropped = host::ToText(c.make());
    EXPECT_EQ(fromKept.view(), c.text);
    EXPECT_EQ(fromDropped.view(), c.text);
    EXPECT_FALSE(fromDropped.isNull());
    EXPECT_EQ(kept.type(), c.make().type()) << "the kept value keeps its text";
  }
}

TEST_F(Facade, FileOperationsTakeABackslashAsAFolderSeparator) {
  const test_support::TempFolder own("torvane-facade-files");
  const std::filesystem::path& folder = own.path();
  std::ofstream(folder / "LC0.pdf") << "old";
  const std::u16string path = automation::Widen(folder.string()) + u"\\LC0.pdf";
  const host::Value value = host::Value::FromText(path);
  EXPECT_EQ(automation::View(host::FindFileName(value).get()), u"LC0.pdf");
  host::RemoveFile(value);
  EXPECT_FALSE(std::filesystem::exists(folder / "LC0.pdf"));
  EXPECT_EQ(automation::View(host::FindFileName(value).get()), u"");
  EXPECT_THROW(host::RemoveFile(value), host::HostError);
}

// While a program holds the run to the file it checked, a delete of any other
// name is refused and the file stays: the same name in another folder (the
// current one, the root, the parent) is another file.
TEST_F(Facade, AFileIsDeletedOnlyUnderTheNameChecked) {
  const test_support::TempFolder own("torvane-facade-checked");
  const std::filesystem::path workbook = own.path() / "WB";
  std::filesystem::create_directory(workbook);
  std::ofstream(own.path() / "LC0.pdf") << "the parent folder's";
  std::ofstream(workbook / "LC0.pdf") << "old";
  excel::HoldToCheckedFile(workbook / "LC0.pdf");
  for (const std::string& other :
       {std::string("LC0.pdf"), std::string("/LC0.pdf"), (own.path() / "LC0.pdf").string(),
        (workbook / ".." / "LC0.pdf").string()}) {
    SCOPED_TRACE(other);
    EXPECT_THROW(host::RemoveFile(host::Value::FromText(automation::Widen(other))),
                 host::HostError);
    EXPECT_EQ(LastErrorNumber(), 75);
    EXPECT_EQ(automation::Narrow(LastErrorDescription()),
              "Path/File access error: " + other + " is not the PDF's name the program checked (" +
                  (workbook / "LC0.pdf").string() + "): no file is deleted under another name");
  }
  EXPECT_TRUE(std::filesystem::exists(own.path() / "LC0.pdf"));
  // The library's own join, with a backslash, names the file checked.
  host::RemoveFile(host::Value::FromText(automation::Widen(workbook.string()) + u"\\LC0.pdf"));
  EXPECT_FALSE(std::filesystem::exists(workbook / "LC0.pdf"));
  // An empty path allows no delete at all.
  std::ofstream(workbook / "LC0.pdf") << "old";
  excel::HoldToCheckedFile(std::filesystem::path());
  EXPECT_THROW(
      host::RemoveFile(host::Value::FromText(automation::Widen((workbook / "LC0.pdf").string()))),
      host::HostError);
  EXPECT_TRUE(std::filesystem::exists(workbook / "LC0.pdf"));
  excel::HoldToCheckedFile(std::nullopt);
}

// A name built after an allocation failed may have lost part of itself: once
// memory ran short, no file is deleted, the name checked included.
TEST_F(Facade, NoFileIsDeletedOnceMemoryRanShort) {
  const test_support::TempFolder own("torvane-facade-short");
  std::ofstream(own.path() / "LC0.pdf") << "old";
  automation::NoteMemoryShortfall();
  const std::u16string path = automation::Widen((own.path() / "LC0.pdf").string());
  EXPECT_THROW(host::RemoveFile(host::Value::FromText(path)), host::HostError);
  EXPECT_EQ(LastErrorNumber(), 7);
  EXPECT_EQ(LastErrorDescription(),
            u"Out of memory: no file is deleted once memory ran short (" + path + u")");
  EXPECT_TRUE(std::filesystem::exists(own.path() / "LC0.pdf"));
}

}  // namespace
}  // namespace frame_test
