// Binds this test program's copy of the library to a fake workbook for one test.
#pragma once

#include <gtest/gtest.h>

#include "frame/program_state.h"
#include "support/fake_host.h"

extern "C" std::int32_t TORVANE_STDCALL SetThisWorkbook(IDispatch* workbook);
extern "C" void TORVANE_STDCALL TearDown();

namespace frame_test {

class BoundLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    application = automation::MakeObject<FakeApplication>();
    workbook = automation::MakeObject<FakeWorkbook>(application, 0);
    ASSERT_EQ(SetThisWorkbook(workbook.get()), 1);
  }
  void TearDown() override { ::TearDown(); }

  automation::ObjectRef<FakeApplication> application;
  automation::ObjectRef<FakeWorkbook> workbook;
};

}  // namespace frame_test
