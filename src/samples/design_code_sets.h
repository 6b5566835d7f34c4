// The built-in sample sets of the plain design codes. Each set is a block of
// combination rows of sheet "Load Cases" from row 3 down, kept here as a short
// table of runs (consecutive rows that share their load factors) from which
// one writer produces the cell writes in the order the host must receive them.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "samples/cell_write.h"

namespace torvane::samples {

// One value per set, named after the procedure that writes it.
enum class DesignCodeSet : std::uint8_t {
  FillAsdSample,
  FillAsdFactorSample,
  FillUnitFactorSample,
  FillLrfdSample,
  FillIbcAsdSample,
  FillIbcLrfdSample,
  FillIsAsdSample,
  FillIsLsmSample,
};

inline constexpr std::array kDesignCodeSets{
    DesignCodeSet::FillAsdSample,        DesignCodeSet::FillAsdFactorSample,
    DesignCodeSet::FillUnitFactorSample, DesignCodeSet::FillLrfdSample,
    DesignCodeSet::FillIbcAsdSample,     DesignCodeSet::FillIbcLrfdSample,
    DesignCodeSet::FillIsAsdSample,      DesignCodeSet::FillIsLsmSample,
};

// The four load-case slots a set fills: dead load, imposed load, the eight wind
// cases and the two seismic cases. Slots 5 to 7 are never written.
inline constexpr std::size_t kSampleSlotCount = 4;

// Consecutive sheet rows that share their `LoadFactor` texts, one per slot. An
// empty factor means the run leaves that slot's three cells alone. Slot 1 is
// present in every row.
struct SampleRun {
  std::int16_t first_row;
  std::int16_t last_row;
  std::array<std::string_view, kSampleSlotCount> factors;
};

struct DesignCodeSetTable {
  std::string_view procedure;  // the name of the procedure that writes the set
  std::int16_t base;           // combination k of the set is numbered base + k
  std::span<const SampleRun> runs;
};

const DesignCodeSetTable& TableOf(DesignCodeSet set);

// The number of combinations (rows) of a set.
std::int16_t CombinationCount(const DesignCodeSetTable& table);

// Hands every cell write of the set to `visit`, in the host's order: columns A
// to D of every row (serial and combination number as integers, then "DL"
// "101"), then the dead-load factors (E), then slot 2 (F to H), slot 3 (I to K)
// and slot 4 (L to N) of the runs that fill them, run after run and row after
// row, each row's cells left to right. Each cell is written once; cells the set
// does not fill are not written.
void WriteDesignCodeSet(DesignCodeSet set, const CellWriteVisitor& visit);

}  // namespace torvane::samples
