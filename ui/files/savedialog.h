#pragma once
// Qt's dialog for choosing a file to write, as every command that writes one asks for it.

#include <QString>

class QWidget;

namespace savedialog {

// `path`, with `suffix` appended when it has none.
QString withSuffix(const QString& path, const QString& suffix);

// Asks for a file of `filter` (as "CSV (*.csv)"), starting at `start`. A name without a
// suffix gets `suffix`, and the dialog asks before replacing the file that name means.
// Empty when the dialog is left without a file. `foreign`, when given, is another tool's file
// that holds data this program does not keep: choosing it asks with a question that says so.
QString ask(QWidget* parent, const QString& title, const QString& start, const QString& filter,
            const QString& suffix, const QString& foreign = {});

}  // namespace savedialog
