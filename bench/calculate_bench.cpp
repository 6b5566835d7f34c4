// A full Calculate through its entry point against the in-memory host: 500
// rows using all seven slots, without and with the PDF. Reports the host calls
// made and the time per host call.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/host_workbook/host_workbook.h"
#include "platform/windows/message_box.h"

namespace {

namespace fs = std::filesystem;

void FillFullTable(host_workbook::HostWorkbook& workbook) {
  for (std::int32_t row = 3; row <= 502; ++row) {
    workbook.typeIntoCell(u"Load Cases", row, 1, automation::Widen(std::to_string(row - 2)));
    workbook.typeIntoCell(u"Load Cases", row, 2, automation::Widen(std::to_string(1000 + row)));
    for (std::int32_t slot = 1; slot <= 7; ++slot) {
      workbook.typeIntoCell(u"Load Cases", row, 3 * slot,
                            u"L" + automation::Widen(std::to_string(slot)));
      workbook.typeIntoCell(u"Load Cases", row, 3 * slot + 1,
                            automation::Widen(std::to_string(100 * slot + 1)));
      workbook.typeIntoCell(u"Load Cases", row, 3 * slot + 2, u"1.2");
    }
  }
}

void Calculate(benchmark::State& state, bool pdf) {
  const fs::path folder = fs::temp_directory_path() / "torvane-bench";
  fs::create_directories(folder);
  host_workbook::Options options;
  options.folder = folder;
  host_workbook::HostWorkbook workbook(options);
  if (workbook.bind() != 1) {
    state.SkipWithError("the library could not be bound");
    return;
  }
  windows::SetMessageBoxDriver([](const windows::MessageBoxRecord&) { return IDOK; });
  workbook.application().recorder().setRecording(false);
  FillFullTable(workbook);
  workbook.setControlText(u"Load Cases", u"cmbComCha", u"*");
  workbook.setCheckBox(u"Load Cases", u"chkPdf", pdf);
  std::uint64_t calls = 0;
  for (auto _ : state) {
    const std::uint64_t before = workbook.application().recorder().callCount();
    workbook.library().call("CalculateLoadCombinations");
    calls += workbook.application().recorder().callCount() - before;
  }
  windows::SetMessageBoxDriver({});
  state.counters["host_calls"] =
      benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kAvgIterations);
  state.counters["ns_per_host_call"] = benchmark::Counter(
      static_cast<double>(calls), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  fs::remove_all(folder);
}

void BM_CalculateWithoutPdf(benchmark::State& state) {
  Calculate(state, false);
}
void BM_CalculateWithPdf(benchmark::State& state) {
  Calculate(state, true);
}

BENCHMARK(BM_CalculateWithoutPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalculateWithPdf)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
