/*
 * Looks up the row list of one oil-and-gas part and turns those rows into text cell writes. Each
 * table holds one function per part, and OgServiceabilityPart and OgStressPart call only the
 * function of the part asked for. WriteOgSampleRows then walks the rows in order and hands each
 * cell that is not kNotWritten to the visitor.
 */
#include "samples/og_sample_table.h"

#include <array>
#include <string_view>

#include "samples/og_sample_parts.h"

namespace torvane::samples {
namespace {

using PartRows = std::span<const OgSampleRow> (*)();

constexpr std::array<PartRows, kOgServiceabilityPartCount> kServiceabilityParts = {
    og_parts::Serviceability1, og_parts::Serviceability2, og_parts::Serviceability3,
    og_parts::Serviceability4, og_parts::Serviceability5, og_parts::Serviceability6,
    og_parts::Serviceability7, og_parts::Serviceability8};

constexpr std::array<PartRows, kOgStressPartCount> kStressParts = {
    og_parts::Stress1, og_parts::Stress2, og_parts::Stress3, og_parts::Stress4};

template <std::size_t N>
std::span<const OgSampleRow> PartOf(const std::array<PartRows, N>& parts, int part) {
  // Parts are numbered from 1. Part 0, a negative part or one past the count gives an empty span,
  // so no cell is written.
  if (part < 1 || part > static_cast<int>(N)) return {};
  return parts[static_cast<std::size_t>(part - 1)]();
}

void WriteText(std::int16_t row, std::int16_t column, const char* text,
               const CellWriteVisitor& visit) {
  // A null text leaves the cell holding whatever it held before.
  if (text == kNotWritten) return;
  visit(CellWrite{row, column, CellWrite::Kind::Text, std::string_view(text), 0});
}

}  // namespace

std::span<const OgSampleRow> OgServiceabilityPart(int part) {
  return PartOf(kServiceabilityParts, part);
}

std::span<const OgSampleRow> OgStressPart(int part) {
  return PartOf(kStressParts, part);
}

void WriteOgSampleRows(std::span<const OgSampleRow> rows, const CellWriteVisitor& visit) {
  for (const OgSampleRow& row : rows) {
    WriteText(row.row, kCombinationColumn, row.combination, visit);
    // Slot s starts at column 3s. Slot 1 gives C to E (3 to 5) and slot 7 gives U to W (21 to 23).
    for (int slot = 1; slot <= 7; ++slot) {
      const OgSampleSlot& cells = row.slots[slot - 1];
      const std::int16_t first = SlotTypeColumn(slot);
      WriteText(row.row, first, cells.type, visit);
      WriteText(row.row, static_cast<std::int16_t>(first + 1), cells.number, visit);
      WriteText(row.row, static_cast<std::int16_t>(first + 2), cells.factor, visit);
    }
  }
}

}  // namespace torvane::samples
