// The life cycle of the project-information form fmProInf: each instance's
// record, the default instance, the fitting at Initialize, the refusal of the
// form's own close control, and forgetting the default instance at the end.
#pragma once

#include <cstdint>

#include "runtime/operation_table.h"

namespace torvane::project_info {

// The form's height and width limits for its scroll bars.
constexpr std::int32_t kFormHeightLimit = 400;
constexpr std::int32_t kFormWidthLimit = 600;

// The first instance to initialise while there is none becomes the default
// instance; every instance is fitted to the screen.
void OnFormInitialize(FormInstanceRecord* record);
// Close mode 0 (the form's own close control) shows a notice and cancels the close.
void OnFormQueryClose(FormInstanceRecord* record, std::int16_t& cancel, std::int16_t& closeMode);
// Forgets the default instance when it is this one, and gives the record back.
void OnFormTerminate(FormInstanceRecord* record);
// The record's destructor, called by the host runtime when it disposes of the
// record: frees its texts and forgets the default instance when it is this one.
void DestroyFormInstanceRecord(FormInstanceRecord* record);

}  // namespace torvane::project_info
