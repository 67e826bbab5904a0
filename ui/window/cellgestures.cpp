// The window's handlers for the cell grid: shading with Shift (one undo step per stroke,
// ended by releasing Shift or leaving the grid), the pointer position that new nodes are
// placed on, and a cell's property table.

#include "ui/panel/cell.h"
#include "ui/editing/editcommands.h"
#include "ui/editing/networkdocument.h"
#include "ui/editing/networkeditor.h"
#include "ui/results/resulttablemodel.h"
#include "tform1.h"
#include "ui_tform1.h"

#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>

void TForm1::CreateCellGrid()
{
    grid_ = new CellGrid(panelClient_, state_.GridColumns, state_.GridRows);
    grid_->setObjectName(QStringLiteral("CellGrid"));
    grid_->setAccessibleName(grid_->objectName());
    for (int r = 0; r < state_.GridRows; ++r) {
        for (int c = 0; c < state_.GridColumns; ++c) {
            grid_->addCell(QStringLiteral("tc%1").arg(state_.CellCounter), TCell::Side * c, TCell::Side * r);
            ++state_.CellCounter;
        }
    }
    grid_->show();
}

void TForm1::CellMouseMove(TCell& cell, ShiftState shift, int x, int y)
{
    if (shift.has(Qt::ShiftModifier)) {
        // The step is read anew at every move; the sum is 64-bit so it cannot wrap.
        const int64_t step = ui_->sb_Zellen->value() - 50;
        const int32_t before = cell.Value;
        const auto value = static_cast<int32_t>(
            std::clamp<int64_t>(int64_t{cell.Value} - step, document::CellMinValue, document::CellMaxValue));
        // A cell is painted at every move, changed or not; only a change is a step.
        const int index = grid_->indexOf(cell);
        if (value != before)
            pushEdit(new ShadeCommand(*document_, index, before, cell.unshaded(), value, document_->shadeStroke()));
        else
            document_->editor().setCellValue(index, value);
    } else {
        document_->endShadeStroke();
    }
    state_.LastX = cell.Left() + x;
    state_.LastY = cell.Top() + y;
}

void TForm1::CellMouseUp(TCell& cell, Qt::MouseButton button, ShiftState, int, int)
{
    if (button == Qt::RightButton)
        ShowCellInfo(cell);
    else if (button == Qt::LeftButton)
        CreateNode();
}

void TForm1::ShowCellInfo(TCell& cell)
{
    table_.clear();
    analysisShown_ = false;
    for (const char* caption : {"Objekt", "Eigenschaft", "Wert"})
        table_.Columns.push_back({caption, graph::Alignment::Left, graph::ResultColumn::SizeToHeader});
    table_.Rows.push_back({cell.name().toStdString(), {"Farbwert", std::to_string(cell.Value)}});
    showTable();
    shownCell_ = grid_->indexOf(cell);
}

void TForm1::followShownCell()
{
    if (shownCell_ < 0 || table_.Rows.empty())
        return;
    std::string& shown = table_.Rows.front().SubItems.back();
    const std::string now = std::to_string(grid_->cell(shownCell_).Value);
    if (shown == now)
        return;
    shown = now;
    model_->rowChanged(0);
}

void TForm1::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Shift)
        document_->endShadeStroke();
    QWidget::keyReleaseEvent(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_ && event->type() == QEvent::Leave)
        document_->endShadeStroke();
    return QWidget::eventFilter(watched, event);
}
