/*
 * Words and prints the one-line failure messages of the command-line analysis; fail() returns the
 * status, so a caller can report and leave in one statement.
 */
#include "commandfailure.h"

#include "document/localpath.h"
#include "document/messagetext.h"

#include <cstdio>

namespace commandfailure {

int fail(const QString& message)
{
    std::fputs((document::escapedText(message) + QLatin1Char('\n')).toUtf8().constData(), stderr);
    return 1;
}

QString cannotWrite(const QString& what, const QString& output, const QString& reason)
{
    // One arg() call fills all three places in a single pass, so a "%1" in a file name stays as it
    // is.
    return QStringLiteral("%1 lässt sich nicht nach %2 schreiben: %3").arg(what, document::shownPath(output), reason);
}

QString resultName(bool summary)
{
    return summary ? QStringLiteral("Die Auswertung") : QStringLiteral("Die Tabelle");
}

}  // namespace commandfailure
