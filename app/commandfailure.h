#pragma once
// How the analysis on the command line reports what went wrong: one line on standard error.

#include <QString>

namespace commandfailure {

// Writes `message` as one line, whatever a file name in it holds; returns exit status 1.
int fail(const QString& message);

// `what` ("Die Tabelle", "Die Auswertung") cannot be written to `output`, for `reason`.
QString cannotWrite(const QString& what, const QString& output, const QString& reason);

// What is written: "Die Tabelle" or, for --summary, "Die Auswertung".
QString resultName(bool summary);

}  // namespace commandfailure
