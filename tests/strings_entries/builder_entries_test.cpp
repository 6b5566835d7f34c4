// The builders' entry points give the same outputs as a direct call, write
// through by-reference texts only, and switch the host's screen updating off.
#include <dlfcn.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "frame/export_table.h"
#include "strings/builders.h"
#include "support/bound_library.h"

// The entry point that the first test calls in place of a direct single-case run. It takes a
// 16-bit counter and then 37 VARIANT addresses.
extern "C" void TORVANE_STDCALL i2gtnaikiu1y4a(std::int16_t*, VARIANT*, VARIANT*, VARIANT*,
                                               VARIANT*, VARIANT*, VARIANT*, VARIANT*, VARIANT*,
                                               VARIANT*, VARIANT*, VARIANT*, VARIANT*, VARIANT*,
                                               VARIANT*, VARIANT*, VARIANT*, VARIANT*, VARIANT*,
                                               VARIANT*, VARIANT*, VARIANT*, VARIANT*, VARIANT*,
                                               VARIANT*, VARIANT*, VARIANT*, VARIANT*, VARIANT*,
                                               VARIANT*, VARIANT*, VARIANT*, VARIANT*, VARIANT*,
                                               VARIANT*, VARIANT*, VARIANT*, VARIANT*);

namespace frame_test {
namespace {

// Row texts of the single-case builder: combination 2001, comment "*", slot 4
// holding LL 103 1.6, the other slots empty.
std::array<std::u16string, 23> RowTexts() {
  // Index 0 holds the combination number and index 1 the comment. Indexes 2 to 8 hold the load
  // types of slots 1 to 7, 9 to 15 their load numbers, and 16 to 22 their factors. Each index is
  // its parameter number less 2.
  std::array<std::u16string, 23> texts{};
  texts[0] = u"2001";
  texts[1] = u"*";
  texts[2 + 3] = u"LL";
  texts[9 + 3] = u"103";
  texts[16 + 3] = u"1.6";
  return texts;
}

using BuilderEntries = BoundLibrary;

TEST_F(BuilderEntries, GiveTheDirectCallsOutputsThroughByReferenceTexts) {
  const auto row = RowTexts();
  // Direct call.
  std::array<BSTR, 37> direct{};
  // Only the 23 inputs get texts; the 14 outputs start null and are written by the builder.
  for (std::size_t i = 0; i < row.size(); ++i) direct[i] = automation::AllocText(row[i]);
  std::array<BSTR*, 37> directRefs{};
  for (std::size_t i = 0; i < direct.size(); ++i) directRefs[i] = &direct[i];
  // The direct run writes its outputs into direct[23] onward, and these are the reference for the
  // entry's outputs below.
  torvane::strings::RunBuilderProcedure(torvane::strings::BuilderId::SingleCaseStrings, directRefs);

  // Through the entry point: inputs by value, outputs by reference.
  std::array<automation::Variant, 37> byValue;
  std::array<BSTR, 37> callerTexts{};
  std::array<VARIANT, 37> arguments{};
  for (std::size_t i = 0; i < 37; ++i) {
    if (i < row.size()) {
      byValue[i] = automation::Variant::FromText(row[i]);
      // Inputs reach the entry as BSTR values; `byValue` keeps them alive until the call returns.
      arguments[i] = byValue[i].get();
    } else {
      // Each output starts as "old", so any output the entry does not write through its reference
      // fails the comparison below.
      callerTexts[i] = automation::AllocText(u"old");
      arguments[i] = automation::MakeEmpty();
      arguments[i].vt = VT_BYREF | VT_BSTR;
      arguments[i].pbstrVal = &callerTexts[i];
    }
  }
  // A counter of 17 that must come back unchanged.
  std::int16_t rowCounter = 17;
  VARIANT* a = arguments.data();
  // Set on before the call, so that reading 0 afterwards shows the entry switched screen updating
  // off.
  application->properties[u"ScreenUpdating"] = automation::Variant::FromBoolean(true);
  i2gtnaikiu1y4a(&rowCounter, &a[0], &a[1], &a[2], &a[3], &a[4], &a[5], &a[6], &a[7], &a[8], &a[9],
                 &a[10], &a[11], &a[12], &a[13], &a[14], &a[15], &a[16], &a[17], &a[18], &a[19],
                 &a[20], &a[21], &a[22], &a[23], &a[24], &a[25], &a[26], &a[27], &a[28], &a[29],
                 &a[30], &a[31], &a[32], &a[33], &a[34], &a[35], &a[36]);

  EXPECT_EQ(rowCounter, 17);
  // Indexes 23 to 29 hold the headers of slots 1 to 7 and 30 to 36 their factor strings. Slot 4 is
  // therefore at 26 and 33.
  EXPECT_EQ(automation::View(callerTexts[23 + 3]), u"* LOAD COMB 2001 (1.6 LL)");
  EXPECT_EQ(automation::View(callerTexts[30 + 3]), u"103 1.6");
  // Slot 1 is empty, so its header keeps only the blank between factor and type: "( )".
  EXPECT_EQ(automation::View(callerTexts[23]), u"* LOAD COMB 2001 ( )");
  // The message gives the parameter number, which is the index plus 2 because parameter 1 is the
  // counter.
  for (std::size_t i = row.size(); i < 37; ++i)
    EXPECT_EQ(automation::View(callerTexts[i]), automation::View(direct[i]))
        << "parameter " << i + 2;
  EXPECT_EQ(automation::ToBoolean(application->properties[u"ScreenUpdating"].get()).value, 0);
  for (BSTR text : direct) SysFreeString(text);
  for (BSTR text : callerTexts) SysFreeString(text);
}

// Calls an entry point of a builder with the row counter and `Texts`
// VARIANT addresses.
template <std::size_t... I>
void CallWith(void* entry, void* counter, VARIANT* const* arguments, std::index_sequence<I...>) {
  using Entry = void(TORVANE_STDCALL*)(void*, decltype((void)I, static_cast<VARIANT*>(nullptr))...);
  // For each index, the comma expression in `decltype` yields VARIANT*, so the pack expands to
  // exactly one VARIANT* parameter per index after the counter.
  reinterpret_cast<Entry>(entry)(counter, arguments[I]...);
}

template <std::size_t Texts>
void CallEntry(void* entry, void* counter, VARIANT* const* arguments) {
  // Indexes 0 to Texts − 1 become the Texts arguments read from `arguments`.
  CallWith(entry, counter, arguments, std::make_index_sequence<Texts>{});
}

struct EntryCase {
  std::string_view procedure;
  torvane::strings::BuilderId id;
  std::size_t texts;  // parameters 2 to n
  // Must be the CallEntry instance whose count equals `texts`, since the arity of the call is
  // fixed at compile time.
  void (*call)(void* entry, void* counter, VARIANT* const* arguments);
};

using torvane::strings::BuilderId;

const EntryCase kEntries[] = {
    {"BuildSingleCaseStrings", BuilderId::SingleCaseStrings, 37, &CallEntry<37>},
    {"BuildPairHeaders", BuilderId::PairHeaders, 37, &CallEntry<37>},
    {"BuildPairFactorStrings", BuilderId::PairFactorStrings, 36, &CallEntry<36>},
    {"BuildTripleHeaders", BuilderId::TripleHeaders, 51, &CallEntry<51>},
    {"BuildTripleFactorStrings", BuilderId::TripleFactorStrings, 50, &CallEntry<50>},
    {"BuildQuadrupleHeaders", BuilderId::QuadrupleHeaders, 50, &CallEntry<50>},
    {"BuildQuadrupleFactorStrings", BuilderId::QuadrupleFactorStrings, 49, &CallEntry<49>},
    {"BuildQuintupleStrings", BuilderId::QuintupleStrings, 47, &CallEntry<47>},
    {"BuildSextupleStrings", BuilderId::SextupleStrings, 35, &CallEntry<35>},
    {"BuildSeptupleStrings", BuilderId::SeptupleStrings, 25, &CallEntry<25>},
};

// The entry point of a procedure, under its build's export name.
void* ExportedEntry(std::string_view procedure) {
  for (const auto& entry : torvane::frame::ExportTable()) {
    if (entry.procedure != procedure) continue;
    // The export table gives two names for a procedure, and the pointer size picks the name of the
    // running build.
    const std::string name(sizeof(void*) == 4 ? entry.name32 : entry.name64);
    // dlsym with RTLD_DEFAULT searches the symbols already loaded into the program.
    return dlsym(RTLD_DEFAULT, name.c_str());
  }
  return nullptr;
}

// Parameters 2 to n of a builder, each the caller's own text variable, passed
// to the entry as VARIANTs that refer to them.
class CallerTexts {
 public:
  // `texts_` is sized before any address is taken, so the addresses of its texts stay fixed.
  explicit CallerTexts(const std::vector<std::u16string>& texts) : texts_(texts.size()) {
    for (std::size_t i = 0; i < texts.size(); ++i) {
      texts_[i] = automation::Text(texts[i]);
      VARIANT reference = automation::MakeEmpty();
      reference.vt = VT_BYREF | VT_BSTR;
      reference.pbstrVal = texts_[i].address();
      references_.push_back(reference);
    }
    // Addresses are taken only once every push_back into `references_` is done, because a later
    // push_back could move the earlier VARIANTs.
    for (VARIANT& reference : references_) addresses_.push_back(&reference);
  }
  VARIANT* const* arguments() const { return addresses_.data(); }
  // Reads the texts as they stand after the entry has written through its references.
  std::vector<std::u16string> values() const {
    std::vector<std::u16string> values;
    for (const automation::Text& text : texts_) values.emplace_back(text.view());
    return values;
  }

 private:
  std::vector<automation::Text> texts_;
  std::vector<VARIANT> references_;
  std::vector<VARIANT*> addresses_;
};

// The builder run directly over the same texts.
std::vector<std::u16string> DirectOutputs(torvane::strings::BuilderId id,
                                          const std::vector<std::u16string>& texts) {
  std::vector<automation::Text> variables;
  for (const std::u16string& text : texts) variables.emplace_back(text);
  std::vector<BSTR*> references;
  // References are taken after every emplace_back, because growing `variables` could move the
  // texts they point to.
  for (automation::Text& variable : variables) references.push_back(variable.address());
  torvane::strings::RunBuilderProcedure(id, references);
  std::vector<std::u16string> values;
  for (const automation::Text& variable : variables) values.emplace_back(variable.view());
  return values;
}

// Every argument a text of its own ("p2", "p3", ...): an argument handed to
// the wrong parameter changes what some output holds or where it lands.
TEST_F(BuilderEntries, EveryEntryPassesEachArgumentToItsOwnParameter) {
  for (const EntryCase& c : kEntries) {
    SCOPED_TRACE(std::string(c.procedure));
    void* entry = ExportedEntry(c.procedure);
    ASSERT_NE(entry, nullptr);
    std::vector<std::u16string> texts;
    // Text "pN" for parameter N, from 2 to texts + 1, so each value shows where it came from.
    for (std::size_t p = 2; p <= c.texts + 1; ++p)
      texts.push_back(u"p" + automation::Widen(std::to_string(p)));
    CallerTexts caller(texts);
    // The counter goes in as an empty VARIANT and is not among the compared outputs.
    VARIANT counter = automation::MakeEmpty();
    c.call(entry, &counter, caller.arguments());
    const std::vector<std::u16string> direct = DirectOutputs(c.id, texts);
    // The direct run must change at least one text; otherwise the equality below would hold even
    // if the entry did nothing.
    EXPECT_NE(direct, texts);
    // Every parameter, input and output alike, must end as the direct run leaves it.
    EXPECT_EQ(caller.values(), direct);
  }
}

struct Example {
  std::string_view procedure;
  std::vector<std::pair<int, std::u16string>> inputs;   // parameter, text
  std::vector<std::pair<int, std::u16string>> outputs;  // parameter, text
};

// The worked examples of the four-slot header builder and the six-slot
// builder, whose 32-bit export names differ from their 64-bit ones.
const Example kExamples[] = {
    {"BuildQuadrupleHeaders",
     {{2, u"2005"},
      {3, u"!"},
      {4, u"DL"},
      {5, u"LL"},
      {8, u"WL(+X)"},
      {10, u"EQX"},
      {11, u"1.2"},
      {12, u"1.6"},
      {15, u"0.5"},
      {17, u"-0.9"}},
     {{26, u"! LOAD COMB 2005 (1.2 DL+1.6 LL+0.5 WL(+X)+-0.9 EQX)"},
      {18, u"! LOAD COMB 2005 (1.2 DL+1.6 LL+ + )"}}},
    {"BuildSextupleStrings",
     {{2, u"1085"},   {3, u"*"},   {4, u"DL"},  {5, u"EEL"}, {6, u"EOL"}, {7, u"THX"}, {8, u"THZ"},
      {9, u"WL(-Z)"}, {11, u"11"}, {12, u"21"}, {13, u"22"}, {14, u"31"}, {15, u"32"}, {16, u"51"},
      {18, u"1"},     {19, u"1"},  {20, u"1"},  {21, u"1"},  {22, u"1"},  {23, u"0.6"}},
     {{25, u"* LOAD COMB 1085 (1 DL+1 EEL+1 EOL+1 THX+1 THZ+0.6 WL(-Z))"},
      {26, u"* LOAD COMB 1085 (1 DL+1 EEL+1 EOL+1 THX+1 THZ+ )"},
      {30, u"* LOAD COMB 1085 (1 EEL+1 EOL+1 THX+1 THZ+0.6 WL(-Z)+ )"},
      {31, u"11 1 21 1 22 1 31 1 32 1 51 0.6"}}},
};

TEST_F(BuilderEntries, TheWorkedExamplesThroughTheirEntries) {
  for (const Example& example : kExamples) {
    SCOPED_TRACE(std::string(example.procedure));
    const EntryCase* c = nullptr;
    for (const EntryCase& each : kEntries)
      if (each.procedure == example.procedure) c = &each;
    ASSERT_NE(c, nullptr);
    // Parameters the example does not list stay empty texts. Parameter N goes at index N − 2, so
    // parameter 2 is texts[0].
    std::vector<std::u16string> texts(c->texts);
    for (const auto& [parameter, text] : example.inputs) texts[parameter - 2] = text;
    CallerTexts caller(texts);
    std::int16_t counter = 0;
    c->call(ExportedEntry(example.procedure), &counter, caller.arguments());
    const std::vector<std::u16string> values = caller.values();
    // Only the listed outputs are checked, each by its parameter number.
    for (const auto& [parameter, text] : example.outputs)
      EXPECT_EQ(values[parameter - 2], text) << "parameter " << parameter;
  }
}

}  // namespace
}  // namespace frame_test
