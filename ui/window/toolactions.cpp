/*
 * Builds tool buttons and the actions that give them keys, by two routes. A button can take an
 * action as its own through attach, so button and keys trigger the same action; or it keeps its
 * own click handling and addKeys makes the keys click it. Either way the window is the action's
 * parent and deletes it.
 */
#include "toolactions.h"

#include <QAbstractButton>
#include <QAction>
#include <QIcon>
#include <QToolButton>

namespace toolactions {

QList<QKeySequence> keysFor(QKeySequence::StandardKey key, const QList<QKeySequence>& expected)
{
    QList<QKeySequence> keys = QKeySequence::keyBindings(key);
    // Going backwards keeps the order, since each key is prepended: expected A, B before platform
    // key C gives B, C and then A, B, C. A key the platform already lists is not added twice.
    for (auto it = expected.crbegin(); it != expected.crend(); ++it)
        if (!keys.contains(*it))
            keys.prepend(*it);
    return keys;
}

QToolButton* addButtonAfter(QToolButton& before, const QString& objectName, const QString& toolTip)
{
    auto* button = new QToolButton(before.parentWidget());
    button->setObjectName(objectName);
    button->setAccessibleName(objectName);
    button->setToolTip(toolTip);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setAutoRaise(true);
    QWidget::setTabOrder(&before, button);
    // QRect's right edge is x + width - 1, hence the extra pixel: a button at x 10, 24 wide, ends
    // at 33 and the new one starts at 34.
    button->setGeometry(QRect(before.geometry().topRight() + QPoint(1, 0), before.size()));
    // A child added to a parent already on screen stays hidden until it is shown.
    button->show();
    return button;
}

QAction* attach(QWidget& window, QToolButton& button, const QPixmap& image, const QList<QKeySequence>& keys)
{
    auto* action = new QAction(QIcon(image), button.toolTip(), &window);
    action->setObjectName(button.objectName() + QStringLiteral("Action"));
    action->setToolTip(button.toolTip());
    action->setShortcuts(keys);
    window.addAction(action);
    button.setDefaultAction(action);
    button.setIconSize(QSize(20, 20));
    return action;
}

QAction* addKeys(QWidget& window, QAbstractButton& button, const QList<QKeySequence>& keys)
{
    auto* action = new QAction(button.toolTip(), &window);
    action->setObjectName(button.objectName() + QStringLiteral("Keys"));
    action->setShortcuts(keys);
    window.addAction(action);
    // The button is the connection's context, so the captured reference is not used once the
    // button is gone.
    QObject::connect(action, &QAction::triggered, &button, [&button] {
        // click() would work on a hidden button too, so visibility is tested here.
        if (button.isEnabled() && button.isVisible())
            button.click();
    });
    return action;
}

}  // namespace toolactions
