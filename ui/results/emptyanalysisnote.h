#pragma once
// One line in the empty analysis table of fewer than two nodes, saying why it has no rows;
// in the table's own empty space, so nothing else moves. It speaks of the table, so it stays
// while the table does; any other table, or the results' withdrawal, takes it away. While
// shown it is the table's accessible description too, where a screen reader finds it.

#include <QObject>
#include <QString>

#include <cstdint>

class QLabel;
class QTableView;

class EmptyAnalysisNote : public QObject {
public:
    static constexpr const char* Text = "Keine Paare: weniger als zwei Nodes analysiert.";

    // In `view`'s empty space, under its header; its model's next table hides it.
    explicit EmptyAnalysisNote(QTableView& view);

    // The analysis has just shown its table for `nodeCount` nodes.
    void analysisShown(int32_t nodeCount);
    // The results it spoke of went.
    void withdrawn();
    bool isShown() const;
    QLabel& label() const { return *label_; }

private:
    void setShown(bool shown);

    QTableView& view_;
    const QString description_;  // the table's own, while the note is not shown
    QLabel* label_ = nullptr;
};
