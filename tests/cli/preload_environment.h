// Environments for the front end's runs, each for as long as its object
// lives, after which the environment is as it was: one that preloads one of
// the tests' libraries (tests/preload) with that library's settings, and one
// in which fontconfig keeps its cache in a folder of the test's own.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace cli_test {

// Variables set, each put back as it was at the end.
class EnvironmentSettings {
 public:
  EnvironmentSettings() = default;
  ~EnvironmentSettings() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        ::setenv(name.c_str(), value->c_str(), 1);
      } else {
        ::unsetenv(name.c_str());
      }
    }
  }
  EnvironmentSettings(const EnvironmentSettings&) = delete;
  EnvironmentSettings& operator=(const EnvironmentSettings&) = delete;

 protected:
  void Set(const std::string& name, const std::string& value) {
    const char* old = std::getenv(name.c_str());
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    ::setenv(name.c_str(), value.c_str(), 1);
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

class PreloadEnvironment : public EnvironmentSettings {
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
};

// fontconfig short of memory may save an empty cache of a font folder it
// could not read, which every later program on the machine would then read:
// a run that may run short keeps its cache in `folder`, with the configuration
// it would have read otherwise (the caller's FONTCONFIG_FILE or
// FONTCONFIG_PATH, else the machine's).
class OwnFontCache : public EnvironmentSettings {
 public:
  explicit OwnFontCache(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder / "cache");
    std::ofstream(folder / "fonts.conf")
        << "<?xml version=\"1.0\"?>\n<fontconfig><cachedir>" << (folder / "cache").string()
        << "</cachedir><include ignore_missing=\"yes\">" << ConfigurationInUse().string()
        << "</include></fontconfig>\n";
    Set("FONTCONFIG_FILE", (folder / "fonts.conf").string());
  }

 private:
  static std::filesystem::path ConfigurationInUse() {
    const char* file = std::getenv("FONTCONFIG_FILE");
    if (file != nullptr && std::filesystem::path(file).is_absolute()) return file;
    const char* folder = std::getenv("FONTCONFIG_PATH");
    return std::filesystem::path(folder != nullptr && *folder != '\0' ? folder : "/etc/fonts") /
           (file != nullptr ? file : "fonts.conf");
  }
};

}  // namespace cli_test
