#pragma once
// Qt's dialogs for choosing a file to write, as every command that writes one asks for it,
// and for choosing one to open.

#include <QString>

class QFileDialog;
class QWidget;

namespace savedialog {

// `path`, with `suffix` appended when it has none.
QString withSuffix(const QString& path, const QString& suffix);

// The name an export proposes: the network file's name without its suffix, then the export's
// `kind` and `suffix` ("netz-tabelle.csv" beside "netz.graphml"); "netz-…" while the network
// has no file.
QString proposedName(const QString& networkFile, const QString& kind, const QString& suffix);

// Large enough that the file list's columns show names and dates whole; never larger than
// the screen.
void sizeForColumns(QFileDialog& dialog);

// Asks for a file to open of one of `filters` (";;" between them), starting in `dir`;
// empty when the dialog is left without one.
QString askOpen(QWidget* parent, const QString& title, const QString& dir, const QString& filters);

// Asks for a file of `filter` (as "CSV (*.csv)"), starting at `start`. A name without a
// suffix gets `suffix`, and the dialog asks before replacing the file that name means.
// Empty when the dialog is left without a file. `foreign`, when given, is another tool's file
// that holds data this program does not keep: choosing it asks with a question that says so.
// `reason`, when given, is one line under the dialog's fields saying why it asks.
QString ask(QWidget* parent, const QString& title, const QString& start, const QString& filter,
            const QString& suffix, const QString& foreign = {}, const QString& reason = {});

// The object name of the line that says why the dialog asks.
inline constexpr const char* ReasonLineName = "Grund";

}  // namespace savedialog
