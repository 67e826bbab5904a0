// The main window: its controls as laid out at start, the tool bar, the scroll bar and the
// list view's tables.

#include "uitest.h"

#include "graph/analysis.h"
#include "tests/support/formnetwork.h"
#include "ui/results/analysisresults.h"
#include "ui/results/emptyanalysisnote.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QHeaderView>
#include <QLocale>
#include <QScrollBar>
#include <QStyleOptionSlider>

#include <memory>

using namespace uitest;

namespace {

// The list view as the user reads it: header captions and the texts of every row.
struct ShownTable {
    QStringList headers;
    QList<int> widths;
    QList<QStringList> rows;
};

// Reads through the view's model and header, so the tests compare what the user sees and not the
// stored results. The returned copy keeps its contents when the window changes, which lets a test
// take one before and one after an action.
ShownTable shown(TForm1& form)
{
    ShownTable t;
    QTableView& view = *form.ui().DataView;
    const QAbstractItemModel& m = *view.model();
    for (int c = 0; c < m.columnCount(); ++c) {
        t.headers << m.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        // The width belongs to the header of the view, not to the model, so it has to be asked for
        // separately.
        t.widths << view.horizontalHeader()->sectionSize(c);
    }
    for (int r = 0; r < m.rowCount(); ++r) {
        QStringList row;
        // A row gets one text per column even where the model has nothing to give, because an
        // invalid QVariant turns into an empty string. Rows are therefore as long as the headers.
        for (int c = 0; c < m.columnCount(); ++c)
            row << m.data(m.index(r, c), Qt::DisplayRole).toString();
        t.rows << row;
    }
    return t;
}

// Flattens a result row into the order of the view's columns: the caption first, then the sub
// items. The list can be shorter than the view is wide, so callers pad it before comparing. The
// row must exist, as the index is not checked.
QStringList texts(const graph::ResultTable& table, int row)
{
    const graph::ResultRow& r = table.Rows[static_cast<size_t>(row)];
    QStringList out{QString::fromStdString(r.Caption)};
    for (const std::string& s : r.SubItems)
        out << QString::fromStdString(s);
    return out;
}

// Labels, buttons and group boxes share no base class with a caption, so each kind is tried in
// turn and the window title is the fallback. The widget must not be null, since that last step
// dereferences it.
QString textOf(QWidget* w)
{
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return button->text();
    if (auto* box = qobject_cast<QGroupBox*>(w))
        return box->title();
    return w->windowTitle();
}

// Presses the thumb and drags it with the real pointer to `toX` in the bar's coordinates.
void dragThumb(QScrollBar& sb, int toX)
{
    // The grip point is taken before the press, while the thumb is still in its old place.
    const QPoint grip = sliderPart(sb, QStyle::SC_ScrollBarSlider).center();
    QTest::mousePress(&sb, Qt::LeftButton, {}, grip);
    // Moves one pixel at a time, as a hand would, and stops short of the target. From 60 to 62 it
    // sends 60 and 61, and the move after the loop sends 62. If the thumb is already at the
    // target, that last move is the sole one.
    for (int x = grip.x(); x != toX; x += (toX > x ? 1 : -1))
        QTest::mouseMove(&sb, QPoint(x, grip.y()));
    QTest::mouseMove(&sb, QPoint(toX, grip.y()));
    QTest::mouseRelease(&sb, Qt::LeftButton, {}, QPoint(toX, grip.y()));
}

}  // namespace

// Qt Test runs the private slots as tests. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row and picks up its values with QFETCH.
class TForm1Test : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

private slots:
    // Runs before every test and every data row, so each starts from a new window and no test
    // depends on what another left behind. If the window can't be shown, the test itself is
    // skipped.
    void init()
    {
        QVERIFY(showNewForm(form));
    }
    void cleanup() { form.reset(); }

    // An analysis without pairs says in one line of the empty table why it has no rows; it
    // stays with that table, and goes with it or with its results.
    void tableOfFewerThanTwoNodesSaysWhy_data()
    {
        QTest::addColumn<int>("nodes");
        QTest::addColumn<bool>("said");
        QTest::newRow("no node") << 0 << true;
        QTest::newRow("one node") << 1 << true;
        QTest::newRow("two nodes: rows, nothing said") << 2 << false;
    }
    void tableOfFewerThanTwoNodesSaysWhy()
    {
        QFETCH(int, nodes);
        QFETCH(bool, said);
        // Nodes are set 100 apart along one line: (100, 100), then (200, 100).
        for (int i = 0; i < nodes; ++i)
            addNode(*form, {100 + 100 * i, 100});
        QTableView& view = *form->ui().DataView;
        auto* line = view.viewport()->findChild<QLabel*>(QStringLiteral("KeinePaare"));
        // The line exists from the start and is merely hidden. The pointer found here therefore
        // serves for the whole test.
        QVERIFY(line && !line->isVisible());
        QTest::mouseClick(form->ui().TB_findPath, Qt::LeftButton);
        QCOMPARE(line->isVisible(), said);
        // With two nodes there is no line to measure or to take away, so that row ends here.
        if (!said)
            return;
        QCOMPARE(line->text(), QString::fromUtf8(EmptyAnalysisNote::Text));
        // One line, whole, inside the table's empty space under the header.
        QVERIFY(QRect(QPoint(0, 0), view.viewport()->size()).contains(line->geometry()));
        // The height equals the hint for the text, so nothing is cut off or stretched, while the
        // width may be larger than needed.
        QCOMPARE(line->height(), line->sizeHint().height());
        QVERIFY(line->width() >= line->sizeHint().width());
        // A node made after it leaves the table as it was, and the line with it.
        addNode(*form, {300, 300});
        QVERIFY(line->isVisible());
        // A cell's table takes it away.
        click(*form, Qt::RightButton, {450, 350});
        QVERIFY(!line->isVisible());
        // So does withdrawing the results: a deleted node.
        QTest::mouseClick(form->ui().TB_findPath, Qt::LeftButton);
        // The node added above counts here. The "no node" row now has one node, so the line
        // returns; the "one node" row has two, so the analysis gives rows and the line stays
        // hidden.
        QCOMPARE(line->isVisible(), form->document().nodes().count() < 2);
        form->document().deleteNode(0);
        QVERIFY(!line->isVisible());
    }

    void startsWithShadingStepTenAndTheStoredColumns()
    {
        // The label shows the scroll bar's value less 50, so the starting value of 60 reads as 10.
        QCOMPARE(form->ui().lbl_zM->text(), QStringLiteral("10"));
        const ShownTable t = shown(*form);
        QCOMPARE(t.headers, (QStringList{"Objekt", "Eigenschaft", "Wert"}));
        // These are the widths of the columns in the order of the headers above, in pixels.
        QCOMPARE(t.widths, (QList<int>{38, 60, 68}));
        QVERIFY(t.rows.isEmpty());
        QCOMPARE(form->document().nodes().count(), 0);
        QCOMPARE(form->parts().state.Dragging, false);
        QCOMPARE(form->parts().state.GridColumns, 25);
        QCOMPARE(form->parts().state.GridRows, 20);
        QCOMPARE(form->windowTitle(), QStringLiteral("Erreichbarkeitsanalyse"));
    }

    void controlTexts_data()
    {
        // The first column holds object names, by which the test looks the widgets up in the
        // window.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("text");
        QTest::newRow("cell group") << "GB_Zellen" << "Zellen einstellen";
        QTest::newRow("shift help, with ü") << "Lbl_ZellTest1" << "Shift-Taste gedrückt halten";
        QTest::newRow("right button help") << "Lbl_ZellTest2" << "rechte Maustaste : abfragen";
        QTest::newRow("data group") << "GB_Data" << "Eigenschaften";
        QTest::newRow("delete button, with ä and ö") << "B_DataDelete" << "Einträge löschen";
        QTest::newRow("node group") << "BG_Nodes" << "Nodes einstellen";
        // The runs of spaces are part of the compared text, so a caption with one space more or
        // fewer fails.
        QTest::newRow("create help, 13 spaces") << "Lbl_NodeText1" << "linke Maustaste             : Node erstellen";
        QTest::newRow("move help, 20 spaces") << "Lbl_NodeText2" << "drag/drop                    : verschieben";
        QTest::newRow("link help, 5 spaces") << "Lbl_NodeText3" << "ALT + drag/drop     : Verbindung herstellen";
        QTest::newRow("size help, with ö and ß") << "Label1" << "STRG + drag/drop  : Größe einstellen";
        QTest::newRow("analysis button") << "TB_findPath" << "fP";
    }
    void controlTexts()
    {
        QFETCH(QString, control);
        QFETCH(QString, text);
        auto* w = form->findChild<QWidget*>(control);
        // Stops with the name of the control if the lookup finds nothing, before the pointer is
        // used.
        QVERIFY2(w, qPrintable(control));
        QCOMPARE(textOf(w), text);
        // Assistive technology reads the caption as the control's name.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(w);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), text);
    }

    void helpLabelFonts()
    {
        for (const char* name : {"Lbl_NodeText3", "Label1"}) {
            const QFont f = form->findChild<QLabel*>(name)->font();
            QVERIFY2(f.bold(), name);
            // A font whose size was set in points reports -1 here, so this also proves that the
            // size was given in pixels.
            QCOMPARE(f.pixelSize(), 11);
        }
        QCOMPARE(form->ui().Lbl_ZellTest1->font().pixelSize(), 10);
        QVERIFY(!form->ui().Lbl_ZellTest1->font().bold());
    }

    void controlGeometries_data()
    {
        // Positions are relative to the parent widget. The scroll bar's (6, 54) counts from its
        // group box, not from the window.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("drawing panel") << "ZeichenPanel" << QRect(8, 33, 500, 400);
        QTest::newRow("list view") << "DataView" << QRect(518, 32, 267, 401);
        QTest::newRow("cell group") << "GB_Zellen" << QRect(6, 442, 219, 79);
        QTest::newRow("scroll bar") << "sb_Zellen" << QRect(6, 54, 91, 13);
        QTest::newRow("data group") << "GB_Data" << QRect(518, 442, 267, 79);
        QTest::newRow("delete button") << "B_DataDelete" << QRect(6, 18, 79, 19);
        QTest::newRow("node group") << "BG_Nodes" << QRect(243, 442, 265, 103);
        QTest::newRow("tool bar spans the client width") << "ToolBar1" << QRect(0, 0, 792, 30);
        // The tool bar's items stand edge to edge: 0 + 8 = 8, 8 + 27 = 35, 35 + 27 = 62, 62 + 8 =
        // 70. Changing one width moves every item after it, and their rows must change too.
        QTest::newRow("first separator") << "ToolButton3" << QRect(0, 2, 8, 26);
        QTest::newRow("clear button") << "ToolButton1" << QRect(8, 2, 27, 26);
        QTest::newRow("analysis button") << "TB_findPath" << QRect(35, 2, 27, 26);
        QTest::newRow("second separator") << "ToolButton4" << QRect(62, 2, 8, 26);
        QTest::newRow("flow toggle") << "TB_Stoeme" << QRect(70, 2, 27, 26);
        // An edge of 2 pixels on each side leaves 500 - 4 = 496 by 400 - 4 = 396.
        QTest::newRow("panel client inside the sunken edge") << "ZeichenPanelClient" << QRect(2, 2, 496, 396);
        // The grid and the overlay take the panel's full 500 by 400, which is 4 pixels more each
        // way than the client inside the edge.
        QTest::newRow("cell grid at the panel's outer size") << "CellGrid" << QRect(0, 0, 500, 400);
        QTest::newRow("overlay at the panel's outer size") << "Overlay" << QRect(0, 0, 500, 400);
    }
    void controlGeometries()
    {
        QFETCH(QString, control);
        QFETCH(QRect, geometry);
        auto* w = form->findChild<QWidget*>(control);
        QVERIFY2(w, qPrintable(control));
        QCOMPARE(w->geometry(), geometry);
    }

    // Labels keep their stored places and size themselves to their text.
    void labelPlaces_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QPoint>("position");
        QTest::newRow("shift help") << "Lbl_ZellTest1" << QPoint(6, 17);
        QTest::newRow("right button help") << "Lbl_ZellTest2" << QPoint(6, 32);
        QTest::newRow("shading step") << "lbl_zM" << QPoint(102, 54);
        QTest::newRow("create help") << "Lbl_NodeText1" << QPoint(4, 17);
        QTest::newRow("move help") << "Lbl_NodeText2" << QPoint(4, 32);
        QTest::newRow("link help") << "Lbl_NodeText3" << QPoint(4, 53);
        QTest::newRow("size help") << "Label1" << QPoint(4, 77);
    }
    void labelPlaces()
    {
        QFETCH(QString, control);
        QFETCH(QPoint, position);
        auto* label = form->findChild<QLabel*>(control);
        QVERIFY2(label, qPrintable(control));
        QCOMPARE(label->pos(), position);
        const QFontMetrics fm(label->font());
        // Text measures depend on the fonts at hand, so the size is checked as a lower limit while
        // the position above is exact.
        QVERIFY(label->width() >= fm.horizontalAdvance(label->text()));
        QVERIFY(label->height() >= fm.height());
    }

    void scrollBarSettings()
    {
        QScrollBar& sb = *form->ui().sb_Zellen;
        QCOMPARE(sb.orientation(), Qt::Horizontal);
        QCOMPARE(sb.minimum(), 0);
        QCOMPARE(sb.maximum(), 100);
        QCOMPARE(sb.singleStep(), 1);
        QCOMPARE(sb.pageStep(), 5);
        // This value and the "10" expected of the label at start belong together; changing one
        // means changing the other.
        QCOMPARE(sb.value(), 60);
    }

    // Every control whose picture or shape says little on its own explains itself in German.
    void toolButtonsAndTheScrollBarHaveTooltips()
    {
        QList<QWidget*> controls{form->ui().sb_Zellen};
        for (QToolButton* b : form->findChildren<QToolButton*>())
            controls << b;
        // Guards against a search that finds too little: without it, an empty list of buttons
        // would pass the loop below. With the scroll bar counted, at least eight tool buttons are
        // needed.
        QVERIFY(controls.size() > 8);
        for (QWidget* w : controls)
            QVERIFY2(!w->toolTip().isEmpty(), qPrintable(w->objectName()));
        QVERIFY(form->ui().sb_Zellen->toolTip().contains(QStringLiteral("Schattierung")));
    }

    // Only the tool bar follows a resize; everything else keeps its place and size.
    void resizingMovesOnlyTheToolBar()
    {
        const QRect panel = form->ui().ZeichenPanel->geometry();
        const QRect view = form->ui().DataView->geometry();
        form->resize(1000, 700);
        // Lets pending resize and layout events arrive before the geometries are read.
        QCoreApplication::processEvents();
        // Uses the width the window really has, because a window system may grant another size
        // than the one asked for.
        QCOMPARE(form->ui().ToolBar1->geometry(), QRect(0, 0, form->width(), 30));
        QCOMPARE(form->ui().ZeichenPanel->geometry(), panel);
        QCOMPARE(form->ui().DataView->geometry(), view);
    }

    // The window shrinks no further than its stored size, where every control is whole.
    void storedSizeIsTheSmallest()
    {
        QCOMPARE(form->minimumSize(), QSize(792, 566));
        // Asks for less than the minimum in both directions, so width and height are both held
        // back.
        form->resize(500, 300);
        QCoreApplication::processEvents();
        QCOMPARE(form->size(), QSize(792, 566));
        QCOMPARE(form->ui().ToolBar1->geometry(), QRect(0, 0, 792, 30));
    }

    void shadingStepLabel_data()
    {
        // The first column names the action to perform and the second the label expected after it.
        // The label is the value less 50: 0 gives -50, 59 gives 9, 99 gives 49 and 100 gives 50.
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Home key: left end") << "home" << "-50";
        QTest::newRow("End key: maximum") << "end" << "50";
        QTest::newRow("one left arrow click") << "leftArrow" << "9";
        QTest::newRow("thumb dragged to the left end") << "thumbStart" << "-50";
        QTest::newRow("thumb dragged to the right end stops at 99") << "thumbEnd" << "49";
        QTest::newRow("then a right arrow click reaches 100") << "thumbEndThenArrow" << "50";
    }
    void shadingStepLabel()
    {
        QFETCH(QString, how);
        // Within this method the name means the expected text and hides the helper function that
        // reads the table.
        QFETCH(QString, shown);
        QScrollBar& sb = *form->ui().sb_Zellen;
        if (how == "home") {
            QTest::keyClick(&sb, Qt::Key_Home);
        } else if (how == "end") {
            QTest::keyClick(&sb, Qt::Key_End);
        } else if (how == "leftArrow") {
            // One click on the arrow is a single step of 1, from 60 to 59, which the label shows
            // as 9.
            QTest::mouseClick(&sb, Qt::LeftButton, {}, sliderPart(sb, QStyle::SC_ScrollBarSubLine).center());
        } else if (how == "thumbStart") {
            // The target lies 20 pixels outside the bar, so the thumb is pushed against its end
            // whatever its width.
            dragThumb(sb, -20);
        } else {
            // Both rows that drag to the right come through here; the second goes on with the
            // arrow.
            dragThumb(sb, sb.width() + 20);
            if (how == "thumbEndThenArrow") {
                // Makes sure the drag ended at 99, so that the step to 100 is the work of the
                // arrow click.
                QCOMPARE(sb.value(), 99);
                QTest::mouseClick(&sb, Qt::LeftButton, {}, sliderPart(sb, QStyle::SC_ScrollBarAddLine).center());
            }
        }
        QCOMPARE(form->ui().lbl_zM->text(), shown);
        // Ties the label to the bar's own value as well, so a label that is right while the bar
        // stands elsewhere still fails.
        QCOMPARE(form->ui().lbl_zM->text().toInt(), sb.value() - 50);
    }

    void deleteKeepsTheColumnsOfTheShownTable_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("stored columns") << "stored";
        QTest::newRow("a cell's properties") << "cell";
        QTest::newRow("an analysis") << "analysis";
    }
    void deleteKeepsTheColumnsOfTheShownTable()
    {
        QFETCH(QString, table);
        // For "stored" neither branch runs, and the table stays as it was at start, with headers
        // but no rows.
        if (table == "cell") {
            click(*form, Qt::RightButton, {30, 10});
        } else if (table == "analysis") {
            addNode(*form, {50, 50});
            addNode(*form, {150, 50});
            form->document().nodes().Connect(0, 1);
            form->TB_findPathClick();
        }
        const ShownTable before = shown(*form);
        // The other two cases must have rows to lose, or the check for an empty table afterwards
        // would prove nothing.
        QVERIFY(table == "stored" || !before.rows.isEmpty());
        QTest::mouseClick(form->ui().B_DataDelete, Qt::LeftButton);
        const ShownTable after = shown(*form);
        QCOMPARE(after.headers, before.headers);
        QCOMPARE(after.widths, before.widths);
        QVERIFY(after.rows.isEmpty());
        // The rows have to be gone from the stored results too, not just from the view.
        QVERIFY(form->parts().results.table().Rows.empty());
    }

    void clearingRemovesNodesAndKeepsTheTable()
    {
        addNode(*form, {50, 50});
        addNode(*form, {150, 50});
        addNode(*form, {150, 150});
        form->document().nodes().Connect(0, 1);
        form->document().nodes().Connect(1, 2);
        // Switched on before clearing, so that the check further down can tell that the toggle
        // keeps its state.
        form->ui().TB_Stoeme->click();
        form->TB_findPathClick();
        const ShownTable table = shown(*form);
        // Three rows for the nodes and one for the totals.
        QCOMPARE(table.rows.size(), 4);

        QTest::mouseClick(form->ui().ToolButton1, Qt::LeftButton);
        QCOMPARE(form->document().nodes().count(), 0);
        // Walks the direct children of the drawing area. Besides the nodes, their labels must be
        // gone, as a label left over would still show a number on the empty drawing.
        for (QObject* child : (&form->parts().panelClient)->children()) {
            QVERIFY(!dynamic_cast<TNode*>(child));
            QVERIFY(!qobject_cast<QLabel*>(child));
        }
        // Compared with the copy taken before the click: clearing the drawing leaves the analysis
        // on view, though its nodes no longer exist.
        QCOMPARE(shown(*form).rows, table.rows);
        QCOMPARE(shown(*form).headers, table.headers);
        QVERIFY(form->ui().TB_Stoeme->isChecked());
        // The overlay is cleared: nothing of the links shows.
        const QImage& overlay = form->parts().overlay.picture();
        // A null picture has no pixels, so the loops below would pass without checking anything.
        QVERIFY(!overlay.isNull());
        for (int y = 0; y < overlay.height(); ++y)
            for (int x = 0; x < overlay.width(); ++x)
                QCOMPARE(qAlpha(overlay.pixel(x, y)), 0);

        // Numbering starts again at 0 after clearing instead of going on from the three removed
        // nodes.
        TNode& next = addNode(*form, {200, 200});
        QCOMPARE(next.record().Number, 0);
        QCOMPARE(form->document().nodes().count(), 1);
    }

    void flowToggleStaysDownUntilClickedAgain()
    {
        QToolButton& b = *form->ui().TB_Stoeme;
        QVERIFY(b.isCheckable());
        QVERIFY(!b.isChecked());
        QTest::mouseClick(&b, Qt::LeftButton);
        QVERIFY(b.isChecked());
        QTest::mouseClick(&b, Qt::LeftButton);
        QVERIFY(!b.isChecked());
    }

    // Three nodes in a row, linked 0 to 1 and 1 to 2. Links count in both directions: the row of
    // node 2 has distance 1 to node 1 and 2 to node 0.
    void chainAnalysisTable()
    {
        addNode(*form, {50, 50});
        addNode(*form, {100, 50});
        addNode(*form, {150, 50});
        form->document().nodes().Connect(0, 1);
        form->document().nodes().Connect(1, 2);
        QTest::mouseClick(form->ui().TB_findPath, Qt::LeftButton);
        // The averages are written with the system's decimal sign, so the expected texts are built
        // with it and hold under any locale.
        const QString sep = QLocale::system().decimalPoint();
        const ShownTable t = shown(*form);
        QCOMPARE(t.headers, (QStringList{"von - nach ->", "0", "1", "2", "Summe", "dLänge"}));
        QCOMPARE(t.rows.size(), 4);
        // Distances 0, 1 and 2 add up to 3, and 3 over the two other nodes is 1.5.
        QCOMPARE(t.rows[0], (QStringList{"0", "0", "1", "2", "3", "1" + sep + "5"}));
        QCOMPARE(t.rows[1], (QStringList{"1", "1", "0", "1", "2", "1"}));
        QCOMPARE(t.rows[2], (QStringList{"2", "2", "1", "0", "3", "1" + sep + "5"}));
        // The totals row has no caption and dashes under the nodes. The sums 3 + 2 + 3 make 8, and
        // 8 over the 6 ordered pairs is 1.33 to two decimals.
        QCOMPARE(t.rows[3], (QStringList{"", "-", "-", "-", "8", "1" + sep + "33"}));
        // The same sums as in the table's column appear on the labels of the nodes.
        const QStringList sums{"3", "2", "3"};
        for (int i = 0; i < 3; ++i) {
            QLabel* label = form->document().editor().nodeWidget(i)->SumLabel();
            QVERIFY(label->isVisible());
            QCOMPARE(label->text(), sums[i]);
        }
    }

    void fewerThanTwoNodesGiveOnlyTheCaptionColumn_data()
    {
        QTest::addColumn<int>("nodes");
        QTest::newRow("no node") << 0;
        QTest::newRow("one node") << 1;
    }
    void fewerThanTwoNodesGiveOnlyTheCaptionColumn()
    {
        QFETCH(int, nodes);
        for (int i = 0; i < nodes; ++i)
            addNode(*form, {50, 50});
        form->TB_findPathClick();
        const ShownTable t = shown(*form);
        QCOMPARE(t.headers, QStringList{"von - nach ->"});
        QVERIFY(t.rows.isEmpty());
        if (nodes == 1) {
            // Without a partner the node gets no sum: its label stays hidden and its list of
            // results stays empty.
            QVERIFY(!form->document().editor().nodeWidget(0)->SumLabel()->isVisible());
            QVERIFY(form->document().nodes()[0].Results.empty());
        }
    }

    // The window shows exactly the core's table for the same network.
    void analysisShowsTheCoresTable_data()
    {
        // The seeds are written out, so a failing row can be run again with the same arguments.
        QTest::addColumn<int>("nodes");
        QTest::addColumn<int>("links");
        QTest::addColumn<bool>("randomSizes");
        QTest::addColumn<uint>("seed");
        QTest::newRow("sparse, some unreachable") << 12 << 6 << false << 11u;
        QTest::newRow("two links per node") << 15 << 30 << false << 12u;
        QTest::newRow("dense, mixed sizes") << 20 << 60 << true << 13u;
    }
    void analysisShowsTheCoresTable()
    {
        QFETCH(int, nodes);
        QFETCH(int, links);
        QFETCH(bool, randomSizes);
        QFETCH(uint, seed);
        // The plan is made once and built twice, into the window and into a bare set of nodes.
        // Both analyses therefore work on the same network, and any difference comes from the
        // window.
        const testsupport::NetworkPlan plan = testsupport::planNetwork(nodes, links, seed, randomSizes);
        testsupport::build(*form, plan);
        graph::Nodes bare;
        testsupport::build(bare, plan);
        graph::PathSearch search(bare);
        graph::ResultTable expected;
        // Takes the same decimal sign as the window, since the averages are compared as text.
        graph::runAnalysis(bare, search, expected, QLocale::system().decimalPoint().toStdString());

        form->TB_findPathClick();
        QVERIFY(form->parts().results.table() == expected);
        const ShownTable t = shown(*form);
        // Must hold before the loop, which uses the view's row numbers to index the expected rows.
        QCOMPARE(t.rows.size(), static_cast<qsizetype>(expected.Rows.size()));
        for (int r = 0; r < t.rows.size(); ++r) {
            QStringList want = texts(expected, r);
            // Fills short rows with empty texts up to the number of columns, because that is how
            // the view reads cells without content.
            while (want.size() < t.headers.size())
                want << QString();
            QCOMPARE(t.rows[r], want);
        }
        for (int i = 0; i < nodes; ++i) {
            QCOMPARE(form->document().nodes()[i].Results, bare[i].Results);
            // The last entry of a node's results is its sum, the number its label shows.
            QCOMPARE(form->document().editor().nodeWidget(i)->SumLabel()->text(), QString::number(bare[i].Results.back()));
        }
        // Running it again without changes gives the same table.
        form->TB_findPathClick();
        // The second run has to replace the first one's rows and results; if it added to them, the
        // tables would differ.
        QVERIFY(form->parts().results.table() == expected);
    }
};

// The moc output is included after this because the Q_OBJECT class is defined in a source file.
// Without it the class would have no meta-object code and would not link.
UI_TEST_MAIN(TForm1Test)
#include "tform1_test.moc"
