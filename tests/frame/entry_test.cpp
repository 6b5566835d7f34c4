// Entry points: text references made from VARIANT arguments, and the error
// value of function entries.
#include "frame/entry_point.h"
#include "support/bound_library.h"

namespace frame_test {
namespace {

namespace frame = torvane::frame;

using Entries = BoundLibrary;

TEST_F(Entries, AByReferenceTextReceivesWhatTheProcedureAssigns) {
  BSTR callerText = SysAllocString(u"before");
  VARIANT byReference = automation::MakeEmpty();
  byReference.vt = VT_BYREF | VT_BSTR;
  byReference.pbstrVal = &callerText;
  automation::Variant byValue = automation::Variant::FromText(u"value");
  automation::Variant number = automation::Variant::FromLong(42);

  std::u16string seenNumber;
  frame::ProcedureEntry([&] {
    frame::TextArguments<3> texts({&byReference, byValue.address(), number.address()});
    seenNumber = automation::View(*texts[2]);
    for (BSTR* text : texts.all()) {
      SysFreeString(*text);
      *text = SysAllocString(u"assigned");
    }
  });
  EXPECT_EQ(automation::View(callerText), u"assigned");
  EXPECT_EQ(automation::View(byValue.get().bstrVal), u"value");
  EXPECT_EQ(number.get().lVal, 42);
  EXPECT_EQ(seenNumber, u"42");
  SysFreeString(callerText);
}

TEST_F(Entries, ATextArgumentThatCannotBeMadeEndsTheCallBeforeTheProcedure) {
  automation::Variant object = automation::Variant::FromObject(application.get());
  bool ran = false;
  frame::ProcedureEntry([&] {
    frame::TextArguments<1> texts({object.address()});
    ran = true;
  });
  EXPECT_FALSE(ran);
}

TEST_F(Entries, AFunctionEntryGivesItsResultOrTheErrorValue) {
  VARIANT ok = frame::FunctionEntry([] { return automation::Variant::FromDouble(0.75); });
  EXPECT_EQ(ok.vt, VT_R8);
  EXPECT_EQ(ok.dblVal, 0.75);

  automation::Text fail(u"Fail");
  VARIANT failed = frame::FunctionEntry(
      [&] { return frame::Application()[torvane::host::Arg(fail.get())].get(); });
  EXPECT_EQ(failed.vt, VT_ERROR);
  EXPECT_EQ(failed.scode, 2015);
}

}  // namespace
}  // namespace frame_test
