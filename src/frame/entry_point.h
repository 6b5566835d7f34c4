// Exported entry points: the workbook's macro stubs call them; each one puts a
// frame around its procedure, makes text references of the text arguments and
// keeps every error from reaching the workbook.
//
// An entry is defined in two lines:
//   TORVANE_ENTRY(void, c5jtvrgf6, c5jtvrgf6, ()) {
//     frame::ProcedureEntry([] { CalculateLoadCombinations(); });
//   }
// Its export name is the first name in torvane64 and the second in torvane32,
// whose entry points use the 32-bit standard calling convention.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

#include "host/errors.h"
#include "host/runtime_link.h"
#include "platform/automation/owners.h"

#if defined(__i386__)
#define TORVANE_STDCALL __attribute__((stdcall))
#define TORVANE_EXPORT_NAME(name64, name32) #name32
#else
#define TORVANE_STDCALL
#define TORVANE_EXPORT_NAME(name64, name32) #name64
#endif

#define TORVANE_ENTRY(result, name64, name32, parameters)                                \
  extern "C" __attribute__((visibility("default")))                                      \
  result TORVANE_STDCALL name64 parameters __asm__(TORVANE_EXPORT_NAME(name64, name32)); \
  static const ::torvane::frame::EntryRegistration name64##Registration{                 \
      #name64, ::torvane::frame::ArgumentBytes32(&name64)};                              \
  extern "C" result TORVANE_STDCALL name64 parameters

// Declares an entry point defined elsewhere, under its export name.
#define TORVANE_DECLARE_ENTRY(result, name64, name32, parameters) \
  extern "C" result TORVANE_STDCALL name64 parameters __asm__(TORVANE_EXPORT_NAME(name64, name32))

namespace torvane::frame {

// The bytes that one argument takes on the stack of a 32-bit entry: a pointer
// 4, a VARIANT by value 16, anything else its size rounded up to 4.
template <class Argument>
constexpr std::uint16_t StackBytes32() {
  if constexpr (std::is_pointer_v<Argument>) return 4;
  if constexpr (std::is_same_v<Argument, VARIANT>) return 16;
  return (sizeof(Argument) + 3) / 4 * 4;
}

// The argument bytes of an entry in the 32-bit build, from its signature.
template <class Result, class... Arguments>
constexpr std::uint16_t ArgumentBytes32(Result(TORVANE_STDCALL*)(Arguments...)) {
  return (StackBytes32<Arguments>() + ... + 0);
}

// Every entry point defined with TORVANE_ENTRY, by its 64-bit name, with the
// argument bytes of its signature; the export test holds them against the
// export table.
struct EntrySignature {
  std::string_view name64;
  std::uint16_t argumentBytes32;
};
std::span<const EntrySignature> EntrySignatures();

struct EntryRegistration {
  EntryRegistration(std::string_view name64, std::uint16_t argumentBytes32);
};

// The frame of an entry, from EnterProcedure to LeaveProcedure. In between, in
// this order: a form entry registers its form object in the frame, the trap is
// armed, and error mode 1 is set, from which on an error ends the call quietly.
class EntryFrame {
 public:
  EntryFrame();
  EntryFrame(const EntryFrame&) = delete;
  EntryFrame& operator=(const EntryFrame&) = delete;
  ~EntryFrame();
  // Keeps a form entry's form object alive in the frame.
  void registerForm(IDispatch* form);
  void armTrap();
  void setModeOne();
  void onError();
};

namespace detail {

// Runs an entry while the library is bound: the frame opened, `beforeTrap` run
// in it, the trap armed, then `body`, which sets mode 1 once the steps that
// come before it are done. No error and no stop leaves the entry.
template <class BeforeTrap, class Body>
void RunEntry(BeforeTrap&& beforeTrap, Body&& body) {
  if (!host::IsBound()) return;
  try {
    EntryFrame frame;
    try {
      beforeTrap(frame);
      frame.armTrap();
      body(frame);
    } catch (const host::HostError&) {
      frame.onError();
    }
  } catch (...) {
    // A stop unwinds to here; any other failure ends the call quietly too.
  }
}

}  // namespace detail

// Runs a procedure entry. While the library is not bound nothing runs: every
// entry returns at once then, the guarded ones of the export table and all the
// others, which must not call an unloaded runtime.
template <class Body>
void ProcedureEntry(Body&& body) {
  detail::RunEntry([](EntryFrame&) {},
                   [&](EntryFrame& frame) {
                     frame.setModeOne();
                     body();
                   });
}

// Runs a Variant function entry: the body gives the result; an error gives the
// worksheet error value 2015 (#VALUE!).
template <class Body>
VARIANT FunctionEntry(Body&& body) {
  automation::Variant result = automation::Variant::FromError(kErrorValueNumber);
  if (!host::IsBound()) return result.release();
  try {
    EntryFrame frame;
    try {
      frame.armTrap();
      frame.setModeOne();
      result = body();
    } catch (const host::HostError&) {
      frame.onError();
      result = automation::Variant::FromError(kErrorValueNumber);
    }
  } catch (...) {
    result = automation::Variant::FromError(kErrorValueNumber);
  }
  return result.release();
}

// The text references of an entry's text arguments, made from the last one
// down to the first: the caller's own text variable when its VARIANT refers to
// one, otherwise a text of the entry's own holding the VARIANT's value.
template <std::size_t N>
class TextArguments {
 public:
  explicit TextArguments(const std::array<VARIANT*, N>& arguments) {
    const RuntimeOperationTable& ops = host::Ops();
    for (std::size_t i = N; i-- > 0;) {
      if (arguments[i] != nullptr) VariantCopy(copies_[i].address(), arguments[i]);
      host::Check(ops.StringRefFromVariantArg(temporaries_[i].address(), copies_[i].address(),
                                              &references_[i]));
    }
  }
  BSTR* operator[](std::size_t index) const { return references_[index]; }
  const std::array<BSTR*, N>& all() const { return references_; }

 private:
  std::array<automation::Variant, N> copies_;
  std::array<automation::Text, N> temporaries_;
  std::array<BSTR*, N> references_{};
};

}  // namespace torvane::frame
