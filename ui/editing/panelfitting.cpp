#include "panelfitting.h"

#include "document/networkfile.h"
#include "document/panelfit.h"
#include "document/pixelnetwork.h"
#include "editcommands.h"
#include "networkeditor.h"
#include "ui/window/toolactions.h"
#include "ui/window/toolbarimages.h"

#include <QToolButton>

PanelFitting::PanelFitting(NetworkEditor& editor, std::function<void(QUndoCommand*)> pushNetworkEdit,
                           QToolButton& before, QObject* parent)
    : QObject(parent), editor_(editor), pushNetworkEdit_(std::move(pushNetworkEdit)),
      button_(toolactions::addButtonAfter(before, QStringLiteral("TB_Einpassen"),
                                          QStringLiteral("Netz in die Zeichenfläche einpassen")))
{
    setObjectName(QStringLiteral("PanelFitting"));
    button_->setIcon(toolbarimages::fit());
    button_->setIconSize(QSize(20, 20));
    connect(button_, &QToolButton::clicked, this, [this] { fit(); });
}

void PanelFitting::fit()
{
    const graph::Nodes& nodes = editor_.nodes();
    const document::PixelResult placed =
        document::atPixels(document::fitted(document::asDrawing(document::fromGraph(nodes, {}))));
    std::vector<QPoint> from, to;
    from.reserve(static_cast<size_t>(nodes.count()));
    to.reserve(static_cast<size_t>(nodes.count()));
    for (int32_t k = 0; k < nodes.count(); ++k) {
        const document::Network::Node& n = placed.network.nodes[static_cast<size_t>(k)];
        from.emplace_back(nodes[k].Left, nodes[k].Top);
        to.emplace_back(n.x - graph::halfOf(n.size), n.y - graph::halfOf(n.size));
    }
    if (from == to)
        return;
    pushNetworkEdit_(new FitCommand(editor_, std::move(from), std::move(to)));
}
