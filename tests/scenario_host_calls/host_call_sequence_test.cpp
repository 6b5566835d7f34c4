// What the host sees of one Calculate: every member call, in order, with its
// object, kind and arguments. Work inside the library and the runtime may
// change freely; this sequence may not. The test records one Calculate of a
// fixed table and compares the number of calls of each member and a digest of
// the whole described sequence with the stored ones. When they differ it
// writes the sequence it saw to host_calls_seen.txt in the working folder, to
// compare with the same file written by a build without the change.
//
// The fixed table holds rows of the eleven slot patterns that no builder
// handles, whose strings are joined without a further host call; its digest
// changed once, when those rows began to print. The clean table is the same
// table with every such row one load case shorter, so that each row takes a
// handled pattern: its digest is the one the calculation had before those rows
// printed, and must never change.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/windows/message_box.h"
#include "support/temp_folder.h"
#include "tools/host_workbook/host_workbook.h"

namespace {

namespace fs = std::filesystem;
using automation::Widen;

// The slot patterns that no builder handles, one bit a slot (slot 1 lowest):
// 4567, 12356, 12357, 12367, 12456, 12457, 12467, 12567, 13467, 13567, 123467.
constexpr unsigned kUnhandledPatterns[] = {0b1111000, 0b0110111, 0b1010111, 0b1100111,
                                           0b0111011, 0b1011011, 0b1101011, 0b1110011,
                                           0b1101101, 0b1110101, 0b1101111};

// An unhandled pattern without its highest slot, which every builder of one
// size less handles; any other pattern as it is.
unsigned CleanPattern(unsigned pattern) {
  for (const unsigned unhandled : kUnhandledPatterns)
    if (pattern == unhandled) return pattern & ~(1u << (std::bit_width(pattern) - 1));
  return pattern;
}

// Rows 3 to 502 with a mix of slot patterns: the factor decides whether a slot
// is filled; every fifth row also names the load cases of its empty slots.
// Column B is filled down to row 472, so the combinations end there. `clean`
// leaves out the unhandled patterns (above).
void TypeFixedTable(host_workbook::HostWorkbook& workbook, bool clean) {
  constexpr char16_t kFactors[][4] = {u"1.2", u"0.9", u"1.6", u"1", u"0.5"};
  for (std::int32_t i = 1; i <= 500; ++i) {
    const std::int32_t row = i + 2;
    if (row <= 472) workbook.typeIntoCell(u"Load Cases", row, 2, Widen(std::to_string(2000 + i)));
    const unsigned fixed = static_cast<unsigned>(i * 53 + 11) % 128;
    const unsigned pattern = clean ? CleanPattern(fixed) : fixed;
    for (std::int32_t slot = 1; slot <= 7; ++slot) {
      const bool filled = (pattern >> (slot - 1)) & 1u;
      if (!filled && i % 5 != 0) continue;
      workbook.typeIntoCell(u"Load Cases", row, 3 * slot, u"L" + Widen(std::to_string(slot)));
      workbook.typeIntoCell(u"Load Cases", row, 3 * slot + 1,
                            Widen(std::to_string(100 * slot + i % 9)));
      if (filled) workbook.typeIntoCell(u"Load Cases", row, 3 * slot + 2, kFactors[(i + slot) % 5]);
    }
  }
}

// FNV-1a over the described calls, one line each.
std::uint64_t Digest(const std::vector<std::string>& lines) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const std::string& line : lines) {
    for (const char c : line + "\n") {
      hash ^= static_cast<unsigned char>(c);
      hash *= 1099511628211ull;
    }
  }
  return hash;
}

// "Type.Member kind" of each call, counted.
std::map<std::string, int> CountsByMember(const excel::Recorder& recorder) {
  static constexpr const char* kKinds[] = {"?", "method", "get", "?", "put"};
  std::map<std::string, int> counts;
  for (const excel::RecordedCall& call : recorder.calls()) {
    ++counts[automation::Narrow(call.objectType) + "." + automation::Narrow(call.member) + " " +
             kKinds[static_cast<int>(call.kind)]];
  }
  return counts;
}

std::string Hex(std::uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

class HostCallSequence : public ::testing::Test {
 protected:
  void SetUp() override {
    host_workbook::Options options;
    options.folder = folder_.path();
    workbook_ = std::make_unique<host_workbook::HostWorkbook>(options);
    ASSERT_EQ(workbook_->bind(), 1);
    windows::SetMessageBoxDriver([](const windows::MessageBoxRecord&) { return 1; });  // OK
  }
  void TearDown() override {
    windows::SetMessageBoxDriver({});
    windows::ClearShownMessageBoxes();
    workbook_.reset();
  }

  // The described calls of one Calculate of the fixed table, clean or not.
  std::vector<std::string> calculate(bool clean) {
    TypeFixedTable(*workbook_, clean);
    workbook_->setControlText(u"Load Cases", u"cmbComCha", u"*");
    excel::Recorder& recorder = workbook_->application().recorder();
    recorder.clear();
    recorder.setRecording(true);
    workbook_->library().call("CalculateLoadCombinations");
    return recorder.describedCalls();
  }

  // Writes the calls seen when the test failed, to compare with another build's.
  void keepWhenFailed(const std::vector<std::string>& lines) {
    if (!HasFailure()) return;
    std::ofstream seen("host_calls_seen.txt");
    for (const std::string& line : lines) seen << line << '\n';
  }

  test_support::TempFolder folder_{"torvane-host-calls"};
  std::unique_ptr<host_workbook::HostWorkbook> workbook_;
};

TEST_F(HostCallSequence, OneCalculateOfTheFixedTableMakesTheStoredCalls) {
  const std::vector<std::string> lines = calculate(false);
  excel::Recorder& recorder = workbook_->application().recorder();
  const std::map<std::string, int> expectedCounts = {
      {"Application.ActiveSheet method", 1},
      {"Application.DisplayAlerts put", 3},
      {"Application.ScreenUpdating put", 5058},
      {"Application.Sheets method", 142},
      {"Application.WorksheetFunction method", 31988},
      {"Application.Worksheets method", 126},
      {"Application.hwnd method", 1},
      {"CheckBox.Value method", 5},
      {"CheckBox.Value put", 96},
      {"ComboBox.Text method", 1},
      {"Font.Bold put", 24},
      {"Font.Underline put", 24},
      {"Object._NewEnum get", 1},
      {"Range.Activate method", 1},
      {"Range.Font method", 48},
      {"Range.Value method", 11478},
      {"Range.Value put", 2484},
      {"Sheets.Count method", 2},
      {"TextBox.Text method", 21},
      {"TextBox.Text put", 552},
      {"TextBox.Value method", 3},
      {"TextBox.Value put", 72},
      {"Worksheet.Activate method", 1},
      {"Worksheet.Cells method", 13939},
      {"Worksheet.Copy method", 24},
      {"Worksheet.Name method", 61},
      {"Worksheet.Name put", 24},
      {"Worksheet.Range method", 72},
      {"Worksheet.Visible method", 30},
      {"Worksheet.Visible put", 25},
      {"Worksheet.chkPdf method", 1},
      {"Worksheet.chkSki method", 24},
      {"Worksheet.chkYesNo1 method", 24},
      {"Worksheet.chkYesNo2 method", 24},
      {"Worksheet.chkYesNo3 method", 24},
      {"Worksheet.cmbComCha method", 1},
      {"Worksheet.txtCheBy1 method", 24},
      {"Worksheet.txtCheBy2 method", 24},
      {"Worksheet.txtCheBy3 method", 24},
      {"Worksheet.txtCheDat1 method", 24},
      {"Worksheet.txtCheDat2 method", 24},
      {"Worksheet.txtCheDat3 method", 24},
      {"Worksheet.txtCliNam method", 24},
      {"Worksheet.txtDocNum method", 24},
      {"Worksheet.txtLocGri method", 24},
      {"Worksheet.txtMemDes method", 24},
      {"Worksheet.txtPreBy1 method", 24},
      {"Worksheet.txtPreBy2 method", 24},
      {"Worksheet.txtPreBy3 method", 24},
      {"Worksheet.txtPreDat1 method", 24},
      {"Worksheet.txtPreDat2 method", 24},
      {"Worksheet.txtPreDat3 method", 24},
      {"Worksheet.txtProNum method", 24},
      {"Worksheet.txtProTit method", 24},
      {"Worksheet.txtRevNum1 method", 24},
      {"Worksheet.txtRevNum2 method", 24},
      {"Worksheet.txtRevNum3 method", 24},
      {"Worksheet.txtSheNum method", 24},
      {"Worksheet.txtStrMem method", 24},
      {"Worksheet.txtStrNam method", 24},
      {"Worksheet.txtStrTyp method", 24},
      {"Worksheet.txtTotSheNum method", 24},
      {"WorksheetFunction.And method", 31987},
      {"WorksheetFunction.Ceiling method", 1},
      {"fmProInf.Height method", 4},
      {"fmProInf.Hide method", 1},
      {"fmProInf.Left method", 2},
      {"fmProInf.Left put", 1},
      {"fmProInf.ScrollBars put", 1},
      {"fmProInf.ScrollHeight put", 1},
      {"fmProInf.ScrollWidth put", 1},
      {"fmProInf.StartUpPosition put", 1},
      {"fmProInf.Top method", 2},
      {"fmProInf.Top put", 1},
      {"fmProInf.Width method", 4},
      {"fmProInf.chkSki method", 1},
      {"fmProInf.chkYesNo1 method", 1},
      {"fmProInf.chkYesNo2 method", 1},
      {"fmProInf.chkYesNo3 method", 1},
      {"fmProInf.txtCheBy1 method", 1},
      {"fmProInf.txtCheBy2 method", 1},
      {"fmProInf.txtCheBy3 method", 1},
      {"fmProInf.txtCheDat1 method", 1},
      {"fmProInf.txtCheDat2 method", 1},
      {"fmProInf.txtCheDat3 method", 1},
      {"fmProInf.txtCliNam method", 1},
      {"fmProInf.txtDocNum method", 1},
      {"fmProInf.txtLocGri method", 1},
      {"fmProInf.txtMemDes method", 1},
      {"fmProInf.txtPreBy1 method", 1},
      {"fmProInf.txtPreBy2 method", 1},
      {"fmProInf.txtPreBy3 method", 1},
      {"fmProInf.txtPreDat1 method", 1},
      {"fmProInf.txtPreDat2 method", 1},
      {"fmProInf.txtPreDat3 method", 1},
      {"fmProInf.txtProNum method", 1},
      {"fmProInf.txtProTit method", 1},
      {"fmProInf.txtRevNum1 method", 1},
      {"fmProInf.txtRevNum2 method", 1},
      {"fmProInf.txtRevNum3 method", 1},
      {"fmProInf.txtStrMem method", 1},
      {"fmProInf.txtStrNam method", 1},
      {"fmProInf.txtStrTyp method", 1},
  };
  const std::string digest = Hex(Digest(lines));
  EXPECT_EQ(CountsByMember(recorder), expectedCounts);
  EXPECT_EQ(digest, "60a83ac253dfd1b5");
  keepWhenFailed(lines);
}

TEST_F(HostCallSequence, OneCalculateOfTheCleanTableMakesTheCallsItAlwaysMade) {
  const std::vector<std::string> lines = calculate(true);
  EXPECT_EQ(Hex(Digest(lines)), "ff68e7d0d3d1b419");
  keepWhenFailed(lines);
}

}  // namespace
