// A host workbook bound to the library, with the writes into sheet "Load
// Cases" read back from the host's recording.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "samples/cell_write.h"
#include "tools/host_workbook/host_workbook.h"

namespace samples_test {

struct HostWrite {
  std::int32_t row;
  std::int32_t column;
  VARTYPE rowType;
  VARTYPE columnType;
  automation::Variant value;
};

class SampleHost : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(workbook.bind(), 1); }

  excel::Recorder& recorder() { return workbook.application().recorder(); }
  excel::Worksheet& loadCases() { return workbook.sheet(u"Load Cases"); }

  // The cell writes recorded since the last clear: each Cells(row, column)
  // taken on sheet "Load Cases" followed by its Value assignment.
  std::vector<HostWrite> writes() const {
    std::vector<HostWrite> found;
    const auto& calls = const_cast<SampleHost*>(this)->recorder().calls();
    for (std::size_t i = 0; i + 1 < calls.size(); ++i) {
      const excel::RecordedCall& cells = calls[i];
      const excel::RecordedCall& value = calls[i + 1];
      if (cells.member != u"Cells" || cells.objectName != u"Load Cases") continue;
      if (value.member != u"Value" || value.kind != InvokeKind::PropertyPut) continue;
      if (cells.failure != 0 || value.failure != 0) continue;
      found.push_back({automation::ToLong(cells.arguments[0].value.get()).value,
                       automation::ToLong(cells.arguments[1].value.get()).value,
                       cells.arguments[0].type, cells.arguments[1].type,
                       value.arguments.back().value});
    }
    return found;
  }

  std::u16string cellText(std::int32_t row, std::int32_t column) {
    return automation::ToText(loadCases().value(row, column).get()).value;
  }

  host_workbook::HostWorkbook workbook;
};

// The writes of a data table, as the library's writer produces them.
inline std::vector<torvane::samples::CellWrite> Collect(
    const std::function<void(const torvane::samples::CellWriteVisitor&)>& produce) {
  std::vector<torvane::samples::CellWrite> writes;
  produce([&](const torvane::samples::CellWrite& write) { writes.push_back(write); });
  return writes;
}

}  // namespace samples_test
