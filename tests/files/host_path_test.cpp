// File paths as the host takes them from the library's Windows-style text.
#include "platform/files/host_path.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A backslash separates folders as a slash does, and separators in a row are
// one: the library's folder "/" joined with a name by "\" is "/LC0.pdf".
TEST(HostPath, SeparatorsOfEitherKindInARowAreOne) {
  const struct {
    std::u16string text;
    std::string path;
  } cases[] = {
      {u"/\\LC0.pdf", "/LC0.pdf"},
      {u"/home/user\\LC0.pdf", "/home/user/LC0.pdf"},
      {u"folder//\\\\name.pdf", "folder/name.pdf"},
      {u"relative.pdf", "relative.pdf"},
      {u"\\", "/"},
  };
  for (const auto& c : cases) EXPECT_EQ(excel::HostPath(c.text).string(), c.path);
}

}  // namespace
