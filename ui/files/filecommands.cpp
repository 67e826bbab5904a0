// The window's file commands: open, save and save as, the title that names the file with
// its modified mark, and the question before unsaved changes would be lost.

#include "document/networkfile.h"
#include "document/networkopening.h"
#include "ui/editing/networkdocument.h"
#include "ui/editing/networkeditor.h"
#include "filenote.h"
#include "openingprogress.h"
#include "ui/results/analysisresults.h"
#include "savedialog.h"
#include "ui/window/tform1.h"
#include "ui/window/toolactions.h"
#include "ui/window/toolbarimages.h"
#include "ui_tform1.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QUndoStack>

#include <algorithm>
#include <functional>

namespace {

const QString AppName = QStringLiteral("Erreichbarkeitsanalyse");
const QString FileFilter = QStringLiteral("GraphML (*.graphml)");
// Every format that opens, all of them first; each is told by its content, so the last
// filter shows every file.
const QString OpenFilters =
    QStringLiteral("Alle Netzdateien (*.graphml *.xml *.gexf *.gml *.dot *.gv *.net *.paj *.json *.cyjs *.sif *.csv "
                   "*.tsv *.edgelist *.edges *.txt);;"
                   "GraphML (*.graphml *.xml);;GEXF (*.gexf);;GML (*.gml);;DOT (*.dot *.gv);;Pajek (*.net *.paj);;"
                   "JSON (*.json *.cyjs);;SIF (*.sif);;"
                   "Kantenlisten (*.csv *.tsv *.edgelist *.edges *.txt);;Alle Dateien (*)");
const QString Suffix = QStringLiteral("graphml");

// The name Save As proposes for another tool's file: its name with our suffix, or where that
// is the file itself the first free "name-2.graphml", "name-3.graphml", … beside it.
QString besideForeignFile(const QString& original)
{
    const QFileInfo info(original);
    const QString base = info.dir().filePath(info.completeBaseName());
    const QString same = base + QLatin1Char('.') + Suffix;
    if (QFileInfo(same).absoluteFilePath() != info.absoluteFilePath())
        return same;
    for (int n = 2;; ++n) {
        const QString candidate = base + QStringLiteral("-%1.").arg(n) + Suffix;
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
}

// Why Save asks for a name: the user who leaves the dialog knows the work is not saved.
const QString ForeignFileReason =
    QStringLiteral("Die Datei stammt aus einem anderen Programm: bitte unter neuem Namen speichern.");

// The path Save As chooses, or empty. Another tool's file is proposed under its name as
// GraphML beside it, under a new name where that would be the file itself; choosing it all the
// same asks, saying what goes. `reason`, where given, says in the dialog why it was opened.
QString askSaveAs(QWidget* parent, const QString& currentFile, bool ownFile, const QString& reason = {})
{
    const bool foreign = !ownFile && !currentFile.isEmpty();
    const QString proposed = foreign ? besideForeignFile(currentFile) : currentFile;
    return savedialog::ask(parent, QStringLiteral("Netz speichern unter"), proposed, FileFilter, Suffix,
                           foreign ? currentFile : QString(), reason);
}

}  // namespace

void TForm1::createFileCommands()
{
    struct Command {
        QToolButton* button;
        QPixmap image;
        QKeySequence::StandardKey key;
        QKeySequence expected;
        std::function<void()> run;
    };
    const Command commands[] = {
        {ui_->TB_Oeffnen, toolbarimages::open(), QKeySequence::Open, QKeySequence(Qt::CTRL | Qt::Key_O),
         [this] { TB_OeffnenClick(); }},
        {ui_->TB_Speichern, toolbarimages::save(), QKeySequence::Save, QKeySequence(Qt::CTRL | Qt::Key_S),
         [this] { TB_SpeichernClick(); }},
        {ui_->TB_SpeichernUnter, toolbarimages::saveAs(), QKeySequence::SaveAs,
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { TB_SpeichernUnterClick(); }},
    };
    for (const Command& c : commands) {
        QAction* action = toolactions::attach(*this, *c.button, c.image, toolactions::keysFor(c.key, {c.expected}));
        connect(action, &QAction::triggered, this, c.run);
    }
}

bool TForm1::openFile(const QString& path)
{
    const document::OpenedDrawing opened = OpeningProgress(this).open(path);
    // Cancelled: the network shown before stays.
    if (opened.cancelled)
        return false;
    if (!opened.ok) {
        QMessageBox::warning(this, QStringLiteral("Netz öffnen"), opened.error);
        return false;
    }
    // A laid-out network was fitted with its layout; a file of our own that fits never asks.
    bool fit = false;
    if (!opened.laidOut && document::asksToFit(opened.drawing)) {
        const std::optional<bool> answer = askFit(path);
        // Cancelled: the network shown stays, with its history.
        if (!answer)
            return false;
        fit = *answer;
    }
    const document::PixelResult placed = document::placedNetwork(opened.drawing, fit, path);
    if (!placed.ok) {
        // Only positions as the file gives them lie beyond the limit: the fit opens them.
        const QString wayOut = QStringLiteral(" Einpassen öffnet sie, in die Zeichenfläche eingepasst.");
        QMessageBox::warning(this, QStringLiteral("Netz öffnen"),
                             placed.beyondLimit && !fit ? placed.error + wayOut : placed.error);
        return false;
    }
    loadNetwork(placed.network);
    setCurrentFile(path, opened.drawing.ownFile);
    // What opening left out, said without a dialog; nothing at all where nothing was.
    FileNote::show(*this, document::openingNotes(opened.drawing, QFileInfo(path).fileName()).join(QLatin1Char('\n')));
    return true;
}

std::optional<bool> TForm1::askFit(const QString& path)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Netz öffnen"),
                    QStringLiteral("Das Netz „%1“ passt nicht in die Zeichenfläche.").arg(QFileInfo(path).fileName()),
                    QMessageBox::NoButton, this);
    box.setInformativeText(QStringLiteral("Einpassen verschiebt und skaliert es gleichmäßig, bis jeder Node darin "
                                          "liegt; Unverändert übernimmt die Positionen der Datei."));
    QPushButton* fit = box.addButton(QStringLiteral("Einpassen"), QMessageBox::AcceptRole);
    QPushButton* keep = box.addButton(QStringLiteral("Unverändert"), QMessageBox::NoRole);
    // Escape and the window's close button too: nothing opens.
    QPushButton* cancel = box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
    box.setDefaultButton(fit);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == fit)
        return true;
    if (box.clickedButton() == keep)
        return false;
    return std::nullopt;
}

void TForm1::loadNetwork(const document::Network& network)
{
    // The document's reset withdraws the results and draws the links anew; a file starts a
    // history of its own.
    document_->load(network);
    showStartTable();
}

bool TForm1::saveFile(const QString& path)
{
    QString error;
    if (!document::saveNetworkFile(document::fromGraph(document_->nodes(), document_->editor().cellValues()), path,
                                   &error)) {
        QMessageBox::critical(this, QStringLiteral("Netz speichern"), error);
        return false;
    }
    setCurrentFile(path, true);
    return true;
}

void TForm1::TB_OeffnenClick()
{
    if (!maybeSave())
        return;
    const QString& current = document_->currentFile();
    const QString dir = current.isEmpty() ? QString() : QFileInfo(current).absolutePath();
    const QString path = savedialog::askOpen(this, QStringLiteral("Netz öffnen"), dir, OpenFilters);
    if (!path.isEmpty())
        openFile(path);
}

bool TForm1::TB_SpeichernClick()
{
    // Another tool's file, or one holding more than this program keeps, is not written over.
    if (!document_->savesInPlace()) {
        const QString& current = document_->currentFile();
        const bool foreign = !current.isEmpty();
        const QString path =
            askSaveAs(this, current, document_->isOwnFile(), foreign ? ForeignFileReason : QString());
        return !path.isEmpty() && saveFile(path);
    }
    return saveFile(document_->currentFile());
}

bool TForm1::TB_SpeichernUnterClick()
{
    const QString path = askSaveAs(this, document_->currentFile(), document_->isOwnFile());
    return !path.isEmpty() && saveFile(path);
}

bool TForm1::maybeSave()
{
    if (!document_->hasUnsavedChanges())
        return true;
    const QString& current = document_->currentFile();
    const QString text = current.isEmpty()
        ? QStringLiteral("Das Netz wurde geändert.")
        : QStringLiteral("Das Netz „%1“ wurde geändert.").arg(QFileInfo(current).fileName());
    QMessageBox box(QMessageBox::Warning, AppName, text,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    box.setInformativeText(QStringLiteral("Sollen die Änderungen gespeichert werden?"));
    box.button(QMessageBox::Save)->setText(QStringLiteral("Speichern"));
    box.button(QMessageBox::Discard)->setText(QStringLiteral("Verwerfen"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Abbrechen"));
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        return TB_SpeichernClick();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

void TForm1::setCurrentFile(const QString& path, bool ownFile)
{
    // What exports name their proposals after; the title below stays as it is.
    setWindowFilePath(path);
    // A "[*]" in the name itself is shown as written, not taken for the mark.
    QString name = QFileInfo(path).fileName();
    name.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
    setWindowTitle(name + QStringLiteral("[*] – ") + AppName);
    document_->setCurrentFile(path, ownFile);
    setModified(false);
}

void TForm1::setModified(bool modified)
{
    // The plain title has no place for the mark.
    if (!document_->currentFile().isEmpty())
        setWindowModified(modified);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    if (maybeSave())
        event->accept();
    else
        event->ignore();
}
