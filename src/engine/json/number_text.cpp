#include "engine/json/number_text.hpp"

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

template <class F>
std::optional<F> parseReal(std::string_view text) {
  if (text == "NaN") return std::numeric_limits<F>::quiet_NaN();
  if (text == "Infinity") return std::numeric_limits<F>::infinity();
  if (text == "-Infinity") return -std::numeric_limits<F>::infinity();
  F value{};
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Out of range is a failure, not infinity: a stored number that overflows is damaged.
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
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
