// The ten combination-string builders. Each takes the texts of one row by
// reference and writes every output of its table row (builder_patterns.h),
// whatever the row holds; the caller keeps the strings of the row's own pattern.
//
// All ten run through RunBuilder: one statement that precedes the outputs, then
// one statement per output in parameter order. Each output is joined in full
// straight into a new BSTR before the old one is freed, so a statement that
// fails leaves its output as it was.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <type_traits>
#include <utility>

#include "platform/automation/types.h"
#include "strings/builder_patterns.h"
#include "strings/combination_text.h"

namespace torvane::strings {

// Runs one statement of a builder. A procedure frame in resume-next mode passes
// a runner that skips a failing statement and goes on with the next.
using StepRunner = std::function<void(const std::function<void()>& statement)>;

struct BuilderHooks {
  CombinationPieces pieces{};
  // The statement before the outputs (the host's screen updating switched off);
  // none when empty.
  std::function<void()> before{};
  // Runs each statement; when empty, statements run directly and an error leaves
  // the builder.
  StepRunner step{};
};

// Runs `builder` over its parameters 2 to n: texts[i] refers to parameter i + 2.
// Parameter 1 is never passed, as no builder reads or writes it. A null BSTR, or
// a null reference in an input position, reads as the empty text; a null
// reference in an output position fails that output's statement. Throws
// std::invalid_argument, before anything runs, when the number of texts does
// not match the builder.
void RunBuilder(const BuilderSpec& builder, std::span<BSTR* const> texts,
                const BuilderHooks& hooks = {});

// The procedure behind the ten flat builders below: runs the builder `id` over
// its text parameters (builder_procedure.cpp).
void RunBuilderProcedure(BuilderId id, std::span<BSTR* const> texts);

// The same procedure for a caller that joins only the outputs it keeps (the
// Calculate run joins one pair per row, with the pieces below, from the texts
// the builder would read): it runs the statement before the outputs, which is
// all the host sees of a builder, and leaves the outputs out.
void RunBuilderProcedureWithoutOutputs();

// The fixed pieces of the two lines, from the program's string table.
CombinationPieces ProgramPieces();

using BuilderProcedure = void (*)(BuilderId, std::span<BSTR* const>);

template <BuilderId Id>
using RowCounterOf =
    std::conditional_t<BuilderOf(Id).rowCounter == RowCounterType::Variant, VARIANT, std::int16_t>;

template <std::size_t>
using TextParameter = BSTR*;

template <BuilderId Id, BuilderProcedure Procedure, class TextIndices>
struct FlatBuilderOf;

// A builder with its flat parameter list: the row counter, then every text by
// reference in parameter order.
template <BuilderId Id, BuilderProcedure Procedure, std::size_t... I>
struct FlatBuilderOf<Id, Procedure, std::index_sequence<I...>> {
  static void Call(RowCounterOf<Id>* /*row counter, never read or written*/,
                   TextParameter<I>... texts) {
    const std::array<BSTR*, sizeof...(I)> parameters{texts...};
    Procedure(Id, parameters);
  }
};

template <BuilderId Id, BuilderProcedure Procedure = &RunBuilderProcedure>
using FlatBuilder = FlatBuilderOf<
    Id, Procedure,
    std::make_index_sequence<static_cast<std::size_t>(BuilderOf(Id).parameterCount) - 1>>;

inline constexpr auto& BuildSingleCaseStrings = FlatBuilder<BuilderId::SingleCaseStrings>::Call;
inline constexpr auto& BuildPairHeaders = FlatBuilder<BuilderId::PairHeaders>::Call;
inline constexpr auto& BuildPairFactorStrings = FlatBuilder<BuilderId::PairFactorStrings>::Call;
inline constexpr auto& BuildTripleHeaders = FlatBuilder<BuilderId::TripleHeaders>::Call;
inline constexpr auto& BuildTripleFactorStrings = FlatBuilder<BuilderId::TripleFactorStrings>::Call;
inline constexpr auto& BuildQuadrupleHeaders = FlatBuilder<BuilderId::QuadrupleHeaders>::Call;
inline constexpr auto& BuildQuadrupleFactorStrings =
    FlatBuilder<BuilderId::QuadrupleFactorStrings>::Call;
inline constexpr auto& BuildQuintupleStrings = FlatBuilder<BuilderId::QuintupleStrings>::Call;
inline constexpr auto& BuildSextupleStrings = FlatBuilder<BuilderId::SextupleStrings>::Call;
inline constexpr auto& BuildSeptupleStrings = FlatBuilder<BuilderId::SeptupleStrings>::Call;

}  // namespace torvane::strings
