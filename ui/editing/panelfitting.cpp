/*
 * Adds a tool bar button, also reached by Ctrl+E, whose press refits the network. The document's
 * nodes are turned into a drawing, fitted to the panel and set at pixels; where FitCommand makes a
 * step of those places, the callback gets it, and nothing is changed here directly.
 */
#include "panelfitting.h"

#include "document/networkfile.h"
#include "document/panelfit.h"
#include "document/pixelnetwork.h"
#include "editcommands.h"
#include "networkdocument.h"
#include "networkeditor.h"
#include "ui/window/toolactions.h"
#include "ui/window/toolbarimages.h"

#include <QToolButton>

PanelFitting::PanelFitting(NetworkDocument& document, std::function<void(QUndoCommand*)> pushNetworkEdit,
                           QToolButton& before, QObject* parent)
    : QObject(parent), document_(document), pushNetworkEdit_(std::move(pushNetworkEdit)),
      button_(toolactions::addButtonAfter(before, QStringLiteral("TB_Einpassen"),
                                          QStringLiteral("Netz in die Zeichenfläche einpassen (Strg+E)")))
{
    setObjectName(QStringLiteral("PanelFitting"));
    button_->setIcon(toolbarimages::fit());
    button_->setIconSize(QSize(20, 20));
    // With this object as context, Qt drops the connection when it is destroyed, so the button
    // cannot call into it afterwards.
    connect(button_, &QToolButton::clicked, this, [this] { fit(); });
    // E as in einpassen.
    toolactions::addKeys(*button_->window(), *button_, {QKeySequence(Qt::CTRL | Qt::Key_E)});
}

void PanelFitting::fit()
{
    const graph::Nodes& nodes = document_.nodes();
    const document::PixelResult placed =
        document::atPixels(document::fitted(document::asDrawing(document::fromGraph(nodes, {}))));
    // A network that fills the panel already gives no step.
    if (FitCommand* const step = FitCommand::toPlaces(document_, placed.network))
        pushNetworkEdit_(step);
}
