/*
 * Maps form instance records to host form objects, making fmProInf's default instance when needed.
 */
#include "project_info/default_form.h"

#include "frame/program_state.h"

namespace torvane::project_info {

host::Object DefaultProjectInfoForm() {
  return FormOf(*frame::EnsureFormDefaultInstance(&frame::ProjectInfoFormInstance()));
}

host::Object FormOf(const FormInstanceRecord* record) {
  // A null record gives Nothing.
  return record != nullptr ? host::Object(record->form) : host::Object();
}

}  // namespace torvane::project_info
