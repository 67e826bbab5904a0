// The cell grid: names and places of the cells, shading with Shift, the colours and white
// outlines they show, the recorded pointer position and a cell's property table.

#include "uitest.h"

#include <QAbstractItemModel>
#include <QScrollBar>

#include <memory>

using namespace uitest;

namespace {

// Cream differs from White by just 4 in green and 15 in blue, so the picture tests compare exact
// colours; a tolerance would blur outline and inside.
const QRgb White = qRgb(255, 255, 255);
const QRgb Cream = qRgb(255, 251, 240);

// Red and blue carry the value while green stays at 200. Even shade(255), which is (255, 200,
// 255), therefore differs from Cream, and a cell shaded at 255 can be told from one never shaded.
QRgb shade(int v)
{
    return qRgb(v, 200, v);
}

// The centre of the cell of row r, column c, in panel coordinates.
QPoint cellCentre(int r, int c)
{
    // Cells are 20 pixels square, so row 3, column 4 gives (90, 70): the column makes x, the row
    // makes y.
    return QPoint(20 * c + 10, 20 * r + 10);
}

}  // namespace

// The tests drive the window by simulated pointer moves and clicks, then read the outcome in up to
// four places: the cell's Value, the grid's picture, a screenshot and the model behind DataView.
// Several expected numbers rest on a new form's state: cells at 255 and a scroll bar position that
// gives step 10.
class CellGridTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;

    // A row has 25 cells, so row 3, column 4 is cell 79. The column is not checked: cell(0, 25)
    // would quietly give the first cell of row 1.
    TCell& cell(int r, int c) { return form->parts().grid.cell(25 * r + c); }

private slots:
    // Only a shown window's children take the pointer.
    void init()
    {
        QVERIFY(showNewForm(form));
    }
    // Qt Test runs init and cleanup around every data row too, so shaded cells, a moved scroll bar
    // or undo steps do not carry over from one row to the next.
    void cleanup() { form.reset(); }

    void cellsAreNamedRowByRow()
    {
        CellGrid& grid = form->parts().grid;
        QCOMPARE(grid.cellCount(), 500);
        QCOMPARE(form->parts().state.CellCounter, 500);
        for (int r = 0; r < 20; ++r) {
            for (int c = 0; c < 25; ++c) {
                TCell& tc = grid.cell(25 * r + c);
                QCOMPARE(tc.name(), QStringLiteral("tc%1").arg(25 * r + c));
                QCOMPARE(tc.Left(), 20 * c);
                QCOMPARE(tc.Top(), 20 * r);
                QCOMPARE(tc.Value, 255);
                QCOMPARE(grid.cellAt(cellCentre(r, c)), &tc);
                // The last pixel, 19 to the right and 19 down, still belongs to this cell; one
                // further would be the next one.
                QCOMPARE(grid.cellAt(QPoint(20 * c + 19, 20 * r + 19)), &tc);
            }
        }
        QCOMPARE(grid.cell(0).name(), QStringLiteral("tc0"));
        QCOMPARE(grid.cell(499).name(), QStringLiteral("tc499"));
        // Just outside on three sides. Without a bound on the column, x = 500 would give column 25
        // and so cell 25, the start of row 1; y = 400 would give index 500, one past the end. For
        // x = -1 plain integer division by 20 yields 0, which would pass for column 0.
        QCOMPARE(grid.cellAt(QPoint(500, 10)), nullptr);
        QCOMPARE(grid.cellAt(QPoint(10, 400)), nullptr);
        QCOMPARE(grid.cellAt(QPoint(-1, 10)), nullptr);
    }

    // The rows show that a move subtracts the scroll bar's position less 50 and that the value is
    // held within 0 to 255: position 60 takes 10 away, position 0 adds 50.
    void shadingSteps_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("start");
        QTest::addColumn<QList<int>>("values");
        QList<int> down;
        for (int v = 245; v >= 5; v -= 10)
            down << v;
        // The loop ends at 5, where another 10 would lead to -5. The first 0 shows the stop, the
        // second that a further move stays there.
        down << 0 << 0;
        QTest::newRow("step 10 from a fresh cell down to 0, where it stays") << 60 << 255 << down;
        QTest::newRow("step -50 rises and stops at 255") << 0 << 105 << QList<int>{155, 205, 255, 255};
        QTest::newRow("step 0 keeps the value") << 50 << 255 << QList<int>{255, 255};
        QTest::newRow("step 50 stops at 0") << 100 << 120 << QList<int>{70, 20, 0, 0};
    }
    void shadingSteps()
    {
        QFETCH(int, position);
        QFETCH(int, start);
        QFETCH(QList<int>, values);
        form->ui().sb_Zellen->setValue(position);
        TCell& tc = cell(3, 4);
        tc.Value = start;
        QList<int> seen;
        // Every move shades again, also inside the same cell.
        for (int i = 0; i < values.size(); ++i) {
            // The offsets reach at most 4 and 2 pixels from the centre, so the pointer stays in
            // the cell, and i % 5 makes each position differ from the one before.
            move(*form, cellCentre(3, 4) + QPoint(i % 5, i % 3), Qt::ShiftModifier);
            seen << tc.Value;
        }
        QCOMPARE(seen, values);
        QCOMPARE(opaque(form->parts().grid.picture(), cellCentre(3, 4)), shade(values.last()));
        // The neighbours are not touched.
        QCOMPARE(cell(3, 5).Value, 255);
        QCOMPARE(cell(3, 3).Value, 255);
    }

    // The step is read from the scroll bar at every move.
    void stepFollowsTheScrollBarBetweenMoves()
    {
        // The first move uses the starting position's step of 10, then 80 gives 30 and 20 gives
        // -30: 255, 245, 215, 245. The rise comes last because from 255 the upper limit would
        // swallow it.
        TCell& tc = cell(0, 0);
        move(*form, {5, 5}, Qt::ShiftModifier);
        form->ui().sb_Zellen->setValue(80);
        move(*form, {6, 5}, Qt::ShiftModifier);
        form->ui().sb_Zellen->setValue(20);
        move(*form, {7, 5}, Qt::ShiftModifier);
        QCOMPARE(tc.Value, 255 - 10 - 30 + 30);
    }

    void onlyShiftShades_data()
    {
        QTest::addColumn<Qt::KeyboardModifiers>("keys");
        QTest::addColumn<Qt::MouseButtons>("buttons");
        QTest::addColumn<bool>("shades");
        // Qt Test compares the type of the data with that of the column, so a single key must be
        // converted to the flags type. Keys joined with | have that type already.
        QTest::newRow("Shift") << Qt::KeyboardModifiers(Qt::ShiftModifier) << Qt::MouseButtons() << true;
        QTest::newRow("Shift and Ctrl") << (Qt::ShiftModifier | Qt::ControlModifier) << Qt::MouseButtons() << true;
        QTest::newRow("Shift and Alt") << (Qt::ShiftModifier | Qt::AltModifier) << Qt::MouseButtons() << true;
        QTest::newRow("Shift, Ctrl and Alt") << (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)
                                             << Qt::MouseButtons() << true;
        QTest::newRow("Shift with the right button held")
            << Qt::KeyboardModifiers(Qt::ShiftModifier) << Qt::MouseButtons(Qt::RightButton) << true;
        QTest::newRow("no key") << Qt::KeyboardModifiers() << Qt::MouseButtons() << false;
        QTest::newRow("Ctrl") << Qt::KeyboardModifiers(Qt::ControlModifier) << Qt::MouseButtons() << false;
        QTest::newRow("Alt") << Qt::KeyboardModifiers(Qt::AltModifier) << Qt::MouseButtons() << false;
        QTest::newRow("Ctrl and Alt with the middle button held")
            << (Qt::ControlModifier | Qt::AltModifier) << Qt::MouseButtons(Qt::MiddleButton) << false;
    }
    void onlyShiftShades()
    {
        QFETCH(Qt::KeyboardModifiers, keys);
        QFETCH(Qt::MouseButtons, buttons);
        QFETCH(bool, shades);
        // This is (143, 57), which lies in row 2, column 7, at 3 pixels across and 17 down inside
        // the cell.
        const QPoint p(20 * 7 + 3, 20 * 2 + 17);
        move(*form, p, keys, buttons);
        QCOMPARE(cell(2, 7).Value, shades ? 245 : 255);
        QCOMPARE(opaque(form->parts().grid.picture(), p - QPoint(1, 1)), shades ? shade(245) : Cream);
        // The position is recorded in every case.
        QCOMPARE(QPoint(form->parts().state.LastX, form->parts().state.LastY), p);
    }

    void positionIsZeroUntilTheFirstMove()
    {
        QCOMPARE(form->parts().state.LastX, 0);
        QCOMPARE(form->parts().state.LastY, 0);
    }

    // A fresh cell holds 255 yet is painted cream. A move with step 0 leaves the number alone but
    // still paints, so the colour alone tells that the cell was shaded.
    void stepZeroRepaintsCreamInTheValuesColour()
    {
        form->ui().sb_Zellen->setValue(50);
        QCOMPARE(opaque(form->parts().grid.picture(), cellCentre(5, 5)), Cream);
        move(*form, cellCentre(5, 5), Qt::ShiftModifier);
        QCOMPARE(cell(5, 5).Value, 255);
        QCOMPARE(opaque(form->parts().grid.picture(), cellCentre(5, 5)), shade(255));
    }

    // Each cell's picture: a white ring on its outermost pixels, its colour inside.
    void cellPictureHasAWhiteOutline_data()
    {
        QTest::addColumn<bool>("shaded");
        QTest::newRow("never shaded: cream inside") << false;
        QTest::newRow("shaded: its value's colour inside") << true;
    }
    void cellPictureHasAWhiteOutline()
    {
        QFETCH(bool, shaded);
        const int r = 4, c = 9;
        if (shaded)
            move(*form, cellCentre(r, c), Qt::ShiftModifier);
        const QRgb inside = shaded ? shade(245) : Cream;
        const QImage& pic = form->parts().grid.picture();
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 20; ++x) {
                // The outline belongs to the cell's own 20 by 20 pixels, which leaves 18 by 18 for
                // the colour.
                const bool ring = x == 0 || y == 0 || x == 19 || y == 19;
                QCOMPARE(opaque(pic, QPoint(20 * c + x, 20 * r + y)), ring ? White : inside);
            }
        }
    }

    // On screen two shaded neighbours meet in a white line two pixels wide.
    void neighboursMeetInATwoPixelWhiteLine()
    {
        // The first cell is shaded with the starting step of 10 to 245, the second with step 50 to
        // 205, so the two sides of the line can be told apart.
        move(*form, cellCentre(6, 3), Qt::ShiftModifier);
        form->ui().sb_Zellen->setValue(100);
        move(*form, cellCentre(6, 4), Qt::ShiftModifier);
        const QImage shot = screenShot(*form);
        // Panel coordinates are mapped into the window because the screenshot shows the whole
        // form.
        auto at = [&](int x, int y) { return shot.pixel((&form->parts().panelClient)->mapTo(form.get(), QPoint(x, y))); };
        const int y = 20 * 6 + 9;
        QList<QRgb> row;
        for (int x = 76; x <= 83; ++x)
            row << at(x, y);
        // Column 3 ends at x = 79 and column 4 begins at x = 80; their outlines make the two white
        // pixels. The extra parentheses keep the macro from splitting the list at its commas.
        QCOMPARE(row, (QList<QRgb>{shade(245), shade(245), shade(245), White, White, shade(205), shade(205),
                                   shade(205)}));
        // An 18 by 18 square of the colour.
        for (int yy = 121; yy <= 138; ++yy)
            for (int x = 61; x <= 78; ++x)
                QCOMPARE(at(x, yy), shade(245));
        QCOMPARE(at(70, 120), White);
        QCOMPARE(at(70, 139), White);
        QCOMPARE(at(30, 30), Cream);
    }

    // The grid reaches 4 pixels past the client area: the last column and row show 16 pixels.
    void lastColumnAndRowAreClipped()
    {
        const QImage shot = screenShot(*form);
        QWidget* client = (&form->parts().panelClient);
        // 25 columns and 20 rows of 20 pixels need 500 by 400. The last column starts at 480 and
        // its right outline would lie at 499, outside the 496 shown, so x = 495 is still cream.
        QCOMPARE(client->size(), QSize(496, 396));
        auto at = [&](int x, int y) { return shot.pixel(client->mapTo(form.get(), QPoint(x, y))); };
        QCOMPARE(at(480, 50), White);
        QCOMPARE(at(481, 50), Cream);
        QCOMPARE(at(495, 50), Cream);
        QCOMPARE(at(50, 395), Cream);
        // Beyond the client area lies the panel's sunken edge, not the cells' white outline.
        QVERIFY(at(496, 50) != White || at(497, 50) != White);
    }

    void rightClickShowsTheCellsValue_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("shadings");
        QTest::addColumn<QStringList>("row");
        QTest::newRow("untouched top-left cell") << QPoint(3, 3) << 0 << QStringList{"tc0", "Farbwert", "255"};
        // The point (490, 390) lies in column 24, row 19, hence 25 * 19 + 24 = 499. Two moves to
        // the same point count twice: 255 - 2 * 10 = 235.
        QTest::newRow("bottom-right cell shaded twice")
            << QPoint(490, 390) << 2 << QStringList{"tc499", "Farbwert", "235"};
        QTest::newRow("cell of row 1, column 2") << QPoint(45, 25) << 1 << QStringList{"tc27", "Farbwert", "245"};
    }
    void rightClickShowsTheCellsValue()
    {
        QFETCH(QPoint, at);
        QFETCH(int, shadings);
        QFETCH(QStringList, row);
        for (int i = 0; i < shadings; ++i)
            move(*form, at, Qt::ShiftModifier);
        click(*form, Qt::RightButton, at);
        const QAbstractItemModel& m = *form->ui().DataView->model();
        QCOMPARE(m.columnCount(), 3);
        QCOMPARE(m.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Objekt"));
        QCOMPARE(m.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Eigenschaft"));
        QCOMPARE(m.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Wert"));
        QCOMPARE(m.rowCount(), 1);
        QStringList shown;
        for (int c = 0; c < 3; ++c)
            shown << m.data(m.index(0, c)).toString();
        QCOMPARE(shown, row);
        // A right click must not create a node, as a left click does.
        QCOMPARE(form->document().nodes().count(), 0);
    }

    // The value shown follows its cell through strokes, undo and redo; another cell's
    // changes leave it alone.
    void shownValueFollowsItsCell()
    {
        const QAbstractItemModel& m = *form->ui().DataView->model();
        auto shownValue = [&] { return m.data(m.index(0, 2)).toString(); };
        form->ui().sb_Zellen->setValue(60);
        click(*form, Qt::RightButton, cellCentre(2, 2));
        QCOMPARE(shownValue(), QStringLiteral("255"));

        move(*form, cellCentre(2, 2), Qt::ShiftModifier);
        move(*form, cellCentre(2, 2) + QPoint(1, 0), Qt::ShiftModifier);
        QCOMPARE(shownValue(), QStringLiteral("235"));
        // Releasing Shift ends the stroke. The two moves before it then form one undo step, taken
        // back together from 235 to 255, and the shading of cell (5, 5) becomes a step of its own.
        QTest::keyRelease(form.get(), Qt::Key_Shift);
        move(*form, cellCentre(5, 5), Qt::ShiftModifier);
        QTest::keyRelease(form.get(), Qt::Key_Shift);
        QCOMPARE(shownValue(), QStringLiteral("235"));

        // The latest stroke goes first: this undo restores cell (5, 5) and must leave the shown
        // 235 alone. The next one reaches the shown cell.
        form->document().undo();
        QCOMPARE(cell(5, 5).Value, 255);
        QCOMPARE(shownValue(), QStringLiteral("235"));
        form->document().undo();
        QCOMPARE(shownValue(), QStringLiteral("255"));
        form->document().redo();
        QCOMPARE(shownValue(), QStringLiteral("235"));

        // Once another table is shown, the cell's changes are not written into it.
        form->ui().B_DataDelete->click();
        form->document().undo();
        QCOMPARE(m.rowCount(), 0);
    }

    void middleClickDoesNothing()
    {
        click(*form, Qt::MiddleButton, {45, 25});
        QCOMPARE(form->document().nodes().count(), 0);
        // The header reads the same with no cell shown, so it is the row count that proves the
        // click wrote nothing; a right click here would list tc27.
        QCOMPARE(form->ui().DataView->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Objekt"));
        QCOMPARE(form->ui().DataView->model()->rowCount(), 0);
    }

    void leftClickCreatesANodeOnTheLastPosition()
    {
        click(*form, Qt::LeftButton, {237, 118});
        QCOMPARE(form->document().nodes().count(), 1);
        const graph::NodeRecord& n = form->document().nodes()[0];
        // The node's centre is the clicked point itself, not the centre (230, 110) of the cell
        // beneath it. Left and Top lie 10 pixels before the centre.
        QCOMPARE(QPoint(n.CenterX, n.CenterY), QPoint(237, 118));
        QCOMPARE(QPoint(n.Left, n.Top), QPoint(227, 108));
    }
};

UI_TEST_MAIN(CellGridTest)
#include "cellgrid_test.moc"
