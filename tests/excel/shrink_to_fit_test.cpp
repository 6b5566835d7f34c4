// Range.ShrinkToFit as the host gives it, and the cells' shrink-to-fit
// format and merged blocks kept with a copied sheet and in the saved file.
#include <gmock/gmock.h>

#include "support/host_calls.h"

namespace excel::testing {
namespace {

using ::testing::ElementsAre;

// Fixture whose range() builds a Range on sheet "Master" through the host's Get on each call;
// folder holds the workbook saved by the second test.
struct ShrinkToFit : HostFixture {
  Held range(std::u16string_view address) {
    return Object(Get(sheetObject(u"Master"), u"Range", {Text(std::u16string(address))}));
  }
  TemporaryFolder folder;
};

// B4 starts false; after B4:B5 is set true, B4:C4 mixes B4's true with C4's unset false, so the
// host gives VT_NULL rather than a boolean.
TEST_F(ShrinkToFit, ReadsTrueFalseOrNullForMixedCells) {
  EXPECT_FALSE(automation::BooleanOf(Get(range(u"B4"), u"ShrinkToFit").get()));
  Put(range(u"B4:B5"), u"ShrinkToFit", Boolean(true));
  EXPECT_TRUE(automation::BooleanOf(Get(range(u"B4:B5"), u"ShrinkToFit").get()));
  EXPECT_EQ(Get(range(u"B4:C4"), u"ShrinkToFit").get().vt, VT_NULL);
  Put(range(u"B5"), u"ShrinkToFit", Boolean(false));
  // Setting false may drop B5's cell record or keep it with the flag off; this check passes either
  // way.
  EXPECT_FALSE(master->cells().find(5, 2) != nullptr && master->cells().find(5, 2)->shrinkToFit);
  EXPECT_TRUE(master->cells().find(4, 2)->shrinkToFit);
}

TEST_F(ShrinkToFit, TheFormatGoesWithACopyAndIntoTheSavedFile) {
  master->cells().setShrinkToFit({4, 2, 5, 2}, true);
  master->format.merged = {{4, 2, 4, 17}, {5, 2, 5, 17}};
  Worksheet& copy = book->copySheet(*master, nullptr, book->sheet(u"Load Cases"));
  EXPECT_TRUE(copy.cells().find(4, 2)->shrinkToFit);
  EXPECT_EQ(copy.format.merged, master->format.merged);

  book->saveAs(folder.text("book.tvw"));
  Ref<Workbook> opened = application->openWorkbook(folder.text("book.tvw"));
  const Worksheet* reopened = opened->sheet(u"Master");
  ASSERT_NE(reopened, nullptr);
  EXPECT_TRUE(reopened->cells().find(5, 2)->shrinkToFit);
  // Row 6 was never formatted, so saving and reopening must not create a cell record there.
  EXPECT_EQ(reopened->cells().find(6, 2), nullptr);
  EXPECT_THAT(reopened->format.merged, ElementsAre(CellArea{4, 2, 4, 17}, CellArea{5, 2, 5, 17}));
}

}  // namespace
}  // namespace excel::testing
