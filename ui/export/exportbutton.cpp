/*
 * Offers three exports from one tool button's menu, each also by its own shortcut. A triggered
 * action carries its kind to exportWithDialog, which asks for a path and hands it to exportTo;
 * that picks the writer for the table or the panel and reports a failure. Table and panel are held
 * by reference and read at the moment of export, so both must outlive the button's use.
 */
#include "exportbutton.h"

#include "panelexport.h"
#include "ui/files/savedialog.h"
#include "tableexport.h"
#include "ui/window/toolbarimages.h"

#include <QDir>
#include <QMenu>
#include <QMessageBox>

namespace {

struct KindText {
    const char* menu;
    const char* filter;
    const char* suffix;
    const char* name;  // what the proposed file name says it holds
    QKeyCombination keys;
};

// Keys after the words: T for the Tabelle, B for the Bild, with Shift for its other kind.
const KindText Texts[] = {
    {"Tabelle als CSV exportieren …", "CSV (*.csv)", "csv", "tabelle", Qt::CTRL | Qt::Key_T},
    {"Bild als PNG exportieren …", "PNG (*.png)", "png", "bild", Qt::CTRL | Qt::Key_B},
    {"Bild als SVG exportieren …", "SVG (*.svg)", "svg", "bild", Qt::CTRL | Qt::SHIFT | Qt::Key_B},
};

// The kind's value is the index, so Texts must keep the order of the enum: PanelPng is 1 and gets
// the second row. A new kind needs a row there and a larger actions_ array.
const KindText& textOf(ExportButton::Kind kind)
{
    return Texts[static_cast<int>(kind)];
}

}  // namespace

ExportButton::ExportButton(const graph::ResultTable& table, QWidget& panel, QToolButton& before)
    : QToolButton(before.parentWidget()), table_(table), panel_(panel)
{
    setObjectName(QStringLiteral("TB_Export"));
    setAccessibleName(objectName());
    setToolTip(QStringLiteral("Tabelle oder Bild exportieren (Strg+T, Strg+B, Strg+Umschalt+B)"));
    setIcon(toolbarimages::exportTo());
    setIconSize(QSize(20, 20));
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Tab reaches it right after the button it follows.
    QWidget::setTabOrder(&before, this);
    setAutoRaise(true);
    setPopupMode(QToolButton::InstantPopup);
    // QRect's topRight lies on the last column inside the button: one at x 10 and 24 wide ends at
    // 33, so the added pixel starts this button at 34, touching without overlap.
    setGeometry(QRect(before.geometry().topRight() + QPoint(1, 0), before.size()));
    auto* menu = new QMenu(this);
    for (Kind kind : {Kind::TableCsv, Kind::PanelPng, Kind::PanelSvg}) {
        QAction* a = menu->addAction(QString::fromUtf8(textOf(kind).menu));
        // The lambda copies the kind, as the loop variable is gone by the time the action fires.
        connect(a, &QAction::triggered, this, [this, kind] { exportWithDialog(kind); });
        // Shown in the menu, and taken anywhere in the window, the menu closed.
        a->setShortcut(QKeySequence(textOf(kind).keys));
        before.window()->addAction(a);
        actions_[static_cast<int>(kind)] = a;
    }
    setMenu(menu);
    // A child created after its parent is on screen stays hidden until it is shown.
    show();
}

QString ExportButton::withSuffix(Kind kind, const QString& path)
{
    return savedialog::withSuffix(path, QLatin1String(textOf(kind).suffix));
}

void ExportButton::exportWithDialog(Kind kind)
{
    const KindText& text = textOf(kind);
    QString title = QString::fromUtf8(text.menu);
    title.chop(2);  // the " …" that says a dialog follows
    const QString suffix = QString::fromLatin1(text.suffix);
    const QString proposed = savedialog::proposedName(window()->windowFilePath(), QString::fromLatin1(text.name), suffix);
    const QString path = savedialog::ask(window(), title, proposed, QString::fromLatin1(text.filter), suffix);
    if (!path.isEmpty())
        exportTo(kind, path);
}

bool ExportButton::exportTo(Kind kind, const QString& path)
{
    QString error;
    bool written = false;
    switch (kind) {
    case Kind::TableCsv:
        written = tableexport::writeCsv(table_, path, error);
        break;
    case Kind::PanelPng:
        written = panelexport::writePng(panel_, path, error);
        break;
    case Kind::PanelSvg:
        written = panelexport::writeSvg(panel_, path, error);
        break;
    }
    if (!written)
        QMessageBox::warning(window(), QStringLiteral("Export"),
                             QStringLiteral("Die Datei „%1“ konnte nicht geschrieben werden.\n%2")
                                 .arg(QDir::toNativeSeparators(path), error));
    return written;
}
