#include "strings/builders.h"

#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/automation/bstr.h"
#include "platform/automation/owners.h"

namespace torvane::strings {

namespace {

// Reads the row afresh for each output, so that an output that is also passed
// as an input is seen as it stands when the output is built.
class TextParameters {
 public:
  explicit TextParameters(std::span<BSTR* const> texts) : texts_(texts) {}

  std::u16string_view Read(int position) const {
    if (position == 0) return {};
    BSTR* reference = texts_[static_cast<std::size_t>(position - 2)];
    return reference == nullptr ? std::u16string_view{} : automation::View(*reference);
  }

  CombinationRowTexts ReadRow(const ParameterLayout& layout) const {
    CombinationRowTexts row{Read(layout.combinationNumber), Read(layout.commentCharacter), {}};
    for (int slot = 1; slot <= kSlotCount; ++slot) {
      row.slots[slot - 1] = {ReadSlot(layout.firstLoadType, slot),
                             ReadSlot(layout.firstLoadNumber, slot),
                             ReadSlot(layout.firstLoadFactor, slot)};
    }
    return row;
  }

  // Replaces the text of the output at `position` with a new BSTR holding
  // `text`; the old BSTR is freed only once the new one exists.
  void Assign(int position, std::u16string_view text) const {
    BSTR* output = texts_[static_cast<std::size_t>(position - 2)];
    if (output == nullptr) throw std::invalid_argument("builder output without a variable");
    automation::Text fresh(text);
    if (fresh.isNull()) throw std::bad_alloc();
    const automation::Text previous =
        automation::Text::Adopt(std::exchange(*output, fresh.release()));
  }

 private:
  std::u16string_view ReadSlot(int firstPosition, int slot) const {
    return firstPosition == 0 ? std::u16string_view{} : Read(firstPosition + slot - 1);
  }

  std::span<BSTR* const> texts_;
};

// True when an output refers to the same text variable as an input: then each
// output must read the inputs afresh, as an earlier output may have changed one.
bool OutputsAliasInputs(const BuilderSpec& builder, std::span<BSTR* const> texts) {
  const std::size_t firstOutput = static_cast<std::size_t>(builder.firstOutput - 2);
  for (std::size_t output = firstOutput; output < texts.size(); ++output) {
    for (std::size_t input = 0; input < firstOutput; ++input)
      if (texts[output] != nullptr && texts[output] == texts[input]) return true;
  }
  return false;
}

void BuildOutput(const BuilderSpec& builder, const TextParameters& parameters, int index,
                 const CombinationPieces& pieces, const CombinationRowTexts* readOnce) {
  const ParameterLayout layout = LayoutOf(builder.kind);
  const BuilderOutput output = OutputAt(builder, index);
  const CombinationRowTexts row = readOnce != nullptr ? *readOnce : parameters.ReadRow(layout);
  const std::u16string text = output.isHeader ? JoinCombinationHeader(row, output.pattern, pieces)
                                              : JoinFactorString(row, output.pattern, pieces);
  parameters.Assign(builder.firstOutput + index, text);
}

void RunStatement(const BuilderHooks& hooks, const std::function<void()>& statement) {
  if (hooks.step) {
    hooks.step(statement);
  } else {
    statement();
  }
}

}  // namespace

void RunBuilder(const BuilderSpec& builder, std::span<BSTR* const> texts,
                const BuilderHooks& hooks) {
  if (texts.size() + 1 != static_cast<std::size_t>(builder.parameterCount)) {
    throw std::invalid_argument("wrong number of builder parameters");
  }
  if (hooks.before) RunStatement(hooks, hooks.before);
  const TextParameters parameters(texts);
  // The inputs stay as they are through the call unless an output is one of them.
  std::optional<CombinationRowTexts> row;
  if (!OutputsAliasInputs(builder, texts)) row = parameters.ReadRow(LayoutOf(builder.kind));
  const CombinationRowTexts* readOnce = row ? &*row : nullptr;
  for (int index = 0; index < OutputCountOf(builder); ++index) {
    RunStatement(hooks,
                 [&, index] { BuildOutput(builder, parameters, index, hooks.pieces, readOnce); });
  }
}

}  // namespace torvane::strings
