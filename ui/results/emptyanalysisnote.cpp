#include "emptyanalysisnote.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QTableView>

EmptyAnalysisNote::EmptyAnalysisNote(QTableView& view) : QObject(&view)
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
    connect(view.model(), &QAbstractItemModel::modelReset, label_, &QWidget::hide);
}

void EmptyAnalysisNote::analysisShown(int32_t nodeCount)
{
    label_->setVisible(nodeCount < 2);
}

void EmptyAnalysisNote::withdrawn()
{
    label_->hide();
}

bool EmptyAnalysisNote::isShown() const
{
    return !label_->isHidden();
}
