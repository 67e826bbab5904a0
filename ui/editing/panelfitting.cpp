// The window's fit of the network into the drawing panel, from the tool button: the same
// fit that opening a file offers and --fit analyses, as one undo step.

#include "document/networkfile.h"
#include "document/panelfit.h"
#include "document/pixelnetwork.h"
#include "editcommands.h"
#include "ui/window/tform1.h"
#include "ui/window/toolactions.h"
#include "ui/window/toolbarimages.h"

#include <QToolButton>

QToolButton* TForm1::createFitCommand(QToolButton& before)
{
    QToolButton* button = toolactions::addButtonAfter(before, QStringLiteral("TB_Einpassen"),
                                                      QStringLiteral("Netz in die Zeichenfläche einpassen"));
    button->setIcon(toolbarimages::fit());
    button->setIconSize(QSize(20, 20));
    connect(button, &QToolButton::clicked, this, [this] { fitToPanel(); });
    return button;
}

void TForm1::fitToPanel()
{
    const document::PixelResult placed =
        document::atPixels(document::fitted(document::asDrawing(document::fromGraph(Nodes, {}))));
    // A network that fills the panel already gives no step.
    FitCommand* const step = FitCommand::toPlaces(*editor_, placed.network);
    if (!step)
        return;
    pushEdit(step);
    refreshAfterNetworkEdit();
}
