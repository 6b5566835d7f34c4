// The fault sweep: a Calculate with the PDF and the logo, a design-code fill
// and the Clear button each run once per position with the host call at that
// position failing, and once more with all code stopped there (as an event
// raised inside that call would stop it). Every position outside the per-row
// loops is taken, and every kStride-th one inside them (under an emulator or
// the sanitizers, every kSlowStride-th of those for Calculate). After each run: no
// crash, nothing written or deleted outside the workbook's folder, sheet
// "Load Cases" whole (its input table too where the operation only reads it),
// every host object, BSTR and form record back after TearDown, and a clean
// Calculate in the same process gives the reference output. A faulted
// Calculate calculates another table than the one its workbook's output
// sheets were made from, and what it claims must hold: after "Load
// combinations generated!" its output sheets are as many as a clean Calculate
// of that table makes and show nothing but what that run writes (a write
// that failed and was skipped leaves its cell empty); after the PDF's notice
// the PDF has a page per output sheet.
//
// One workbook serves a whole operation's sweep: each run binds, faults,
// checks, calculates cleanly (which puts the workbook back in the state the
// positions were counted in) and tears down.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/automation/live_counts.h"
#include "platform/windows/message_box.h"
#include "support/files.h"
#include "support/sheet_cells.h"
#include "support/temp_folder.h"
#include "tools/host_workbook/host_workbook.h"

namespace {

namespace fs = std::filesystem;
using automation::Narrow;

constexpr std::uint64_t kStride = 1999;               // inside the per-row loops
constexpr std::size_t kSlowStride = 7;                // of the positions, where runs are slow
constexpr excel::CellArea kInputArea{3, 1, 502, 23};  // A3:W502 of "Load Cases"
constexpr char kOldPdf[] = "old";                     // what the PDF of an earlier run holds

constexpr std::u16string_view kGeneratedMessage = u"Load combinations generated!";
constexpr std::u16string_view kPdfSavedNotice = u"Output PDF created and saved at:";

enum class Fault { Fail, Stop };

// Whether one of the messages shown begins with `message`.
bool Showed(const std::vector<std::u16string>& shown, std::u16string_view message) {
  return std::any_of(shown.begin(), shown.end(),
                     [&](const std::u16string& prompt) { return prompt.starts_with(message); });
}

using test_support::Cells;
using test_support::CellsOf;

// The cells inside the input table, or those outside it.
Cells InputTablePart(const Cells& cells, bool inside) {
  Cells part;
  for (const auto& [key, text] : cells) {
    const bool in =
        kInputArea.contains(excel::CellStore::RowOf(key), excel::CellStore::ColumnOf(key));
    if (in == inside) part.emplace(key, text);
  }
  return part;
}

// Whether every cell of `part` shows nothing or what the same cell of `whole`
// shows: a sheet filled like `whole` except for the cells whose writes
// failed, which keep what the template left there (nothing).
bool IsPartOf(const Cells& part, const Cells& whole) {
  return std::all_of(part.begin(), part.end(), [&](const auto& cell) {
    const auto found = whole.find(cell.first);
    return cell.second.empty() || (found != whole.end() && found->second == cell.second);
  });
}

// Whether the output sheets are those of `clean`, as many and in order, each
// filled like its sheet of `clean` or with some of its cells unwritten.
bool IsPartOf(const std::vector<Cells>& output, const std::vector<Cells>& clean) {
  return output.size() == clean.size() &&
         std::equal(output.begin(), output.end(), clean.begin(),
                    [](const Cells& sheet, const Cells& cleanSheet) {
                      return IsPartOf(sheet, cleanSheet);
                    });
}

// What the user sees of a workbook after a run.
struct Snapshot {
  std::vector<std::u16string> sheets;
  Cells loadCases;
  std::vector<Cells> output;  // every output sheet, in order
  bool operator==(const Snapshot&) const = default;
};

Snapshot Take(host_workbook::HostWorkbook& workbook) {
  Snapshot snapshot;
  for (const auto& sheet : workbook.workbook().sheets()) {
    snapshot.sheets.push_back(sheet->name());
    if (sheet->name().starts_with(u"Out")) snapshot.output.push_back(CellsOf(*sheet));
  }
  snapshot.loadCases = CellsOf(workbook.sheet(u"Load Cases"));
  return snapshot;
}

// An input table: its rows from row 3, the first row's first load number.
struct Table {
  std::int32_t rows;
  const char16_t* firstLoadNumber;
};
// The table every run starts from (two output sheets), and the one a faulted
// Calculate calculates: fewer rows and row 3 changed, so that no output sheet
// left from the run before can pass for one of this run's.
constexpr Table kEarlierTable{21, u"101"};
constexpr Table kCurrentTable{3, u"999"};

void TypeTable(host_workbook::HostWorkbook& workbook, const Table& table) {
  workbook.sheet(u"Load Cases").cells().clearValues(kInputArea);
  for (std::int32_t row = 3; row < 3 + table.rows; ++row) {
    const std::u16string cells[] = {automation::Widen(std::to_string(2000 + row)),
                                    u"DL",
                                    row == 3 ? table.firstLoadNumber : u"101",
                                    u"1.2",
                                    u"IL",
                                    u"201",
                                    u"1.6"};
    for (std::int32_t column = 2; column <= 8; ++column)
      workbook.typeIntoCell(u"Load Cases", row, column, cells[column - 2]);
  }
}

// The number of pages of a PDF as its page tree counts them, read in place:
// the sweep reads a PDF after most of its runs, and poppler's pdfinfo costs a
// process each time. A page tree it cannot find goes to pdfinfo.
int PageCount(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::string bytes(std::istreambuf_iterator<char>(in), {});
  const std::size_t tree = bytes.find("/Type /Pages");
  const std::size_t count = tree == std::string::npos ? tree : bytes.find("/Count ", tree);
  if (count == std::string::npos || count > bytes.find(">>", tree))
    return test_support::PdfPageCount(file);
  return std::atoi(bytes.c_str() + count + 7);
}

std::string Pages(int count) {
  return std::to_string(count) + (count == 1 ? " page" : " pages");
}

// What the host has handed out is back to what it was unbound.
void ExpectCountsBack(const automation::LiveCounts& unbound) {
  const automation::LiveCounts now = automation::CurrentLiveCounts();
  EXPECT_EQ(now.objects, unbound.objects);
  EXPECT_EQ(now.texts, unbound.texts);
  EXPECT_EQ(now.formRecords, unbound.formRecords);
}

// A folder for the whole sweep holding the workbook's folder and a file that
// no run may touch; the sweep runs inside it.
class Sandbox {
 public:
  Sandbox() : previous_(fs::current_path()) {
    fs::create_directory(root_.path() / "book");
    std::ofstream(root_.path() / "keep.txt") << "keep";
    fs::current_path(root_.path());
  }
  ~Sandbox() { fs::current_path(previous_); }
  fs::path book() const { return root_.path() / "book"; }
  // Whether the sandbox holds exactly the workbook's folder and the kept file.
  bool untouched() const {
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(root_.path())) ++entries;
    std::ifstream kept(root_.path() / "keep.txt");
    std::string text;
    kept >> text;
    return entries == 2 && fs::is_directory(book()) && text == "keep";
  }

 private:
  test_support::TempFolder root_{"torvane-sweep"};
  fs::path previous_;
};

// The message boxes: OK (Yes to a question), or Cancel to the next one when asked.
class MessageAnswers {
 public:
  MessageAnswers() {
    windows::SetMessageBoxDriver([this](const windows::MessageBoxRecord& box) {
      shown_.push_back(box.prompt);
      if (std::exchange(cancelNext_, false)) return IDCANCEL;
      const UINT buttons = box.style & 0x0F;
      return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? IDYES : IDOK;
    });
  }
  ~MessageAnswers() { windows::SetMessageBoxDriver({}); }
  void cancelNext() { cancelNext_ = true; }
  std::vector<std::u16string> take() { return std::exchange(shown_, {}); }

 private:
  bool cancelNext_ = false;
  std::vector<std::u16string> shown_;
};

// The positions (1 = the first host call of the operation) to fault, from a
// clean run's calls: all outside the per-row loops and every kStride-th inside.
// The loops are found in the calls themselves: a member of one object type
// called at least once per input row (kRowCalls times) is loop work, and a
// stretch of such calls at most kLoopGap calls apart and at least kLoopCalls
// long is a loop (the 40 combination lines of an output sheet are not).
constexpr std::size_t kRowCalls = 500;
constexpr std::size_t kLoopCalls = 200;
constexpr std::size_t kLoopGap = 3;

struct Positions {
  std::size_t calls = 0;
  std::size_t inside = 0;
  std::vector<std::uint64_t> taken;
};

std::vector<bool> LoopCalls(const std::vector<excel::RecordedCall>& calls) {
  std::map<std::u16string, std::size_t> made;
  auto kindOf = [](const excel::RecordedCall& call) {
    return call.objectType + u"." + call.member;
  };
  for (const auto& call : calls) ++made[kindOf(call)];
  std::vector<bool> inLoop(calls.size(), false);
  std::size_t first = 0, last = 0, count = 0;
  auto closeStretch = [&] {
    if (count >= kLoopCalls) std::fill(inLoop.begin() + first, inLoop.begin() + last + 1, true);
    count = 0;
  };
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (made[kindOf(calls[i])] < kRowCalls) continue;
    if (count > 0 && i - last > kLoopGap) closeStretch();
    if (count++ == 0) first = i;
    last = i;
  }
  closeStretch();
  return inLoop;
}

Positions PositionsOf(const std::vector<excel::RecordedCall>& calls, std::size_t thinning) {
  const std::vector<bool> inLoop = LoopCalls(calls);
  Positions positions;
  positions.calls = calls.size();
  std::size_t candidates = 0;
  for (std::size_t i = 0; i < calls.size(); ++i) {
    if (inLoop[i] && positions.inside++ % kStride != 0) continue;
    if (candidates++ % thinning != 0) continue;
    positions.taken.push_back(i + 1);
  }
  return positions;
}

// Whether the tests run instrumented or emulated, where a faulted Calculate
// costs ten times what it costs natively.
bool RunsSlowly() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#else
  return std::string_view(TORVANE_EMULATOR) != "";
#endif
}

// The operations swept: how the workbook is made ready for each run, the entry
// point run, whether the input table must come through untouched, and whether
// the run makes output sheets whose claims are checked.
struct Operation {
  const char* name;
  std::function<void(host_workbook::HostWorkbook&)> prepare;
  const char* entry;
  bool keepsTable;
  bool makesOutput;
  std::size_t thinning = 1;  // every how many-th of the positions is taken
};

class FaultSweep : public ::testing::Test {
 protected:
  FaultSweep() {
    host_workbook::Options options;
    options.folder = sandbox.book();
    workbook = std::make_unique<host_workbook::HostWorkbook>(options);
    workbook->application().recorder().setRecording(false);
  }

  // The workbook once for all runs: the drop-down lists, the output a clean
  // Calculate of the current table makes, the earlier input table, the logo;
  // a Calculate with the PDF (which names the PDF) and the clean Calculate
  // without it whose output every run is held to. Then the counts of what the
  // host has handed out, unbound.
  void SetUp() override {
    ASSERT_EQ(workbook->bind(), 1);
    workbook->library().call("FillLoadCaseDropDowns");
    TypeTable(*workbook, kCurrentTable);
    cleanCalculate();
    current = Take(*workbook);
    ASSERT_EQ(current.output.size(), 1u);
    TypeTable(*workbook, kEarlierTable);
    test_support::WriteLogo(sandbox.book() / "logo.png");
    workbook->typeIntoCell(u"FormData", 1, 100,
                           automation::Widen((sandbox.book() / "logo.png").string()));
    workbook->setCheckBox(u"Load Cases", u"chkPdf", true);
    workbook->library().call("CalculateLoadCombinations");
    for (const auto& entry : fs::directory_iterator(sandbox.book()))
      if (entry.path().extension() == ".pdf") pdf = entry.path();
    ASSERT_FALSE(pdf.empty());
    ASSERT_EQ(PageCount(pdf), test_support::PdfPageCount(pdf));
    cleanCalculate();
    reference = Take(*workbook);
    ASSERT_EQ(reference.output.size(), 2u);
    closeFormsAndTearDown();
    answers.take();
    unbound = automation::CurrentLiveCounts();
  }

  // The end of a binding: the forms a run loaded (Calculate loads the
  // project-information form) are unloaded as code unloads them, then the
  // library is released.
  void closeFormsAndTearDown() {
    const std::vector<excel::Ref<excel::UserForm>> forms = workbook->workbook().loadedForms();
    for (const auto& form : forms) form->unload(1);
    workbook->tearDown();
  }

  void cleanCalculate() {
    workbook->setCheckBox(u"Load Cases", u"chkPdf", false);
    workbook->library().call("CalculateLoadCombinations");
  }

  // The positions of a clean run of `operation`, which then sweeps them.
  void sweep(const Operation& operation) {
    ASSERT_EQ(workbook->bind(), 1);
    operation.prepare(*workbook);
    excel::Recorder& recorder = workbook->application().recorder();
    recorder.clear();
    recorder.setRecording(true);
    workbook->library().call(operation.entry);
    recorder.setRecording(false);
    const Positions positions = PositionsOf(recorder.calls(), operation.thinning);
    recorder.clear();
    restore();
    closeFormsAndTearDown();
    answers.take();

    std::map<std::string, int> outcomes;
    for (const Fault fault : {Fault::Fail, Fault::Stop}) {
      const std::string kind = fault == Fault::Fail ? "fails" : "stops";
      for (const std::uint64_t position : positions.taken) {
        SCOPED_TRACE(std::string(operation.name) + " " + kind + " at call " +
                     std::to_string(position));
        ++outcomes[kind + ": " + faultedRun(operation, position, fault)];
        if (HasFailure()) return;
      }
    }
    std::cout << operation.name << ": " << positions.calls << " host calls, " << positions.inside
              << " inside the per-row loops; " << positions.taken.size()
              << " positions, each failing and stopping\n";
    for (const auto& [outcome, count] : outcomes)
      std::cout << "  " << count << "  " << outcome << "\n";
  }

  // One faulted run, its checks, and the outcome class it gave.
  std::string faultedRun(const Operation& operation, std::uint64_t position, Fault fault) {
    EXPECT_EQ(workbook->bind(), 1);
    operation.prepare(*workbook);
    const Cells before = kept(operation);
    excel::Recorder& recorder = workbook->application().recorder();
    if (fault == Fault::Fail) {
      recorder.failCall(position, 1004, u"Refused by the sweep");
    } else {
      recorder.atCall(position, [this] { stopAllCode(); });
    }
    workbook->library().call(operation.entry);
    recorder.clearFailures();
    const std::vector<std::u16string> strays = StraySheets();
    const std::vector<std::u16string> shown = answers.take();
    const std::string outcome = classify(operation, shown, strays);
    if (operation.makesOutput) expectWhatWasClaimed(shown);

    if (workbook->workbook().sheet(u"Load Cases") == nullptr) {
      ADD_FAILURE() << "sheet \"Load Cases\" is gone";
      return outcome;
    }
    EXPECT_EQ(kept(operation), before);
    EXPECT_TRUE(sandbox.untouched());
    restore();
    Snapshot clean = Take(*workbook);
    std::erase_if(clean.sheets, [&](const std::u16string& name) {
      return std::find(strays.begin(), strays.end(), name) != strays.end();
    });
    EXPECT_EQ(clean.sheets, reference.sheets);
    EXPECT_EQ(clean.loadCases, reference.loadCases);
    EXPECT_EQ(clean.output, reference.output);
    // The user deletes what a run left, so that the counts compare.
    for (const std::u16string& name : strays)
      workbook->workbook().deleteSheet(workbook->sheet(name));
    closeFormsAndTearDown();
    answers.take();
    ExpectCountsBack(unbound);
    return outcome;
  }

  // A message on one line, with the workbook's folder as "BOOK".
  std::string Readable(const std::u16string& message) const {
    std::string text = Narrow(message);
    const std::string folder = sandbox.book().string();
    for (auto at = text.find(folder); at != std::string::npos; at = text.find(folder))
      text.replace(at, folder.size(), "BOOK");
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::erase(text, '\r');
    return text;
  }

  // What an operation may not change of sheet "Load Cases": all of it, or all
  // but the input table.
  Cells kept(const Operation& operation) {
    const Cells cells = CellsOf(workbook->sheet(u"Load Cases"));
    return operation.keepsTable ? cells : InputTablePart(cells, false);
  }

  // The sheets a faulted run made that a clean Calculate does not delete: all
  // but the reference's sheets and the output sheets.
  std::vector<std::u16string> StraySheets() const {
    std::vector<std::u16string> strays;
    for (const auto& sheet : workbook->workbook().sheets()) {
      const std::u16string& name = sheet->name();
      if (!name.starts_with(u"Out") && std::find(reference.sheets.begin(), reference.sheets.end(),
                                                 name) == reference.sheets.end())
        strays.push_back(name);
    }
    return strays;
  }

  // All code stops, as the user's Cancel of a confirmation raised inside a
  // host call stops it.
  void stopAllCode() {
    answers.cancelNext();
    automation::Variant prompt = automation::Variant::FromText(u"Stop");
    automation::Variant style = automation::Variant::FromLong(1);
    workbook->library().call("ConfirmOrEndAtLoadCases", prompt.address(), style.address());
  }

  // What a faulted Calculate's messages claim: after "Load combinations
  // generated!" its output sheets are as many as a clean Calculate of the
  // current table makes and hold no text but what that run writes, cell for
  // cell (a write that failed, skipped as the run skips it, leaves its cell
  // empty); after the PDF's notice the PDF has one page per output sheet.
  void expectWhatWasClaimed(const std::vector<std::u16string>& shown) {
    const Snapshot now = Take(*workbook);
    if (Showed(shown, kGeneratedMessage)) {
      EXPECT_TRUE(IsPartOf(now.output, current.output))
          << ::testing::PrintToString(now.output) << "\n  is not part of the clean run's\n"
          << ::testing::PrintToString(current.output);
    }
    if (Showed(shown, kPdfSavedNotice)) {
      EXPECT_EQ(PageCount(pdf), static_cast<int>(now.output.size()));
    }
  }

  // The earlier input table back, and the clean Calculate.
  void restore() {
    TypeTable(*workbook, kEarlierTable);
    cleanCalculate();
  }

  // The last message shown, what became of the input table, whether output
  // sheets were made, the sheets left over, and for a Calculate the PDF.
  std::string classify(const Operation& operation, const std::vector<std::u16string>& shown,
                       const std::vector<std::u16string>& strays) {
    std::string outcome =
        shown.empty() ? "no message" : "last message \"" + Readable(shown.back()) + "\"";
    if (!operation.keepsTable) {
      const Cells table = InputTablePart(CellsOf(workbook->sheet(u"Load Cases")), true);
      outcome += table.empty()                                        ? ", input table empty"
                 : table == InputTablePart(reference.loadCases, true) ? ", input table as typed"
                                                                      : ", input table changed";
    }
    if (operation.makesOutput) {
      outcome += outputClass();
    } else {
      bool outputSheets = false;
      for (const auto& sheet : workbook->workbook().sheets())
        outputSheets = outputSheets || sheet->name().starts_with(u"Out_Sheet");
      outcome += outputSheets ? ", output sheets" : ", no output sheets";
    }
    for (const std::u16string& name : strays) outcome += ", sheet \"" + Narrow(name) + "\" left";
    if (operation.makesOutput) {
      std::string text;
      std::ifstream(pdf) >> text;
      outcome += !fs::exists(pdf)  ? ", no PDF"
                 : text == kOldPdf ? ", old PDF kept"
                                   : ", PDF written with " + Pages(PageCount(pdf));
    }
    return outcome;
  }

  // What a Calculate's output sheets hold: exactly what a clean Calculate of
  // the current table gives, that with cells unwritten (a failed write, a
  // stop while they were filled), a sheet of the earlier run's, or something
  // else.
  std::string outputClass() {
    const Snapshot now = Take(*workbook);
    if (now.output.empty()) return ", no output sheets";
    if (now.output == current.output) return ", this table's output sheets";
    if (IsPartOf(now.output, current.output))
      return ", this table's output sheets with cells unwritten";
    for (const Cells& sheet : now.output)
      if (std::find(reference.output.begin(), reference.output.end(), sheet) !=
          reference.output.end())
        return ", an earlier run's output sheet";
    return ", output sheets unlike a clean run's";
  }

  Sandbox sandbox;
  MessageAnswers answers;
  std::unique_ptr<host_workbook::HostWorkbook> workbook;
  fs::path pdf;
  Snapshot current;  // what a clean Calculate of the current table shows
  Snapshot reference;
  automation::LiveCounts unbound;
};

TEST_F(FaultSweep, CalculateWithThePdfAndTheLogo) {
  // About a thousand faulted Calculates, each with a clean one after it,
  // natively; instrumented or emulated, a seventh of them.
  sweep({"Calculate",
         [this](host_workbook::HostWorkbook& book) {
           TypeTable(book, kCurrentTable);
           book.setCheckBox(u"Load Cases", u"chkPdf", true);
           std::ofstream(pdf) << kOldPdf;
         },
         "CalculateLoadCombinations", true, true, RunsSlowly() ? kSlowStride : 1});
}

TEST_F(FaultSweep, DesignCodeFill) {
  sweep({"design-code fill",
         [](host_workbook::HostWorkbook& book) {
           book.setControlText(u"Load Cases", u"cmbDesCod", u"ASCE-LRFD");
         },
         "FillSampleCombinations", false, false});
}

TEST_F(FaultSweep, ClearButton) {
  sweep({"Clear button", [](host_workbook::HostWorkbook&) {}, "ClearLoadCasesSheet", false, false});
}

// The PDF export refused while all code stops (the stop raised inside that
// call): the failure goes unreported, and its description is freed all the same.
TEST_F(FaultSweep, ACallFailingAsAllCodeStopsLeavesNothingBehind) {
  ASSERT_EQ(workbook->bind(), 1);
  workbook->setCheckBox(u"Load Cases", u"chkPdf", true);
  fs::remove(pdf);
  excel::Recorder& recorder = workbook->application().recorder();
  recorder.clear();
  recorder.setRecording(true);
  workbook->library().call("CalculateLoadCombinations");
  recorder.setRecording(false);
  const auto calls = recorder.callsOf(u"ExportAsFixedFormat");
  ASSERT_EQ(calls.size(), 1u);
  const std::uint64_t position = calls.front() - recorder.calls().data() + 1;
  recorder.clear();
  fs::remove(pdf);

  recorder.failCall(position, 1004, u"Refused by the test");
  recorder.atCall(position, [this] { stopAllCode(); });
  workbook->library().call("CalculateLoadCombinations");
  EXPECT_EQ(answers.take().back(), u"Stop");
  cleanCalculate();
  closeFormsAndTearDown();
  ExpectCountsBack(unbound);
}

}  // namespace
