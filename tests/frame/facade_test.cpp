// The facade's chains: a default member with arguments, and named arguments.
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

}  // namespace
}  // namespace frame_test
