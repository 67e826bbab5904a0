#pragma once
// A progress dialog of one size: as wide as its title and the longest of its label's texts,
// and not resizable, so that window managers draw no resize handle under its button.

#include <QStringList>

class QProgressDialog;

namespace progresssize {

// Fixes `dialog` at the size that shows every one of `labels` whole; its label stays as it was.
void fix(QProgressDialog& dialog, const QStringList& labels);

}  // namespace progresssize
