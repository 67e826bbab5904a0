#pragma once
// Number texts and the two-decimal rounding of the analysis.

#include <cstdint>
#include <string>

namespace graph {

// Rounds to two decimals as the analysis does: divides by the double nearest 0.01 in
// extended precision and rounds that quotient half to even, so 1.375 gives 1.37 and
// 1.175 gives 1.18.
double RoundTo2(double v);

// Plain decimal digits.
std::string integerText(int64_t v);

// At most 15 significant digits, no trailing zeros, no exponent, no group separator;
// `decimalSeparator` replaces the point (a whole value has none).
std::string fractionText(double v, const std::string& decimalSeparator);

}  // namespace graph
