#include "numbertext.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace graph {

static_assert(std::numeric_limits<long double>::digits == 64,
              "the averages need the 64-bit significand of x87 extended precision");

double RoundTo2(double v)
{
    const double factor = static_cast<double>(1.0L / 100.0L);
    const long double quotient = static_cast<long double>(v) / static_cast<long double>(factor);
    // nearbyintl rounds halves to even under the default rounding mode.
    const long double whole = std::nearbyintl(quotient);
    return static_cast<double>(whole * static_cast<long double>(factor));
}

std::string integerText(int64_t v)
{
    return std::to_string(v);
}

std::string fractionText(double v, const std::string& decimalSeparator)
{
    char buf[64];
    // to_chars ignores the C locale, which Qt sets from the environment.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    if (ec != std::errc())
        return {};
    std::string text(buf, end);
    if (text == "-0")
        text = "0";
    const auto point = text.find('.');
    if (point != std::string::npos)
        text.replace(point, 1, decimalSeparator);
    return text;
}

}  // namespace graph
