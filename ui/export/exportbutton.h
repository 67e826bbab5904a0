#pragma once
// The tool button that takes results out of the window: its menu exports the shown table as
// CSV, or the drawing panel as a PNG or SVG picture, each to a file chosen in a dialog.

#include <QString>
#include <QToolButton>

class QAction;

namespace graph {
struct ResultTable;
}

class ExportButton : public QToolButton {
public:
    enum class Kind { TableCsv, PanelPng, PanelSvg };

    // Exports `table` as the list view shows it, and `panel` as a picture. Placed on the
    // tool bar right after `before`, the last button ahead of it.
    ExportButton(const graph::ResultTable& table, QWidget& panel, QToolButton& before);

    QAction* action(Kind kind) const { return actions_[static_cast<int>(kind)]; }

    // Asks for a file and writes it; a dialog left without a file writes nothing.
    void exportWithDialog(Kind kind);
    // Writes the file; on failure shows a German message naming it and returns false.
    bool exportTo(Kind kind, const QString& path);

    // `path` with the kind's suffix appended when it has none.
    static QString withSuffix(Kind kind, const QString& path);

private:
    const graph::ResultTable& table_;
    QWidget& panel_;
    QAction* actions_[3] = {};
};
