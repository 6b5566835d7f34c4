#include "calculation/pdf_export.h"

#include <vector>

#include "calculation/calculation_state.h"
#include "calculation/pdf_file_name.h"
#include "calculation/trapped_stretches.h"
#include "frame/program_state.h"
#include "frame/string_table.h"
#include "services/messages.h"
#include "services/services_state.h"

namespace torvane::calculation {

using namespace host;

namespace {

constexpr std::int32_t kStyleCritical = 16;
constexpr std::int32_t kStyleExclamation = 48;
constexpr std::int32_t kCollectionClass = 1;
constexpr std::int32_t kSheetVisible = -1;
constexpr std::int32_t kPdfType = 0;
constexpr std::int32_t kStandardQuality = 0;
constexpr std::int32_t kPrefixLength = 3;
constexpr SCODE kArgumentNotGiven = static_cast<SCODE>(0x80020004u);

// The page set-up of each output sheet, in the order it is set.
struct PageSetting {
  enum class Kind { Boolean, Integer, Long, Inches };
  TextId member;
  Kind kind;
  double value;
};

constexpr PageSetting kPageSettings[] = {
    {TextId::Zoom, PageSetting::Kind::Boolean, 0},
    {TextId::FitToPagesWide, PageSetting::Kind::Integer, 1},
    {TextId::FitToPagesTall, PageSetting::Kind::Integer, 1},
    {TextId::PaperSize, PageSetting::Kind::Long, 9},    // A4
    {TextId::Orientation, PageSetting::Kind::Long, 1},  // portrait
    {TextId::CenterHorizontally, PageSetting::Kind::Boolean, 1},
    {TextId::CenterVertically, PageSetting::Kind::Boolean, 1},
    {TextId::LeftMargin, PageSetting::Kind::Inches, 0.75},
    {TextId::RightMargin, PageSetting::Kind::Inches, 0},
    {TextId::TopMargin, PageSetting::Kind::Inches, 0.5},
    {TextId::BottomMargin, PageSetting::Kind::Inches, 0},
};

void Apply(const Object& setup, const PageSetting& setting) {
  switch (setting.kind) {
    case PageSetting::Kind::Boolean:
      setup[setting.member].put(setting.value != 0);
      return;
    case PageSetting::Kind::Integer:
      setup[setting.member].put(static_cast<std::int16_t>(setting.value));
      return;
    case PageSetting::Kind::Long:
      setup[setting.member].put(static_cast<std::int32_t>(setting.value));
      return;
    case PageSetting::Kind::Inches:
      break;
  }
  const Value points = frame::Application()[T::InchesToPoints](setting.value).get();
  setup[setting.member].put(points);
}

// What one export works on: the output sheets as a Collection of the
// workbook's object factory, and the name and visibility of each, positions 1
// to count, recorded before the sheet is changed.
struct ExportRun {
  Object workbook;
  Object sheets;
  std::int32_t count = 0;
  Text pdfPath;
  std::vector<Text> names;
  std::vector<std::int32_t> visibility;
  bool restore = false;
};

// Whether a sheet's name begins "Out", case-sensitive.
bool IsOutputSheet(const Object& sheet) {
  const Text name = ToText(sheet[T::Name].get());
  return SameText(Left(name.get(), kPrefixLength).get(), Str(T::OutputSheetPrefix));
}

// Item i of a collection, through its default member.
Object ItemOf(const Object& collection, std::int32_t i) {
  Chain item(collection.get(), nullptr);
  item.withArguments({Arg(i)});
  return item.object();
}

Object NewCollection() {
  const frame::ObjectFactoryProcedure factory = frame::Services().ObjectFactoryCallback;
  if (factory == nullptr) throw HostError{91};
  const automation::ObjectRef<> made = automation::ObjectRef<>::Adopt(factory(kCollectionClass));
  if (!made) throw HostError{91};
  return Object(made.get());
}

// The export's own warnings go without a title (the host's default shows).
void Warn(TextId text) {
  ShowMessageBox(TextValue(Str(text)), kStyleExclamation, Value::FromError(kArgumentNotGiven));
}

void ShowExportError(BSTR description) {
  ShowMessageBox(Concat(TextValue(Str(T::ErrorPrefix)), TextValue(description)), kStyleCritical,
                 TextValue(Str(T::PdfExportFailedTitle)));
}

// The list of output sheets, the two warnings, the file name; false when the
// export goes straight to the clean-up.
bool Prepare(ExportRun& run) {
  run.workbook = Object(frame::ThisWorkbook());
  run.workbook[T::Activate].call();
  run.sheets = NewCollection();
  ForEach(run.workbook[T::Worksheets].get(), [&](const Value& sheet) {
    if (IsOutputSheet(Object::FromValue(sheet))) run.sheets[T::CollectionAdd](sheet).call();
  });
  run.count = ToLong(run.sheets[T::Count].get());
  if (run.count == 0) {
    Warn(T::NoOutputSheetsWarning);
    return false;
  }
  const Text folder = ToText(run.workbook[T::Path].get());
  if (Len(folder.get()) == 0) {
    Warn(T::SaveWorkbookFirstWarning);
    return false;
  }
  BSTR designation = CurrentProjectInfo().headerTexts.back().get();
  if (const auto problem = MemberDesignationProblem(designation)) {
    ShowExportError(Str(*problem));
    return false;
  }
  const Value fileName = Concat(TextValue(designation), TextValue(Str(T::PdfExtension)));
  run.pdfPath =
      ToText(Concat(Concat(TextValue(folder.get()), TextValue(Str(T::FolderSeparator))), fileName));
  run.names.assign(static_cast<std::size_t>(run.count) + 1, Text());
  run.visibility.assign(static_cast<std::size_t>(run.count) + 1, 0);
  run.restore = true;
  return true;
}

// Records sheet i, shows it and lays its page out; gives its PageSetup.
Object LayOutSheet(ExportRun& run, std::int32_t i) {
  const Object sheet = ItemOf(run.sheets, i);
  Text name = ToText(sheet[T::Name].get());
  const std::int32_t visibility = ToLong(sheet[T::Visible].get());
  run.names[i] = std::move(name);
  run.visibility[i] = visibility;
  sheet[T::Visible].put(kSheetVisible);
  const Object setup = sheet[T::PageSetup].object();
  for (const PageSetting& setting : kPageSettings) Apply(setup, setting);
  return setup;
}

automation::SafeArray NameArray(const ExportRun& run) {
  const SAFEARRAYBOUND bound{static_cast<std::uint32_t>(run.count), 1};
  automation::SafeArray names(SafeArrayCreate(VT_BSTR, 1, &bound));
  if (names.get() == nullptr) throw HostError{7};
  for (std::int32_t i = 1; i <= run.count; ++i) {
    void* element = nullptr;
    if (SafeArrayPtrOfIndex(names.get(), &i, &element) < 0) throw HostError{9};
    *static_cast<BSTR*>(element) = automation::AllocText(run.names[i].view());
  }
  return names;
}

// Selects the output sheets (one alone, several as a group), exports the
// group and tells the user where the file lies.
void Publish(ExportRun& run) {
  if (run.count == 1) {
    run.workbook[T::Worksheets](run.names[1])[T::Select].call();
  } else {
    const automation::SafeArray names = NameArray(run);
    run.workbook[T::Worksheets](Arg::Array(names.get()))[T::Select].call();
  }
  frame::Application()[T::ActiveSheet][T::ExportAsFixedFormat]
      .withArguments({Arg::Named(T::ExportType, kPdfType),
                      Arg::Named(T::ExportFilename, run.pdfPath),
                      Arg::Named(T::ExportQuality, kStandardQuality),
                      Arg::Named(T::ExportIncludeDocProperties, true),
                      Arg::Named(T::ExportIgnorePrintAreas, false),
                      Arg::Named(T::ExportOpenAfterPublish, false)})
      .call();
  frame::MessageText() =
      Concat(Concat(TextValue(Str(T::PdfSavedNotice)), TextValue(frame::TextConstants().CrLfText)),
             TextValue(run.pdfPath.get()));
  frame::ShowNoticeB(frame::MessageText().get(), frame::MessageStyles().StyleInfo.get(),
                     frame::InputErrorFlag());
}

// Gives every recorded sheet its visibility back, selects the first worksheet
// and switches alerts and screen updating on; each failure is passed over.
void CleanUp(frame::Procedure& frame, ExportRun& run) {
  frame.resumeNext();
  if (run.restore) {
    for (std::int32_t i = 1; i <= run.count; ++i) {
      frame.step(
          [&] { run.workbook[T::Worksheets](run.names[i])[T::Visible].put(run.visibility[i]); });
    }
  }
  frame.step([&] { run.workbook[T::Worksheets](std::int16_t{1})[T::Select].call(); });
  frame.step([] { frame::Application()[T::DisplayAlerts].put(true); });
  frame.step([] { frame::Application()[T::ScreenUpdating].put(true); });
}

}  // namespace

void ExportOutputSheetsToPdf() {
  frame::Procedure frame;
  frame::ScreenUpdatingOff();
  frame::Application()[T::DisplayAlerts].put(false);
  TrappedStretches trapped(frame, [] { ShowExportError(LastErrorDescription().get()); });
  ExportRun run;
  bool goOn = false;
  trapped.run([&] { goOn = Prepare(run); });
  if (goOn) {
    std::int32_t count = 0;
    trapped.run([&] { count = ToLong(run.sheets[T::Count].get()); });
    for (std::int32_t i = 1; i <= count && !trapped.failed(); ++i) {
      Object setup;
      trapped.run([&] { setup = LayOutSheet(run, i); });
      if (trapped.failed()) break;
      frame.resumeNext();
      frame.step([&] { setup[T::PrintGridlines].put(false); });
    }
    if (!trapped.failed()) {
      // Only the one file at the PDF path is looked for, and deleted only when
      // the look found it.
      frame.resumeNext();
      frame.whenKnown([&] { return Len(FindFileName(TextValue(run.pdfPath.get())).get()) > 0; },
                      [&] { frame.step([&] { RemoveFile(TextValue(run.pdfPath.get())); }); });
    }
    trapped.run([&] { Publish(run); });
  }
  CleanUp(frame, run);
}

}  // namespace torvane::calculation
