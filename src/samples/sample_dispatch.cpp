// The dispatch table of the design-code list and its pure selection.
#include "samples/sample_dispatch.h"

#include <algorithm>

namespace torvane::samples {
namespace {

using enum SampleProcedure;

// The eight parts are listed in order, so running the list writes the whole serviceability table
// from its first part to its last.
constexpr SampleProcedure kServiceabilityTable[] = {
    OgServiceabilityPart1, OgServiceabilityPart2, OgServiceabilityPart3, OgServiceabilityPart4,
    OgServiceabilityPart5, OgServiceabilityPart6, OgServiceabilityPart7, OgServiceabilityPart8,
};
constexpr SampleProcedure kStressTable[] = {OgStressPart1, OgStressPart2, OgStressPart3,
                                            OgStressPart4};
constexpr SampleProcedure kAsd[] = {FillAsdSample};
constexpr SampleProcedure kLrfd[] = {FillLrfdSample};
constexpr SampleProcedure kIbcAsd[] = {FillIbcAsdSample};
constexpr SampleProcedure kIbcLrfd[] = {FillIbcLrfdSample};
constexpr SampleProcedure kIsAsd[] = {FillIsAsdSample};
constexpr SampleProcedure kIsLsm[] = {FillIsLsmSample};

// A met test whose list is empty still ends the search, so that item fills nothing.
constexpr std::span<const SampleProcedure> kNothing{};

// Order decides, because the first test met wins. "ASCE-LRFD (O&G) Ser" has the prefix "ASCE-L"
// and the suffix "Ser", so it runs the eight serviceability parts. "ASCE-LRFD" has the suffix
// "RFD", so it fails the first four tests and reaches its whole-text test further down. "ASCE-ASD
// (O&G) Str" stops at the fourth test, which has an empty list.
constexpr DispatchTest kTests[] = {
    {Comparison::PrefixAndSuffix, "ASCE-L", "Ser", kServiceabilityTable},
    {Comparison::PrefixAndSuffix, "ASCE-L", "Str", kStressTable},
    {Comparison::PrefixAndSuffix, "ASCE-A", "Ser", kServiceabilityTable},
    {Comparison::PrefixAndSuffix, "ASCE-A", "Str", kNothing},
    {Comparison::WholeText, "IS456-LSM", {}, kIsLsm},
    {Comparison::WholeText, "IS456-ASD", {}, kIsAsd},
    {Comparison::WholeText, "IS800-LSM", {}, kIsLsm},
    {Comparison::WholeText, "IS800-ASD", {}, kIsAsd},
    {Comparison::WholeText, "IBC-LRFD", {}, kIbcLrfd},
    {Comparison::WholeText, "IBC-ASD", {}, kIbcAsd},
    {Comparison::WholeText, "ASCE-LRFD", {}, kLrfd},
    {Comparison::WholeText, "ASCE-ASD", {}, kAsd},
    {Comparison::WholeText, "ACI318-LRFD", {}, kLrfd},
    {Comparison::WholeText, "ACI318-ASD", {}, kAsd},
    {Comparison::WholeText, "BS8110-LRFD", {}, kLrfd},
    {Comparison::WholeText, "BS8110-ASD", {}, kAsd},
    {Comparison::WholeText, "EN1992-1-LRFD", {}, kLrfd},
    {Comparison::WholeText, "EN1992-1-ASD", {}, kAsd},
};

// Exact comparison of a host text with one of the program's single-byte texts.
bool SameText(std::u16string_view host, std::string_view own) {
  // std::ranges::equal returns false when the lengths differ. Each byte is read as unsigned, so a
  // byte of 128 to 255 matches the code unit of the same value, and a code unit above 255 never
  // matches.
  return std::ranges::equal(host, own, [](char16_t wide, char narrow) {
    return wide == static_cast<unsigned char>(narrow);
  });
}

}  // namespace

std::optional<DesignCodeSet> DesignCodeSetOf(SampleProcedure procedure) {
  switch (procedure) {
    case FillAsdSample:
      return DesignCodeSet::FillAsdSample;
    case FillLrfdSample:
      return DesignCodeSet::FillLrfdSample;
    case FillIbcAsdSample:
      return DesignCodeSet::FillIbcAsdSample;
    case FillIbcLrfdSample:
      return DesignCodeSet::FillIbcLrfdSample;
    case FillIsAsdSample:
      return DesignCodeSet::FillIsAsdSample;
    case FillIsLsmSample:
      return DesignCodeSet::FillIsLsmSample;
    // Every oil-and-gas part lands here. FillAsdFactorSample and FillUnitFactorSample have no
    // SampleProcedure, so this function never returns them.
    default:
      return std::nullopt;
  }
}

std::span<const DispatchTest> DispatchTests() {
  return kTests;
}

std::u16string_view ItemPrefix(std::u16string_view item) {
  return item.substr(0, kPrefixLength);
}

std::u16string_view ItemSuffix(std::u16string_view item) {
  // For "Str" itself or anything shorter, the whole item is the suffix. That is why a short item
  // can meet a suffix test only when it equals the suffix exactly.
  return item.size() <= kSuffixLength ? item : item.substr(item.size() - kSuffixLength);
}

bool TestMet(const DispatchTest& test, std::u16string_view item) {
  if (test.comparison == Comparison::WholeText) return SameText(item, test.text);
  return SameText(ItemPrefix(item), test.text) && SameText(ItemSuffix(item), test.suffix);
}

std::span<const SampleProcedure> SelectSampleSets(std::optional<std::u16string_view> item) {
  // A missing item returns the same empty list as an item that meets no test.
  if (!item) return kNothing;
  for (const DispatchTest& test : kTests) {
    if (TestMet(test, *item)) return test.procedures;
  }
  return kNothing;
}

}  // namespace torvane::samples
