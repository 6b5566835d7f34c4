// What the builder tests share: the builders' parameter lists and pattern
// orders written out as the behaviour fixes them (independent of the library's
// own table), the two line formats joined the plain way, and a block of text
// variables that a builder is called with.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/owners.h"
#include "strings/builder_patterns.h"

namespace strings_test {

using torvane::strings::BuilderId;

struct Slot {
  std::u16string type;
  std::u16string number;
  std::u16string factor;
};

struct Row {
  std::u16string comment;
  std::u16string number;
  std::array<Slot, 7> slots;
};

// Slot s holds "T<s>", "N<s>" and "F<s>" for each digit s of `digits`; the other
// slots are empty.
Row DistinctRow(std::string_view digits);

enum class Kind { Headers, FactorStrings, Both };

struct ExpectedBuilder {
  BuilderId id;
  std::string_view name;
  Kind kind;
  bool variantCounter;  // parameter 1 is a VARIANT rather than a 16-bit integer
  int parameterCount;
  int firstOutput;
  std::string_view patterns;  // slot digits, in output order, blank-separated
};

// The ten builders, in the calculation's calling order.
extern const std::array<ExpectedBuilder, 10> kExpectedBuilders;

std::vector<std::string> PatternList(const ExpectedBuilder& builder);

std::u16string ExpectedHeader(const Row& row, std::string_view digits);
std::u16string ExpectedFactorString(const Row& row, std::string_view digits);

// Every output position of the builder with the text it must hold for `row`.
std::map<int, std::u16string> ExpectedOutputs(const ExpectedBuilder& builder, const Row& row);

// The builder's text variables, parameters 2 to n, and its row counter.
class ParameterBlock {
 public:
  explicit ParameterBlock(const ExpectedBuilder& builder);

  // Puts the row's texts into the input positions and "old <position>" into
  // every output.
  void Fill(const Row& row);
  void Set(int position, std::u16string_view text);
  std::u16string_view Text(int position) const;
  BSTR Raw(int position) const;
  std::vector<BSTR*>& References() { return references_; }

  // Calls the builder through its flat parameter list, without the procedure
  // frame.
  void Call();
  // Whether the row counter still holds what Fill left there.
  bool CounterUntouched() const;

  const ExpectedBuilder& builder() const { return builder_; }

 private:
  const ExpectedBuilder& builder_;
  std::vector<automation::Text> texts_;
  std::vector<BSTR*> references_;
  std::int16_t integerCounter_ = 0x5A5A;
  VARIANT variantCounter_{};
};

std::string Narrow(std::u16string_view text);

}  // namespace strings_test
