#pragma once
// Numbers as network files write them.

#include <QStringView>

#include <cstdint>
#include <optional>

namespace document {

// A decimal number as other tools write it: optional sign, digits with or without a
// decimal point, an optional exponent ("10.0", "-3.25e2"), white space around it. Only
// finite values: "nan", "inf", hexadecimal and group separators are no numbers here.
std::optional<double> parseNumber(QStringView text);

// A whole decimal number with an optional sign and surrounding white space. Returns
// nullopt for anything else; `tooLarge` tells digits beyond 64 bits from no number.
std::optional<int64_t> parseInteger(QStringView text, bool& tooLarge);

}  // namespace document
