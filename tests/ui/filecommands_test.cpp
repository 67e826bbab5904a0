// The window's file commands: opening replaces the network, bad files and failed saves
// change nothing and say so, the title names the file with its modified mark, unsaved
// changes are asked about, and the new tool buttons come after the old ones.

#include "dialoganswers.h"
#include "uitest.h"

#include "ui/files/filenote.h"

#include "document/layout.h"
#include "document/networkfile.h"
#include "graph/analysis.h"
#include "tests/support/formnetwork.h"
#include "ui/files/openingprogress.h"

#include <QAbstractItemModel>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QTemporaryDir>
#include <QTimer>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <functional>
#include <memory>
#include <thread>

using namespace uitest;

namespace {

// Everything opening must replace or keep, as plain values.
struct Snapshot {
    struct Node {
        // Targets stay in the order of the record's edge list, and the vectors compare element by
        // element, so the same links made in another order already count as a difference.
        int32_t left, top, size, centreX, centreY;
        std::vector<int32_t> targets;
        bool operator==(const Node&) const = default;
    };
    std::vector<Node> nodes;
    std::vector<graph::Nodes::Link> links;
    std::vector<int32_t> cells;
    graph::ResultTable table;
    QString title;
    bool modified = false;
    // The comparison takes in the title and the mark as well as the network. It therefore suits
    // tests where nothing at all may change. After a successful open the title differs, so
    // openReplacesTheNetwork compares single fields instead.
    bool operator==(const Snapshot&) const = default;
};

// Copies values out of the form and keeps no pointer into it, so a snapshot stays usable after the
// network it was taken from has been replaced.
Snapshot snapshot(TForm1& form)
{
    Snapshot s;
    for (int32_t i = 0; i < form.document().nodes().count(); ++i) {
        const graph::NodeRecord& n = form.document().nodes()[i];
        Snapshot::Node node{n.Left, n.Top, n.Size, n.CenterX, n.CenterY, {}};
        // The edge's target is kept as an index and not as an address, so networks held in
        // different storage can be compared.
        for (const graph::TEdge& e : n.Edges)
            node.targets.push_back(e.Target);
        s.nodes.push_back(node);
    }
    s.links = form.document().nodes().links();
    s.cells = form.document().editor().cellValues();
    s.table = form.parts().results.table();
    s.title = form.windowTitle();
    s.modified = form.isWindowModified();
    return s;
}

// The title as the window system shows it, with the mark resolved.
QString shownTitle(TForm1& form)
{
    // windowTitle() still holds Qt's "[*]" placeholder, while the native window's title has it
    // replaced by "*" or by nothing. windowHandle() is null until the widget has a native window,
    // so the form must have been shown first.
    return form.windowHandle()->title();
}

// Shades the first cells as Shift-moves over them do.
void shadeCells(TForm1& form, int count)
{
    // The pointer stops 20 apart along the top row: with count 7 it goes from x = 10 over 30, 50
    // and so on to x = 130, at y = 10 each time.
    for (int i = 0; i < count; ++i)
        move(form, QPoint(20 * i + 10, 10), Qt::ShiftModifier);
}

// Looks for the link's colour in the overlay's picture around the middle between the two node
// centres. With centres at x = 100 and x = 201 the middle is 150.5 and is rounded to a whole
// pixel, so the line may run one pixel beside it. The search therefore covers the 3 by 3 pixels
// around that point, and one exact match is enough.
bool linkDrawnBetween(TForm1& form, int a, int b)
{
    const QImage& pic = form.parts().overlay.picture();
    const QPoint mid = (centreOf(form.document().nodes()[a]) + centreOf(form.document().nodes()[b])) / 2;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (pic.pixel(mid + QPoint(dx, dy)) == qRgb(128, 0, 0))
                return true;
    return false;
}

// The title of a window that has no file. With a file, the file's name and a dash come before it.
const QString App = QStringLiteral("Erreichbarkeitsanalyse");

}  // namespace

// Qt Test runs init() and cleanup() around each data row, so every row starts with its own folder,
// form and list of dialog answers and nothing carries over. A slot whose name ends in _data fills
// the table for the slot of the same name without that ending.
class FileCommandsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    // Modal dialogs hold up the call that opens them until they are closed. The tests therefore
    // queue their answers here before that call, in the order the dialogs will appear, and look at
    // what was shown through seen() afterwards.
    std::unique_ptr<DialogAnswers> dialogs;
    // QTemporaryDir deletes its folder with all its contents when it is destroyed, so the tests
    // need not remove the files they write.
    std::unique_ptr<QTemporaryDir> dir;

    QString path(const QString& name) const { return dir->filePath(name); }

    // A file of the given text in the test's directory.
    QString fileWith(const QString& name, const QByteArray& text) const
    {
        // Returns the full path, or an empty string if the file could not be opened or not all
        // bytes were taken. An empty text counts as written, since 0 bytes written equals its
        // size. The file is closed when f leaves scope, so its content is on disk before the
        // caller goes on.
        QFile f(path(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
            return {};
        return f.fileName();
    }

    // A network saved through the library, as another session of the program saved it.
    QString savedNetwork(const QString& name, const testsupport::NetworkPlan& plan,
                         const std::vector<int32_t>& cells)
    {
        // The network is built apart from the form, so writing it leaves the form's title, current
        // file and mark untouched.
        graph::Nodes bare;
        testsupport::build(bare, plan);
        QString error;
        const QString p = path(name);
        // QVERIFY leaves its function with a plain return and does not fit one that returns a
        // path. A failure is therefore only printed here, and the path is returned all the same.
        if (!document::saveNetworkFile(document::fromGraph(bare, cells), p, &error))
            qWarning("%s", qPrintable(error));
        return p;
    }

private slots:
    // When a check in here fails, Qt Test does not run the test function for that row.
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        QVERIFY(showNewForm(form));
        dialogs = std::make_unique<DialogAnswers>();
    }
    void cleanup()
    {
        // A dialog left unanswered or one nobody expected is a fault of the test's subject.
        QCOMPARE(dialogs->unexpected(), 0);
        // An answer still waiting means that a dialog the test counted on never came. This also
        // covers tests that do not look at seen() themselves.
        QVERIFY(dialogs->allAnswered());
        dialogs.reset();
        form.reset();
        // The folder goes after the form, because the form's current file may lie in it.
        dir.reset();
    }

    // The three old buttons and their separators stay put; the new ones follow them.
    void toolButtonPlaces_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QRect>("geometry");
        // The rectangles join without a gap: 0 + 8 = 8, 8 + 27 = 35, 35 + 27 = 62, 62 + 8 = 70, 70
        // + 27 = 97, 97 + 8 = 105, 105 + 27 = 132, 132 + 27 = 159. Changing one width or adding a
        // button in between shifts each row after it.
        QTest::newRow("first separator") << "ToolButton3" << QRect(0, 2, 8, 26);
        QTest::newRow("clear button") << "ToolButton1" << QRect(8, 2, 27, 26);
        QTest::newRow("analysis button") << "TB_findPath" << QRect(35, 2, 27, 26);
        QTest::newRow("second separator") << "ToolButton4" << QRect(62, 2, 8, 26);
        QTest::newRow("flow toggle") << "TB_Stoeme" << QRect(70, 2, 27, 26);
        QTest::newRow("third separator, after the flow toggle") << "ToolButton5" << QRect(97, 2, 8, 26);
        QTest::newRow("open") << "TB_Oeffnen" << QRect(105, 2, 27, 26);
        QTest::newRow("save") << "TB_Speichern" << QRect(132, 2, 27, 26);
        QTest::newRow("save as") << "TB_SpeichernUnter" << QRect(159, 2, 27, 26);
    }
    void toolButtonPlaces()
    {
        QFETCH(QString, control);
        QFETCH(QRect, geometry);
        // The lookup goes by object name and starts at the tool bar, so a control that moved to
        // another parent is not found. The geometry is relative to the control's parent.
        auto* w = form->ui().ToolBar1->findChild<QWidget*>(control);
        // A failed check returns at once, so the null pointer is not used below.
        QVERIFY2(w, qPrintable(control));
        QCOMPARE(w->geometry(), geometry);
        QVERIFY(w->isVisible());
    }

    // The keys are part of the expected tips as plain text, so a changed shortcut needs its row
    // changed here too.
    void toolTips_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("tip");
        QTest::newRow("clear, with its keys") << "ToolButton1" << "Alle Nodes löschen (Strg+Entf)";
        QTest::newRow("analysis, with its key") << "TB_findPath" << "Erreichbarkeit analysieren (F5)";
        QTest::newRow("flow toggle, with its keys") << "TB_Stoeme" << "Verbindungsstärke anzeigen (Strg+F)";
        QTest::newRow("open, with its key") << "TB_Oeffnen" << "Netz öffnen (Strg+O)";
        QTest::newRow("save, with its key") << "TB_Speichern" << "Netz speichern (Strg+S)";
        QTest::newRow("save as, with its keys") << "TB_SpeichernUnter" << "Netz speichern unter (Strg+Umschalt+S)";
    }
    void toolTips()
    {
        QFETCH(QString, control);
        QFETCH(QString, tip);
        auto* button = form->findChild<QToolButton*>(control);
        QVERIFY2(button, qPrintable(control));
        QCOMPARE(button->toolTip(), tip);
        // The images only: no caption shows beside them.
        QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
        // Qt draws a button's text when its icon is null, even with the icon-only style, so the
        // style alone does not prove that an image shows.
        QVERIFY(!button->icon().isNull());
    }

    // The new images are drawn on white, in the old ones' size, and differ from each other.
    void newButtonImages()
    {
        QList<QImage> images;
        for (QToolButton* b : {form->ui().TB_Oeffnen, form->ui().TB_Speichern, form->ui().TB_SpeichernUnter}) {
            QCOMPARE(b->iconSize(), QSize(20, 20));
            // Comparing QImages takes their format into account, so all three are brought to one
            // format first. RGB32 has no alpha, which leaves plain colours to compare.
            const QImage image = b->icon().pixmap(20, 20).toImage().convertToFormat(QImage::Format_RGB32);
            // QIcon may hand out a smaller pixmap than asked for, as it does not enlarge its
            // images. This check shows that the image really has 20 by 20 pixels and is not merely
            // displayed in that space.
            QCOMPARE(image.size(), QSize(20, 20));
            QCOMPARE(image.pixel(0, 0), qRgb(255, 255, 255));
            // Each image is compared with those collected before it, so after the third one all
            // three pairs have been checked.
            QVERIFY(!images.contains(image));
            images << image;
        }
    }

    // The keys work wherever the focus is in the window: here each opens its dialog.
    void keysAnywhereInTheWindow_data()
    {
        QTest::addColumn<QString>("focus");
        // Key and modifiers travel through the table as plain int and are cast back to their Qt
        // types just before the key click.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("dialog");
        const int ctrl = Qt::ControlModifier;
        const int ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
        QTest::newRow("Ctrl+O on the list view") << "DataView" << int(Qt::Key_O) << ctrl << "Netz öffnen";
        QTest::newRow("Ctrl+O on the scroll bar") << "sb_Zellen" << int(Qt::Key_O) << ctrl << "Netz öffnen";
        QTest::newRow("Ctrl+S without a file asks for one") << "DataView" << int(Qt::Key_S) << ctrl << "Netz speichern unter";
        QTest::newRow("Ctrl+Shift+S on the delete button") << "B_DataDelete" << int(Qt::Key_S) << ctrlShift << "Netz speichern unter";
    }
    void keysAnywhereInTheWindow()
    {
        QFETCH(QString, focus);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, dialog);
        form->activateWindow();
        // Qt matches window shortcuts only in the active window. Activation arrives through the
        // event loop, so a key sent without this wait could be lost.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        auto* w = form->findChild<QWidget*>(focus);
        QVERIFY(w);
        w->setFocus();
        // Must be queued before the key click, which returns only after the modal dialog it opens
        // has been closed.
        dialogs->expect(DialogAnswers::cancel());
        QTest::keyClick(w, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QVERIFY(dialogs->allAnswered());
        QCOMPARE(dialogs->seen().size(), 1);
        QCOMPARE(dialogs->seen()[0].kind, QStringLiteral("file dialog"));
        QCOMPARE(dialogs->seen()[0].text, dialog);
        // Open offers every format that opens, all of them first; saving writes GraphML.
        const QStringList filters = dialog == QStringLiteral("Netz öffnen")
            ? QStringList{"Alle Netzdateien (*.graphml *.xml *.gexf *.gml *.dot *.gv *.net *.paj *.json *.cyjs *.sif "
                          "*.csv *.tsv *.edgelist *.edges *.txt)",
                          "GraphML (*.graphml *.xml)", "GEXF (*.gexf)", "GML (*.gml)", "DOT (*.dot *.gv)",
                          "Pajek (*.net *.paj)", "JSON (*.json *.cyjs)", "SIF (*.sif)",
                          "Kantenlisten (*.csv *.tsv *.edgelist *.edges *.txt)", "Alle Dateien (*)"}
            : QStringList{"GraphML (*.graphml)"};
        // The lists are compared as a whole, so the order of the filters counts and a newly
        // supported format needs its entry above.
        QCOMPARE(dialogs->seen()[0].filters, filters);
        // The dialog was cancelled, so the window must not have taken over a file name.
        QCOMPARE(form->windowTitle(), App);
    }

    // Opening replaces nodes, links, cells and the table; the analysis of the reopened
    // network gives the table it gave before saving.
    void openReplacesTheNetwork_data()
    {
        QTest::addColumn<int>("nodes");
        QTest::addColumn<int>("links");
        QTest::addColumn<bool>("randomSizes");
        QTest::newRow("chain-like, size 20") << 8 << 8 << false;
        QTest::newRow("dense, mixed sizes") << 20 << 50 << true;
        // With no node the loops over nodes and links below do nothing, but the shaded cells must
        // still come back from the file, and no widget of the network shown in between may be
        // left.
        QTest::newRow("no node at all") << 0 << 0 << false;
    }
    void openReplacesTheNetwork()
    {
        QFETCH(int, nodes);
        QFETCH(int, links);
        QFETCH(bool, randomSizes);
        // The network to save, with shaded cells and its analysis.
        const testsupport::NetworkPlan plan = testsupport::planNetwork(nodes, links, 41u, randomSizes);
        testsupport::build(*form, plan);
        shadeCells(*form, 7);
        form->TB_findPathClick();
        // Kept for the last check: opening empties the table in the list view, and a new analysis
        // has to fill it with this same content.
        const graph::ResultTable analysed = form->parts().results.table();
        // Taken before saving, while the window has no file. Title and mark therefore differ from
        // the opened state, and only nodes, links and cells are compared below.
        const Snapshot saved = snapshot(*form);
        const QString file = path("netz.graphml");
        QVERIFY(form->saveFile(file));

        // Something else in the window: other nodes with sums, a cell table, a drag going on.
        testsupport::build(*form, testsupport::planNetwork(12, 20, 42u, true));
        form->TB_findPathClick();
        shadeCells(*form, 12);
        click(*form, Qt::RightButton, {30, 30});
        form->parts().state.Dragging = true;

        // The window has unsaved changes at this point, yet no answer is queued: openFile() itself
        // does not ask. The question belongs to TB_OeffnenClick(), as openAsksAboutUnsavedChanges
        // shows.
        QVERIFY(form->openFile(file));
        const Snapshot opened = snapshot(*form);
        QVERIFY(opened.nodes == saved.nodes);
        QVERIFY(opened.links == saved.links);
        QVERIFY(opened.cells == saved.cells);
        QCOMPARE(form->parts().state.Dragging, false);
        // The analysis that ran just before worked on the network now replaced. Start and target
        // are pointers and must not outlive it, and the two lists must not carry anything over
        // into the next search.
        QVERIFY(form->document().search().StartNode == nullptr && form->document().search().TargetNode == nullptr);
        QVERIFY(form->document().search().OpenList.empty() && form->document().search().PathList.empty());

        // The list view as at start-up, and no sum label anywhere.
        QTableView& view = *form->ui().DataView;
        // The right click before opening had put a cell's table into this view, so both its
        // columns and its rows have to be reset.
        QCOMPARE(view.model()->columnCount(), 3);
        QCOMPARE(view.model()->rowCount(), 0);
        const QStringList captions{"Objekt", "Eigenschaft", "Wert"};
        const QList<int> widths{38, 60, 68};
        for (int c = 0; c < 3; ++c) {
            QCOMPARE(view.model()->headerData(c, Qt::Horizontal).toString(), captions[c]);
            QCOMPARE(view.horizontalHeader()->sectionSize(c), widths[c]);
        }
        // Labels may still exist after opening; they only have to be hidden. isVisible() can tell
        // the difference here because the form itself is on screen.
        for (QLabel* label : (&form->parts().panelClient)->findChildren<QLabel*>())
            QVERIFY2(!label->isVisible(), qPrintable(label->objectName()));

        // Widgets in step with the records, stacked in creation order, routed like new ones.
        QList<TNode*> stacked;
        // children() lists widgets in stacking order, as Qt moves a raised child to the end of the
        // list. Collecting the nodes from it thus gives the order from bottom to top.
        for (QObject* child : (&form->parts().panelClient)->children())
            if (auto* node = dynamic_cast<TNode*>(child))
                stacked << node;
        // The count fails if widgets of the 12 nodes shown in between are still children of the
        // panel, for example because their deletion was put off.
        QCOMPARE(stacked.size(), nodes);
        for (int i = 0; i < nodes; ++i) {
            TNode* node = form->document().editor().nodeWidget(i);
            QCOMPARE(stacked[i], node);
            const graph::NodeRecord& n = form->document().nodes()[i];
            // Compares addresses, not contents: the widget has to refer to the document's own
            // record. With a copy, later moves and resizes would not reach the document.
            QCOMPARE(&node->record(), &n);
            QCOMPARE(node->geometry(), QRect(n.Left, n.Top, n.Size, n.Size));
            QVERIFY(node->isVisible());
        }
        if (nodes > 0) {
            // The last node lies on top and takes the pointer.
            const int32_t last = nodes - 1;
            // Nodes may overlap, and then several contain this point. The topmost must win, and in
            // creation order that is the last one.
            QCOMPARE(form->parts().router.hitTest(centreOf(form->document().nodes()[last])).node, form->document().editor().nodeWidget(last));
        }
        for (const graph::Nodes::Link& link : form->document().nodes().links())
            QVERIFY(linkDrawnBetween(*form, link.a, link.b));
        // The cells show their values; those at the start value look as at start-up.
        for (int i = 0; i < 12; ++i) {
            // Twelve cells show both cases: the pointer went over seven positions before saving
            // and over twelve afterwards. The first seven must show what was saved, and the other
            // five must be back at the start value.
            TCell& cell = form->parts().grid.cell(i);
            // 255 is the start value and has a colour of its own, so it must not be run through
            // colourOf() like the other values.
            const QColor shown = cell.Value == 255 ? appearance::Cream : TCell::colourOf(cell.Value);
            // The pixel lies 10 right of and 10 below the cell's corner, away from the edge where
            // a border could be drawn.
            QCOMPARE(opaque(form->parts().grid.picture(), QPoint(cell.Left() + 10, cell.Top() + 10)), shown.rgb());
        }

        form->TB_findPathClick();
        QVERIFY(form->parts().results.table() == analysed);
    }

    // A bad file changes nothing and says what is wrong with which file.
    void badFileChangesNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("missing file") << "" << QByteArray();
        // An empty file still counts as written in fileWith(), so this row reaches the reader and
        // does not stop at the check of the path.
        QTest::newRow("empty file") << "leer.graphml" << QByteArray("");
        QTest::newRow("not a network") << "text.graphml" << QByteArray("Lieber Herr Müller\nanbei die Daten.\n");
        QTest::newRow("XML that is not GraphML")
            << "fremd.graphml" << QByteArray("<?xml version=\"1.0\"?><svg xmlns=\"http://www.w3.org/2000/svg\"/>");
        QTest::newRow("truncated")
            << "halb.graphml"
            << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\">\n"
                          "<key id=\"x\" for=\"node\" attr.name=\"x\" attr.type=\"int\"/>\n<graph edgedefault=\"undirected\">\n<node id=\"n0\"><data key=\"x\">1");
        QTest::newRow("edge to an unknown id")
            << "kante.graphml"
            << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\">\n"
                          "<key id=\"x\" for=\"node\" attr.name=\"x\" attr.type=\"int\"/>\n"
                          "<key id=\"y\" for=\"node\" attr.name=\"y\" attr.type=\"int\"/>\n"
                          "<graph edgedefault=\"undirected\">\n"
                          "<node id=\"a\"><data key=\"x\">10</data><data key=\"y\">10</data></node>\n"
                          "<edge source=\"a\" target=\"b\"/>\n</graph>\n</graphml>\n");
        // Both position keys carry a default, so a node without any data still has x = 1 and y =
        // 1. The rows built on this text therefore cannot fail for a missing position, only for
        // the fault they are about.
        const QByteArray start = "<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\">"
                                 "<key id=\"x\" for=\"node\" attr.name=\"x\"><default>1</default></key>"
                                 "<key id=\"y\" for=\"node\" attr.name=\"y\"><default>1</default></key><graph>";
        // Each opening tag has its closing tag, so the text is well formed and its depth of 100000
        // is what must be refused. A reader that calls itself for each level would need as many
        // stack frames.
        QTest::newRow("nested deeper than any network needs")
            << "tief.graphml" << start + QByteArray("<a>").repeated(100000) + QByteArray("</a>").repeated(100000) + "</graph></graphml>";
        // The entity is declared but used nowhere and the graph is empty, so the declaration alone
        // must be enough for a refusal.
        QTest::newRow("entities declared")
            << "entitaeten.graphml" << "<!DOCTYPE graphml [<!ENTITY a \"1\">]>" + start + "</graph></graphml>";
        QByteArray nodes;
        // The ids are the numbers 0 to 299999, all different, so the file is a valid network apart
        // from its size. The limit on what can be analysed has to lie below that count.
        for (int i = 0; i < 300000; ++i)
            nodes += "<node id=\"" + QByteArray::number(i) + "\"/>";
        QTest::newRow("too large to analyse") << "riesig.graphml" << start + nodes + "</graph></graphml>";
    }
    void badFileChangesNothing()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, text);
        // An empty name stands for the row whose file is not written at all; it gets a path in the
        // existing folder so that the message has a file to name.
        const QString file = name.isEmpty() ? path(QStringLiteral("fehlt.graphml")) : fileWith(name, text);
        QVERIFY(!file.isEmpty());
        // A network that came from a file and was changed since.
        testsupport::NetworkPlan plan = testsupport::planNetwork(6, 6, 7u);
        QVERIFY(form->openFile(savedNetwork("vorher.graphml", plan, std::vector<int32_t>(500, 255))));
        addNode(*form, {300, 300});
        shadeCells(*form, 3);
        // Fills the result table, so that a failed opening that had already emptied the list view
        // would show up in the comparison.
        form->TB_findPathClick();
        const Snapshot before = snapshot(*form);
        // Makes sure that the mark is set beforehand; otherwise the comparison at the end could
        // not show that it survives.
        QVERIFY(before.modified);

        dialogs->expect(DialogAnswers::click(QMessageBox::Ok));
        QVERIFY(!form->openFile(file));
        // One fault gives one message. A second dialog for the same file would make this fail.
        QCOMPARE(dialogs->seen().size(), 1);
        const Seen& message = dialogs->seen()[0];
        QVERIFY(message.kind == "warning" || message.kind == "critical");
        QVERIFY2(message.text.contains(QDir::toNativeSeparators(file)), qPrintable(message.text));
        // The fault as the reader found it.
        const QString fault = document::readAnalysableNetworkFile(file).error;
        // Every string contains the empty one, so without this check the next one would pass even
        // if the reader gave no reason.
        QVERIFY(!fault.isEmpty());
        QVERIFY2(message.text.contains(fault), qPrintable(message.text));
        QVERIFY(snapshot(*form) == before);
        QCOMPARE(form->document().currentFile(), path("vorher.graphml"));
    }

    // "Abbrechen" in the opening's dialog, while the file is read or laid out: the network
    // shown before stays, and nothing asks.
    void cancelledOpeningChangesNothing_data()
    {
        QTest::addColumn<bool>("pipe");
        QTest::newRow("reading a pipe that sends nothing") << true;
        QTest::newRow("laying out a network without positions") << false;
    }
    void cancelledOpeningChangesNothing()
    {
        QFETCH(bool, pipe);
        QString file;
        if (pipe) {
            file = path(QStringLiteral("rohr"));
            // A named pipe can be opened like a file, but a read on it waits for as long as a
            // writer holds it open without sending.
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        } else {
            // 1500 nodes in a ring, each with one more edge across it. For i = 1 the text is "1 --
            // 2; 1 -- 12;", as 1 * 7 + 5 = 12, and for i = 1499 the ring closes with "1499 -- 0".
            // No positions are given, so the program has to lay the network out, which takes long
            // enough to be cancelled.
            QByteArray ring = "graph {\n";
            for (int i = 0; i < 1500; ++i)
                ring += QByteArray::number(i) + " -- " + QByteArray::number((i + 1) % 1500) + "; " +
                        QByteArray::number(i) + " -- " + QByteArray::number((i * 7 + 5) % 1500) + ";\n";
            file = fileWith(QStringLiteral("ohne-positionen.dot"), ring + "}\n");
        }
        testsupport::NetworkPlan plan = testsupport::planNetwork(6, 6, 7u);
        QVERIFY(form->openFile(savedNetwork("vorher.graphml", plan, std::vector<int32_t>(500, 255))));
        const Snapshot before = snapshot(*form);

        // A writer that holds the pipe open and sends nothing.
        std::thread writer;
        // Set by the thread and read by the test only after join(), so it needs no lock.
        int writing = -1;
        // Opening a pipe for writing blocks until someone opens it for reading. Done in the test's
        // own thread it would wait for ever, since the reading starts only in openFile() below.
        if (pipe)
            writer = std::thread([&] { writing = ::open(QFile::encodeName(file).constData(), O_WRONLY); });
        // The delay is shared by all openings in the process, so the old value is kept and put
        // back as soon as this one is over. With 50 ms the progress dialog appears early enough to
        // be cancelled.
        const int saved = OpeningProgress::showAfterMs;
        OpeningProgress::showAfterMs = 50;
        QString label;
        // Gathers the result over all ticks of the timer: once the dialog was seen with a variable
        // size or a cut text, it stays false.
        bool oneSize = true;
        QTimer cancelling;
        // Runs while openFile() is still waiting, because that call keeps the event loop going.
        // Ticks that come before the dialog is up, or while something else is modal, do nothing.
        connect(&cancelling, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
            if (!dialog || dialog->objectName() != QLatin1String("OpeningProgress"))
                return;
            // Remembered at each tick, because the dialog is gone by the time the test can check
            // its text.
            label = dialog->labelText();
            // One size, its texts whole: no resize handle under the button.
            const QLabel* shown = dialog->findChild<QLabel*>();
            oneSize = oneSize && dialog->minimumSize() == dialog->maximumSize() && shown &&
                      shown->width() >= shown->sizeHint().width();
            // Once the layout shows its seconds, or at once for a pipe.
            if (pipe || label.contains(QStringLiteral("angeordnet")))
                dialog->cancel();
        });
        cancelling.start(20);
        QElapsedTimer clock;
        clock.start();
        QVERIFY(!form->openFile(file));
        OpeningProgress::showAfterMs = saved;
        // Cancelling must return without waiting for the work to finish. For the pipe that wait
        // would have no end, as the writer sends nothing until it is closed further down.
        QVERIFY2(clock.elapsed() < 3000, qPrintable(QString::number(clock.elapsed())));
        // The label is still empty if no progress dialog ever came up, so this also proves that
        // the opening ended through the button and not through some other failure.
        QVERIFY2(label.contains(pipe ? QStringLiteral("wird gelesen") : QStringLiteral("angeordnet")), qPrintable(label));
        QVERIFY(oneSize);
        QVERIFY(snapshot(*form) == before);
        QCOMPARE(form->document().currentFile(), path("vorher.graphml"));
        // The progress dialog is not among the dialogs counted here. The zero stands for questions
        // and messages, which must not follow a cancelled opening.
        QCOMPARE(dialogs->seen().size(), 0);
        if (pipe) {
            // The thread has to be finished before its descriptor is read. It does finish, because
            // the opening, though cancelled, had opened the pipe's other end.
            writer.join();
            // The abandoned read ends with the writer.
            ::close(writing);
        }
        // The abandoned layout ends before the next test.
        document::graphvizTurn();
    }

    // The title: plain until a file is opened or saved, then the file's name; the mark
    // follows every kind of change and goes with the next save.
    void titleMarksEveryChange_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("node created") << "create";
        QTest::newRow("node moved") << "move";
        QTest::newRow("node resized") << "resize";
        QTest::newRow("nodes linked") << "link";
        QTest::newRow("nodes cleared") << "clear";
        QTest::newRow("cell shaded") << "shade";
    }
    void titleMarksEveryChange()
    {
        QFETCH(QString, change);
        QCOMPARE(form->windowTitle(), App);
        // These two nodes are what the gestures below work on: the drags start at the first one,
        // at (100, 100), and the linking drag ends on the second, at (200, 100).
        addNode(*form, {100, 100});
        addNode(*form, {200, 100});
        // Changes before any file leave the plain title.
        QCOMPARE(form->windowTitle(), App);
        QCOMPARE(shownTitle(*form), App);
        QVERIFY(form->saveFile(path("erstes.graphml")));
        QCOMPARE(shownTitle(*form), QStringLiteral("erstes.graphml – Erreichbarkeitsanalyse"));
        // The mark is off before the change under test, so what is seen afterwards comes from that
        // change alone.
        QVERIFY(!form->isWindowModified());

        // Each change is made with mouse input, as a user makes it, so the path from the gesture
        // to the mark is tested too. A name not listed here falls through to shading a cell.
        if (change == "create")
            addNode(*form, {300, 300});
        else if (change == "move")
            drag(*form, Qt::LeftButton, {100, 100}, {{110, 100}, {120, 104}});
        else if (change == "resize")
            drag(*form, Qt::LeftButton, {100, 100}, {{100, 110}, {100, 112}}, Qt::ControlModifier);
        else if (change == "link")
            drag(*form, Qt::LeftButton, {100, 100}, {{150, 100}, {200, 100}}, Qt::AltModifier);
        else if (change == "clear")
            QTest::mouseClick(form->ui().ToolButton1, Qt::LeftButton);
        else
            shadeCells(*form, 1);
        QVERIFY(form->isWindowModified());
        QCOMPARE(shownTitle(*form), QStringLiteral("erstes.graphml* – Erreichbarkeitsanalyse"));

        // Save keeps the file and clears the mark; no dialog asks for a name.
        QVERIFY(form->TB_SpeichernClick());
        QVERIFY(!form->isWindowModified());
        QCOMPARE(shownTitle(*form), QStringLiteral("erstes.graphml – Erreichbarkeitsanalyse"));
        QVERIFY(dialogs->seen().isEmpty());
    }

    // Looking at the network is no change: the mark stays away.
    void analysisAndCellInfoAreNoChange()
    {
        addNode(*form, {100, 100});
        addNode(*form, {200, 100});
        // The link is made before saving and so belongs to the saved state; it gives the analysis
        // something to follow.
        form->document().nodes().Connect(0, 1);
        QVERIFY(form->saveFile(path("netz.graphml")));
        form->TB_findPathClick();
        click(*form, Qt::RightButton, {300, 300});
        form->ui().TB_Stoeme->click();
        // This button empties the list view and does not touch the network, so it must not set the
        // mark either.
        form->B_DataDeleteClick();
        QVERIFY(!form->isWindowModified());
    }

    // The file name contains "[*]", which Qt takes for the place of the mark unless it is doubled.
    // The shown title must keep those characters as they are and still put the mark behind the
    // whole name.
    void openingGivesTheFilesNameAndNoMark()
    {
        const QString file = savedNetwork("Straßennetz [*].graphml", testsupport::planNetwork(3, 2, 5u),
                                          std::vector<int32_t>(500, 255));
        // Leaves the window changed before the file is opened, so the missing mark afterwards is
        // due to the opening.
        addNode(*form, {100, 100});
        QVERIFY(form->openFile(file));
        QCOMPARE(form->document().currentFile(), file);
        QVERIFY(!form->isWindowModified());
        // A "[*]" in the name is part of it, not the mark.
        QCOMPARE(shownTitle(*form), QStringLiteral("Straßennetz [*].graphml – Erreichbarkeitsanalyse"));
        addNode(*form, {300, 100});
        QCOMPARE(shownTitle(*form), QStringLiteral("Straßennetz [*].graphml* – Erreichbarkeitsanalyse"));
    }

    // Save As through the dialog: the filter, the suffix added, and the file used thereafter.
    void saveAsThroughTheDialog_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("no suffix: .graphml added") << "netz" << "netz.graphml";
        QTest::newRow("with the suffix") << "netz.graphml" << "netz.graphml";
        // The suffix does not select a format: the content written is GraphML here as well, and it
        // is read back below.
        QTest::newRow("another suffix is kept") << "netz.xml" << "netz.xml";
    }
    void saveAsThroughTheDialog()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        addNode(*form, {100, 100});
        // The full path is given, so the result does not depend on the folder the dialog starts
        // in.
        dialogs->expect(DialogAnswers::choose(path(typed)));
        QVERIFY(form->TB_SpeichernUnterClick());
        QCOMPARE(dialogs->seen().size(), 1);
        QCOMPARE(dialogs->seen()[0].filters, QStringList{"GraphML (*.graphml)"});
        QCOMPARE(form->document().currentFile(), path(written));
        QVERIFY(QFile::exists(path(written)));
        QCOMPARE(shownTitle(*form), written + QStringLiteral(" – Erreichbarkeitsanalyse"));
        // Reads the file back from disk independently of the form, which shows that the network
        // was written and not just an empty file created.
        const document::ReadResult back = document::readNetworkFile(path(written));
        QVERIFY2(back.ok, qPrintable(back.error));
        QCOMPARE(back.drawing.nodes.size(), size_t{1});
    }

    // A name without suffix whose file with the suffix exists asks before replacing it.
    void saveAsAsksBeforeReplacingTheSuffixedFile()
    {
        // The content is no network and need not be one; it only has to be recognised again as
        // untouched.
        const QString existing = fileWith("netz.graphml", "alt");
        addNode(*form, {100, 100});
        // Three dialogs follow one another. "netz" is chosen and becomes netz.graphml, which
        // exists, so a question comes. "No" leads back to the file dialog, and cancelling that
        // ends the command.
        dialogs->expect(DialogAnswers::choose(path("netz")));
        dialogs->expect([](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            // Inside the lambda a failed check leaves only the lambda, but Qt Test still records
            // the failure for the running test.
            QVERIFY(box);
            // A box without a "No" button is closed with reject(), so the test goes on to its own
            // checks and does not hang in the dialog.
            box->button(QMessageBox::No) ? box->button(QMessageBox::No)->click() : box->reject();
        });
        dialogs->expect(DialogAnswers::cancel());
        QVERIFY(!form->TB_SpeichernUnterClick());
        QFile f(existing);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("alt"));
        // A refused replacement followed by a cancel must leave the window without a file, so the
        // title stays plain.
        QCOMPARE(form->windowTitle(), App);
    }

    // A name longer than the folder takes: the dialog says why and stays open.
    void saveAsSaysWhenTheNameIsTooLong()
    {
        addNode(*form, {100, 100});
        // The name fits by itself, but with the suffix it does not: 250 + 8 for ".graphml" = 258
        // bytes, over the limit of 255. The length has to be checked after the suffix is added,
        // and the message must give the full 258.
        const QString name(250, QLatin1Char('n'));
        dialogs->expect(DialogAnswers::choose(path(name)));
        dialogs->expect(DialogAnswers::click(QMessageBox::Ok));
        dialogs->expect(DialogAnswers::choose(path("netz")));
        QVERIFY(form->TB_SpeichernUnterClick());
        // Name, warning, name: the second file dialog follows the warning within the same command,
        // without a second click.
        QCOMPARE(dialogs->seen().size(), 3);
        QCOMPARE(dialogs->seen()[1].kind, QStringLiteral("warning"));
        QVERIFY2(dialogs->seen()[1].text.contains(QStringLiteral("höchstens 255 Byte an, dieser hat 258")),
                 qPrintable(dialogs->seen()[1].text));
        QCOMPARE(dialogs->seen()[2].kind, QStringLiteral("file dialog"));
        QCOMPARE(form->document().currentFile(), path("netz.graphml"));
    }

    // A save that fails says so, naming the file, and keeps the state as it was.
    void failedSaveKeepsTheModifiedState()
    {
        addNode(*form, {100, 100});
        QVERIFY(form->saveFile(path("netz.graphml")));
        addNode(*form, {200, 100});
        QVERIFY(form->isWindowModified());
        // The folder "fehlt" does not exist and saving is not expected to create it, so the write
        // fails on any system without changing permissions.
        const QString bad = path("fehlt/netz.graphml");
        dialogs->expect(DialogAnswers::click(QMessageBox::Ok));
        QVERIFY(!form->saveFile(bad));
        QCOMPARE(dialogs->seen().size(), 1);
        QCOMPARE(dialogs->seen()[0].kind, QStringLiteral("critical"));
        QVERIFY2(dialogs->seen()[0].text.contains(QDir::toNativeSeparators(bad)), qPrintable(dialogs->seen()[0].text));
        QVERIFY(form->isWindowModified());
        // The earlier file stays the current one, so the next plain save goes there and not to the
        // path that failed.
        QCOMPARE(form->document().currentFile(), path("netz.graphml"));
        QCOMPARE(shownTitle(*form), QStringLiteral("netz.graphml* – Erreichbarkeitsanalyse"));
    }

    // Closing with unsaved changes asks; each answer does what it says.
    void closeAsksAboutUnsavedChanges_data()
    {
        QTest::addColumn<bool>("hasFile");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("saved");
        QTest::newRow("save, to its file") << true << int(QMessageBox::Save) << true << true;
        QTest::newRow("save, through Save As") << false << int(QMessageBox::Save) << true << true;
        QTest::newRow("discard") << true << int(QMessageBox::Discard) << true << false;
        QTest::newRow("cancel") << true << int(QMessageBox::Cancel) << false << false;
    }
    void closeAsksAboutUnsavedChanges()
    {
        QFETCH(bool, hasFile);
        QFETCH(int, answer);
        QFETCH(bool, closes);
        QFETCH(bool, saved);
        const QString file = path("netz.graphml");
        addNode(*form, {100, 100});
        if (hasFile)
            QVERIFY(form->saveFile(file));
        addNode(*form, {200, 100});
        // Made after the first save, so the link exists only in the window. Whether it is found on
        // disk later tells if closing has saved.
        form->document().editor().connectNodes(0, 1);
        const Snapshot before = snapshot(*form);

        dialogs->expect(DialogAnswers::click(QMessageBox::StandardButton(answer)));
        // Only a window without a file needs a name, so the file dialog follows in this one case.
        if (!hasFile && answer == QMessageBox::Save)
            dialogs->expect(DialogAnswers::choose(file));
        // QWidget::close() returns false when the window refuses the close event, which is what
        // "cancel" has to bring about.
        QCOMPARE(form->close(), closes);
        QVERIFY(dialogs->allAnswered());
        const Seen& question = dialogs->seen()[0];
        QCOMPARE(question.kind, QStringLiteral("question"));
        QVERIFY2(question.text.contains(QStringLiteral("geändert")), qPrintable(question.text));
        QVERIFY2(question.text.contains(QStringLiteral("gespeichert")), qPrintable(question.text));
        if (hasFile)
            QVERIFY2(question.text.contains(QStringLiteral("netz.graphml")), qPrintable(question.text));

        const document::ReadResult onDisk = document::readNetworkFile(file);
        // The first save wrote one node and no link. One link on disk therefore means that the
        // closing wrote the file: with "discard" and "cancel" the count is 0 and the expression is
        // false.
        QCOMPARE(onDisk.ok && onDisk.drawing.links.size() == 1, saved);
        QCOMPARE(form->isVisible(), !closes);
        if (!closes)
            QVERIFY(snapshot(*form) == before);
    }

    // The question's buttons speak German.
    void questionButtonsAreGerman()
    {
        addNode(*form, {100, 100});
        QStringList texts;
        // The list is captured by reference. That works because the lambda runs while close()
        // below is still waiting for the answer.
        dialogs->expect([&texts](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            for (auto b : {QMessageBox::Save, QMessageBox::Discard, QMessageBox::Cancel})
                texts << box->button(b)->text();
            // Clicked last, since the box closes with it and the texts have to be read before.
            // "Cancel" also keeps the window open, which the check below expects.
            box->button(QMessageBox::Cancel)->click();
        });
        QVERIFY(!form->close());
        // The brackets around the list are needed: the preprocessor would otherwise split the
        // macro's arguments at the commas inside the braces.
        QCOMPARE(texts, (QStringList{"Speichern", "Verwerfen", "Abbrechen"}));
    }

    // Nothing to lose, nothing to ask.
    void closesWithoutAsking_data()
    {
        QTest::addColumn<QString>("state");
        QTest::newRow("fresh window") << "fresh";
        QTest::newRow("nodes drawn and cleared again") << "cleared";
        QTest::newRow("just saved") << "saved";
        QTest::newRow("just opened") << "opened";
    }
    void closesWithoutAsking()
    {
        QFETCH(QString, state);
        // "fresh" has no branch of its own, as init() has already provided that state.
        if (state == "cleared") {
            addNode(*form, {100, 100});
            // Clearing is itself a change and sets the mark when there is a file, as
            // titleMarksEveryChange checks. Without a file and without nodes there is nothing
            // worth keeping, so closing must not ask.
            form->ToolButton1Click();
        } else if (state == "saved") {
            addNode(*form, {100, 100});
            shadeCells(*form, 2);
            QVERIFY(form->saveFile(path("netz.graphml")));
        } else if (state == "opened") {
            addNode(*form, {100, 100});
            QVERIFY(form->saveFile(path("netz.graphml")));
            // An unsaved change that openFile() throws away without asking. The window must then
            // count as unchanged, although it was not a moment before.
            addNode(*form, {200, 100});
            QVERIFY(form->openFile(path("netz.graphml")));
        }
        QVERIFY(form->close());
        QVERIFY(dialogs->seen().isEmpty());
    }

    // Opening another file asks first; cancelling keeps everything and opens no dialog.
    void openAsksAboutUnsavedChanges_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("opens");
        QTest::newRow("discard, then the file dialog") << int(QMessageBox::Discard) << true;
        QTest::newRow("cancel: no file dialog") << int(QMessageBox::Cancel) << false;
    }
    void openAsksAboutUnsavedChanges()
    {
        QFETCH(int, answer);
        QFETCH(bool, opens);
        const QString other = savedNetwork("anderes.graphml", testsupport::planNetwork(4, 3, 9u),
                                           std::vector<int32_t>(500, 255));
        addNode(*form, {100, 100});
        shadeCells(*form, 2);
        const Snapshot before = snapshot(*form);
        dialogs->expect(DialogAnswers::click(QMessageBox::StandardButton(answer)));
        // The second answer is queued only if a file dialog is expected. After "cancel" a file
        // dialog would be an unexpected one and fail in cleanup().
        if (opens)
            dialogs->expect(DialogAnswers::choose(other));
        form->TB_OeffnenClick();
        QCOMPARE(dialogs->seen().size(), opens ? 2 : 1);
        QCOMPARE(dialogs->seen()[0].kind, QStringLiteral("question"));
        if (opens) {
            QCOMPARE(dialogs->seen()[1].kind, QStringLiteral("file dialog"));
            // Four nodes come from the file; the window had one before, so the count shows that
            // the network was replaced and not added to.
            QCOMPARE(form->document().nodes().count(), 4);
            QCOMPARE(form->document().currentFile(), other);
        } else {
            QVERIFY(snapshot(*form) == before);
        }
    }
    // Opens three files one after the other in the test's window: one without self-loops, one with
    // two of them, then the first again. A second window that only ever opened the first file
    // shows how the window must look when there is no note.
    void selfLoopsLeftOutAreNotedWithoutADialog()
    {
        // A window that opened a file without self-loops, to compare against pixel for pixel.
        const QString plain = fileWith(QStringLiteral("ohne.gml"), "graph [\n node [ id 0 graphics [ x 50 y 50 ] ]\n"
                                                                 " node [ id 1 graphics [ x 150 y 80 ] ]\n"
                                                                 " edge [ source 0 target 1 ]\n]\n");
        // Same nodes, positions and link as in the other file, plus a loop at each node, so after
        // leaving out the loops both files give the same network.
        const QString loops = fileWith(QStringLiteral("schleifen.gml"),
                                       "graph [\n node [ id 0 graphics [ x 50 y 50 ] ]\n"
                                       " node [ id 1 graphics [ x 150 y 80 ] ]\n edge [ source 1 target 1 ]\n"
                                       " edge [ source 0 target 1 ]\n edge [ source 0 target 0 ]\n]\n");
        std::unique_ptr<TForm1> untouched;
        QVERIFY(showNewForm(untouched));
        QVERIFY(untouched->openFile(plain));
        QVERIFY(form->openFile(plain));
        QVERIFY(FileNote::shown(*form) == nullptr);
        // Shows before the note appears that the two windows are equal pixel for pixel; without
        // that, the same comparison at the end would prove nothing.
        QCOMPARE(form->grab().toImage(), untouched->grab().toImage());

        // No dialog (the fixture's cleanup counts them), a line at the window's bottom.
        QVERIFY(form->openFile(loops));
        // The link 0 to 1 stands between the two loops in the file, so leaving out the first loop
        // must not lose what follows it.
        QCOMPARE(form->document().nodes().links(), (std::vector<graph::Nodes::Link>{{0, 1}}));
        FileNote* note = FileNote::shown(*form);
        QVERIFY(note != nullptr);
        QCOMPARE(note->text(), QStringLiteral("schleifen.gml: 2 Kanten verbinden einen Node mit sich selbst; sie sind "
                                              "weggelassen, denn sie ändern keine Route."));
        // QRect::bottom() is top + height - 1, so the last pixel row of the window is height() - 1
        // and not height().
        QCOMPARE(note->geometry().bottom(), form->height() - 1);
        QCOMPARE(note->width(), form->width());
        // The note covers a strip of the window, and clicks there have to reach what lies beneath
        // it.
        QVERIFY(note->testAttribute(Qt::WA_TransparentForMouseEvents));

        // The next file without any takes it away, and the window is as it was.
        QVERIFY(form->openFile(plain));
        // A note left from the file before would name the wrong file, so each opening has to clear
        // it even when it has nothing to say itself.
        QVERIFY(FileNote::shown(*form) == nullptr);
        QCOMPARE(form->grab().toImage(), untouched->grab().toImage());
    }
};

// The test class with its Q_OBJECT macro is defined in a .cpp file, so the code that moc generates
// for it has to be included at the end, after the class.
UI_TEST_MAIN(FileCommandsTest)
#include "filecommands_test.moc"
