#include "node.h"

#include "appearance.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The ellipse inscribed in the node's square, as whole pixels: those whose centres lie
// inside it. Qt's own elliptic region lies half a pixel towards the bottom right, which
// leaves no ring of background above and left of the disc and a double one below right.
QRegion ellipseOf(int size)
{
    QRegion region;
    const double r = size / 2.0;
    for (int y = 0; y < size; ++y) {
        const double dy = (y + 0.5 - r) / r;
        const double half = r * std::sqrt(std::max(0.0, 1.0 - dy * dy));
        const int first = static_cast<int>(std::ceil(r - half - 0.5));
        const int last = static_cast<int>(std::floor(r + half - 0.5));
        if (first <= last)
            region += QRect(first, y, last - first + 1, 1);
    }
    return region;
}

}  // namespace

TNode::TNode(QWidget* panel, graph::NodeRecord& record)
    : QWidget(panel), record_(record), sumLabel_(new QLabel)
{
    setObjectName(QStringLiteral("Node%1").arg(record.Number));
    setAccessibleName(QString::number(record.Number));
    setMouseTracking(true);
    setAutoFillBackground(false);
    sumLabel_->setObjectName(QStringLiteral("SumLabel%1").arg(record.Number));
    sumLabel_->setMouseTracking(true);
    sumLabel_->setMargin(0);
    sumLabel_->setIndent(0);
    sumLabel_->setAttribute(Qt::WA_TranslucentBackground);
    applyBounds();
}

TNode::~TNode()
{
    delete sumLabel_;
}

void TNode::applyBounds()
{
    const int size = record_.Size;
    setGeometry(record_.Left, record_.Top, size, size);
    if (shape_.boundingRect().size() != QSize(size, size)) {
        shape_ = ellipseOf(size);
        setMask(shape_);
        update();
    }
}

bool TNode::hitsShape(QPoint local) const
{
    return shape_.contains(local);
}

QPoint TNode::numberOrigin(int size)
{
    return QPoint(graph::halfOf(size) - 5, graph::halfOf(size) - 7);
}

void TNode::DrawNumber()
{
    // Painting writes the same text; the node's surface is only drawn in its paint.
    update();
}

void TNode::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int size = record_.Size;
    p.fillRect(rect(), appearance::ButtonFace);
    // The disc is inset by one pixel, so a thin ring of the background shows around it.
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(appearance::NodeFill);
    p.drawEllipse(QRect(1, 1, size - 3, size - 3));

    // The number stands opaquely: its character cells are filled with the disc's red.
    p.setFont(appearance::nodeCanvasFont());
    p.setPen(Qt::white);
    p.setBackgroundMode(Qt::OpaqueMode);
    p.setBackground(appearance::NodeFill);
    const QPoint origin = numberOrigin(size);
    p.drawText(origin.x(), origin.y() + p.fontMetrics().ascent(), QString::number(record_.Number));
}

void TNode::ShowSumLabel(QWidget* panel)
{
    sumLabel_->setText(QString::number(record_.Results.back()));
    if (sumLabel_->parentWidget() != panel) {
        sumLabel_->setParent(panel);
        // Labels lie above the cells and the overlay but below every node.
        for (QObject* child : panel->children()) {
            if (auto* node = dynamic_cast<TNode*>(child)) {
                sumLabel_->stackUnder(node);
                break;
            }
        }
    }
    const QFontMetrics fm(sumLabel_->font());
    const QSize size(fm.horizontalAdvance(sumLabel_->text()), fm.height());
    sumLabel_->setGeometry(record_.Left - size.width() + 1, record_.Top - size.height() + 1,
                           size.width(), size.height());
    sumLabel_->show();
}
