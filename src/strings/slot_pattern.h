// The active slots of a load-combination row as a set. A row has seven load-case
// slots; bit s - 1 of a pattern stands for slot s.
#pragma once

#include <bit>
#include <cstdint>

namespace torvane::strings {

inline constexpr int kSlotCount = 7;

using SlotPattern = std::uint8_t;

constexpr bool HasSlot(SlotPattern pattern, int slot) {
  return ((pattern >> (slot - 1)) & 1u) != 0;
}

constexpr int SizeOf(SlotPattern pattern) {
  return std::popcount(pattern);
}

// The pattern written as its slot digits in ascending order: 136 is slots 1, 3
// and 6. Anything else does not compile.
consteval SlotPattern PatternOf(int digits) {
  unsigned pattern = 0;
  int previous = kSlotCount + 1;
  for (; digits > 0; digits /= 10) {
    const int slot = digits % 10;
    if (slot < 1 || slot >= previous) throw "slot digits must ascend from 1 to 7";
    pattern |= 1u << (slot - 1);
    previous = slot;
  }
  if (pattern == 0) throw "a pattern names at least one slot";
  return static_cast<SlotPattern>(pattern);
}

// Whether `first` comes before `second` when both are written as ascending slot
// lists and compared element by element; both must hold the same number of slots.
// The lower slot where they differ decides: the pattern holding it comes first.
constexpr bool PrecedesInSlotOrder(SlotPattern first, SlotPattern second) {
  const unsigned difference = first ^ second;
  if (difference == 0) return false;
  return (first & (difference & (~difference + 1))) != 0;
}

}  // namespace torvane::strings
