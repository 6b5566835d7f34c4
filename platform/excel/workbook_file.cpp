/*
 * Writes and reads a workbook as line-based text: a header line, one record per line in the form
 * `kind key=value key="quoted"`, and a final "end". `WorkbookFile::Write` walks the sheets in tab
 * order and emits, for each sheet, its sheet and page records, column, row, format and merge
 * records, then cells, nested controls with their items, and shapes with hex-encoded picture
 * bytes. `ReplaceFile` receives the whole text to write. Reading checks the header, parses each
 * line into a `Record`, and requires "end"; `WorkbookFile::Read` then rebuilds the sheets, each
 * record applying to the latest sheet record. Errors from `FieldReader`, the range checks and the
 * workbook's own checks all surface through `FailRead` as one `kHostRefused` failure naming the
 * file. `WorkbookFile` is a friend of `Workbook`, so it writes and sets private members directly.
 */
#include "workbook_file.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

#include "members.h"
#include "platform/files/file_replacement.h"
#include "platform/files/host_path.h"

namespace excel {
namespace {

// Must match the first line exactly; `ReadWorkbookFile` rejects anything else.
constexpr std::string_view kHeader = "TorvaneWorkbook 1";

using Fields = std::map<std::string, std::string>;

// Fields live in a map, so a key repeated on one line keeps its last value.
struct Record {
  std::string kind;
  Fields fields;
};

// ---- writing ----

std::string Quote(std::u16string_view text) {
  // Narrows the text, then escapes quotes, backslashes and line breaks so a value stays on one
  // line; `ParseRecord` reverses this. Example: He said "hi" becomes "He said \"hi\"".
  std::string quoted = "\"";
  for (const char c : automation::Narrow(text)) {
    switch (c) {
      case '"':
        quoted += "\\\"";
        break;
      case '\\':
        quoted += "\\\\";
        break;
      case '\n':
        quoted += "\\n";
        break;
      case '\r':
        quoted += "\\r";
        break;
      case '\t':
        quoted += "\\t";
        break;
      default:
        quoted += c;
    }
  }
  return quoted + "\"";
}

std::string Number(double number) {
  char buffer[40];
  // 17 significant digits let `std::stod` read back the same double; 0.1 is written as
  // 0.10000000000000001.
  std::snprintf(buffer, sizeof buffer, "%.17g", number);
  return buffer;
}

std::string Hex(const std::string& bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes.size() * 2);
  for (const unsigned char byte : bytes) {
    // High nibble first: byte 0xAB becomes "ab"; `Unhex` reverses it.
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 15];
  }
  return hex;
}

std::string Geometry(const Bounds& b) {
  return " left=" + Number(b.left) + " top=" + Number(b.top) + " width=" + Number(b.width) +
         " height=" + Number(b.height);
}

// A cell value as one field: text=, number=, boolean=, date= or error=.
std::string ValueField(const VARIANT& value) {
  // Any other variant type yields an empty string; the cell record then has a bare extra space,
  // which `ParseRecord` skips, and reads back as an empty value.
  switch (value.vt) {
    case VT_BSTR:
      return "text=" + Quote(automation::View(value.bstrVal));
    case VT_R8:
      return "number=" + Number(value.dblVal);
    case VT_BOOL:
      return std::string("boolean=") + (value.boolVal ? "1" : "0");
    case VT_DATE:
      return "date=" + Number(value.date);
    case VT_ERROR:
      return "error=" + std::to_string(value.scode);
    default:
      return {};
  }
}

std::string OptionalCount(const std::optional<std::int32_t>& count) {
  // "false" marks an absent count; `FieldReader::count` reads it back as `nullopt`.
  return count ? std::to_string(*count) : "false";
}

}  // namespace

struct WorkbookFile {
  static void WriteControls(std::ostringstream& out, const ControlList& list, int parent,
                            int& next) {
    for (const auto& control : list.items()) {
      // Ids are numbered depth-first, a parent before its children, so `Read` has already seen a
      // control's id before its children name it as parent. Item records follow their control for
      // the same reason.
      const int id = ++next;
      const Control& c = *control;
      // The bool fields stream as 1 or 0, which `FieldReader::flag` reads back as numbers.
      out << "control id=" << id << " parent=" << parent
          << " type=" << automation::Narrow(TypeNameOf(c.type_)) << " name=" << Quote(c.name_)
          << Geometry(c.bounds_) << " text=" << Quote(c.text_) << " caption=" << Quote(c.caption_)
          << " checked=" << c.checked_ << " enabled=" << c.enabled_ << " visible=" << c.visible_
          << " page=" << c.selectedPage_ << "\n";
      for (const auto& item : c.items_)
        out << "item control=" << id << " text=" << Quote(item) << "\n";
      WriteControls(out, c.children_, id, next);
    }
  }

  static void WriteFormat(std::ostringstream& out, const SheetFormat& format) {
    for (const auto& [column, width] : format.columnWidths)
      out << "column index=" << column << " width=" << Number(width) << "\n";
    for (const auto& [row, height] : format.rowHeights)
      out << "row index=" << row << " height=" << Number(height) << "\n";
    for (const AreaFormat& area : format.areas) {
      // `int{}` keeps the `uint8_t` from being written as a character.
      out << "format area=" << automation::Narrow(FormatAddress(area.area))
          << " borders=" << int{area.borders} << " weight=" << Number(area.borderWeight);
      if (area.fill) out << " fill=" << *area.fill;
      out << "\n";
    }
    for (const CellArea& block : format.merged)
      out << "merge area=" << automation::Narrow(FormatAddress(block)) << "\n";
  }

  static void WriteSheet(std::ostringstream& out, const Worksheet& sheet, bool active) {
    const PageLayout& p = sheet.pageLayout;
    // Visibility is written as its integer value; `Read` accepts only -1, 0 and 2.
    out << "sheet name=" << Quote(sheet.name_) << " visible=" << static_cast<int>(sheet.visibility_)
        << " active=" << active
        << " selection=" << automation::Narrow(FormatAddress(sheet.selection_)) << "\n";
    out << "page paper=" << p.paperSize << " orientation=" << p.orientation
        << " leftmargin=" << Number(p.leftMargin) << " rightmargin=" << Number(p.rightMargin)
        << " topmargin=" << Number(p.topMargin) << " bottommargin=" << Number(p.bottomMargin)
        << " centerh=" << p.centerHorizontally << " centerv=" << p.centerVertically
        << " zoom=" << OptionalCount(p.zoom) << " fitwide=" << OptionalCount(p.fitToPagesWide)
        << " fittall=" << OptionalCount(p.fitToPagesTall) << " gridlines=" << p.printGridlines;
    if (p.printArea) out << " printarea=" << automation::Narrow(FormatAddress(*p.printArea));
    out << "\n";
    WriteFormat(out, sheet.format);
    for (const auto& [key, cell] : sheet.cells_.cells()) {
      out << "cell row=" << CellStore::RowOf(key) << " column=" << CellStore::ColumnOf(key);
      // Empty cells still get a record, for their bold and underline, but no value field.
      if (!cell.value.isEmpty()) out << " " << ValueField(cell.value.get());
      out << " bold=" << cell.bold << " underline=" << cell.underline;
      if (cell.shrinkToFit) out << " shrink=1";
      out << "\n";
    }
    // Ids restart at 1 for each sheet, which is why `Read` clears its id map at every sheet
    // record.
    int next = 0;
    WriteControls(out, sheet.controls_, 0, next);
    for (const auto& shape : sheet.shapes_) {
      out << "shape name=" << Quote(shape->name()) << Geometry(shape->bounds)
          << " picture=" << Quote(shape->picture.path) << " bytes="
          << Hex(shape->picture.empty() ? std::string() : shape->picture.content->bytes) << "\n";
    }
  }

  static std::string Write(const Workbook& workbook) {
    std::ostringstream out;
    out << kHeader << "\n";
    for (const auto& sheet : workbook.sheets())
      WriteSheet(out, *sheet, sheet.get() == workbook.activeSheet());
    out << "end\n";
    return out.str();
  }

  static void Read(Workbook& workbook, const std::vector<Record>& records);
};

namespace {

// ---- reading ----

[[noreturn]] void FailRead(const std::filesystem::path& file, std::string_view why) {
  automation::Fail(kHostRefused, u"The file " + HostText(file) +
                                     u" is not a workbook this host can read: " +
                                     automation::Widen(why));
}

// Splits `kind key=value key="quoted value" ...`; false for a malformed line.
bool ParseRecord(const std::string& line, Record& record) {
  // The kind is the text before the first space. A line with no space has a kind and no fields,
  // and an empty line gives an empty kind, which `Read` then rejects.
  std::size_t i = line.find(' ');
  record.kind = line.substr(0, i);
  record.fields.clear();
  while (i != std::string::npos && i < line.size()) {
    while (i < line.size() && line[i] == ' ') ++i;
    if (i >= line.size()) break;
    const std::size_t equals = line.find('=', i);
    if (equals == std::string::npos) return false;
    std::string key = line.substr(i, equals - i);
    std::string value;
    i = equals + 1;
    if (i < line.size() && line[i] == '"') {
      for (++i; i < line.size() && line[i] != '"'; ++i) {
        char c = line[i];
        if (c == '\\') {
          // A backslash at the end of the line, or a quoted value with no closing quote, makes the
          // line malformed.
          if (++i >= line.size()) return false;
          c = line[i] == 'n' ? '\n' : line[i] == 'r' ? '\r' : line[i] == 't' ? '\t' : line[i];
        }
        value += c;
      }
      if (i >= line.size()) return false;
      ++i;
    } else {
      const std::size_t end = line.find(' ', i);
      value = line.substr(i, end == std::string::npos ? std::string::npos : end - i);
      // `end` may be npos, which ends the loop.
      i = end;
    }
    record.fields[std::move(key)] = std::move(value);
  }
  return true;
}

// Every getter throws `std::invalid_argument` for a missing key or bad number, and
// `ReadWorkbookFile` turns that into `FailRead`.
struct FieldReader {
  const Fields& fields;
  const std::string& text(const std::string& key) const {
    const auto found = fields.find(key);
    if (found == fields.end()) throw std::invalid_argument("missing field " + key);
    return found->second;
  }
  std::u16string wide(const std::string& key) const { return automation::Widen(text(key)); }
  double number(const std::string& key) const {
    std::size_t used = 0;
    const double value = std::stod(text(key), &used);
    // `stod` may stop early; "12abc" is refused because not every character was used.
    if (used != text(key).size()) throw std::invalid_argument("bad number in " + key);
    return value;
  }
  std::int32_t whole(const std::string& key) const {
    // The cast truncates: "2.9" reads as 2, so `flag("x")` with "0.5" is false.
    return static_cast<std::int32_t>(number(key));
  }
  bool flag(const std::string& key) const { return whole(key) != 0; }
  std::optional<std::int32_t> count(const std::string& key) const {
    if (text(key) == "false") return std::nullopt;
    return whole(key);
  }
  Bounds bounds() const {
    return {number("left"), number("top"), number("width"), number("height")};
  }
  bool has(const std::string& key) const { return fields.count(key) != 0; }
};

Variant CellValue(const FieldReader& f) {
  // The first key present in the order text, number, boolean, date, error decides the value; none
  // gives an empty `Variant`.
  if (f.has("text")) return Variant::FromText(f.wide("text"));
  if (f.has("number")) return Variant::FromDouble(f.number("number"));
  if (f.has("boolean")) return Variant::FromBoolean(f.flag("boolean"));
  if (f.has("date")) return Variant::Adopt(automation::MakeDate(f.number("date")));
  if (f.has("error")) return Variant::FromError(f.whole("error"));
  return Variant();
}

std::string Unhex(const std::string& hex) {
  // An odd length cannot be whole bytes; `stoi` throws `std::invalid_argument` for a pair with no
  // hex digits.
  if (hex.size() % 2 != 0) throw std::invalid_argument("bad picture data");
  std::string bytes;
  for (std::size_t i = 0; i < hex.size(); i += 2)
    bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return bytes;
}

std::int32_t Index(std::int32_t index, std::int32_t last) {
  if (index < 1 || index > last) throw std::invalid_argument("a row or column outside the sheet");
  return index;
}

// Column widths and row heights, in points, within what the host allows.
double Size(double points) {
  // The negated form also rejects NaN, which fails both comparisons.
  if (!(points >= 0 && points <= 2000)) throw std::invalid_argument("a size out of range");
  return points;
}

CellArea Area(const std::u16string& address) {
  const auto area = ParseAddress(address);
  if (!area) throw std::invalid_argument("bad address " + automation::Narrow(address));
  return *area;
}

ControlType ControlTypeNamed(const std::string& name) {
  // Tries each type from 0 through `Page`, matching the name `TypeNameOf` wrote.
  for (int type = 0; type <= static_cast<int>(ControlType::Page); ++type) {
    if (automation::Narrow(TypeNameOf(static_cast<ControlType>(type))) == name)
      return static_cast<ControlType>(type);
  }
  throw std::invalid_argument("unknown control type " + name);
}

}  // namespace

void WorkbookFile::Read(Workbook& workbook, const std::vector<Record>& records) {
  Worksheet* sheet = nullptr;
  Worksheet* active = nullptr;
  std::map<std::int32_t, Control*> controls;
  for (const Record& record : records) {
    const FieldReader f{record.fields};
    if (record.kind == "sheet") {
      // `addSheet` applies the host's name rules and rejects duplicates; its failure reaches the
      // `DispatchFailure` handler in `ReadWorkbookFile`.
      sheet = workbook.addSheet(f.wide("name")).get();
      const std::int32_t visible = f.whole("visible");
      if (visible != -1 && visible != 0 && visible != 2)
        throw std::invalid_argument("bad visibility");
      // Visibility is set directly, without `setVisibility`'s last-visible-sheet check.
      sheet->visibility_ = static_cast<SheetVisibility>(visible);
      const auto selection = ParseAddress(f.wide("selection"));
      if (selection) sheet->selection_ = *selection;
      if (f.flag("active")) active = sheet;
      // Ids restart per sheet, so controls of earlier sheets must not be found as parents.
      controls.clear();
      continue;
    }
    // Every record other than a sheet record needs a sheet before it.
    if (sheet == nullptr) throw std::invalid_argument(record.kind + " before any sheet");
    if (record.kind == "page") {
      // `printArea` is reset here and filled only when the record carries one.
      sheet->pageLayout = {f.whole("paper"),
                           f.whole("orientation"),
                           f.number("leftmargin"),
                           f.number("rightmargin"),
                           f.number("topmargin"),
                           f.number("bottommargin"),
                           f.flag("centerh"),
                           f.flag("centerv"),
                           f.count("zoom"),
                           f.count("fitwide"),
                           f.count("fittall"),
                           f.flag("gridlines"),
                           std::nullopt};
      if (f.has("printarea")) sheet->pageLayout.printArea = Area(f.wide("printarea"));
    } else if (record.kind == "column") {
      // A repeated index overwrites the earlier width.
      sheet->format.columnWidths[Index(f.whole("index"), kMaxColumns)] = Size(f.number("width"));
    } else if (record.kind == "row") {
      sheet->format.rowHeights[Index(f.whole("index"), kMaxRows)] = Size(f.number("height"));
    } else if (record.kind == "format") {
      AreaFormat& area = sheet->format.areas.emplace_back();
      area.area = Area(f.wide("area"));
      // The cast keeps only the low 8 bits of the number read.
      area.borders = static_cast<std::uint8_t>(f.whole("borders"));
      area.borderWeight = f.number("weight");
      if (f.has("fill")) area.fill = static_cast<std::uint32_t>(f.number("fill"));
    } else if (record.kind == "merge") {
      sheet->format.merged.push_back(Area(f.wide("area")));
    } else if (record.kind == "cell") {
      const std::int32_t row = f.whole("row"), column = f.whole("column");
      if (row < 1 || row > kMaxRows || column < 1 || column > kMaxColumns)
        throw std::invalid_argument("cell outside the sheet");
      sheet->cells_.setValue(row, column, CellValue(f).get());
      // Bold, underline and shrink apply to the one-cell area of this cell; shrink is set only
      // when the record has it.
      sheet->cells_.setBold({row, column, row, column}, f.flag("bold"));
      sheet->cells_.setUnderline({row, column, row, column}, f.whole("underline"));
      if (f.has("shrink"))
        sheet->cells_.setShrinkToFit({row, column, row, column}, f.flag("shrink"));
    } else if (record.kind == "control") {
      const ControlType type = ControlTypeNamed(f.text("type"));
      // A parent id not in the map, including the 0 written for sheet-level controls, adds the
      // control to the sheet itself.
      const auto parent = controls.find(f.whole("parent"));
      Ref<Control> control = parent == controls.end()
                                 ? sheet->addControl(type, f.wide("name"), f.bounds())
                                 : parent->second->addControl(type, f.wide("name"), f.bounds());
      control->text_ = f.wide("text");
      control->caption_ = f.wide("caption");
      control->checked_ = f.flag("checked");
      control->enabled_ = f.flag("enabled");
      control->visible_ = f.flag("visible");
      control->selectedPage_ = f.whole("page");
      // Later control and item records find this control by id; a repeated id replaces the earlier
      // entry.
      controls[f.whole("id")] = control.get();
    } else if (record.kind == "item") {
      const auto control = controls.find(f.whole("control"));
      if (control == controls.end()) throw std::invalid_argument("item of no control");
      control->second->items_.push_back(f.wide("text"));
    } else if (record.kind == "shape") {
      Ref<Shape> shape = sheet->addShape(f.wide("name"), f.bounds());
      shape->picture.path = f.wide("picture");
      std::string bytes = Unhex(f.text("bytes"));
      // Only non-empty bytes are decoded, and a decode that yields nothing rejects the file.
      if (!bytes.empty() && !(shape->picture.content = DecodePicture(std::move(bytes))))
        throw std::invalid_argument("a picture this host cannot read");
    } else {
      throw std::invalid_argument("unknown record " + record.kind);
    }
  }
  if (workbook.sheets_.empty()) throw std::invalid_argument("no sheet");
  // The active sheet changes only when the file marks a visible one; otherwise `addSheet`'s
  // choice, the first sheet, stays active.
  if (active != nullptr && active->visible()) workbook.active_ = active;
}

void WriteWorkbookFile(const Workbook& workbook, const std::filesystem::path& file) {
  // The whole text is built in memory first; the callback only writes it out through the
  // descriptor `ReplaceFile` gives it.
  const std::string content = WorkbookFile::Write(workbook);
  ReplaceFile(file, u"Method SaveAs of object Workbook failed",
              [&content](int descriptor) { return WriteAll(descriptor, content); });
}

void ReadWorkbookFile(Workbook& workbook, const std::filesystem::path& file) {
  // Binary mode keeps a trailing '\r' in each line, so a file with CRLF line ends fails the exact
  // header comparison.
  std::ifstream in(file, std::ios::binary);
  if (!in) FailRead(file, "it cannot be opened");
  std::string line;
  if (!std::getline(in, line) || line != kHeader) FailRead(file, "it has no workbook header");
  std::vector<Record> records;
  bool ended = false;
  for (int number = 2; std::getline(in, line); ++number) {
    // Lines after "end" are never read.
    if (line == "end") {
      ended = true;
      break;
    }
    Record record;
    if (!ParseRecord(line, record))
      FailRead(file, "line " + std::to_string(number) + " is malformed");
    records.push_back(std::move(record));
  }
  if (!ended) FailRead(file, "it ends too early");
  // Record errors arrive either as `std::exception` from the field and range checks or as
  // `DispatchFailure` from workbook calls such as `addSheet`; both become the same file error.
  try {
    WorkbookFile::Read(workbook, records);
  } catch (const std::exception& error) {
    FailRead(file, error.what());
  } catch (const automation::DispatchFailure& failure) {
    FailRead(file, automation::Narrow(failure.description));
  }
}

}  // namespace excel
