#include "project_info/form_data.h"

#include "frame/procedure.h"
#include "frame/program_state.h"
#include "project_info/default_form.h"
#include "project_info/project_info_cells.h"

namespace torvane::project_info {

using namespace host;

namespace {

// The A1-style address of item k: "A" & k.
Value ItemAddress(std::size_t k) {
  return Concat(TextValue(Str(T::FormDataColumn)),
                Value::FromInteger(static_cast<std::int16_t>(k)));
}

Object FormDataSheet() {
  return frame::Application()[T::Worksheets](T::FormDataSheet).object();
}

// The frame of both procedures: mode 2, screen updating off, the default
// form, then the sheet; `item` runs once per item, A1 to A43.
template <class Item>
void ForEachFormDataItem(Item&& item) {
  frame::Procedure frame;
  frame.resumeNext();
  frame.step([] { frame::ScreenUpdatingOff(); });
  Object form;
  frame.step([&] { form = DefaultProjectInfoForm(); });
  Object sheet;
  frame.step([&] { sheet = FormDataSheet(); });
  for (std::size_t k = 1; k <= kProjectInfoCells.size(); ++k)
    frame.step([&] { item(form, sheet, kProjectInfoCells[k - 1], ItemAddress(k)); });
}

// Runs `procedure` in mode 2 after switching screen updating off.
template <class Procedure>
void WithScreenUpdatingOff(Procedure&& procedure) {
  frame::Procedure frame;
  frame.resumeNext();
  frame.step([] { frame::ScreenUpdatingOff(); });
  frame.step(procedure);
}

}  // namespace

void WriteProjectInfoToFormData() {
  ForEachFormDataItem([](const Object& form, const Object& sheet, const ProjectInfoCell& cell,
                         const Value& address) {
    const Value value = form[cell.control][cell.property].get();
    sheet[T::Range](address)[T::Value].put(value);
  });
}

void ReadProjectInfoFromFormData() {
  ForEachFormDataItem([](const Object& form, const Object& sheet, const ProjectInfoCell& cell,
                         const Value& address) {
    const Value value = sheet[T::Range](address)[T::Value].get();
    form[cell.control][cell.formDataReaderProperty].put(value);
  });
}

void SaveProjectInfo() {
  WithScreenUpdatingOff([] { WriteProjectInfoToFormData(); });
}

void RestoreProjectInfo() {
  WithScreenUpdatingOff([] { ReadProjectInfoFromFormData(); });
}

}  // namespace torvane::project_info
