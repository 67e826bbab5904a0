#pragma once
// Shared pieces of the window tests: a test main that applies the program's look before
// any window exists, and pointer events sent through the window's own routing.

#include "ui/look/appearance.h"
#include "ui/panel/cell.h"
#include "ui/panel/edgeoverlay.h"
#include "ui/editing/networkeditor.h"
#include "ui/panel/node.h"
#include "ui/results/analysisresults.h"
#include "ui/window/pointerrouting.h"
#include "ui/window/tform1.h"
#include "ui_tform1.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The settings a window keeps (the files opened last) go to a folder of the test's own.
#define UI_TEST_MAIN(TestClass)                 \
    int main(int argc, char** argv)             \
    {                                           \
        QTemporaryDir config;                   \
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit()); \
        QApplication app(argc, argv);           \
        appearance::apply(app);                 \
        TestClass tc;                           \
        QTEST_SET_MAIN_SOURCE_PATH              \
        return QTest::qExec(&tc, argc, argv);   \
    }

namespace uitest {

// A new window, shown and exposed: only a shown window's children take the pointer.
inline bool showNewForm(std::unique_ptr<TForm1>& form)
{
    form = std::make_unique<TForm1>();
    form->show();
    return QTest::qWaitForWindowExposed(form.get());
}

inline QPoint global(TForm1& form, QPoint panelPos)
{
    return (&form.parts().panelClient)->mapToGlobal(panelPos);
}

// Pointer events at panel positions, through the window's pointer routing.
inline void move(TForm1& form, QPoint panelPos, Qt::KeyboardModifiers keys = {},
                 Qt::MouseButtons buttons = {})
{
    form.parts().router.route(QEvent::MouseMove, Qt::NoButton, global(form, panelPos), ShiftState{keys, buttons});
}

inline void press(TForm1& form, Qt::MouseButton button, QPoint panelPos, Qt::KeyboardModifiers keys = {})
{
    form.parts().router.route(QEvent::MouseButtonPress, button, global(form, panelPos), ShiftState{keys, button});
}

inline void release(TForm1& form, Qt::MouseButton button, QPoint panelPos, Qt::KeyboardModifiers keys = {})
{
    form.parts().router.route(QEvent::MouseButtonRelease, button, global(form, panelPos), ShiftState{keys, {}});
}

// A move to the point, then a press and a release there.
inline void click(TForm1& form, Qt::MouseButton button, QPoint panelPos, Qt::KeyboardModifiers keys = {})
{
    move(form, panelPos, keys);
    press(form, button, panelPos, keys);
    release(form, button, panelPos, keys);
}

// A press at `from`, moves through `path` with the button held, the release at the last point.
inline void drag(TForm1& form, Qt::MouseButton button, QPoint from, const QList<QPoint>& path,
                 Qt::KeyboardModifiers keys = {})
{
    press(form, button, from, keys);
    for (const QPoint& p : path)
        move(form, p, keys, button);
    release(form, button, path.isEmpty() ? from : path.last(), keys);
}

// A node centred on `centre`, created as a left release over the grid creates it.
inline TNode& addNode(TForm1& form, QPoint centre)
{
    form.parts().state.LastX = centre.x();
    form.parts().state.LastY = centre.y();
    form.CreateNode();
    return *form.document().editor().nodeWidget(form.document().nodes().count() - 1);
}

inline QPoint centreOf(const graph::NodeRecord& n)
{
    return QPoint(n.Left + graph::halfOf(n.Size), n.Top + graph::halfOf(n.Size));
}

// Gives a node another size, keeping its top-left corner, as the resize gesture does.
inline void resizeNode(TNode& node, int32_t size)
{
    node.record().Size = size;
    graph::UpdateCenter(node.record());
    node.applyBounds();
}

// Every node's square wholly inside the panel's client area.
inline bool everyNodeInsideThePanel(TForm1& form)
{
    const QRect panel(QPoint(0, 0), (&form.parts().panelClient)->size());
    for (int32_t i = 0; i < form.document().nodes().count(); ++i) {
        const graph::NodeRecord& n = form.document().nodes()[i];
        if (!panel.contains(QRect(n.Left, n.Top, n.Size, n.Size)))
            return false;
    }
    return true;
}

inline QRgb rgb(int r, int g, int b)
{
    return qRgb(r, g, b);
}

// The colour of a pixel without its alpha, for comparing with qRgb values.
inline QRgb opaque(const QImage& image, QPoint p)
{
    return image.pixel(p) | 0xff000000u;
}

// What the window shows, as the screen shows it.
inline QImage screenShot(TForm1& form)
{
    QCoreApplication::processEvents();
    return form.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Where the style puts a part of a scroll bar (its thumb, groove or arrows).
inline QRect sliderPart(QScrollBar& sb, QStyle::SubControl part)
{
    QStyleOptionSlider opt;
    opt.initFrom(&sb);
    opt.subControls = QStyle::SC_All;
    opt.orientation = sb.orientation();
    opt.minimum = sb.minimum();
    opt.maximum = sb.maximum();
    opt.sliderPosition = sb.sliderPosition();
    opt.sliderValue = sb.value();
    opt.singleStep = sb.singleStep();
    opt.pageStep = sb.pageStep();
    opt.upsideDown = sb.invertedAppearance();
    return sb.style()->subControlRect(QStyle::CC_ScrollBar, &opt, part, &sb);
}

}  // namespace uitest
