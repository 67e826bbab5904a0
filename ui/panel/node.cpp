#include "node.h"

#include "ui/look/appearance.h"

#include <QBitmap>
#include <QPainter>

#include <map>

TNode::TNode(QWidget* panel, graph::NodeRecord& record) : QWidget(panel), record_(record)
{
    renumbered();
    setMouseTracking(true);
    setAutoFillBackground(false);
    applyBounds();
}

TNode::~TNode()
{
    delete sumLabel_.data();
}

QLabel* TNode::SumLabel() const
{
    if (!sumLabel_) {
        sumLabel_ = new QLabel;
        sumLabel_->setObjectName(QStringLiteral("SumLabel%1").arg(record_.Number));
        sumLabel_->setMouseTracking(true);
        sumLabel_->setMargin(0);
        sumLabel_->setIndent(0);
        sumLabel_->setAttribute(Qt::WA_TranslucentBackground);
        sumLabel_->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    }
    return sumLabel_;
}

void TNode::hideSumLabel()
{
    if (sumLabel_)
        sumLabel_->hide();
}

void TNode::park(QWidget* holder)
{
    if (sumLabel_)
        sumLabel_->setParent(holder);
    setParent(holder);
}

void TNode::renumbered()
{
    setObjectName(QStringLiteral("Node%1").arg(record_.Number));
    setAccessibleName(QString::number(record_.Number));
    // A name from the file beside the number; a node drawn here has none, and no tip.
    setToolTip(record_.Label.empty() ? QString() : caption(record_.Number, record_.Label));
    if (sumLabel_)
        sumLabel_->setObjectName(QStringLiteral("SumLabel%1").arg(record_.Number));
    // Painting compares the number it last drew.
    update();
}

QString TNode::caption(int32_t number, const std::string& label, const QString& shown)
{
    const QString digits = QString::number(number);
    const QString text = shown.isEmpty() ? digits : shown;
    const QString name = QString::fromStdString(label);
    return name.isEmpty() || name == digits ? text : QStringLiteral("%1 „%2“").arg(text, name);
}

void TNode::applyBounds()
{
    const int size = record_.Size;
    setGeometry(record_.Left, record_.Top, size, size);
    if (shape_.boundingRect().size() != QSize(size, size)) {
        shape_ = discOf(size);
        setMask(shape_);
        update();
    }
}

const QRegion& TNode::discOf(int size)
{
    // Undoing a clear brings hundreds of nodes back at once: each size is rasterised once.
    static std::map<int, QRegion> discs;
    auto it = discs.find(size);
    if (it == discs.end()) {
        // Rasterised like the disc itself, so the ring around the outline is even on every
        // side (QRegion's own ellipse sits half a pixel to the bottom right).
        QBitmap bits(size, size);
        bits.fill(Qt::color0);
        QPainter p(&bits);
        p.setPen(Qt::color1);
        p.setBrush(Qt::color1);
        p.drawEllipse(QRect(0, 0, size - 1, size - 1));
        p.end();
        it = discs.emplace(size, QRegion(bits)).first;
    }
    return it->second;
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
    // A drag repaints the panel at every move; the look only changes with size or number.
    const int size = record_.Size;
    // At the screen's pixels: a scaled window shows a round disc and a sharp number.
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = QSize(size, size) * ratio;
    if (face_.size() != pixels || face_.devicePixelRatio() != ratio || faceNumber_ != record_.Number) {
        face_ = QImage(pixels, QImage::Format_RGB32);
        face_.setDevicePixelRatio(ratio);
        faceNumber_ = record_.Number;
        QPainter f(&face_);
        paintFace(f, size);
    }
    QPainter p(this);
    p.drawImage(0, 0, face_);
}

void TNode::paintFace(QPainter& p, int size) const
{
    p.fillRect(QRect(0, 0, size, size), appearance::ButtonFace);
    // The disc is inset by one pixel, so a thin ring of the background shows around it.
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(appearance::NodeFill);
    p.drawEllipse(QRect(1, 1, size - 3, size - 3));
    paintNumber(p, size);
}

void TNode::paintNumber(QPainter& p, int size) const
{
    // The number is written opaquely: its character cells are filled with the disc's red.
    p.setFont(appearance::nodeCanvasFont());
    p.setPen(Qt::white);
    const QPoint origin = numberOrigin(size);
    const QString text = QString::number(record_.Number);
    if (record_.Number >= WideNumber) {
        paintWideNumber(p, size, text);
        return;
    }
    const int em = appearance::pixelHeightOf(p.font());
    const QRect cell(origin, QSize(p.fontMetrics().horizontalAdvance(text), appearance::textHeight(em)));
    p.fillRect(cell, appearance::NodeFill);
    p.drawText(origin.x(), origin.y() + appearance::textAscent(em), text);
}

namespace {

// The pixels `text` covers in `font`, relative to the start of its baseline: measured from
// the drawn glyphs, since hinting at small sizes strays from the font's own boxes.
QRect inkOf(const QFont& font, const QString& text)
{
    const QFontMetrics metrics(font);
    const int pad = metrics.height();
    QImage image(metrics.horizontalAdvance(text) + 2 * pad, 3 * pad, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(pad, 2 * pad, text);
    }
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                ink |= QRect(x, y, 1, 1);
    return ink.translated(-pad, -2 * pad);
}

}  // namespace

void TNode::paintWideNumber(QPainter& p, int size, const QString& text) const
{
    // Inside the black outline: the disc spans pixels 1 .. size - 2, the outline its rim, so
    // a pixel whose centre lies this far from the disc's centre is inside it. Where three
    // readable digits cannot fit inside, they may cover the outline, never more.
    const double inside = (size - 3) / 2.0 - 0.5;
    QFont font = p.font();
    QRect ink;
    // Below this the digits lose their strokes.
    constexpr int Smallest = 6;
    // The largest face whose ink, centred, keeps within `reach`; the smallest when none does.
    auto largestWithin = [&](double reach) {
        for (int em = appearance::pixelHeightOf(p.font()); em >= Smallest; --em) {
            font.setPixelSize(em);
            ink = inkOf(font, text);
            // The ink's corner pixels, centred in the disc, are the farthest out.
            const double dx = (ink.width() - 1) / 2.0;
            const double dy = (ink.height() - 1) / 2.0;
            if (dx * dx + dy * dy <= reach * reach)
                return true;
        }
        return false;
    };
    if (!largestWithin(inside))
        largestWithin(inside + 1);
    p.setFont(font);
    // The ink's box centred in the disc; the text is drawn from its baseline.
    const QPoint at(1 + (size - 2 - ink.width()) / 2, 1 + (size - 2 - ink.height()) / 2);
    p.fillRect(QRect(at, ink.size()), appearance::NodeFill);
    p.drawText(at.x() - ink.left(), at.y() - ink.top(), text);
}

void TNode::paintShapes(QPainter& p) const
{
    const int size = width();
    p.save();
    // The mask rounds the square of the button colour to the circle that fills it; the
    // disc's outline runs on pixel centres, as the screen's aliased one covers whole pixels.
    p.setPen(Qt::NoPen);
    p.setBrush(appearance::ButtonFace);
    p.drawEllipse(QRectF(0, 0, size, size));
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(appearance::NodeFill);
    p.drawEllipse(QRectF(1.5, 1.5, size - 3, size - 3));
    paintNumber(p, size);
    p.restore();
}

bool TNode::ShowSumLabel(QWidget* panel)
{
    SumLabel()->setText(QString::number(record_.Results.back()));
    const bool placed = sumLabel_->parentWidget() != panel;
    if (placed) {
        sumLabel_->setParent(panel);
        // Labels lie above the cells and the overlay but below every node.
        for (QObject* child : panel->children()) {
            if (auto* node = dynamic_cast<TNode*>(child)) {
                sumLabel_->stackUnder(node);
                break;
            }
        }
    }
    // Sized to its text, with the layout face's line height; the text sits on its baseline.
    const QFontMetrics fm(sumLabel_->font());
    const QSize size(fm.horizontalAdvance(sumLabel_->text()),
                     appearance::textHeight(appearance::pixelHeightOf(sumLabel_->font())));
    sumLabel_->setGeometry(record_.Left - size.width() + 1, record_.Top - size.height() + 1,
                           size.width(), size.height());
    sumLabel_->show();
    return placed;
}
