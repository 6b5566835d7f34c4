// What the workbook runs when it opens: the host locked down and in full
// screen, the two guide pages, the form loaded and the question whether to
// keep the data last saved; then the design-code and comment-character lists.
#pragma once

namespace torvane::workbook {

void StartApplication();

}  // namespace torvane::workbook
