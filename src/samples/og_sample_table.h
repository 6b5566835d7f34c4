// The two built-in oil-and-gas sample tables of sheet "Load Cases" (the
// serviceability table in eight parts, the stress-design table in four) held
// as data, and the one writer that turns a part's rows into its cell writes.
#pragma once

#include <cstdint>
#include <span>

#include "samples/cell_write.h"

namespace torvane::samples {

// A cell that a part leaves alone: it keeps whatever it held before.
inline constexpr const char* kNotWritten = nullptr;

// One load-case slot of a sample row: load type, load number and load factor,
// each the exact text written, or kNotWritten.
struct OgSampleSlot {
  const char* type;
  const char* number;
  const char* factor;
};

// One sheet row of a sample part: the combination number for column B (always
// written) and the seven slots of columns C to W. Column A is never written.
struct OgSampleRow {
  std::int16_t row;
  const char* combination;
  OgSampleSlot slots[7];
};

inline constexpr int kOgServiceabilityPartCount = 8;
inline constexpr int kOgStressPartCount = 4;

// The rows of serviceability part 1 to 8, in writing order; empty for any
// other number.
std::span<const OgSampleRow> OgServiceabilityPart(int part);

// The rows of stress-design part 1 to 4, in writing order; empty for any other
// number.
std::span<const OgSampleRow> OgStressPart(int part);

// Column of the combination number, and the first column of slot s (1 to 7):
// load type in 3s, load number in 3s + 1, load factor in 3s + 2.
inline constexpr std::int16_t kCombinationColumn = 2;
constexpr std::int16_t SlotTypeColumn(int slot) {
  return static_cast<std::int16_t>(3 * slot);
}

// Hands every written cell of the rows to `visit` as a text, in the order the
// host must receive them: row by row; in each row column B, then slots 1 to 7,
// each slot's type, number and factor, skipping the cells not written. Nothing
// is completed or converted. The writer catches nothing: when `visit` throws,
// that cell is the last one offered and the exception ends the walk, so the
// cells already handed over stay written and the rest are never offered.
void WriteOgSampleRows(std::span<const OgSampleRow> rows, const CellWriteVisitor& visit);

}  // namespace torvane::samples
