// A long analysis in the window: its progress dialog, a cancel by the dialog's button or
// Esc that leaves the table, the sums, the search state and the picture as they were, and a
// finished run that shows what a run without the dialog shows.

#include "uitest.h"

#include "tests/support/formnetwork.h"
#include "ui/results/analysisprogress.h"

#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <functional>

namespace {

struct NodeView {
    int32_t F, G, H;
    bool Closed;
    int32_t Predecessor;
    std::vector<int32_t> Results;
    QString sumText;
    bool sumShown;
    bool operator==(const NodeView&) const = default;
};

struct WindowState {
    graph::ResultTable table;
    std::vector<NodeView> nodes;
    int32_t start, target;
    bool pathFound;
    std::vector<int32_t> openList, pathList;
    QImage picture;
};

std::vector<int32_t> indices(const graph::Nodes& nodes, const graph::NodeRefList& list)
{
    std::vector<int32_t> out;
    for (const graph::NodeRecord* n : list)
        out.push_back(nodes.indexOf(n));
    return out;
}

WindowState capture(TForm1& form)
{
    const graph::Nodes& nodes = form.document().nodes();
    const graph::PathSearch& s = form.document().search();
    WindowState w{form.parts().results.table(), {}, nodes.indexOf(s.StartNode), nodes.indexOf(s.TargetNode),
                  s.PathFound, indices(nodes, s.OpenList), indices(nodes, s.PathList),
                  uitest::screenShot(form)};
    for (int32_t i = 0; i < nodes.count(); ++i) {
        const graph::NodeRecord& n = nodes[i];
        const QLabel* sum = form.document().editor().nodeWidget(i)->SumLabel();
        w.nodes.push_back({n.F, n.G, n.H, n.Closed, n.Predecessor ? nodes.indexOf(n.Predecessor) : -1,
                           n.Results, sum->text(), sum->isVisible()});
    }
    return w;
}

// What differs between two states, for the failure message; empty when they are equal.
QString differences(const WindowState& a, const WindowState& b)
{
    QStringList parts;
    if (!(a.table == b.table))
        parts << QStringLiteral("table");
    for (size_t i = 0; i < std::min(a.nodes.size(), b.nodes.size()); ++i)
        if (!(a.nodes[i] == b.nodes[i]))
            parts << QStringLiteral("node %1").arg(i);
    if (a.nodes.size() != b.nodes.size())
        parts << QStringLiteral("node count");
    if (a.start != b.start || a.target != b.target || a.pathFound != b.pathFound)
        parts << QStringLiteral("start, target or found");
    if (a.openList != b.openList || a.pathList != b.pathList)
        parts << QStringLiteral("open or path list");
    if (a.picture != b.picture) {
        QRect changed;
        for (int y = 0; y < std::min(a.picture.height(), b.picture.height()); ++y)
            for (int x = 0; x < std::min(a.picture.width(), b.picture.width()); ++x)
                if (a.picture.pixel(x, y) != b.picture.pixel(x, y))
                    changed |= QRect(x, y, 1, 1);
        parts << QStringLiteral("picture at %1,%2 %3x%4")
                     .arg(changed.x()).arg(changed.y()).arg(changed.width()).arg(changed.height());
    }
    return parts.join(QStringLiteral(", "));
}

QProgressDialog* progressDialog(TForm1& form)
{
    return form.findChild<QProgressDialog*>(QStringLiteral("AnalysisProgress"));
}

// Enough searches that the dialog sees several reports before the last row.
const testsupport::NetworkPlan& plan()
{
    static const testsupport::NetworkPlan p = testsupport::planNetwork(220, 500, 7);
    return p;
}

// Runs the analysis with `atEachPump` called at every round of events it processes.
void analyseWatching(TForm1& form, int showAfterMs, const std::function<void(QProgressDialog*)>& atEachPump)
{
    const int saved = AnalysisProgress::showAfterMs;
    AnalysisProgress::showAfterMs = showAfterMs;
    // Reports as often as the searches allow, so that a fast machine still shows a middle.
    const int savedEvery = AnalysisProgress::reportEveryMs;
    AnalysisProgress::reportEveryMs = 0;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] { atEachPump(progressDialog(form)); });
    watch.start();
    form.TB_findPathClick();
    watch.stop();
    AnalysisProgress::showAfterMs = saved;
    AnalysisProgress::reportEveryMs = savedEvery;
}

}  // namespace

class AnalysisProgressTest : public QObject {
    Q_OBJECT
    std::unique_ptr<TForm1> form;

private slots:
    void init()
    {
        QVERIFY(uitest::showNewForm(form));
        testsupport::build(*form, plan());
    }
    void cleanup() { form.reset(); }

    void cancelLeavesEverythingAsBefore_data()
    {
        QTest::addColumn<int>("moment");  // 0: first report, 1: middle, 2: after the last row
        QTest::addColumn<bool>("escape");
        QTest::newRow("button at the first report") << 0 << false;
        QTest::newRow("button in the middle") << 1 << false;
        QTest::newRow("button after the last row") << 2 << false;
        QTest::newRow("Esc in the middle") << 1 << true;
    }
    void cancelLeavesEverythingAsBefore()
    {
        QFETCH(int, moment);
        QFETCH(bool, escape);
        // An earlier analysis, then a new link, so that a finished run would change the sums.
        analyseWatching(*form, INT_MAX, [](QProgressDialog*) {});
        form->document().nodes().Connect(0, form->document().nodes().count() - 1);
        form->document().search().StartNode = &form->document().nodes()[2];
        form->document().search().TargetNode = &form->document().nodes()[50];
        form->document().search().FindPath();
        const WindowState before = capture(*form);

        bool cancelled = false;
        analyseWatching(*form, 0, [&](QProgressDialog* dialog) {
            if (cancelled || !dialog || !dialog->isVisible())
                return;
            const int v = dialog->value();
            const bool now = moment == 0 ? v == 0
                             : moment == 1 ? v > 0 && v < dialog->maximum()
                                           : v == dialog->maximum();
            if (!now)
                return;
            cancelled = true;
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Analyse läuft …"));
            QCOMPARE(dialog->labelText(),
                     QStringLiteral("Zeilen %1 von %2").arg(v).arg(dialog->maximum()));
            if (escape) {
                // Esc reaches the window that is active, as the user sees it: until the
                // window system has made the dialog active, the main window's keys take it.
                QVERIFY(QTest::qWaitForWindowActive(dialog));
                QTest::keyClick(dialog, Qt::Key_Escape);
            } else {
                QPushButton* button = dialog->findChild<QPushButton*>();
                QCOMPARE(button->text(), QStringLiteral("Abbrechen"));
                QTest::mouseClick(button, Qt::LeftButton);
            }
        });
        QVERIFY2(cancelled, "the dialog never showed at that moment");
        QVERIFY(!progressDialog(*form));
        const QString changed = differences(capture(*form), before);
        QVERIFY2(changed.isEmpty(), qPrintable(changed));
    }

    // One size, every row text whole: a window manager draws no resize handle under the button.
    void dialogKeepsOneSize()
    {
        testsupport::build(*form, plan());
        bool seen = false, fixed = true, whole = true;
        analyseWatching(*form, 0, [&](QProgressDialog* dialog) {
            if (!dialog || !dialog->isVisible())
                return;
            seen = true;
            fixed = fixed && dialog->minimumSize() == dialog->maximumSize() && dialog->size() == dialog->minimumSize();
            const QLabel* label = dialog->findChild<QLabel*>();
            whole = whole && label && label->width() >= label->sizeHint().width();
        });
        QVERIFY(seen);
        QVERIFY(fixed);
        QVERIFY(whole);
    }

    // While the dialog shows, the window refuses to close, and stays usable afterwards.
    void closeIsRefusedWhileTheDialogShows()
    {
        bool closed = true;
        analyseWatching(*form, 0, [&](QProgressDialog* dialog) {
            if (dialog && dialog->isVisible() && closed) {
                closed = form->close();
                dialog->cancel();
            }
        });
        QVERIFY(!closed);
        QVERIFY(form->isVisible());
    }

    // With the dialog shown to the end, the same table, sums and picture as without it.
    void finishedRunShowsWhatAPlainRunShows()
    {
        std::unique_ptr<TForm1> plain;
        QVERIFY(uitest::showNewForm(plain));
        testsupport::build(*plain, plan());
        analyseWatching(*plain, INT_MAX, [](QProgressDialog* dialog) { QVERIFY(!dialog); });
        bool shown = false;
        analyseWatching(*form, 0, [&](QProgressDialog* dialog) { shown |= dialog != nullptr; });
        QVERIFY(shown);
        QVERIFY(!progressDialog(*form));
        const QString changed = differences(capture(*form), capture(*plain));
        QVERIFY2(changed.isEmpty(), qPrintable(changed));
    }

    // The dialog is wide enough for a title bar to show its whole title, as the window
    // system gets it, in a bold face larger than the window's, beside its buttons.
    void dialogIsWideEnoughForItsTitle()
    {
        QFont face = form->font();
        face.setBold(true);
        face.setPixelSize(QFontInfo(face).pixelSize() * 5 / 4);
        const int title = QFontMetrics(face).horizontalAdvance(
            QStringLiteral("Analyse läuft … — Erreichbarkeitsanalyse"));
        int width = 0;
        analyseWatching(*form, 0, [&](QProgressDialog* dialog) {
            if (dialog && dialog->isVisible() && !width) {
                width = dialog->width();
                dialog->cancel();
            }
        });
        QVERIFY2(width >= title + 100, qPrintable(QStringLiteral("%1 for a title of %2").arg(width).arg(title)));
    }

    // An analysis shorter than half a second processes no events and shows no dialog.
    void shortRunShowsNoDialog()
    {
        testsupport::build(*form, testsupport::planNetwork(12, 20, 3));
        bool pumped = false;
        analyseWatching(*form, AnalysisProgress::showAfterMs, [&](QProgressDialog*) { pumped = true; });
        QVERIFY(!pumped);
        QCOMPARE(form->parts().results.table().Rows.size(), size_t{13});
    }
};

UI_TEST_MAIN(AnalysisProgressTest)
#include "analysisprogress_test.moc"
