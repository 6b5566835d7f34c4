// A full Calculate through its entry point against the in-memory host: 500
// rows using all seven slots, without and with the PDF, and one output sheet
// with the PDF and a client name of 100,000 characters. Per Calculate it
// reports the host calls, the time per host call and the heap allocations
// (every malloc of the process, counted by the allocator below). The first
// Calculate of this fresh process is measured before any benchmark runs and
// reported beside the warm ones, with the minor page faults it caused.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/windows/message_box.h"
#include "support/temp_folder.h"
#include "tools/host_workbook/host_workbook.h"

// The counting allocator: every malloc, calloc and realloc of the process,
// the libraries' included, is counted and handed on to the C library.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);
void __libc_free(void* block);
}

namespace {
std::atomic<std::uint64_t> allocations{0};
std::atomic<std::uint64_t> allocatedBytes{0};

void Count(std::size_t bytes) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  allocatedBytes.fetch_add(bytes, std::memory_order_relaxed);
}
}  // namespace

extern "C" {
void* malloc(std::size_t size) {
  Count(size);
  return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) {
  Count(count * size);
  return __libc_calloc(count, size);
}
void* realloc(void* block, std::size_t size) {
  Count(size);
  return __libc_realloc(block, size);
}
void free(void* block) {
  __libc_free(block);
}
}
#define TORVANE_COUNTING_ALLOCATOR 1
#else
namespace {
std::atomic<std::uint64_t> allocations{0};
std::atomic<std::uint64_t> allocatedBytes{0};
}  // namespace
#endif

namespace {

struct Usage {
  std::uint64_t allocations;
  std::uint64_t bytes;
  std::uint64_t calls;
  long minorFaults;
};

long MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

// A host workbook in a folder of its own, bound, with the table typed in.
class BenchWorkbook {
 public:
  explicit BenchWorkbook(bool pdf, const std::string& name, std::int32_t rows = 500)
      : folder_("torvane-bench-" + name) {
    host_workbook::Options options;
    options.folder = folder_.path();
    workbook_ = std::make_unique<host_workbook::HostWorkbook>(options);
    bound_ = workbook_->bind() == 1;
    windows::SetMessageBoxDriver([](const windows::MessageBoxRecord&) { return IDOK; });
    workbook_->application().recorder().setRecording(false);
    FillTable(rows);
    workbook_->setControlText(u"Load Cases", u"cmbComCha", u"*");
    workbook_->setCheckBox(u"Load Cases", u"chkPdf", pdf);
  }
  BenchWorkbook(const BenchWorkbook&) = delete;
  BenchWorkbook& operator=(const BenchWorkbook&) = delete;
  ~BenchWorkbook() {
    windows::SetMessageBoxDriver({});
    workbook_.reset();
  }

  bool bound() const { return bound_; }

  // Types `text` into a box of the project-information form.
  void typeIntoForm(std::u16string_view control, std::u16string text) {
    if (workbook_->projectInfoForm() == nullptr) workbook_->makeProjectInfoForm()->load();
    workbook_->projectInfoForm()->control(control)->setText(std::move(text));
  }

  // One Calculate and what it used.
  Usage calculate() {
    const Usage before = now();
    workbook_->library().call("CalculateLoadCombinations");
    const Usage after = now();
    return {after.allocations - before.allocations, after.bytes - before.bytes,
            after.calls - before.calls, after.minorFaults - before.minorFaults};
  }

 private:
  Usage now() const {
    return {allocations.load(), allocatedBytes.load(),
            workbook_->application().recorder().callCount(), MinorFaults()};
  }

  void FillTable(std::int32_t rows) {
    for (std::int32_t row = 3; row < 3 + rows; ++row) {
      workbook_->typeIntoCell(u"Load Cases", row, 1, automation::Widen(std::to_string(row - 2)));
      workbook_->typeIntoCell(u"Load Cases", row, 2, automation::Widen(std::to_string(1000 + row)));
      for (std::int32_t slot = 1; slot <= 7; ++slot) {
        workbook_->typeIntoCell(u"Load Cases", row, 3 * slot,
                                u"L" + automation::Widen(std::to_string(slot)));
        workbook_->typeIntoCell(u"Load Cases", row, 3 * slot + 1,
                                automation::Widen(std::to_string(100 * slot + 1)));
        workbook_->typeIntoCell(u"Load Cases", row, 3 * slot + 2, u"1.2");
      }
    }
  }

  test_support::TempFolder folder_;
  std::unique_ptr<host_workbook::HostWorkbook> workbook_;
  bool bound_ = false;
};

void Report(benchmark::State& state, const Usage& total, bool withFaults) {
  using Counter = benchmark::Counter;
  const auto calls = static_cast<double>(total.calls);
  state.counters["host_calls"] = Counter(calls, Counter::kAvgIterations);
  state.counters["ns_per_host_call"] = Counter(calls, Counter::kIsRate | Counter::kInvert);
  state.counters["allocs"] =
      Counter(static_cast<double>(total.allocations), Counter::kAvgIterations);
  state.counters["alloc_MB"] =
      Counter(static_cast<double>(total.bytes) / 1e6, Counter::kAvgIterations);
  state.counters["allocs_per_call"] =
      Counter(calls > 0 ? static_cast<double>(total.allocations) / calls : 0);
  if (withFaults)
    state.counters["minor_faults"] =
        Counter(static_cast<double>(total.minorFaults), Counter::kAvgIterations);
}

// Runs Calculate on `workbook` for every iteration and reports what it used.
void Calculate(benchmark::State& state, BenchWorkbook& workbook) {
  if (!workbook.bound()) {
    state.SkipWithError("the library could not be bound");
    return;
  }
  Usage total{0, 0, 0, 0};
  for (auto _ : state) {
    const Usage used = workbook.calculate();
    total.allocations += used.allocations;
    total.bytes += used.bytes;
    total.calls += used.calls;
  }
  Report(state, total, false);
}

void BM_CalculateWithoutPdf(benchmark::State& state) {
  BenchWorkbook workbook(false, "plain");
  Calculate(state, workbook);
}
void BM_CalculateWithPdf(benchmark::State& state) {
  BenchWorkbook workbook(true, "pdf");
  Calculate(state, workbook);
}
// One output sheet (20 rows) whose client name has 100,000 characters: the
// PDF draws the title block's text boxes in time proportional to their text.
void BM_CalculateWithPdfAndALongClientName(benchmark::State& state) {
  BenchWorkbook workbook(true, "long-client", 20);
  workbook.typeIntoForm(u"txtCliNam", std::u16string(100000, u'M'));
  Calculate(state, workbook);
}

BENCHMARK(BM_CalculateWithoutPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalculateWithPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalculateWithPdfAndALongClientName)->Unit(benchmark::kMillisecond);

// The first Calculate of the process, without the PDF, measured once before
// the benchmarks run and reported as a benchmark of one iteration (its time is
// the wall time; cpu_ms is the processor time it took).
struct FirstCalculate {
  double seconds = 0;
  double cpuSeconds = 0;
  Usage usage{0, 0, 0, 0};
  bool bound = false;
};

double CpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

FirstCalculate MeasureFirstCalculate() {
  FirstCalculate first;
  BenchWorkbook workbook(false, "first");
  first.bound = workbook.bound();
  if (!first.bound) return first;
  const double cpuStart = CpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  first.usage = workbook.calculate();
  first.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  first.cpuSeconds = CpuSeconds() - cpuStart;
  return first;
}

}  // namespace

int main(int argc, char** argv) {
  const FirstCalculate first = MeasureFirstCalculate();
  benchmark::RegisterBenchmark("BM_FirstCalculateInFreshProcess",
                               [first](benchmark::State& state) {
                                 if (!first.bound) {
                                   state.SkipWithError("the library could not be bound");
                                   return;
                                 }
                                 for (auto _ : state) state.SetIterationTime(first.seconds);
                                 Report(state, first.usage, true);
                                 // The machine may be shared: the CPU time of the run beside its
                                 // wall time.
                                 state.counters["cpu_ms"] =
                                     benchmark::Counter(first.cpuSeconds * 1e3);
                               })
      ->Iterations(1)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
#if !defined(TORVANE_COUNTING_ALLOCATOR)
  std::fputs("(built with a sanitizer: the allocation counts read 0)\n", stderr);
#endif
  return 0;
}
