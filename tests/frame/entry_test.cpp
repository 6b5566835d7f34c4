// Entry points: text references made from VARIANT arguments, and the error
// value of function entries.
#include <string>
#include <vector>

#include "frame/entry_arguments.h"
#include "frame/entry_point.h"
#include "support/bound_library.h"

// Declares i3dxlrogskfxut0 as an entry taking a form; the tests call it as the form's Initialize
// entry, which makes the form's record.
TORVANE_DECLARE_ENTRY(void, i3dxlrogskfxut0, i6upiyr2u7i8hx, (IDispatch * form));

namespace frame_test {
namespace {

namespace frame = torvane::frame;

using Entries = BoundLibrary;

// While it lives, the library runs on a copy of the bound runtime table whose
// frame, trap and form-record operations note their calls before they run.
class RecordedOperations {
 public:
  // real_ is declared before copy_, so it is built first and copy_ starts as an exact copy of the
  // table bound at this point.
  RecordedOperations() : real_(*torvane::host::Operations()), copy_(real_) {
    // seen_ is static and shared, so notes left by an earlier instance are cleared here.
    seen_.clear();
    // The hooks below capture nothing, so they convert to plain function pointers the table can
    // hold; they reach the real operations through this static pointer instead, and a second live
    // instance would repoint it and clear seen_.
    real = &real_;
    copy_.EnterProcedure = [](std::int32_t reserved) {
      seen_.push_back("EnterProcedure");
      return real->EnterProcedure(reserved);
    };
    copy_.LeaveProcedure = [] {
      seen_.push_back("LeaveProcedure");
      real->LeaveProcedure();
    };
    copy_.ArmErrorTrapEntry = [] {
      seen_.push_back("ArmErrorTrapEntry");
      return real->ArmErrorTrapEntry();
    };
    copy_.SetErrorTrapMode = [](std::int32_t mode) {
      seen_.push_back("SetErrorTrapMode " + std::to_string(mode));
      real->SetErrorTrapMode(mode);
    };
    copy_.RegisterSelfObject = [](IDispatch* form) {
      seen_.push_back("RegisterSelfObject");
      return real->RegisterSelfObject(form);
    };
    copy_.CreateInstanceRecord = [](IDispatch* form, std::int32_t size,
                                    FormInstanceRecord** record) {
      seen_.push_back("CreateInstanceRecord");
      return real->CreateInstanceRecord(form, size, record);
    };
    copy_.InstanceOfObject = [](IDispatch* form, FormInstanceRecord** record) {
      seen_.push_back("InstanceOfObject");
      return real->InstanceOfObject(form, record);
    };
    // From here the library calls copy_, so this object must outlive every call the test makes
    // through the library.
    torvane::host::BindOperations(&copy_);
  }
  RecordedOperations(const RecordedOperations&) = delete;
  RecordedOperations& operator=(const RecordedOperations&) = delete;
  ~RecordedOperations() { torvane::host::BindOperations(real); }

  // The first `count` operations noted.
  std::vector<std::string> first(std::size_t count) const {
    // min clamps the count: asking for 6 when only 4 were noted returns those 4.
    return {seen_.begin(),
            seen_.begin() + static_cast<std::ptrdiff_t>(std::min(count, seen_.size()))};
  }

 private:
  static inline const RuntimeOperationTable* real = nullptr;
  static inline std::vector<std::string> seen_;
  const RuntimeOperationTable real_;
  RuntimeOperationTable copy_;
};

// A form entry registers its form in its frame before it arms its trap; the
// form's Initialize entry makes the form's record under the armed trap and
// only then sets mode 1.
TEST_F(Entries, AFormEntryRegistersItsFormBeforeItArmsItsTrap) {
  RecordedOperations operations;
  frame::FormProcedureEntry(application.get(), [](FormInstanceRecord*) {});
  // Six notes cover this whole call, from entering the frame to leaving it, with mode 1 set before
  // the form's record is looked up.
  EXPECT_EQ(operations.first(6),
            (std::vector<std::string>{"EnterProcedure", "RegisterSelfObject", "ArmErrorTrapEntry",
                                      "SetErrorTrapMode 1", "InstanceOfObject", "LeaveProcedure"}));
}

TEST_F(Entries, TheFormsInitializeEntryMakesTheRecordBeforeModeOne) {
  RecordedOperations operations;
  i3dxlrogskfxut0(application.get());
  // Here CreateInstanceRecord falls between arming the trap and setting mode 1; only the first six
  // notes are compared.
  EXPECT_EQ(
      operations.first(6),
      (std::vector<std::string>{"EnterProcedure", "RegisterSelfObject", "ArmErrorTrapEntry",
                                "CreateInstanceRecord", "SetErrorTrapMode 1", "InstanceOfObject"}));
}

TEST_F(Entries, AByReferenceTextReceivesWhatTheProcedureAssigns) {
  BSTR callerText = SysAllocString(u"before");
  VARIANT byReference = automation::MakeEmpty();
  byReference.vt = VT_BYREF | VT_BSTR;
  // byReference points at the caller's own BSTR, so whatever is assigned through it replaces
  // callerText.
  byReference.pbstrVal = &callerText;
  automation::Variant byValue = automation::Variant::FromText(u"value");
  automation::Variant number = automation::Variant::FromLong(42);

  std::u16string seenNumber;
  frame::ProcedureEntry([&] {
    // texts[2] shows the number converted to text, 42 becoming u"42", while the checks below find
    // byValue and number unchanged after the assignments.
    frame::TextArguments<3> texts({&byReference, byValue.address(), number.address()});
    seenNumber = automation::View(*texts[2]);
    for (BSTR* text : texts.all()) {
      // Each old text is freed before its slot is reassigned; for the by-reference slot this frees
      // "before".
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
  // An object argument cannot be made into text, so building TextArguments ends the call and the
  // line setting ran is never reached.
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
  // The host refuses Fail, so the function entry gives VT_ERROR with scode 2015 instead of a
  // value.
  VARIANT failed = frame::FunctionEntry(
      [&] { return frame::Application()[torvane::host::Arg(fail.get())].get(); });
  EXPECT_EQ(failed.vt, VT_ERROR);
  EXPECT_EQ(failed.scode, 2015);
}

}  // namespace
}  // namespace frame_test
