#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "variant.h"

namespace automation {
namespace {

bool IsBlank(char16_t c) {
  return c == u' ' || c == u'\t';
}

// Only spaces and tabs are stripped, so a line break left in the text makes parsing fail.
std::u16string_view Trimmed(std::u16string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Folds only ASCII A-Z, enough for the words true and false.
bool EqualsIgnoringCase(std::u16string_view text, std::u16string_view word) {
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char16_t a = text[i], b = word[i];
    if (a >= u'A' && a <= u'Z') a = static_cast<char16_t>(a - u'A' + u'a');
    if (b >= u'A' && b <= u'Z') b = static_cast<char16_t>(b - u'A' + u'a');
    if (a != b) return false;
  }
  return true;
}

// Rounds half to even, as the runtime's integer conversions do.
double RoundHalfEven(double number) {
  // 2.5 and 3.5 round to 2 and 4. For -2.5 the floor is -3 and fmod(-3, 2) is -1, so the result is
  // -2.
  const double floor = std::floor(number);
  const double fraction = number - floor;
  if (fraction > 0.5) return floor + 1;
  if (fraction < 0.5) return floor;
  return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

template <class Integer>
Converted<Integer> ToWhole(const VARIANT& value, double low, double high) {
  const Converted<double> number = ToDouble(value);
  if (!number) return {0, number.error};
  const double rounded = RoundHalfEven(number.value);
  // The negated range test also rejects NaN, which fails both comparisons. 32767.5 rounds to 32768
  // and so overflows ToInteger.
  if (!(rounded >= low && rounded <= high)) return {0, kOverflow};
  return {static_cast<Integer>(rounded), 0};
}

bool IsNumberType(VARTYPE type) {
  return type == VT_EMPTY || type == VT_I2 || type == VT_I4 || type == VT_R4 || type == VT_R8 ||
         type == VT_DATE || type == VT_BOOL;
}

}  // namespace

std::optional<double> ParseNumber(std::u16string_view text) {
  text = Trimmed(text);
  if (text.empty() || text.size() > 64) return std::nullopt;
  std::string narrow;
  for (char16_t c : text) {
    // The filter keeps strtod away from hexadecimal, inf and nan forms.
    const bool allowed =
        (c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u'+' || c == u'e' || c == u'E';
    if (!allowed) return std::nullopt;
    narrow.push_back(static_cast<char>(c));
  }
  char* end = nullptr;
  const double number = std::strtod(narrow.c_str(), &end);
  // strtod must consume everything. 1-2 passes the filter but stops at the second sign; 1e999
  // becomes infinity and fails isfinite.
  if (end != narrow.c_str() + narrow.size() || !std::isfinite(number)) return std::nullopt;
  return number;
}

std::optional<DATE> ParseTimeOfDay(std::u16string_view text) {
  text = Trimmed(text);
  // Needs hours and minutes, with optional seconds, one or two digits each. 12:30 gives (12 * 3600
  // + 30 * 60) / 86400, about 0.521, while 12, 12: and 123:00 are rejected.
  int parts[3] = {0, 0, 0};
  int partCount = 0;
  int digits = 0;
  for (char16_t c : text) {
    if (c >= u'0' && c <= u'9') {
      parts[partCount] = parts[partCount] * 10 + (c - u'0');
      if (++digits > 2) return std::nullopt;
    } else if (c == u':' && digits > 0 && partCount < 2) {
      ++partCount;
      digits = 0;
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0 || partCount < 1) return std::nullopt;
  if (parts[0] > 23 || parts[1] > 59 || parts[2] > 59) return std::nullopt;
  return (parts[0] * 3600.0 + parts[1] * 60.0 + parts[2]) / 86400.0;
}

std::u16string DoubleToText(double number) {
  if (number == 0) return u"0";
  char buffer[40];
  // %.15G keeps at most 15 significant digits and switches to an exponent for extreme values, so
  // 1e20 prints as 1E+20. The exponent is set aside while the mantissa is trimmed.
  std::snprintf(buffer, sizeof buffer, "%.15G", number);
  std::string text = buffer;
  std::string exponent;
  if (const auto e = text.find('E'); e != std::string::npos) {
    exponent = text.substr(e);
    text.erase(e);
    // "E+05" is written "E+05" by the runtime too; keep two digits at least.
  }
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  return Widen(text + exponent);
}

std::u16string DateToText(DATE date) {
  // Days since 1899-12-30; the fraction is the time of day.
  const double days = std::floor(date);
  // Rounds the time to whole seconds. A fraction within half a second of 1 gives 86400, which the
  // next step carries into the following day.
  long long seconds = std::llround((date - days) * 86400.0);
  long long dayNumber =
      static_cast<long long>(days) + 693594;  // days since 0001-01-01 to 1899-12-30
  if (seconds >= 86400) {
    seconds -= 86400;
    ++dayNumber;
  }
  // Civil date from a day count (proleptic Gregorian).
  long long z = dayNumber + 306;  // shift so that the year starts in March
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  long long year = yoe + era * 400 + 1;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  const long long day = doy - (153 * mp + 2) / 5 + 1;
  const long long month = mp < 10 ? mp + 3 : mp - 9;
  if (month <= 2) ++year;
  char buffer[160];
  // Midnight prints the date alone.
  if (seconds == 0) {
    std::snprintf(buffer, sizeof buffer, "%04lld-%02lld-%02lld", year, month, day);
  } else {
    std::snprintf(buffer, sizeof buffer, "%04lld-%02lld-%02lld %02lld:%02lld:%02lld", year, month,
                  day, seconds / 3600, seconds / 60 % 60, seconds % 60);
  }
  return Widen(buffer);
}

Converted<std::u16string> ToText(const VARIANT& input) {
  VARIANT scratch;
  const VARIANT& value = Dereferenced(input, scratch);
  switch (value.vt) {
    case VT_EMPTY:
      return {u"", 0};
    case VT_NULL:
      return {u"", kInvalidUseOfNull};
    case VT_I2:
      return {Widen(std::to_string(value.iVal)), 0};
    case VT_I4:
      return {Widen(std::to_string(value.lVal)), 0};
    case VT_R4: {
      char buffer[32];
      // Seven significant digits and a reparse drop the float's binary noise, so 0.1f shows as
      // 0.1, not 0.100000001490116. If the printed form fails to parse, the float itself is used.
      std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(value.fltVal));
      const auto parsed = ParseNumber(Widen(buffer));
      return {DoubleToText(parsed.value_or(value.fltVal)), 0};
    }
    case VT_R8:
      return {DoubleToText(value.dblVal), 0};
    case VT_DATE:
      return {DateToText(value.date), 0};
    case VT_BSTR:
      return {std::u16string(View(value.bstrVal)), 0};
    case VT_BOOL:
      return {value.boolVal != 0 ? u"True" : u"False", 0};
    default:
      return {u"", kTypeMismatch};
  }
}

Converted<double> ToDouble(const VARIANT& input) {
  VARIANT scratch;
  const VARIANT& value = Dereferenced(input, scratch);
  switch (value.vt) {
    case VT_EMPTY:
      return {0.0, 0};
    case VT_NULL:
      return {0.0, kInvalidUseOfNull};
    case VT_I2:
      return {static_cast<double>(value.iVal), 0};
    case VT_I4:
      return {static_cast<double>(value.lVal), 0};
    case VT_R4:
      return {static_cast<double>(value.fltVal), 0};
    case VT_R8:
      return {value.dblVal, 0};
    case VT_DATE:
      return {value.date, 0};
    case VT_BOOL:
      // True converts to -1.
      return {value.boolVal != 0 ? -1.0 : 0.0, 0};
    case VT_BSTR: {
      const auto number = ParseNumber(View(value.bstrVal));
      if (number) return {*number, 0};
      return {0.0, kTypeMismatch};
    }
    default:
      return {0.0, kTypeMismatch};
  }
}

Converted<std::int32_t> ToLong(const VARIANT& value) {
  return ToWhole<std::int32_t>(value, -2147483648.0, 2147483647.0);
}

Converted<std::int16_t> ToInteger(const VARIANT& value) {
  return ToWhole<std::int16_t>(value, -32768.0, 32767.0);
}

Converted<VARIANT_BOOL> ToBoolean(const VARIANT& input) {
  VARIANT scratch;
  const VARIANT& value = Dereferenced(input, scratch);
  if (value.vt == VT_BSTR) {
    const std::u16string_view text = Trimmed(View(value.bstrVal));
    if (EqualsIgnoringCase(text, u"true")) return {VARIANT_TRUE, 0};
    if (EqualsIgnoringCase(text, u"false")) return {VARIANT_FALSE, 0};
  }
  const Converted<double> number = ToDouble(value);
  if (!number) return {VARIANT_FALSE, number.error};
  return {number.value != 0 ? VARIANT_TRUE : VARIANT_FALSE, 0};
}

Converted<DATE> ToDate(const VARIANT& input) {
  VARIANT scratch;
  const VARIANT& value = Dereferenced(input, scratch);
  if (value.vt == VT_BSTR) {
    if (const auto time = ParseTimeOfDay(View(value.bstrVal))) return {*time, 0};
  }
  return ToDouble(value);
}

Converted<int> Compare(const VARIANT& leftInput, const VARIANT& rightInput) {
  VARIANT leftScratch, rightScratch;
  const VARIANT& left = Dereferenced(leftInput, leftScratch);
  const VARIANT& right = Dereferenced(rightInput, rightScratch);
  // Null on either side is an error before any type check. After that, an operand that is neither
  // text nor a number type is a mismatch.
  if (left.vt == VT_NULL || right.vt == VT_NULL) return {0, kInvalidUseOfNull};
  const bool leftText = left.vt == VT_BSTR, rightText = right.vt == VT_BSTR;
  const bool leftNumber = IsNumberType(left.vt), rightNumber = IsNumberType(right.vt);
  if ((!leftText && !leftNumber) || (!rightText && !rightNumber)) return {0, kTypeMismatch};

  // Two texts compare as texts, as does text against Empty or any text that ParseNumber rejects.
  // So "10" against "9" gives -1, "10" against the number 9 gives 1, and "abc" against True
  // compares with the text True.
  const bool compareAsText = (leftText && rightText) || (leftText && right.vt == VT_EMPTY) ||
                             (rightText && left.vt == VT_EMPTY) ||
                             (leftText && !ParseNumber(View(left.bstrVal))) ||
                             (rightText && !ParseNumber(View(right.bstrVal)));
  if (compareAsText) {
    const Converted<std::u16string> a = ToText(left), b = ToText(right);
    // Orders by UTF-16 code unit, so it is case-sensitive: "B" sorts before "a".
    const int order = a.value.compare(b.value);
    return {order < 0 ? -1 : (order > 0 ? 1 : 0), 0};
  }
  // Both sides are numbers or numeric text here, so these conversions cannot fail; Empty counts as
  // 0.
  const double a = ToDouble(left).value, b = ToDouble(right).value;
  return {a < b ? -1 : (a > b ? 1 : 0), 0};
}

}  // namespace automation
