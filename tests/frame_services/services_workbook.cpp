#include "services_workbook.h"

#include "frame/program_state.h"
#include "platform/windows/display.h"
#include "platform/windows/procedure_lookup.h"

namespace services_test {
namespace {

ServicesWorkbook* current = nullptr;

const std::vector<std::u16string> kWorkbookSheets = {u"Torvane",  u"Load Cases",     u"Master",
                                                     u"FormData", u"ProInf_Default", u"LOAD COMB"};

excel::UserForm* AsForm(IDispatch* object) {
  return dynamic_cast<excel::UserForm*>(object);
}

bool IsProjectInfoForm(const excel::UserForm& form) {
  return form.className() == u"fmProInf";
}

}  // namespace

void ServicesWorkbook::SetUp() {
  current = this;
  windows::ConfigureDisplay({});
  windows::SetUnavailableProcedures({});
  windows::ClearShownMessageBoxes();
  windows::SetMessageBoxDriver([this](const windows::MessageBoxRecord& box) {
    if (answers_.empty()) {
      ADD_FAILURE() << "unexpected message box: " << automation::Narrow(box.prompt);
      return IDCANCEL;
    }
    const int next = answers_.front();
    answers_.pop_front();
    return next;
  });
  app = excel::Application::Create();
  app->setEventSink(this);
  book = app->addWorkbook(u"Torvane.xlsm");
  for (const auto& name : kWorkbookSheets) book->addSheet(name);
  sheet(u"Load Cases").addControl(excel::ControlType::CommandButton, u"cmdCal");
  book->activateSheet(sheet(u"Torvane"));

  torvane::frame::ProjectInfoFormInstance() = nullptr;
  ASSERT_EQ(SetThisWorkbook(book.get()), 1);
  z2go2evoq(1, reinterpret_cast<void*>(&FormCollection));
  z2go2evoq(2, reinterpret_cast<void*>(&LoadForm));
  z2go2evoq(5, reinterpret_cast<void*>(&MakeObject));
  activations.clear();
}

void ServicesWorkbook::TearDown() {
  // The forms go first, through their QueryClose and Terminate.
  for (const auto& form : forms) form->unload(1);
  ::TearDown();
  torvane::frame::ProjectInfoFormInstance() = nullptr;
  windows::SetMessageBoxDriver(nullptr);
  windows::SetUnavailableProcedures({});
  windows::ConfigureDisplay({});
  EXPECT_TRUE(answers_.empty()) << answers_.size() << " answers were not asked for";
  app->setEventSink(nullptr);
  current = nullptr;
}

void ServicesWorkbook::SheetActivated(excel::Worksheet& activated) {
  activations.push_back(activated.name());
  e8x84wtozpc2utc(&activated);
}

// Only fmProInf has event procedures that call the library.
void ServicesWorkbook::FormInitialize(excel::UserForm& form) {
  if (IsProjectInfoForm(form)) i3dxlrogskfxut0(&form);
}

bool ServicesWorkbook::FormQueryClose(excel::UserForm& form, int closeMode) {
  if (!IsProjectInfoForm(form)) return false;
  ++queryCloseCalls;
  std::int16_t cancel = 0;
  std::int16_t mode = static_cast<std::int16_t>(closeMode);
  g6ln9fcbxe5d4nq(&form, &cancel, &mode);
  return cancel != 0;
}

void ServicesWorkbook::FormTerminate(excel::UserForm& form) {
  if (IsProjectInfoForm(form)) s5aphj94l6ek(&form);
}

void ServicesWorkbook::RunProcedure(std::u16string_view procedure) {
  if (procedure == u"RefocusAnyControl") x3exbgxa74gsz6();
}

excel::Worksheet& ServicesWorkbook::sheet(std::u16string_view name) const {
  excel::Worksheet* found = book->sheet(name);
  if (found == nullptr) throw std::runtime_error("no sheet " + automation::Narrow(name));
  return *found;
}

Ref<excel::Worksheet> ServicesWorkbook::addSheet(std::u16string name, bool visible) {
  Ref<excel::Worksheet> added = book->addSheet(std::move(name));
  if (!visible) book->setVisibility(*added, excel::SheetVisibility::Hidden);
  return added;
}

void ServicesWorkbook::showOnly(const std::vector<std::u16string>& names) {
  const auto wanted = [&](const std::u16string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  for (const auto& each : book->sheets())
    if (wanted(each->name())) book->setVisibility(*each, excel::SheetVisibility::Visible);
  for (const auto& each : book->sheets())
    if (!wanted(each->name()) && each->visible())
      book->setVisibility(*each, excel::SheetVisibility::Hidden);
}

std::vector<std::u16string> ServicesWorkbook::visibleSheets() const {
  std::vector<std::u16string> names;
  for (const auto& each : book->sheets())
    if (each->visible()) names.push_back(each->name());
  return names;
}

std::vector<std::u16string> ServicesWorkbook::sheetNames() const {
  std::vector<std::u16string> names;
  for (const auto& each : book->sheets()) names.push_back(each->name());
  return names;
}

Ref<excel::UserForm> ServicesWorkbook::newProjectInfoForm() {
  Ref<excel::UserForm> form = book->createForm(u"fmProInf");
  form->bounds = {0, 0, 600, 400};
  form->addControl(excel::ControlType::TextBox, u"txtMemDes");
  form->addControl(excel::ControlType::CommandButton, u"cmdDef");
  form->addControl(excel::ControlType::CommandButton, u"cmdNex");
  forms.push_back(form);
  form->load();
  return form;
}

Ref<excel::UserForm> ServicesWorkbook::loadOtherForm(std::u16string className) {
  Ref<excel::UserForm> form = book->createForm(std::move(className));
  forms.push_back(form);
  form->load();
  return form;
}

void ServicesWorkbook::answer(std::vector<int> answers) {
  answers_.insert(answers_.end(), answers.begin(), answers.end());
}

const std::vector<windows::MessageBoxRecord>& ServicesWorkbook::boxes() const {
  return windows::ShownMessageBoxes();
}

IDispatch* TORVANE_STDCALL ServicesWorkbook::FormCollection() {
  return current->book->formCollection().release();
}

std::int32_t TORVANE_STDCALL ServicesWorkbook::LoadForm(IDispatch* form) {
  if (excel::UserForm* loaded = AsForm(form)) loaded->load();
  return 0;
}

IDispatch* TORVANE_STDCALL ServicesWorkbook::MakeObject(std::int32_t) {
  ++current->formsMade_;
  return current->newProjectInfoForm().release();
}

bool CallMethod(IDispatch* object, const char16_t* member) {
  Variant result;
  ExceptionInfo error{0, nullptr};
  const HRESULT status = object->Invoke(member, InvokeKind::Method, {nullptr, 0, nullptr, 0},
                                        result.address(), &error);
  SysFreeString(error.description);
  return status >= 0;
}

}  // namespace services_test
