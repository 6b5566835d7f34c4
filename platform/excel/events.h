// The events the host raises into the workbook's code. The host workbook
// implements this sink and re-enters the library from it: every event is raised
// synchronously, inside the host call (or driver call) that causes it, as the
// real host does.
#pragma once

#include <string_view>

namespace excel {

class Control;
class UserForm;
class Workbook;
class Worksheet;

class EventSink {
 public:
  virtual ~EventSink() = default;
  // A sheet became the active sheet: Activate, Select, a visible copy, or the
  // sheet that takes over when the active sheet is hidden or deleted. Raised
  // only while Application.EnableEvents is True.
  virtual void SheetActivated(Worksheet& /*sheet*/) {}
  // A form was loaded; its controls exist already.
  virtual void FormInitialize(UserForm& /*form*/) {}
  // A form is about to be unloaded; closeMode 0 is the form's own close
  // control, 1 an unload by code. Returning true cancels the unload.
  virtual bool FormQueryClose(UserForm& /*form*/, int /*closeMode*/) { return false; }
  virtual void FormTerminate(UserForm& /*form*/) {}
  // A control's event: "Click" (a check box whose Value changed, by code or by
  // the user; a button the user clicked) or "Change" (the text of a text box
  // or combo box changed). Form and control events do not depend on
  // Application.EnableEvents, as in the real host.
  virtual void ControlEvent(Control& /*control*/, std::u16string_view /*event*/) {}
  // A procedure scheduled with Application.OnTime whose time has come.
  virtual void RunProcedure(std::u16string_view /*procedure*/) {}
  // The workbook's own events, raised only while Application.EnableEvents is
  // True. Open: the workbook has opened (Workbook::raiseOpenEvent). Activate:
  // the workbook itself became the active workbook (Workbook.Activate, or the
  // active workbook closed); activating a sheet never raises it. BeforeClose:
  // Close was asked; the workbook is still open and active.
  virtual void WorkbookOpen(Workbook& /*workbook*/) {}
  virtual void WorkbookActivate(Workbook& /*workbook*/) {}
  virtual void WorkbookBeforeClose(Workbook& /*workbook*/) {}
  // The workbook was closed (Workbook.Close), whatever EnableEvents is.
  virtual void WorkbookClosed(Workbook& /*workbook*/) {}
};

}  // namespace excel
