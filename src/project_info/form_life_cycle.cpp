#include "project_info/form_life_cycle.h"

#include <utility>

#include "frame/form_records.h"
#include "frame/procedure.h"
#include "frame/program_state.h"
#include "services/messages.h"
#include "services/screen_fitting.h"

namespace torvane::project_info {

using namespace host;

namespace {

// Frees a text of the record and leaves the field empty.
void FreeRecordText(BSTR& text) {
  const automation::Text freed = automation::Text::Adopt(std::exchange(text, nullptr));
}

}  // namespace

void OnFormInitialize(FormInstanceRecord* record) {
  const frame::Procedure procedure;
  if (record == nullptr) throw HostError{91};  // object variable not set
  FormInstanceRecord*& defaultInstance = frame::ProjectInfoFormInstance();
  if (defaultInstance == nullptr) defaultInstance = record;
  frame::FitFormToScreen(Object(record->form), kFormHeightLimit, kFormWidthLimit);
}

void OnFormQueryClose(FormInstanceRecord*, std::int16_t& cancel, std::int16_t& closeMode) {
  frame::Procedure procedure;
  frame::ScreenUpdatingOff();
  procedure.resumeNext();
  procedure.step([&] { frame::GuardFormClose(cancel, closeMode); });
}

void OnFormTerminate(FormInstanceRecord* record) {
  // The procedure's own frame ends before the instance is forgotten.
  { const frame::Procedure procedure; }
  FormInstanceRecord*& defaultInstance = frame::ProjectInfoFormInstance();
  if (defaultInstance == record) defaultInstance = nullptr;
  frame::ReleaseFormInstanceRef(record);
}

void DestroyFormInstanceRecord(FormInstanceRecord* record) {
  if (record == nullptr || record->form == nullptr) return;
  // Both texts are left empty, so that whoever frees the record next finds
  // nothing more to free.
  FreeRecordText(record->controlsText);
  FreeRecordText(record->secondText);
  FormInstanceRecord*& defaultInstance = frame::ProjectInfoFormInstance();
  if (defaultInstance == record) defaultInstance = nullptr;
  record->form = nullptr;
}

}  // namespace torvane::project_info
