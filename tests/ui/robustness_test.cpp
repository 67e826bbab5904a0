// Thousands of seeded random pointer and key events and tool bar commands on the real
// window; after each one the graph must still be sound and the widgets match it.

#include "uitest.h"

#include <QAbstractItemModel>
#include <QMouseEvent>
#include <QScrollBar>

#include <map>
#include <set>
#include <memory>
#include <random>

using namespace uitest;

namespace {

// Everything that must hold whatever the user did; empty when it all holds.
QString brokenInvariant(TForm1& form)
{
    const graph::Nodes& nodes = form.Nodes;
    std::map<std::pair<int, int>, std::multiset<int32_t>> lengths;
    for (int32_t i = 0; i < nodes.count(); ++i) {
        const graph::NodeRecord& n = nodes[i];
        if (n.Number != i)
            return QStringLiteral("node %1 has Number %2").arg(i).arg(n.Number);
        if (n.Size < 15 || n.Size > 200)
            return QStringLiteral("node %1 has size %2").arg(i).arg(n.Size);
        TNode* widget = form.nodeWidget(i);
        if (&widget->record() != &n)
            return QStringLiteral("widget %1 shows another record").arg(i);
        if (widget->geometry() != QRect(n.Left, n.Top, n.Size, n.Size))
            return QStringLiteral("widget %1 is not at its record's bounds").arg(i);
        if (n.CenterX != n.Left + graph::halfOf(n.Size) || n.CenterY != n.Top + graph::halfOf(n.Size))
            return QStringLiteral("node %1's centre is stale").arg(i);
        if (!n.Results.empty()) {
            QLabel* label = widget->SumLabel();
            if (label->text() != QString::number(n.Results.back()))
                return QStringLiteral("node %1's label shows %2").arg(i).arg(label->text());
            if (label->geometry().bottomRight() != widget->geometry().topLeft())
                return QStringLiteral("node %1's label is not at its corner").arg(i);
        }
        for (const graph::TEdge& e : n.Edges) {
            if (e.Target < 0 || e.Target >= nodes.count())
                return QStringLiteral("node %1 links to %2").arg(i).arg(e.Target);
            if (e.Target == i)
                return QStringLiteral("node %1 links to itself").arg(i);
            lengths[{i, e.Target}].insert(e.Length);
        }
    }
    for (const auto& [pair, set] : lengths) {
        const auto back = lengths.find({pair.second, pair.first});
        if (back == lengths.end() || back->second != set)
            return QStringLiteral("link %1-%2 is not stored alike in both").arg(pair.first).arg(pair.second);
    }
    const QAbstractItemModel& m = *form.ui().DataView->model();
    if (m.rowCount() != static_cast<int>(form.shownTable().Rows.size())
        || m.columnCount() != static_cast<int>(form.shownTable().Columns.size()))
        return QStringLiteral("the list view does not show its table");
    return {};
}

class Monkey {
public:
    Monkey(TForm1& form, uint32_t seed) : form_(form), rng_(seed) {}

    // One random step; returns what it did, for the failure message.
    QString step()
    {
        const int what = pick(0, 999);
        if (what < 600)
            return pointer(QEvent::MouseMove);
        if (what < 760)
            return pointer(QEvent::MouseButtonPress);
        if (what < 920)
            return pointer(QEvent::MouseButtonRelease);
        if (what < 935) {
            form_.TB_findPathClick();
            return QStringLiteral("analysis");
        }
        if (what < 945) {
            form_.ToolButton1Click();
            return QStringLiteral("clear");
        }
        if (what < 960) {
            form_.ui().TB_Stoeme->click();
            return QStringLiteral("flow toggle");
        }
        if (what < 970) {
            form_.ui().B_DataDelete->click();
            return QStringLiteral("delete entries");
        }
        static const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End,
                                       Qt::Key_PageUp, Qt::Key_PageDown};
        const Qt::Key key = keys[pick(0, 5)];
        QTest::keyClick(form_.ui().sb_Zellen, key);
        return QStringLiteral("key %1").arg(key);
    }

private:
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    // Over cells, onto nodes and their square corners, onto labels, or out of the panel.
    QPoint somewhere()
    {
        const int where = pick(0, 9);
        if (where < 4 || form_.Nodes.empty())
            return QPoint(pick(-40, 540), pick(-40, 440));
        const graph::NodeRecord& n = form_.Nodes[pick(0, form_.Nodes.count() - 1)];
        if (where < 7)
            return centreOf(n) + QPoint(pick(-3, 3), pick(-3, 3));
        if (where < 9)
            return QPoint(n.Left + pick(0, 1) * (n.Size - 1), n.Top + pick(0, 1) * (n.Size - 1));
        return QPoint(n.Left - pick(0, 5), n.Top - pick(0, 8));
    }

    QString pointer(QEvent::Type type)
    {
        static const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : buttons[pick(0, 2)];
        Qt::KeyboardModifiers keys;
        if (pick(0, 1))
            keys |= Qt::ShiftModifier;
        if (pick(0, 2) == 0)
            keys |= Qt::AltModifier;
        if (pick(0, 2) == 0)
            keys |= Qt::ControlModifier;
        // Nodes stay few enough for the analyses to stay quick.
        if (type == QEvent::MouseButtonRelease && button == Qt::LeftButton && form_.Nodes.count() > 25)
            form_.ToolButton1Click();
        if (type == QEvent::MouseButtonPress)
            held_ |= button;
        if (type == QEvent::MouseButtonRelease)
            held_ &= ~Qt::MouseButtons(button);
        const QPoint p = somewhere();
        const QPoint g = global(form_, p);
        // Some events go through Qt's own delivery into the grid's event filter.
        if (pick(0, 4) == 0) {
            QWidget* grid = &form_.grid();
            QMouseEvent event(type, QPointF(grid->mapFromGlobal(g)), QPointF(g), button, held_, keys);
            QApplication::sendEvent(grid, &event);
        } else {
            form_.router().route(type, button, g, ShiftState{keys, held_});
        }
        return QStringLiteral("event %1 button %2 keys %3 at %4,%5")
            .arg(type).arg(button).arg(keys.toInt()).arg(p.x()).arg(p.y());
    }

    TForm1& form_;
    std::mt19937 rng_;
    Qt::MouseButtons held_;
};

}  // namespace

class RobustnessTest : public QObject {
    Q_OBJECT

private slots:
    void randomSessions_data()
    {
        QTest::addColumn<uint>("seed");
        QTest::addColumn<int>("steps");
        QTest::newRow("seed 1") << 1u << 5000;
        QTest::newRow("seed 20240607") << 20240607u << 5000;
        QTest::newRow("seed 77") << 77u << 5000;
    }
    void randomSessions()
    {
        QFETCH(uint, seed);
        QFETCH(int, steps);
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        Monkey monkey(form, seed);
        int analyses = 0, links = 0, mostNodes = 0;
        for (int i = 0; i < steps; ++i) {
            const QString did = monkey.step();
            analyses += did == QLatin1String("analysis");
            const QString broken = brokenInvariant(form);
            QVERIFY2(broken.isEmpty(), qPrintable(QStringLiteral("step %1 (%2): %3").arg(i).arg(did, broken)));
            for (int32_t n = 0; n < form.Nodes.count(); ++n)
                links = std::max<int>(links, static_cast<int>(form.Nodes[n].Edges.size()));
            mostNodes = std::max<int>(mostNodes, form.Nodes.count());
            if (i % 200 == 0)
                QCoreApplication::processEvents();
        }
        // The session did reach the states worth checking.
        QVERIFY(analyses > 0);
        QVERIFY(links > 0);
        QVERIFY(mostNodes >= 10);
    }
};

UI_TEST_MAIN(RobustnessTest)
#include "robustness_test.moc"
