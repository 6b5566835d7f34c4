#include "host_workbook.h"

#include "layout.h"

namespace host_workbook {
namespace {

// The workbook whose service procedures the library calls. One host workbook
// is open in a process at a time, as one workbook binds one library.
HostWorkbook* current = nullptr;

// The service procedures handed over with RegisterWorkbookCallback.
IDispatch* TORVANE_STDCALL FormCollection() {
  // With no current workbook this gives null; otherwise release passes the form collection's
  // reference to the library.
  return current ? current->workbook().formCollection().release() : nullptr;
}

std::int32_t TORVANE_STDCALL LoadForm(IDispatch* form) {
  // Any object that is not a UserForm is ignored, and the answer is 0 either way.
  auto* userForm = dynamic_cast<excel::UserForm*>(form);
  if (userForm != nullptr) userForm->load();
  return 0;
}

std::int32_t TORVANE_STDCALL UnloadObject(IDispatch* object) {
  auto* userForm = dynamic_cast<excel::UserForm*>(object);
  if (userForm == nullptr) return 0;
  // The answer is -1 when unload reports true, 0 when it reports false or the object is not a
  // form.
  return userForm->unload(1) ? -1 : 0;
}

// 0: a new instance of fmProInf (creating it runs its Initialize); 1: a new Collection.
IDispatch* TORVANE_STDCALL CreateObject(std::int32_t classNumber) {
  if (current == nullptr) return nullptr;
  // Only 1 gives a Collection; every other number, not just 0, builds fmProInf.
  if (classNumber == 1) {
    return automation::MakeObject<excel::Collection>(current->application().sharedContext())
        .release();
  }
  excel::Ref<excel::UserForm> form = current->makeProjectInfoForm();
  // Loading before release runs the form's Initialize, so the library receives a form that is
  // already initialized.
  form->load();
  return form.release();
}

automation::Variant DefaultValue(const DefaultCell& cell) {
  // A Boolean cell takes `flag` and ignores `text`; any other cell takes `text`.
  return cell.isBoolean ? automation::Variant::FromBoolean(cell.flag)
                        : automation::Variant::FromText(cell.text);
}

void AddControls(excel::Worksheet& sheet, std::span<const ControlLayout> controls) {
  for (const ControlLayout& control : controls) {
    auto added = sheet.addControl(control.type, std::u16string(control.name), control.bounds);
    // An empty caption leaves the control with the host's default caption.
    if (!control.caption.empty()) added->setCaption(std::u16string(control.caption));
  }
}

void DesignMaster(excel::Worksheet& master) {
  const MasterDesign& design = Master();
  for (const auto& [column, width] : design.columnWidths)
    master.format.columnWidths[column] = width;
  for (const auto& [row, height] : design.rowHeights) master.format.rowHeights[row] = height;
  // assign replaces any areas already there; it does not append to them.
  master.format.areas.assign(design.formats.begin(), design.formats.end());
  master.pageLayout.printArea = design.printArea;
  master.format.merged.assign(design.merged.begin(), design.merged.end());
  master.cells().setShrinkToFit(design.shrinkToFit, true);
  AddControls(master, design.controls);
  master.addShape(u"picLogo", design.logo);
}

}  // namespace

HostWorkbook::HostWorkbook(Options options) : options_(std::move(options)) {
  library_ = std::make_unique<Library>(options_.library);
  // The event sink is set before the workbook is added, so the workbook's events reach this object
  // from the start.
  application_ = excel::Application::Create();
  application_->setEventSink(this);
  workbook_ = application_->addWorkbook(options_.fileName);
  // A never-saved workbook gets no file, so its Path stays empty.
  if (!options_.neverSaved) {
    const std::filesystem::path folder =
        options_.folder.empty() ? std::filesystem::current_path() : options_.folder;
    workbook_->setFile(folder / std::filesystem::path(automation::Narrow(options_.fileName)));
  }
  // Every sheet must exist before the sheet() lookups below, which throw on an unknown name.
  for (const SheetLayout& layout : Sheets()) workbook_->addSheet(std::u16string(layout.name));
  AddControls(sheet(u"Load Cases"), LoadCasesControls());
  DesignMaster(sheet(u"Master"));
  excel::Worksheet& defaults = sheet(u"ProInf_Default");
  // The 43 defaults fill rows 3 to 45, and column A (the saved set) starts out equal to column B;
  // a fresh Variant is built for each setValue.
  std::int32_t row = 3;
  for (const DefaultCell& cell : FactoryDefaults()) {
    defaults.setValue(row, 1, DefaultValue(cell).get());
    defaults.setValue(row++, 2, DefaultValue(cell).get());
  }
  // Visibility is set only after the sheets are filled, and only on sheets that are not Visible.
  for (const SheetLayout& layout : Sheets())
    if (layout.visibility != excel::SheetVisibility::Visible)
      workbook_->setVisibility(sheet(layout.name), layout.visibility);
  workbook_->activateSheet(sheet(u"Torvane"));
  // Set last, so the service procedures never reach a workbook that is only partly built.
  current = this;
}

// TearDown runs while this object is still the sink; `current` is cleared only if no other
// workbook has taken it since.
HostWorkbook::~HostWorkbook() {
  tearDown();
  application_->setEventSink(nullptr);
  if (current == this) current = nullptr;
}

std::int32_t HostWorkbook::bind() {
  // Binding makes this the current workbook again, even if another was built after it.
  current = this;
  library_->call<std::uint32_t>("RegisterWorkbookObject", std::uint32_t{3},
                                static_cast<IDispatch*>(workbook_.get()));
  const std::pair<std::uint32_t, void*> services[] = {
      {1, reinterpret_cast<void*>(&FormCollection)},
      {2, reinterpret_cast<void*>(&LoadForm)},
      {3, reinterpret_cast<void*>(&UnloadObject)},
      {5, reinterpret_cast<void*>(&CreateObject)},
  };
  // Each procedure is passed as an untyped pointer together with its service number.
  for (const auto& [type, procedure] : services)
    library_->call<std::uint32_t>("RegisterWorkbookCallback", type, procedure);
  const std::int32_t answer =
      library_->call<std::int32_t>("SetThisWorkbook", static_cast<IDispatch*>(workbook_.get()));
  // Any answer other than 1 leaves forwarding off, so every event handler below calls nothing.
  bound_ = answer == 1;
  return answer;
}

void HostWorkbook::tearDown() {
  if (!bound_) return;
  // `bound_` is cleared before TearDown is called, so a second tearDown does nothing.
  bound_ = false;
  library_->call("TearDown");
}

void HostWorkbook::open() {
  workbook_->raiseOpenEvent();
}

bool HostWorkbook::close() {
  // A workbook that is already closed counts as closed.
  if (workbook_->closed()) return true;
  return workbook_->close(false);
}

excel::Worksheet& HostWorkbook::sheet(std::u16string_view name) {
  excel::Worksheet* found = workbook_->sheet(name);
  if (found == nullptr) throw std::runtime_error("no sheet " + automation::Narrow(name));
  return *found;
}

excel::UserForm* HostWorkbook::projectInfoForm() const {
  // Gives the first loaded form whose class is fmProInf.
  for (const auto& form : workbook_->loadedForms())
    if (form->className() == u"fmProInf") return form.get();
  return nullptr;
}

excel::Ref<excel::UserForm> HostWorkbook::makeProjectInfoForm() {
  // The form is not loaded here; CreateObject loads it.
  excel::Ref<excel::UserForm> form = workbook_->createForm(u"fmProInf");
  form->caption = u"Project Information";
  form->bounds = {0, 0, 600, 400};
  for (const ControlLayout& control : ProjectInfoFormControls())
    form->addControl(control.type, std::u16string(control.name), control.bounds);
  for (const FormButton& button : ProjectInfoFormButtons())
    form->control(button.name)->setCaption(std::u16string(button.caption));
  return form;
}

void HostWorkbook::typeIntoCell(std::u16string_view sheetName, std::int32_t row,
                                std::int32_t column, std::u16string text) {
  // Typed values always go in as text, even when they look like numbers.
  sheet(sheetName).setValue(row, column, automation::Variant::FromText(text).get());
}

void HostWorkbook::setControlText(std::u16string_view sheetName, std::u16string_view control,
                                  std::u16string text) {
  excel::Control* found = sheet(sheetName).control(control);
  if (found == nullptr) throw std::runtime_error("no control " + automation::Narrow(control));
  found->setText(std::move(text));
}

void HostWorkbook::setCheckBox(std::u16string_view sheetName, std::u16string_view control,
                               bool ticked) {
  excel::Control* found = sheet(sheetName).control(control);
  if (found == nullptr) throw std::runtime_error("no control " + automation::Narrow(control));
  found->setChecked(ticked);
}

int HostWorkbook::runDueTimers() {
  // Far in the future: everything scheduled so far is due.
  return application_->runDueTimers(1.0e7);
}

void HostWorkbook::callWithObject(std::string_view procedure, IDispatch* object) {
  if (!bound_) return;
  // find gives null when the library lacks the entry, and the call is then skipped; the cast must
  // match the entry's real signature.
  auto entry = reinterpret_cast<void(TORVANE_STDCALL*)(IDispatch*)>(library_->find(procedure));
  if (entry != nullptr) entry(object);
}

void HostWorkbook::callWithoutArguments(std::string_view procedure) {
  if (!bound_) return;
  auto entry = reinterpret_cast<void(TORVANE_STDCALL*)()>(library_->find(procedure));
  if (entry != nullptr) entry();
}

void HostWorkbook::observe(std::u16string_view event) {
  if (observer_) observer_(event);
}

void HostWorkbook::SheetActivated(excel::Worksheet& sheet) {
  callWithObject("HandleSheetActivation", &sheet);
  observe(u"SheetActivated");
}

void HostWorkbook::FormInitialize(excel::UserForm& form) {
  callWithObject("OnFormInitialize", &form);
  observe(u"FormInitialize");
}

bool HostWorkbook::FormQueryClose(excel::UserForm& form, int closeMode) {
  // When unbound, or when the entry is missing, the close is never cancelled and the observer is
  // not called.
  if (!bound_) return false;
  using QueryClose = void(TORVANE_STDCALL*)(IDispatch*, std::int16_t*, std::int16_t*);
  auto entry = reinterpret_cast<QueryClose>(library_->find("OnFormQueryClose"));
  if (entry == nullptr) return false;
  // The entry gets both values by pointer and may set `cancel`; the close mode is narrowed to 16
  // bits.
  std::int16_t cancel = 0;
  std::int16_t mode = static_cast<std::int16_t>(closeMode);
  entry(&form, &cancel, &mode);
  observe(u"FormQueryClose");
  return cancel != 0;
}

void HostWorkbook::FormTerminate(excel::UserForm& form) {
  callWithObject("OnFormTerminate", &form);
  observe(u"FormTerminate");
}

void HostWorkbook::ControlEvent(excel::Control& control, std::u16string_view event) {
  // Events other than Click are ignored.
  if (event != u"Click") return;
  struct Handler {
    std::u16string_view control;
    std::string_view procedure;
  };
  static constexpr Handler kClicks[] = {
      {u"chkSki", "OnSkipClick"},
      {u"chkYesNo1", "OnRevision1Click"},
      {u"chkYesNo2", "OnRevision2Click"},
      {u"chkYesNo3", "OnRevision3Click"},
  };
  excel::UserForm* form = control.form();
  if (form == nullptr) return;  // the sheets' controls run nothing on a click
  // A control matching both tables runs both procedures.
  for (const Handler& handler : kClicks)
    if (control.name() == handler.control) callWithObject(handler.procedure, form);
  for (const FormButton& button : ProjectInfoFormButtons()) {
    if (control.name() != button.name) continue;
    if (button.takesForm) {
      callWithObject(button.procedure, form);
    } else if (void* entry = bound_ ? library_->find(button.procedure) : nullptr) {
      reinterpret_cast<void(TORVANE_STDCALL*)()>(entry)();
    }
  }
}

void HostWorkbook::RunProcedure(std::u16string_view procedure) {
  // Only RefocusAnyControl is handled, and it maps to the entry RefocusAnyControlA.
  if (procedure != u"RefocusAnyControl" || !bound_) return;
  if (void* entry = library_->find("RefocusAnyControlA"))
    reinterpret_cast<void(TORVANE_STDCALL*)()>(entry)();
}

// Workbook_Open: the start-up.
void HostWorkbook::WorkbookOpen(excel::Workbook& book) {
  // Events of any other workbook are ignored.
  if (&book != workbook_.get()) return;
  callWithoutArguments("StartApplication");
  observe(u"WorkbookOpen");
}

// Workbook_Activate: the lock of the host's interface.
void HostWorkbook::WorkbookActivate(excel::Workbook& book) {
  if (&book != workbook_.get()) return;
  callWithoutArguments("LockHostInterface");
  observe(u"WorkbookActivate");
}

// Workbook_BeforeClose: the interface given back, the project information
// stored and the forms unloaded.
void HostWorkbook::WorkbookBeforeClose(excel::Workbook& book) {
  if (&book != workbook_.get()) return;
  callWithObject("RestoreHostInterfaceAndReset", &book);
  observe(u"WorkbookBeforeClose");
}

}  // namespace host_workbook
