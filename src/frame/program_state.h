// The program state that the frame owns: the host handles, the workbook's
// service procedures, the default form instance and the window-placement
// constants (none of which a reset touches), and the calculation's PDF flag
// (which only ClearPdfExportFlag resets).
#pragma once

#include <cstdint>

#include "entry_point.h"
#include "host/host.h"

namespace torvane::frame {

// The workbook's service procedures, handed over by RegisterWorkbookCallback.
using FormCollectionProcedure = IDispatch*(TORVANE_STDCALL*)();
using FormLoadProcedure = std::int32_t(TORVANE_STDCALL*)(IDispatch* form);
using ObjectUnloadProcedure = std::int32_t(TORVANE_STDCALL*)(IDispatch* object);
using ObjectFactoryProcedure = IDispatch*(TORVANE_STDCALL*)(std::int32_t classNumber);

struct WorkbookServices {
  FormCollectionProcedure FormCollectionCallback = nullptr;
  FormLoadProcedure FormLoadCallback = nullptr;
  ObjectUnloadProcedure ObjectUnloadCallback = nullptr;
  ObjectFactoryProcedure ObjectFactoryCallback = nullptr;
};

struct WindowPlacementConstants {
  std::int32_t LOGPIXELSX = 0;
  std::int32_t LOGPIXELSY = 0;
  std::int32_t MONITOR_DEFAULTTONEAREST = 0;
};

// The host application object, fetched at start-up.
host::Object& Application();
// Switches the host's screen updating off, as most procedures do first.
void ScreenUpdatingOff();
// The workbook document, kept exactly as handed over (no reference of our own).
IDispatch*& ThisWorkbook();
WorkbookServices& Services();
// The runtime's record of the default instance of fmProInf, or null.
FormInstanceRecord*& ProjectInfoFormInstance();
WindowPlacementConstants& WindowPlacement();
void InitialiseWindowPlacementConstants();

// The calculation's "export a PDF" flag (-1 True, 0 False).
std::int16_t& ExportPdfFlag();
void ClearPdfExportFlag();

// The module-level variables' resets (see module_state.h).
void ResetModuleVariables();
void ResetAllModuleState();

// Creates the default instance of fmProInf when there is none.
FormInstanceRecord** EnsureFormDefaultInstance(FormInstanceRecord** instance);
std::int32_t UnloadFormObject(IDispatch* object);
// The record of a new form object from the workbook's object factory; the
// caller holds one reference to it (ReleaseFormInstanceRef gives it back).
FormInstanceRecord* CreateFactoryInstance();
// Puts a new Collection from the object factory into the variable when it
// holds none.
automation::ObjectRef<>* GetFactoryObject(automation::ObjectRef<>* object);
// The loaded forms of the workbook, as a collection value.
host::Value LoadedForms();

}  // namespace torvane::frame
