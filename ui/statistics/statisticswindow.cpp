#include "statisticswindow.h"

#include "chartexport.h"
#include "graph/numbertext.h"
#include "histogramchart.h"
#include "tableviewcopy.h"
#include "ui/panel/node.h"
#include "ui/files/savedialog.h"
#include "windowplacement.h"

#include <QAction>
#include <QChartView>
#include <QDir>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Digits grouped, as the chart's count axis writes them.
QString integerText(qint64 v)
{
    return QLocale().toString(v);
}

// As the analysis table writes its averages: rounded to two decimals, no trailing zeros.
QString averageText(double v)
{
    return QString::fromStdString(graph::fractionText(graph::RoundTo2(v), QLocale().decimalPoint().toStdString()));
}

QStandardItem* valueItem(const QString& text, const QVariant& value)
{
    auto* item = new QStandardItem(text);
    item->setData(value, StatisticsWindow::ValueRole);
    item->setData(QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter), Qt::TextAlignmentRole);
    item->setEditable(false);
    return item;
}

QStandardItem* integerItem(qint64 v)
{
    return valueItem(integerText(v), v);
}

QStandardItem* averageItem(double v)
{
    return valueItem(averageText(v), v);
}

QTableView* tableFor(QStandardItemModel* model, QWidget* parent)
{
    auto* view = new QTableView(parent);
    view->setModel(model);
    view->verticalHeader()->hide();
    // Rows as tall as their text: the figures take less room from the per-node table.
    view->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // One line a row, whatever the columns' widths: the rows' heights are known before the
    // columns are laid out.
    view->setWordWrap(false);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Every column as wide as its texts, the last one taking what the window gives besides.
    QHeaderView& header = *view->horizontalHeader();
    header.setSectionResizeMode(QHeaderView::ResizeToContents);
    header.setSectionResizeMode(model->columnCount() - 1, QHeaderView::Stretch);
    view->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    new TableViewCopy(*view);
    return view;
}

struct PictureText {
    const char* button;
    const char* filter;
    const char* suffix;
};

const PictureText PictureTexts[] = {
    {"Diagramm als PNG exportieren …", "PNG (*.png)", "png"},
    {"Diagramm als SVG exportieren …", "SVG (*.svg)", "svg"},
};

const PictureText& textOf(StatisticsWindow::Picture kind)
{
    return PictureTexts[static_cast<int>(kind)];
}

}  // namespace

StatisticsWindow::StatisticsWindow(QWidget* owner) : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("Auswertung"));
    setAccessibleName(objectName());
    setWindowTitle(QStringLiteral("Auswertung"));
    // Closed with Escape, as a dialog is; it opens again with its button.
    auto* closing = new QAction(this);
    closing->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(closing, &QAction::triggered, this, &QWidget::close);
    addAction(closing);

    figures_ = new QStandardItemModel(0, 2, this);
    figures_->setHorizontalHeaderLabels({QStringLiteral("Kennzahl"), QStringLiteral("Wert")});
    nodes_ = new QStandardItemModel(0, 4, this);
    nodes_->setHorizontalHeaderLabels({QStringLiteral("Node"), QStringLiteral("Exzentrizität"),
                                       // On two lines: all four columns fit beside the main window.
                                       QStringLiteral("Mittlere Hops\nder kürzesten Routen"),
                                       QStringLiteral("Umwege")});
    // By the numbers, not by their texts: 10 after 9, and 1.234 after 999.
    nodes_->setSortRole(ValueRole);

    nothingYet_ = new QLabel(QString::fromUtf8(NothingYet), this);
    nothingYet_->setObjectName(QStringLiteral("NochKeineAuswertung"));
    nothingYet_->setWordWrap(true);

    auto* parts = new QSplitter(Qt::Vertical, this);
    parts_ = parts;
    // Once the user has moved a divider, the parts keep the room given them.
    connect(parts, &QSplitter::splitterMoved, this, [this] { dividersMoved_ = true; });
    parts->setChildrenCollapsible(false);
    figuresView_ = tableFor(figures_, parts);
    figuresView_->setObjectName(QStringLiteral("Kennzahlen"));
    nodesView_ = tableFor(nodes_, parts);
    nodesView_->setObjectName(QStringLiteral("KennzahlenJeNode"));
    nodesView_->setSortingEnabled(true);
    nodesView_->sortByColumn(0, Qt::AscendingOrder);

    chartView_ = new QChartView(histogramchart::create(), parts);
    chartView_->setObjectName(QStringLiteral("Verteilung"));
    chartView_->setMinimumSize(300, 280);
    // The per-node table and the chart take what the window gives; the figures keep their rows.
    parts->setStretchFactor(0, 0);
    parts->setStretchFactor(1, 1);
    parts->setStretchFactor(2, 2);

    note_ = new QLabel(this);
    note_->setWordWrap(true);
    note_->setText(QStringLiteral("Die Tabelle zählt die Routen, die die Suche findet; sie müssen nicht die "
                                  "kürzesten sein. Umwege: Paare, deren gefundene Route länger ist als die kürzeste."));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(nothingYet_);
    layout->addWidget(parts, 1);
    layout->addWidget(note_);
    auto* buttons = new QHBoxLayout;
    for (Picture kind : {Picture::Png, Picture::Svg}) {
        auto* button = new QPushButton(QString::fromUtf8(textOf(kind).button), this);
        connect(button, &QPushButton::clicked, this, [this, kind] { exportWithDialog(kind); });
        buttons->addWidget(button);
        exportButtons_[static_cast<int>(kind)] = button;
    }
    buttons->addStretch();
    layout->addLayout(buttons);
    // Named in words; the labels read as their texts.
    figuresView_->setAccessibleName(QStringLiteral("Kennzahlen"));
    nodesView_->setAccessibleName(QStringLiteral("Kennzahlen je Node"));
    chartView_->setAccessibleName(QStringLiteral("Verteilung der Hops"));
    showNothingYet(true);
    resize(FrameSize);
}

void StatisticsWindow::placeBeside(const QWidget& owner, const QWidget& table)
{
    // The frame this window will get, as the owner has it: before it is shown, a window
    // has none yet.
    const QSize frame = owner.frameGeometry().size() - owner.size();
    const QRect tableOnScreen(table.mapToGlobal(QPoint(0, 0)), table.size());
    const QRect placed = windowplacement::beside(owner.screen()->availableGeometry(), owner.frameGeometry(),
                                                 tableOnScreen, FrameSize);
    resize(placed.size() - frame);
    move(placed.topLeft());
}

namespace {

// The height that shows the first `rows` rows of `view` whole (one row where it has none),
// with its header and frame.
int heightForRows(QTableView& view, int rows)
{
    // The rows as tall as their texts now, not once the view gets round to it.
    view.resizeRowsToContents();
    const int shown = std::min(rows, view.model()->rowCount());
    int height = 2 * view.frameWidth() + view.horizontalHeader()->sizeHint().height();
    for (int r = 0; r < shown; ++r)
        height += view.rowHeight(r);
    if (shown == 0)
        height += view.verticalHeader()->defaultSectionSize();
    return height;
}

}  // namespace

void StatisticsWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    shareRoom();
}

void StatisticsWindow::shareRoom()
{
    if (dividersMoved_)
        return;
    // Laid out now, so that the splitter's height is the window's.
    if (layout())
        layout()->activate();
    const int handles = 2 * parts_->handleWidth();
    const int room = parts_->height() - handles;
    const int chartLeast = std::max(chartView_->minimumHeight(), chartView_->minimumSizeHint().height());
    const int figures = heightForRows(*figuresView_, figures_->rowCount());
    const int wanted = heightForRows(*nodesView_, NodeRowsShown);
    const int nodes = std::max(std::min(wanted, room - figures - chartLeast), heightForRows(*nodesView_, 1));
    parts_->setSizes({figures, nodes, std::max(room - figures - nodes, chartLeast)});
}

void StatisticsWindow::showNothingYet(bool nothing)
{
    nothingYet_->setVisible(nothing);
    for (QPushButton* button : exportButtons_)
        button->setEnabled(!nothing);
}

QChart& StatisticsWindow::chart() const
{
    return *chartView_->chart();
}

void StatisticsWindow::clear()
{
    figures_->removeRows(0, figures_->rowCount());
    nodes_->removeRows(0, nodes_->rowCount());
    histogramchart::clear(chart());
    showNothingYet(true);
}

std::vector<QString> StatisticsWindow::namesOf(const graph::Nodes& nodes)
{
    std::vector<QString> names;
    names.reserve(static_cast<size_t>(nodes.count()));
    for (int32_t k = 0; k < nodes.count(); ++k)
        names.push_back(QString::fromStdString(nodes[k].Label));
    return names;
}

void StatisticsWindow::showFigures(const graph::Figures& f, const std::vector<QString>& names)
{
    clear();
    struct Row {
        const char* key;
        const char* caption;
        QStandardItem* value;
    };
    const Row rows[] = {
        {"nodes", "Nodes", integerItem(f.nodes)},
        {"links", "Verbindungen (doppelte mitgezählt)", integerItem(f.links)},
        {"parts", "Teilnetze", integerItem(f.parts)},
        {"pairs", "Node-Paare", integerItem(f.pairs)},
        {"reached_pairs", "Erreichte Paare", integerItem(f.reachedPairs)},
        {"unreachable_pairs", "Unerreichbare Paare", integerItem(f.unreachablePairs)},
        {"average_hops_found", "Mittlere Hops der gefundenen Routen", averageItem(f.averageHopsFound)},
        {"average_hops_shortest", "Mittlere Hops der kürzesten Routen", averageItem(f.averageHopsShortest)},
        {"longest_route_found", "Längste gefundene Route (Hops)", integerItem(f.longestRouteFound)},
        {"diameter", "Durchmesser (Hops)", integerItem(f.diameter)},
        {"radius", "Radius (Hops)", integerItem(f.radius)},
        {"detour_pairs", "Paare mit Umweg", integerItem(f.detourPairs)},
        {"largest_detour", "Größter Umweg (Hops)", integerItem(f.largestDetour)},
    };
    for (const Row& row : rows) {
        auto* caption = new QStandardItem(QString::fromUtf8(row.caption));
        caption->setData(QString::fromLatin1(row.key), KeyRole);
        caption->setEditable(false);
        figures_->appendRow({caption, row.value});
    }

    // Sorting while filling would move every row appended.
    nodesView_->setSortingEnabled(false);
    for (const graph::NodeFigures& n : f.perNode) {
        QStandardItem* node = integerItem(n.node);
        // Sorted by the number still; the name only beside it.
        const size_t k = static_cast<size_t>(n.node);
        if (k < names.size())
            node->setText(TNode::caption(n.node, names[k].toStdString(), node->text()));
        nodes_->appendRow({node, integerItem(n.eccentricity), averageItem(n.averageHopsShortest),
                           integerItem(n.detours)});
    }
    nodesView_->setSortingEnabled(true);
    histogramchart::show(chart(), f);
    showNothingYet(false);
    shareRoom();
}

void StatisticsWindow::exportWithDialog(Picture kind)
{
    const PictureText& text = textOf(kind);
    QString title = QString::fromUtf8(text.button);
    title.chop(2);  // the " …" that says a dialog follows
    const QString suffix = QString::fromLatin1(text.suffix);
    // Named after the main window's network file.
    const QString network = parentWidget() ? parentWidget()->window()->windowFilePath() : QString();
    const QString path = savedialog::ask(this, title, savedialog::proposedName(network, QStringLiteral("verteilung"), suffix),
                                         QString::fromLatin1(text.filter), suffix);
    if (!path.isEmpty())
        exportTo(kind, path);
}

bool StatisticsWindow::exportTo(Picture kind, const QString& path)
{
    QString error;
    const bool written = kind == Picture::Png ? chartexport::writePng(*chartView_, path, error)
                                              : chartexport::writeSvg(*chartView_, path, error);
    if (!written)
        QMessageBox::warning(this, QStringLiteral("Export"),
                             QStringLiteral("Die Datei „%1“ konnte nicht geschrieben werden.\n%2")
                                 .arg(QDir::toNativeSeparators(path), error));
    return written;
}
