/*
 * Strict number parsing for text taken from files: the whole text has to be a number, apart from
 * white space around it, or the result is empty. The Wolfram form is checked piece by piece, its
 * exponent by parseInteger, then rewritten in plain notation for parseNumber.
 */
#include "filenumbers.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace document {

std::optional<double> parseNumber(QStringView text)
{
    text = text.trimmed();
    // QLocale takes "inf" and "nan" as numbers; a position or a size must be one.
    for (QChar c : text)
        if (!((c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u'+' || c == u'e' || c == u'E'))
            return std::nullopt;
    // The C locale makes the point the decimal mark whatever the user's settings; it is set up
    // once and reused.
    static const QLocale c = [] {
        QLocale locale = QLocale::c();
        locale.setNumberOptions(QLocale::RejectGroupSeparator);
        return locale;
    }();
    bool ok = false;
    const double value = c.toDouble(text, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<double> parseWolframNumber(QStringView text)
{
    text = text.trimmed();
    QStringView exponent;
    // The exponent is cut off first because it stands behind the precision mark: "1.5`16.*^3"
    // splits into "1.5`16." and "3", then loses "`16." and is read as "1.5e3", which is 1500.
    if (const qsizetype at = text.indexOf(u"*^"); at >= 0) {
        exponent = text.sliced(at + 2);
        text = text.first(at);
        bool tooLarge = false;
        // parseInteger trims its text, so spaces around the exponent need this test of their own.
        if (!parseInteger(exponent, tooLarge) || exponent.trimmed().size() != exponent.size())
            return std::nullopt;
    }
    if (const qsizetype mark = text.indexOf(u'`'); mark >= 0) {
        // One or two backticks may introduce the precision, and it may be empty. Its value is
        // checked for form and then dropped.
        QStringView precision = text.sliced(mark + 1);
        if (precision.startsWith(u'`'))
            precision = precision.sliced(1);
        // Digits with at most one point: "16.", "15.954589770191003".
        auto digitOrPoint = [](QChar c) { return c == u'.' || (c >= u'0' && c <= u'9'); };
        if (precision.count(u'.') > 1 || !std::all_of(precision.begin(), precision.end(), digitOrPoint))
            return std::nullopt;
        text = text.first(mark);
    }
    // The mantissa carries no exponent of its own, and no space before the mark.
    if (text.isEmpty() || text.contains(u'e', Qt::CaseInsensitive) || text.trimmed().size() != text.size())
        return std::nullopt;
    return parseNumber(exponent.isEmpty() ? text.toString()
                                          : text.toString() + QLatin1Char('e') + exponent.toString());
}

// Empty with tooLarge set means an integer beyond the range; empty with it clear means no integer
// at all.
std::optional<int64_t> parseInteger(QStringView text, bool& tooLarge)
{
    tooLarge = false;
    text = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+')))
        negative = text[i++] == QLatin1Char('-');
    if (i == text.size())
        return std::nullopt;
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        // Tests before multiplying, so value cannot overflow: after 922337203685477580 a 7 still
        // fits, an 8 does not. The sign plays no part, so INT64_MIN counts as too large and the
        // negation at the end cannot overflow.
        if (value > (INT64_MAX - (c - u'0')) / 10) {
            tooLarge = true;
            // Still a number: read on only to tell a later non-digit.
            for (++i; i < text.size(); ++i)
                if (text[i].unicode() < u'0' || text[i].unicode() > u'9') {
                    tooLarge = false;
                    return std::nullopt;
                }
            return std::nullopt;
        }
        value = value * 10 + (c - u'0');
    }
    return negative ? -value : value;
}

}  // namespace document
