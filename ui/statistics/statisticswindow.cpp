#include "statisticswindow.h"

#include "chartexport.h"
#include "histogramchart.h"
#include "ui/files/savedialog.h"

#include <QAction>
#include <QChartView>
#include <QDir>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

namespace {

QString integerText(qint64 v)
{
    return QLocale().toString(v);
}

// Two decimals, as the analysis table shows its averages.
QString averageText(double v)
{
    return QLocale().toString(v, 'f', 2);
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
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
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
    resize(920, 600);
    // Closed with Escape, as a dialog is; it opens again with its button.
    auto* closing = new QAction(this);
    closing->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(closing, &QAction::triggered, this, &QWidget::close);
    addAction(closing);

    figures_ = new QStandardItemModel(0, 2, this);
    figures_->setHorizontalHeaderLabels({QStringLiteral("Kennzahl"), QStringLiteral("Wert")});
    nodes_ = new QStandardItemModel(0, 4, this);
    nodes_->setHorizontalHeaderLabels({QStringLiteral("Node"), QStringLiteral("Exzentrizität"),
                                       QStringLiteral("Mittlere Hops der kürzesten Routen"),
                                       QStringLiteral("Umwege")});
    // By the numbers, not by their texts: 10 after 9, and 1.234 after 999.
    nodes_->setSortRole(ValueRole);

    QTableView* figuresView = tableFor(figures_, this);
    figuresView->setObjectName(QStringLiteral("Kennzahlen"));
    nodesView_ = tableFor(nodes_, this);
    nodesView_->setObjectName(QStringLiteral("KennzahlenJeKnoten"));
    nodesView_->setSortingEnabled(true);
    nodesView_->sortByColumn(0, Qt::AscendingOrder);

    chartView_ = new QChartView(histogramchart::create(), this);
    chartView_->setObjectName(QStringLiteral("Verteilung"));
    chartView_->setMinimumSize(420, 300);

    note_ = new QLabel(this);
    note_->setWordWrap(true);
    note_->setText(QStringLiteral("Die Tabelle zählt die Routen, die die Suche findet; sie müssen nicht die "
                                  "kürzesten sein. Umwege: Paare, deren gefundene Route länger ist als die kürzeste."));

    auto* layout = new QGridLayout(this);
    layout->addWidget(figuresView, 0, 0);
    layout->addWidget(nodesView_, 1, 0);
    layout->addWidget(chartView_, 0, 1, 2, 1);
    auto* buttons = new QHBoxLayout;
    for (Picture kind : {Picture::Png, Picture::Svg}) {
        auto* button = new QPushButton(QString::fromUtf8(textOf(kind).button), this);
        connect(button, &QPushButton::clicked, this, [this, kind] { exportWithDialog(kind); });
        buttons->addWidget(button);
    }
    buttons->addStretch();
    layout->addWidget(note_, 2, 0);
    layout->addLayout(buttons, 2, 1);
    layout->setColumnStretch(1, 1);
    for (QWidget* w : std::initializer_list<QWidget*>{figuresView, nodesView_, chartView_})
        w->setAccessibleName(w->objectName());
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
        if (k < names.size() && !names[k].isEmpty())
            node->setText(QStringLiteral("%1 „%2“").arg(node->text(), names[k]));
        nodes_->appendRow({node, integerItem(n.eccentricity), averageItem(n.averageHopsShortest),
                           integerItem(n.detours)});
    }
    nodesView_->setSortingEnabled(true);
    histogramchart::show(chart(), f);
}

void StatisticsWindow::exportWithDialog(Picture kind)
{
    const PictureText& text = textOf(kind);
    QString title = QString::fromUtf8(text.button);
    title.chop(2);  // the " …" that says a dialog follows
    const QString path = savedialog::ask(this, title, QString(), QString::fromLatin1(text.filter),
                                         QString::fromLatin1(text.suffix));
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
