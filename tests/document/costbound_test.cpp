// Inputs that would cost a library the square of their size are refused at once, naming what
// is too large; the same shapes within the bounds still read.

#include "document/inputbounds.h"
#include "document/networkfile.h"
#include "graphmltext.h"
#include "graph/analysismemory.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QStringDecoder>

#include <string>

namespace {

using graphmltext::read;

// Appends whole pieces until the length is reached, then cuts to exactly that many bytes, so the
// last piece may be partial: "x y " at 6 bytes gives "x y x ". The piece must not be empty, or the
// loop would never end.
QByteArray repeated(const char* piece, qsizetype bytes)
{
    QByteArray text;
    while (text.size() < bytes)
        text += piece;
    return text.left(bytes);
}

struct TokenCase {
    const char* name;
    QByteArray (*token)(qsizetype bytes);  // a DOT token of about that many bytes
};

const TokenCase tokenCases[] = {
    {"a quoted label", [](qsizetype n) { return "a [label=\"" + repeated("x y ", n) + "\"]"; }},
    {"quoted strings joined by +",
     [](qsizetype n) { return "a [label=" + QByteArray("\"xy\" + ").repeated(n / 7) + "\"z\"]"; }},
    {"a block comment", [](qsizetype n) { return "/*" + repeated("* /", n) + "*/ a"; }},
    {"a line comment", [](qsizetype n) { return "// " + repeated("x ", n) + "\na"; }},
    {"a bare id", [](qsizetype n) { return repeated("abc_9", n); }},
    {"an HTML label", [](qsizetype n) { return "a [label=<<b>" + repeated("x ", n) + "</b>>]"; }},
};

QByteArray dotWith(const QByteArray& token)
{
    return "graph {\n" + token + "\nb -- c\n}\n";
}

TEST(CostBound, AnOverlongDotTokenIsRefusedAtOnceWithItsLine)
{
    for (const TokenCase& c : tokenCases) {
        SCOPED_TRACE(c.name);
        QElapsedTimer clock;
        clock.start();
        // 2 MiB is 32 times the bound of 65,536 bytes. The clock already runs while the text is
        // built, so the second allowed covers that too.
        const document::ReadResult over = read(dotWith(c.token(2 * 1024 * 1024)));
        EXPECT_LT(clock.elapsed(), 1000);
        EXPECT_FALSE(over.ok);
        EXPECT_TRUE(over.error.startsWith(QStringLiteral("Zeile 2: Ein einzelnes Wort des DOT-Texts"))) << over.error.toStdString();
        EXPECT_TRUE(over.error.contains(QStringLiteral("länger als 65.536 Bytes"))) << over.error.toStdString();
        // Within the bound the library reads it.
        const document::ReadResult within = read(dotWith(c.token(document::MaximumTokenBytes - 100)));
        EXPECT_TRUE(within.ok) << within.error.toStdString();
    }
}

QByteArray elementWith(int attributes, const char* format)
{
    QByteArray extra;
    // Names differ because XML forbids repeating one in an element. The ">" inside each value is
    // legal there, so a scan that ended the tag at the first ">" would count too few attributes.
    for (int i = 0; i < attributes; ++i)
        extra += " a" + QByteArray::number(i) + "=\"v>" + QByteArray::number(i) + "\"";
    // Compares the characters; == on the bare pointers would compare addresses.
    if (QByteArrayView(format) == "gexf")
        return "<?xml version=\"1.0\"?>\n<gexf xmlns=\"http://gexf.net/1.3\" version=\"1.3\"><graph>\n<nodes>"
               "<node id=\"0\"" + extra + "/></nodes><edges/></graph></gexf>\n";
    return "<?xml version=\"1.0\"?>\n<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\"><graph>"
           "<!-- <node a=\"1\" b=\"2\"> -->\n<node id=\"n0\"" + extra + "/></graph></graphml>\n";
}

TEST(CostBound, AnElementWithTooManyAttributesIsRefusedAtOnce)
{
    for (const char* format : {"graphml", "gexf"}) {
        SCOPED_TRACE(format);
        const QByteArray crowded = elementWith(50000, format);
        QElapsedTimer clock;
        clock.start();
        const document::ReadResult over = read(crowded);
        EXPECT_LT(clock.elapsed(), 1000);
        EXPECT_FALSE(over.ok);
        EXPECT_EQ(over.error, QStringLiteral("Zeile 3: Ein Element hat mehr als 256 Attribute; so viele hat keine "
                                             "Netzdatei, und sie werden nicht gelesen."));
        // UTF-16 is no way around it.
        QByteArray wide("\xFF\xFE", 2);
        const QString text = QString::fromUtf8(crowded);
        // The size is doubled because it counts 16-bit units, not bytes. utf16() gives the host's
        // byte order, which matches the mark FF FE on a little-endian machine.
        wide += QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        EXPECT_TRUE(document::crowdedElement(wide).has_value());
        // With its id the element has exactly MaximumAttributes attributes, the most that is still
        // accepted.
        EXPECT_FALSE(document::crowdedElement(elementWith(document::MaximumAttributes - 1, format)).has_value());
    }
}

TEST(CostBound, TheUpFrontCheckCountsLinksAndTheLayoutAndNeverContradictsItself)
{
    // {a0 … a2999} -- {b0 … b2999}: 6,000 nodes, nine million links.
    const QString links = document::analysisTooLarge(6000, uint64_t{1} << 30, 9000000);
    EXPECT_TRUE(links.startsWith(QStringLiteral("Das Netz hat 6.000 Nodes und 9.000.000 Verbindungen; ihre Analyse "
                                                "bräuchte etwa ")))
        << links.toStdString();
    // Nine million links must add more than 32 bytes each, 288,000,000 bytes in all, to what the
    // nodes need alone.
    EXPECT_GT(graph::analysisMemory(6000, 9000000), graph::analysisMemory(6000) + uint64_t{9000000} * 32);
    // Without positions the layout's pairs count too.
    const uint64_t analysisOnly = graph::analysisMemory(20000, 30000);
    // The memory offered is exactly what the analysis needs, so only the layout can tip it over;
    // without the layout, the same figures just fit.
    const QString laidOut = document::analysisTooLarge(20000, analysisOnly, 30000, true);
    EXPECT_TRUE(laidOut.startsWith(QStringLiteral("Das Netz hat 20.000 Nodes ohne Positionen und 30.000 Verbindungen; "
                                                  "ihre Anordnung und Analyse bräuchte etwa ")))
        << laidOut.toStdString();
    EXPECT_EQ(document::analysisTooLarge(20000, analysisOnly, 30000, false), QString());
    // Needed just above what there is: the figures show the difference.
    const uint64_t needed = graph::analysisMemory(6000, 100);
    const QString close = document::analysisTooLarge(6000, needed - 3 * (uint64_t{1} << 20), 100);
    // Skips the 5 characters of "etwa " to reach the figure. A missing word gives -1 + 5 = 4,
    // which the assertion below catches before the text is cut; "höchstens " works likewise with
    // 10.
    const qsizetype about = close.indexOf(QStringLiteral("etwa ")) + 5;
    const qsizetype most = close.indexOf(QStringLiteral("höchstens ")) + 10;
    ASSERT_GT(about, 5);
    ASSERT_GT(most, 10);
    // Each figure runs up to the next space, so the numbers are compared without their units. They
    // must differ though the need exceeds the limit by only 3 MiB.
    EXPECT_NE(close.mid(about, close.indexOf(QLatin1Char(' '), about + 1) - about),
              close.mid(most, close.indexOf(QLatin1Char(' '), most + 1) - most))
        << close.toStdString();
}

}  // namespace
