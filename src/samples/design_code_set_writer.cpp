// Turns a design-code set's table of runs into its cell writes.
#include <span>

#include "samples/design_code_sets.h"

namespace torvane::samples {
namespace {

struct LoadCase {
  std::string_view type;
  std::string_view number;
};

// The load cases of each slot, in the order the rows of a run take them; a run
// longer than its slot's list starts the list again.
constexpr LoadCase kDeadLoad[] = {{"DL", "101"}};
constexpr LoadCase kImposedLoad[] = {{"IL", "201"}};
constexpr LoadCase kWindCycle[] = {
    {"WL+XP", "301"}, {"WL-XP", "302"}, {"WL+XS", "303"}, {"WL-XS", "304"},
    {"WL+ZP", "305"}, {"WL-ZP", "306"}, {"WL+ZS", "307"}, {"WL-ZS", "308"},
};
constexpr LoadCase kSeismicPair[] = {{"ELX", "1"}, {"ELZ", "2"}};

struct SlotLayout {
  std::int16_t type_column;  // then the number and the factor columns
  std::span<const LoadCase> cases;
};

constexpr std::array<SlotLayout, kSampleSlotCount> kSlots{{
    {3, kDeadLoad},      // C, D, E
    {6, kImposedLoad},   // F, G, H
    {9, kWindCycle},     // I, J, K
    {12, kSeismicPair},  // L, M, N
}};

constexpr std::int16_t kFirstRow = 3;
constexpr std::int16_t kSerialNumberColumn = 1;
constexpr std::int16_t kCombinationNumberColumn = 2;

void WriteInteger(const CellWriteVisitor& visit, std::int16_t row, std::int16_t column,
                  std::int16_t value) {
  visit(CellWrite{row, column, CellWrite::Kind::Integer, {}, value});
}

void WriteText(const CellWriteVisitor& visit, std::int16_t row, std::int16_t column,
               std::string_view value) {
  visit(CellWrite{row, column, CellWrite::Kind::Text, value, 0});
}

// Columns A to D of every row: serial, combination number, "DL", "101".
void WriteNumbersAndDeadLoad(const DesignCodeSetTable& table, const CellWriteVisitor& visit) {
  const LoadCase& dead = kSlots[0].cases.front();
  const std::int16_t count = CombinationCount(table);
  for (std::int16_t serial = 1; serial <= count; ++serial) {
    const auto row = static_cast<std::int16_t>(serial + kFirstRow - 1);
    WriteInteger(visit, row, kSerialNumberColumn, serial);
    WriteInteger(visit, row, kCombinationNumberColumn,
                 static_cast<std::int16_t>(table.base + serial));
    WriteText(visit, row, kSlots[0].type_column, dead.type);
    WriteText(visit, row, kSlots[0].type_column + 1, dead.number);
  }
}

void WriteDeadLoadFactors(const DesignCodeSetTable& table, const CellWriteVisitor& visit) {
  for (const SampleRun& run : table.runs) {
    for (std::int16_t row = run.first_row; row <= run.last_row; ++row) {
      WriteText(visit, row, kSlots[0].type_column + 2, run.factors[0]);
    }
  }
}

void WriteSlot(const DesignCodeSetTable& table, std::size_t slot, const CellWriteVisitor& visit) {
  const SlotLayout& layout = kSlots[slot];
  for (const SampleRun& run : table.runs) {
    if (run.factors[slot].empty()) continue;
    for (std::int16_t row = run.first_row; row <= run.last_row; ++row) {
      const LoadCase& load = layout.cases[(row - run.first_row) % layout.cases.size()];
      WriteText(visit, row, layout.type_column, load.type);
      WriteText(visit, row, layout.type_column + 1, load.number);
      WriteText(visit, row, layout.type_column + 2, run.factors[slot]);
    }
  }
}

}  // namespace

std::int16_t CombinationCount(const DesignCodeSetTable& table) {
  if (table.runs.empty()) return 0;
  return static_cast<std::int16_t>(table.runs.back().last_row - kFirstRow + 1);
}

void WriteDesignCodeSet(DesignCodeSet set, const CellWriteVisitor& visit) {
  const DesignCodeSetTable& table = TableOf(set);
  WriteNumbersAndDeadLoad(table, visit);
  WriteDeadLoadFactors(table, visit);
  for (std::size_t slot = 1; slot < kSampleSlotCount; ++slot) WriteSlot(table, slot, visit);
}

}  // namespace torvane::samples
