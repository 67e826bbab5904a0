#include "emptyanalysisnote.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QTableView>

EmptyAnalysisNote::EmptyAnalysisNote(QTableView& view)
    : QObject(&view), view_(view), description_(view.accessibleDescription())
{
    label_ = new QLabel(QString::fromUtf8(Text), view.viewport());
    label_->setObjectName(QStringLiteral("KeinePaare"));
    label_->setAccessibleName(label_->text());
    // The view's empty space takes the pointer as before.
    label_->setAttribute(Qt::WA_TransparentForMouseEvents);
    label_->setFont(view.font());
    label_->move(2, 2);
    label_->adjustSize();
    label_->hide();
    // Every table the list view is given is shown by a reset.
    connect(view.model(), &QAbstractItemModel::modelReset, this, [this] { setShown(false); });
}

void EmptyAnalysisNote::analysisShown(int32_t nodeCount)
{
    setShown(nodeCount < 2);
}

void EmptyAnalysisNote::withdrawn()
{
    setShown(false);
}

bool EmptyAnalysisNote::isShown() const
{
    return !label_->isHidden();
}

void EmptyAnalysisNote::setShown(bool shown)
{
    label_->setVisible(shown);
    // A screen reader reads a table's cells, not what lies in its empty space: the table
    // itself says it, as its description.
    view_.setAccessibleDescription(shown ? label_->text() : description_);
}
