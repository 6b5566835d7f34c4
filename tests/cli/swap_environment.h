// The environment that makes the preloaded swap library (tests/preload) swap
// a file of the front end's for another at one chosen stat or open of its
// path, for as long as the object lives.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace cli_test {

class SwapEnvironment {
 public:
  // Watches the paths ending in `name`, logs each access to `log`, and at
  // access `at` (1 for the first; 0 for none) renames `from` over the path.
  SwapEnvironment(const std::string& name, const std::filesystem::path& log, int at,
                  const std::filesystem::path& from) {
    Set("PATH_SWAP_NAME", name);
    Set("PATH_SWAP_LOG", log.string());
    Set("PATH_SWAP_AT", std::to_string(at));
    Set("PATH_SWAP_FROM", from.string());
    const std::string preload = TORVANE_PATH_SWAP_FILE;
    // Under an emulator the program it runs gets the library, not the emulator.
    Set(std::string(TORVANE_EMULATOR).empty() ? "LD_PRELOAD" : "QEMU_SET_ENV",
        std::string(TORVANE_EMULATOR).empty() ? preload : "LD_PRELOAD=" + preload);
    // A sanitized build's runtime takes a library loaded before it.
    const char* asan = std::getenv("ASAN_OPTIONS");
    Set("ASAN_OPTIONS", std::string(asan ? asan : "") + ":verify_asan_link_order=0");
  }
  ~SwapEnvironment() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
  }
  SwapEnvironment(const SwapEnvironment&) = delete;
  SwapEnvironment& operator=(const SwapEnvironment&) = delete;

 private:
  void Set(const std::string& name, const std::string& value) {
    const char* old = std::getenv(name.c_str());
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    ::setenv(name.c_str(), value.c_str(), 1);
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace cli_test
