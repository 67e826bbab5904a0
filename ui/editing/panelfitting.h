#pragma once
// The fit of the network into the drawing panel from its own tool button: the same fit that
// opening a file offers and --fit analyses, as one undo step.

#include <QObject>

#include <functional>

class NetworkDocument;
class QToolButton;
class QUndoCommand;

class PanelFitting : public QObject {
    Q_OBJECT

public:
    // Fits the network of `document`; each fit's step goes to `pushNetworkEdit`, which does
    // it and follows it as the window follows a change of the network outside a gesture.
    // Its button goes on the tool bar right after `before`.
    PanelFitting(NetworkDocument& document, std::function<void(QUndoCommand*)> pushNetworkEdit,
                 QToolButton& before, QObject* parent);

    QToolButton& button() const { return *button_; }
    // A network that fills the panel already gives no step.
    void fit();

private:
    NetworkDocument& document_;
    std::function<void(QUndoCommand*)> pushNetworkEdit_;
    QToolButton* button_;
};
