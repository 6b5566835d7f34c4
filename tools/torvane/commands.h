// The commands of the front end.
#pragma once

#include <ostream>
#include <span>
#include <string_view>

namespace torvane_cli {

// Exit status: 0 done; 1 the calculation ended otherwise (check failed,
// cancelled, or the combinations made but the PDF asked for not written), the
// library or its runtime did not load, or memory ran out (the host's for the
// logo, or anywhere "torvane: out of memory"), no fault of the input; 2 bad
// usage or input, nothing run. Every
// text a message repeats of the input is shown as ShownText shows it.
int Run(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err);

}  // namespace torvane_cli
