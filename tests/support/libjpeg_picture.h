// JPEGs made with libjpeg for the picture tests: one colour all over, or a
// pattern of colours, in any colour space libjpeg writes (greyscale, RGB,
// CMYK, or CMYK stored as YCCK), with or without Adobe's marker (APP14) or a
// JFIF marker (APP0), coded with Huffman codes (baseline or progressive) or
// arithmetic coding, with or without restart markers; and kinds of JPEG that
// libjpeg does not decode. Test programs that include it link libjpeg.
#pragma once

// libjpeg's header needs FILE and size_t declared first.
#include <jpeglib.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace test_support {

struct JpegLook {
  J_COLOR_SPACE space;         // the pixels' colour space, as given below
  int components;              // 1, 3 or 4
  std::vector<JSAMPLE> pixel;  // every pixel of the picture
  bool adobeMarker = false;    // CMYK so marked is inverted (255 no ink), as Adobe writes it
  J_COLOR_SPACE stored = JCS_UNKNOWN;  // how the file stores them; unknown: libjpeg's choice
  bool jfifMarker = false;   // a JFIF marker also where libjpeg writes none (RGB stored as it is)
  bool progressive = false;  // in the scans of libjpeg's own script, as cjpeg -progressive
  bool dcOnly = false;       // progressive, in one scan of every component's DC: no AC coefficients
  bool arithmetic = false;   // arithmetic coding in place of Huffman codes
  unsigned restartInterval = 0;  // MCUs between restart markers; 0: none
  bool pattern = false;  // each pixel's samples shifted by its place, for pixels that all differ
};

// The sample of component `c` of the pixel at (x, y).
inline JSAMPLE SampleAt(const JpegLook& look, std::size_t c, JDIMENSION x, JDIMENSION y) {
  if (!look.pattern) return look.pixel[c];
  return static_cast<JSAMPLE>(look.pixel[c] + x * (5 + 2 * c) + y * (9 - 2 * c) + x * y);
}

// Codes a JPEG into memory: libjpeg's compressor for a picture of `width` x
// `height` pixels of `components` samples in `space`, with libjpeg's
// defaults, handed to `write(info)`, which sets it up further and writes the
// picture up to jpeg_finish_compress.
template <class Write>
std::string CompressInMemory(JDIMENSION width, JDIMENSION height, int components,
                             J_COLOR_SPACE space, Write write) {
  jpeg_compress_struct info;
  jpeg_error_mgr error;
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = width;
  info.image_height = height;
  info.input_components = components;
  info.in_color_space = space;
  jpeg_set_defaults(&info);
  write(info);
  jpeg_destroy_compress(&info);
  const std::unique_ptr<unsigned char, decltype(&std::free)> owned(buffer, &std::free);
  return std::string(reinterpret_cast<const char*>(buffer), size);
}

// Codes a picture of `width` x `height` pixels of `components` samples in
// `space`: libjpeg's defaults, then `configure(info)`, and every sample from
// `sample(x, y, c)`, called row by row, left to right.
template <class Configure, class Sample>
std::string CompressJpeg(JDIMENSION width, JDIMENSION height, int components, J_COLOR_SPACE space,
                         Configure configure, Sample sample) {
  return CompressInMemory(width, height, components, space, [&](jpeg_compress_struct& info) {
    configure(info);
    jpeg_start_compress(&info, TRUE);
    const auto samples = static_cast<std::size_t>(components);
    std::vector<JSAMPLE> row(width * samples);
    while (info.next_scanline < info.image_height) {
      for (JDIMENSION x = 0; x < width; ++x)
        for (std::size_t c = 0; c < samples; ++c)
          row[x * samples + c] = sample(x, info.next_scanline, c);
      JSAMPROW rows[] = {row.data()};
      jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
  });
}

inline std::string EncodeJpeg(const JpegLook& look, JDIMENSION width, JDIMENSION height) {
  auto configure = [&look](jpeg_compress_struct& info) {
    // Storing CMYK as YCCK writes Adobe's marker with its transform 2.
    if (look.stored != JCS_UNKNOWN) jpeg_set_colorspace(&info, look.stored);
    info.write_Adobe_marker = look.adobeMarker || look.stored == JCS_YCCK;
    info.write_JFIF_header = info.write_JFIF_header || look.jfifMarker;
    if (look.progressive) jpeg_simple_progression(&info);
    if (look.dcOnly) {
      jpeg_simple_progression(&info);
      info.num_scans = 1;  // the script's first scan: the DC of every component
    }
    info.arith_code = look.arithmetic;
    info.restart_interval = look.restartInterval;
    jpeg_set_quality(&info, 95, TRUE);
  };
  return CompressJpeg(
      width, height, look.components, look.space, configure,
      [&look](JDIMENSION x, JDIMENSION y, std::size_t c) { return SampleAt(look, c, x, y); });
}

// A JPEG of `components` components (2, or 5 to 10) of no colour space
// libjpeg knows, each in a scan of its own.
inline std::string EncodeComponents(int components, JDIMENSION width, JDIMENSION height) {
  std::vector<jpeg_scan_info> scans(static_cast<std::size_t>(components));
  for (int c = 0; c < components; ++c) scans[c] = {1, {c}, 0, 63, 0, 0};
  auto configure = [&scans](jpeg_compress_struct& info) {
    info.scan_info = scans.data();
    info.num_scans = static_cast<int>(scans.size());
  };
  return CompressJpeg(width, height, components, JCS_UNKNOWN, configure,
                      [](JDIMENSION x, JDIMENSION y, std::size_t c) {
                        return static_cast<JSAMPLE>(x * 7 + y * 3 + c * 40);
                      });
}

// A greyscale JPEG of `width` x `height` pixels whose frame header gives no
// height (0), which a DNL segment after its scan gives, as the format allows
// a writer that does not know the height before it has written the rows.
inline std::string EncodeWithHeightAfterTheScan(JDIMENSION width, JDIMENSION height) {
  std::string jpeg = EncodeJpeg({JCS_GRAYSCALE, 1, {90}}, width, height);
  jpeg.replace(jpeg.find("\xFF\xC0") + 5, 2, 2, '\0');  // the frame's height
  const std::string lines{static_cast<char>(height >> 8), static_cast<char>(height & 0xFF)};
  const std::string dnl = std::string("\xFF\xDC\0\x04", 4) + lines;
  return jpeg.insert(jpeg.size() - 2, dnl);  // before EOI
}

// A colour JPEG of `width` x `height` pixels whose components are sampled 3 x
// 1, 2 x 1 and 1 x 1: the second at 2 of every 3 pixels across, no whole
// fraction of them. libjpeg writes it from samples handed to it as they are
// stored (raw data), though it neither samples nor decodes such a picture.
inline std::string EncodeFractionalSampling(JDIMENSION width, JDIMENSION height) {
  return CompressInMemory(width, height, 3, JCS_YCbCr, [](jpeg_compress_struct& info) {
    info.raw_data_in = TRUE;
    const int across[] = {3, 2, 1};
    for (int c = 0; c < 3; ++c) {
      info.comp_info[c].h_samp_factor = across[c];
      info.comp_info[c].v_samp_factor = 1;
    }
    jpeg_start_compress(&info, TRUE);
    // Eight rows of every component at a time, each as wide as its blocks.
    std::vector<std::vector<JSAMPLE>> samples(3);
    std::vector<std::vector<JSAMPROW>> rows(3);
    for (int c = 0; c < 3; ++c) {
      const std::size_t width = info.comp_info[c].width_in_blocks * DCTSIZE;
      samples[c].resize(width * DCTSIZE);
      for (std::size_t at = 0; at < samples[c].size(); ++at)
        samples[c][at] = static_cast<JSAMPLE>(64 + 40 * c + at % 61);
      for (std::size_t y = 0; y < DCTSIZE; ++y) rows[c].push_back(samples[c].data() + y * width);
    }
    JSAMPARRAY components[] = {rows[0].data(), rows[1].data(), rows[2].data()};
    while (info.next_scanline < info.image_height) jpeg_write_raw_data(&info, components, DCTSIZE);
    jpeg_finish_compress(&info);
  });
}

}  // namespace test_support
