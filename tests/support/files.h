// Files in tests: running a command for its output, a folder's entries,
// reading a PDF's text and pages with poppler's tools, and a small PNG
// picture for logos.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace test_support {

// Runs a shell command and gives its standard output.
inline std::string Shell(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  pclose(pipe);
  return output;
}

// The names of the entries of `folder`, in the order the system lists them.
inline std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  return names;
}

// The text of a PDF file (pdftotext -layout), or of one page of it.
inline std::string PdfText(const std::filesystem::path& file, int page = 0) {
  const std::string pages =
      page > 0 ? "-f " + std::to_string(page) + " -l " + std::to_string(page) + " " : "";
  return Shell("pdftotext -layout " + pages + "'" + file.string() + "' -");
}

// The number of pages of a PDF file, or -1 when it cannot be read.
inline int PdfPageCount(const std::filesystem::path& file) {
  const std::string info = Shell("pdfinfo '" + file.string() + "'");
  const auto at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

// Writes an 8 x 6 red PNG picture.
inline void WriteLogo(const std::filesystem::path& file) {
  static constexpr unsigned char kLogo[] = {
      0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
      0x52, 0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x06, 0x08, 0x02, 0x00, 0x00, 0x00, 0x71,
      0x67, 0x48, 0xac, 0x00, 0x00, 0x00, 0x11, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0x38,
      0x21, 0x27, 0x87, 0x15, 0x31, 0x0c, 0xa4, 0x04, 0x00, 0x69, 0x88, 0x30, 0xc1, 0x64, 0x85,
      0xa2, 0xe2, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(kLogo), sizeof kLogo);
}

}  // namespace test_support
