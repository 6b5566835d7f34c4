// How a builder runs its statements: one before the outputs, then one per
// output in parameter order, each output replaced only once it is fully built,
// so that under a resume-next runner a failure costs that one output alone.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "strings/allocation_failure.h"
#include "strings/builder_fixture.h"
#include "strings/builders.h"

namespace strings_test {
namespace {

using namespace torvane::strings;

// Indexes the fixture array by the id's numeric value, so it relies on kExpectedBuilders being
// listed in BuilderId order.
const ExpectedBuilder& Builder(BuilderId id) {
  return kExpectedBuilders[static_cast<int>(id)];
}

// Skips a failing statement and counts it, as the resume-next error mode does.
struct ResumeNextRunner {
  // Counts the statements whose std::exception was swallowed. Other exception types still
  // propagate.
  int failures = 0;
  // Runs inside the try before each statement, so it can arm an allocation failure that the
  // statement then hits.
  std::function<void()> beforeEach = [] {};

  // The returned runner captures this, so the ResumeNextRunner must outlive the RunBuilder call
  // that uses it.
  StepRunner Runner() {
    return [this](const std::function<void()>& statement) {
      try {
        beforeEach();
        statement();
      } catch (const std::exception&) {
        ++failures;
      }
      // Disarms any failure the statement did not consume, so it cannot leak into the next
      // statement.
      StopFailingAllocations();
    };
  }
};

// Checks every output against the fixture's expected text, except the positions in unchanged.
void ExpectOutputsBuiltExcept(const ParameterBlock& block, const Row& row,
                              const std::set<int>& unchanged) {
  for (const auto& [position, text] : ExpectedOutputs(block.builder(), row)) {
    if (unchanged.contains(position)) continue;
    EXPECT_EQ(Narrow(block.Text(position)), Narrow(text)) << "output " << position;
  }
}

// Snapshots the raw BSTR pointers around each statement, which detects a replaced string rather
// than a changed text. For example, PairHeaders has 38 parameters and first output 18. That gives
// 21 outputs and 22 statements: statement 0 changes nothing and statement i changes only position
// 17 + i.
TEST(BuilderSteps, BeforeStatementThenOneOutputPerStatementInParameterOrder) {
  const Row row = DistinctRow("1234567");
  for (const ExpectedBuilder& builder : kExpectedBuilders) {
    SCOPED_TRACE(std::string(builder.name));
    ParameterBlock block(builder);
    block.Fill(row);
    std::vector<std::vector<int>> changedPerStatement;
    bool beforeRan = false;
    const BuilderHooks hooks{{},
                             [&] { beforeRan = true; },
                             [&](const std::function<void()>& statement) {
                               std::vector<BSTR> previous;
                               // References start at parameter 2, so position p is compared with
                               // previous[p - 2].
                               for (int p = 2; p <= builder.parameterCount; ++p) {
                                 previous.push_back(block.Raw(p));
                               }
                               statement();
                               std::vector<int> changed;
                               for (int p = 2; p <= builder.parameterCount; ++p) {
                                 if (block.Raw(p) != previous[p - 2]) changed.push_back(p);
                               }
                               changedPerStatement.push_back(changed);
                             }};
    RunBuilder(BuilderOf(builder.id), block.References(), hooks);

    EXPECT_TRUE(beforeRan);
    const int outputs = builder.parameterCount - builder.firstOutput + 1;
    ASSERT_EQ(changedPerStatement.size(), static_cast<std::size_t>(outputs + 1));
    EXPECT_TRUE(changedPerStatement[0].empty());
    for (int i = 1; i <= outputs; ++i) {
      EXPECT_EQ(changedPerStatement[i], std::vector<int>{builder.firstOutput + i - 1});
    }
    ExpectOutputsBuiltExcept(block, row, {});
  }
}

// For every output position, exactly one allocation failure is armed, in the statement that builds
// that output. That output must keep its old BSTR pointer and its "old <n>" text while all other
// outputs are still built.
TEST(BuilderSteps, FailureWhileJoiningLeavesThatOutputAndBuildsTheNext) {
  const Row row = DistinctRow("1234567");
  for (BuilderId id : {BuilderId::PairHeaders, BuilderId::QuintupleStrings}) {
    const ExpectedBuilder& builder = Builder(id);
    for (int failing = builder.firstOutput; failing <= builder.parameterCount; ++failing) {
      SCOPED_TRACE(std::string(builder.name) + " output " + std::to_string(failing));
      ParameterBlock block(builder);
      block.Fill(row);
      const BSTR old = block.Raw(failing);
      ResumeNextRunner resumeNext;
      int statement = 0;
      // The counter advances on every statement. Statement 0 is the before statement, so output
      // firstOutput is built by statement 1.
      resumeNext.beforeEach = [&] {
        // Statement 0 switches screen updating off; statement i builds output i.
        if (statement++ == failing - builder.firstOutput + 1) FailNextAllocation();
      };
      RunBuilder(BuilderOf(id), block.References(), {{}, [] {}, resumeNext.Runner()});

      EXPECT_EQ(resumeNext.failures, 1);
      EXPECT_EQ(block.Raw(failing), old);
      EXPECT_EQ(Narrow(block.Text(failing)), "old " + std::to_string(failing));
      ExpectOutputsBuiltExcept(block, row, {failing});
    }
  }
}

// Reference index 27 - 2 is parameter 27. Only that output's statement fails, and all others still
// complete.
TEST(BuilderSteps, OutputWithoutVariableFailsAloneUnderResumeNext) {
  const Row row = DistinctRow("1234567");
  ParameterBlock block(Builder(BuilderId::SextupleStrings));
  block.Fill(row);
  block.References()[27 - 2] = nullptr;
  ResumeNextRunner resumeNext;
  RunBuilder(BuilderOf(BuilderId::SextupleStrings), block.References(),
             {{}, {}, resumeNext.Runner()});
  EXPECT_EQ(resumeNext.failures, 1);
  ExpectOutputsBuiltExcept(block, row, {27});
}

// With no runner, the invalid_argument from the null reference at parameter 25 leaves RunBuilder.
// Output 26, built after it, keeps its old text.
TEST(BuilderSteps, WithoutRunnerAFailureLeavesTheBuilder) {
  ParameterBlock block(Builder(BuilderId::SeptupleStrings));
  block.Fill(DistinctRow("1234567"));
  block.References()[25 - 2] = nullptr;
  EXPECT_THROW(RunBuilder(BuilderOf(BuilderId::SeptupleStrings), block.References()),
               std::invalid_argument);
  EXPECT_EQ(Narrow(block.Text(26)), "old 26");
}

// The before statement throws inside the runner, which counts it as the one failure. Every output
// is still built afterwards.
TEST(BuilderSteps, FailingBeforeStatementStillBuildsEveryOutput) {
  const Row row = DistinctRow("247");
  ParameterBlock block(Builder(BuilderId::TripleHeaders));
  block.Fill(row);
  ResumeNextRunner resumeNext;
  RunBuilder(
      BuilderOf(BuilderId::TripleHeaders), block.References(),
      {{}, [] { throw std::runtime_error("screen updating refused"); }, resumeNext.Runner()});
  EXPECT_EQ(resumeNext.failures, 1);
  ExpectOutputsBuiltExcept(block, row, {});
}

// The hook pieces replace the default joining pieces. The third piece ("_") appears in both the
// header and the factor string, as these exact texts show.
TEST(BuilderSteps, JoinsWithThePiecesOfTheHooks) {
  ParameterBlock block(Builder(BuilderId::SingleCaseStrings));
  block.Fill(DistinctRow("3"));
  RunBuilder(BuilderOf(BuilderId::SingleCaseStrings), block.References(),
             {{u"<comb>", u"[", u"_", u"]", u"&"}, {}, {}});
  EXPECT_EQ(Narrow(block.Text(27)), "#<comb>C9[F3_T3]");
  EXPECT_EQ(Narrow(block.Text(34)), "N3_F3");
}

// PairHeaders needs 37 references (parameters 2 to 38), and only 36 are given. The count is
// rejected before the before hook runs, and no output is touched.
TEST(BuilderSteps, WrongNumberOfTextsRunsNothing) {
  ParameterBlock block(Builder(BuilderId::PairHeaders));
  block.Fill(DistinctRow("12"));
  bool beforeRan = false;
  const std::span<BSTR* const> tooFew(block.References().data(), 36);
  EXPECT_THROW(
      RunBuilder(BuilderOf(BuilderId::PairHeaders), tooFew, {{}, [&] { beforeRan = true; }, {}}),
      std::invalid_argument);
  EXPECT_FALSE(beforeRan);
  EXPECT_EQ(Narrow(block.Text(18)), "old 18");
}

// The flat builders hand their texts, in order, to the procedure they are made with.
std::vector<BSTR*> handedTexts;
// These globals hold what RecordingProcedure last received and are shared by every test in this
// file.
BuilderId handedId{};

void RecordingProcedure(BuilderId id, std::span<BSTR* const> texts) {
  handedId = id;
  handedTexts.assign(texts.begin(), texts.end());
}

// The septuple's flat form takes the counter and then 25 text references (parameters 2 to 26).
// Only the texts reach the procedure, in parameter order, together with the template's id.
TEST(BuilderSteps, FlatBuilderHandsItsTextsToItsProcedure) {
  ParameterBlock block(Builder(BuilderId::SeptupleStrings));
  VARIANT counter{};
  std::vector<BSTR*>& texts = block.References();
  FlatBuilder<BuilderId::SeptupleStrings, &RecordingProcedure>::Call(
      &counter, texts[0], texts[1], texts[2], texts[3], texts[4], texts[5], texts[6], texts[7],
      texts[8], texts[9], texts[10], texts[11], texts[12], texts[13], texts[14], texts[15],
      texts[16], texts[17], texts[18], texts[19], texts[20], texts[21], texts[22], texts[23],
      texts[24]);
  EXPECT_EQ(handedId, BuilderId::SeptupleStrings);
  EXPECT_EQ(handedTexts, texts);
}

}  // namespace
}  // namespace strings_test
