#pragma once
// How console answers are written and how an expectation compares them.
//
// Numbers are written in their shortest exact form ("0.5", "12", "-3.25"), vectors as
// "x y z", booleans as true/false, references as the object's path ("none" when empty),
// components as "path:Class", arrays as entries joined by "; ".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/Registry.h"

namespace hw::console {

std::string formatFloat(float value);
std::string formatVec3(const Vec3& v);
inline std::string formatBool(bool b) { return b ? "true" : "false"; }
std::string formatValue(const Value& value);
std::string formatValues(const std::vector<Value>& values, bool isArray);
std::string join(const std::vector<std::string>& items, std::string_view separator);

/// A whole decimal 32-bit int; nothing else (no trailing text, no overflow).
std::optional<int> parseInt(std::string_view text);
/// A finite decimal number.
std::optional<float> parseFloat(std::string_view text);
/// true/false (also 1/0).
std::optional<bool> parseBool(std::string_view text);

/// Compares an answer with an expected text. When both are lists of the same number of
/// numbers ("1.5", "0 1 2"), each pair must lie within `tolerance`; otherwise the texts
/// must be equal (ignoring blanks at the ends).
bool answersMatch(std::string_view actual, std::string_view expected, float tolerance = 1e-4f);

}  // namespace hw::console
