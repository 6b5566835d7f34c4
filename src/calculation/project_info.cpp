/*
 * Maps the flat argument lists of an entry point onto the nested ProjectInfoRefs, using pointers
 * only, so every reference still points at the caller's variables.
 */
#include "calculation/project_info.h"

namespace torvane::calculation {

ProjectInfoRefs ProjectInfoFromArguments(
    const std::array<std::int16_t*, kProjectInfoNumberCount>& numbers,
    std::span<BSTR* const, kProjectInfoTextCount> texts) {
  ProjectInfoRefs info{};
  info.skipFlag = numbers[0];
  for (std::size_t i = 0; i < kHeaderTextCount; ++i) info.headerTexts[i] = texts[i];
  // Revision n takes numbers 1 + 2n and 2 + 2n. Its texts start after the nine header texts, at 9
  // + 4n. For n = 1 that is numbers 3 and 4 and texts 13 to 16.
  for (std::size_t n = 0; n < kRevisionCount; ++n) {
    ProjectInfoRefs::Revision& revision = info.revisions[n];
    revision.included = numbers[1 + 2 * n];
    revision.number = numbers[2 + 2 * n];
    for (std::size_t i = 0; i < kRevisionTextCount; ++i)
      revision.texts[i] = texts[kHeaderTextCount + n * kRevisionTextCount + i];
  }
  return info;
}

}  // namespace torvane::calculation
