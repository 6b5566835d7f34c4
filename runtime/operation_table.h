// The C interface between the library and its host-automation runtime: one
// table of operations that the library takes over when it binds the runtime.
// Every operation that can fail returns a status: 0 done, 1 an error was raised
// (its number and description are in the runtime's error object), 2 all running
// code is being stopped (EndAllExecution). No C++ exception crosses it.
#pragma once

#include <cstdint>

#include "platform/automation/types.h"

extern "C" {

using RtStatus = std::int32_t;
constexpr RtStatus kRtOk = 0;
constexpr RtStatus kRtError = 1;
constexpr RtStatus kRtStopping = 2;

// The state of one For Each loop.
struct RtEnumeration {
  SAFEARRAY* elements;
  std::int32_t next;
};

// The runtime's record of a form object: the form first, then what its
// Initialize entry stores beside it.
struct FormInstanceRecord {
  IDispatch* form;
  void (*destroy)(FormInstanceRecord*);
  BSTR controlsText;
  BSTR secondText;
  std::int32_t references;
};

using RtResetRoutine = void (*)();

struct RuntimeOperationTable {
  std::uint32_t size;  // sizeof(RuntimeOperationTable) of the runtime that filled it

  // Procedure frames and error traps.
  RtStatus (*EnterProcedure)(std::int32_t reserved);
  void (*LeaveProcedure)();
  RtStatus (*ArmErrorTrap)();
  RtStatus (*ArmErrorTrapEntry)();
  void (*SetErrorTrapMode)(std::int32_t mode);
  std::int32_t (*GetTrappedErrorMode)();
  void (*LineLabel)(std::int32_t label);
  // True while a stop (EndAllExecution) unwinds the running code.
  std::int32_t (*IsStopping)();

  // Member chains.
  RtStatus (*BeginCall)();
  RtStatus (*PushObject)(IDispatch* object);
  RtStatus (*PushString)(BSTR text);
  RtStatus (*BeginArguments)(std::int32_t namedCount);
  RtStatus (*PushInteger)(std::int16_t value);
  RtStatus (*PushLong)(std::int32_t value);
  RtStatus (*PushDouble)(double value);
  RtStatus (*PushBoolean)(std::int16_t value);
  RtStatus (*PushVariant)(const VARIANT* value);
  RtStatus (*PushArray)(SAFEARRAY* array);
  RtStatus (*PushIntegerRef)(std::int16_t* variable);
  RtStatus (*PushLongRef)(std::int32_t* variable);
  RtStatus (*PushStringRef)(BSTR* variable);
  RtStatus (*PushVariantRef)(VARIANT* variable);
  RtStatus (*PushSingleRef)(float* variable);
  RtStatus (*InvokeMember)();
  RtStatus (*ResultAsObject)();
  RtStatus (*InvokeIndexedMember)();
  RtStatus (*TakeDefaultValue)();
  RtStatus (*LetMember)(std::int32_t reserved);
  RtStatus (*EndCallGetResult)(VARIANT* temporary);
  RtStatus (*PopNestedValue)(VARIANT* work, VARIANT* temporary);
  void (*DiscardVariant)(VARIANT* value);
  // One member call on `object` in one operation, outside any chain: invokes
  // `member` (kind 1 a read or method, 4 an assignment) with `count` arguments,
  // the first `namedCount` of them named by `names` (as the host takes them:
  // named first, in the order passed), and stores the answer in `result`, which
  // the caller owns and passes empty. The name and the arguments are lent for
  // the call; the caller keeps `object` alive through it. A null object raises
  // error 91; with `objectRequired` an answer that is not an object raises 424.
  RtStatus (*CallMember)(IDispatch* object, BSTR member, std::int32_t kind,
                         const VARIANT* arguments, std::int32_t count, const BSTR* names,
                         std::int32_t namedCount, std::int32_t objectRequired, VARIANT* result);

  // Variables, assignments and temporaries.
  RtStatus (*LetStringConst)(BSTR* variable, BSTR text);
  RtStatus (*LetStringFromVariant)(BSTR* variable, const VARIANT* value);
  RtStatus (*LetVariant)(VARIANT* variable, const VARIANT* value);
  RtStatus (*SetObject)(IDispatch** variable, IDispatch* object);
  RtStatus (*SetObjectFromVariant)(IDispatch** variable, const VARIANT* value);
  RtStatus (*MissingArgument)(VARIANT* work);

  // Conversions.
  RtStatus (*VariantToString)(BSTR* temporary, const VARIANT* value);
  RtStatus (*VariantToLong)(const VARIANT* value, std::int32_t* result);
  RtStatus (*VariantToInteger)(const VARIANT* value, std::int16_t* result);
  RtStatus (*VariantToBoolean)(const VARIANT* value, std::int16_t* result);
  RtStatus (*VariantToDouble)(const VARIANT* value, double* result);
  RtStatus (*VariantToPointerInteger)(const VARIANT* value, std::intptr_t* result);

  // Text functions (positions and lengths count characters).
  RtStatus (*LeftString)(BSTR text, std::int32_t count, BSTR* result);
  RtStatus (*RightString)(BSTR text, std::int32_t count, BSTR* result);
  std::int32_t (*LenString)(BSTR text);
  RtStatus (*LowerCaseString)(BSTR text, BSTR* result);
  RtStatus (*TrimString)(BSTR text, BSTR* result);
  RtStatus (*FindSubstring)(const VARIANT* text, const VARIANT* sought, std::int32_t* position);
  RtStatus (*CharFromCode)(std::int32_t code, BSTR* result);
  RtStatus (*MatchWildcardPattern)(std::int32_t mode, BSTR text, BSTR pattern,
                                   std::int16_t* matches);
  RtStatus (*ConcatVariants)(const VARIANT* left, const VARIANT* right, VARIANT* result);

  // Arithmetic.
  RtStatus (*AddVariants)(const VARIANT* left, const VARIANT* right, VARIANT* result);
  RtStatus (*SubtractVariants)(const VARIANT* left, const VARIANT* right, VARIANT* result);
  RtStatus (*DivideDoubles)(double dividend, double divisor, double* result);
  RtStatus (*OrVariants)(const VARIANT* left, const VARIANT* right, VARIANT* result);

  // Comparisons: the result is 0 when equal (ordering ones give <0, 0, >0).
  RtStatus (*CompareStrings)(std::int32_t mode, BSTR left, BSTR right, std::int32_t* result);
  RtStatus (*CompareVariants)(std::int32_t mode, const VARIANT* left, const VARIANT* right,
                              std::int32_t* result);
  std::int32_t (*IsNothing)(IDispatch* object);

  // Arrays (element type 8 text, 3 32-bit integer, 4 single).
  RtStatus (*ArrayCreateFixed)(VARTYPE elementType, std::int32_t dimensions,
                               const std::int32_t* bounds, SAFEARRAY** result);
  RtStatus (*ArrayElementPtr)(SAFEARRAY* array, const std::int32_t* indices, void** element);
  RtStatus (*ArrayUpperBound)(SAFEARRAY* array, std::int32_t dimension, std::int32_t* bound);
  RtStatus (*ArrayLowerBound)(SAFEARRAY* array, std::int32_t dimension, std::int32_t* bound);

  // For Each: done is -1 when no element is left.
  RtStatus (*ForEachStart)(RtEnumeration* state, const VARIANT* collection, VARIANT* element,
                           std::int32_t* done);
  RtStatus (*ForEachNext)(RtEnumeration* state, VARIANT* element, std::int32_t* done);
  void (*ForEachEnd)(RtEnumeration* state);

  // Files, time and type names.
  RtStatus (*FindFileName)(const VARIANT* path, std::int32_t attributes, BSTR* name);
  RtStatus (*RemoveFile)(const VARIANT* path);
  RtStatus (*GetTypeName)(const VARIANT* object, BSTR* name);
  RtStatus (*GetCurrentDateTime)(VARIANT* result);
  RtStatus (*ParseTimeOfDay)(BSTR text, VARIANT* result);

  // Message box, error object, stop.
  RtStatus (*ShowMessageBox)(const VARIANT* prompt, std::int32_t buttons, const VARIANT* title,
                             const VARIANT* helpFile, const VARIANT* context, std::int32_t* answer);
  RtStatus (*GetErrorObject)(IDispatch** errorObject);
  RtStatus (*RaiseError)(std::int32_t number, BSTR description);
  RtStatus (*EndAllExecution)(RtResetRoutine reset);

  // Declared Windows functions.
  RtStatus (*ResolveDeclaredApi)(BSTR library, BSTR function, void** address);

  // Forms and objects of the workbook.
  RtStatus (*CreateInstanceRecord)(IDispatch* form, std::int32_t size, FormInstanceRecord** record);
  RtStatus (*InstanceOfObject)(IDispatch* form, FormInstanceRecord** record);
  RtStatus (*ObjectOfInstance)(FormInstanceRecord* record, IDispatch** form);
  RtStatus (*RegisterSelfObject)(IDispatch* form);
  void (*ReleaseInstanceRef)(FormInstanceRecord** record);
  std::int32_t (*UnloadObject)(IDispatch* object);

  // Entry points.
  RtStatus (*StringRefFromVariantArg)(BSTR* temporary, VARIANT* copy, BSTR** reference);
  void (*MakeErrorValue)(std::int32_t number, VARIANT* result);

  // Start-up, shutdown and the workbook's hooks.
  void (*RegisterIdentifier1)(const OLECHAR* identifier);
  void (*RegisterIdentifier2)(const OLECHAR* identifier);
  void (*RegisterIdentifier3)(const OLECHAR* identifier);
  void (*RegisterModuleName)(const OLECHAR* identifier);
  void (*RegisterCallbackProc)(void* entryPoint);
  RtStatus (*FillStringSlots)(BSTR* slot0);
  RtStatus (*GetApplicationObject)(IDispatch** application);
  void (*StartupComplete)(std::int32_t reserved);
  void (*ShutdownHook1)();
  void (*ShutdownHook2)();
  void (*FreeStringVar)(BSTR* variable);
  void (*ReleaseObjectVar)(IDispatch** variable);
  void (*ClearVariantVar)(VARIANT* variable);
  void (*CloseHookCheck)(std::int16_t* cancel);
  std::int32_t (*CloseHookFinal)();
  void (*HandleWorkbookEvent)(std::uint32_t number, void* a, void* b, void* c, std::int32_t n);
};

// Exported by the runtime under these names.
using RtGetOperationTable = const RuntimeOperationTable* (*)();
using RtSetThisWorkbook = std::int32_t (*)(IDispatch* workbook);
}

// The symbol through which the runtime finds the library's stored string table
// (the library's resource): a pointer to the bytes and their count.
struct StoredStringTable {
  const unsigned char* bytes;
  std::uint32_t size;
};
#define TORVANE_STORED_STRING_TABLE_SYMBOL "TorvaneStoredStringTable"
