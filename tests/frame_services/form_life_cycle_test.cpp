// The life cycle of fmProInf: the record of each instance, the default
// instance, the fitting at Initialize, the guard of the close control.
#include "project_info/form_life_cycle.h"

#include "frame/form_records.h"
#include "frame/program_state.h"
#include "services_workbook.h"

namespace services_test {
namespace {

namespace frame = torvane::frame;
using FormLifeCycle = ServicesWorkbook;

// The const_cast only lets callers pass a const form reference to FormInstanceOf, which takes a
// non-const pointer.
FormInstanceRecord* RecordOf(const excel::UserForm& form) {
  return frame::FormInstanceOf(const_cast<excel::UserForm*>(&form));
}

// The default-instance slot goes to the first fmProInf made and stays with it while later
// instances load and unload. Every instance, not only the first, gets the same fitting at
// Initialize: start-up position 0, left 420, top 190 and scroll height 440.
TEST_F(FormLifeCycle, TheFirstInstanceBecomesTheDefaultAndEveryInstanceIsFitted) {
  Ref<excel::UserForm> first = newProjectInfoForm();
  FormInstanceRecord* record = RecordOf(*first);
  EXPECT_EQ(frame::ProjectInfoFormInstance(), record);
  EXPECT_EQ(record->form, first.get());
  // The record points back at its form and at DestroyFormInstanceRecord, the routine the last test
  // calls directly to tear a record down.
  EXPECT_EQ(record->destroy, &torvane::project_info::DestroyFormInstanceRecord);
  EXPECT_EQ(automation::View(record->controlsText), u"Controls");
  EXPECT_EQ(first->startUpPosition, 0);
  EXPECT_DOUBLE_EQ(first->bounds.left, 420);
  EXPECT_DOUBLE_EQ(first->bounds.top, 190);
  EXPECT_EQ(first->scrollHeight, 440);

  Ref<excel::UserForm> second = newProjectInfoForm();
  EXPECT_EQ(frame::ProjectInfoFormInstance(), record);
  EXPECT_DOUBLE_EQ(second->bounds.left, 420);

  // Unloading the later instance leaves the default untouched; only unloading the first form
  // clears the slot to null.
  second->unload();
  EXPECT_EQ(frame::ProjectInfoFormInstance(), record);
  first->unload();
  EXPECT_EQ(frame::ProjectInfoFormInstance(), nullptr);
}

// Close mode 0 is the form's own close control. Whether the user answers OK or Cancel to the
// notice, unload returns false and the form stays loaded. Mode 1 goes through without a box, so
// exactly two boxes remain, one per reply.
TEST_F(FormLifeCycle, TheFormsOwnCloseControlIsRefusedWhateverTheAnswer) {
  Ref<excel::UserForm> form = newProjectInfoForm();
  form->show();
  for (int reply : {IDOK, IDCANCEL}) {
    answer({reply});
    EXPECT_FALSE(form->unload(0));
    EXPECT_TRUE(form->loaded());
    EXPECT_EQ(boxes().back().prompt, u"Use the workbook close button to exit, not this control.");
  }
  EXPECT_TRUE(form->unload(1));
  EXPECT_EQ(boxes().size(), 2u);
}

// Destroying a record that is not the default nulls its form pointer, frees both texts (including
// one filled here as the runtime would) and leaves the default slot alone. A second destroy of the
// same record and a destroy of null are no-ops. Destroying the default record empties the slot.
TEST_F(FormLifeCycle, TheDestructorFreesTheTextsOnceAndForgetsOnlyItsOwnInstance) {
  Ref<excel::UserForm> first = newProjectInfoForm();
  Ref<excel::UserForm> second = newProjectInfoForm();
  FormInstanceRecord* defaultRecord = frame::ProjectInfoFormInstance();
  FormInstanceRecord* other = RecordOf(*second);
  other->secondText = SysAllocString(u"runtime's own");

  torvane::project_info::DestroyFormInstanceRecord(other);
  EXPECT_EQ(other->form, nullptr);
  EXPECT_EQ(other->controlsText, nullptr);
  EXPECT_EQ(other->secondText, nullptr);
  EXPECT_EQ(frame::ProjectInfoFormInstance(), defaultRecord);
  torvane::project_info::DestroyFormInstanceRecord(other);  // nothing left to do
  torvane::project_info::DestroyFormInstanceRecord(nullptr);

  torvane::project_info::DestroyFormInstanceRecord(defaultRecord);
  EXPECT_EQ(frame::ProjectInfoFormInstance(), nullptr);
  other->form = second.get();  // as the runtime had it, so that its Terminate can end it
  defaultRecord->form = first.get();
}

}  // namespace
}  // namespace services_test
