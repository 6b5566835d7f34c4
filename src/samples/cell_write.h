// One cell that a sample set writes into sheet "Load Cases": its row, its
// column and its value, either a text or a 16-bit whole number.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace torvane::samples {

struct CellWrite {
  enum class Kind : std::uint8_t { Text, Integer };
  std::int16_t row;
  std::int16_t column;
  Kind kind;
  std::string_view text;  // the value when kind is Text
  std::int16_t number;    // the value when kind is Integer
};

// Receives the writes of a sample set in the order the host must see them.
using CellWriteVisitor = std::function<void(const CellWrite&)>;

}  // namespace torvane::samples
