/*
 * Holds the frame's program-wide variables behind accessors that return references, so callers
 * read and assign them in place. The workbook's handed-over service procedures back the factory,
 * unload and loaded-forms helpers, and each helper throws HostError 91 when its procedure was
 * never handed over. ResetAllModuleState runs every registered reset and then clears the PDF flag.
 */
#include "frame/program_state.h"

#include "frame/module_state.h"

namespace torvane::frame {
namespace {

host::Object application;
IDispatch* thisWorkbook = nullptr;
WorkbookServices services;
FormInstanceRecord* projectInfoFormInstance = nullptr;
WindowPlacementConstants windowPlacement;
std::int16_t exportPdfFlag = 0;

}  // namespace

host::Object& Application() {
  return application;
}
void ScreenUpdatingOff() {
  application[host::T::ScreenUpdating].put(false);
}
IDispatch*& ThisWorkbook() {
  return thisWorkbook;
}
WorkbookServices& Services() {
  return services;
}
FormInstanceRecord*& ProjectInfoFormInstance() {
  return projectInfoFormInstance;
}
WindowPlacementConstants& WindowPlacement() {
  return windowPlacement;
}

void InitialiseWindowPlacementConstants() {
  // These constants are filled here, not at static initialisation, so they stay 0 until this
  // function runs.
  windowPlacement.LOGPIXELSX = 88;
  windowPlacement.LOGPIXELSY = 90;
  windowPlacement.MONITOR_DEFAULTTONEAREST = 2;
}

std::int16_t& ExportPdfFlag() {
  return exportPdfFlag;
}
void ClearPdfExportFlag() {
  exportPdfFlag = 0;
}

void ResetModuleVariables() {
  RunModuleResets();
}

void ResetAllModuleState() {
  ResetModuleVariables();
  ClearPdfExportFlag();
}

namespace {

constexpr std::int32_t kFormClass = 0;
constexpr std::int32_t kCollectionClass = 1;

automation::ObjectRef<> NewFactoryObject(std::int32_t objectClass) {
  if (services.ObjectFactoryCallback == nullptr) throw host::HostError{91};
  return automation::ObjectRef<>::Adopt(services.ObjectFactoryCallback(objectClass));
}

}  // namespace

// Returns the slot it was given. An existing record is kept, so a second call creates nothing.
FormInstanceRecord** EnsureFormDefaultInstance(FormInstanceRecord** instance) {
  if (*instance != nullptr) return instance;
  *instance = CreateFactoryInstance();
  return instance;
}

FormInstanceRecord* CreateFactoryInstance() {
  const automation::ObjectRef<> form = NewFactoryObject(kFormClass);
  FormInstanceRecord* record = nullptr;
  host::Check(host::Ops().InstanceOfObject(form.get(), &record));
  return record;
}

automation::ObjectRef<>* GetFactoryObject(automation::ObjectRef<>* object) {
  if (!*object) *object = NewFactoryObject(kCollectionClass);
  return object;
}

std::int32_t UnloadFormObject(IDispatch* object) {
  // The runtime's own unload answers first, and only a zero answer falls through to the workbook's
  // unload procedure.
  const std::int32_t answer = host::Ops().UnloadObject(object);
  if (answer != 0) return answer;
  if (services.ObjectUnloadCallback == nullptr) throw host::HostError{91};
  return services.ObjectUnloadCallback(object);
}

host::Value LoadedForms() {
  if (services.FormCollectionCallback == nullptr) throw host::HostError{91};
  automation::ObjectRef<> forms = automation::ObjectRef<>::Adopt(services.FormCollectionCallback());
  return host::Value::FromObject(forms.get());
}

}  // namespace torvane::frame
