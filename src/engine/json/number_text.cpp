#include "engine/json/number_text.hpp"

#include <fast_float/fast_float.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace engine::json {
namespace {

template <class F>
std::string formatFinite(F value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// Any digit other than 0 before the exponent: the text names a number that is not zero.
bool hasNonZeroMantissa(std::string_view text) {
  const std::string_view mantissa = text.substr(0, text.find_first_of("eE"));
  return std::any_of(mantissa.begin(), mantissa.end(), [](char c) { return c >= '1' && c <= '9'; });
}

// Floats are read with fast_float on every platform: the C++ library of the Android toolchain has
// no floating-point std::from_chars, and the same reader everywhere gives the same bits everywhere.
// fast_float rounds as from_chars does; where it differs (a number beyond the type's range reads as
// infinity or zero with no error), the range check below restores from_chars' answer.
template <class F>
std::optional<F> parseReal(std::string_view text) {
  if (text == "NaN") return std::numeric_limits<F>::quiet_NaN();
  if (text == "Infinity") return std::numeric_limits<F>::infinity();
  if (text == "-Infinity") return -std::numeric_limits<F>::infinity();
  F value{};
  auto [ptr, ec] = fast_float::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  // Out of range is a failure, not infinity or zero: a stored number that overflows is damaged.
  // ("inf" and "nan" are spelled out, and read as what they say.)
  const size_t first = text.front() == '-' ? 1 : 0;
  const bool spelledOut = first < text.size() && std::isalpha(static_cast<unsigned char>(text[first]));
  if (!spelledOut && (std::isinf(value) || (value == 0 && hasNonZeroMantissa(text)))) return std::nullopt;
  return value;
}

template <class I>
std::optional<I> parseInteger(std::string_view text) {
  I value{};
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec == std::errc() && ptr == text.data() + text.size()) return value;
  if (isNonFiniteText(text)) return std::nullopt;
  auto real = parseReal<double>(text);
  if (!real || std::trunc(*real) != *real) return std::nullopt;
  // The bounds are exact doubles: -2^31 / -2^63 and 2^31 / 2^63.
  constexpr double low = static_cast<double>(std::numeric_limits<I>::min());
  constexpr double high = -low;
  if (*real < low || *real >= high) return std::nullopt;
  return static_cast<I>(*real);
}

}  // namespace

std::string formatFloat(float value) { return formatFinite(value); }
std::string formatDouble(double value) { return formatFinite(value); }

bool isNonFiniteText(std::string_view text) {
  return text == "NaN" || text == "Infinity" || text == "-Infinity";
}

std::optional<int32_t> parseInt32(std::string_view text) { return parseInteger<int32_t>(text); }
std::optional<int64_t> parseInt64(std::string_view text) { return parseInteger<int64_t>(text); }
std::optional<double> parseDouble(std::string_view text) { return parseReal<double>(text); }
std::optional<float> parseFloat(std::string_view text) { return parseReal<float>(text); }

}  // namespace engine::json
