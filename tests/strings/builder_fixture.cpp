/*
 * Supplies the expected side of the string-builder tests and a parameter block to call a builder
 * with. kExpectedBuilders gives, for each builder, its export name, kind, a flag set for the two
 * builders called with a VARIANT counter, parameter count, first output position and the
 * slot-digit patterns it covers. ExpectedOutputs turns those patterns and a Row into the exact
 * text each output position should hold. ParameterBlock owns the texts: Fill places a Row's inputs
 * where the builder's kind expects them and marks each output with its own position, and Call
 * passes every text as a separate argument of one flat call.
 */
#include "strings/builder_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <span>
#include <sstream>
#include <utility>

#include "strings/builders.h"

namespace strings_test {

namespace {

// Widens one ASCII character to a one-character UTF-16 string.
std::u16string Digit(char digit) {
  return std::u16string(1, static_cast<char16_t>(digit));
}

const Slot& SlotOf(const Row& row, char digit) {
  // Maps the digit '1' to '7' onto slot index 0 to 6. Nothing checks the range.
  return row.slots[digit - '1'];
}

// Input positions of the three kinds of parameter list: 0 where the kind takes
// no such text. The load type, number and factor of slot s stand at the block's
// position + s.
struct InputPositions {
  int combinationNumber;
  int commentCharacter;
  int loadTypeBase;
  int loadNumberBase;
  int loadFactorBase;
};

// Parameter 1 is the counter, so inputs start at position 2. Headers: number 2, comment 3, types
// 4–10, factors 11–17. FactorStrings: number 2, load numbers 3–9, factors 10–16. Both: number 2,
// comment 3, types 4–10, numbers 11–17, factors 18–24.
InputPositions PositionsOf(Kind kind) {
  switch (kind) {
    case Kind::Headers:
      return {2, 3, 3, 0, 10};
    case Kind::FactorStrings:
      return {2, 0, 0, 2, 9};
    case Kind::Both:
      break;
  }
  return {2, 3, 3, 10, 17};
}

int InputCount(Kind kind) {
  // The number of input texts after the counter: the last position of each layout above, minus 1.
  // So the first output is at 2 + this count: 25, 18 or 17.
  return kind == Kind::Both ? 23 : kind == Kind::Headers ? 16 : 15;
}

// Each word lists slot digits in ascending order, one word per output, or per header and
// factor-string pair for Both.
constexpr std::string_view kPairs =
    "12 13 14 15 16 17 23 24 25 26 27 34 35 36 37 45 46 47 56 57 67";
constexpr std::string_view kTriples =
    "123 124 125 126 127 134 135 136 137 145 146 147 156 157 167 234 235 236 237 245 246 247 256 "
    "257 267 345 346 347 356 357 367 456 457 467 567";
constexpr std::string_view kQuadruples =
    "1234 1235 1236 1237 1245 1246 1247 1256 1257 1267 1345 1346 1347 1356 1357 1367 1456 1457 "
    "1467 1567 2345 2346 2347 2356 2357 2367 2456 2457 2467 2567 3456 3457 3467 3567";

template <class Counter, class... Texts>
void CallFlat(void (&builder)(Counter*, Texts...), Counter* counter,
              const std::vector<BSTR*>& references) {
  // A count mismatch returns before the call, so references is never indexed out of range.
  ASSERT_EQ(references.size(), sizeof...(Texts));
  // The immediately invoked lambda expands references into separate arguments, one per text
  // parameter, in order.
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    builder(counter, references[I]...);
  }
  (std::index_sequence_for<Texts...>{});
}

// The builders' own statements, without the procedure frame that the library
// puts around them (which needs a bound host).
void PlainProcedure(BuilderId id, std::span<BSTR* const> texts) {
  torvane::strings::RunBuilder(torvane::strings::BuilderOf(id), texts);
}

template <BuilderId Id>
using Flat = torvane::strings::FlatBuilder<Id, &PlainProcedure>;

VARIANT CounterVariant() {
  VARIANT counter;
  // Every byte, including padding and unused union bytes, first gets one fixed value. A memcmp
  // against a fresh copy then catches a write anywhere in the VARIANT, not just to vt or iVal.
  std::memset(&counter, 0xA5, sizeof counter);
  counter.vt = VT_I2;
  counter.iVal = 42;
  return counter;
}

}  // namespace

// parameterCount equals firstOutput plus the output count minus 1. For example, SingleCaseStrings
// has 7 patterns of kind Both, so headers fill positions 25–31 and factor strings 32–38.
const std::array<ExpectedBuilder, 10> kExpectedBuilders{{
    {BuilderId::SingleCaseStrings, "BuildSingleCaseStrings", Kind::Both, false, 38, 25,
     "1 2 3 4 5 6 7"},
    {BuilderId::PairHeaders, "BuildPairHeaders", Kind::Headers, false, 38, 18, kPairs},
    {BuilderId::PairFactorStrings, "BuildPairFactorStrings", Kind::FactorStrings, false, 37, 17,
     kPairs},
    {BuilderId::TripleHeaders, "BuildTripleHeaders", Kind::Headers, true, 52, 18, kTriples},
    {BuilderId::TripleFactorStrings, "BuildTripleFactorStrings", Kind::FactorStrings, false, 51, 17,
     kTriples},
    {BuilderId::QuadrupleHeaders, "BuildQuadrupleHeaders", Kind::Headers, false, 51, 18,
     kQuadruples},
    {BuilderId::QuadrupleFactorStrings, "BuildQuadrupleFactorStrings", Kind::FactorStrings, false,
     50, 17, kQuadruples},
    {BuilderId::QuintupleStrings, "BuildQuintupleStrings", Kind::Both, false, 48, 25,
     "12345 12346 12347 13456 13457 14567 23456 23457 23467 23567 24567 34567"},
    {BuilderId::SextupleStrings, "BuildSextupleStrings", Kind::Both, false, 36, 25,
     "123456 123457 123567 124567 134567 234567"},
    {BuilderId::SeptupleStrings, "BuildSeptupleStrings", Kind::Both, true, 26, 25, "1234567"},
}};

// Each slot named in digits gets three texts made of a letter and that digit, so every output
// shows which slots it read. The other slots stay empty.
Row DistinctRow(std::string_view digits) {
  Row row{u"#", u"C9", {}};
  for (char digit : digits) {
    row.slots[digit - '1'] = {u"T" + Digit(digit), u"N" + Digit(digit), u"F" + Digit(digit)};
  }
  return row;
}

std::vector<std::string> PatternList(const ExpectedBuilder& builder) {
  std::vector<std::string> patterns;
  std::istringstream words{std::string(builder.patterns)};
  for (std::string word; words >> word;) patterns.push_back(word);
  return patterns;
}

// For digits "13" the header ends "(f1 t1+f3 t3)", where f and t are the factor and type of slots
// 1 and 3.
std::u16string ExpectedHeader(const Row& row, std::string_view digits) {
  std::u16string header = row.comment + u" LOAD COMB " + row.number + u" (";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0) header += u"+";
    header += SlotOf(row, digits[i]).factor + u" " + SlotOf(row, digits[i]).type;
  }
  return header + u")";
}

// Joins the number and factor of each named slot with single spaces, for example "n1 f1 n3 f3".
std::u16string ExpectedFactorString(const Row& row, std::string_view digits) {
  std::u16string line;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0) line += u" ";
    line += SlotOf(row, digits[i]).number + u" " + SlotOf(row, digits[i]).factor;
  }
  return line;
}

std::map<int, std::u16string> ExpectedOutputs(const ExpectedBuilder& builder, const Row& row) {
  const std::vector<std::string> patterns = PatternList(builder);
  const int m = static_cast<int>(patterns.size());
  std::map<int, std::u16string> outputs;
  for (int j = 1; j <= m; ++j) {
    const std::string& digits = patterns[j - 1];
    switch (builder.kind) {
      case Kind::Headers:
        outputs[builder.firstOutput + j - 1] = ExpectedHeader(row, digits);
        break;
      case Kind::FactorStrings:
        outputs[builder.firstOutput + j - 1] = ExpectedFactorString(row, digits);
        break;
      case Kind::Both:
        outputs[builder.firstOutput + j - 1] = ExpectedHeader(row, digits);
        // The factor strings follow all m headers. For SingleCaseStrings (m = 7), pattern "3" puts
        // its header at 27 and its factor string at 34.
        outputs[builder.firstOutput + m + j - 1] = ExpectedFactorString(row, digits);
        break;
    }
  }
  return outputs;
}

// The block holds parameterCount - 1 texts because position 1 is the counter. The addresses are
// taken once, after the vector reaches its final size, and Set only assigns elements, so the
// addresses stay valid.
ParameterBlock::ParameterBlock(const ExpectedBuilder& builder)
    : builder_(builder),
      texts_(static_cast<std::size_t>(builder.parameterCount - 1)),
      variantCounter_(CounterVariant()) {
  for (automation::Text& text : texts_) references_.push_back(text.address());
}

void ParameterBlock::Fill(const Row& row) {
  const InputPositions at = PositionsOf(builder_.kind);
  Set(at.combinationNumber, row.number);
  if (at.commentCharacter != 0) Set(at.commentCharacter, row.comment);
  for (int s = 1; s <= 7; ++s) {
    const Slot& slot = row.slots[s - 1];
    if (at.loadTypeBase != 0) Set(at.loadTypeBase + s, slot.type);
    if (at.loadNumberBase != 0) Set(at.loadNumberBase + s, slot.number);
    Set(at.loadFactorBase + s, slot.factor);
  }
  EXPECT_EQ(builder_.firstOutput, 2 + InputCount(builder_.kind));
  // Each output starts as "old " plus its two-digit position, for example "old 25", so a test can
  // tell which outputs the builder wrote. Positions here reach at most 52, so two digits are
  // enough.
  for (int position = builder_.firstOutput; position <= builder_.parameterCount; ++position) {
    Set(position, u"old " + Digit(static_cast<char>('0' + position / 10)) +
                      Digit(static_cast<char>('0' + position % 10)));
  }
}

void ParameterBlock::Set(int position, std::u16string_view text) {
  // Position 2 maps to index 0. at() throws std::out_of_range for a position below 2 or past
  // parameterCount.
  texts_.at(static_cast<std::size_t>(position - 2)) = automation::Text(text);
}

std::u16string_view ParameterBlock::Text(int position) const {
  return texts_.at(static_cast<std::size_t>(position - 2)).view();
}

BSTR ParameterBlock::Raw(int position) const {
  return texts_.at(static_cast<std::size_t>(position - 2)).get();
}

void ParameterBlock::Call() {
  std::int16_t* const integer = &integerCounter_;
  VARIANT* const variant = &variantCounter_;
  // Each case needs its own Flat<Id> instantiation because Id is a template argument.
  // TripleHeaders and SeptupleStrings take the VARIANT counter, and the rest take the 16-bit
  // integer.
  switch (builder_.id) {
    case BuilderId::SingleCaseStrings:
      return CallFlat(Flat<BuilderId::SingleCaseStrings>::Call, integer, references_);
    case BuilderId::PairHeaders:
      return CallFlat(Flat<BuilderId::PairHeaders>::Call, integer, references_);
    case BuilderId::PairFactorStrings:
      return CallFlat(Flat<BuilderId::PairFactorStrings>::Call, integer, references_);
    case BuilderId::TripleHeaders:
      return CallFlat(Flat<BuilderId::TripleHeaders>::Call, variant, references_);
    case BuilderId::TripleFactorStrings:
      return CallFlat(Flat<BuilderId::TripleFactorStrings>::Call, integer, references_);
    case BuilderId::QuadrupleHeaders:
      return CallFlat(Flat<BuilderId::QuadrupleHeaders>::Call, integer, references_);
    case BuilderId::QuadrupleFactorStrings:
      return CallFlat(Flat<BuilderId::QuadrupleFactorStrings>::Call, integer, references_);
    case BuilderId::QuintupleStrings:
      return CallFlat(Flat<BuilderId::QuintupleStrings>::Call, integer, references_);
    case BuilderId::SextupleStrings:
      return CallFlat(Flat<BuilderId::SextupleStrings>::Call, integer, references_);
    case BuilderId::SeptupleStrings:
      return CallFlat(Flat<BuilderId::SeptupleStrings>::Call, variant, references_);
  }
}

bool ParameterBlock::CounterUntouched() const {
  const VARIANT original = CounterVariant();
  // True only if the integer counter still holds 0x5A5A and the VARIANT matches a freshly made one
  // byte for byte.
  return integerCounter_ == 0x5A5A &&
         std::memcmp(&variantCounter_, &original, sizeof original) == 0;
}

std::string Narrow(std::u16string_view text) {
  return automation::Narrow(text);
}

}  // namespace strings_test
