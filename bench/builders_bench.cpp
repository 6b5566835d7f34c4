// One row through all ten combination-string builders.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "frame/entry_point.h"
#include "strings/builders.h"
#include "support/fake_host.h"

extern "C" std::int32_t TORVANE_STDCALL SetThisWorkbook(IDispatch* workbook);
extern "C" void TORVANE_STDCALL TearDown();

namespace {

using torvane::strings::BuilderId;

void BM_OneRowThroughAllTenBuilders(benchmark::State& state) {
  auto application = automation::MakeObject<frame_test::FakeApplication>();
  auto workbook = automation::MakeObject<frame_test::FakeWorkbook>(application, 0);
  // The library is bound only when SetThisWorkbook returns 1; otherwise the benchmark is skipped
  // before any text is allocated, so nothing needs freeing or tearing down.
  if (SetThisWorkbook(workbook.get()) != 1) {
    state.SkipWithError("the library could not be bound");
    return;
  }
  // The row's texts: number, comment, then type, number and factor of seven slots.
  std::vector<std::u16string> row{u"2001", u"*"};
  // Builds the seven slot types "L1" to "L7", then numbers "101" to "107" on the next line, giving
  // a row of 2 + 21 = 23 texts.
  for (int s = 1; s <= 7; ++s) row.push_back(u"L" + std::u16string(1, char16_t(u'0' + s)));
  for (int s = 1; s <= 7; ++s) row.push_back(u"10" + std::u16string(1, char16_t(u'0' + s)));
  for (int s = 1; s <= 7; ++s) row.push_back(u"1.2");
  std::array<BSTR, 64> texts{};
  std::array<BSTR*, 64> references{};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // The index wraps with i % 23, so the 64 texts repeat the row; for example, texts[23] is
    // "2001" again.
    texts[i] = automation::AllocText(row[i % row.size()]);
    references[i] = &texts[i];
  }
  for (auto _ : state) {
    for (std::size_t b = 0; b < torvane::strings::kBuilderCount; ++b) {
      const auto& spec = torvane::strings::kBuilders[b];
      // Each builder gets the first parameterCount - 1 references, so every builder's
      // parameterCount must be at most 65 to stay within the 64 references.
      const std::size_t count = static_cast<std::size_t>(spec.parameterCount) - 1;
      torvane::strings::RunBuilderProcedure(static_cast<BuilderId>(b),
                                            std::span<BSTR* const>(references.data(), count));
    }
    // Marks texts[30] as used after each pass, so the builder calls are not optimised away.
    benchmark::DoNotOptimize(texts[30]);
  }
  // Frees all 64 texts and then unbinds the library once, after the timed loop has finished.
  for (BSTR text : texts) SysFreeString(text);
  TearDown();
}

BENCHMARK(BM_OneRowThroughAllTenBuilders);

}  // namespace

BENCHMARK_MAIN();
