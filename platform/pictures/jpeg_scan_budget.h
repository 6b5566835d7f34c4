// How much decoding a JPEG's scans may take. Each scan is a pass of libjpeg
// over the blocks of the components it holds, so a file of a few bytes a scan
// could hold days of decoding. Every scan is charged, as it begins, what
// libjpeg will do for it: the tables it builds, a pass over its rows, the
// most decoding its blocks can take for its coding and its band of
// coefficients, and its restarts. Its scans may take no more than libjpeg's
// own progressive script for CMYK (the costliest of its scripts,
// kMaxPictureScanPasses scans) takes, arithmetic-coded, over a picture of the
// largest size (picture_limits.h).
//
// Costs are in nanoseconds of libjpeg-turbo's decoding on the machine they
// were measured on (bench_pictures): the worst a scan's blocks cost in data
// of a few bits a block. Data past that (many coefficients in a block) costs
// bits of the file, which its size bounds. A restart was measured later, on
// another machine, and put in the same units through that script: scans of
// no data with a restart after every MCU, each a resync, took 48 ns a restart
// more than the same scans without (9 ns Huffman-coded), where the script's
// scans took 0.30 ns for each unit they are charged (its time less that of a
// picture of its size whose scans cost next to nothing). A restart is charged
// some 20% over that (200 arithmetic-coded, 40 Huffman), so that no file of
// restarts takes longer for its charge than the script does. Measured there
// too, a Huffman refinement's visit of a coefficient in an end-of-band run
// (scans of such runs alone over 6,000 x 6,000 pixels) took 0.7 to 0.9 ns:
// some 2.5 units, charged 2 with the block's 60 (once 1, which let such scans
// take longer than the script).
#pragma once

#include <cstdint>
#include <iterator>

#include "picture_limits.h"

namespace excel {

// A scan as libjpeg meets it: what its header and the frame say it decodes.
struct JpegScan {
  int components = 1;        // in the scan: 1 to 4
  std::uint64_t mcus = 0;    // its MCUs: of one block for one component
  std::uint64_t blocks = 0;  // its MCUs times the blocks in each
  std::uint64_t rows = 0;    // its rows of MCUs
  int bandStart = 0;         // the band of coefficients, 0 (DC) to 63
  int bandEnd = 63;
  bool refinement = false;       // of bits a scan before gave (Ah > 0)
  bool arithmetic = false;       // arithmetic coding, or else Huffman codes
  unsigned restartInterval = 0;  // MCUs from one restart to the next; 0: none
};

// What decoding costs with one kind of entropy coding.
struct JpegCodingCosts {
  std::uint64_t scan;         // set-up: the statistics, the pass, the marker
  std::uint64_t component;    // set-up for each component: its two tables built
  std::uint64_t row;          // each row of MCUs: its blocks found in memory
  std::uint64_t block;        // each block: its coefficients stored
  std::uint64_t dc;           // each block of a first DC band: its difference
  std::uint64_t coefficient;  // each AC coefficient of the band in each block
  std::uint64_t restart;      // each restart: its marker found, or resynced, and the coding reset
};

// Huffman codes: each component's DC and AC tables are rebuilt (of 256 codes,
// about 1,000 each); a block costs bits of data but for an end-of-band run,
// whose refinement still visits its every coefficient.
inline constexpr JpegCodingCosts kHuffmanCosts{.scan = 600,
                                               .component = 2400,
                                               .row = 150,
                                               .block = 60,
                                               .dc = 0,
                                               .coefficient = 2,
                                               .restart = 40};
// Arithmetic coding: a block takes a decision at least, and decisions cost
// next to no data once the statistics have learnt them: a DC difference of
// 15 bits, or zeros up to the band's end. A restart zeroes the statistics.
inline constexpr JpegCodingCosts kArithmeticCosts{.scan = 600,
                                                  .component = 100,
                                                  .row = 150,
                                                  .block = 40,
                                                  .dc = 250,
                                                  .coefficient = 8,
                                                  .restart = 200};

// A scan's restarts: libjpeg looks for a restart marker after every
// interval of MCUs, and a scan whose markers are missing costs it a resync
// (a search for the marker, a warning) at each of them, for no data at all.
constexpr std::uint64_t RestartsOf(const JpegScan& scan) {
  return scan.restartInterval == 0 ? 0 : scan.mcus / scan.restartInterval;
}

constexpr std::uint64_t ScanWork(const JpegScan& scan) {
  const JpegCodingCosts& cost = scan.arithmetic ? kArithmeticCosts : kHuffmanCosts;
  const bool firstDc = scan.bandStart == 0 && !scan.refinement;
  const auto acCoefficients =
      static_cast<std::uint64_t>(scan.bandEnd - (scan.bandStart == 0 ? 0 : scan.bandStart - 1));
  const std::uint64_t block =
      cost.block + (firstDc ? cost.dc : 0) + acCoefficients * cost.coefficient;
  return cost.scan + static_cast<std::uint64_t>(scan.components) * cost.component +
         scan.rows * cost.row + scan.blocks * block + RestartsOf(scan) * cost.restart;
}

namespace scan_budget_detail {

// The most blocks a component of a picture within the limits has (one of
// 1,233 x 32,441 pixels, say), and the most rows of blocks.
constexpr std::uint64_t kBlocks = 628'680;
constexpr std::uint64_t kBlockRows = (kMaxPictureSide + 7) / 8;

// libjpeg's progressive script for 4 components (jpeg_simple_progression):
// each scan's components and band, and whether it refines.
struct ScriptScan {
  int components;
  int bandStart;
  int bandEnd;
  bool refinement;
};
constexpr ScriptScan kCmykScript[] = {
    {4, 0, 0, false},  {1, 1, 5, false},  {1, 1, 5, false},  {1, 1, 5, false},  {1, 1, 5, false},
    {1, 6, 63, false}, {1, 6, 63, false}, {1, 6, 63, false}, {1, 6, 63, false}, {1, 1, 63, true},
    {1, 1, 63, true},  {1, 1, 63, true},  {1, 1, 63, true},  {4, 0, 0, true},   {1, 1, 63, true},
    {1, 1, 63, true},  {1, 1, 63, true},  {1, 1, 63, true},
};
static_assert(std::size(kCmykScript) == kMaxPictureScanPasses);

constexpr std::uint64_t CmykScriptWork() {
  std::uint64_t work = 0;
  for (const ScriptScan& scan : kCmykScript)
    work += ScanWork({.components = scan.components,
                      .blocks = kBlocks * static_cast<std::uint64_t>(scan.components),
                      .rows = kBlockRows,
                      .bandStart = scan.bandStart,
                      .bandEnd = scan.bandEnd,
                      .refinement = scan.refinement,
                      .arithmetic = true});
  return work;
}

}  // namespace scan_budget_detail

// The decoding all the scans of a JPEG may take.
constexpr std::uint64_t kMaxJpegScanWork = scan_budget_detail::CmykScriptWork();

}  // namespace excel
