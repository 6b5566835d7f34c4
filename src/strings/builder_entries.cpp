// The exported entry points of the ten builders: argument 1 (the caller's row
// counter) is handed on unread; arguments 2 to n arrive as VARIANTs and reach
// the builder as text references, made from the last down to the second.
#include "frame/entry_point.h"
#include "strings/builders.h"

namespace {

using torvane::strings::BuilderId;

// Id and N are template parameters, so each builder and argument count gets its own instantiation.
// N fixes the array size: a braced list longer than N fails to compile, and a shorter one leaves
// its missing slots as null pointers.
template <BuilderId Id, std::size_t N>
void RunBuilderEntry(const std::array<VARIANT*, N>& arguments) {
  // The conversion of the VARIANTs happens inside the ProcedureEntry callback together with the
  // builder call, not before that callback is entered.
  torvane::frame::ProcedureEntry([&] {
    // texts is local to the lambda and is destroyed once RunBuilderProcedure returns, so what the
    // builder receives lasts only for that call.
    torvane::frame::TextArguments<N> texts(arguments);
    // Id selects the builder; all() hands over every converted text in one argument.
    torvane::strings::RunBuilderProcedure(Id, texts.all());
  });
}

}  // namespace

// 38 parameters: the unnamed std::int16_t pointer and a2 to a38, so N is 38 minus 1, which is 37.
TORVANE_ENTRY(void, i2gtnaikiu1y4a, i2gtnaikiu1y4a,
              (std::int16_t*, VARIANT* a2, VARIANT* a3, VARIANT* a4, VARIANT* a5, VARIANT* a6,
               VARIANT* a7, VARIANT* a8, VARIANT* a9, VARIANT* a10, VARIANT* a11, VARIANT* a12,
               VARIANT* a13, VARIANT* a14, VARIANT* a15, VARIANT* a16, VARIANT* a17, VARIANT* a18,
               VARIANT* a19, VARIANT* a20, VARIANT* a21, VARIANT* a22, VARIANT* a23, VARIANT* a24,
               VARIANT* a25, VARIANT* a26, VARIANT* a27, VARIANT* a28, VARIANT* a29, VARIANT* a30,
               VARIANT* a31, VARIANT* a32, VARIANT* a33, VARIANT* a34, VARIANT* a35, VARIANT* a36,
               VARIANT* a37, VARIANT* a38)) {
  // The list runs a2 to a38 in order, so array slot i holds argument i plus 2: slot 0 is a2 and
  // slot 36 is a38. If a pointer were dropped here while N stayed 37, the last slot would be null
  // instead of a38, and the build would still succeed.
  RunBuilderEntry<BuilderId::SingleCaseStrings, 37>(
      {a2,  a3,  a4,  a5,  a6,  a7,  a8,  a9,  a10, a11, a12, a13, a14,
       a15, a16, a17, a18, a19, a20, a21, a22, a23, a24, a25, a26, a27,
       a28, a29, a30, a31, a32, a33, a34, a35, a36, a37, a38});
}

// Same shape as the entry above: an unnamed counter pointer followed by 37 VARIANTs, a2 to a38.
TORVANE_ENTRY(void, s6r9tk5s4urn1r, s6r9tk5s4urn1r,
              (std::int16_t*, VARIANT* a2, VARIANT* a3, VARIANT* a4, VARIANT* a5, VARIANT* a6,
               VARIANT* a7, VARIANT* a8, VARIANT* a9, VARIANT* a10, VARIANT* a11, VARIANT* a12,
               VARIANT* a13, VARIANT* a14, VARIANT* a15, VARIANT* a16, VARIANT* a17, VARIANT* a18,
               VARIANT* a19, VARIANT* a20, VARIANT* a21, VARIANT* a22, VARIANT* a23, VARIANT* a24,
               VARIANT* a25, VARIANT* a26, VARIANT* a27, VARIANT* a28, VARIANT* a29, VARIANT* a30,
               VARIANT* a31, VARIANT* a32, VARIANT* a33, VARIANT* a34, VARIANT* a35, VARIANT* a36,
               VARIANT* a37, VARIANT* a38)) {
  // PairHeaders takes the same 37 texts; only the BuilderId differs from the SingleCaseStrings
  // entry.
  RunBuilderEntry<BuilderId::PairHeaders, 37>({a2,  a3,  a4,  a5,  a6,  a7,  a8,  a9,  a10, a11,
                                               a12, a13, a14, a15, a16, a17, a18, a19, a20, a21,
                                               a22, a23, a24, a25, a26, a27, a28, a29, a30, a31,
                                               a32, a33, a34, a35, a36, a37, a38});
}

// One parameter fewer than the two entries above: a2 to a37 are 36 VARIANTs after the unnamed
// counter pointer.
TORVANE_ENTRY(void, w7f3qk374, w7f3qk374,
              (std::int16_t*, VARIANT* a2, VARIANT* a3, VARIANT* a4, VARIANT* a5, VARIANT* a6,
               VARIANT* a7, VARIANT* a8, VARIANT* a9, VARIANT* a10, VARIANT* a11, VARIANT* a12,
               VARIANT* a13, VARIANT* a14, VARIANT* a15, VARIANT* a16, VARIANT* a17, VARIANT* a18,
               VARIANT* a19, VARIANT* a20, VARIANT* a21, VARIANT* a22, VARIANT* a23, VARIANT* a24,
               VARIANT* a25, VARIANT* a26, VARIANT* a27, VARIANT* a28, VARIANT* a29, VARIANT* a30,
               VARIANT* a31, VARIANT* a32, VARIANT* a33, VARIANT* a34, VARIANT* a35, VARIANT* a36,
               VARIANT* a37)) {
  // N is 36, and slot 35, the last, holds a37.
  RunBuilderEntry<BuilderId::PairFactorStrings, 36>(
      {a2,  a3,  a4,  a5,  a6,  a7,  a8,  a9,  a10, a11, a12, a13, a14, a15, a16, a17, a18, a19,
       a20, a21, a22, a23, a24, a25, a26, a27, a28, a29, a30, a31, a32, a33, a34, a35, a36, a37});
}

// Here the unnamed first parameter is a VARIANT pointer rather than a std::int16_t pointer; like
// the others, it is never read.
TORVANE_ENTRY(void, o1jwqcj0y8, o1jwqcj0y8,
              (VARIANT*, VARIANT* a2, VARIANT* a3, VARIANT* a4, VARIANT* a5, VARIANT* a6,
               VARIANT* a7, VARIANT* a8, VARIANT* a9, VARIANT* a10, VARIANT* a11, VARIANT* a12,
               VARIANT* a13, VARIANT* a14, VARIANT* a15, VARIANT* a16, VARIANT* a17, VARIANT* a18,
               VARIANT* a19, VARIANT* a20, VARIANT* a21, VARIANT* a22, VARIANT* a23, VARIANT* a24,
               VARIANT* a25, VARIANT* a26, VARIANT* a27, VARIANT* a28, VARIANT* a29, VARIANT* a30,
               VARIANT* a31, VARIANT* a32, VARIANT* a33, VARIANT* a34, VARIANT* a35, VARIANT* a36,
               VARIANT* a37, VARIANT* a38, VARIANT* a39, VARIANT* a40, VARIANT* a41, VARIANT* a42,
               VARIANT* a43, VARIANT* a44, VARIANT* a45, VARIANT* a46, VARIANT* a47, VARIANT* a48,
               VARIANT* a49, VARIANT* a50, VARIANT* a51, VARIANT* a52)) {
  // a2 to a52 make 51 texts, the largest N among the ten entries of this file.
  RunBuilderEntry<BuilderId::TripleHeaders, 51>(
      {a2,  a3,  a4,  a5,  a6,  a7,  a8,  a9,  a10, a11, a12, a13, a14, a15, a16, a17, a18,
       a19, a20, a21, a22, a23, a24, a25, a26, a27, a28, a29, a30, a31, a32, a33, a34, a35,
       a36, a37, a38, a39, a40, a41, a42, a43, a44, a45, a46, a47, a48, a49, a50, a51, a52});
}

// A std::int16_t pointer comes first again, and a2 to a51 are 50 VARIANTs.
TORVANE_ENTRY(void, j1ek34g76ied, j1ek34g76ied,
              (std::int16_t*, VARIANT* a2, VARIANT* a3, VARIANT* a4, VARIANT* a5, VARIANT* a6,
               VARIANT* a7, VARIANT* a8, VARIANT* a9, VARIANT* a10, VARIANT* a11, VARIANT* a12,
               VARIANT* a13, VARIANT* a14, VARIANT* a15, VARIANT* a16, VARIANT* a17, VARIANT* a18,
               VARIANT* a19, VARIANT* a20, VARIANT* a21, VARIANT* a22, VARIANT* a23, VARIANT* a24,
               VARIANT* a25, VARIANT* a26, VARIANT* a27, VARIANT* a28, VARIANT* a29, VARIANT* a30,
               VARIANT* a31, VARIANT* a32, VARIANT* a33, VARIANT* a34, VARIANT* a35, VARIANT* a36,
               VARIANT* a37, VARIANT* a38, VARIANT* a39, VARIANT* a40, VARIANT* a41, VARIANT* a42,
               VARIANT* a43, VARIANT* a44, VARIANT* a45, VARIANT* a46, VARIANT* a47, VARIANT* a48,
               VARIANT* a49, VARIANT* a50, VARIANT* a51)) {
  // N is 50: 51 parameters minus the unread first.
  RunBuilderEntry<BuilderId::TripleFactorStrings, 50>(
      {a2,  a3,  a4,  a5,  a6,  a7,  a8,  a9,  a10, a11, a12, a13, a14, a15, a16, a17, a18,
       a19, a20, a21, a22, a23, a24, a25, a26, a27, a28, a29, a30, a31, a32, a33, a34, a35,
       a36, a37, a38, a39, a40, a41, a42, a43, a44, a45, a46, a47, a48, a49, a50, a51});
}

// The two names given to TORVANE_ENTRY differ here, as they also do at the SextupleStrings entry;
// the other eight entries repeat one name.
TORVANE_ENTRY(void, w6pi54cpbeda7, q5zoqbk6vs1wm,
              (std::int16_t*, VARIANT* a2, VARIANT* a3, VARIANT* a4, VARIANT* a5, VARIANT* a6,
               VARIANT* a7, VARIANT* a8, VARIANT* a9, VARIANT* a10, VARIANT* a11, VARIANT* a12,
               VARIANT* a13, VARIANT* a14, VARIANT* a15, VARIANT* a16, VARIANT* a17, VARIANT* a18,
               VARIANT* a19, VARIANT* a20, VARIANT* a21, VARIANT* a22, VARIANT* a23, VARIANT* a24,
               VARIANT* a25, VARIANT* a26, VARIANT* a27, VARIANT* a28, VARIANT* a29, VARIANT* a30,
               VARIANT* a31, VARIANT* a32, VARIANT* a33, VARIANT* a34, VARIANT* a35, VARIANT* a36,
               VARIANT* a37, VARIANT* a38, VARIANT* a39, VARIANT* a40, VARIANT* a41, VARIANT* a42,
               VARIANT* a43, VARIANT* a44, VARIANT* a45, VARIANT* a46, VARIANT* a47, VARIANT* a48,
               VARIANT* a49, VARIANT* a50, VARIANT* a51)) {
  // Same count as the TripleFactorStrings entry: 50 texts from a2 to a51, here for
  // QuadrupleHeaders.
  RunBuilderEntry<BuilderId::QuadrupleHeaders, 50>(
      {a2,  a3,  a4,  a5,  a6,  a7,  a8,  a9,  a10, a11, a12, a13, a14, a15, a16, a17, a18,
       a19, a20, a21, a22, a23, a24, a25, a26, a27, a28, a29, a30, a31, a32, a33, a34, a35,
       a36, a37, a38, a39, a40, a41, a42, a43, a44, a45, a46, a47, a48, a49, a50, a51});
}

// a2 to a50 follow the counter pointer, which makes 49 VARIANTs.
TORVANE_ENTRY(void, a2uivrir7, a2uivrir7,
              (std::int16_t*, VARIANT* a2, VARIANT* a3, VARIANT* a4, VARIANT* a5, VARIANT* a6,
               VARIANT* a7, VARIANT* a8, VARIANT* a9, VARIANT* a10, VARIANT* a11, VARIANT* a12,
               VARIANT* a13, VARIANT* a14, VARIANT* a15, VARIANT* a16, VARIANT* a17, VARIANT* a18,
               VARIANT* a19, VARIANT* a20, VARIANT* a21, VARIANT* a22, VARIANT* a23, VARIANT* a24,
               VARIANT* a25, VARIANT* a26, VARIANT* a27, VARIANT* a28, VARIANT* a29, VARIANT* a30,
               VARIANT* a31, VARIANT* a32, VARIANT* a33, VARIANT* a34, VARIANT* a35, VARIANT* a36,
               VARIANT* a37, VARIANT* a38, VARIANT* a39, VARIANT* a40, VARIANT* a41, VARIANT* a42,
               VARIANT* a43, VARIANT* a44, VARIANT* a45, VARIANT* a46, VARIANT* a47, VARIANT* a48,
               VARIANT* a49, VARIANT* a50)) {
  // N is 49, and slot 48 holds a50.
  RunBuilderEntry<BuilderId::QuadrupleFactorStrings, 49>(
      {a2,  a3,  a4,  a5,  a6,  a7,  a8,  a9,  a10, a11, a12, a13, a14, a15, a16, a17, a18,
       a19, a20, a21, a22, a23, a24, a25, a26, a27, a28, a29, a30, a31, a32, a33, a34, a35,
       a36, a37, a38, a39, a40, a41, a42, a43, a44, a45, a46, a47, a48, a49, a50});
}

// a2 to a48 follow the counter pointer, which makes 47 VARIANTs.
TORVANE_ENTRY(void, m6hiv714up7l, m6hiv714up7l,
              (std::int16_t*, VARIANT* a2, VARIANT* a3, VARIANT* a4, VARIANT* a5, VARIANT* a6,
               VARIANT* a7, VARIANT* a8, VARIANT* a9, VARIANT* a10, VARIANT* a11, VARIANT* a12,
               VARIANT* a13, VARIANT* a14, VARIANT* a15, VARIANT* a16, VARIANT* a17, VARIANT* a18,
               VARIANT* a19, VARIANT* a20, VARIANT* a21, VARIANT* a22, VARIANT* a23, VARIANT* a24,
               VARIANT* a25, VARIANT* a26, VARIANT* a27, VARIANT* a28, VARIANT* a29, VARIANT* a30,
               VARIANT* a31, VARIANT* a32, VARIANT* a33, VARIANT* a34, VARIANT* a35, VARIANT* a36,
               VARIANT* a37, VARIANT* a38, VARIANT* a39, VARIANT* a40, VARIANT* a41, VARIANT* a42,
               VARIANT* a43, VARIANT* a44, VARIANT* a45, VARIANT* a46, VARIANT* a47,
               VARIANT* a48)) {
  // N is 47: 48 parameters minus the unread first.
  RunBuilderEntry<BuilderId::QuintupleStrings, 47>(
      {a2,  a3,  a4,  a5,  a6,  a7,  a8,  a9,  a10, a11, a12, a13, a14, a15, a16, a17,
       a18, a19, a20, a21, a22, a23, a24, a25, a26, a27, a28, a29, a30, a31, a32, a33,
       a34, a35, a36, a37, a38, a39, a40, a41, a42, a43, a44, a45, a46, a47, a48});
}

// As at the QuadrupleHeaders entry, the macro gets two different names; a2 to a36 give 35
// VARIANTs.
TORVANE_ENTRY(void, v0fqyvaj3q6r, k1lv3jysq3n,
              (std::int16_t*, VARIANT* a2, VARIANT* a3, VARIANT* a4, VARIANT* a5, VARIANT* a6,
               VARIANT* a7, VARIANT* a8, VARIANT* a9, VARIANT* a10, VARIANT* a11, VARIANT* a12,
               VARIANT* a13, VARIANT* a14, VARIANT* a15, VARIANT* a16, VARIANT* a17, VARIANT* a18,
               VARIANT* a19, VARIANT* a20, VARIANT* a21, VARIANT* a22, VARIANT* a23, VARIANT* a24,
               VARIANT* a25, VARIANT* a26, VARIANT* a27, VARIANT* a28, VARIANT* a29, VARIANT* a30,
               VARIANT* a31, VARIANT* a32, VARIANT* a33, VARIANT* a34, VARIANT* a35,
               VARIANT* a36)) {
  // N is 35, and slot 34 holds a36.
  RunBuilderEntry<BuilderId::SextupleStrings, 35>(
      {a2,  a3,  a4,  a5,  a6,  a7,  a8,  a9,  a10, a11, a12, a13, a14, a15, a16, a17, a18, a19,
       a20, a21, a22, a23, a24, a25, a26, a27, a28, a29, a30, a31, a32, a33, a34, a35, a36});
}

// The second entry whose unnamed first parameter is a VARIANT pointer; a2 to a26 give 25 VARIANTs,
// the smallest N in this file.
TORVANE_ENTRY(void, i2v89f3ktkw, i2v89f3ktkw,
              (VARIANT*, VARIANT* a2, VARIANT* a3, VARIANT* a4, VARIANT* a5, VARIANT* a6,
               VARIANT* a7, VARIANT* a8, VARIANT* a9, VARIANT* a10, VARIANT* a11, VARIANT* a12,
               VARIANT* a13, VARIANT* a14, VARIANT* a15, VARIANT* a16, VARIANT* a17, VARIANT* a18,
               VARIANT* a19, VARIANT* a20, VARIANT* a21, VARIANT* a22, VARIANT* a23, VARIANT* a24,
               VARIANT* a25, VARIANT* a26)) {
  // N is 25: slot 0 is a2 and slot 24 is a26, while the first parameter never reaches the builder.
  RunBuilderEntry<BuilderId::SeptupleStrings, 25>({a2,  a3,  a4,  a5,  a6,  a7,  a8,  a9,  a10,
                                                   a11, a12, a13, a14, a15, a16, a17, a18, a19,
                                                   a20, a21, a22, a23, a24, a25, a26});
}
