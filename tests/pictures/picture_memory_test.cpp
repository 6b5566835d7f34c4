// A lack of memory while reading a picture, wherever it comes, fails with the
// error for no memory (7), not as a fault of the file; with memory again the
// same file is read.
#include <gmock/gmock.h>

#include "platform/pictures/memory_shortage.h"
#include "support/host_calls.h"
#include "support/libjpeg_picture.h"
#include "support/libpng_picture.h"
#include "support/pictures.h"

namespace excel::testing {
namespace {

struct Shortage {
  const char* name;
  MemoryShortage at;
  const char* file;
};

void PrintTo(const Shortage& shortage, std::ostream* out) {
  *out << shortage.name;
}

class PictureMemory : public ::testing::TestWithParam<Shortage> {
 protected:
  void SetUp() override {
    using test_support::EncodeJpeg;
    test_support::WriteBytes(folder.path() / "logo.png", test_support::PngPicture(32, 16));
    test_support::PngLook interlaced{PNG_COLOR_TYPE_RGB_ALPHA, 16, 40, 30, true};
    test_support::WriteBytes(folder.path() / "interlaced.png", test_support::EncodePng(interlaced));
    test_support::WriteBytes(folder.path() / "logo.gif",
                             test_support::GifPicture(4, 8, {{4, 8, 0}, {4, 8, 1}}));
    test_support::WriteBytes(folder.path() / "rgb.jpg",
                             EncodeJpeg({JCS_RGB, 3, {230, 20, 20}}, 16, 8));
    test_support::WriteBytes(folder.path() / "cmyk.jpg",
                             EncodeJpeg({JCS_CMYK, 4, {0, 255, 255, 0}}, 16, 8));
    DropPictureCache();  // every row decodes its file
  }
  void TearDown() override { UseMemoryShortage(MemoryShortage::Nowhere); }

  TemporaryFolder folder;
};

TEST_P(PictureMemory, IsReportedAsNoMemoryAndTheFileIsReadOnceThereIsSome) {
  const std::u16string path = folder.text(GetParam().file);
  UseMemoryShortage(GetParam().at);
  try {
    LoadPicture(path);
    ADD_FAILURE() << "the picture was read";
  } catch (const automation::DispatchFailure& failure) {
    EXPECT_EQ(failure.number, 7);
    EXPECT_EQ(failure.description, u"Out of memory: the picture " + path + u" could not be read");
  }
  UseMemoryShortage(MemoryShortage::Nowhere);
  EXPECT_FALSE(LoadPicture(path).empty());
}

INSTANTIATE_TEST_SUITE_P(
    EachPoint, PictureMemory,
    ::testing::Values(Shortage{"CheckBeforeDecodingAGif", MemoryShortage::MemoryCheck, "logo.gif"},
                      Shortage{"CheckBeforeDecodingAPng", MemoryShortage::MemoryCheck, "logo.png"},
                      Shortage{"PngSetUp", MemoryShortage::PngSetUp, "logo.png"},
                      Shortage{"PngRows", MemoryShortage::PngRows, "logo.png"},
                      Shortage{"PngRowsOfInterlaced", MemoryShortage::PngRows, "interlaced.png"},
                      Shortage{"PixbufLoaderOfAGif", MemoryShortage::PixbufLoader, "logo.gif"},
                      Shortage{"GifModuleReader", MemoryShortage::GifModule, "logo.gif"},
                      Shortage{"CairoImageOfAPng", MemoryShortage::CairoImage, "logo.png"},
                      Shortage{"CairoImageOfACmykJpeg", MemoryShortage::CairoImage, "cmyk.jpg"},
                      Shortage{"JpegBytesKeptForThePdf", MemoryShortage::JpegBytes, "rgb.jpg"},
                      Shortage{"ImageThatCarriesTheJpegBytes", MemoryShortage::CarrierImage,
                               "rgb.jpg"},
                      Shortage{"JpegBytesKeptWithTheImageThatCarriesThem",
                               MemoryShortage::CarrierBytes, "rgb.jpg"},
                      Shortage{"JpegSetUp", MemoryShortage::JpegSetUp, "rgb.jpg"},
                      Shortage{"JpegHeaderOfAnRgbJpeg", MemoryShortage::JpegHeader, "rgb.jpg"},
                      Shortage{"JpegHeaderOfACmykJpeg", MemoryShortage::JpegHeader, "cmyk.jpg"},
                      Shortage{"CairoImageOfAnRgbJpeg", MemoryShortage::CairoImage, "rgb.jpg"},
                      Shortage{"JpegStartOfAnRgbJpeg", MemoryShortage::JpegStart, "rgb.jpg"},
                      Shortage{"JpegStartOfACmykJpeg", MemoryShortage::JpegStart, "cmyk.jpg"},
                      Shortage{"JpegRowsOfAnRgbJpeg", MemoryShortage::JpegRows, "rgb.jpg"},
                      Shortage{"JpegRowsOfACmykJpeg", MemoryShortage::JpegRows, "cmyk.jpg"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace excel::testing
