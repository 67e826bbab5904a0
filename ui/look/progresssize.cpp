/*
 * Tries each text in the dialog's label and fixes the dialog at the largest width and height any
 * of them asks for.
 */
#include "progresssize.h"

#include <QProgressDialog>

namespace progresssize {

void fix(QProgressDialog& dialog, const QStringList& labels)
{
    const QString shown = dialog.labelText();
    QSize size = dialog.minimumSize();
    for (const QString& label : labels) {
        dialog.setLabelText(label);
        size = size.expandedTo(dialog.sizeHint());
    }
    dialog.setLabelText(shown);
    dialog.setFixedSize(size);
}

}  // namespace progresssize
