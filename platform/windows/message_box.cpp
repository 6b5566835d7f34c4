/*
 * Stands in for MessageBoxW. Each call is appended to a shared record list. It is then answered by
 * the installed driver or, with none installed, by the first button of its style's button group.
 */
#include "message_box.h"

namespace {

windows::MessageBoxDriver& Driver() {
  static windows::MessageBoxDriver driver;
  return driver;
}

std::vector<windows::MessageBoxRecord>& Shown() {
  static std::vector<windows::MessageBoxRecord> shown;
  return shown;
}

// The low four bits pick the button group: MB_YESNO and MB_YESNOCANCEL start with Yes, and every
// other group is answered with OK.
int FirstButton(UINT style) {
  const UINT buttons = style & 0x0F;
  return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? IDYES : IDOK;
}

}  // namespace

namespace windows {

void SetMessageBoxDriver(MessageBoxDriver driver) {
  Driver() = std::move(driver);
}
const std::vector<MessageBoxRecord>& ShownMessageBoxes() {
  return Shown();
}
void ClearShownMessageBoxes() {
  Shown().clear();
}

}  // namespace windows

extern "C" int WINAPI MessageBoxW(HWND, const OLECHAR* text, const OLECHAR* caption, UINT type) {
  windows::MessageBoxRecord record{text ? text : u"", caption ? caption : u"", type};
  Shown().push_back(record);
  return Driver() ? Driver()(record) : FirstButton(type);
}
