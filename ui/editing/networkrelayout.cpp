#include "networkrelayout.h"

#include "document/layout.h"
#include "document/networkfile.h"
#include "document/panelfit.h"
#include "document/pixelnetwork.h"
#include "editcommands.h"
#include "networkdocument.h"
#include "networkeditor.h"
#include "ui/window/toolactions.h"
#include "ui/window/toolbarimages.h"

#include <QMessageBox>
#include <QToolButton>

NetworkRelayout::NetworkRelayout(QToolButton& before, NetworkDocument& document, std::function<void(QUndoCommand*)> push,
                                 QWidget& window)
    : QObject(&window), document_(document), push_(std::move(push)), window_(window)
{
    button_ = toolactions::addButtonAfter(before, QStringLiteral("TB_NeuAnordnen"),
                                          QStringLiteral("Netz neu anordnen (Strg+R)"));
    button_->setIcon(toolbarimages::relayout());
    button_->setIconSize(QSize(20, 20));
    connect(button_, &QToolButton::clicked, this, [this] { relayout(); });
    // R as in (re)arrange; Ctrl+A and Ctrl+N are taken or expected elsewhere.
    toolactions::addKeys(window, *button_, {QKeySequence(Qt::CTRL | Qt::Key_R)});
}

void NetworkRelayout::relayout()
{
    const graph::Nodes& nodes = document_.nodes();
    if (nodes.empty())
        return;
    document::Drawing drawing = document::asDrawing(document::fromGraph(nodes, {}));
    // Every node anew, none held where it is.
    for (document::Drawing::Node& node : drawing.nodes)
        node.placed = false;
    QString error;
    // Discs apart at their sizes, and another start than the press before.
    const document::LayoutStart start{seedOf(++presses_), true};
    // Without a progress call the layout runs to its end: it cannot be cancelled here.
    if (document::layOut(drawing, error, {}, start) != document::LayoutOutcome::Done) {
        QMessageBox::warning(&window_, QStringLiteral("Netz neu anordnen"), error);
        return;
    }
    const document::PixelResult placed = document::atPixels(document::fitted(drawing));
    if (!placed.ok) {
        QMessageBox::warning(&window_, QStringLiteral("Netz neu anordnen"), placed.error);
        return;
    }
    if (FitCommand* const step = FitCommand::toPlaces(document_, placed.network))
        push_(step);
}
