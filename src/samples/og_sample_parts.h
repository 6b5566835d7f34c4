// The row lists of the oil-and-gas sample parts, one function per data file.
// Reached through OgServiceabilityPart and OgStressPart, not directly.
#pragma once

#include <span>

#include "samples/og_sample_table.h"

namespace torvane::samples::og_parts {

std::span<const OgSampleRow> Serviceability1();
std::span<const OgSampleRow> Serviceability2();
std::span<const OgSampleRow> Serviceability3();
std::span<const OgSampleRow> Serviceability4();
std::span<const OgSampleRow> Serviceability5();
std::span<const OgSampleRow> Serviceability6();
std::span<const OgSampleRow> Serviceability7();
std::span<const OgSampleRow> Serviceability8();

std::span<const OgSampleRow> Stress1();
std::span<const OgSampleRow> Stress2();
std::span<const OgSampleRow> Stress3();
std::span<const OgSampleRow> Stress4();

}  // namespace torvane::samples::og_parts
