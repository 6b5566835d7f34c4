// Reading a PDF back with poppler's tools: its words with their boxes
// (pdftotext -bbox) and a page as a picture (pdftoppm), for tests that check
// where things print.
#pragma once

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/files.h"

namespace test_support {

// A word, or a phrase of words side by side, with its box in points from the
// page's top left.
struct PdfWord {
  std::string text;
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

struct PdfPage {
  double width = 0, height = 0;
  std::vector<PdfWord> words;  // in reading order
};

inline std::string UnescapeXml(std::string text) {
  static const std::pair<std::string, std::string> kEntities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  for (const auto& [entity, plain] : kEntities) {
    for (std::size_t at; (at = text.find(entity)) != std::string::npos;)
      text.replace(at, entity.size(), plain);
  }
  return text;
}

inline std::vector<PdfPage> PdfWords(const std::filesystem::path& file) {
  static const std::regex kPage(R"re(<page width="([\d.]+)" height="([\d.]+)">)re");
  static const std::regex kWord(
      R"re(<word xMin="([-\d.]+)" yMin="([-\d.]+)" xMax="([-\d.]+)" yMax="([-\d.]+)">(.*)</word>)re");
  std::vector<PdfPage> pages;
  std::istringstream lines(Shell("pdftotext -bbox '" + file.string() + "' -"));
  std::smatch match;
  for (std::string line; std::getline(lines, line);) {
    if (std::regex_search(line, match, kPage)) {
      pages.push_back({std::stod(match[1]), std::stod(match[2]), {}});
    } else if (!pages.empty() && std::regex_search(line, match, kWord)) {
      pages.back().words.push_back({UnescapeXml(match[5]), std::stod(match[1]), std::stod(match[2]),
                                    std::stod(match[3]), std::stod(match[4])});
    }
  }
  return pages;
}

// Every place where the words of `phrase` follow one another on one line; each
// as one box around them.
inline std::vector<PdfWord> FindPhrases(const PdfPage& page, const std::string& phrase) {
  std::vector<std::string> wanted;
  std::istringstream split(phrase);
  for (std::string word; split >> word;) wanted.push_back(word);
  std::vector<PdfWord> found;
  const auto& words = page.words;
  for (std::size_t start = 0; start + wanted.size() <= words.size(); ++start) {
    PdfWord box = words[start];
    bool matches = true;
    for (std::size_t i = 0; i < wanted.size() && matches; ++i) {
      const PdfWord& word = words[start + i];
      matches = word.text == wanted[i] && std::abs(word.yMin - box.yMin) < 1;
      box.xMax = std::max(box.xMax, word.xMax);
    }
    if (!matches) continue;
    box.text = phrase;
    found.push_back(box);
  }
  return found;
}

inline std::optional<PdfWord> FindPhrase(const PdfPage& page, const std::string& phrase) {
  const auto found = FindPhrases(page, phrase);
  if (found.empty()) return std::nullopt;
  return found.front();
}

// A page rendered at 72 dots per inch (one pixel per point), RGB.
struct PagePicture {
  int width = 0, height = 0;
  std::string rgb;
  const unsigned char* pixel(int x, int y) const {
    return reinterpret_cast<const unsigned char*>(rgb.data()) + 3 * (y * width + x);
  }
};

inline PagePicture RenderPage(const std::filesystem::path& file, int page) {
  const std::string ppm = Shell("pdftoppm -r 72 -f " + std::to_string(page) + " -l " +
                                std::to_string(page) + " '" + file.string() + "'");
  PagePicture picture;
  std::istringstream in(ppm);
  std::string magic;
  int maximum = 0;
  in >> magic >> picture.width >> picture.height >> maximum;
  in.get();
  if (magic != "P6" || maximum != 255) return {};
  picture.rgb = ppm.substr(static_cast<std::size_t>(in.tellg()));
  if (picture.rgb.size() < 3u * picture.width * picture.height) return {};
  return picture;
}

}  // namespace test_support
