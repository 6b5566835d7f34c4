/*
 * Builds the fixture that each services test runs on: a host workbook bound to the library, with
 * the fixture as its event sink, noting each event before handing it on to the host. Message boxes
 * take their answers in order from a queue that answer() fills. SetUp stores the fixture in
 * `current` so that the static MakeObject, handed over as a raw function pointer, can reach it.
 * TearDown unloads the forms while the host still exists, then releases the host and resets the
 * display, procedure and message box stubs.
 */
#include "services_workbook.h"

#include "frame/program_state.h"
#include "platform/excel/collection.h"
#include "platform/windows/display.h"
#include "platform/windows/procedure_lookup.h"

namespace services_test {
namespace {

// The running fixture, set first in SetUp and cleared last in TearDown; MakeObject dereferences it
// unchecked, so the factory only works while a test runs.
ServicesWorkbook* current = nullptr;

bool IsProjectInfoForm(const excel::UserForm& form) {
  return form.className() == u"fmProInf";
}

}  // namespace

void ServicesWorkbook::SetUp() {
  current = this;
  windows::ConfigureDisplay({});
  windows::SetUnavailableProcedures({});
  windows::ClearShownMessageBoxes();
  host_workbook::Options options;
  options.library = std::filesystem::path();  // this program's own copy of the library
  host_ = std::make_unique<host_workbook::HostWorkbook>(options);
  app = Ref<excel::Application>(&host_->application());
  book = Ref<excel::Workbook>(&host_->workbook());
  app->setEventSink(this);
  // Each box takes the front queued answer; with the queue empty the test fails and the box gets
  // IDCANCEL.
  windows::SetMessageBoxDriver([this](const windows::MessageBoxRecord& box) {
    if (answers_.empty()) {
      ADD_FAILURE() << "unexpected message box: " << automation::Narrow(box.prompt);
      return IDCANCEL;
    }
    const int next = answers_.front();
    answers_.pop_front();
    return next;
  });
  // Every sheet starts visible, and Torvane active, before the library is bound.
  showOnly(sheetNames());
  book->activateSheet(sheet(u"Torvane"));

  torvane::frame::ProjectInfoFormInstance() = nullptr;
  // ASSERT_EQ stops SetUp here if binding does not return 1, so the factory is never registered.
  ASSERT_EQ(host_->bind(), 1);
  z2go2evoq(5, reinterpret_cast<void*>(&MakeObject));
  // Drops the activation of Torvane made above, so a test sees only its own.
  activations.clear();
}

void ServicesWorkbook::TearDown() {
  // The forms go first, through their QueryClose and Terminate.
  for (const auto& form : forms) form->unload(1);
  // Unloading first lets each form's QueryClose and Terminate reach the host before the host is
  // reset.
  forms.clear();
  ::TearDown();
  app->setEventSink(nullptr);
  host_.reset();
  torvane::frame::ProjectInfoFormInstance() = nullptr;
  windows::SetMessageBoxDriver(nullptr);
  windows::SetUnavailableProcedures({});
  windows::ConfigureDisplay({});
  // Answers left in the queue mean a test expected a box that never came.
  EXPECT_TRUE(answers_.empty()) << answers_.size() << " answers were not asked for";
  book.reset();
  app.reset();
  current = nullptr;
}

void ServicesWorkbook::SheetActivated(excel::Worksheet& activated) {
  activations.push_back(activated.name());
  hostEvents().SheetActivated(activated);
}

// Only fmProInf has event procedures that call the library.
void ServicesWorkbook::FormInitialize(excel::UserForm& form) {
  if (IsProjectInfoForm(form)) hostEvents().FormInitialize(form);
}

bool ServicesWorkbook::FormQueryClose(excel::UserForm& form, int closeMode) {
  // Other forms are not counted and return false without reaching the host.
  if (!IsProjectInfoForm(form)) return false;
  ++queryCloseCalls;
  return hostEvents().FormQueryClose(form, closeMode);
}

void ServicesWorkbook::FormTerminate(excel::UserForm& form) {
  if (IsProjectInfoForm(form)) hostEvents().FormTerminate(form);
}

void ServicesWorkbook::ControlEvent(excel::Control& control, std::u16string_view event) {
  hostEvents().ControlEvent(control, event);
}

void ServicesWorkbook::RunProcedure(std::u16string_view procedure) {
  hostEvents().RunProcedure(procedure);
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
  // Wanted sheets are shown before any other is hidden, so the workbook is never asked to hide its
  // last visible sheet while one is wanted.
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
  Ref<excel::UserForm> form = host_->makeProjectInfoForm();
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

// The workbook's object factory, counting the forms it makes.
IDispatch* TORVANE_STDCALL ServicesWorkbook::MakeObject(std::int32_t classNumber) {
  // Class number 1 gives a Collection; any other number counts a form and makes a loaded fmProInf,
  // released to the caller and still held in `forms`.
  if (classNumber == 1)
    return automation::MakeObject<excel::Collection>(current->app->sharedContext()).release();
  ++current->formsMade_;
  return current->newProjectInfoForm().release();
}

// Invokes with an empty argument list, frees any error description whatever the outcome, and
// counts a non-negative HRESULT as success.
bool CallMethod(IDispatch* object, const char16_t* member) {
  Variant result;
  ExceptionInfo error{0, nullptr};
  const HRESULT status = object->Invoke(member, InvokeKind::Method, {nullptr, 0, nullptr, 0},
                                        result.address(), &error);
  SysFreeString(error.description);
  return status >= 0;
}

}  // namespace services_test
