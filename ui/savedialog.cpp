#include "savedialog.h"

#include <QFileDialog>
#include <QFileInfo>

namespace savedialog {

QString withSuffix(const QString& path, const QString& suffix)
{
    if (!QFileInfo(path).suffix().isEmpty())
        return path;
    return path + QLatin1Char('.') + suffix;
}

QString ask(QWidget* parent, const QString& title, const QString& start, const QString& filter,
            const QString& suffix)
{
    // A dialog of our own rather than the static one: with the default suffix it asks
    // before replacing the file that the name with the suffix names.
    QFileDialog dialog(parent, title, start, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    // A platform dialog may leave the suffix to us.
    return withSuffix(dialog.selectedFiles().constFirst(), suffix);
}

}  // namespace savedialog
