// Member chains: a root object, then members one after the other, each with an
// optional argument list, ending in a value fetched, a value assigned or a call.
#include "operations.h"

namespace runtime {
namespace {

constexpr std::int32_t kObjectRequired = 424;
constexpr std::int32_t kObjectNotSet = 91;
constexpr std::int32_t kInternalChainError = 51;
constexpr std::int32_t kInvalidCall = 5;

// The open chain is the last on the current state's stack; null when no BeginCall is outstanding.
Chain* Top() {
  State& state = Current();
  return state.chains.empty() ? nullptr : &state.chains.back();
}

RtStatus NoChain() {
  return Raise(kInternalChainError, u"Internal error: no call is open");
}

// Arguments collect on the top chain in the order pushed, and are later lent to the callee as one
// array.
RtStatus Append(Variant value) {
  Chain* chain = Top();
  if (chain == nullptr) return NoChain();
  chain->arguments.push_back(std::move(value));
  return kRtOk;
}

// Builds a VT_BYREF variant pointing at the caller's variable, so the callee writes straight into
// that variable.
Variant ByReference(VARTYPE type, void* variable) {
  VARIANT value = automation::MakeEmpty();
  value.vt = static_cast<VARTYPE>(type | VT_BYREF);
  value.byref = variable;
  return Variant::Adopt(value);
}

// A member name copied out of its chain, since a host event during the call
// may reuse the chain stack; a short name needs no allocation.
class MemberName {
 public:
  // A name of up to 47 characters plus its terminator fits the 48-unit buffer; 48 characters or
  // more go to the heap string.
  explicit MemberName(std::u16string_view name) {
    if (name.size() < kInline) {
      name.copy(inline_, name.size());
      inline_[name.size()] = u'\0';
      pointer_ = inline_;
    } else {
      long_.assign(name);
      pointer_ = long_.c_str();
    }
  }
  // Copying is deleted because pointer_ may point into this object's own inline_ buffer.
  MemberName(const MemberName&) = delete;
  MemberName& operator=(const MemberName&) = delete;
  const OLECHAR* c_str() const { return pointer_; }

 private:
  static constexpr std::size_t kInline = 48;
  OLECHAR inline_[kInline];
  std::u16string long_;
  const OLECHAR* pointer_;
};

// Invokes `name` on the chain's object with `arguments` (the chain's own, or
// lent by the caller).
RtStatus Invoke(Chain& chain, const OLECHAR* name, InvokeKind kind,
                const DispatchArguments& arguments) {
  if (!chain.object) return Raise(kObjectNotSet, u"Object variable or With block variable not set");
  Variant result;
  ExceptionInfo error{0, nullptr};
  // Keep the object alive through the call: an event raised by the host may
  // start new chains and move the chain stack.
  ObjectRef<> target = chain.object;
  // The depth is noted so the same chain can be found again by index after the call; fewer chains
  // afterwards means this one was dropped.
  const std::size_t depth = Current().chains.size();
  const HRESULT status = target->Invoke(name, kind, arguments, result.address(), &error);
  if (Stopping() || Current().chains.size() < depth) {
    // A stop or a lost chain wins over a failure of the call, whose
    // description is still ours to free.
    Text::Adopt(error.description);
    return Stopping() ? kRtStopping : NoChain();
  }
  // The earlier reference may dangle if the stack grew and moved. The chain is therefore looked up
  // again at depth - 1, its index when the call began.
  Chain& same = Current().chains[depth - 1];
  // The arguments, names and pending name are reset whether or not the call failed, so the next
  // member in the chain starts clean.
  same.arguments.clear();
  same.names.clear();
  same.argumentsOpen = false;
  same.namedCount = 0;
  same.hasPendingName = false;
  same.pendingName.clear();
  if (status < 0) return RaiseFrom(error);
  // On success the result becomes the chain's value, and its object if it is a dispatch pointer.
  // Otherwise the object is cleared, so a further member raises error 91.
  same.value = std::move(result);
  same.object =
      same.value.type() == VT_DISPATCH ? ObjectRef<>(same.value.get().pdispVal) : ObjectRef<>();
  return kRtOk;
}

// Invokes `name` with the arguments collected on the chain.
RtStatus Invoke(Chain& chain, const MemberName& name, InvokeKind kind) {
  // The owners hold exactly their VARIANT and BSTR, so they pass as arrays.
  static_assert(sizeof(Variant) == sizeof(VARIANT) && sizeof(Text) == sizeof(BSTR));
  // The chain's argument and name vectors are lent in place as plain arrays; Invoke clears them
  // only after the call returns.
  const DispatchArguments arguments{reinterpret_cast<const VARIANT*>(chain.arguments.data()),
                                    static_cast<std::uint32_t>(chain.arguments.size()),
                                    reinterpret_cast<const BSTR*>(chain.names.data()),
                                    static_cast<std::uint32_t>(chain.names.size())};
  return Invoke(chain, name.c_str(), kind, arguments);
}

RtStatus InvokePending(Chain& chain) {
  // With no pending name the member is invoked under the empty name, as TakeDefaultValue does.
  const MemberName name(chain.hasPendingName ? std::u16string_view(chain.pendingName) : u"");
  return Invoke(chain, name, InvokeKind::Method);
}

}  // namespace

RtStatus BeginCall() {
  if (Stopping()) return kRtStopping;
  Current().chains.push();
  return kRtOk;
}

RtStatus PushObject(IDispatch* object) {
  if (Stopping()) return kRtStopping;
  Chain* chain = Top();
  if (chain == nullptr) return NoChain();
  // Once arguments are open or a member name is pending, an object is an argument; otherwise it
  // becomes the chain's root object and current value.
  if (chain->argumentsOpen || chain->hasPendingName) return Append(Variant::FromObject(object));
  chain->object = ObjectRef<>(object);
  chain->value = Variant::FromObject(object);
  return kRtOk;
}

RtStatus PushString(BSTR text) {
  if (Stopping()) return kRtStopping;
  Chain* chain = Top();
  if (chain == nullptr) return NoChain();
  if (chain->argumentsOpen) {
    // Inside an argument list the first namedCount strings are the names of the named arguments;
    // later strings are argument values.
    if (static_cast<std::int32_t>(chain->names.size()) < chain->namedCount) {
      chain->names.emplace_back(automation::View(text));
      return kRtOk;
    }
    return Append(Variant::FromText(automation::View(text)));
  }
  // The first string of a chain sets the member name; a further string before BeginArguments
  // becomes an argument.
  if (chain->hasPendingName) return Append(Variant::FromText(automation::View(text)));
  chain->pendingName.assign(automation::View(text));
  chain->hasPendingName = true;
  return kRtOk;
}

RtStatus BeginArguments(std::int32_t namedCount) {
  if (Stopping()) return kRtStopping;
  Chain* chain = Top();
  if (chain == nullptr) return NoChain();
  chain->argumentsOpen = true;
  chain->namedCount = namedCount < 0 ? 0 : namedCount;
  return kRtOk;
}

RtStatus PushInteger(std::int16_t value) {
  return Stopping() ? kRtStopping : Append(Variant::FromInteger(value));
}
RtStatus PushLong(std::int32_t value) {
  return Stopping() ? kRtStopping : Append(Variant::FromLong(value));
}
RtStatus PushDouble(double value) {
  return Stopping() ? kRtStopping : Append(Variant::FromDouble(value));
}
RtStatus PushBoolean(std::int16_t value) {
  return Stopping() ? kRtStopping : Append(Variant::FromBoolean(value != 0));
}
RtStatus PushVariant(const VARIANT* value) {
  if (Stopping()) return kRtStopping;
  return Append(value == nullptr ? Variant() : Variant::CopyOf(*value));
}
RtStatus PushArray(SAFEARRAY* array) {
  if (Stopping()) return kRtStopping;
  SAFEARRAY* copy = nullptr;
  // The array is copied, so the chain holds its own copy, and a failed copy raises error 7. A null
  // array goes as an empty VT_ARRAY of VT_VARIANT.
  if (array != nullptr && SafeArrayCopy(array, &copy) < 0) return Raise(7, u"Out of memory");
  VARIANT value = automation::MakeEmpty();
  value.vt = static_cast<VARTYPE>(VT_ARRAY | (copy ? copy->elementType : VARTYPE{VT_VARIANT}));
  value.parray = copy;
  return Append(Variant::Adopt(value));
}
RtStatus PushIntegerRef(std::int16_t* v) {
  return Stopping() ? kRtStopping : Append(ByReference(VT_I2, v));
}
RtStatus PushLongRef(std::int32_t* v) {
  return Stopping() ? kRtStopping : Append(ByReference(VT_I4, v));
}
RtStatus PushStringRef(BSTR* v) {
  return Stopping() ? kRtStopping : Append(ByReference(VT_BSTR, v));
}
RtStatus PushVariantRef(VARIANT* v) {
  return Stopping() ? kRtStopping : Append(ByReference(VT_VARIANT, v));
}
RtStatus PushSingleRef(float* v) {
  return Stopping() ? kRtStopping : Append(ByReference(VT_R4, v));
}

RtStatus InvokeMember() {
  if (Stopping()) return kRtStopping;
  Chain* chain = Top();
  if (chain == nullptr) return NoChain();
  return InvokePending(*chain);
}

RtStatus ResultAsObject() {
  if (Stopping()) return kRtStopping;
  Chain* chain = Top();
  if (chain == nullptr) return NoChain();
  // Checks the value the chain holds now: a non-dispatch value or a null dispatch pointer raises
  // Object required.
  if (chain->value.type() != VT_DISPATCH || chain->value.get().pdispVal == nullptr)
    return Raise(kObjectRequired, u"Object required");
  return kRtOk;
}

RtStatus InvokeIndexedMember() {
  const RtStatus status = InvokeMember();
  return status == kRtOk ? ResultAsObject() : status;
}

RtStatus TakeDefaultValue() {
  if (Stopping()) return kRtStopping;
  Chain* chain = Top();
  if (chain == nullptr) return NoChain();
  // Only an argument list opened on the root object with no member name is invoked as its default
  // member; otherwise the current value stands.
  if (chain->argumentsOpen && !chain->hasPendingName)
    return Invoke(*chain, MemberName(u""), InvokeKind::Method);
  return kRtOk;
}

RtStatus LetMember(std::int32_t) {
  if (Stopping()) return kRtStopping;
  Chain* chain = Top();
  if (chain == nullptr) return NoChain();
  // The pending name is copied before Invoke clears it. On success the chain is popped; on failure
  // it stays for LeaveProcedure to truncate.
  const MemberName name(chain->pendingName);
  const RtStatus status = Invoke(*chain, name, InvokeKind::PropertyPut);
  if (status == kRtOk) Current().chains.pop();
  return status;
}

RtStatus EndCallGetResult(VARIANT* temporary) {
  if (Stopping()) return kRtStopping;
  Chain* chain = Top();
  if (chain == nullptr) return NoChain();
  // A member named or an argument list opened but not yet invoked is invoked now as a method. The
  // top chain is then looked up again, since the call may move the stack.
  if (chain->hasPendingName || chain->argumentsOpen) {
    const RtStatus status = InvokePending(*chain);
    if (status != kRtOk) return status;
    chain = Top();
  }
  // The value is moved out before the pop. It goes into the caller's temporary after what that
  // held is cleared; with no temporary it is discarded.
  Variant value = std::move(chain->value);
  Current().chains.pop();
  if (temporary != nullptr) {
    VariantClear(temporary);
    *temporary = value.release();
  }
  return kRtOk;
}

RtStatus CallMember(IDispatch* object, BSTR member, std::int32_t kind, const VARIANT* arguments,
                    std::int32_t count, const BSTR* names, std::int32_t namedCount,
                    std::int32_t objectRequired, VARIANT* result) {
  if (Stopping()) return kRtStopping;
  // Rejects negative counts, more names than arguments and a missing result slot before touching
  // the object.
  if (count < 0 || namedCount < 0 || namedCount > count || result == nullptr)
    return Raise(kInvalidCall, u"Invalid procedure call or argument");
  if (object == nullptr)
    return Raise(kObjectNotSet, u"Object variable or With block variable not set");
  const DispatchArguments lent{arguments, static_cast<std::uint32_t>(count), names,
                               static_cast<std::uint32_t>(namedCount)};
  // Only kind PropertyPut is a put; every other kind, not only 1, is invoked as a method.
  const InvokeKind invokeKind = kind == static_cast<std::int32_t>(InvokeKind::PropertyPut)
                                    ? InvokeKind::PropertyPut
                                    : InvokeKind::Method;
  ExceptionInfo error{0, nullptr};
  const HRESULT status =
      object->Invoke(member != nullptr ? member : u"", invokeKind, lent, result, &error);
  // During a stop, the call's own error is dropped and its description freed.
  if (Stopping()) {
    SysFreeString(error.description);
    return kRtStopping;
  }
  if (status < 0) return RaiseFrom(error);
  if (objectRequired != 0 && (result->vt != VT_DISPATCH || result->pdispVal == nullptr))
    return Raise(kObjectRequired, u"Object required");
  return kRtOk;
}

RtStatus PopNestedValue(VARIANT* work, VARIANT* temporary) {
  const RtStatus status = EndCallGetResult(temporary);
  // The result lands in temporary and, on success, is also copied into work; with either pointer
  // null no copy is made.
  if (status == kRtOk && work != nullptr && temporary != nullptr) VariantCopy(work, temporary);
  return status;
}

void DiscardVariant(VARIANT* value) {
  if (value != nullptr) VariantClear(value);
}

}  // namespace runtime
