#pragma once
// JSON numbers as text: the shortest text that reads back to the same value, and exact reading
// of number texts (RapidJSON's own conversion misreads some shortest float texts and -0).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::json {

// Shortest round-trip text. Non-finite values have no JSON number form; they are written as the
// strings "NaN", "Infinity" and "-Infinity", and `isNonFiniteText` tells those apart.
std::string formatFloat(float value);
std::string formatDouble(double value);
bool isNonFiniteText(std::string_view text);

// Absent when the text is not a number of the type's range. Integers also accept an integral
// number written with a fraction or exponent ("8.0", "1e2"); floats also accept the three
// non-finite texts above.
std::optional<int32_t> parseInt32(std::string_view text);
std::optional<int64_t> parseInt64(std::string_view text);
std::optional<double> parseDouble(std::string_view text);
std::optional<float> parseFloat(std::string_view text);

}  // namespace engine::json
