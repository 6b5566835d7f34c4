/*
 * Implements a workbook's sheet actions over `sheets_`, the sheets in tab order that the workbook
 * holds references to. Alongside it sit `active_`, a plain pointer to the active sheet, and
 * `group_`, plain pointers to the selected sheets. Each sheet action first calls `checkOpen` and
 * `positionOf`, so a closed workbook or a sheet from elsewhere fails before anything changes.
 * Every change of the active sheet goes through `makeActive`, the one place that raises
 * `SheetActivated`. Saving and closing combine user prompts, `WriteWorkbookFile` and the workbook
 * events. `kWorkbookMembers` maps the scripting names to these methods, and `Answer` rejects every
 * member once the workbook is closed.
 */
#include "workbook.h"

#include <algorithm>

#include "application.h"
#include "members.h"
#include "platform/files/host_path.h"
#include "platform/pictures/picture.h"
#include "workbook_file.h"

namespace excel {
namespace {

using automation::SameName;

// Host limit on sheet-name length; `copySheet` also cuts the base name so that the name plus its "
// (n)" suffix stays within it.
constexpr std::size_t kLongestSheetName = 31;
constexpr std::u16string_view kForbiddenInSheetNames = u":\\/?*[]";

std::u16string Quoted(std::u16string_view text) {
  return u"'" + std::u16string(text) + u"'";
}

// Returns true without asking when alerts are off or there is no user to ask; otherwise only OK or
// Yes count as agreement, so Cancel, No or any other answer declines.
bool UserAgrees(HostContext& context, std::u16string text, UINT buttons) {
  if (!FlagsOf(context).displayAlerts || context.user == nullptr) return true;
  const int answer = context.user->AnswerPrompt({std::move(text), buttons});
  return answer == IDOK || answer == IDYES;
}

// "Master (2)" to "Master"; other names as they are.
std::u16string_view WithoutCopyNumber(std::u16string_view name) {
  // Trace: "Master (2)" has size 10, `open` is 6 and `digits` is `substr(8, 1)`, which is "2", so
  // "Master" comes back.
  if (name.size() < 4 || name.back() != u')') return name;
  const auto open = name.rfind(u" (");
  // Nothing between the brackets, as in "A ()" where `open + 3` equals the size, keeps the name
  // whole.
  if (open == std::u16string_view::npos || open + 3 >= name.size()) return name;
  const auto digits = name.substr(open + 2, name.size() - open - 3);
  // A non-digit inside the brackets, as in "Master (v2)", keeps the name whole.
  if (!std::all_of(digits.begin(), digits.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; }))
    return name;
  return name.substr(0, open);
}

}  // namespace

Workbook::Workbook(std::shared_ptr<HostContext> context, std::u16string name)
    : HostObject(u"Workbook", std::move(context)), name_(std::move(name)) {}

// Detaches every form ever created, loaded or not, and every sheet still in the workbook, since
// each was made with this workbook passed to it.
Workbook::~Workbook() {
  for (UserForm* form : forms_) form->detach();
  for (const auto& sheet : sheets_) sheet->detach();
}

void Workbook::checkOpen() const {
  if (closed_) FailGone(TypeName());
}

// `except` lets `renameSheet` give a sheet a name that matches only its own current one without
// that counting as taken. `SameName` decides what counts as the same name.
void Workbook::checkNewName(std::u16string_view name, const Worksheet* except) const {
  const bool forbidden = name.empty() || name.size() > kLongestSheetName || name.front() == u'\'' ||
                         name.back() == u'\'' ||
                         name.find_first_of(kForbiddenInSheetNames) != std::u16string_view::npos;
  if (forbidden)
    automation::Fail(kHostRefused,
                     u"The sheet name " + Quoted(name) +
                         u" is not allowed: 1 to 31 characters, none of : \\ / ? * [ ]");
  for (const auto& sheet : sheets_) {
    if (sheet.get() != except && SameName(sheet->name(), name))
      automation::Fail(kHostRefused, u"That name is already taken: " + Quoted(name));
  }
}

// Also serves as a membership check: callers that ignore the index use it to fail with
// `kHostRefused` for a sheet not in this workbook.
std::size_t Workbook::positionOf(const Worksheet& sheet) const {
  for (std::size_t i = 0; i < sheets_.size(); ++i) {
    if (sheets_[i].get() == &sheet) return i;
  }
  automation::Fail(kHostRefused, u"The sheet " + Quoted(sheet.name()) +
                                     u" does not belong to the workbook " + Quoted(name_));
}

// Searches forward from `position` inclusive, then backward from `position - 1`; returns nullptr
// when no sheet is visible. Example: with [A, B hidden, C] and position 1, C is found. The `min`
// lets `position` equal the size after an erase: deleting the last of three leaves two, the
// forward loop is empty, and the backward loop tries 1, then 0.
Worksheet* Workbook::nearestVisible(std::size_t position) const {
  for (std::size_t i = position; i < sheets_.size(); ++i) {
    if (sheets_[i]->visible()) return sheets_[i].get();
  }
  for (std::size_t i = std::min(position, sheets_.size()); i-- > 0;) {
    if (sheets_[i]->visible()) return sheets_[i].get();
  }
  return nullptr;
}

Ref<Worksheet> Workbook::addSheet(std::u16string name) {
  checkOpen();
  checkNewName(name, nullptr);
  auto sheet = automation::MakeObject<Worksheet>(sharedContext(), *this, std::move(name));
  sheets_.push_back(sheet);
  // Only the first sheet added becomes active; later additions leave the active sheet alone.
  if (active_ == nullptr) active_ = sheet.get();
  return sheet;
}

Worksheet* Workbook::sheet(std::u16string_view name) const {
  for (const auto& sheet : sheets_) {
    if (SameName(sheet->name(), name)) return sheet.get();
  }
  return nullptr;
}

std::vector<Worksheet*> Workbook::selectedSheets() const {
  std::vector<Worksheet*> selected;
  // An active sheet outside the group, including when the group is empty, means no group is
  // selected: the result is the active sheet alone, or empty when there is none.
  if (std::find(group_.begin(), group_.end(), active_) == group_.end()) {
    if (active_ != nullptr) selected.push_back(active_);
    return selected;
  }
  // Group members come out in tab order, not in the order they were selected.
  for (const auto& sheet : sheets_) {
    if (std::find(group_.begin(), group_.end(), sheet.get()) != group_.end())
      selected.push_back(sheet.get());
  }
  return selected;
}

void Workbook::makeActive(Worksheet& sheet) {
  // The workbook becomes the application's active one even when the sheet was already active.
  if (Application* application = context().application) application->makeActive(*this);
  if (active_ == &sheet) return;
  active_ = &sheet;
  if (!FlagsOf(context()).enableEvents) return;
  if (EventSink* sink = context().sink) {
    // Holds a reference so the sheet outlives handler code that might delete it during the event.
    Ref<Worksheet> keep(&sheet);
    sink->SheetActivated(sheet);
  }
}

void Workbook::activateSheet(Worksheet& sheet) {
  checkOpen();
  positionOf(sheet);
  if (!sheet.visible())
    automation::Fail(kHostRefused, u"Activate method of Worksheet class failed: " +
                                       Quoted(sheet.name()) + u" is hidden");
  // Activating a sheet inside the current group keeps the group; one outside replaces it with that
  // sheet alone.
  if (std::find(group_.begin(), group_.end(), &sheet) == group_.end()) group_ = {&sheet};
  makeActive(sheet);
}

void Workbook::selectSheets(const std::vector<Worksheet*>& sheets, bool replace) {
  checkOpen();
  if (sheets.empty()) automation::Fail(kHostRefused, u"Select method failed: no sheet given");
  // All sheets are checked before `group_` changes, so one bad sheet leaves the selection as it
  // was.
  for (Worksheet* sheet : sheets) {
    positionOf(*sheet);
    if (!sheet->visible())
      automation::Fail(kHostRefused, u"Select method of Worksheet class failed: " +
                                         Quoted(sheet->name()) + u" is hidden");
  }
  if (replace) group_.clear();
  for (Worksheet* sheet : sheets) {
    // Sheets already in the group are skipped, so duplicates never enter it.
    if (std::find(group_.begin(), group_.end(), sheet) == group_.end()) group_.push_back(sheet);
  }
  makeActive(*sheets.front());
}

void Workbook::setVisibility(Worksheet& sheet, SheetVisibility visibility) {
  checkOpen();
  // The position is taken before the change so `nearestVisible` can start from the hidden sheet's
  // own slot.
  const std::size_t position = positionOf(sheet);
  if (visibility == sheet.visibility()) return;
  // A switch between hidden and very hidden skips the count, since the sheet is already not
  // visible.
  if (visibility != SheetVisibility::Visible && sheet.visible()) {
    const auto visible = std::count_if(sheets_.begin(), sheets_.end(),
                                       [](const Ref<Worksheet>& s) { return s->visible(); });
    if (visible <= 1)
      automation::Fail(kHostRefused,
                       u"Unable to set the Visible property of the Worksheet class: " +
                           Quoted(sheet.name()) + u" is the workbook's last visible sheet");
  }
  sheet.visibility_ = visibility;
  // Making a sheet visible changes nothing else: it is neither selected nor activated.
  if (sheet.visible()) return;
  std::erase(group_, &sheet);
  // The count check above left another visible sheet, so `nearestVisible` finds one here.
  if (active_ == &sheet) makeActive(*nearestVisible(position));
}

bool Workbook::deleteSheet(Worksheet& sheet) {
  checkOpen();
  const std::size_t position = positionOf(sheet);
  const auto visible = std::count_if(sheets_.begin(), sheets_.end(),
                                     [](const Ref<Worksheet>& s) { return s->visible(); });
  // These refusals come before the prompt, so the user is never asked about a deletion that cannot
  // happen.
  if (sheets_.size() == 1 || (sheet.visible() && visible <= 1))
    automation::Fail(kHostRefused, u"Delete method of Worksheet class failed: " +
                                       Quoted(sheet.name()) +
                                       u" is the workbook's last visible sheet");
  if (!UserAgrees(context(),
                  u"Microsoft Excel will permanently delete this sheet. Do you want to continue?",
                  MB_OKCANCEL))
    return false;
  // Keeps the sheet alive through the erase, the detach and the activation below, since `sheets_`
  // held a reference to it.
  Ref<Worksheet> keep = sheets_[position];
  sheets_.erase(sheets_.begin() + static_cast<std::ptrdiff_t>(position));
  std::erase(group_, &sheet);
  sheet.detach();
  if (active_ == &sheet) {
    // Cleared first so `active_` never points at the removed sheet, even if `nearestVisible` finds
    // nothing.
    active_ = nullptr;
    if (Worksheet* next = nearestVisible(position)) makeActive(*next);
  }
  return true;
}

Worksheet& Workbook::copySheet(const Worksheet& source, Worksheet* before, Worksheet* after) {
  checkOpen();
  positionOf(source);
  if (before == nullptr && after == nullptr)
    automation::Fail(kHostRefused,
                     u"Copy method of Worksheet class failed: copying into a new "
                     u"workbook is not offered by this host; give Before or After");
  if (source.visibility() == SheetVisibility::VeryHidden)
    automation::Fail(kHostRefused, u"Copy method of Worksheet class failed: " +
                                       Quoted(source.name()) + u" is very hidden");
  // `after` wins when both are given. Positions are taken before the insert, and `positionOf` also
  // checks that the anchor sheet belongs here.
  const std::size_t position = after != nullptr ? positionOf(*after) + 1 : positionOf(*before);
  const std::u16string_view base = WithoutCopyNumber(source.name());
  std::u16string name;
  // `name` starts empty, so the loop runs at least once; n counts up from 2 until the name is
  // free. Example: copying "Master (2)" while it exists gives base "Master", tries "Master (2)",
  // then takes "Master (3)". A 31-character base with " (2)" keeps its first 27 characters.
  for (int n = 2; name.empty() || sheet(name) != nullptr; ++n) {
    const std::u16string suffix = u" (" + automation::Widen(std::to_string(n)) + u")";
    name = std::u16string(base.substr(0, kLongestSheetName - suffix.size())) + suffix;
  }
  auto copy = automation::MakeObject<Worksheet>(sharedContext(), *this, std::move(name));
  copy->copyContentsOf(source);
  // Set after construction; a hidden copy is neither selected nor activated, so the group and
  // active sheet stay as they were.
  copy->visibility_ = source.visibility();
  sheets_.insert(sheets_.begin() + static_cast<std::ptrdiff_t>(position), copy);
  if (copy->visible()) {
    group_ = {copy.get()};
    makeActive(*copy);
  }
  return *copy;
}

void Workbook::renameSheet(Worksheet& sheet, std::u16string name) {
  checkOpen();
  positionOf(sheet);
  checkNewName(name, &sheet);
  sheet.name_ = std::move(name);
}

Ref<UserForm> Workbook::createForm(std::u16string className) {
  checkOpen();
  auto form = automation::MakeObject<UserForm>(sharedContext(), *this, std::move(className));
  // `forms_` holds plain pointers, one per created form, and `forgetForm` removes them.
  // `loadedForms_` holds references, so loaded forms stay alive while they are in it.
  forms_.push_back(form.get());
  return form;
}

Ref<FormCollection> Workbook::formCollection() {
  return automation::MakeObject<FormCollection>(sharedContext(), Ref<Workbook>(this));
}

void Workbook::addLoadedForm(UserForm& form) {
  loadedForms_.push_back(Ref<UserForm>(&form));
}

void Workbook::removeLoadedForm(UserForm& form) {
  std::erase_if(loadedForms_, [&](const Ref<UserForm>& f) { return f.get() == &form; });
}

void Workbook::forgetForm(UserForm& form) {
  std::erase(forms_, &form);
}

void Workbook::setFile(const std::filesystem::path& file) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(file, error);
  // Falls back to the path as given when it cannot be made absolute. Example: "/data/sales.book"
  // gives Path "/data" and Name "sales.book".
  const std::filesystem::path& where = error ? file : absolute;
  path_ = HostText(where.parent_path());
  name_ = HostText(where.filename());
}

void Workbook::save() {
  checkOpen();
  // `path_` is set only through `setFile`, so Save needs an earlier `saveAs` or `setFile`.
  if (path_.empty())
    automation::Fail(kHostRefused, u"Method Save of object Workbook failed: " + Quoted(name_) +
                                       u" was never saved; use SaveAs");
  WriteWorkbookFile(*this, HostPath(path_) / HostPath(name_));
}

void Workbook::saveAs(std::u16string_view hostPath) {
  checkOpen();
  const std::filesystem::path file = HostPath(hostPath);
  std::error_code error;
  // The prompt appears only for an existing file; with the `error_code` overload, an existence
  // check that errors counts as absent and goes straight to writing.
  if (std::filesystem::exists(file, error) &&
      !UserAgrees(context(),
                  u"A file named " + Quoted(HostText(file.filename())) +
                      u" already exists in this location. Do you want to replace it?",
                  MB_YESNO))
    automation::Fail(kHostRefused,
                     u"Method SaveAs of object Workbook failed: the user kept " + HostText(file));
  WriteWorkbookFile(*this, file);
  // Name and Path change only once `WriteWorkbookFile` has returned.
  setFile(file);
}

bool Workbook::close(std::optional<bool> saveChanges) {
  checkOpen();
  // Keeps the workbook alive through the event code and `removeWorkbook`, either of which may drop
  // the last other reference.
  Ref<Workbook> keep(this);
  // A Close asked by the event's own code does not raise the event again.
  if (!closing_) {
    closing_ = true;
    raiseWorkbookEvent(&EventSink::WorkbookBeforeClose);
    closing_ = false;
    if (closed_) return true;  // the event's code closed it already
  }
  // The user is asked only when the caller gave no SaveChanges.
  if (!saveChanges && FlagsOf(context()).displayAlerts && context().user != nullptr) {
    const int answer = context().user->AnswerPrompt(
        {u"Do you want to save the changes you made to " + Quoted(name_) + u"?", MB_YESNOCANCEL});
    if (answer == IDCANCEL) return false;
    saveChanges = answer == IDYES;
  }
  // A failing `save` leaves the workbook open, since it runs before `closed_` is set.
  if (saveChanges.value_or(false)) save();
  closed_ = true;
  group_.clear();
  DropPictureCache();
  if (Application* application = context().application) application->removeWorkbook(*this);
  // `WorkbookClosed` is raised whenever a sink exists, without the `enableEvents` check used by
  // `raiseWorkbookEvent`.
  if (EventSink* sink = context().sink) sink->WorkbookClosed(*this);
  return true;
}

void Workbook::activate() {
  checkOpen();
  Application* application = context().application;
  // Without an application nothing happens; an already active workbook raises no event.
  if (application == nullptr || application->activeWorkbook() == this) return;
  application->makeActive(*this);
  raiseWorkbookEvent(&EventSink::WorkbookActivate);
}

void Workbook::raiseOpenEvent() {
  checkOpen();
  raiseWorkbookEvent(&EventSink::WorkbookOpen);
}

void Workbook::raiseWorkbookEvent(void (EventSink::*event)(Workbook&)) {
  if (!FlagsOf(context()).enableEvents) return;
  if (EventSink* sink = context().sink) {
    // Holds the workbook alive while handler code runs.
    Ref<Workbook> keep(this);
    (sink->*event)(*this);
  }
}

struct WorkbookMembers {
  static Variant Sheets(Workbook& w, const MemberCall& call) {
    w.checkOpen();
    auto sheets = automation::MakeObject<SheetCollection>(w.sharedContext(), Ref<Workbook>(&w));
    // Without arguments the collection itself is returned; with one, the collection's `item` picks
    // a sheet or group.
    if (call.count() == 0) return ObjectValue(sheets.get());
    return sheets->item(RequiredArgument(call, 0));
  }
  static Variant SaveAs(Workbook& w, const MemberCall& call) {
    w.saveAs(TextArgument(call, 0, u"Filename"));
    return Variant();
  }
  static Variant Close(Workbook& w, const MemberCall& call) {
    const VARIANT* save = OptionalArgument(call, 0, u"SaveChanges");
    const VARIANT* file = OptionalArgument(call, 1, u"Filename");
    std::optional<bool> saveChanges;
    if (save != nullptr) saveChanges = automation::BooleanOf(*save);
    // Filename with SaveChanges True saves there first, then closes with false so `close` neither
    // saves again nor asks. Filename without SaveChanges True is ignored.
    if (file != nullptr && saveChanges.value_or(false)) {
      w.saveAs(automation::TextOf(*file));
      saveChanges = false;
    }
    return BooleanValue(w.close(saveChanges));
  }
};

namespace {

const MemberTable<Workbook> kWorkbookMembers = {
    {u"Name", [](Workbook& w, const MemberCall&) { return TextValue(w.name()); }, nullptr},
    {u"Path", [](Workbook& w, const MemberCall&) { return TextValue(w.path()); }, nullptr},
    {u"FullName",
     [](Workbook& w, const MemberCall&) {
       // An unsaved workbook's FullName is its Name alone.
       return TextValue(w.path().empty() ? w.name() : w.path() + u"/" + w.name());
     },
     nullptr},
    {u"Worksheets", WorkbookMembers::Sheets, nullptr},
    {u"Sheets", WorkbookMembers::Sheets, nullptr},
    {u"ActiveSheet", [](Workbook& w, const MemberCall&) { return ObjectValue(w.activeSheet()); },
     nullptr},
    {u"Save",
     [](Workbook& w, const MemberCall&) {
       w.save();
       return Variant();
     },
     nullptr},
    {u"SaveAs", WorkbookMembers::SaveAs, nullptr},
    {u"Close", WorkbookMembers::Close, nullptr},
    {u"Activate",
     [](Workbook& w, const MemberCall&) {
       w.activate();
       return Variant();
     },
     nullptr},
    {u"Application",
     [](Workbook& w, const MemberCall&) { return ObjectValue(w.context().application); }, nullptr},
    {u"Parent", [](Workbook& w, const MemberCall&) { return ObjectValue(w.context().application); },
     nullptr},
};

}  // namespace

Variant Workbook::Answer(const MemberCall& call) {
  // Once closed, every member fails, including Name and Path.
  if (closed_) FailGone(TypeName());
  if (auto answer = AnswerFrom(kWorkbookMembers, *this, call)) return std::move(*answer);
  automation::FailUnknownMember(TypeName(), call.member());
}

}  // namespace excel
