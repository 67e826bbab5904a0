#pragma once
// Hundreds of nodes made or destroyed at once on the drawing panel: the panel is hidden
// meanwhile and shown again at the end, all in one handler, so nothing is painted in
// between. Shown one by one on a visible panel, every node would ask the display server
// where the pointer is (to send enter and leave events) and add its own area to what is
// repainted, at a cost that grows with their number; shown with the panel, none does.

#include <QWidget>

class PanelRebuild {
public:
    explicit PanelRebuild(QWidget& panel) : panel_(panel), shown_(panel.isVisible())
    {
        if (shown_)
            panel_.hide();
    }
    ~PanelRebuild()
    {
        if (shown_)
            panel_.show();
    }
    PanelRebuild(const PanelRebuild&) = delete;
    PanelRebuild& operator=(const PanelRebuild&) = delete;

private:
    QWidget& panel_;
    bool shown_;
};
