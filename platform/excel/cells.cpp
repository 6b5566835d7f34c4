/*
 * Parses and formats A1-style cell addresses, and stores cell values and formatting in a sparse
 * map keyed by row and column. Only cells that hold a value or formatting have an entry. setValue,
 * forEachCell and clearValues each drop an entry through dropIfBlank as soon as it becomes blank.
 * clearValues and usedArea rely on the keys sorting by row first, and DisplayText gives the text a
 * cell shows for its value.
 */
#include "cells.h"

#include <array>

#include "members.h"

namespace excel {
namespace {

// forEachCell refuses a larger area before it changes any cell.
constexpr std::int64_t kMostFormattedCells = 1'000'000;
// The host refuses a longer text in a cell.
constexpr std::size_t kMostCellCharacters = 32767;

bool IsLetter(char16_t c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}
bool IsDigit(char16_t c) {
  return c >= u'0' && c <= u'9';
}

// One "$A$1" reference starting at `text`; advances past it.
std::optional<std::pair<std::int32_t, std::int32_t>> ParseCell(std::u16string_view& text) {
  std::size_t i = 0;
  // Each "$" is optional, so "B12", "$B12" and "$B$12" all parse alike.
  if (i < text.size() && text[i] == u'$') ++i;
  const std::size_t lettersStart = i;
  while (i < text.size() && IsLetter(text[i])) ++i;
  const auto column = ParseColumnLetters(text.substr(lettersStart, i - lettersStart));
  if (!column) return std::nullopt;
  if (i < text.size() && text[i] == u'$') ++i;
  std::int64_t row = 0;
  const std::size_t digitsStart = i;
  // Reading stops once the row passes kMaxRows, so a long run of digits can never overflow row and
  // is rejected below.
  while (i < text.size() && IsDigit(text[i]) && row <= kMaxRows)
    row = row * 10 + (text[i++] - u'0');
  if (i == digitsStart || row < 1 || row > kMaxRows) return std::nullopt;
  // text advances only on success, and for "$B$12:C3" it is left as ":C3" with the result (12, 2).
  text.remove_prefix(i);
  return std::pair{static_cast<std::int32_t>(row), *column};
}

constexpr std::array<std::pair<SCODE, std::u16string_view>, 7> kErrorTexts = {{
    {2000, u"#NULL!"},
    {2007, u"#DIV/0!"},
    {2015, u"#VALUE!"},
    {2023, u"#REF!"},
    {2029, u"#NAME?"},
    {2036, u"#NUM!"},
    {2042, u"#N/A"},
}};

}  // namespace

std::optional<std::int32_t> ParseColumnLetters(std::u16string_view letters) {
  if (letters.empty() || letters.size() > 3) return std::nullopt;
  std::int32_t column = 0;
  for (const char16_t c : letters) {
    if (!IsLetter(c)) return std::nullopt;
    // OR with 0x20 lowercases an ASCII letter, so "AB" and "ab" both give 1·26 + 2 = 28.
    column = column * 26 + ((c | 0x20) - u'a' + 1);
  }
  if (column > kMaxColumns) return std::nullopt;
  return column;
}

std::u16string ColumnLetters(std::int32_t column) {
  std::u16string letters;
  // The loop is bijective base 26: for 28, (27 % 26) gives 'B' and the column becomes 27 / 26 = 1,
  // which gives 'A', so the result is "AB". A column of 0 or below gives an empty text.
  for (; column > 0; column = (column - 1) / 26)
    letters.insert(letters.begin(), static_cast<char16_t>(u'A' + (column - 1) % 26));
  return letters;
}

std::optional<CellArea> ParseAddress(std::u16string_view address) {
  auto first = ParseCell(address);
  if (!first) return std::nullopt;
  auto last = first;
  if (!address.empty() && address.front() == u':') {
    address.remove_prefix(1);
    last = ParseCell(address);
    if (!last) return std::nullopt;
  }
  // Anything left after one cell or a pair of cells rejects the whole address.
  if (!address.empty()) return std::nullopt;
  // Corners are normalized, so "B3:A1" gives top 1, left 1, bottom 3, right 2.
  return CellArea{std::min(first->first, last->first), std::min(first->second, last->second),
                  std::max(first->first, last->first), std::max(first->second, last->second)};
}

std::u16string FormatAddress(const CellArea& area) {
  auto cell = [](std::int32_t row, std::int32_t column) {
    return ColumnLetters(column) + automation::Widen(std::to_string(row));
  };
  std::u16string text = cell(area.top, area.left);
  // A single cell is written without a colon, and no "$" signs are written.
  if (area.rows() > 1 || area.columns() > 1) text += u":" + cell(area.bottom, area.right);
  return text;
}

const Cell* CellStore::find(std::int32_t row, std::int32_t column) const {
  const auto found = cells_.find(Key(row, column));
  return found == cells_.end() ? nullptr : &found->second;
}

Variant CellStore::value(std::int32_t row, std::int32_t column) const {
  const Cell* cell = find(row, column);
  return cell == nullptr ? Variant() : cell->value;
}

void CellStore::setValue(std::int32_t row, std::int32_t column, const VARIANT& input) {
  VARIANT scratch;
  const VARIANT& value = automation::Dereferenced(input, scratch);
  Variant stored;
  switch (value.vt) {
    case VT_EMPTY:
    case VT_NULL:
      break;
    case VT_I2:
    case VT_I4:
    case VT_R4:
    case VT_R8:
      // Every number is stored as a double, so an Integer 5 reads back as Double 5.
      stored = Variant::FromDouble(automation::DoubleOf(value));
      break;
    case VT_BSTR:
      // An over-long text fails before the cell is touched.
      if (automation::View(value.bstrVal).size() > kMostCellCharacters)
        automation::Fail(kHostRefused, u"A cell holds at most 32,767 characters");
      // An empty text is stored like Empty, which clears the value.
      if (!automation::View(value.bstrVal).empty()) stored = Variant::CopyOf(value);
      break;
    case VT_BOOL:
    case VT_DATE:
    case VT_ERROR:
      stored = Variant::CopyOf(value);
      break;
    default:
      // Objects, arrays and other types fail with a type mismatch.
      automation::Fail(kTypeMismatch, u"Type mismatch: a cell cannot hold this value");
  }
  const auto key = Key(row, column);
  if (stored.isEmpty()) {
    if (const auto found = cells_.find(key); found != cells_.end()) {
      // Clearing the value keeps the cell's formatting, and the entry goes only if nothing else is
      // left.
      found->second.value = Variant();
      dropIfBlank(found);
    }
    return;
  }
  cells_[key].value = std::move(stored);
}

template <class Change>
void CellStore::forEachCell(const CellArea& area, Change change) {
  if (area.rows() * area.columns() > kMostFormattedCells)
    automation::Fail(kHostRefused, u"The range is too large to format: " + FormatAddress(area));
  for (std::int32_t row = area.top; row <= area.bottom; ++row) {
    for (std::int32_t column = area.left; column <= area.right; ++column) {
      // try_emplace creates any missing cell so that it can be formatted, and dropIfBlank removes
      // it again if the change left it blank.
      const auto cell = cells_.try_emplace(Key(row, column)).first;
      change(cell->second);
      dropIfBlank(cell);
    }
  }
}

void CellStore::setBold(const CellArea& area, bool bold) {
  forEachCell(area, [bold](Cell& cell) { cell.bold = bold; });
}

void CellStore::setUnderline(const CellArea& area, std::int32_t underline) {
  forEachCell(area, [underline](Cell& cell) { cell.underline = underline; });
}

void CellStore::setShrinkToFit(const CellArea& area, bool shrink) {
  forEachCell(area, [shrink](Cell& cell) { cell.shrinkToFit = shrink; });
}

void CellStore::clearValues(const CellArea& area) {
  // The scan starts at the first key of the top row and ends past the bottom row, and columns
  // outside the area are skipped by contains.
  for (auto cell = cells_.lower_bound(Key(area.top, 0));
       cell != cells_.end() && RowOf(cell->first) <= area.bottom;) {
    // The next iterator is taken first, because dropIfBlank may erase the current entry and
    // invalidate it.
    const auto next = std::next(cell);
    if (area.contains(RowOf(cell->first), ColumnOf(cell->first))) {
      cell->second.value = Variant();
      dropIfBlank(cell);
    }
    cell = next;
  }
}

void CellStore::dropIfBlank(CellMap::iterator cell) {
  if (cell->second.blank()) cells_.erase(cell);
}

std::optional<CellArea> CellStore::usedArea() const {
  if (cells_.empty()) return std::nullopt;
  // The top and bottom rows come straight from the first and last keys, while left and right start
  // inverted and are widened over every entry.
  CellArea area{RowOf(cells_.begin()->first), kMaxColumns, RowOf(cells_.rbegin()->first), 1};
  for (const auto& [key, cell] : cells_) {
    area.left = std::min(area.left, ColumnOf(key));
    area.right = std::max(area.right, ColumnOf(key));
  }
  return area;
}

std::u16string DisplayText(const VARIANT& value) {
  switch (value.vt) {
    case VT_BOOL:
      // Any nonzero boolVal shows as TRUE.
      return value.boolVal ? u"TRUE" : u"FALSE";
    case VT_ERROR:
      for (const auto& [number, text] : kErrorTexts) {
        if (number == value.scode) return std::u16string(text);
      }
      // An error code missing from kErrorTexts shows as "#ERROR!".
      return u"#ERROR!";
    default: {
      const auto text = automation::ToText(value);
      // A value that ToText cannot convert shows as an empty text.
      return text ? text.value : std::u16string();
    }
  }
}

}  // namespace excel
