// The name of the PDF file: the member designation followed by ".pdf", in the
// workbook's folder. The member designation is typed by the user (or restored
// from stored defaults), so before it names a file it must be a plain file
// name that stays in that folder.
#pragma once

#include <optional>

#include "frame/text_ids.h"
#include "platform/automation/types.h"

namespace torvane::calculation {

// What makes `designation` unfit to name the file, as the message to show, or
// nothing when it is a plain file name: not "." or "..", no folder separator,
// none of : * ? " < > | and no control character.
std::optional<TextId> MemberDesignationProblem(BSTR designation);

}  // namespace torvane::calculation
