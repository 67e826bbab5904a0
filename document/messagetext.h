#pragma once
// Texts from a file or a path inside the program's one-line messages.

#include <QString>
#include <QStringView>

namespace document {

// `text` as a message shows it on one line, every character visible for what it is:
// control characters (C0, DEL, C1), the line and paragraph separators and the marks that
// turn the direction of a line as \u and four hex digits (\u000A, \u2028); a byte of a file
// name that is not UTF-8 (localpath.h) as \x and two (\xFF).
QString escapedText(QStringView text);

// „text“, escaped; a text longer than `longest` characters is cut short with "…", so that
// no file makes a message long (0: never cut).
QString quotedText(QStringView text, qsizetype longest = 0);

}  // namespace document
