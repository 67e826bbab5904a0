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

// A number as the Wolfram Language writes it: a decimal number as parseNumber takes it
// (without an exponent of its own), then optionally a precision mark (a backquote, or two
// for accuracy, maybe followed by digits: "1.5`", "1.5`16.", "2``10") and an exponent
// written "*^" ("6.1`*^-17").
std::optional<double> parseWolframNumber(QStringView text);

// A whole decimal number with an optional sign and surrounding white space. Returns
// nullopt for anything else; `tooLarge` tells digits beyond 64 bits from no number.
std::optional<int64_t> parseInteger(QStringView text, bool& tooLarge);

}  // namespace document
