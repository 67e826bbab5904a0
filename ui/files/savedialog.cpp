#include "savedialog.h"

#include "document/localpath.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QDateTime>
#include <QGridLayout>
#include <QHeaderView>
#include <QLocale>
#include <QStyle>
#include <QTreeView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace savedialog {

namespace {

// The longest name the file list shows whole, in letters of average width.
constexpr int NameLetters = 40;

// Qt's own dialog leaves Enter without a word when the folder cannot take the name: it
// says why here, and stays open for another name. Another tool's file closes it without
// Qt's question; ask() asks its own.
class SaveDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    // Another tool's file, which replacing would lose data of.
    QString foreign;
    QString suffix;

    void accept() override
    {
        const QStringList files = selectedFiles();
        if (!files.isEmpty() && nameTooLong(files.constFirst()))
            return;
        // Another tool's file is asked about once the dialog has closed, in words that say
        // what goes: Qt's own question would ask first.
        if (!files.isEmpty() && !foreign.isEmpty() && sameFile(withSuffix(files.constFirst(), suffix), foreign)) {
            QDialog::accept();
            return;
        }
        QFileDialog::accept();
    }

    // The same file, by its real path where it exists.
    static bool sameFile(const QString& a, const QString& b)
    {
        const QFileInfo x(a), y(b);
        const QString cx = x.canonicalFilePath(), cy = y.canonicalFilePath();
        return !cx.isEmpty() ? cx == cy : x.absoluteFilePath() == y.absoluteFilePath();
    }

private:
    bool nameTooLong(const QString& path)
    {
        const QFileInfo info(path);
        if (info.exists())
            return false;
        const long limit = document::nameLimit(info.path());
        const qsizetype bytes = document::pathBytes(info.fileName()).size();
        if (limit < 0 || bytes <= limit)
            return false;
        QMessageBox box(QMessageBox::Warning, windowTitle(), QStringLiteral("Der Dateiname ist zu lang."),
                        QMessageBox::Ok, this);
        box.setInformativeText(QStringLiteral("Der Ordner nimmt Namen mit höchstens %1 Byte an, dieser hat %2. "
                                              "Bitte einen kürzeren Namen wählen.")
                                   .arg(limit)
                                   .arg(bytes));
        box.exec();
        return true;
    }
};

// A line across the dialog under its fields; Qt's own dialog, since a platform's has no room
// for one.
void addReasonLine(QFileDialog& dialog, const QString& reason)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (!grid)
        return;
    auto* line = new QLabel(reason, &dialog);
    line->setObjectName(QString::fromLatin1(ReasonLineName));
    grid->addWidget(line, grid->rowCount(), 0, 1, grid->columnCount());
}

bool replaceForeign(QWidget* parent, const QString& title, const QString& path)
{
    QMessageBox box(QMessageBox::Warning, title,
                    QStringLiteral("Die Datei „%1“ enthält Daten, die dieses Programm nicht behält.")
                        .arg(QFileInfo(path).fileName()),
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setInformativeText(QStringLiteral("Ersetzen schreibt nur das Netz, wie es hier zu sehen ist; alles andere "
                                          "in der Datei geht verloren. Soll sie ersetzt werden?"));
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Ersetzen"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Abbrechen"));
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

}  // namespace

QString withSuffix(const QString& path, const QString& suffix)
{
    if (!QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QLatin1Char('.') + suffix;
}

QString proposedName(const QString& networkFile, const QString& kind, const QString& suffix)
{
    const QString name = (networkFile.isEmpty() ? QStringLiteral("netz") : QFileInfo(networkFile).completeBaseName()) +
                         QLatin1Char('-') + kind + QLatin1Char('.') + suffix;
    return networkFile.isEmpty() ? name : QFileInfo(networkFile).dir().filePath(name);
}

void sizeForColumns(QFileDialog& dialog)
{
    // Qt's own columns cut a name of 30 letters and a size such as "20,5 KiB": each is made
    // as wide as its longest text wants, a name of 40 letters, and the dialog wide enough for
    // all four beside the list of places.
    int columns = 0;
    if (auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView& header = *list->header();
        const QFontMetrics text(list->font());
        const QLocale locale;
        const QString widest[] = {
            QString(NameLetters, QLatin1Char('n')),
            locale.formattedDataSize(999 * 1024 + 512, 1, QLocale::DataSizeTraditionalFormat) + QLatin1Char('M'),
            QStringLiteral("graphml-Datei"),
            locale.toString(QDateTime(QDate(2026, 12, 28), QTime(23, 58)), QLocale::ShortFormat),
        };
        // Around a text: the item's margins on both sides, the icon beside the name.
        const int margin = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1) +
                           text.horizontalAdvance(QLatin1Char(' '));
        const int icon = list->iconSize().isValid() ? list->iconSize().width()
                                                    : list->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, list);
        for (int c = 0; c < header.count() && c < 4; ++c) {
            const int wanted = text.horizontalAdvance(widest[c]) + margin + (c == 0 ? icon + margin : 0);
            const int width = std::max({wanted, header.sectionSize(c), header.sectionSizeHint(c)});
            header.resizeSection(c, width);
            columns += width;
        }
    }
    const QFontMetrics metrics(dialog.font());
    // The list of places and the dialog's margins beside the columns.
    QSize size(std::max(metrics.averageCharWidth() * 120, columns + metrics.averageCharWidth() * 40),
               metrics.lineSpacing() * 30);
    if (const QScreen* screen = dialog.screen())
        size = size.boundedTo(screen->availableGeometry().size());
    dialog.resize(size);
}

QString askOpen(QWidget* parent, const QString& title, const QString& dir, const QString& filters)
{
    QFileDialog dialog(parent, title, dir, filters);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    sizeForColumns(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString ask(QWidget* parent, const QString& title, const QString& start, const QString& filter,
            const QString& suffix, const QString& foreign, const QString& reason)
{
    // A dialog of our own rather than the static one: with the default suffix it asks
    // before replacing the file that the name with the suffix names.
    QString from = start;
    for (;;) {
        SaveDialog dialog(parent, title, from, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setDefaultSuffix(suffix);
        dialog.foreign = foreign;
        dialog.suffix = suffix;
        if (!reason.isEmpty())
            addReasonLine(dialog, reason);
        sizeForColumns(dialog);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        // A platform dialog may leave the suffix to us.
        const QString path = withSuffix(dialog.selectedFiles().constFirst(), suffix);
        // "Abbrechen" on another tool's file: the dialog again, for another name.
        if (!foreign.isEmpty() && SaveDialog::sameFile(path, foreign) && !replaceForeign(parent, title, path)) {
            from = path;
            continue;
        }
        return path;
    }
}

}  // namespace savedialog
