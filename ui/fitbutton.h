#pragma once
// The tool button that fits the network into the drawing panel, after the other buttons:
// it brings back nodes dragged off the panel and spreads a file's drawing over it.

class QToolButton;

namespace fitbutton {

// The button, placed on the tool bar right after `before`, the last button ahead of it,
// and next to it in the Tab order. Its clicked() runs the fit.
QToolButton* create(QToolButton& before);

}  // namespace fitbutton
