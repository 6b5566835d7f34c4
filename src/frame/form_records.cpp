/*
 * Wraps the runtime's form instance record operations. Each call reaches the runtime through
 * Ops(), so it throws a HostError when the library is not bound; creating and looking up a record
 * also turn a failing status into an exception through Check.
 */
#include "frame/form_records.h"

namespace torvane::frame {

namespace {

// A record is five pointer-sized words.
constexpr std::int32_t kRecordSize = 5 * static_cast<std::int32_t>(sizeof(void*));

}  // namespace

FormInstanceRecord* CreateFormInstanceRecord(IDispatch* form) {
  FormInstanceRecord* record = nullptr;
  host::Check(host::Ops().CreateInstanceRecord(form, kRecordSize, &record));
  return record;
}

FormInstanceRecord* FormInstanceOf(IDispatch* form) {
  FormInstanceRecord* record = nullptr;
  host::Check(host::Ops().InstanceOfObject(form, &record));
  return record;
}

void ReleaseFormInstanceRef(FormInstanceRecord*& record) {
  host::Ops().ReleaseInstanceRef(&record);
}

}  // namespace torvane::frame
