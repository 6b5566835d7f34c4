// The click handlers that keep the revision table and Skip consistent.
#pragma once

#include "runtime/operation_table.h"

namespace torvane::project_info {

// Skip ticked: every text and combo box of the form is emptied; check boxes,
// captions and enabled states stay.
void OnSkipClick(FormInstanceRecord* form);
// Revision row N (1 to 3): the later rows are unticked first (their own
// handlers run nested); unticked, the row's caption becomes "N", its texts are
// emptied and its boxes and the later check boxes disabled; ticked, the next
// check box is enabled (the one after it disabled), the caption becomes "Y" and
// the row's boxes are enabled with their texts kept.
void OnRevision1Click(FormInstanceRecord* form);
void OnRevision2Click(FormInstanceRecord* form);
void OnRevision3Click(FormInstanceRecord* form);

}  // namespace torvane::project_info
