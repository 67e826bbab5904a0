#pragma once
// The window's style: Fusion, with two controls drawn as the layout was made for them.
// - Group boxes: the frame's top line runs through the middle of the caption, an etched
//   line interrupted by the caption, so the first row of contents lies inside the frame.
// - Scroll bars that carry a page size (the property below): the thumb is sized and placed
//   from that page size, while the large change stays the bar's page step.
// - The keyboard focus: a ring in the selection's colour around the control.

#include <QCommonStyle>
#include <QProxyStyle>

#include <memory>

class QScrollBar;
class QStyleOptionSlider;

class WindowStyle : public QProxyStyle {
public:
    // Takes ownership of `base`.
    explicit WindowStyle(QStyle* base);
    ~WindowStyle() override;

    // A scroll bar's page size, as an int property; the thumb then covers pageSize of the
    // positions minimum..maximum and stops at maximum - pageSize + 1.
    static constexpr const char* PageSizeProperty = "pageSize";
    static void setPageSize(QScrollBar& bar, int pageSize);

    // The ring around the control that has the keyboard focus: pixels outside it.
    static constexpr int FocusRing = 2;

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget = nullptr) const override;
    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                     const QPoint& pos, const QWidget* widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

private:
    // The option a paged scroll bar is drawn and hit-tested with; false for other controls.
    static bool pagedOption(const QStyleOptionComplex* option, const QWidget* widget, QStyleOptionSlider& out);

    // Group boxes in the classic form: caption on the frame's top line, etched frame.
    std::unique_ptr<QCommonStyle> classic_;
};
