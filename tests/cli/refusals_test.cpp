// What the front end refuses, end to end: each input with its exit status and
// the first words of its message, no library's warning before it, and nothing
// written into the workbook folder; what standard error shows is text,
// whatever the input. A refused file is never read: a FIFO does not block the
// run. A logo the host has no memory, or no decoder, to read fails the run
// instead, as does any lack of memory.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_runner.h"
#include "cli/memory_runs_out.h"
#include "platform/automation/utf8.h"
#include "platform/excel/members.h"
#include "platform/pictures/memory_shortage.h"
#include "platform/pictures/picture.h"
#include "support/files.h"
#include "support/jpeg_scans.h"
#include "support/libjpeg_picture.h"
#include "support/pictures.h"
#include "support/sanitized.h"
#include "tools/torvane/calculation.h"
#include "tools/torvane/commands.h"

namespace {

namespace fs = std::filesystem;
using cli_test::ReadFile;
using cli_test::RunCli;

using CliRefusals = cli_test::CliFolder;

struct Case {
  std::string arguments;  // run in the inputs' folder; the workbook folder is added
  int status;
  std::string message;            // how standard error begins, after "torvane: "
  const char* written = nullptr;  // the one file the run writes into the workbook folder
  const char* printed = nullptr;  // how standard output begins, where that is checked
};

void Write(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// A file of `bytes` zero bytes that takes no room on disk.
void WriteSparse(const fs::path& file, std::uintmax_t bytes) {
  Write(file, "");
  fs::resize_file(file, bytes);
}

// What the library would misread: a table with a gap or an unnumbered line, a
// field with a control character or longer than a header takes, a revision
// number the form would change; and what is now read as written.
void WriteTableAndProjectRuleInputs(const fs::path& folder) {
  {
    std::ofstream gap(folder / "gap.csv");
    for (int i = 1; i <= 100; ++i)
      gap << (i == 25 ? "" : std::to_string(i) + ",2001,DL,101,1.2") << "\n";
  }
  Write(folder / "unnumbered.csv", "1,2001,DL,101,1.4\n2,,DL,101,1.2\n");
  Write(folder / "quote-in-field.csv", "1,2001,PIPE 6\",101,1.4\n2,2002,PIPE 8\",102,1.2\n");
  Write(folder / "after-quote.csv", "1,2001,\"PIPE 6\" x,101,1.4\n");
  const std::pair<const char*, char> controls[] = {
      {"lf", '\n'}, {"cr", '\r'}, {"nul", '\0'}, {"tab", '\t'}, {"del", '\x7F'}};
  for (const auto& [name, control] : controls) {
    // A line break in a field is quoted, as spreadsheet programs write it.
    const std::string type = "D" + std::string(1, control) + "L";
    const bool lineBreak = control == '\n' || control == '\r';
    Write(folder / ("type-" + std::string(name) + ".csv"),
          "1,2001," + (lineBreak ? "\"" + type + "\"" : type) + ",101,1.4\n");
    Write(folder / ("value-" + std::string(name) + ".txt"), "client = A" + type + "\n");
  }
  Write(folder / "long-type.csv", "1,2001," + std::string(256, 'T') + ",101,1.4\n");
  Write(folder / "long-number.csv", "1,2001,DL,101," + std::string(25, '1') + "\n");
  Write(folder / "no-factor.csv", "1,2001,DL,101,1.4\n2,2002,DL,101,,IL,201\n");
  Write(folder / "factor-alone.csv", "1,2001,DL,101,1.2,IL,,1.6\n");
  // Faults on lines 2 to 5, each of another kind: line 2 is named.
  Write(folder / "faults.csv",
        "1,2001,DL,101,1.4\n2,2002,DL,,1.2\n3,2003\n4,2004,DL,101,x\n5,\"\n");
  for (const char* number : {"A", "P01", "1.5", "32768"})
    Write(folder / ("rev-" + std::string(number) + ".txt"),
          "revision1 = " + std::string(number) + " | X | 02-03-2026 | Y | 04-03-2026\n");
  // Noncharacters, which the PDF's text would refuse once the earlier PDF is deleted.
  Write(folder / "nonchar.txt",
        "client = A\xEF\xBF\xBE"
        "B\n");
  Write(folder / "nonchar-designation.txt", "member-designation = M\xF4\x8F\xBF\xBF\n");
  Write(folder / "nonchar.csv", "1,2001,DL,101,1.4\n2,2002,D\xEF\xB7\x90,101,1.2\n");
  Write(folder / "cr-only.txt", "client = A\rmember-designation = M1\r");
  Write(folder / "cr-latin1.txt", "client = A\rlocation = B\rmember-designation = M\xFC\r");
  Write(folder / "cr-latin1.csv", "1,2001,DL,101,1.4\r2,2002,DL,101,1.2\r3,2003,D\xC9,101,1.0\r");
  // The lines are checked in order across the UTF-8 check, either way round.
  Write(folder / "alone-latin1.csv", "1,2001,DL,,1.2\n2,2002,D\xC9,101,1.0\n");
  Write(folder / "latin1-alone.csv", "1,2001,D\xC9,101,1.0\r\n2,2002,DL,,1.2\r\n");
  Write(folder / "latin1-first.csv", "1,2001,DL,101,1.4\r\n\xC9,2002,DL,101,1.2\r\n");
  Write(folder / "no-equals-latin1.txt", "client\nlocation = M\xFC\n");
  Write(folder / "latin1-unknown.txt", "client = M\xFCller\ncolour = red\n");
  // Text that would act on the terminal if a message repeated it as it is.
  Write(folder / "field-escape.txt", "cli\x1B[31mRED\x1B[0ment = x\n");
  Write(folder / "field-c1.txt", "colo\xC2\x9Bur = red\n");
  Write(folder / "field-rtl.txt", "colo\xE2\x80\xAEur = red\n");
  Write(folder / "type-c1.csv",
        "1,2001,D\xC2\x9B"
        "2J\xC2\x85X,101,1.4\n");
  Write(folder / "e\x1B[2J.csv", "1,2001,D\xC9,101,1.0\n");
  fs::create_directory(folder / "bo\x1B[2Jok");
  fs::create_directory(folder / "bo\xE2\x80\xAEko");
  // A blank row as spreadsheet programs export it: a comma for each column.
  Write(folder / "commas-after.csv", "1,2001,DL,101,1.4\r\n" + std::string(30, ',') + "\r\n");
  fs::create_directory(folder / "back\\slash");
  fs::create_directory_symlink("back\\slash", folder / "to-back-slash");
  test_support::WriteBytes(folder / "lo\\go.png", test_support::PngPicture(4, 4));
}

void WriteInputs(const fs::path& folder) {
  // Project files.
  Write(folder / "latin1.txt", "client = M\xFCller\n");
  Write(folder / "broken.txt", "client = A\nmember-designation = LC\xC3/01\n");
  Write(folder / "bom.txt",
        "\xEF\xBB\xBF"
        "client = A\nmember-designation = BOM-1\n");
  Write(folder / "long.txt", "location = A\nclient = " + std::string(32768, 'x') + "\n");
  WriteSparse(folder / "big.txt", (std::uintmax_t{1} << 20) + 1);
  Write(folder / "twice.txt", "client = a\nclient = b\n");
  Write(folder / "unknown.txt", "colour = red\n");
  Write(folder / "no-equals.txt", "client\n");
  Write(folder / "short-revision.txt", "revision2 = 1 | a | b | c\n");
  Write(folder / "long-designation.txt", "member-designation = " + std::string(252, 'B') + "\n");
  Write(folder / "edge-designation.txt", "member-designation = " + std::string(251, 'B') + "\n");
  // Tables.
  Write(folder / "latin1.csv", "1,2001,DL,101,1.4\n2,2002,D\xC9,101,1.2\n");
  Write(folder / "broken.csv", "1,2001,DL\xE2\x82");
  Write(folder / "bom.csv",
        "\xEF\xBB\xBF"
        "1,2001,DL,101,1.4\n");
  Write(folder / "no-first-column.csv", "2001,DL,101,1.4\n2002,DL,101,1.2,IL,201,1.6\n");
  Write(folder / "header.csv", "No,Comb,Type,Load,Factor\n1,2001,DL,101,1.4\n");
  Write(folder / "letters.csv", "1,2001,DL,101,1.4\n2,2002,DL,101,1.2,IL,201,abc\n");
  WriteSparse(folder / "big.csv", (std::uintmax_t{16} << 20) + 1);
  Write(folder / "wide.csv", "1,2001,DL,101,1.4" + std::string(19, ',') + "x\n");
  Write(folder / "open.csv", "1,\"2001");
  Write(folder / "open-lf.csv", "1,\"2001,DL,101,1.4\n2,2002,DL,101,1.2\n");
  Write(folder / "long.csv", "\"" + std::string(32768, '1') + "\",2001,DL,101,1.4\n");
  {
    std::ofstream tall(folder / "tall.csv");
    for (int i = 0; i < 501; ++i) tall << i << ",2001,DL,101,1.0\n";
    // Never read: the reader stops at line 501.
    tall << "\"an open quote\n";
  }
  WriteTableAndProjectRuleInputs(folder);
  // Pictures.
  WriteSparse(folder / "big.png", (std::uintmax_t{20} << 20) + 1);
  // Wider than the host draws, though within its pixels and bytes.
  test_support::WriteBytes(folder / "wide-rgb.jpg",
                           test_support::EncodeJpeg({JCS_RGB, 3, {200, 30, 30}}, 33000, 1));
  test_support::WriteBytes(folder / "wide-cmyk.jpg",
                           test_support::EncodeJpeg({JCS_CMYK, 4, {0, 255, 255, 0}}, 33000, 1));
  test_support::WriteBytes(folder / "tall-cmyk.jpg",
                           test_support::EncodeJpeg({JCS_CMYK, 4, {0, 255, 255, 0}}, 1, 33000));
  // Kinds of JPEG libjpeg does not decode: 2 components, 12-bit samples.
  test_support::WriteBytes(folder / "two.jpg", test_support::EncodeComponents(2, 16, 16));
  std::string twelveBit = test_support::EncodeJpeg({JCS_GRAYSCALE, 1, {90}}, 16, 16);
  twelveBit[twelveBit.find("\xFF\xC0") + 4] = '\x0C';  // the precision
  test_support::WriteBytes(folder / "twelve-bit.jpg", twelveBit);
  // Kinds of JPEG libjpeg does not decode: a height after the scan (DNL),
  // fractional sampling.
  const std::string dnl = test_support::EncodeWithHeightAfterTheScan(16, 16);
  test_support::WriteBytes(folder / "dnl.jpg", dnl);
  // A frame of no height and no DNL segment: without it, cut short after the
  // frame header, or ended (EOI) there.
  const std::size_t frameEnd = dnl.find("\xFF\xC0") + 2 + 11;  // a grey frame's segment
  test_support::WriteBytes(folder / "no-dnl.jpg", std::string(dnl).erase(dnl.find("\xFF\xDC"), 6));
  test_support::WriteBytes(folder / "frame-cut.jpg", dnl.substr(0, frameEnd));
  test_support::WriteBytes(folder / "frame-eoi.jpg", dnl.substr(0, frameEnd) + "\xFF\xD9");
  test_support::WriteBytes(folder / "fractional.jpg",
                           test_support::EncodeFractionalSampling(48, 16));
  // A PNG with a critical chunk libpng does not know: Apple's CgBI before its header.
  const std::string png = test_support::PngPicture(4, 4);
  test_support::WriteBytes(
      folder / "cgbi.png",
      png.substr(0, 8) + test_support::PngChunk("CgBI", "\x50\x20\x20\x06") + png.substr(8));
  // An ancillary chunk (a small letter first) in the header's place: damaged.
  test_support::WriteBytes(folder / "text-first.png",
                           png.substr(0, 8) +
                               test_support::PngChunk("tEXt", std::string("Comment\0a logo", 14)) +
                               png.substr(8));
  // As wide as the host draws.
  test_support::WriteBytes(folder / "edge-rgb.jpg",
                           test_support::EncodeJpeg({JCS_RGB, 3, {200, 30, 30}}, 32767, 1));
  test_support::WriteBytes(folder / "edge-cmyk.jpg",
                           test_support::EncodeJpeg({JCS_CMYK, 4, {0, 255, 255, 0}}, 32767, 1));
  // A progressive JPEG whose scans take more decoding than the scan budget
  // allows.
  test_support::WriteBytes(folder / "many-scans.jpg", test_support::ManyScans());
  // A 1 x 1 screen and a frame of 400 megapixels, with next to no data.
  test_support::WriteBytes(folder / "huge-frame.gif",
                           test_support::GifPicture(1, 1, {{20000, 20000, 0, false}}));
  // A frame of no pixels, which gdk-pixbuf would warn about before refusing it.
  test_support::WriteBytes(folder / "zero-frame.gif", test_support::GifPicture(4, 8, {{0, 8}}));
  for (const char* name : {"project.d", "table.d", "picture.d"})
    fs::create_directory(folder / name);
  for (const char* name : {"project.fifo", "table.fifo", "picture.fifo"})
    ASSERT_EQ(::mkfifo((folder / name).c_str(), 0600), 0) << name;
}

// The direction controls in UTF-8, which would reorder a line on the terminal.
constexpr std::string_view kDirectionControls[] = {
    "\xD8\x9C",     "\xE2\x80\x8E", "\xE2\x80\x8F", "\xE2\x80\xAA", "\xE2\x80\xAB", "\xE2\x80\xAC",
    "\xE2\x80\xAD", "\xE2\x80\xAE", "\xE2\x81\xA6", "\xE2\x81\xA7", "\xE2\x81\xA8", "\xE2\x81\xA9"};

// True when `text` puts no control character on the terminal but line ends
// (LF), nor a direction control, and is UTF-8 text.
bool ShowsOnlyText(const std::string& text) {
  if (automation::FirstInvalidUtf8Byte(text)) return false;
  for (const std::string_view control : kDirectionControls)
    if (text.find(control) != std::string::npos) return false;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    const bool c1 = byte == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0;
    if ((byte < 0x20 && byte != '\n') || byte == 0x7F || c1) return false;
  }
  return true;
}

// Standard error from the front end's own first line on: the message boxes
// of the start-up come before it when the workbook was opened.
std::string FrontEndWords(const std::string& errors) {
  const auto line = errors.starts_with("torvane: ") ? 0 : errors.find("\ntorvane: ");
  return line == std::string::npos ? "" : errors.substr(line == 0 ? 0 : line + 1);
}

// A path longer than the system takes (PATH_MAX, 4,096 bytes), and a name
// longer than it takes (NAME_MAX, 255 bytes).
const std::string kLongPath = [] {
  std::string path;
  for (int i = 0; i < 21; ++i) path += std::string(200, 'd') + "/";
  return path;
}();
const std::string kLongName(256, 'n');
constexpr const char* kTooLong = ": the path or a name in it is too long for the system";

// The PDF of the longest member designation.
const std::string kEdgeDesignationPdf = std::string(251, 'B') + ".pdf";

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      // Project files.
      {"--project latin1.txt", 2, "latin1.txt:1: not UTF-8 text (byte 11)"},
      {"--project broken.txt", 2, "broken.txt:2: not UTF-8 text (byte 24)"},
      {"--project bom.txt --design-code ASCE-LRFD --pdf", 0, "", "BOM-1.pdf"},
      {"--project project.d", 2, "cannot read project.d: not a regular file"},
      {"--project project.fifo", 2, "cannot read project.fifo: not a regular file"},
      {"--project /dev/zero", 2, "cannot read /dev/zero: not a regular file"},
      {"--project big.txt", 2, "cannot read big.txt: larger than 1 MiB"},
      {"--project long.txt", 2, "long.txt:2: a value of more than 32,767 characters"},
      {"--project missing.txt", 2, "cannot read missing.txt: No such file"},
      {"--project twice.txt", 2, "twice.txt:2: \"client\" is given twice"},
      {"--project unknown.txt", 2, "unknown.txt:1: unknown field \"colour\""},
      {"--project no-equals.txt", 2, "no-equals.txt:1: a line needs `field = value`"},
      {"--project short-revision.txt", 2, "short-revision.txt:1: a revision needs five fields"},
      {"--project long-designation.txt", 2,
       "long-designation.txt:1: member-designation: more than 251 bytes (UTF-8), too long to "
       "name the PDF"},
      {"--project edge-designation.txt --design-code ASCE-LRFD --pdf", 0, "",
       kEdgeDesignationPdf.c_str()},
      {"--project unknown.txt --skip", 2, "--project and --skip exclude each other"},
      // Tables.
      {"--table latin1.csv", 2, "latin1.csv:2: not UTF-8 text (byte 9)"},
      {"--table broken.csv", 2, "broken.csv:1: not UTF-8 text (byte 10)"},
      {"--table bom.csv --pdf", 0, "", "LC0.pdf"},
      {"--table table.d", 2, "cannot read table.d: not a regular file"},
      {"--table table.fifo", 2, "cannot read table.fifo: not a regular file"},
      {"--table big.csv", 2, "cannot read big.csv: larger than 16 MiB"},
      {"--table no-first-column.csv", 2, "no-first-column.csv:1: column B: not a number"},
      {"--table header.csv", 2, "header.csv:1: column B: not a number"},
      {"--table letters.csv", 2,
       "letters.csv:2: column H: not a number (the factor of load case 2)"},
      {"--table wide.csv", 2, "wide.csv:1: more than 23 fields"},
      {"--table open.csv", 2,
       "open.csv:1: column B: a quoted field is not closed before the file's end"},
      {"--table tall.csv", 2, "tall.csv:501: more than 500 lines"},
      {"--table long.csv", 2, "long.csv:1: a field of more than 32,767 characters"},
      {"--table missing.csv", 2, "cannot read missing.csv: No such file"},
      {"--table bom.csv --design-code ASCE-LRFD", 2, "--table and --design-code exclude"},
      // The table as the library reads it.
      {"--table gap.csv", 2, "gap.csv:25: a blank line inside the table"},
      {"--table unnumbered.csv", 2, "unnumbered.csv:2: column B: no combination number"},
      {"--table quote-in-field.csv --pdf", 0, "", "LC0.pdf"},
      {"--table after-quote.csv", 2, "after-quote.csv:1: column C: text after a closing quote"},
      {"--table type-lf.csv", 2,
       "type-lf.csv:1: column C: a quoted field is not closed before the line's end (a field "
       "holds no line break)"},
      {"--table type-cr.csv", 2,
       "type-cr.csv:1: column C: a quoted field is not closed before the line's end"},
      {"--table open-lf.csv", 2,
       "open-lf.csv:1: column B: a quoted field is not closed before the line's end"},
      {"--table type-nul.csv", 2, "type-nul.csv:1: column C: a control character (U+0000)"},
      {"--table type-tab.csv", 2, "type-tab.csv:1: column C: a control character (U+0009)"},
      {"--table type-del.csv", 2, "type-del.csv:1: column C: a control character (U+007F)"},
      {"--table long-type.csv", 2, "long-type.csv:1: column C: a load type of more than 255"},
      {"--table long-number.csv", 2, "long-number.csv:1: column E: a number of more than 24"},
      {"--table no-factor.csv --pdf", 2,
       "no-factor.csv:2: no load case has a factor, so nothing would be printed for combination "
       "2002 (a load case counts only when its factor is given)"},
      {"--table factor-alone.csv --pdf", 2,
       "factor-alone.csv:1: column H: a factor without a load number"},
      {"--table faults.csv", 2, "faults.csv:2: column E: a factor without a load number"},
      // Project values as the form takes them; LF and CR end a line.
      {"--project value-lf.txt", 2, "value-lf.txt:2: a line needs `field = value`"},
      {"--project value-cr.txt", 2, "value-cr.txt:2: a line needs `field = value`"},
      {"--project value-nul.txt", 2, "value-nul.txt:1: client: a control character (U+0000)"},
      {"--project value-tab.txt", 2, "value-tab.txt:1: client: a control character (U+0009)"},
      {"--project value-del.txt", 2, "value-del.txt:1: client: a control character (U+007F)"},
      {"--project rev-A.txt", 2, "rev-A.txt:1: revision1: the revision number must be"},
      {"--project rev-P01.txt", 2, "rev-P01.txt:1: revision1: the revision number must be"},
      {"--project rev-1.5.txt", 2, "rev-1.5.txt:1: revision1: the revision number must be"},
      {"--project rev-32768.txt", 2, "rev-32768.txt:1: revision1: the revision number must be"},
      {"--project cr-only.txt --design-code ASCE-LRFD --pdf", 0, "", "M1.pdf"},
      {"--project nonchar.txt --design-code ASCE-LRFD --pdf", 2,
       "nonchar.txt:1: client: a noncharacter (U+FFFE)"},
      {"--project nonchar-designation.txt --design-code ASCE-LRFD --pdf", 2,
       "nonchar-designation.txt:1: member-designation: a noncharacter (U+10FFFF)"},
      {"--table nonchar.csv --pdf", 2, "nonchar.csv:2: column C: a noncharacter (U+FDD0)"},
      {"--comment \"$(printf '*\\357\\277\\277')\" --design-code ASCE-LRFD --pdf", 2,
       "--comment may not hold a noncharacter (U+FFFF)"},
      {"--project cr-latin1.txt", 2, "cr-latin1.txt:3: not UTF-8 text (byte 23)"},
      {"--table cr-latin1.csv", 2, "cr-latin1.csv:3: not UTF-8 text (byte 9)"},
      {"--table commas-after.csv", 0, ""},
      {"--table alone-latin1.csv", 2, "alone-latin1.csv:1: column E: a factor without a load"},
      {"--table latin1-alone.csv", 2, "latin1-alone.csv:1: not UTF-8 text (byte 9)"},
      {"--table latin1-first.csv", 2, "latin1-first.csv:2: not UTF-8 text (byte 1)"},
      {"--project no-equals-latin1.txt", 2, "no-equals-latin1.txt:1: a line needs `field = value`"},
      {"--project latin1-unknown.txt", 2, "latin1-unknown.txt:1: not UTF-8 text (byte 11)"},
      // Paths the host would read otherwise than the system.
      {"--workbook-dir 'back\\slash'", 2, "--workbook-dir: a backslash in the path"},
      {"--logo 'lo\\go.png'", 2, "--logo: a backslash in the path"},
      {"--workbook-dir 'no\\such'", 2, "--workbook-dir: a backslash in the path"},
      {"--workbook-dir to-back-slash", 2, "the workbook folder's full path: a backslash"},
      {"--logo 'no\\such.png'", 2, "--logo: a backslash in the path"},
      // Paths the system does not take, named with the option that gave them.
      {"--workbook-dir " + kLongPath, 2, "--workbook-dir " + kLongPath + kTooLong},
      {"--workbook-dir " + kLongName, 2, "--workbook-dir " + kLongName + kTooLong},
      {"--table " + kLongPath + "t.csv", 2, "--table " + kLongPath + "t.csv" + kTooLong},
      {"--table " + kLongName + ".csv", 2, "--table " + kLongName + ".csv" + kTooLong},
      {"--project " + kLongPath + "p.txt", 2, "--project " + kLongPath + "p.txt" + kTooLong},
      {"--logo " + kLongPath + "l.png", 2, "--logo " + kLongPath + "l.png" + kTooLong},
      {"--logo " + kLongName, 2, "--logo " + kLongName + kTooLong},
      // Pictures.
      {"--logo picture.d", 2, "cannot read picture.d: not a regular file"},
      {"--logo picture.fifo", 2, "cannot read picture.fifo: not a regular file"},
      {"--logo big.png", 2, "cannot read big.png: larger than 20 MiB"},
      {"--logo wide-rgb.jpg", 2,
       "--logo: Invalid picture: wide-rgb.jpg is larger than this host reads (20 MiB, 40 "
       "megapixels, 32,767 pixels a side)"},
      {"--logo wide-cmyk.jpg", 2,
       "--logo: Invalid picture: wide-cmyk.jpg is larger than this host reads (20 MiB, 40 "
       "megapixels, 32,767 pixels a side)"},
      {"--logo tall-cmyk.jpg", 2,
       "--logo: Invalid picture: tall-cmyk.jpg is larger than this host reads (20 MiB, 40 "
       "megapixels, 32,767 pixels a side)"},
      {"--logo two.jpg", 2,
       "--logo: Invalid picture: two.jpg is a JPEG of 2 components, which this host does not "
       "read"},
      {"--logo twelve-bit.jpg", 2,
       "--logo: Invalid picture: twelve-bit.jpg is a JPEG of 12-bit samples, which this host "
       "does not read"},
      {"--logo dnl.jpg", 2,
       "--logo: Invalid picture: dnl.jpg is a JPEG whose height is given after its scan (DNL), "
       "which this host does not read"},
      {"--logo no-dnl.jpg", 2, "--logo: Invalid picture: no-dnl.jpg is damaged or cut short"},
      {"--logo frame-cut.jpg", 2, "--logo: Invalid picture: frame-cut.jpg is damaged or cut short"},
      {"--logo frame-eoi.jpg", 2, "--logo: Invalid picture: frame-eoi.jpg is damaged or cut short"},
      {"--logo fractional.jpg", 2,
       "--logo: Invalid picture: fractional.jpg is a JPEG of fractional sampling (a component "
       "sampled at 2 of 3 pixels, say), which this host does not read"},
      {"--logo cgbi.png", 2,
       "--logo: Invalid picture: cgbi.png is a PNG with the critical chunk CgBI, which this host "
       "does not read"},
      {"--logo text-first.png", 2,
       "--logo: Invalid picture: text-first.png is damaged or cut short"},
      {"--logo edge-rgb.jpg --design-code ASCE-LRFD", 0, ""},
      {"--logo edge-cmyk.jpg --design-code ASCE-LRFD", 0, ""},
      {"--logo many-scans.jpg", 2,
       "--logo: Invalid picture: many-scans.jpg is a JPEG whose scans take more decoding than "
       "this host allows (as much as libjpeg's own 18-scan CMYK script takes at 40 megapixels)"},
      {"--logo huge-frame.gif", 2,
       "--logo: Invalid picture: huge-frame.gif is larger than this host reads (20 MiB, 40 "
       "megapixels, 32,767 pixels a side)"},
      {"--logo zero-frame.gif", 2,
       "--logo: Invalid picture: zero-frame.gif is damaged or cut short"},
      {"--logo missing.png", 2, "cannot read missing.png: No such file"},
      // Other values.
      {"--comment \"$(printf '*\\nx')\"", 2, "--comment may not hold a control character"},
      {"--comment \"$(printf '*\\t')\"", 2, "--comment may not hold a control character"},
      {"--comment \"$(printf '*\\177')\"", 2, "--comment may not hold a control character"},
      {"--comment \"$(printf '\\302\\200*')\"", 2, "--comment may not hold a control character"},
      {"--comment \"$(printf '*\\302\\237')\"", 2, "--comment may not hold a control character"},
      // A no-break space (U+00A0) is the first character after the C1 controls.
      {"--comment \"$(printf '\\302\\240')\" --design-code ASCE-LRFD", 0, ""},
      {"--comment \"$(printf '*\\342\\200\\250')\"", 2,
       "--comment may not hold a line or paragraph separator (U+2028)"},
      {"--comment \"$(printf '*\\342\\200\\251')\"", 2,
       "--comment may not hold a line or paragraph separator (U+2029)"},
      {"--comment \"$(printf '\\342\\200\\256*')\"", 2,
       "--comment may not hold a direction control (U+202E)"},
      {"--comment \"$(printf '*\\330\\234')\"", 2,
       "--comment may not hold a direction control (U+061C)"},
      {"--comment 123456789", 2, "--comment takes at most 8 characters"},
      // An empty comment is taken: each header begins with the blank before LOAD COMB.
      {"--comment '' --design-code ASCE-LRFD", 0, "", nullptr,
       " LOAD COMB 2001 (1.4 DL)\n101 1.4\n LOAD COMB 2002 "},
      // The host counts UTF-16 units: a character past U+FFFF counts twice.
      {"--comment \"$(printf '\\360\\237\\230\\200%.0s' 1 2 3 4 5)\"", 2,
       "--comment takes at most 8 characters (a character past U+FFFF, an emoji say, counts "
       "twice)"},
      {"--comment \"$(printf '\\360\\237\\230\\200%.0s' 1 2 3 4)\" --design-code ASCE-LRFD", 0, ""},
      {"--design-code \"$(printf 'IS\\351')\"", 2, "--design-code: not UTF-8 text (byte 3)"},
      {"--design-code NOPE", 2, "\"NOPE\" is not a design code"},
      {"--bogus", 2, "unknown option --bogus"},
      // A help request only where an option may stand: an option's value is its value.
      {"--comment -h --design-code ASCE-LRFD --pdf", 0, "", "LC0.pdf"},
      {"--table -h", 2, "cannot read -h: No such file"},
      {"--table --help", 2, "cannot read --help: No such file"},
      // What a message repeats of the user's text, shown: no raw control
      // character (an escape sequence would act on the terminal), no byte
      // that is not UTF-8.
      {"--project field-escape.txt", 2,
       "field-escape.txt:1: the field name: a control character (U+001B)"},
      {"--project field-c1.txt", 2, "field-c1.txt:1: the field name: a control character (U+009B)"},
      {"--table type-c1.csv", 2, "type-c1.csv:1: column C: a control character (U+009B)"},
      // A direction control would reverse the rest of the line.
      {"--project field-rtl.txt", 2,
       "field-rtl.txt:1: the field name: a direction control (U+202E)"},
      {"--table \"$(printf 'no\\342\\200\\256vsc.csv')\"", 2,
       "cannot read no\\u202Evsc.csv: No such file"},
      // A backslash of the user's is doubled: it is never taken for an escape.
      {"--table 'no\\u202Evsc.csv'", 2, "cannot read no\\\\u202Evsc.csv: No such file"},
      {"--table \"$(printf 'e\\033[2J.csv')\"", 2, "e\\x1B[2J.csv:1: not UTF-8 text (byte 9)"},
      {"--table \"$(printf 'no\\033[31m.csv')\"", 2, "cannot read no\\x1B[31m.csv: No such file"},
      {"--logo \"$(printf 'no\\033[31m.png')\"", 2, "cannot read no\\x1B[31m.png: No such file"},
      {"--workbook-dir \"$(printf 'no\\033]0;title\\007')\"", 2, "no folder no\\x1B]0;title\\x07"},
      {"--design-code \"$(printf 'A\\033[31mB')\"", 2, "\"A\\x1B[31mB\" is not a design code"},
      {"\"$(printf '\\055\\055bo\\033gus\\377')\"", 2, "unknown option --bo\\x1Bgus\\xFF"},
      // The PDF's path in the library's notice and in the front end's words.
      {"--workbook-dir \"$(printf 'bo\\033[2Jok')\" --design-code ASCE-LRFD --pdf", 0, ""},
      {"--workbook-dir \"$(printf 'bo\\342\\200\\256ko')\" --design-code ASCE-LRFD --pdf", 0, ""},
  };
  return cases;
}

TEST_F(CliRefusals, EachInputHasItsStatusAndMessageAndNothingIsWritten) {
  const fs::path inputs = folder / "inputs";
  fs::create_directories(inputs);
  WriteInputs(inputs);
  const fs::path workbookFolder = folder / "workbook";
  for (const Case& c : Cases()) {
    fs::remove_all(workbookFolder);
    fs::create_directories(workbookFolder);
    // The workbook folder first: a case's own --workbook-dir comes after it.
    const auto run =
        RunCli("calculate --workbook-dir '" + workbookFolder.string() + "' " + c.arguments,
               folder / "errors.txt", inputs, 60);
    const std::string errors = ReadFile(folder / "errors.txt");
    EXPECT_EQ(run.status, c.status) << c.arguments << ": " << errors;
    EXPECT_EQ(errors.find("torvane: filesystem error"), std::string::npos) << errors;
    EXPECT_TRUE(ShowsOnlyText(errors)) << c.arguments << ": " << errors;
    EXPECT_EQ(errors.find("CRITICAL"), std::string::npos) << c.arguments << ": " << errors;
    if (c.status != 0) {
      EXPECT_EQ(FrontEndWords(errors).rfind("torvane: " + c.message, 0), 0u)
          << c.arguments << ": " << errors;
      EXPECT_TRUE(run.out.empty()) << c.arguments;
    }
    if (c.printed) {
      EXPECT_TRUE(run.out.starts_with(c.printed)) << c.arguments << ": " << run.out;
    }
    std::vector<std::string> written;
    for (const auto& entry : fs::directory_iterator(workbookFolder))
      written.push_back(entry.path().filename().string());
    EXPECT_EQ(written, c.written ? std::vector<std::string>{c.written} : std::vector<std::string>{})
        << c.arguments;
  }
}

// Text the PDF could not print is refused before the workbook opens, so the
// earlier PDF, which the export deletes first, is kept.
TEST_F(CliRefusals, ANoncharacterIsRefusedBeforeTheEarlierPdfIsDeleted) {
  Write(folder / "project.txt",
        "client = A\xEF\xBF\xBE"
        "B\n");
  Write(folder / "LC0.pdf", "an earlier run's PDF");
  const auto run = RunCli("calculate --design-code ASCE-LRFD --pdf --project project.txt",
                          folder / "errors.txt", folder);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(ReadFile(folder / "errors.txt"),
            "torvane: project.txt:1: client: a noncharacter (U+FFFE)\n");
  EXPECT_EQ(ReadFile(folder / "LC0.pdf"), "an earlier run's PDF");
}

// Memory short at one point of reading a picture for as long as it lives.
struct MemoryShortAt {
  explicit MemoryShortAt(excel::MemoryShortage at) { excel::UseMemoryShortage(at); }
  ~MemoryShortAt() { excel::UseMemoryShortage(excel::MemoryShortage::Nowhere); }
  MemoryShortAt(const MemoryShortAt&) = delete;
  MemoryShortAt& operator=(const MemoryShortAt&) = delete;
};

// Nothing is wrong with the logo: the run fails (exit status 1, not 2 for bad
// input) and says that memory ran out, wherever it ran out. The front end's
// commands run in this process, where the hook reaches the host.
TEST_F(CliRefusals, ALogoTheHostHasNoMemoryToReadFailsTheRunNotTheInput) {
  struct Shortage {
    excel::MemoryShortage at;
    const char* file;
  };
  const Shortage shortages[] = {
      {excel::MemoryShortage::JpegSetUp, "logo.jpg"},
      {excel::MemoryShortage::JpegHeader, "logo.jpg"},
      {excel::MemoryShortage::CarrierBytes, "logo.jpg"},
      {excel::MemoryShortage::MemoryCheck, "logo.gif"},
      {excel::MemoryShortage::PngRows, "logo.png"},
      {excel::MemoryShortage::CairoImage, "logo.png"},
  };
  test_support::WriteJpegLogo(folder / "logo.jpg");
  test_support::WriteGifLogo(folder / "logo.gif");
  test_support::WriteBytes(folder / "logo.png", test_support::PngPicture(32, 16));
  for (const Shortage& shortage : shortages) {
    const fs::path logo = folder / shortage.file;
    SCOPED_TRACE(logo.string() + " short at " + std::to_string(static_cast<int>(shortage.at)));
    excel::DropPictureCache();  // decoded again, not taken from an earlier run
    const std::vector<std::string> arguments = {"calculate", "--workbook-dir", folder.string(),
                                                "--logo", logo.string()};
    const std::vector<std::string_view> views(arguments.begin(), arguments.end());
    std::ostringstream out, err;
    int status = 0;
    {
      const MemoryShortAt noMemory(shortage.at);
      status = torvane_cli::Run(views, out, err);
    }
    EXPECT_EQ(status, 1);
    EXPECT_EQ(err.str(), "torvane: --logo: Out of memory: the picture " + logo.string() +
                             " could not be read\n");
    EXPECT_TRUE(out.str().empty());
    // With memory again, the host takes the same file.
    EXPECT_FALSE(excel::LoadPicture(automation::Widen(logo.string())).empty());
  }
}

// A GIF whose decoder gdk-pixbuf cannot load (its list of loaders not found)
// is no fault of the file either: the run fails and says what failed.
TEST_F(CliRefusals, ALogoWhoseDecoderCannotBeLoadedFailsTheRunNotTheInput) {
  test_support::WriteGifLogo(folder / "logo.gif");
  const std::string status = test_support::Shell(
      "cd '" + folder.string() + "' && (GDK_PIXBUF_MODULE_FILE=/nonexistent " + TORVANE_EMULATOR +
      " " + TORVANE_CLI_FILE + " calculate --logo logo.gif) 2>errors.txt; echo $?");
  EXPECT_EQ(status, "1\n");
  EXPECT_EQ(ReadFile(folder / "errors.txt"),
            "torvane: --logo: Decoder not loaded: the picture logo.gif could not be read: this "
            "host could not load the decoder of its format\n");
}

// The logo's file is closed before it is decoded: with one file descriptor to
// spare, gdk-pixbuf still opens its list of loaders and the GIF module.
TEST_F(CliRefusals, ALogoIsReadWithOneFileDescriptorToSpare) {
  // Descriptor 3 alone is left, whatever the test's runner left open; an
  // emulator, and the sanitizers' reports, need descriptors of their own.
  if (!std::string_view(TORVANE_EMULATOR).empty() || test_support::kSanitized) GTEST_SKIP();
  test_support::WriteGifLogo(folder / "logo.gif");
  const std::string status = test_support::Shell(
      "cd '" + folder.string() + "' && (exec 3<&-; ulimit -n 4; " + TORVANE_CLI_FILE +
      " calculate --design-code ASCE-LRFD --logo logo.gif) >/dev/null 2>errors.txt; echo $?");
  EXPECT_EQ(status, "0\n") << ReadFile(folder / "errors.txt");
}

// Memory that runs out while the library works is no fault of the input: the
// library may show its error or pass over it, but the run fails (exit status
// 1) and says out of memory, and leaves no PDF. In the PDF's drawing (cairo's
// error for no memory), and in a host call the calculation makes (error 7).
TEST_F(CliRefusals, MemoryThatRunsOutInTheLibraryFailsTheRunAndSaysSo) {
  const std::vector<std::string> arguments = {"calculate", "--design-code",  "ASCE-LRFD",
                                              "--pdf",     "--workbook-dir", folder.string()};
  const std::vector<std::string_view> views(arguments.begin(), arguments.end());
  {
    std::ostringstream out, err;
    const MemoryShortAt noMemory(excel::MemoryShortage::PdfPage);
    EXPECT_EQ(torvane_cli::Run(views, out, err), 1);
    EXPECT_NE(err.str().find("\nPDF Export Failed: Error: Out of memory: the PDF " +
                             folder.string() + "/LC0.pdf could not be written\n"),
              std::string::npos)
        << err.str();
    EXPECT_TRUE(err.str().ends_with("\ntorvane: out of memory\n")) << err.str();
  }
  {
    const torvane_cli::CalculationInput input =
        torvane_cli::PrepareCalculation(std::span(views).subspan(1));
    host_workbook::HostWorkbook workbook(torvane_cli::WorkbookOptions(input.options));
    workbook.application().recorder().failMember(u"Worksheet", u"", u"Copy", excel::kOutOfMemory,
                                                 u"Out of memory");
    std::ostringstream out, err;
    EXPECT_THROW(torvane_cli::RunCalculation(input, workbook, out, err), std::bad_alloc);
    EXPECT_EQ(err.str().find("torvane: "), std::string::npos) << err.str();
  }
  EXPECT_TRUE(fs::is_empty(folder));
}

// A stream buffer in a fixed array: writing to it takes no memory.
class FixedBuffer final : public std::streambuf {
 public:
  FixedBuffer() { setp(bytes_.data(), bytes_.data() + bytes_.size()); }
  std::string text() const { return std::string(pbase(), pptr()); }

 private:
  std::array<char, 256> bytes_{};
};

// Memory that runs out is no fault of the input either: the run fails (exit
// status 1) and says so, in words written with no memory left at all.
TEST_F(CliRefusals, ALackOfMemoryFailsTheRunAndSaysSo) {
  // Read whole before its lines are checked: 4 MiB need more than 1 MiB at once.
  WriteSparse(folder / "table.csv", std::uintmax_t{4} << 20);
  const std::vector<std::string> arguments = {"calculate", "--workbook-dir", folder.string(),
                                              "--table", (folder / "table.csv").string()};
  const std::vector<std::string_view> views(arguments.begin(), arguments.end());
  std::ostringstream out;
  FixedBuffer errors;
  std::ostream err(&errors);
  int status = 0;
  {
    const cli_test::MemoryRunsOut noMemory(std::size_t{1} << 20);
    status = torvane_cli::Run(views, out, err);
  }
  EXPECT_EQ(status, 1);
  EXPECT_EQ(errors.text(), "torvane: out of memory\n");
  EXPECT_TRUE(out.str().empty());
}

}  // namespace
