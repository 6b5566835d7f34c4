// The host runtime's records of the workbook's form objects: the procedures
// of a form receive its record, whose first field is the form object.
#pragma once

#include "host/host.h"

namespace torvane::frame {

// Makes the record of a form object (or finds the one made before).
FormInstanceRecord* CreateFormInstanceRecord(IDispatch* form);
// The record of a form object.
FormInstanceRecord* FormInstanceOf(IDispatch* form);
// Gives a reference to a record back to the runtime, which disposes of the
// record with its last reference; `record` is left null.
void ReleaseFormInstanceRef(FormInstanceRecord*& record);

}  // namespace torvane::frame
