// The picture decoded last is kept so that the same file is decoded once; the
// workbook's close lets go of it.
#include <gmock/gmock.h>

#include "support/files.h"
#include "support/host_calls.h"

namespace excel::testing {
namespace {

struct PictureCache : HostFixture {
  PictureCache() { DropPictureCache(); }  // decodes are counted from an empty cache
  TemporaryFolder folder;
};

TEST_F(PictureCache, TheSameFileIsDecodedOnceUntilTheWorkbookCloses) {
  test_support::WriteLogo(folder.path() / "logo.png");
  const std::u16string logo = folder.text("logo.png");
  const std::uint64_t before = PictureDecodeCount();
  const Picture first = LoadPicture(logo);
  EXPECT_EQ(LoadPicture(logo).content, first.content);
  EXPECT_EQ(PictureDecodeCount() - before, 1u);

  ASSERT_TRUE(book->close(false));
  const Picture afterClose = LoadPicture(logo);
  EXPECT_EQ(PictureDecodeCount() - before, 2u);
  EXPECT_NE(afterClose.content, first.content);
}

}  // namespace
}  // namespace excel::testing
