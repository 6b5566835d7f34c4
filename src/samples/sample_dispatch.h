// Which sample procedures the text of the design-code list runs. The tests are
// tried in order; the first one met decides, and a text that meets none fills
// nothing.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "samples/design_code_sets.h"

namespace torvane::samples {

// Every procedure the choice of a design code can run: the six design-code
// sets the list reaches, and the parts of the two oil-and-gas tables, which
// write consecutive runs of rows and give the whole table when run in order.
enum class SampleProcedure : std::uint8_t {
  FillAsdSample,
  FillLrfdSample,
  FillIbcAsdSample,
  FillIbcLrfdSample,
  FillIsAsdSample,
  FillIsLsmSample,
  OgServiceabilityPart1,
  OgServiceabilityPart2,
  OgServiceabilityPart3,
  OgServiceabilityPart4,
  OgServiceabilityPart5,
  OgServiceabilityPart6,
  OgServiceabilityPart7,
  OgServiceabilityPart8,
  OgStressPart1,
  OgStressPart2,
  OgStressPart3,
  OgStressPart4,
};

// The design-code set a procedure writes, or nothing for an oil-and-gas part.
std::optional<DesignCodeSet> DesignCodeSetOf(SampleProcedure procedure);

enum class Comparison : std::uint8_t {
  // The first six characters equal `text` and the last three equal `suffix`
  // (each the whole item when it is shorter).
  PrefixAndSuffix,
  // The whole item equals `text`.
  WholeText,
};

// One test: what the item is compared with, and what runs when it is met.
// Comparisons are exact and case-sensitive; nothing is trimmed.
struct DispatchTest {
  Comparison comparison;
  std::string_view text;
  std::string_view suffix;
  std::span<const SampleProcedure> procedures;
};

inline constexpr std::size_t kPrefixLength = 6;
inline constexpr std::size_t kSuffixLength = 3;

std::span<const DispatchTest> DispatchTests();

// The first six and the last three characters of an item (UTF-16 code units,
// as the host counts them); the whole item when it is shorter.
std::u16string_view ItemPrefix(std::u16string_view item);
std::u16string_view ItemSuffix(std::u16string_view item);

// Whether the item meets the test.
bool TestMet(const DispatchTest& test, std::u16string_view item);

// The procedures to run, in order, for the item chosen in the design-code
// list: those of the first test it meets, or none. An item that could not be
// read (nullopt) fills nothing rather than a set the user did not choose.
std::span<const SampleProcedure> SelectSampleSets(std::optional<std::u16string_view> item);

}  // namespace torvane::samples
