// The two pages that the start-up shows before the form: the user guide and
// the introduction, each one text built from the stored pieces.
#pragma once

#include "host/host.h"

namespace torvane::workbook {

host::Value UserGuidePage();
host::Value IntroductionPage();

}  // namespace torvane::workbook
