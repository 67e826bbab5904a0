// The window's history of edits: undo and redo from the tool bar and the standard keys,
// the steps that gestures push, and what undo and redo redraw and withdraw.

#include "cell.h"
#include "edgeoverlay.h"
#include "editcommands.h"
#include "node.h"
#include "resulttablemodel.h"
#include "tform1.h"
#include "toolbarimages.h"
#include "ui_tform1.h"

#include <QAction>
#include <QKeyEvent>
#include <QUndoStack>

namespace {

// The platform's keys for a command, and always the ones every user expects.
QList<QKeySequence> keysFor(QKeySequence::StandardKey key, const QList<QKeySequence>& expected)
{
    QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    for (auto it = expected.crbegin(); it != expected.crend(); ++it)
        if (!keys.contains(*it))
            keys.prepend(*it);
    return keys;
}

}  // namespace

void TForm1::createHistoryCommands()
{
    struct Command {
        QToolButton* button;
        QPixmap image;
        QList<QKeySequence> keys;
        void (TForm1::*run)();
        void (QUndoStack::*available)(bool);
        bool (QUndoStack::*can)() const;
    };
    const Command commands[] = {
        {ui_->TB_Rueckgaengig, toolbarimages::undo(),
         keysFor(QKeySequence::Undo, {QKeySequence(Qt::CTRL | Qt::Key_Z)}), &TForm1::undo,
         &QUndoStack::canUndoChanged, &QUndoStack::canUndo},
        {ui_->TB_Wiederholen, toolbarimages::redo(),
         keysFor(QKeySequence::Redo, {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}),
         &TForm1::redo, &QUndoStack::canRedoChanged, &QUndoStack::canRedo},
    };
    for (const Command& c : commands) {
        auto* action = new QAction(QIcon(c.image), c.button->toolTip(), this);
        action->setObjectName(c.button->objectName() + QStringLiteral("Action"));
        action->setToolTip(c.button->toolTip());
        action->setShortcuts(c.keys);
        action->setEnabled((history_->*c.can)());
        addAction(action);
        c.button->setDefaultAction(action);
        c.button->setIconSize(QSize(20, 20));
        connect(action, &QAction::triggered, this, c.run);
        connect(history_, c.available, action, &QAction::setEnabled);
    }
    connect(history_, &QUndoStack::cleanChanged, this, [this](bool clean) { setModified(!clean); });
}

void TForm1::pushEdit(QUndoCommand* command)
{
    if (!dynamic_cast<ShadeCommand*>(command))
        endShadeStroke();
    history_->push(command);
}

void TForm1::undo()
{
    if (!history_->canUndo())
        return;
    const uint64_t revision = networkRevision_;
    endShadeStroke();
    history_->undo();
    afterHistoryStep(revision);
}

void TForm1::redo()
{
    if (!history_->canRedo())
        return;
    const uint64_t revision = networkRevision_;
    endShadeStroke();
    history_->redo();
    afterHistoryStep(revision);
}

void TForm1::afterHistoryStep(uint64_t revisionBefore)
{
    // A step on the cells repaints them itself; one on the network redraws its links.
    if (networkRevision_ == revisionBefore)
        return;
    withdrawResults();
    panelClient_->update();
    DrawEdges();
}

void TForm1::withdrawResults()
{
    // Row sums and hop counts of nodes that have since been renumbered, removed or brought
    // back would pass for results of the network shown: they go until the next analysis.
    for (int32_t i = 0; i < Nodes.count(); ++i) {
        Nodes[i].Results.clear();
        nodeWidgets_[static_cast<size_t>(i)]->hideSumLabel();
    }
    if (analysisShown_)
        model_->clearRows(table_);
}

void TForm1::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Shift)
        endShadeStroke();
    QWidget::keyReleaseEvent(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_ && event->type() == QEvent::Leave)
        endShadeStroke();
    return QWidget::eventFilter(watched, event);
}
