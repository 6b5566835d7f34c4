// Build step: reads the program's text lists and writes
//  - a header with the id of every text (enum torvane::TextId), and
//  - a source file with the stored string table: a 24-byte header and one zlib
//    stream that inflates to a 32-bit count and, per text, a 16-bit length that
//    counts the terminating zero, the text's bytes and the zero.
// Slot 0 is the empty text. Every text must be 7-bit ASCII and listed once.
//
// A text list has one text a line: an identifier, blanks, and the text in
// double quotes with the escapes \" \\ \r \n \t. Blank lines and lines that
// begin with # are skipped.
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Entry {
  std::string id;
  std::string text;
  std::string where;
};

bool Fail(const std::string& message) {
  std::cerr << "make_string_table: " << message << "\n";
  return false;
}

bool ParseQuoted(const std::string& quoted, std::string& text) {
  if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') return false;
  for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
    char c = quoted[i];
    if (c == '\\') {
      if (i + 2 >= quoted.size()) return false;
      const char e = quoted[++i];
      c = e == 'r' ? '\r' : e == 'n' ? '\n' : e == 't' ? '\t' : e;
    }
    if (static_cast<unsigned char>(c) > 0x7F) return false;
    text.push_back(c);
  }
  return true;
}

bool ReadList(const std::string& path, std::vector<Entry>& entries) {
  std::ifstream in(path);
  if (!in) return Fail("cannot read " + path);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    const auto blank = line.find_first_of(" \t");
    const auto quote = line.find('"');
    const std::string where = path + ":" + std::to_string(number);
    if (blank == std::string::npos || quote == std::string::npos) return Fail(where + ": bad line");
    Entry entry{line.substr(0, blank), "", where};
    if (!ParseQuoted(line.substr(quote), entry.text)) return Fail(where + ": bad text");
    entries.push_back(std::move(entry));
  }
  return true;
}

void Put16(std::string& out, std::uint32_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void Put32(std::string& out, std::uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

std::string TableData(const std::vector<Entry>& entries) {
  std::string data;
  Put32(data, static_cast<std::uint32_t>(entries.size() + 1));
  Put16(data, 1);
  data.push_back('\0');
  for (const Entry& e : entries) {
    Put16(data, static_cast<std::uint32_t>(e.text.size() + 1));
    data += e.text;
    data.push_back('\0');
  }
  return data;
}

std::string Stored(const std::string& data) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::string stream(size, '\0');
  compress2(reinterpret_cast<Bytef*>(stream.data()), &size,
            reinterpret_cast<const Bytef*>(data.data()), static_cast<uLong>(data.size()), 9);
  stream.resize(size);
  std::string stored = "TVS";
  stored.push_back('\0');
  Put32(stored, 24);
  Put32(stored, 256);
  Put32(stored, static_cast<std::uint32_t>(stream.size()));
  Put32(stored, static_cast<std::uint32_t>(data.size()));
  Put32(stored, 0);
  return stored + stream;
}

bool WriteIfChanged(const std::string& path, const std::string& content) {
  std::ifstream old(path, std::ios::binary);
  std::stringstream current;
  current << old.rdbuf();
  if (old && current.str() == content) return true;
  std::ofstream out(path, std::ios::binary);
  out << content;
  return static_cast<bool>(out) || Fail("cannot write " + path);
}

std::string HeaderSource(const std::vector<Entry>& entries) {
  std::string h =
      "// Generated from the text lists: the id of every text of the string table.\n"
      "#pragma once\n\n#include <cstdint>\n\nnamespace torvane {\n\n"
      "enum class TextId : std::uint16_t {\n  Empty = 0,\n";
  for (const Entry& e : entries) h += "  " + e.id + ",\n";
  h += "};\n\n// The number of texts, the empty text of slot 0 included.\n"
       "inline constexpr std::uint16_t kTextCount = " +
       std::to_string(entries.size() + 1) + ";\n\n}  // namespace torvane\n";
  return h;
}

std::string TableSource(const std::string& stored) {
  std::string c =
      "// Generated from the text lists: the stored string table.\n"
      "#include \"runtime/operation_table.h\"\n\nnamespace {\n\n"
      "const unsigned char kStoredTable[] = {";
  char byte[8];
  for (std::size_t i = 0; i < stored.size(); ++i) {
    std::snprintf(byte, sizeof byte, "%s%u,", i % 20 == 0 ? "\n  " : "",
                  static_cast<unsigned char>(stored[i]));
    c += byte;
  }
  c += "\n};\n\n}  // namespace\n\n"
       "extern \"C\" __attribute__((visibility(\"default\"))) const StoredStringTable "
       "TorvaneStoredStringTable{kStoredTable, sizeof kStoredTable};\n";
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: make_string_table OUT_HEADER OUT_SOURCE LIST...\n";
    return 2;
  }
  std::vector<Entry> entries;
  for (int i = 3; i < argc; ++i)
    if (!ReadList(argv[i], entries)) return 1;
  std::map<std::string, std::string> ids, texts{{"", "slot 0"}};
  for (const Entry& e : entries) {
    if (!ids.emplace(e.id, e.where).second)
      return Fail(e.where + ": id " + e.id + " also at " + ids[e.id]), 1;
    if (!texts.emplace(e.text, e.where).second)
      return Fail(e.where + ": text \"" + e.text + "\" also at " + texts[e.text]), 1;
    if (e.text.size() > 65534) return Fail(e.where + ": text too long"), 1;
  }
  const bool written = WriteIfChanged(argv[1], HeaderSource(entries)) &&
                       WriteIfChanged(argv[2], TableSource(Stored(TableData(entries))));
  return written ? 0 : 1;
}
