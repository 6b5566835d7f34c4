// The facade's chains: a default member with arguments, and named arguments.
#include <filesystem>
#include <fstream>

#include "frame/program_state.h"
#include "support/bound_library.h"

namespace frame_test {
namespace {

namespace host = torvane::host;

using Facade = BoundLibrary;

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

TEST_F(Facade, FileOperationsTakeABackslashAsAFolderSeparator) {
  const auto folder = std::filesystem::temp_directory_path() / "torvane-facade-files";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "LC0.pdf") << "old";
  const std::u16string path = automation::Widen(folder.string()) + u"\\LC0.pdf";
  const host::Value value = host::Value::FromText(path);
  EXPECT_EQ(automation::View(host::FindFileName(value).get()), u"LC0.pdf");
  host::RemoveFile(value);
  EXPECT_FALSE(std::filesystem::exists(folder / "LC0.pdf"));
  EXPECT_EQ(automation::View(host::FindFileName(value).get()), u"");
  EXPECT_THROW(host::RemoveFile(value), host::HostError);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace frame_test
