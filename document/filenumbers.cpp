#include "filenumbers.h"

#include <QLocale>

#include <cmath>

namespace document {

std::optional<double> parseNumber(QStringView text)
{
    text = text.trimmed();
    // QLocale takes "inf" and "nan" as numbers; a position or a size must be one.
    for (QChar c : text)
        if (!((c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u'+' || c == u'e' || c == u'E'))
            return std::nullopt;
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
