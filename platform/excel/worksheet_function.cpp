/*
 * Implements three worksheet functions, AND, CEILING and FIXED, as plain functions that return
 * nothing where the host would give an error. WorksheetFunction::Answer reads the automation
 * arguments, calls these functions, and turns an empty result into the host's "Unable to get the
 * ... property" error. AND takes each argument in turn and each element of an array of VARIANTs.
 * FIXED rounds on the decimal text of the number's 15 significant digits, not on the binary
 * double, so a value such as 1234.5 rounds as its decimal digits read.
 */
#include <cmath>
#include <cstdio>

#include "application_parts.h"
#include "members.h"

namespace excel {
namespace {

// The most decimals FIXED accepts in either direction. Answer checks the range -127..127, and
// WorksheetFixed checks the upper bound.
constexpr std::int32_t kMostDecimals = 127;

// A logical value of AND's argument list: Booleans and numbers count; texts
// "TRUE" and "FALSE" count when given directly; Empty is passed over.
// Nothing for a value that makes AND fail (#VALUE!).
struct Logical {
  // counted says whether the value takes part in AND; value is its truth; failed says AND must
  // fail.
  bool counted = false;
  bool value = true;
  bool failed = false;
};

// With inArray set, a text inside an array is passed over rather than read as TRUE or FALSE.
Logical LogicalOf(const VARIANT& input, bool inArray) {
  if (input.vt == VT_BOOL) return {true, input.boolVal != 0, false};  // the usual argument
  VARIANT scratch;
  const VARIANT& value = automation::Dereferenced(input, scratch);
  switch (value.vt) {
    case VT_EMPTY:
      return {};
    case VT_BOOL:
      return {true, value.boolVal != 0, false};
    case VT_I2:
    case VT_I4:
    case VT_R4:
    case VT_R8:
    case VT_DATE:
      // Any nonzero number is true and 0 is false; for example, 0.5 counts as true.
      return {true, automation::DoubleOf(value) != 0, false};
    case VT_BSTR: {
      if (inArray) return {};
      const auto text = automation::View(value.bstrVal);
      if (automation::SameName(text, u"TRUE")) return {true, true, false};
      if (automation::SameName(text, u"FALSE")) return {true, false, false};
      // Any other text given directly fails, for example "yes".
      return {false, true, true};
    }
    default:
      // Every other type fails, including errors, objects and nested arrays.
      return {false, true, true};
  }
}

// The 15 significant digits of a positive number and the power of ten of the
// first: 0.d1d2...d15 * 10^(exponent + 1).
std::pair<std::string, int> SignificantDigits(double number) {
  char buffer[40];
  // %.14e gives one digit, a point and 14 more digits. For example, 1234.5 becomes
  // "1.23450000000000e+03", which yields the digits "123450000000000" and the exponent 3.
  std::snprintf(buffer, sizeof buffer, "%.14e", number);
  std::string text = buffer;
  const auto e = text.find('e');
  std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
  return {digits, std::stoi(text.substr(e + 1))};
}

std::string GroupThousands(const std::string& whole) {
  std::string grouped;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    // A comma goes before each digit, except the first, whose count of digits from there to the
    // end is a multiple of 3. For example, "1234567" becomes "1,234,567".
    if (i > 0 && (whole.size() - i) % 3 == 0) grouped += ',';
    grouped += whole[i];
  }
  return grouped;
}

}  // namespace

// Every counted value must be true. The result is nothing on any failing value, and also when
// nothing was counted.
std::optional<bool> WorksheetAnd(std::span<const VARIANT> values) {
  bool any = false;
  bool result = true;
  auto take = [&](const Logical& logical) {
    if (logical.failed) return false;
    if (logical.counted) {
      any = true;
      result = result && logical.value;
    }
    return true;
  };
  for (const VARIANT& input : values) {
    if (input.vt == VT_BOOL) {  // the usual argument
      any = true;
      result = result && input.boolVal != 0;
      continue;
    }
    VARIANT scratch;
    const VARIANT& value =
        (input.vt & VT_BYREF) != 0 ? automation::Dereferenced(input, scratch) : input;
    if ((value.vt & VT_ARRAY) == 0) {
      if (!take(LogicalOf(value, false))) return std::nullopt;
      continue;
    }
    const SAFEARRAY* array = value.parray;
    // Only an array whose elements are VARIANTs is read; any other array fails.
    if (array == nullptr || array->elementType != VT_VARIANT) return std::nullopt;
    std::size_t count = 1;
    // The element count is the product of every dimension's extent. Elements are read in storage
    // order, which cannot change an AND.
    for (std::uint16_t d = 0; d < array->cDims; ++d) count *= array->rgsabound[d].cElements;
    const auto* elements = static_cast<const VARIANT*>(array->pvData);
    for (std::size_t i = 0; i < count; ++i) {
      if (!take(LogicalOf(elements[i], true))) return std::nullopt;
    }
  }
  // An argument list with nothing counted is an error, for example only Empty values or an empty
  // array.
  if (!any) return std::nullopt;
  return result;
}

// The quotient is rounded up and multiplied back. For example, (2.5, 1) gives 3; (-2.5, 2) gives
// ceil(-1.25) * 2 = -2; (-2.5, -1) gives ceil(2.5) * -1 = -3. A positive number with a negative
// significance fails.
std::optional<double> WorksheetCeiling(double number, double significance) {
  if (!std::isfinite(number) || !std::isfinite(significance)) return std::nullopt;
  if (number == 0 || significance == 0) return 0.0;
  if (number > 0 && significance < 0) return std::nullopt;
  double quotient = number / significance;
  // A quotient that differs from a whole number only by the rounding of the
  // division is that whole number (1.1 / 0.1 is 11, not 11.000000000000002).
  const double whole = std::round(quotient);
  // The tolerance is 1e-12 of the quotient's size, or 1e-12 absolute when the quotient is below 1.
  if (std::fabs(quotient - whole) <= 1e-12 * std::max(1.0, std::fabs(quotient))) quotient = whole;
  return std::ceil(quotient) * significance;
}

std::optional<std::u16string> WorksheetFixed(double number, std::int32_t decimals, bool noCommas) {
  if (!std::isfinite(number) || decimals > kMostDecimals) return std::nullopt;
  const bool negative = number < 0;
  std::string whole = "0";
  // The fraction starts as zeros, which is the result for 0 and for numbers too small to reach the
  // first kept place.
  std::string fraction(static_cast<std::size_t>(std::max(decimals, 0)), '0');
  if (number != 0) {
    // Round half away from zero on the decimal digits the host holds (15).
    auto [digits, exponent] = SignificantDigits(std::fabs(number));
    // kept is the number of significant digits before the rounding place. For example, 1234.5 with
    // 0 decimals has exponent 3, so kept is 4; digit '5' rounds "1234" up to "1235". With kept
    // below 0, for example 0.001 with 1 decimal, the zeros stand and the result is "0.0".
    const int kept = exponent + 1 + decimals;
    if (kept >= 0) {
      if (kept < static_cast<int>(digits.size())) {
        const bool up = digits[static_cast<std::size_t>(kept)] >= '5';
        digits.resize(static_cast<std::size_t>(kept));
        // A carry that runs past the first digit inserts a leading 1 and raises the exponent. For
        // example, 9.99 with 1 decimal becomes "100" with exponent 1, giving "10.0". Likewise 0.06
        // with 1 decimal has kept 0, becomes "1" with exponent -1, and gives "0.1".
        for (int i = kept - 1; up && i >= -1; --i) {
          if (i < 0) {
            digits.insert(digits.begin(), '1');
            ++exponent;
            break;
          }
          char& digit = digits[static_cast<std::size_t>(i)];
          if (digit == '9') {
            digit = '0';
          } else {
            ++digit;
            break;
          }
        }
      }
      // Digits of the whole part, padded with zeros to the point.
      const int wholeDigits = exponent + 1;
      std::string all = digits;
      // Padding with zeros covers negative decimals and digits cut short. For example, 1234 with
      // -2 decimals keeps "12", which is padded to "1200".
      if (static_cast<int>(all.size()) < wholeDigits + std::max(decimals, 0))
        all.resize(static_cast<std::size_t>(wholeDigits + std::max(decimals, 0)), '0');
      if (wholeDigits > 0) {
        whole = all.substr(0, static_cast<std::size_t>(wholeDigits));
        fraction = all.substr(static_cast<std::size_t>(wholeDigits),
                              static_cast<std::size_t>(std::max(decimals, 0)));
      } else {
        // For a number below 1, zeros go before the digits. For example, 0.0456 with 3 decimals
        // rounds to "46", gets one leading zero and gives "0.046".
        const std::string leading(static_cast<std::size_t>(-wholeDigits), '0');
        fraction = (leading + all).substr(0, static_cast<std::size_t>(std::max(decimals, 0)));
      }
      // Strips leading zeros from the whole part but keeps at least one digit.
      whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
    }
  }
  // A result that rounds to all zeros drops the minus sign, so -0.001 with 2 decimals gives
  // "0.00".
  const bool zero = whole == "0" && fraction.find_first_not_of('0') == std::string::npos;
  std::string text = (negative && !zero ? "-" : "") + (noCommas ? whole : GroupThousands(whole));
  if (decimals > 0) text += "." + fraction;
  return automation::Widen(text);
}

WorksheetFunction::WorksheetFunction(std::shared_ptr<HostContext> context)
    : HostObject(u"WorksheetFunction", std::move(context)) {}

Variant WorksheetFunction::Answer(const MemberCall& call) {
  auto failed = [&call]() {
    automation::Fail(kHostRefused, u"Unable to get the " + std::u16string(call.member()) +
                                       u" property of the WorksheetFunction class");
  };
  // Every member here is a function to be called, so any assignment fails.
  if (call.isPut()) automation::FailUnknownMember(TypeName(), call.member());
  if (call.is(u"And")) {
    const DispatchArguments& arguments = call.arguments();
    const auto result =
        WorksheetAnd(std::span(arguments.values + arguments.namedCount, call.count()));
    if (!result) failed();
    return BooleanValue(*result);
  }
  if (call.is(u"Ceiling")) {
    const auto result = WorksheetCeiling(NumberArgument(call, 0), NumberArgument(call, 1));
    if (!result) failed();
    return NumberValue(*result);
  }
  if (call.is(u"Fixed")) {
    const VARIANT* decimals = OptionalArgument(call, 1);
    const VARIANT* noCommas = OptionalArgument(call, 2);
    // Decimals default to 2 and are truncated toward zero, so 2.7 becomes 2. The range is checked
    // before the cast, so a huge value never reaches the int32 conversion.
    const double places = decimals == nullptr ? 2 : std::trunc(automation::DoubleOf(*decimals));
    if (places < -kMostDecimals || places > kMostDecimals) failed();
    const auto result = WorksheetFixed(NumberArgument(call, 0), static_cast<std::int32_t>(places),
                                       noCommas != nullptr && automation::BooleanOf(*noCommas));
    if (!result) failed();
    return TextValue(*result);
  }
  automation::FailUnknownMember(TypeName(), call.member());
}

}  // namespace excel
