// The items of the two drop-down lists of sheet "Load Cases", in the order
// they are appended: the design codes with their design methods (cmbDesCod),
// whose text chooses the sample set, and the comment characters (cmbComCha)
// that lead every combination header.
#pragma once

#include <array>
#include <string_view>

namespace torvane::samples {

inline constexpr std::array<std::string_view, 15> kDesignCodeItems{
    "ACI318-LRFD",         "ACI318-ASD",         "ASCE-LRFD",   "ASCE-ASD",   "ASCE-LRFD (O&G) Ser",
    "ASCE-LRFD (O&G) Str", "ASCE-ASD (O&G) Ser", "BS8110-LRFD", "BS8110-ASD", "EN1992-1-LRFD",
    "EN1992-1-ASD",        "IBC-LRFD",           "IBC-ASD",     "IS456-LSM",  "IS800-ASD",
};

inline constexpr std::array<std::string_view, 5> kCommentCharacters{"*", "!", ";", "#", "'"};

}  // namespace torvane::samples
