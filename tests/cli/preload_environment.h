// The environment that preloads one of the tests' libraries (tests/preload)
// into the front end, with that library's settings, for as long as the object
// lives; the environment is then as it was.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace cli_test {

class PreloadEnvironment {
 public:
  using Settings = std::vector<std::pair<std::string, std::string>>;

  PreloadEnvironment(const std::string& library, const Settings& settings) {
    for (const auto& [name, value] : settings) Set(name, value);
    // Under an emulator the program it runs gets the library, not the emulator.
    Set(std::string(TORVANE_EMULATOR).empty() ? "LD_PRELOAD" : "QEMU_SET_ENV",
        std::string(TORVANE_EMULATOR).empty() ? library : "LD_PRELOAD=" + library);
    // A sanitized build's runtime takes a library loaded before it.
    const char* asan = std::getenv("ASAN_OPTIONS");
    Set("ASAN_OPTIONS", std::string(asan ? asan : "") + ":verify_asan_link_order=0");
  }
  ~PreloadEnvironment() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
  }
  PreloadEnvironment(const PreloadEnvironment&) = delete;
  PreloadEnvironment& operator=(const PreloadEnvironment&) = delete;

 private:
  void Set(const std::string& name, const std::string& value) {
    const char* old = std::getenv(name.c_str());
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    ::setenv(name.c_str(), value.c_str(), 1);
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace cli_test
