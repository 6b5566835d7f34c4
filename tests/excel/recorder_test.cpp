// The recording of host calls and the failures a test injects.
#include <gmock/gmock.h>

#include "support/host_calls.h"

namespace excel::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using RecorderTest = HostFixture;

// Five calls are made here: two Worksheets gets, a Cells get, a Value put and a Copy method whose
// After argument is named. Each described call names its object by type and identity, then the
// member, the call kind and each argument's variant type. The Integer helper shows up as I2.
TEST_F(RecorderTest, RecordsEveryCallWithItsObjectMemberKindAndArgumentTypes) {
  Recorder& recorder = application->recorder();
  // Clearing first keeps the listing down to the five calls below.
  recorder.clear();
  Held sheet = Object(Get(app(), u"Worksheets", {Text(u"Load Cases")}));
  Put(Object(Get(sheet, u"Cells", {Integer(3), Integer(1)})), u"Value", Text(u"x"));
  Try(Object(Get(app(), u"Worksheets", {Text(u"Master")})), u"Copy", InvokeKind::Method, {},
      {{u"After", ObjectArgument(sheet)}});
  EXPECT_THAT(
      recorder.describedCalls(),
      ElementsAre("Application.Worksheets get (BSTR \"Load Cases\")",
                  "Worksheet \"Load Cases\".Cells get (I2 3, I2 1)",
                  "Range \"Load Cases!A3\".Value put (BSTR \"x\")",
                  "Application.Worksheets get (BSTR \"Master\")",
                  "Worksheet \"Master\".Copy method (After:=DISPATCH Worksheet \"Load Cases\")"));
  // Index 2 is the third recorded call, which is the Value put on A3.
  const RecordedCall& put = recorder.calls()[2];
  EXPECT_EQ(put.kind, InvokeKind::PropertyPut);
  EXPECT_EQ(put.arguments.at(0).type, VT_BSTR);
  // The lowercase member name still matches both Worksheets gets (calls 0 and 3), so callsOf
  // ignores case.
  EXPECT_EQ(recorder.callsOf(u"worksheets").size(), 2u);
}

// A member the object lacks fails with 438, and the failed call is still recorded, with "failed
// 438" added to its description.
TEST_F(RecorderTest, AFailedCallIsRecordedWithItsErrorNumber) {
  Recorder& recorder = application->recorder();
  recorder.clear();
  const Outcome unknown = Try(app(), u"NoSuchMember", InvokeKind::PropertyGet, {});
  EXPECT_EQ(unknown.number, 438);
  EXPECT_THAT(recorder.describedCalls(), ElementsAre("Application.NoSuchMember get () failed 438"));
}

// Counting starts at this call. Call 1 is the Worksheets get and it succeeds; call 2, the Name
// get, fails. The Name get afterwards returns the real name, so the injection fires only once.
TEST_F(RecorderTest, TheNthCallFromNowFailsOnceWithTheGivenError) {
  Recorder& recorder = application->recorder();
  recorder.failCall(2, 1004, u"injected");
  Held sheet = Object(Get(app(), u"Worksheets", {Text(u"Load Cases")}));
  const Outcome second = Try(sheet, u"Name", InvokeKind::PropertyGet, {});
  EXPECT_EQ(second.number, 1004);
  EXPECT_EQ(second.description, u"injected");
  EXPECT_EQ(TextOf(Get(sheet, u"Name")), u"Load Cases");
}

TEST_F(RecorderTest, EveryCallOfAMemberOnAnObjectFailsUntilCleared) {
  Recorder& recorder = application->recorder();
  // The failure is keyed by object type, object identity ("Load Cases!B4") and member. It hits
  // both the put and the get on that member, every time.
  recorder.failMember(u"Range", u"Load Cases!B4", u"Value", 1004, u"cell locked");
  IDispatch* sheet = sheetObject(u"Load Cases");
  Held b4 = Object(Get(sheet, u"Range", {Text(u"B4")}));
  Held b5 = Object(Get(sheet, u"Range", {Text(u"B5")}));
  EXPECT_EQ(Try(b4, u"Value", InvokeKind::PropertyPut, {Text(u"x")}).number, 1004);
  EXPECT_EQ(Try(b4, u"Value", InvokeKind::PropertyGet, {}).description, u"cell locked");
  // The same member on another Range (B5) is unaffected.
  Put(b5, u"Value", Text(u"y"));
  EXPECT_EQ(book->sheet(u"Load Cases")->value(4, 2).type(), VT_EMPTY);  // nothing was written

  // By type alone: every sheet's Delete.
  recorder.failMember(u"Worksheet", u"", u"Delete", 1004, u"protected");
  // An empty identity matches every Worksheet, so Master's Delete fails even though the rule did
  // not name Master.
  EXPECT_EQ(Try(sheetObject(u"Master"), u"Delete", InvokeKind::Method, {}).number, 1004);
  EXPECT_NE(book->sheet(u"Master"), nullptr);
  recorder.clearFailures();
  // Once the failures are cleared, the put to B4 that failed before has to go through.
  Put(b4, u"Value", Text(u"x"));
}

TEST_F(RecorderTest, OnlyTheNthCallOfAMemberFailsOnce) {
  Recorder& recorder = application->recorder();
  recorder.failMemberCall(u"Worksheet", u"Load Cases", u"Name", 2, 1004, u"second name");
  IDispatch* loadCases = sheetObject(u"Load Cases");
  Get(sheetObject(u"Master"), u"Name");  // another object: not counted
  Get(loadCases, u"Name");
  const Outcome second = Try(loadCases, u"Name", InvokeKind::PropertyGet, {});
  EXPECT_EQ(second.number, 1004);
  EXPECT_EQ(second.description, u"second name");
  EXPECT_EQ(TextOf(Get(loadCases, u"Name")), u"Load Cases");

  // Two such failures count the same calls: the first and the third fail.
  recorder.failMemberCall(u"", u"", u"Name", 1, 9, u"first");
  recorder.failMemberCall(u"", u"", u"Name", 3, 9, u"third");
  EXPECT_EQ(Try(loadCases, u"Name", InvokeKind::PropertyGet, {}).description, u"first");
  Get(loadCases, u"Name");
  EXPECT_EQ(Try(loadCases, u"Name", InvokeKind::PropertyGet, {}).description, u"third");
  Get(loadCases, u"Name");
}

// With recording off, calls() stays empty, but callCount still rises by 3 and failCall(3) still
// hits the third Name get.
TEST_F(RecorderTest, RecordingOffStoresNothingButStillCountsForInjection) {
  Recorder& recorder = application->recorder();
  recorder.clear();
  recorder.setRecording(false);
  const std::uint64_t before = recorder.callCount();
  recorder.failCall(3, 13, u"third");
  IDispatch* sheet = sheetObject(u"Load Cases");
  Get(sheet, u"Name");
  Get(sheet, u"Name");
  EXPECT_EQ(Try(sheet, u"Name", InvokeKind::PropertyGet, {}).number, 13);
  EXPECT_EQ(recorder.callCount(), before + 3);
  EXPECT_THAT(recorder.calls(), IsEmpty());
}

}  // namespace
}  // namespace excel::testing
