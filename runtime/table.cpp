// The table of operations and the runtime's two exports.
#include "operations.h"

// C linkage and default visibility keep the two exported names unmangled and visible, even when
// the rest of the library is built with hidden symbols.
#define TORVANE_RUNTIME_API extern "C" __attribute__((visibility("default")))

namespace runtime {

// BindWorkbook is defined in startup.cpp and declared here so SetThisWorkbook can forward to it.
std::int32_t BindWorkbook(IDispatch* workbook);

namespace {

// The table is zero-initialised first, so any slot not assigned below stays null.
RuntimeOperationTable MakeTable() {
  RuntimeOperationTable table{};
  // The table records its own size, so a reader can tell how many bytes of slots it carries.
  table.size = sizeof(RuntimeOperationTable);
  // Each slot is assigned by field name to the runtime function of the same name, so the order of
  // these lines doesn't matter.
  table.EnterProcedure = &EnterProcedure;
  table.LeaveProcedure = &LeaveProcedure;
  table.ArmErrorTrap = &ArmErrorTrap;
  table.ArmErrorTrapEntry = &ArmErrorTrapEntry;
  table.SetErrorTrapMode = &SetErrorTrapMode;
  table.GetTrappedErrorMode = &GetTrappedErrorMode;
  table.LineLabel = &LineLabel;
  table.IsStopping = &IsStopping;
  table.BeginCall = &BeginCall;
  table.PushObject = &PushObject;
  table.PushString = &PushString;
  table.BeginArguments = &BeginArguments;
  table.PushInteger = &PushInteger;
  table.PushLong = &PushLong;
  table.PushDouble = &PushDouble;
  table.PushBoolean = &PushBoolean;
  table.PushVariant = &PushVariant;
  table.PushArray = &PushArray;
  table.PushIntegerRef = &PushIntegerRef;
  table.PushLongRef = &PushLongRef;
  table.PushStringRef = &PushStringRef;
  table.PushVariantRef = &PushVariantRef;
  table.PushSingleRef = &PushSingleRef;
  table.InvokeMember = &InvokeMember;
  table.ResultAsObject = &ResultAsObject;
  table.InvokeIndexedMember = &InvokeIndexedMember;
  table.TakeDefaultValue = &TakeDefaultValue;
  table.LetMember = &LetMember;
  table.EndCallGetResult = &EndCallGetResult;
  table.PopNestedValue = &PopNestedValue;
  table.DiscardVariant = &DiscardVariant;
  table.CallMember = &CallMember;
  table.LetStringConst = &LetStringConst;
  table.LetStringFromVariant = &LetStringFromVariant;
  table.LetVariant = &LetVariant;
  table.SetObject = &SetObject;
  table.SetObjectFromVariant = &SetObjectFromVariant;
  table.MissingArgument = &MissingArgument;
  table.VariantToString = &VariantToString;
  table.VariantToLong = &VariantToLong;
  table.VariantToInteger = &VariantToInteger;
  table.VariantToBoolean = &VariantToBoolean;
  table.VariantToDouble = &VariantToDouble;
  table.VariantToPointerInteger = &VariantToPointerInteger;
  table.LeftString = &LeftString;
  table.RightString = &RightString;
  table.LenString = &LenString;
  table.LowerCaseString = &LowerCaseString;
  table.TrimString = &TrimString;
  table.FindSubstring = &FindSubstring;
  table.CharFromCode = &CharFromCode;
  table.MatchWildcardPattern = &MatchWildcardPattern;
  table.ConcatVariants = &ConcatVariants;
  table.AddVariants = &AddVariants;
  table.SubtractVariants = &SubtractVariants;
  table.DivideDoubles = &DivideDoubles;
  table.OrVariants = &OrVariants;
  table.CompareStrings = &CompareStrings;
  table.CompareVariants = &CompareVariants;
  table.IsNothing = &IsNothing;
  table.ArrayCreateFixed = &ArrayCreateFixed;
  table.ArrayElementPtr = &ArrayElementPtr;
  table.ArrayUpperBound = &ArrayUpperBound;
  table.ArrayLowerBound = &ArrayLowerBound;
  table.ForEachStart = &ForEachStart;
  table.ForEachNext = &ForEachNext;
  table.ForEachEnd = &ForEachEnd;
  // FindFileName through ShowMessageBox, ResolveDeclaredApi and the instance-record entries point
  // into services.cpp.
  table.FindFileName = &FindFileName;
  table.RemoveFile = &RemoveFile;
  table.GetTypeName = &GetTypeName;
  table.GetCurrentDateTime = &GetCurrentDateTime;
  table.ParseTimeOfDay = &ParseTimeOfDay;
  table.ShowMessageBox = &ShowMessageBox;
  table.GetErrorObject = &GetErrorObject;
  table.RaiseError = &RaiseError;
  table.EndAllExecution = &EndAllExecution;
  table.ResolveDeclaredApi = &ResolveDeclaredApi;
  table.CreateInstanceRecord = &CreateInstanceRecord;
  table.InstanceOfObject = &InstanceOfObject;
  table.ObjectOfInstance = &ObjectOfInstance;
  table.RegisterSelfObject = &RegisterSelfObject;
  table.ReleaseInstanceRef = &ReleaseInstanceRef;
  table.UnloadObject = &UnloadObject;
  table.StringRefFromVariantArg = &StringRefFromVariantArg;
  table.MakeErrorValue = &MakeErrorValue;
  // From here to the end, the entries point into startup.cpp.
  table.RegisterIdentifier1 = &RegisterIdentifier1;
  table.RegisterIdentifier2 = &RegisterIdentifier2;
  table.RegisterIdentifier3 = &RegisterIdentifier3;
  table.RegisterModuleName = &RegisterModuleName;
  table.RegisterCallbackProc = &RegisterCallbackProc;
  table.FillStringSlots = &FillStringSlots;
  table.GetApplicationObject = &GetApplicationObject;
  table.StartupComplete = &StartupComplete;
  table.ShutdownHook1 = &ShutdownHook1;
  table.ShutdownHook2 = &ShutdownHook2;
  table.FreeStringVar = &FreeStringVar;
  table.ReleaseObjectVar = &ReleaseObjectVar;
  table.ClearVariantVar = &ClearVariantVar;
  table.CloseHookCheck = &CloseHookCheck;
  table.CloseHookFinal = &CloseHookFinal;
  table.HandleWorkbookEvent = &HandleWorkbookEvent;
  return table;
}

}  // namespace
}  // namespace runtime

TORVANE_RUNTIME_API const RuntimeOperationTable* GetRuntimeOperationTable() {
  // A function-local static is built once, on the first call, and the language makes that
  // initialisation thread-safe. Later calls return the same address, which stays valid until the
  // process ends.
  static const RuntimeOperationTable table = runtime::MakeTable();
  return &table;
}

// Returns 0 once the workbook is bound or unbound, and otherwise the error number raised while
// reading its Application.
TORVANE_RUNTIME_API std::int32_t SetThisWorkbook(IDispatch* workbook) {
  return runtime::BindWorkbook(workbook);
}
