// Fitting the network into the drawing panel: opening a drawing that does not fit asks once
// and fits it as --fit does; a file of our own that fits never asks; the tool button after
// the others fits any network as one undo step.

#include "dialoganswers.h"
#include "uitest.h"

#include "document/networkfile.h"
#include "document/networkopening.h"

#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QUndoStack>

using namespace uitest;

namespace {

// GraphML of our shape with the given centres as written, decimals and all.
QByteArray graphMl(const QList<QPair<QString, QString>>& centres, const QList<QPair<int, int>>& links)
{
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\">\n"
                      "<key id=\"x\" for=\"node\" attr.name=\"x\" attr.type=\"double\"/>"
                      "<key id=\"y\" for=\"node\" attr.name=\"y\" attr.type=\"double\"/>\n"
                      "<graph edgedefault=\"undirected\">\n";
    for (qsizetype i = 0; i < centres.size(); ++i)
        text += QStringLiteral("<node id=\"n%1\"><data key=\"x\">%2</data><data key=\"y\">%3</data></node>\n")
                    .arg(i)
                    .arg(centres[i].first, centres[i].second)
                    .toUtf8();
    for (const auto& [a, b] : links)
        text += QStringLiteral("<edge source=\"n%1\" target=\"n%2\"/>\n").arg(a).arg(b).toUtf8();
    return text + "</graph>\n</graphml>\n";
}

// yEd's coordinates: thousands, below zero.
const QByteArray Thousands = graphMl({{"-1500", "-800"}, {"2500", "-800"}, {"500.5", "1200"}, {"-1500", "1200"}},
                                     {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {0, 2}});
// A street network in degrees: it spans less than one unit.
const QByteArray Degrees = graphMl({{"13.4050", "52.5200"}, {"13.4061", "52.5203"}, {"13.4072", "52.5195"},
                                    {"13.4055", "52.5190"}, {"13.4066", "52.5210"}},
                                   {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {1, 4}});

std::vector<QPoint> centres(const TForm1& form)
{
    std::vector<QPoint> list;
    for (int32_t i = 0; i < form.document().nodes().count(); ++i)
        list.push_back(centreOf(form.document().nodes()[i]));
    return list;
}

std::vector<QPoint> centres(const document::Network& network)
{
    std::vector<QPoint> list;
    for (const document::Network::Node& n : network.nodes)
        list.emplace_back(n.x, n.y);
    return list;
}

}  // namespace

class PanelFitTest : public QObject {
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

    // The fit works in the panel's client area as the window has it.
    void thePanelIsTheFitsPanel()
    {
        const document::PanelSize panel;
        QCOMPARE((&form->parts().panelClient)->size(), QSize(panel.width, panel.height));
    }

    void openingADrawingThatDoesNotFitAsksOnce_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("answer");
        QTest::newRow("thousands and below zero, fitted") << Thousands << "Einpassen";
        QTest::newRow("degrees of a street network, fitted") << Degrees << "Einpassen";
        QTest::newRow("thousands and below zero, as they are") << Thousands << "Unverändert";
        QTest::newRow("degrees of a street network, as they are") << Degrees << "Unverändert";
    }
    void openingADrawingThatDoesNotFitAsksOnce()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, answer);
        const QString file = fileWith(QStringLiteral("fremd.graphml"), text);
        dialogs->expect(DialogAnswers::clickText(answer, QStringLiteral("Einpassen")));
        QVERIFY(form->openFile(file));
        QCOMPARE(dialogs->seen().size(), 1);
        QCOMPARE(dialogs->seen()[0].kind, QStringLiteral("question"));
        QVERIFY2(dialogs->seen()[0].text.contains(QStringLiteral("„fremd.graphml“ passt nicht in die Zeichenfläche")),
                 qPrintable(dialogs->seen()[0].text));
        // Exactly what --analyse and --fit take from the same file.
        const bool fit = answer == QStringLiteral("Einpassen");
        const document::OpenedDrawing opened = document::openDrawing(file);
        QVERIFY(opened.ok);
        const document::PixelResult placed = document::placedNetwork(opened.drawing, fit, file);
        QVERIFY(placed.ok);
        QCOMPARE(centres(*form), centres(placed.network));
        if (fit)
            QVERIFY(everyNodeInsideThePanel(*form));
        QCOMPARE(form->document().nodes().links(), placed.network.links);
    }

    // Beyond the coordinates a node may have, only the fit can open it.
    void asTheyAreBeyondTheCoordinateLimitIsRefused()
    {
        const QString file = fileWith(QStringLiteral("weit.graphml"), graphMl({{"0", "0"}, {"250000.5", "10"}}, {{0, 1}}));
        dialogs->expect(DialogAnswers::clickText(QStringLiteral("Unverändert")));
        dialogs->expect(DialogAnswers::click(QMessageBox::Ok));
        QVERIFY(!form->openFile(file));
        QCOMPARE(dialogs->seen().size(), 2);
        // The way out is named: the fit the question offered.
        QVERIFY2(dialogs->seen()[1].text.contains(QStringLiteral("Zeile 6: x von Node „n1“ liegt außerhalb von -100000 "
                                                                  "bis 100000: 250000.5. Einpassen öffnet sie, in die "
                                                                  "Zeichenfläche eingepasst.")),
                 qPrintable(dialogs->seen()[1].text));
        QVERIFY(dialogs->seen()[1].text.contains(QDir::toNativeSeparators(file)));
        QCOMPARE(form->document().nodes().count(), 0);
        QVERIFY(form->document().currentFile().isEmpty());
        dialogs->expect(DialogAnswers::clickText(QStringLiteral("Einpassen")));
        QVERIFY(form->openFile(file));
        QVERIFY(everyNodeInsideThePanel(*form));
    }

    // A file this program wrote opens as saved, without a question.
    void ownFileThatFitsNeverAsks()
    {
        const QString file = dir->filePath(QStringLiteral("eigen.graphml"));
        document::Network network;
        network.nodes = {{10, 10, 20}, {486, 386, 20}, {248, 198, 200}, {100, 300, 15}, {101, 300, 15}};
        network.links = {{0, 1}, {2, 1}, {0, 1}, {3, 4}};
        QString error;
        QVERIFY(document::saveNetworkFile(network, file, &error));
        QVERIFY(form->openFile(file));
        QCOMPARE(dialogs->seen().size(), 0);
        QCOMPARE(centres(*form), centres(network));
        QCOMPARE(form->document().nodes().links(), network.links);
    }

    // Without positions: laid out and fitted, no question; saved, it reopens the same.
    void networkWithoutPositionsSameTableAcrossSaveAndReopen()
    {
        QByteArray gml = "graph [\n";
        for (int i = 0; i < 12; ++i)
            gml += "  node [ id " + QByteArray::number(i) + " ]\n";
        for (int i = 0; i < 12; ++i)
            gml += "  edge [ source " + QByteArray::number(i) + " target " + QByteArray::number((i * 5 + 1) % 12) + " ]\n";
        gml += "]\n";
        const QString file = fileWith(QStringLiteral("igraph.gml"), gml);
        QVERIFY(form->openFile(file));
        QCOMPARE(dialogs->seen().size(), 0);
        QVERIFY(everyNodeInsideThePanel(*form));
        const std::vector<QPoint> laidOut = centres(*form);
        form->TB_findPathClick();
        const graph::ResultTable table = form->parts().results.table();

        // Save on a file of another format asks for a name, proposing it as GraphML beside it.
        const QString saved = dir->filePath(QStringLiteral("igraph.graphml"));
        dialogs->expect([saved](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            QVERIFY(dialog);
            QCOMPARE(dialog->selectedFiles().value(0), saved);
            QMetaObject::invokeMethod(dialog, "accept");
        });
        QVERIFY(form->TB_SpeichernClick());
        QCOMPARE(dialogs->seen().size(), 1);
        QCOMPARE(dialogs->seen()[0].kind, QStringLiteral("file dialog"));
        QCOMPARE(form->document().currentFile(), saved);
        {
            QFile original(file);
            QVERIFY(original.open(QIODevice::ReadOnly));
            QCOMPARE(original.readAll(), gml);
        }

        QVERIFY(form->openFile(file));
        QCOMPARE(centres(*form), laidOut);
        QVERIFY(form->openFile(saved));
        QCOMPARE(dialogs->seen().size(), 1);
        QCOMPARE(centres(*form), laidOut);
        form->TB_findPathClick();
        QCOMPARE(form->parts().results.table(), table);
        // A GraphML file is saved where it is.
        QVERIFY(form->TB_SpeichernClick());
        QCOMPARE(dialogs->seen().size(), 1);
    }

    void buttonComesAfterTheOthers()
    {
        auto* button = form->ui().ToolBar1->findChild<QToolButton*>(QStringLiteral("TB_Einpassen"));
        QVERIFY(button);
        auto* exportButton = form->ui().ToolBar1->findChild<QToolButton*>(QStringLiteral("TB_Export"));
        QVERIFY(exportButton);
        QCOMPARE(button->geometry(), QRect(exportButton->geometry().right() + 1, 2, 27, 26));
        QCOMPARE(button->toolTip(), QStringLiteral("Netz in die Zeichenfläche einpassen (Strg+E)"));
        QVERIFY(button->isVisible());
    }

    // Nodes dragged off the panel come back, proportions kept, as one undo step.
    void buttonFitsAsOneUndoStep()
    {
        addNode(*form, {100, 100});
        addNode(*form, {200, 100});
        addNode(*form, {150, 180});
        form->document().editor().connectNodes(0, 1);
        form->document().editor().moveNode(2, 900, 700);  // far off the panel, as a drag leaves it
        const std::vector<QPoint> before = centres(*form);
        const document::Network shownBefore = document::fromGraph(form->document().nodes(), {});
        const int steps = form->document().history().count();
        auto* button = form->ui().ToolBar1->findChild<QToolButton*>(QStringLiteral("TB_Einpassen"));
        button->click();
        QCOMPARE(form->document().history().count(), steps + 1);
        QVERIFY(everyNodeInsideThePanel(*form));
        const std::vector<QPoint> after = centres(*form);
        // One scale for both axes: the differences keep their ratios, to a pixel's rounding.
        const long double scale = document::fitTransform(document::asDrawing(shownBefore)).scale;
        QVERIFY(scale > 0);
        for (size_t i = 1; i < before.size(); ++i) {
            QVERIFY(std::abs((after[i].x() - after[0].x()) - scale * (before[i].x() - before[0].x())) <= 1);
            QVERIFY(std::abs((after[i].y() - after[0].y()) - scale * (before[i].y() - before[0].y())) <= 1);
        }
        // The fit of the network as opening a file and --fit have it.
        QCOMPARE(after, centres(document::atPixels(document::fitted(document::asDrawing(shownBefore))).network));
        QCOMPARE(form->document().nodes().links(), shownBefore.links);
        form->document().undo();
        QCOMPARE(centres(*form), before);
        form->document().redo();
        QCOMPARE(centres(*form), after);
    }

    // Discs far apart, the drawing spread far beyond the panel: they shrink with it, and the
    // undo gives back their sizes with their places.
    void buttonShrinksTheDiscsWithTheDrawing()
    {
        for (int k = 0; k < 6; ++k) {
            addNode(*form, {40 + 60 * k, 100});
            form->document().editor().resizeNode(k, 60);
            form->document().editor().moveNode(k, 1000 * k, 100);
        }
        std::vector<int32_t> sizesBefore;
        for (int32_t k = 0; k < form->document().nodes().count(); ++k)
            sizesBefore.push_back(form->document().nodes()[k].Size);
        const std::vector<QPoint> before = centres(*form);
        form->ui().ToolBar1->findChild<QToolButton*>(QStringLiteral("TB_Einpassen"))->click();
        QVERIFY(everyNodeInsideThePanel(*form));
        for (int32_t k = 0; k < form->document().nodes().count(); ++k) {
            QVERIFY(form->document().nodes()[k].Size < 60);
            QVERIFY(form->document().nodes()[k].Size >= document::MinimumSize);
        }
        QCOMPARE(document::overlappingDiscs(document::asDrawing(document::fromGraph(form->document().nodes(), {}))), 0);
        form->document().undo();
        QCOMPARE(centres(*form), before);
        for (int32_t k = 0; k < form->document().nodes().count(); ++k)
            QCOMPARE(form->document().nodes()[k].Size, sizesBefore[static_cast<size_t>(k)]);
    }
};

UI_TEST_MAIN(PanelFitTest)
#include "panelfit_test.moc"
