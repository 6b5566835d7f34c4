// Files, time, type names, the message box, declared Windows functions and the
// records of the workbook's form objects.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "operations.h"
#include "platform/automation/live_counts.h"
#include "platform/automation/memory_shortfalls.h"
#include "platform/files/checked_file.h"
#include "platform/windows/win32.h"

namespace runtime {
namespace {

// The process's memory shortfalls when the runtime was loaded.
const std::uint64_t shortfallsAtLoad = automation::MemoryShortfalls();

// Error 5 is the answer for a null out-pointer or for a required pointer the caller left out.
RtStatus BadArgument() {
  return Raise(5, u"Invalid procedure call or argument");
}

// The path a Variant names, or nothing when it holds no usable path.
bool PathOf(const VARIANT* value, std::string& path) {
  // Null is rejected, and so is text that won't convert, empty text and text holding a NUL
  // character. A NUL would cut the narrowed path short at c_str and name a different file.
  if (value == nullptr) return false;
  const auto text = automation::ToText(*value);
  if (!text || text.value.empty()) return false;
  for (char16_t c : text.value)
    if (c == u'\0') return false;
  // As on the host, a backslash separates folders as a slash does.
  std::u16string separated = text.value;
  // Every backslash is swapped before narrowing. For example, logs\a.txt becomes logs/a.txt.
  for (char16_t& c : separated)
    if (c == u'\\') c = u'/';
  path = automation::Narrow(separated);
  return true;
}

// The fallback is returned for a null pointer, for an error value (even one reached through a
// by-reference Variant) and for a failed text conversion. In ShowMessageBox the prompt falls back
// to empty text and the title to its fixed default.
std::u16string OptionalText(const VARIANT* value, std::u16string fallback) {
  if (value == nullptr) return fallback;
  VARIANT scratch;
  const VARIANT& held = automation::Dereferenced(*value, scratch);
  if (held.vt == VT_ERROR) return fallback;  // the argument was not given
  const auto text = automation::ToText(held);
  return text ? text.value : fallback;
}

}  // namespace

// The answer is the last path component when the path names an existing regular file. A folder or
// a missing file gives an empty string, and only a bad path raises 52. The integer argument is
// unused.
RtStatus FindFileName(const VARIANT* path, std::int32_t, BSTR* name) {
  if (name == nullptr) return BadArgument();
  std::string file;
  if (!PathOf(path, file)) return Raise(52, u"Bad file name or number");
  struct stat info {};
  std::u16string found;
  if (stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
    const auto slash = file.find_last_of('/');
    found = automation::Widen(slash == std::string::npos ? file : file.substr(slash + 1));
  }
  // The new string is made before the old one in *name is freed. *name must hold a string the
  // caller owns, or null.
  BSTR fresh = automation::AllocText(found);
  SysFreeString(*name);
  *name = fresh;
  return kRtOk;
}

RtStatus RemoveFile(const VARIANT* path) {
  std::string file;
  if (!PathOf(path, file)) return Raise(52, u"Bad file name or number");
  // A name built after an allocation failed may have lost part of itself (its
  // folder, say) and be another file's: no file is deleted then.
  if (automation::MemoryShortfalls() != shortfallsAtLoad)
    return Raise(7, u"Out of memory: no file is deleted once memory ran short (" +
                        automation::Widen(file) + u")");
  // A non-empty refusal text from the file check stops the deletion with error 75 and carries that
  // text.
  const std::u16string refusal =
      excel::CheckedFileRefusal(file, u"no file is deleted under another name");
  if (!refusal.empty()) return Raise(75, u"Path/File access error: " + refusal);
  struct stat info {};
  // A missing file raises 53, and a folder or a failed unlink raises 75, so only regular files are
  // ever removed.
  if (stat(file.c_str(), &info) != 0) return Raise(53, u"File not found");
  if (!S_ISREG(info.st_mode) || unlink(file.c_str()) != 0)
    return Raise(75, u"Path/File access error");
  return kRtOk;
}

// By-reference Variants are followed to their target first. A null object gives Nothing, other
// objects report their own TypeName, and any type not listed (VT_EMPTY among them) gives Empty.
RtStatus GetTypeName(const VARIANT* object, BSTR* name) {
  if (object == nullptr || name == nullptr) return BadArgument();
  VARIANT scratch;
  const VARIANT& held = automation::Dereferenced(*object, scratch);
  std::u16string type = u"Empty";
  switch (held.vt) {
    case VT_DISPATCH:
      type = held.pdispVal ? held.pdispVal->TypeName() : u"Nothing";
      break;
    case VT_BSTR:
      type = u"String";
      break;
    case VT_I2:
      type = u"Integer";
      break;
    case VT_I4:
      type = u"Long";
      break;
    case VT_R4:
      type = u"Single";
      break;
    case VT_R8:
      type = u"Double";
      break;
    case VT_BOOL:
      type = u"Boolean";
      break;
    case VT_DATE:
      type = u"Date";
      break;
    case VT_ERROR:
      type = u"Error";
      break;
    case VT_NULL:
      type = u"Null";
      break;
    default:
      break;
  }
  BSTR fresh = automation::AllocText(type);
  SysFreeString(*name);
  *name = fresh;
  return kRtOk;
}

RtStatus GetCurrentDateTime(VARIANT* result) {
  if (result == nullptr) return BadArgument();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // timegm reads the local broken-down time as if it were UTC, so the serial carries local
  // wall-clock time. Example: a local time one and a half days after the Unix epoch gives asUtc
  // 129600; 129600 / 86400 = 1.5, plus 25569 gives 25570.5.
  const std::time_t asUtc = timegm(&local);
  // Days since 1899-12-30, the fraction the time of day.
  const double date = static_cast<double>(asUtc) / 86400.0 + 25569.0;
  VariantClear(result);
  *result = automation::MakeDate(date);
  return kRtOk;
}

RtStatus ParseTimeOfDay(BSTR text, VARIANT* result) {
  if (result == nullptr) return BadArgument();
  const auto time = automation::ParseTimeOfDay(automation::View(text));
  // Text the parser can't read as a time raises 13 and leaves result untouched.
  if (!time) return Raise(13, u"Type mismatch");
  VariantClear(result);
  *result = automation::MakeDate(*time);
  return kRtOk;
}

RtStatus ShowMessageBox(const VARIANT* prompt, std::int32_t buttons, const VARIANT* title,
                        const VARIANT*, const VARIANT*, std::int32_t* answer) {
  // The two unnamed Variants are ignored. The buttons value goes to MessageBoxW unchanged, and its
  // return value becomes *answer.
  if (answer == nullptr) return BadArgument();
  const std::u16string promptText = OptionalText(prompt, u"");
  const std::u16string titleText = OptionalText(title, u"Microsoft Excel");
  *answer = MessageBoxW(nullptr, promptText.c_str(), titleText.c_str(), static_cast<UINT>(buttons));
  // If a stop is pending once the box closes, kRtStopping is returned so the caller keeps
  // unwinding instead of going on.
  return Stopping() ? kRtStopping : kRtOk;
}

RtStatus ResolveDeclaredApi(BSTR library, BSTR function, void** address) {
  if (address == nullptr) return BadArgument();
  const std::u16string libraryName(automation::View(library));
  // A library that is already loaded is reused, and only otherwise is it loaded. Nothing here
  // unloads it, so the returned address stays usable.
  HMODULE module = GetModuleHandleW(libraryName.c_str());
  if (module == nullptr) module = LoadLibraryW(libraryName.c_str());
  if (module == nullptr) return Raise(48, u"Error in loading DLL");
  // GetProcAddress takes a narrow name, so the entry point is narrowed; a name it can't find
  // raises 453 and names it.
  const std::string name = automation::Narrow(automation::View(function));
  FARPROC procedure = GetProcAddress(module, name.c_str());
  if (procedure == nullptr)
    return Raise(453, u"Can't find DLL entry point " + std::u16string(automation::View(function)));
  *address = reinterpret_cast<void*>(procedure);
  return kRtOk;
}

// There is one record per form pointer: a second call for the same form returns the existing
// record without raising its count. The integer argument is unused.
RtStatus CreateInstanceRecord(IDispatch* form, std::int32_t, FormInstanceRecord** record) {
  if (form == nullptr || record == nullptr) return Raise(91, u"Object variable not set");
  State& state = Current();
  auto found = state.instanceRecords.find(form);
  if (found == state.instanceRecords.end()) {
    // calloc zeroes every field, so destroy and both texts start null. The record holds its own
    // AddRef on the form, which ReleaseInstanceRef gives back.
    auto* fresh = static_cast<FormInstanceRecord*>(std::calloc(1, sizeof(FormInstanceRecord)));
    if (fresh == nullptr) return Raise(7, u"Out of memory");
    automation::NoteFormRecordMade();
    form->AddRef();
    fresh->form = form;
    fresh->references = 1;
    found = state.instanceRecords.emplace(form, fresh).first;
  }
  *record = found->second;
  return kRtOk;
}

RtStatus InstanceOfObject(IDispatch* form, FormInstanceRecord** record) {
  if (record == nullptr) return BadArgument();
  const auto found = Current().instanceRecords.find(form);
  // A form with no record gets one here; a null form ends in error 91 from CreateInstanceRecord.
  if (found == Current().instanceRecords.end()) return CreateInstanceRecord(form, 40, record);
  *record = found->second;
  return kRtOk;
}

RtStatus ObjectOfInstance(FormInstanceRecord* record, IDispatch** form) {
  if (form == nullptr) return BadArgument();
  if (record == nullptr || record->form == nullptr) return Raise(91, u"Object variable not set");
  // SetObject adds a reference for the caller's variable and releases whatever the variable held
  // before.
  return SetObject(form, record->form);
}

void ReleaseInstanceRef(FormInstanceRecord** reference) {
  if (reference == nullptr || *reference == nullptr) return;
  FormInstanceRecord* record = *reference;
  *reference = nullptr;
  // The caller's pointer has already been cleared, whatever the count; only the last reference
  // goes on to free the record.
  if (--record->references > 0) return;
  IDispatch* form = record->form;  // the reference the record was made with
  if (record->destroy != nullptr) record->destroy(record);
  State& state = Current();
  // The map entry is erased by form pointer before the memory is freed. FreeInstanceRecords relies
  // on this erase to shrink the map on each pass.
  state.instanceRecords.erase(form);
  SysFreeString(record->controlsText);
  SysFreeString(record->secondText);
  if (form != nullptr) form->Release();
  std::free(record);
  automation::NoteFormRecordFreed();
}

std::int32_t UnloadObject(IDispatch*) {
  return 0;
}

}  // namespace runtime
