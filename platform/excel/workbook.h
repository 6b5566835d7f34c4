// A workbook: its sheets in tab order, the active sheet and the selected group,
// the forms of its project, and its file. The sheet actions keep the host's
// rules (at least one visible sheet, unique names) and raise its events.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "forms.h"
#include "worksheet.h"

namespace excel {

class TORVANE_PLATFORM_API Workbook final : public HostObject {
 public:
  Workbook(std::shared_ptr<HostContext> context, std::u16string name);
  ~Workbook() override;

  const std::u16string& name() const { return name_; }
  std::u16string RecordedName() const override { return name_; }
  // The folder the workbook was saved in; empty while it was never saved.
  const std::u16string& path() const { return path_; }
  bool closed() const { return closed_; }

  // Adds a sheet at the end. Error 1004 for a name the host refuses (empty,
  // longer than 31 characters, one of : \ / ? * [ ]) or one already taken.
  Ref<Worksheet> addSheet(std::u16string name);
  const std::vector<Ref<Worksheet>>& sheets() const { return sheets_; }
  // The sheet of that name (case-insensitive), or nullptr.
  Worksheet* sheet(std::u16string_view name) const;
  Worksheet* activeSheet() const { return active_; }
  // The selected sheets in tab order; the active sheet alone unless a group is selected.
  std::vector<Worksheet*> selectedSheets() const;

  // The host's sheet actions. Each raises the Activate event of a sheet that
  // becomes active (while Application.EnableEvents is True).
  // Error 1004 for a sheet that is not visible.
  void activateSheet(Worksheet& sheet);
  // Selects the sheets as a group (or adds them to the group when not
  // `replace`); the first becomes the active sheet. Error 1004 when one is not visible.
  void selectSheets(const std::vector<Worksheet*>& sheets, bool replace = true);
  // Error 1004 when it would leave no visible sheet. Hiding the active sheet
  // activates the nearest visible sheet (the next one, else the one before).
  void setVisibility(Worksheet& sheet, SheetVisibility visibility);
  // Asks the user first while Application.DisplayAlerts is True; false when the
  // user declines. Error 1004 for the last visible sheet.
  bool deleteSheet(Worksheet& sheet);
  // Copies a sheet with everything on it before or after another sheet; the
  // copy is named like "Master (2)", keeps the source's visibility and, when
  // visible, becomes the active sheet. Error 1004 for a very hidden source.
  Worksheet& copySheet(const Worksheet& source, Worksheet* before, Worksheet* after);
  void renameSheet(Worksheet& sheet, std::u16string name);

  // A form of the workbook's project, not yet loaded; add its controls, then load it.
  Ref<UserForm> createForm(std::u16string className);
  const std::vector<Ref<UserForm>>& loadedForms() const { return loadedForms_; }
  // The loaded forms as the host's collection object.
  Ref<FormCollection> formCollection();
  // Sets the file the workbook is kept in (its Path is that file's folder).
  void setFile(const std::filesystem::path& file);

  // Save and SaveAs write the workbook's own file format (workbook_file.h);
  // error 1004 when the folder does not exist or the file cannot be written.
  void save();
  void saveAs(std::u16string_view hostPath);
  // Closes the workbook: its BeforeClose event first; then with saveChanges
  // True it is saved; without it and while DisplayAlerts is True the user is
  // asked (Cancel keeps it open).
  // Returns false when it stays open.
  bool close(std::optional<bool> saveChanges = std::nullopt);
  // Makes it the application's active workbook; when it was not, raises its
  // Activate event.
  void activate();
  // The host's last step of opening a workbook: raises its Open event. Making
  // a workbook (addWorkbook, openWorkbook) leaves this to the caller, so that
  // the workbook can be set up before its code runs.
  void raiseOpenEvent();

 protected:
  Variant Answer(const MemberCall& call) override;

 private:
  friend class UserForm;
  friend class Worksheet;
  friend class Application;
  friend struct WorkbookMembers;
  friend struct WorkbookFile;
  void checkOpen() const;
  void checkNewName(std::u16string_view name, const Worksheet* except) const;
  std::size_t positionOf(const Worksheet& sheet) const;
  Worksheet* nearestVisible(std::size_t position) const;
  void makeActive(Worksheet& sheet);
  void addLoadedForm(UserForm& form);
  void removeLoadedForm(UserForm& form);
  void forgetForm(UserForm& form);
  // Raises one of the workbook's own events while events are enabled.
  void raiseWorkbookEvent(void (EventSink::*event)(Workbook&));

  std::u16string name_;
  std::u16string path_;
  bool closed_ = false;
  bool closing_ = false;  // while its BeforeClose event runs
  std::vector<Ref<Worksheet>> sheets_;
  Worksheet* active_ = nullptr;
  std::vector<Worksheet*> group_;
  std::vector<Ref<UserForm>> loadedForms_;
  std::vector<UserForm*> forms_;  // every form created, loaded or not
};

// Worksheets or Sheets of a workbook, or a group of its sheets (Sheets(Array(...))):
// Count, Item (1-based position, name, or an array of names or positions),
// the default member, For Each in tab order, Select.
class TORVANE_PLATFORM_API SheetCollection final : public HostObject {
 public:
  SheetCollection(std::shared_ptr<HostContext> context, Ref<Workbook> workbook,
                  std::optional<std::vector<Ref<Worksheet>>> group = std::nullopt);
  std::vector<Worksheet*> members() const;
  // A sheet, or a group for an array of names or positions. Error 9 for a missing sheet.
  Variant item(const VARIANT& key) const;

 protected:
  Variant Answer(const MemberCall& call) override;

 private:
  Worksheet& one(const VARIANT& key) const;
  // The sheets in tab order, read in place (Count and Item make no list).
  const std::vector<Ref<Worksheet>>& sheetRefs() const {
    return group_ ? *group_ : workbook_->sheets();
  }
  Ref<Workbook> workbook_;
  std::optional<std::vector<Ref<Worksheet>>> group_;
};

}  // namespace excel
