// The commands of the front end.
#pragma once

#include <ostream>
#include <span>
#include <string_view>

namespace torvane_cli {

// Exit status: 0 done; 1 the calculation ended otherwise (check failed,
// cancelled, or the combinations made but the PDF asked for not written) or
// the host had no memory to read the logo; 2 bad usage or input, nothing run.
int Run(std::span<const std::string_view> arguments, std::ostream& out, std::ostream& err);

}  // namespace torvane_cli
