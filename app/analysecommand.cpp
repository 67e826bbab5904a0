#include "analysecommand.h"

#include "document/networkfile.h"
#include "document/tablecsv.h"
#include "graph/analysis.h"

#include <QDir>
#include <QLocale>
#include <QSaveFile>

#include <cstdio>

namespace {

int fail(QString message)
{
    // One line, whatever a file name holds.
    for (QChar& c : message)
        if (c.unicode() < 0x20)
            c = QLatin1Char(' ');
    std::fputs((message + QLatin1Char('\n')).toUtf8().constData(), stderr);
    return 1;
}

}  // namespace

int runAnalyseCommand(const QString& file, const QString& output)
{
    const document::ReadResult read = document::readNetworkFile(file);
    if (!read.ok)
        return fail(read.error);

    graph::Nodes nodes;
    document::toGraph(read.network, nodes);
    graph::PathSearch search(nodes);
    graph::ResultTable table;
    const QString separator = QLocale::system().decimalPoint();
    graph::runAnalysis(nodes, search, table, separator.toStdString());
    const QByteArray csv = document::tableCsv(table).toUtf8();

    if (output.isEmpty()) {
        const bool written = std::fwrite(csv.constData(), 1, static_cast<size_t>(csv.size()), stdout) ==
                             static_cast<size_t>(csv.size());
        if (std::fflush(stdout) != 0 || !written)
            return fail(QStringLiteral("Die Tabelle lässt sich nicht auf die Standardausgabe schreiben."));
        return 0;
    }
    QSaveFile out(output);
    if (!out.open(QIODevice::WriteOnly) || out.write(csv) != csv.size() || !out.commit())
        return fail(QStringLiteral("Die Tabelle lässt sich nicht nach „%1“ schreiben.")
                        .arg(QDir::toNativeSeparators(output)));
    return 0;
}
