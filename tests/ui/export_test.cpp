// Taking results out of the window: Ctrl+C in the list view, and the export button's CSV of
// the table and PNG and SVG of the drawing panel.

#include "uitest.h"
#include "ui/files/savedialog.h"
#include "dialoganswers.h"

#include "document/tablecsv.h"
#include "ui/export/exportbutton.h"
#include "ui/export/panelexport.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QXmlStreamReader>
#include <QToolButton>
#include <QTreeView>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <chrono>
#include <thread>

using namespace uitest;

// Tests taking results out of the main window: copying the list view's table, and writing the
// table or the drawing panel to CSV, PNG or SVG through the export button. Qt Test runs init() and
// cleanup() around each test and data row, so each starts with a new form and an empty folder.
// Most tests build a chain of three nodes first and then compare the files or the clipboard with
// expected text, with a grab of the panel or with a second rendering. Exports that open a modal
// dialog block their caller, so the code answering the dialog is registered beforehand. The
// declaration here lets a Kind be a column of a data table.
Q_DECLARE_METATYPE(ExportButton::Kind)

namespace {

// Runs `act` on the next modal dialog once it is shown.
void onNextDialog(std::function<void(QWidget*)> act)
{
    // A modal dialog blocks the code that opens it while running its own event loop. The timer
    // fires inside that loop, so this must be called before the action that opens the dialog.
    QTimer::singleShot(0, [act] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) {
            // No dialog is up yet, so the timer is armed again for the next round of the event
            // loop.
            onNextDialog(act);
            return;
        }
        act(dialog);
    });
}

// An unreadable file and an empty one both give an empty array.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The largest difference of a colour channel between two pictures of the same size.
int largestDifference(const QImage& a, const QImage& b)
{
    // Alpha is left out. The loops run over the size of `a`, so `b` must be at least as large.
    // Pixels (255,0,0) and (250,0,3) differ by 5, the larger of 5 and 3, not their sum.
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q))});
        }
    return worst;
}

// True when a pixel of `colour` lies within one pixel of p.
bool near(const QImage& pic, QPoint p, QRgb colour)
{
    // Nine pixels are tried, so a thin line may pass one pixel beside the expected point, but its
    // colour must match exactly.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (opaque(pic, p + QPoint(dx, dy)) == colour)
                return true;
    return false;
}

// The contents of an SVG file's text elements, sorted.
QStringList textsOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&file);
    QStringList texts;
    // atEnd() also turns true on an XML error, so a broken file gives the texts read up to there.
    // Text in elements nested within a text element is joined to it.
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text"))
            texts << xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
    // The order is that of strings, "10" before "2", so a list compared with this one must be
    // sorted as strings too.
    texts.sort();
    return texts;
}

// The mean colour difference over a square of the grid, after both pictures are evened out
// over 3 by 3 pixels: edges smoothed on one side only differ little, a shape missing or
// misplaced by a pixel much.
double squareDifference(const QImage& a, const QImage& b, QPoint square)
{
    // One channel's mean over the pixel and its eight neighbours. At the border the coordinates
    // are clamped, which counts edge pixels more than once and keeps n at 9.
    const auto evened = [](const QImage& pic, int x, int y, int channel) {
        int sum = 0, n = 0;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const QPoint p(std::clamp(x + dx, 0, pic.width() - 1), std::clamp(y + dy, 0, pic.height() - 1));
                const QRgb c = pic.pixel(p);
                sum += channel == 0 ? qRed(c) : channel == 1 ? qGreen(c) : qBlue(c);
                ++n;
            }
        return sum / double(n);
    };
    double total = 0;
    int n = 0;
    // Squares at the right and bottom edges may be cut off by the picture, hence the bounds. The
    // corner must lie inside `a`, or n stays 0 and the division has no meaning.
    for (int y = square.y(); y < std::min(square.y() + TCell::Side, a.height()); ++y)
        for (int x = square.x(); x < std::min(square.x() + TCell::Side, a.width()); ++x) {
            // The absolute value is taken after evening out, so opposite deviations close together
            // cancel: +90 in one pixel and -90 in its neighbour vanish in each window that holds
            // both. The result is a mean per channel, from 0 to 255.
            for (int c = 0; c < 3; ++c)
                total += std::abs(evened(a, x, y, c) - evened(b, x, y, c));
            n += 3;
        }
    return total / n;
}

// The grid square where the two pictures differ most.
QPoint worstSquare(const QImage& a, const QImage& b)
{
    QPoint worst;
    // Starting below zero lets even equal pictures, with a difference of 0, choose the first
    // square. On a tie the earlier square in row order stays.
    double most = -1;
    for (int y = 0; y < a.height(); y += TCell::Side)
        for (int x = 0; x < a.width(); x += TCell::Side)
            if (const double d = squareDifference(a, b, {x, y}); d > most) {
                most = d;
                worst = {x, y};
            }
    return worst;
}

}  // namespace

class ExportTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    // Holds the files a test writes. The folder is deleted together with its contents when the
    // pointer is reset.
    std::unique_ptr<QTemporaryDir> dir;

    // Dereferences the search result directly, so a button of this object name must exist in the
    // form. buttonComesAfterTheOthers() checks that explicitly.
    ExportButton& button() { return *form->findChild<ExportButton*>(QStringLiteral("TB_Export")); }
    QTableView& view() { return *form->ui().DataView; }
    QString file(const char* name) { return dir->filePath(QString::fromLatin1(name)); }

    // Three nodes linked as a chain 0-1-2, analysed; the panel shows links and sum labels.
    void analyseChain()
    {
        // The nodes get the numbers 0, 1 and 2 in the order they are added, and Connect() below
        // refers to these numbers.
        addNode(*form, {100, 110});
        addNode(*form, {250, 200});
        addNode(*form, {400, 110});
        form->document().nodes().Connect(0, 1);
        form->document().nodes().Connect(1, 2);
        form->TB_findPathClick();
    }

private slots:
    void init()
    {
        // A folder of its own for every test, so no file of an earlier one is in the way.
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        QVERIFY(showNewForm(form));
    }
    void cleanup()
    {
        // The window goes before the folder, so the form never outlives the files it saved there.
        form.reset();
        dir.reset();
    }

    void proposedNames_data()
    {
        QTest::addColumn<QString>("network");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("the table beside its network")
            << "/daten/netz.graphml" << "tabelle" << "csv" << "/daten/netz-tabelle.csv";
        QTest::newRow("a picture of another tool's file, its suffix gone")
            << "/daten/strassen.gexf" << "bild" << "svg" << "/daten/strassen-bild.svg";
        QTest::newRow("only the last suffix goes") << "/d/netz.v2.graphml" << "bild" << "png" << "/d/netz.v2-bild.png";
        QTest::newRow("no file yet: in the dialog's folder") << "" << "tabelle" << "csv" << "netz-tabelle.csv";
    }
    void proposedNames()
    {
        QFETCH(QString, network);
        QFETCH(QString, kind);
        QFETCH(QString, suffix);
        QFETCH(QString, proposed);
        // Only strings are compared; the test creates none of these paths.
        QCOMPARE(savedialog::proposedName(network, kind, suffix), proposed);
    }

    // The dialog proposes the name, and is wide enough for its list's columns.
    void dialogProposesANameWithColumnsWhole_data()
    {
        // The kind travels as an int here and is cast back where the dialog is opened.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::newRow("table") << int(ExportButton::Kind::TableCsv) << "netz-tabelle.csv";
        QTest::newRow("PNG") << int(ExportButton::Kind::PanelPng) << "netz-bild.png";
        QTest::newRow("SVG") << int(ExportButton::Kind::PanelSvg) << "netz-bild.svg";
    }
    void dialogProposesANameWithColumnsWhole()
    {
        QFETCH(int, kind);
        QFETCH(QString, name);
        analyseChain();
        // Saving gives the document a path to derive the proposal from. An unsaved network would
        // get the same name, netz-tabelle.csv, so the check of the dialog's folder below is what
        // tells the two cases apart.
        QVERIFY(form->saveFile(file("netz.graphml")));
        // A file with a long name and a date, as the list shows them.
        QFile other(file("ein-recht-langer-name-eines-netzes-mit-datum.graphml"));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();
        // A name of 40 letters and a size of 20.5 KiB, each shown whole in its column.
        const QString fortyLetters = QStringLiteral("yed-3.13_graphwithcustomshapes_carts.") + QFileInfo(name).suffix();
        QCOMPARE(fortyLetters.size(), 40);
        QFile sized(file(fortyLetters.toUtf8().constData()));
        QVERIFY(sized.open(QIODevice::WriteOnly));
        // 20.5 * 1024 = 20992 bytes.
        sized.write(QByteArray(20992, 'x'));
        sized.close();
        DialogAnswers answers;
        // Runs while exportWithDialog() below is blocked in the dialog. The captured locals are
        // still alive then.
        answers.expect([&](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            QVERIFY(dialog);
            // This object name and "treeView" below belong to the widgets of Qt's own file dialog;
            // a native dialog of the platform would not have them.
            auto* nameEdit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(nameEdit);
            QCOMPARE(nameEdit->text(), name);
            // Comparing as QFileInfo asks whether both are the same location, not whether the two
            // paths are spelled alike.
            QCOMPARE(QFileInfo(dialog->directory().absolutePath()), QFileInfo(dir->path()));
            auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
            QVERIFY(list && list->isVisible());
            const QHeaderView& header = *list->header();
            // The file's row once the list has read the folder: every cell as wide as it wants.
            QModelIndex row;
            // The dialog's model reads the folder in the background, so the search is repeated
            // until the row turns up or the time is over. The lambda is evaluated anew in each
            // round and leaves its find in `row`.
            QTRY_VERIFY([&] {
                const QAbstractItemModel& model = *list->model();
                for (int r = 0; r < model.rowCount(list->rootIndex()); ++r)
                    if (model.index(r, 0, list->rootIndex()).data().toString() == fortyLetters)
                        row = model.index(r, 0, list->rootIndex());
                return row.isValid();
            }());
            // Column 0 holds the name and column 1 the size, the two cells the file above was made
            // for.
            for (int c = 0; c < 2; ++c) {
                const QModelIndex cell = row.siblingAtColumn(c);
                QVERIFY2(header.sectionSize(c) >= list->sizeHintForIndex(cell).width(),
                         qPrintable(QStringLiteral("„%1“ cut: %2 of %3 pixels")
                                        .arg(cell.data().toString())
                                        .arg(header.sectionSize(c))
                                        .arg(list->sizeHintForIndex(cell).width())));
            }
            for (int c = 0; c < header.count(); ++c) {
                if (header.isSectionHidden(c))
                    continue;
                // The right edge of each visible column must lie inside the viewport: a column
                // starting at 300 and 120 wide needs at least 420 pixels. Without this, wide
                // columns could pass the check above by pushing others out of sight.
                QVERIFY2(header.sectionViewportPosition(c) + header.sectionSize(c) <= list->viewport()->width(),
                         qPrintable(QStringLiteral("column %1 beyond %2").arg(c).arg(list->viewport()->width())));
            }
            // Ends the dialog's event loop, so that exportWithDialog() returns.
            dialog->reject();
        });
        button().exportWithDialog(static_cast<ExportButton::Kind>(kind));
        QVERIFY(answers.allAnswered());
        QCOMPARE(answers.unexpected(), 0);
    }

    // Each export on keys anywhere in the window, named in the button's tooltip.
    void keysOpenTheirDialogs_data()
    {
        QTest::addColumn<QKeySequence>("keys");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("named");
        QTest::newRow("Ctrl+T: the table") << QKeySequence(Qt::CTRL | Qt::Key_T) << "Tabelle als CSV exportieren"
                                           << "Strg+T";
        QTest::newRow("Ctrl+B: the picture") << QKeySequence(Qt::CTRL | Qt::Key_B) << "Bild als PNG exportieren"
                                             << "Strg+B";
        QTest::newRow("Ctrl+Shift+B: the picture as shapes")
            << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B) << "Bild als SVG exportieren" << "Strg+Umschalt+B";
    }
    void keysOpenTheirDialogs()
    {
        QFETCH(QKeySequence, keys);
        QFETCH(QString, title);
        QFETCH(QString, named);
        QVERIFY(button().toolTip().contains(named));
        form->activateWindow();
        // Shortcuts of a window work only while it is active, and the window system may activate
        // it with a delay.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        DialogAnswers answers;
        QString seenTitle;
        answers.expect([&](QWidget* w) {
            seenTitle = w->windowTitle();
            // Rejecting closes the dialog without choosing a file; only its title matters here.
            static_cast<QDialog*>(w)->reject();
        });
        // From the list view, as a user with the table in focus would.
        view().setFocus();
        QTest::keySequence(QApplication::focusWidget(), keys);
        // The dialog may open in a later round of the event loop, so the answer is waited for
        // before the title is compared.
        QTRY_VERIFY(answers.allAnswered());
        QCOMPARE(seenTitle, title);
        QCOMPARE(answers.unexpected(), 0);
    }

    void buttonComesAfterTheOthers()
    {
        QVERIFY(form->findChild<ExportButton*>(QStringLiteral("TB_Export")));
        ExportButton& b = button();
        QCOMPARE(b.parentWidget(), form->ui().ToolBar1);
        QCOMPARE(form->ui().TB_Stoeme->geometry(), QRect(70, 2, 27, 26));
        // Right after the last of the buttons before it (later ones follow it).
        int lastRight = 0;
        // Only direct children count, since their x() refers to the same tool bar as that of the
        // export button.
        for (QToolButton* other : form->ui().ToolBar1->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
            if (other != &b && other->x() < b.x())
                lastRight = std::max(lastRight, other->geometry().right() + 1);
        QCOMPARE(b.geometry(), QRect(lastRight, 2, 27, 26));
        QCOMPARE(b.popupMode(), QToolButton::InstantPopup);
        QVERIFY(!b.toolTip().isEmpty());
        // The image says export: a written page with a folded corner, and an arrow that
        // leaves it across its right edge.
        const QImage image = b.icon().pixmap(20, 20).toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb white = qRgb(255, 255, 255), black = qRgb(0, 0, 0), grey = qRgb(128, 128, 128),
                   green = qRgb(0, 128, 0);
        // One sample point per feature of the drawing. Green at x 9 and again at 16 shows the
        // arrow starting on the page and ending outside it. The colours must match exactly, so the
        // icon has to be drawn at 20 by 20 without smoothing.
        const QList<std::pair<QPoint, QRgb>> seen{{{0, 0}, white},   {{2, 10}, black}, {{13, 2}, white},
                                                  {{10, 3}, black},  {{5, 5}, grey},   {{9, 12}, green},
                                                  {{16, 12}, green}, {{14, 4}, white}};
        for (const auto& [at, colour] : seen)
            QVERIFY2(image.pixel(at) == colour, qPrintable(QStringLiteral("(%1, %2)").arg(at.x()).arg(at.y())));
        QVERIFY(b.isVisible());
        QStringList texts;
        for (QAction* a : b.menu()->actions())
            texts << a->text();
        // Comparing whole lists fixes the order of the entries as well as their wording.
        QCOMPARE(texts, QStringList({QStringLiteral("Tabelle als CSV exportieren …"),
                                     QStringLiteral("Bild als PNG exportieren …"),
                                     QStringLiteral("Bild als SVG exportieren …")}));
    }

    void copy_data()
    {
        QTest::addColumn<bool>("analysed");
        // -1 stands for no selection.
        QTest::addColumn<int>("selectedRow");
        QTest::addColumn<bool>("selectAll");  // Ctrl+A before Ctrl+C
        QTest::addColumn<QString>("text");
        const QString header = QStringLiteral("von - nach ->\t0\t1\t2\tSumme\tdLänge\n");
        // Distances in links along the chain 0-1-2: from 0 they are 0, 1 and 2, with sum 3 and
        // mean 3 / 2 = 1.5 over the two other nodes; from 1 the sum is 2 and the mean 1. The last
        // row totals 3 + 2 + 3 = 8, and 8 / 6 ordered pairs gives 1.33.
        const QString rows[] = {QStringLiteral("0\t0\t1\t2\t3\t1.5\n"), QStringLiteral("1\t1\t0\t1\t2\t1\n"),
                                QStringLiteral("2\t2\t1\t0\t3\t1.5\n"), QStringLiteral("\t-\t-\t-\t8\t1.33\n")};
        const QString all = header + rows[0] + rows[1] + rows[2] + rows[3];
        QTest::newRow("nothing selected: the whole table") << true << -1 << false << all;
        QTest::newRow("a start node's row") << true << 1 << false << header + rows[1];
        QTest::newRow("the totals row, its caption empty") << true << 3 << false << header + rows[3];
        QTest::newRow("a row, then Ctrl+A: the whole table") << true << 1 << true << all;
        QTest::newRow("the stored columns, no rows") << false << -1 << false << QStringLiteral("Objekt\tEigenschaft\tWert\n");
        QTest::newRow("Ctrl+A on no rows selects nothing") << false << -1 << true << QStringLiteral("Objekt\tEigenschaft\tWert\n");
    }
    void copy()
    {
        QFETCH(bool, analysed);
        QFETCH(int, selectedRow);
        QFETCH(bool, selectAll);
        QFETCH(QString, text);
        if (analysed)
            analyseChain();
        if (selectedRow >= 0)
            view().selectRow(selectedRow);
        // Emptied first, so that text left by an earlier row cannot pass for a successful copy.
        QApplication::clipboard()->clear();
        view().setFocus();
        if (selectAll) {
            const QModelIndex current = view().currentIndex();
            QTest::keyClick(&view(), Qt::Key_A, Qt::ControlModifier);
            // With no rows both sides are 0, which covers the case where Ctrl+A finds nothing to
            // select.
            QCOMPARE(view().selectionModel()->selectedRows().size(), view().model()->rowCount());
            // Selecting all must not move the current cell.
            QCOMPARE(view().currentIndex(), current);
        }
        QTest::keyClick(&view(), Qt::Key_C, Qt::ControlModifier);
        const QMimeData* data = QApplication::clipboard()->mimeData();
        QVERIFY(data);
        QCOMPARE(data->text(), text);
        // Beside it the same rows as CSV.
        QString csv = text;
        // Swapping the separators is enough only because no cell here contains a comma, a quote or
        // a line break. CSV lines end in CR LF, those of the plain text in LF.
        csv.replace(QLatin1Char('\t'), QLatin1Char(',')).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        QCOMPARE(QString::fromUtf8(data->data(QStringLiteral("text/csv"))), csv);
    }

    void copyOfACellsTable()
    {
        // A right click on this spot of the panel makes the list show the properties of the cell
        // tc1.
        click(*form, Qt::RightButton, {25, 5});
        view().setFocus();
        QTest::keyClick(&view(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Objekt\tEigenschaft\tWert\ntc1\tFarbwert\t255\n"));
    }

    void csvIsTheCommandLinesCsv()
    {
        analyseChain();
        const QString path = file("tabelle.csv");
        QVERIFY(button().exportTo(ExportButton::Kind::TableCsv, path));
        // Compared byte by byte, so the encoding, the line ends and any extra leading bytes count
        // too.
        QCOMPARE(readAll(path), document::tableCsv(form->parts().results.table()).toUtf8());
    }

    void pngIsWhatTheScreenShows()
    {
        analyseChain();
        TNode& big = *form->document().editor().nodeWidget(1);
        resizeNode(big, 41);
        form->DrawEdges();
        const QString path = file("bild.png");
        QVERIFY(button().exportTo(ExportButton::Kind::PanelPng, path));
        QImage png(path);
        QCOMPARE(png.size(), QSize(496, 396));
        png = png.convertToFormat(QImage::Format_RGB32);
        // What the X server shows of the panel's client area.
        QWidget& client = *(&form->parts().panelClient);
        QTRY_VERIFY(client.isVisible());
        // Pending paint events are handled first, so that the screen is up to date when it is
        // grabbed.
        QCoreApplication::processEvents();
        const QPoint at = client.mapToGlobal(QPoint(0, 0));
        QScreen* screen = form->screen();
        // Window 0 means the whole screen, and the offsets count from that screen's corner, while
        // mapToGlobal() counts across all screens. With a screen starting at x 1920, a panel at
        // global 2000 is grabbed at 80.
        const QImage shown = screen->grabWindow(0, at.x() - screen->geometry().x(), at.y() - screen->geometry().y(),
                                                client.width(), client.height())
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        // Only under xcb is there an X server whose picture can be compared. The check against the
        // widget's own grab below holds on each platform.
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            QCOMPARE(largestDifference(png, shown), 0);
        QCOMPARE(png, client.grab().toImage().convertToFormat(QImage::Format_RGB32));
        // Links, nodes and sum labels are there: a node's red, the maroon link, the label.
        QCOMPARE(opaque(png, {100, 110}), appearance::NodeFill.rgb());
        QVERIFY(near(png, {180, 160}, rgb(128, 0, 0)));
        QVERIFY(form->document().editor().nodeWidget(2)->SumLabel()->isVisible());
    }

    // The SVG holds the panel as shapes and text, and drawn at the panel's size it shows what
    // the PNG shows, but for the smoothed edges of lines, circles and letters.
    void svgDrawsThePanelAsShapes()
    {
        analyseChain();
        resizeNode(*form->document().editor().nodeWidget(1), 41);
        // Shaded cells, flow widths and the blue route of the pair 0 -> 2.
        for (int c : {0, 1, 27, 130}) {
            // Gives the four cells the values 40, 41, 67 and 170, so that the pictures contain
            // shades that differ from cell to cell.
            form->parts().grid.cell(c).Value = 40 + c;
            form->parts().grid.cell(c).rePaint();
        }
        form->TB_StoemeClick();
        // Column 0 holds the start node, so target node n stands in column n + 1: row 0, column 3
        // is the pair 0 -> 2. The check below makes sure the route is really shown; otherwise both
        // pictures could lack it and still agree.
        form->ui().DataView->setCurrentIndex(form->ui().DataView->model()->index(0, 3));
        QVERIFY(!form->parts().overlay.shownRoute().isEmpty());

        const QString png = file("bild.png"), svg = file("bild.svg"), drawn = file("gezeichnet.png");
        QVERIFY(button().exportTo(ExportButton::Kind::PanelPng, png));
        QVERIFY(button().exportTo(ExportButton::Kind::PanelSvg, svg));
        // An image element would mean that part of the panel was stored as pixels instead of
        // shapes.
        QVERIFY(!readAll(svg).contains("<image"));
        // Every number and sum as text of its own.
        QStringList expected;
        // Two texts per node, its number and its sum, so six for the chain. They are sorted the
        // way textsOf() sorts.
        for (int i = 0; i < form->document().nodes().count(); ++i)
            expected << QString::number(i) << form->document().editor().nodeWidget(i)->SumLabel()->text();
        expected.sort();
        QCOMPARE(textsOf(svg), expected);

        QProcess rsvg;
        // A renderer independent of Qt draws the SVG at the PNG's size, so the two can be compared
        // pixel by pixel. The test needs this program in the search path.
        rsvg.start(QStringLiteral("rsvg-convert"), {QStringLiteral("--width=496"), QStringLiteral("--height=396"),
                                                     QStringLiteral("--output"), drawn, svg});
        // waitForFinished() is also false when the program could not be started; the exit code is
        // looked at only after it has ended.
        QVERIFY2(rsvg.waitForFinished(30000) && rsvg.exitCode() == 0, rsvg.readAllStandardError().constData());
        const QImage a = QImage(png).convertToFormat(QImage::Format_RGB32);
        const QImage b = QImage(drawn).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(b.size(), a.size());
        // The worst square is judged, not the mean of the whole picture, where a single missing
        // label would be lost among many equal pixels.
        const QPoint worst = worstSquare(a, b);
        const double difference = squareDifference(a, b, worst);
        QVERIFY2(difference < 7, qPrintable(QStringLiteral("the square at %1,%2 differs by %3")
                                                .arg(worst.x()).arg(worst.y()).arg(difference)));
    }

    void failureNamesTheFile_data()
    {
        QTest::addColumn<ExportButton::Kind>("kind");
        QTest::newRow("CSV") << ExportButton::Kind::TableCsv;
        QTest::newRow("PNG") << ExportButton::Kind::PanelPng;
        QTest::newRow("SVG") << ExportButton::Kind::PanelSvg;
    }
    void failureNamesTheFile()
    {
        QFETCH(ExportButton::Kind, kind);
        // The new temporary folder has no subfolder "fehlt", so the file cannot be created,
        // whatever the kind.
        const QString path = file("fehlt/datei.out");
        QString message;
        // Registered before the export, because the message box blocks exportTo() until it is
        // closed. Another sort of dialog leaves `message` empty, and the checks below fail.
        onNextDialog([&message](QWidget* dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(dialog))
                message = box->text();
            dialog->close();
        });
        QVERIFY(!button().exportTo(kind, path));
        QVERIFY2(message.contains(QStringLiteral("„") + QDir::toNativeSeparators(path) + QStringLiteral("“")),
                 qPrintable(message));
        QVERIFY(message.contains(QStringLiteral("konnte nicht geschrieben werden")));
        QVERIFY(!QFile::exists(path));
    }

    void aPipeIsWrittenDirectlyAndStaysAPipe_data()
    {
        QTest::addColumn<ExportButton::Kind>("kind");
        QTest::addColumn<QByteArray>("start");
        QTest::newRow("CSV") << ExportButton::Kind::TableCsv << QByteArray("von - nach ->");
        // The escape ends after 89 because P is not a hexadecimal digit, so the array starts with
        // that single byte followed by PNG.
        QTest::newRow("PNG") << ExportButton::Kind::PanelPng << QByteArray("\x89PNG");
        QTest::newRow("SVG") << ExportButton::Kind::PanelSvg << QByteArray("<?xml");
    }
    void aPipeIsWrittenDirectlyAndStaysAPipe()
    {
        QFETCH(ExportButton::Kind, kind);
        QFETCH(QByteArray, start);
        analyseChain();
        const QString path = file("rohr");
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        // A reader there before the export, as a pipe into another program has one.
        const int in = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(in >= 0);
        QByteArray got;
        // A pipe holds a limited amount of data, so a larger export would block forever if nobody
        // read meanwhile. Until join() only this thread touches `got`.
        std::thread reader([&] {
            // Until the writer has come and gone: no writer yet and no data read look alike.
            for (int idle = 0; idle < 10000;) {
                char piece[65536];
                const ssize_t n = ::read(in, piece, sizeof piece);
                if (n > 0)
                    got.append(piece, n);
                else if (n == 0 && !got.isEmpty())
                    break;
                else
                    ++idle, std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        const bool written = button().exportTo(kind, path);
        reader.join();
        ::close(in);
        // Checked only now, because a failing QVERIFY leaves the function at once, and destroying
        // a thread that has not been joined ends the program.
        QVERIFY(written);
        QVERIFY2(got.startsWith(start), got.left(20).constData());
        // Replacing the pipe with a finished file would make it a regular one.
        QVERIFY(QFileInfo(path).isFile() == false);
        // QDir::System is needed for a pipe to be listed at all. A single entry shows that no
        // temporary file was left beside it.
        QCOMPARE(QDir(dir->path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("rohr")});
    }

    void withSuffix_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("written");
        QTest::newRow("no suffix: added") << "/tmp/netz" << "/tmp/netz.png";
        QTest::newRow("a suffix: kept") << "/tmp/netz.png" << "/tmp/netz.png";
        // Whatever suffix the user typed stays, even when it does not match the format, which is
        // PNG in each of these rows.
        QTest::newRow("another suffix: kept") << "/tmp/netz.bild" << "/tmp/netz.bild";
        QTest::newRow("a dot only in the folder: added") << "/tmp/a.b/netz" << "/tmp/a.b/netz.png";
    }
    void withSuffix()
    {
        QFETCH(QString, given);
        QFETCH(QString, written);
        QCOMPARE(ExportButton::withSuffix(ExportButton::Kind::PanelPng, given), written);
    }

    // The menu's entries open the save dialog with their filter and write the chosen file.
    void menuEntriesAskForTheFile_data()
    {
        QTest::addColumn<ExportButton::Kind>("kind");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("name");
        QTest::newRow("table as CSV") << ExportButton::Kind::TableCsv << "CSV (*.csv)" << "tabelle.csv";
        QTest::newRow("picture as PNG") << ExportButton::Kind::PanelPng << "PNG (*.png)" << "tabelle.png";
        QTest::newRow("picture as SVG") << ExportButton::Kind::PanelSvg << "SVG (*.svg)" << "tabelle.svg";
    }
    void menuEntriesAskForTheFile()
    {
        QFETCH(ExportButton::Kind, kind);
        QFETCH(QString, filter);
        QFETCH(QString, name);
        analyseChain();
        // Typed without a suffix, so the name written must have gained the one of its kind:
        // tabelle becomes tabelle.csv for the table.
        const QString typed = dir->filePath(QStringLiteral("tabelle"));
        QStringList filters;
        bool saving = false;
        onNextDialog([&](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            // Any other dialog is closed so that trigger() can return; `filters` then stays empty
            // and the comparison below fails.
            if (!dialog) {
                w->close();
                return;
            }
            filters = dialog->nameFilters();
            saving = dialog->acceptMode() == QFileDialog::AcceptSave;
            dialog->selectFile(typed);
            // QFileDialog makes accept() protected while it is public in QDialog. The cast gives
            // access, and the virtual call still runs the file dialog's own version.
            static_cast<QDialog*>(dialog)->accept();
        });
        // Returns only after the dialog has closed, so the file and the captured values can be
        // checked right away.
        button().action(kind)->trigger();
        QCOMPARE(filters, QStringList{filter});
        QVERIFY(saving);
        QVERIFY(QFile::exists(dir->filePath(name)));
        QVERIFY(QFileInfo(dir->filePath(name)).size() > 0);
        QVERIFY(!QFile::exists(typed));
    }

    void cancelledDialogWritesNothing()
    {
        onNextDialog([](QWidget* w) { w->close(); });
        button().action(ExportButton::Kind::PanelPng)->trigger();
        // The folder was created for this test alone, so a single entry would have to come from
        // the export.
        QVERIFY(QDir(dir->path()).isEmpty());
    }
};

// The class with Q_OBJECT is defined in this source file, so the code moc generates for it is
// included after the definition.
UI_TEST_MAIN(ExportTest)
#include "export_test.moc"
