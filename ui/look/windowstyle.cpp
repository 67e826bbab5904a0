/*
 * A proxy style that changes three things and leaves the rest to its base style. Group boxes are
 * drawn and measured by a separate QCommonStyle. Scroll bars given a page size through
 * setPageSize() get a thumb in proportion to it: pagedOption() rewrites the option before the base
 * style sees it. The focus frame becomes a plain ring in the highlight colour.
 */
#include "windowstyle.h"

#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionSlider>

#include <algorithm>

namespace {

// The shortest thumb of a paged bar: still a grip where the page covers a sliver.
constexpr int MinimumThumb = 8;

// The page size kept as a property on the bar; 0, for other widgets, null or a bar without the
// property, means the usual scroll bar.
int pageSizeOf(const QWidget* widget)
{
    if (!qobject_cast<const QScrollBar*>(widget))
        return 0;
    const QVariant v = widget->property(WindowStyle::PageSizeProperty);
    return v.isValid() ? v.toInt() : 0;
}

}  // namespace

WindowStyle::WindowStyle(QStyle* base) : QProxyStyle(base), classic_(std::make_unique<QCommonStyle>())
{
}

WindowStyle::~WindowStyle() = default;

void WindowStyle::setPageSize(QScrollBar& bar, int pageSize)
{
    bar.setProperty(PageSizeProperty, pageSize);
    // Setting the property does not repaint the bar by itself.
    bar.update();
}

bool WindowStyle::pagedOption(const QStyleOptionComplex* option, const QWidget* widget, QStyleOptionSlider& out)
{
    const int page = pageSizeOf(widget);
    const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (page <= 0 || !slider)
        return false;
    // The cast holds because pageSizeOf() gives more than 0 for a QScrollBar only.
    const auto* bar = static_cast<const QScrollBar*>(widget);
    // The thumb's positions end at maximum - page + 1; beyond, it stays at the end. Taken
    // from the bar, not the option, so that passing the result through again changes nothing.
    const int last = std::max(bar->minimum(), bar->maximum() - page + 1);
    // Range 0 to 99 with page 20 ends at 80, so a value of 95 is drawn at 80 and the thumb takes
    // 20 of 100 parts of the groove. The base style calls back into this proxy with the changed
    // option; reckoned from that, the end would shrink to 61. A page longer than the range leaves
    // the end at the minimum.
    out = *slider;
    out.maximum = last;
    out.pageStep = page;
    out.sliderPosition = std::min(slider->sliderPosition, last);
    out.sliderValue = std::min(slider->sliderValue, last);
    return true;
}

void WindowStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                     QPainter* painter, const QWidget* widget) const
{
    // Drawing, rectangles and hit test of a group box must all come from the same style, or its
    // title and contents would not fit the frame drawn.
    if (control == CC_GroupBox) {
        classic_->drawComplexControl(control, option, painter, widget);
        return;
    }
    QStyleOptionSlider paged;
    if (control == CC_ScrollBar && pagedOption(option, widget, paged)) {
        QProxyStyle::drawComplexControl(control, &paged, painter, widget);
        return;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

QRect WindowStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                                  const QWidget* widget) const
{
    if (control == CC_GroupBox)
        return classic_->subControlRect(control, option, sub, widget);
    QStyleOptionSlider paged;
    // The same changed option as for drawing, so that the thumb's rectangle is where the thumb is
    // painted.
    if (control == CC_ScrollBar && pagedOption(option, widget, paged))
        return QProxyStyle::subControlRect(control, &paged, sub, widget);
    return QProxyStyle::subControlRect(control, option, sub, widget);
}

QStyle::SubControl WindowStyle::hitTestComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                                      const QPoint& pos, const QWidget* widget) const
{
    if (control == CC_GroupBox)
        return classic_->hitTestComplexControl(control, option, pos, widget);
    QStyleOptionSlider paged;
    // Without it, a press on the painted thumb could count as one on the groove beside it.
    if (control == CC_ScrollBar && pagedOption(option, widget, paged))
        return QProxyStyle::hitTestComplexControl(control, &paged, pos, widget);
    return QProxyStyle::hitTestComplexControl(control, option, pos, widget);
}

int WindowStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    if (metric == PM_ScrollBarSliderMin && pageSizeOf(widget) > 0)
        return MinimumThumb;
    // How far the focus frame reaches beyond its control on each side, and so the width of the
    // ring.
    if (metric == PM_FocusFrameHMargin || metric == PM_FocusFrameVMargin)
        return FocusRing;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

void WindowStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const
{
    // The focus frame's mask leaves only its ring of the rectangle.
    if (element == CE_FocusFrame) {
        // The colour of the active group whatever the widget's state, so that the ring does not
        // fade with an inactive window.
        painter->fillRect(option->rect, option->palette.color(QPalette::Active, QPalette::Highlight));
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void WindowStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const
{
    // The frame may also be asked for on its own, outside drawComplexControl(), and has to match
    // there too.
    if (element == PE_FrameGroupBox) {
        classic_->drawPrimitive(element, option, painter, widget);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}
