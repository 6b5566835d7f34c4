// The environment that makes the preloaded swap library (tests/preload) swap
// a file of the front end's for another at one chosen stat or open of its
// path, for as long as the object lives.
#pragma once

#include <filesystem>
#include <string>

#include "preload_environment.h"

namespace cli_test {

class SwapEnvironment : public PreloadEnvironment {
 public:
  // Watches the paths ending in `name`, logs each access to `log`, and at
  // access `at` (1 for the first; 0 for none) renames `from` over the path.
  SwapEnvironment(const std::string& name, const std::filesystem::path& log, int at,
                  const std::filesystem::path& from)
      : PreloadEnvironment(TORVANE_PATH_SWAP_FILE, {{"PATH_SWAP_NAME", name},
                                                    {"PATH_SWAP_LOG", log.string()},
                                                    {"PATH_SWAP_AT", std::to_string(at)},
                                                    {"PATH_SWAP_FROM", from.string()}}) {}
};

}  // namespace cli_test
