// Other tools' files in the window: Save never writes over one, the fit question can be
// cancelled leaving the network shown and its history, the names a file gives its nodes
// show in the node's and the route's tooltips and come back from our own GraphML, and every
// format read opens through the open dialog.

#include "dialoganswers.h"
#include "uitest.h"

#include "document/networkfile.h"
#include "document/panelfit.h"
#include "ui/files/filenote.h"
#include "ui/files/savedialog.h"

#include <QFileDialog>
#include <QHelpEvent>
#include <QLabel>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolTip>
#include <QUndoStack>

using namespace uitest;

namespace {

// Each in the shape its tool's documentation gives, every drawing inside the panel.
const QByteArray YedGraphMl = R"(<?xml version="1.0" encoding="UTF-8" standalone="no"?>
<graphml xmlns="http://graphml.graphdrawing.org/xmlns" xmlns:y="http://www.yworks.com/xml/graphml">
  <key for="node" id="d6" yfiles.type="nodegraphics"/>
  <key for="edge" id="d10" yfiles.type="edgegraphics"/>
  <graph edgedefault="directed" id="G">
    <node id="n0"><data key="d6"><y:ShapeNode><y:Geometry height="30.0" width="30.0" x="40.0" y="40.0"/><y:NodeLabel>Myriel</y:NodeLabel><y:Shape type="ellipse"/></y:ShapeNode></data></node>
    <node id="n1"><data key="d6"><y:ShapeNode><y:Geometry height="30.0" width="30.0" x="240.0" y="140.0"/><y:NodeLabel>Napoleon</y:NodeLabel><y:Shape type="ellipse"/></y:ShapeNode></data></node>
    <edge id="e0" source="n0" target="n1"><data key="d10"><y:PolyLineEdge><y:EdgeLabel>kennt</y:EdgeLabel></y:PolyLineEdge></data></edge>
  </graph>
</graphml>
)";
const QByteArray NetworkxGraphMl = R"(<?xml version='1.0' encoding='utf-8'?>
<graphml xmlns="http://graphml.graphdrawing.org/xmlns" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:schemaLocation="http://graphml.graphdrawing.org/xmlns http://graphml.graphdrawing.org/xmlns/1.0/graphml.xsd">
  <key id="d2" for="node" attr.name="label" attr.type="string" />
  <key id="d1" for="node" attr.name="y" attr.type="double" />
  <key id="d0" for="node" attr.name="x" attr.type="double" />
  <graph edgedefault="undirected">
    <node id="0"><data key="d0">50.0</data><data key="d1">60.0</data><data key="d2">Valjean</data></node>
    <node id="1"><data key="d0">200.0</data><data key="d1">90.0</data><data key="d2">Javert</data></node>
    <node id="2"><data key="d0">120.0</data><data key="d1">300.0</data><data key="d2">Fantine</data></node>
    <edge source="0" target="1" />
    <edge source="1" target="2" />
  </graph>
</graphml>
)";
// Boost's write_graphml: edges with ids and a property of their own.
const QByteArray BoostGraphMl = R"(<?xml version="1.0" encoding="UTF-8"?>
<graphml xmlns="http://graphml.graphdrawing.org/xmlns" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:schemaLocation="http://graphml.graphdrawing.org/xmlns http://graphml.graphdrawing.org/xmlns/1.0/graphml.xsd">
  <key id="key0" for="edge" attr.name="weight" attr.type="double" />
  <key id="key1" for="node" attr.name="x" attr.type="int" />
  <key id="key2" for="node" attr.name="y" attr.type="int" />
  <graph id="G" edgedefault="undirected" parse.nodeids="canonical" parse.edgeids="canonical" parse.order="nodesfirst">
    <node id="n0"><data key="key1">30</data><data key="key2">30</data></node>
    <node id="n1"><data key="key1">300</data><data key="key2">200</data></node>
    <edge id="e0" source="n0" target="n1"><data key="key0">2.5</data></edge>
  </graph>
</graphml>
)";
const QByteArray GephiGexf = R"(<?xml version="1.0" encoding="UTF-8"?>
<gexf xmlns="http://gexf.net/1.3" xmlns:viz="http://gexf.net/1.3/viz" version="1.3">
  <graph defaultedgetype="undirected">
    <nodes>
      <node id="0" label="Valjean"><viz:position x="40.0" y="50.0"/><viz:size value="20.0"/></node>
      <node id="1" label="Javert"><viz:position x="300.0" y="250.0"/><viz:size value="20.0"/></node>
    </nodes>
    <edges><edge id="0" source="0" target="1"/></edges>
  </graph>
</gexf>
)";
const QByteArray IgraphGml = "Creator \"igraph\"\ngraph\n[\n  directed 0\n  node [ id 0 ]\n  node [ id 1 ]\n"
                             "  node [ id 2 ]\n  edge [ source 0 target 1 ]\n  edge [ source 1 target 2 ]\n]\n";
const QByteArray GraphvizDot = "graph G { a [pos=\"40,40\"]; b [pos=\"200,120\"]; a -- b; }\n";
// Graph Online as it writes: one line, no namespace, the ends as vertex1 and vertex2.
const QByteArray GraphOnlineXml =
    R"(<?xml version="1.0" encoding="UTF-8"?><graphml><graph id="Graph" uidGraph="56"><nodes>)"
    R"(<node positionX="355.5" positionY="186" id="0" mainText="Москва" upText="" ></node>)"
    R"(<node positionX="120" positionY="40" id="1" mainText="Казань" upText="" ></node></nodes><edges>)"
    R"(<edge vertex1="0" vertex2="1" isDirect="false" weight="156" useWeight="true" hasPair="false" id="25" >)"
    R"(</edge></edges></graph></graphml>)";
// Labels in Graphviz's markup: an HTML-like table and a record.
const QByteArray MarkupDot = "digraph {\n"
                             "  t [pos=\"40,40\", shape=plaintext, label=<<TABLE><TR><TD>Stra&szlig;e</TD>"
                             "<TD><B>Weg</B></TD></TR></TABLE>>];\n"
                             "  r [pos=\"200,120\", shape=record, label=\"<f0> left|<f1> mid\\ dle\"];\n"
                             "  t -> r:f1;\n"
                             "}\n";
// Pajek as NetworkX writes it, with positions in Pajek's unit square, and a project of two.
const QByteArray PajekNet = "*vertices 3\n1 Valjean 0.1 0.2 ellipse\n2 \"Jean Javert\" 0.8 0.3 ellipse\n"
                            "3 Fantine 0.4 0.9 ellipse\n*edges\n1 2 1.0\n2 3 1.0\n";
const QByteArray PajekProject = "*Network erstes\n*Vertices 3\n1 \"Valjean\"\n2 \"Jean Javert\"\n3 \"Fantine\"\n"
                                "*Arcs\n1 2\n2 3\n*Network zweites\n*Vertices 1\n";
const QByteArray CytoscapeJson = R"({"format_version": "1.0", "elements": {"nodes": [
  {"data": {"id": "1", "name": "Valjean"}, "position": {"x": 60, "y": 50}},
  {"data": {"id": "2", "name": "Jean Javert"}, "position": {"x": 300, "y": 120}},
  {"data": {"id": "3", "name": "Fantine"}, "position": {"x": 150, "y": 330}}],
  "edges": [{"data": {"source": "1", "target": "2"}}, {"data": {"source": "2", "target": "3"}}]}})";
const QByteArray GephiJson = R"({"nodes": [{"key": "1", "attributes": {"label": "Valjean", "x": -100, "y": 80}},
  {"key": "2", "attributes": {"label": "Jean Javert", "x": 120, "y": 10}},
  {"key": "3", "attributes": {"label": "Fantine", "x": 0, "y": -150}}],
  "edges": [{"source": "1", "target": "2"}, {"source": "2", "target": "3"}]})";
const QByteArray CytoscapeSif = "Valjean\tkennt\tJean Javert\nJean Javert\tkennt\tFantine\n";
const QByteArray SpreadsheetCsv = "Quelle;Ziel\nValjean;Jean Javert\nJean Javert;Fantine\n";

// A file this program wrote, with a remark added by hand: the remark would be lost.
QByteArray ownWithComment()
{
    document::Network network;
    network.nodes = {{40, 40, 20}, {200, 100, 20}};
    network.links = {{0, 1}};
    QByteArray text;
    {
        QBuffer buffer(&text);
        buffer.open(QIODevice::WriteOnly);
        document::writeNetwork(network, buffer);
    }
    return text.replace("<graph ", "<!-- Messpunkte vom 3. Mai -->\n  <graph ");
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

// The tooltip a widget shows when the pointer rests at `pos` on it.
QString toolTipShown(QWidget* widget, QPoint pos)
{
    QHelpEvent event(QEvent::ToolTip, pos, widget->mapToGlobal(pos));
    QCoreApplication::sendEvent(widget, &event);
    QTest::qWait(20);
    const QString text = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    // Qt hides a tip after a moment: the next one must not find this one still shown.
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000))
        return QStringLiteral("(the tip stays)");
    return text;
}

}  // namespace

class OtherToolsFilesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    std::unique_ptr<DialogAnswers> dialogs;
    std::unique_ptr<QTemporaryDir> dir;

    QString fileWith(const QString& name, const QByteArray& text) const
    {
        QFile f(dir->filePath(name));
        if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
            return {};
        return f.fileName();
    }

    // Opens `file`, answering the fit question with "Unverändert" when `asks`.
    // Every node's tooltip, by number.
    QStringList nodeTips()
    {
        QStringList list;
        for (int32_t k = 0; k < form->document().nodes().count(); ++k) {
            TNode* node = form->document().editor().nodeWidget(k);
            list << toolTipShown(node, QPoint(node->width() / 2, node->height() / 2));
        }
        return list;
    }

    // After an analysis, the tooltip of the hop cell from node 0 to node 2.
    QString routeTipFromFirstToThird()
    {
        QTest::mouseClick(form->ui().TB_findPath, Qt::LeftButton);
        QTableView& view = *form->ui().DataView;
        const QModelIndex cell = view.model()->index(0, 3);
        view.scrollTo(cell);
        return toolTipShown(view.viewport(), view.visualRect(cell).center());
    }

    bool open(const QString& file, bool asks)
    {
        if (asks)
            dialogs->expect(DialogAnswers::clickText(QStringLiteral("Unverändert"), QStringLiteral("Einpassen")));
        const qsizetype before = dialogs->seen().size();
        const bool ok = form->openFile(file);
        return ok && dialogs->seen().size() == before + (asks ? 1 : 0);
    }

    // Each node's tooltip, in node order.
    QStringList nodeTips() const
    {
        QStringList list;
        for (int32_t k = 0; k < form->document().nodes().count(); ++k) {
            TNode* node = form->document().editor().nodeWidget(k);
            list << toolTipShown(node, QPoint(node->width() / 2, node->height() / 2));
        }
        return list;
    }

private slots:
    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        QVERIFY(showNewForm(form));
        dialogs = std::make_unique<DialogAnswers>();
    }
    void cleanup()
    {
        QCOMPARE(dialogs->unexpected(), 0);
        QVERIFY(dialogs->allAnswered());
        dialogs.reset();
        form.reset();
        dir.reset();
    }

    void saveNeverWritesOverAnotherToolsFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("asksToFit");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("yEd's labels, shapes and edge labels") << "yed.graphml" << YedGraphMl << false << "yed-2.graphml";
        QTest::newRow("NetworkX's labels and ids") << "networkx.graphml" << NetworkxGraphMl << false
                                                     << "networkx-2.graphml";
        QTest::newRow("Boost's edge ids and weights") << "boost.xml" << BoostGraphMl << false << "boost.graphml";
        QTest::newRow("our own file with a comment added") << "eigen.graphml" << ownWithComment() << false
                                                             << "eigen-2.graphml";
        QTest::newRow("Gephi's GEXF") << "gephi.gexf" << GephiGexf << false << "gephi.graphml";
        QTest::newRow("igraph's GML without positions") << "igraph.gml" << IgraphGml << false << "igraph.graphml";
        // Graphviz's y runs upward: the drawing shows upside down as it is, so opening asks.
        QTest::newRow("Graphviz's DOT") << "graphviz.dot" << GraphvizDot << true << "graphviz.graphml";
    }
    // Save As, asked for, needs no reason; Save on a file of our own asks nothing.
    void saveAsAskedForSaysNoReason()
    {
        QVERIFY(open(fileWith(QStringLiteral("yed.graphml"), YedGraphMl), false));
        bool lineShown = true;
        dialogs->expect([&lineShown](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            QVERIFY(dialog);
            lineShown = dialog->findChild<QLabel*>(QString::fromLatin1(savedialog::ReasonLineName)) != nullptr;
            dialog->reject();
        });
        QVERIFY(!form->TB_SpeichernUnterClick());
        QVERIFY(dialogs->allAnswered());
        QVERIFY(!lineShown);
    }

    void saveNeverWritesOverAnotherToolsFile()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, text);
        QFETCH(bool, asksToFit);
        QFETCH(QString, proposed);
        const QString original = fileWith(name, text);
        QVERIFY(open(original, asksToFit));
        QVERIFY(!form->document().savesInPlace());
        addNode(*form, {450, 350});

        // Save asks for a name beside the file; choosing the file itself asks again, saying
        // what would be lost, and "Abbrechen" brings the dialog back.
        QString shownFirst;
        QString reason;
        dialogs->expect([&shownFirst, &reason, original](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            QVERIFY(dialog);
            shownFirst = dialog->selectedFiles().value(0);
            // Why Save asks, in one line of the dialog, whole.
            auto* line = dialog->findChild<QLabel*>(QString::fromLatin1(savedialog::ReasonLineName));
            QVERIFY(line && line->isVisible());
            QVERIFY(!line->wordWrap());
            QVERIFY(line->width() >= line->sizeHint().width());
            QVERIFY(dialog->rect().contains(QRect(line->mapTo(dialog, QPoint(0, 0)), line->size())));
            reason = line->text();
            DialogAnswers::choose(original)(w);
        });
        dialogs->expect(DialogAnswers::clickText(QStringLiteral("Abbrechen"), QStringLiteral("Abbrechen")));
        dialogs->expect(DialogAnswers::cancel());
        const qsizetype before = dialogs->seen().size();
        QVERIFY(!form->TB_SpeichernClick());
        QCOMPARE(shownFirst, dir->filePath(proposed));
        QCOMPARE(reason, QStringLiteral("Die Datei stammt aus einem anderen Programm: bitte unter neuem Namen speichern."));
        QCOMPARE(dialogs->seen().size(), before + 3);
        QCOMPARE(dialogs->seen()[before].kind, QStringLiteral("file dialog"));
        QVERIFY2(dialogs->seen()[before + 1].text.contains(
                     QStringLiteral("„%1“ enthält Daten, die dieses Programm nicht behält").arg(name)),
                 qPrintable(dialogs->seen()[before + 1].text));
        QCOMPARE(fileBytes(original), text);

        // Saved under the name proposed: the original stays byte for byte, the copy is ours.
        dialogs->expect(DialogAnswers::choose(dir->filePath(proposed)));
        QVERIFY(form->TB_SpeichernClick());
        QCOMPARE(fileBytes(original), text);
        QCOMPARE(form->document().currentFile(), dir->filePath(proposed));
        QVERIFY(form->document().savesInPlace());
        const document::ReadResult back = document::readNetworkFile(dir->filePath(proposed));
        QVERIFY2(back.ok, qPrintable(back.error));
        QVERIFY(back.drawing.ownFile);
        QCOMPARE(back.drawing.nodes.size(), static_cast<size_t>(form->document().nodes().count()));
        // From now on Save writes there without a question.
        addNode(*form, {450, 50});
        QVERIFY(form->TB_SpeichernClick());
        QCOMPARE(dialogs->seen().size(), before + 4);
        QCOMPARE(fileBytes(original), text);
    }

    // Only choosing the file itself and saying "Ersetzen" writes over it.
    void replacingTheOriginalOnlyWhenConfirmed()
    {
        const QString original = fileWith(QStringLiteral("yed.graphml"), YedGraphMl);
        QVERIFY(open(original, false));
        dialogs->expect(DialogAnswers::choose(original));
        dialogs->expect(DialogAnswers::clickText(QStringLiteral("Ersetzen"), QStringLiteral("Abbrechen")));
        QVERIFY(form->TB_SpeichernClick());
        QVERIFY(fileBytes(original) != YedGraphMl);
        const document::ReadResult back = document::readNetworkFile(original);
        QVERIFY2(back.ok, qPrintable(back.error));
        QVERIFY(back.drawing.ownFile);
        QVERIFY(form->document().savesInPlace());
    }

    // A file this program wrote, untouched, is saved where it is.
    void ownFileSavedInPlace()
    {
        document::Network network;
        network.nodes = {{40, 40, 20}, {200, 100, 20}};
        network.setLabel(1, QStringLiteral("Cosette"));
        QString error;
        const QString file = dir->filePath(QStringLiteral("eigen.graphml"));
        QVERIFY(document::saveNetworkFile(network, file, &error));
        QVERIFY(open(file, false));
        QVERIFY(form->document().savesInPlace());
        addNode(*form, {400, 300});
        QVERIFY(form->TB_SpeichernClick());
        QCOMPARE(dialogs->seen().size(), 0);
        QCOMPARE(document::readNetworkFile(file).drawing.nodes.size(), size_t{3});
    }

    void cancellingTheFitQuestionKeepsTheNetworkAndItsHistory_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Abbrechen") << "button";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("the window's close button") << "close";
    }
    void cancellingTheFitQuestionKeepsTheNetworkAndItsHistory()
    {
        QFETCH(QString, how);
        addNode(*form, {100, 100});
        addNode(*form, {300, 200});
        const int steps = form->document().history().count();
        QCOMPARE(steps, 2);
        const QString title = form->windowTitle();
        // Four nodes on a one-pixel grid: one quarter disc in the corner as they are.
        const QString file = fileWith(QStringLiteral("gitter.graphml"),
                                      QByteArray(NetworkxGraphMl)
                                          .replace(">50.0<", ">0<")
                                          .replace(">60.0<", ">0<")
                                          .replace(">200.0<", ">1<")
                                          .replace(">90.0<", ">0<")
                                          .replace(">120.0<", ">1<")
                                          .replace(">300.0<", ">1<"));
        dialogs->expect([how](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            QVERIFY(box);
            if (how == u"button")
                DialogAnswers::clickText(QStringLiteral("Abbrechen"), QStringLiteral("Einpassen"))(w);
            else if (how == u"escape")
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->close();
        });
        QVERIFY(!form->openFile(file));
        QCOMPARE(dialogs->seen().size(), 1);
        QCOMPARE(dialogs->seen()[0].kind, QStringLiteral("question"));
        QCOMPARE(form->document().nodes().count(), 2);
        QCOMPARE(centreOf(form->document().nodes()[1]), QPoint(300, 200));
        QCOMPARE(form->document().history().count(), steps);
        QCOMPARE(form->windowTitle(), title);
        QVERIFY(form->document().currentFile().isEmpty());
        form->document().history().undo();
        QCOMPARE(form->document().nodes().count(), 1);
    }

    // What the tool shows as the name, not its markup; the file keeps the markup.
    void markupNamesShowAsTheirTextAndAreSavedSo_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("asks");
        QTest::addColumn<QStringList>("tips");
        QTest::newRow("Graph Online's mainText, Cyrillic")
            << "graphonline.graphml" << GraphOnlineXml << false
            << QStringList{QStringLiteral("0 „Москва“"), QStringLiteral("1 „Казань“")};
        QTest::newRow("DOT's HTML-like and record labels")
            << "markup.dot" << MarkupDot << true
            << QStringList{QStringLiteral("0 „Straße Weg“"), QStringLiteral("1 „left | mid dle“")};
    }
    void markupNamesShowAsTheirTextAndAreSavedSo()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, text);
        QFETCH(bool, asks);
        QFETCH(QStringList, tips);
        const QString file = fileWith(name, text);
        QVERIFY(open(file, asks));
        QCOMPARE(nodeTips(), tips);
        QCOMPARE(form->document().nodes().links(), (std::vector<graph::Nodes::Link>{{0, 1}}));
        // Saved as ours, the names are the texts shown; the other tool's file is as it was.
        const QString saved = dir->filePath(QStringLiteral("eigen.graphml"));
        dialogs->expect(DialogAnswers::choose(saved));
        QVERIFY(form->TB_SpeichernClick());
        QFile original(file);
        QVERIFY(original.open(QIODevice::ReadOnly));
        QCOMPARE(original.readAll(), text);
        QVERIFY(form->openFile(saved));
        QCOMPARE(nodeTips(), tips);
    }

    void everyNewFormatOpensThroughTheDialog_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("note");  // the line opening shows, empty for none
        QTest::addColumn<bool>("asks");     // whether opening asks to fit
        const QString none;
        QTest::newRow("pajek with positions") << "netz.net" << PajekNet << none << false;
        QTest::newRow("pajek project of two networks")
            << "projekt.paj" << PajekProject
            << "projekt.paj: Die Datei enthält 2 Netze; geöffnet ist das erste, 1 weiteres ist weggelassen." << false;
        QTest::newRow("cytoscape json") << "netz.cyjs" << CytoscapeJson << none << false;
        QTest::newRow("gephi json, y upward") << "netz.json" << GephiJson << none << true;
        QTest::newRow("cytoscape sif") << "netz.sif" << CytoscapeSif << none << false;
        QTest::newRow("edge list from a spreadsheet") << "tabelle.csv" << SpreadsheetCsv << none << false;
    }
    void everyNewFormatOpensThroughTheDialog()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, text);
        QFETCH(QString, note);
        QFETCH(bool, asks);
        const QString file = fileWith(name, text);
        dialogs->expect(DialogAnswers::choose(file));
        if (asks)
            dialogs->expect(DialogAnswers::clickText(QStringLiteral("Einpassen"), QStringLiteral("Einpassen")));
        form->TB_OeffnenClick();
        QCOMPARE(dialogs->seen().size(), asks ? 2 : 1);
        QCOMPARE(dialogs->seen()[0].kind, QStringLiteral("file dialog"));
        QCOMPARE(form->document().currentFile(), file);
        QVERIFY2(form->windowTitle().startsWith(name), qPrintable(form->windowTitle()));
        QCOMPARE(form->document().nodes().count(), 3);
        QStringList labels;
        for (int32_t k = 0; k < form->document().nodes().count(); ++k) {
            labels << QString::fromStdString(form->document().nodes()[k].Label);
            // On the panel, whether the file placed the node or it was laid out.
            const QRect panel(0, 0, document::PanelSize{}.width, document::PanelSize{}.height);
            QVERIFY(panel.contains(form->document().nodes()[k].CenterX, form->document().nodes()[k].CenterY));
        }
        QCOMPARE(labels, (QStringList{"Valjean", "Jean Javert", "Fantine"}));
        QCOMPARE(form->document().nodes().links(), (std::vector<graph::Nodes::Link>{{0, 1}, {1, 2}}));
        FileNote* shown = FileNote::shown(*form);
        QCOMPARE(shown ? shown->text() : QString(), note);
        // Another tool's file: Save asks for a name beside it.
        dialogs->expect(DialogAnswers::cancel());
        form->TB_SpeichernClick();
        QCOMPARE(dialogs->seen().last().kind, QStringLiteral("file dialog"));
    }

    // A name that is its node's number is said once: "0", not "0 „0“".
    void aNameEqualToItsNumberShownOnce()
    {
        QByteArray text = NetworkxGraphMl;
        text.replace("Valjean", "0").replace("Javert", "1");
        QVERIFY(open(fileWith(QStringLiteral("zahlen.graphml"), text), false));
        QCOMPARE(nodeTips(), (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2 „Fantine“")}));
        QCOMPARE(routeTipFromFirstToThird(), QStringLiteral("0 → 1 → 2 „Fantine“ (2 Hops)"));
    }

    void namesShowInTheTooltipsAndComeBackFromOurGraphMl()
    {
        const QString file = fileWith(QStringLiteral("miserables.graphml"), NetworkxGraphMl);
        QVERIFY(open(file, false));
        // A node drawn here has no name and no tip.
        TNode& drawn = addNode(*form, {450, 350});
        auto tips = [this] { return nodeTips(); };
        const QStringList expected{QStringLiteral("0 „Valjean“"), QStringLiteral("1 „Javert“"),
                                   QStringLiteral("2 „Fantine“"), QString()};
        QCOMPARE(tips(), expected);
        Q_UNUSED(drawn);

        // The route's tooltip names each node beside its number.
        QCOMPARE(routeTipFromFirstToThird(), QStringLiteral("0 „Valjean“ → 1 „Javert“ → 2 „Fantine“ (2 Hops)"));

        // Saved as ours and opened again, the names are back; the drawn node still has none.
        const QString saved = dir->filePath(QStringLiteral("miserables-2.graphml"));
        dialogs->expect(DialogAnswers::choose(saved));
        QVERIFY(form->TB_SpeichernClick());
        QVERIFY(form->openFile(file));
        QVERIFY(form->openFile(saved));
        QCOMPARE(tips(), expected);

        // Deleting a node renumbers the others, their names go with them.
        form->document().editor().removeNode(0);
        QCOMPARE(tips(), (QStringList{QStringLiteral("0 „Javert“"), QStringLiteral("1 „Fantine“"), QString()}));
    }
};

UI_TEST_MAIN(OtherToolsFilesTest)
#include "othertoolsfiles_test.moc"
