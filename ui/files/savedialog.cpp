#include "savedialog.h"

#include "document/localpath.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>

namespace savedialog {

namespace {

// Qt's own dialog leaves Enter without a word when the folder cannot take the name: it
// says why here, and stays open for another name.
class SaveDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    void accept() override
    {
        const QStringList files = selectedFiles();
        if (!files.isEmpty() && nameTooLong(files.constFirst()))
            return;
        QFileDialog::accept();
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
    // Qt's own size shows a name of about 20 letters and cuts the date; this one takes
    // a name of 40 beside size, kind and a date with its time.
    const QFontMetrics metrics(dialog.font());
    QSize size(metrics.averageCharWidth() * 120, metrics.lineSpacing() * 30);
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
            const QString& suffix)
{
    // A dialog of our own rather than the static one: with the default suffix it asks
    // before replacing the file that the name with the suffix names.
    SaveDialog dialog(parent, title, start, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffix);
    sizeForColumns(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // A platform dialog may leave the suffix to us.
    return withSuffix(dialog.selectedFiles().constFirst(), suffix);
}

}  // namespace savedialog
