// Files, streams and paths made to do harm: each is refused with one line that says why,
// at a cost that stays proportional to the input, and nothing they point at is destroyed.

#include "document/dtdscan.h"
#include "document/localpath.h"
#include "document/messagetext.h"
#include "document/networkfile.h"
#include "document/outputfile.h"
#include "graph/analysismemory.h"
#include "graphmltext.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <string>
#include <thread>

using graphmltext::node;
using graphmltext::read;

namespace {

// Each level costs seven characters, three to open and four to close. A depth of 200,000 therefore
// makes about 1.4 MB, far below the 64 MiB limit, so it is the depth that gets such a file refused
// and not its size.
std::string nested(int depth, const std::string& inside)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    text += inside;
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    return text;
}

// A body line with `hole` in place of the thing where deep nesting goes.
struct NestingPlace {
    const char* name;
    // Kept per place because a key's default stands in the line of keys and not in the body.
    std::string keys;
    std::string body;
};

// The hole goes into each spot where the reader treats text differently: values it uses, a
// default, data it skips, the inside of an edge and an unknown element. In the default's case the
// node is built with an empty x, which leaves that field out, so the default of d9 has to supply
// it.
std::vector<NestingPlace> nestingPlaces(const std::string& hole)
{
    const std::string keys = graphmltext::standardKeys;
    return {
        {"x", keys, "<node id=\"a\"><data key=\"d1\">" + hole + "</data><data key=\"d2\">1</data></node>"},
        {"y", keys, "<node id=\"a\"><data key=\"d1\">1</data><data key=\"d2\">" + hole + "</data></node>"},
        {"size", keys, "<node id=\"a\"><data key=\"d1\">1</data><data key=\"d2\">1</data><data key=\"d3\">" + hole +
                           "</data></node>"},
        {"cells", keys, "<data key=\"d0\">" + hole + "</data>"},
        {"a key's default",
         keys + "<key id=\"d9\" for=\"node\" attr.name=\"x\" attr.type=\"int\"><default>" + hole + "</default></key>",
         node("a", "", "1")},
        {"data the reader passes over", keys, "<node id=\"a\"><data key=\"other\">" + hole +
                                                  "</data><data key=\"d1\">1</data><data key=\"d2\">1</data></node>"},
        {"inside an edge", keys, node("a", "1", "1") + node("b", "2", "2") + "<edge source=\"a\" target=\"b\">" +
                                     hole + "</edge>"},
        {"an unknown element in the graph", keys, hole},
    };
}

TEST(DeepNesting, IsRefusedWhereverItStandsWithoutRecursion)
{
    // Deep enough to overflow the stack of a reader that recursed for every level.
    for (const NestingPlace& place : nestingPlaces(nested(200000, "1"))) {
        // Names the place in a failure message, as all of them run through the same expectations.
        SCOPED_TRACE(place.name);
        const document::ReadResult result = read(graphmltext::document({place.body}, place.keys));
        EXPECT_FALSE(result.ok);
        // The number in the message is taken from the constant, so changing the limit does not
        // break this test.
        EXPECT_TRUE(result.error.contains(QStringLiteral("tiefer als %1 Ebenen verschachtelt").arg(document::MaximumNesting)))
            << result.error.toStdString();
    }
}

TEST(DeepNesting, WithinTheLimitTheTextOfEveryLevelCounts)
{
    // Just within the limit, wherever it stands.
    const int depth = document::MaximumNesting - 1;
    // The hole stands for positions and for the size, so its text has to be valid as each of them.
    // The limit cannot count from the root here: a value in data already has graphml, graph, node
    // and data above it, and with MaximumNesting - 1 levels more it would be past the limit.
    for (const NestingPlace& place : nestingPlaces(nested(depth, "20"))) {
        SCOPED_TRACE(place.name);
        if (std::string(place.name) == "cells")
            continue;  // one value is not 500
        const document::ReadResult result = read(graphmltext::document({place.body}, place.keys));
        EXPECT_TRUE(result.ok) << result.error.toStdString();
    }
    // The text of a value is joined in document order across its child elements: 1 from the first
    // b, 2 from between the elements, 3 from the b inside i, which gives 123.
    const document::ReadResult split =
        read(graphmltext::document({"<node id=\"a\"><data key=\"d1\"><b>1</b>2<i><b>3</b></i></data>"
                                    "<data key=\"d2\">4</data></node>"}));
    ASSERT_TRUE(split.ok) << split.error.toStdString();
    EXPECT_EQ(graphmltext::pixels(split).nodes.at(0).x, 123);
}

const std::string GraphMlStart = "<graphml xmlns=\"http://graphml.graphdrawing.org/xmlns\">";

std::string withDoctype(const std::string& doctype, const std::string& x = "1")
{
    return "<?xml version=\"1.0\"?>\n" + doctype + "\n" + GraphMlStart + graphmltext::standardKeys +
           "<graph edgedefault=\"undirected\">" + node("a", x, "2") + "</graph></graphml>\n";
}

using Kind = document::DtdDeclaration::Kind;

// The text is kept as bytes because some cases are not UTF-8. The expected result holds the kind
// and the line on which the offending declaration starts, counted from 1.
struct DtdCase {
    const char* name;
    QByteArray text;
    document::DtdDeclaration found;  // None: the file reads
};

QByteArray utf16(const std::string& text)
{
    // The XML declaration in these texts names no encoding, so the byte order mark is what tells a
    // reader that this is UTF-16.
    QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    return encoder.encode(QString::fromStdString(text));
}

QByteArray bytes(const std::string& text)
{
    return QByteArray::fromStdString(text);
}

std::vector<DtdCase> dtdCases()
{
    // With the 100,000 references below, 4,000 characters grow to 400 million, from a file of
    // about 300 kB. Its size alone would not get it refused.
    const std::string many = "<!DOCTYPE graphml [<!ENTITY a \"" + std::string(4000, '1') + "\">]>";
    std::string uses;
    for (int i = 0; i < 100000; ++i)
        uses += "&a;";
    // Parameter entities are expanded inside the doctype itself, so here the growth would come
    // before the first element is reached.
    std::string parameterUses;
    for (int i = 0; i < 100000; ++i)
        parameterUses += "%p;";
    return {
        {"a general entity used 100,000 times", bytes(withDoctype(many, uses)), {Kind::Entity, 2}},
        {"a parameter entity expanded inside the declaration",
         bytes(withDoctype("<!DOCTYPE graphml [<!ENTITY % p \"<!-- " + std::string(4000, 'x') + " -->\">" +
                           parameterUses + "]>")),
         {Kind::Entity, 2}},
        {"an external entity", bytes(withDoctype("<!DOCTYPE graphml [<!ENTITY e SYSTEM \"geheim.txt\">]>", "&e;")),
         {Kind::Entity, 2}},
        {"after declarations, comments and literals that hold ] and >",
         bytes(withDoctype("<!DOCTYPE graphml SYSTEM \"a]>b.dtd\" [\n<!-- ]> -->\n<?pi ]>?>\n"
                           "<!NOTATION n SYSTEM \"]>\">\n<!ENTITY a \"1\">\n]>",
                           "&a;")),
         {Kind::Entity, 6}},
        {"in a file of UTF-16", utf16(withDoctype("<!DOCTYPE graphml [<!ENTITY a \"1\">]>", "&a;")), {Kind::Entity, 2}},
        {"in a file of ISO-8859-1",
         bytes("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" +
               withDoctype("<!DOCTYPE graphml [<!ENTITY a \"\xE4\">]>", "&a;").substr(21)),
         {Kind::Entity, 2}},
        {"behind a declaration the scan does not know",
         bytes(withDoctype("<!DOCTYPE graphml [<![INCLUDE[ <!ENTITY a \"1\"> ]]>]>", "&a;")), {Kind::Entity, 2}},
        {"a long default source and target for every edge",
         bytes(withDoctype("<!DOCTYPE graphml [\n<!ATTLIST edge source CDATA \"" + std::string(4000, 'a') +
                           "\" target CDATA #FIXED 'b'>]>")),
         {Kind::AttributeDefault, 3}},
        {"no default: element and attribute declarations",
         bytes(withDoctype("<!DOCTYPE graphml [<!ELEMENT graphml ANY><!ATTLIST graphml v CDATA #IMPLIED>]>")), {}},
        {"no entity: an external subset only", bytes(withDoctype("<!DOCTYPE graphml SYSTEM \"graphml.dtd\">")), {}},
        {"no entity: the words in a comment and in character data, no declaration",
         bytes(withDoctype("<!-- <!ENTITY a \"1\"> -->", "<![CDATA[1]]><!-- <!ENTITY -->")), {}},
    };
}

TEST(DtdDeclarations, ThatAmplifyAreRefusedBeforeTheReaderExpandsAny)
{
    for (const DtdCase& c : dtdCases()) {
        SCOPED_TRACE(c.name);
        // The scan is checked by itself first and then through the reader, so a failure shows
        // whether the scan missed the declaration or the reader ignored its answer.
        EXPECT_TRUE(document::amplifyingDeclaration(c.text) == c.found);
        const document::ReadResult result = read(c.text);
        // A doctype without entities or attribute defaults is no reason to refuse: the file must
        // then read as usual.
        if (c.found.kind == Kind::None) {
            EXPECT_TRUE(result.ok) << result.error.toStdString();
            continue;
        }
        EXPECT_FALSE(result.ok);
        const QString what = c.found.kind == Kind::Entity ? QStringLiteral("deklariert Entitäten")
                                                          : QStringLiteral("gibt Attributen Vorgabewerte");
        EXPECT_EQ(result.error, QStringLiteral("Zeile %1: Die Dokumenttypdeklaration %2; eine GraphML-Datei braucht "
                                               "keine, und diese werden nicht gelesen.")
                                    .arg(c.found.line)
                                    .arg(what));
    }
}

// A stream that never ends, as /dev/zero or an endless pipe.
class EndlessDevice : public QIODevice {
public:
    EndlessDevice() { open(QIODevice::ReadOnly); }
    // A sequential device has no size to ask for beforehand, so the limit can only take effect
    // while reading.
    bool isSequential() const override { return true; }
    // Counts what was fetched from the device, which can be more than the reader has asked for so
    // far, as QIODevice fills a buffer of its own.
    qint64 given = 0;

protected:
    qint64 readData(char* data, qint64 size) override
    {
        // Fills the whole request each time and never reports an end, so only the reader's own
        // limit can stop the reading.
        std::fill_n(data, size, ' ');
        given += size;
        return size;
    }
    // QIODevice declares this pure virtual, so it has to be here; -1 reports an error.
    qint64 writeData(const char*, qint64) override { return -1; }
};

TEST(InputSize, AStreamWithoutEndIsRefusedOncePastTheLimit)
{
    EndlessDevice endless;
    const document::ReadResult result = document::readNetwork(endless);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, QStringLiteral("Sie ist größer als 64 MiB; so groß ist keine Netzdatei."));
    // The 64 KiB on top leave room for reading in blocks and for QIODevice's buffer. A reader that
    // went on well past the limit would fail here.
    EXPECT_LE(endless.given, document::MaximumFileBytes + 64 * 1024);
}

TEST(InputSize, AFileBeyondTheLimitIsRefusedBeforeAByteIsRead)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("riesig.graphml"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Sparse: no disk space, and a reader that read it would find only zero bytes.
    ASSERT_TRUE(file.resize(document::MaximumFileBytes * 3));
    file.close();
    const document::ReadResult result = document::readNetworkFile(path);
    EXPECT_FALSE(result.ok);
    // Three times 64 MiB is 192 MiB. The size can be named because a regular file has one, unlike
    // the endless stream above. Just the end is compared, since the message does not begin with
    // this sentence.
    EXPECT_TRUE(result.error.endsWith(QStringLiteral("Sie ist mit 192 MiB größer als 64 MiB; so groß ist keine Netzdatei.")))
        << result.error.toStdString();
}

TEST(InputSize, ANetworkTooLargeToAnalyseSaysWhatItWouldNeed)
{
    // An empty text means that the analysis fits into memory.
    EXPECT_EQ(document::analysisTooLarge(1000, graph::analysisMemory(1000)), QString());
    // 300,000 nodes squared are 90 billion table cells; at 32 bytes for a std::string, usual on
    // 64-bit systems, that is about 2.6 TiB, hence the unit expected below. The second argument
    // supplies the bound the message ends with. For 1,500 MiB that is 1.46 GiB, shown rounded and
    // with a German comma as 1,5.
    const QString message = document::analysisTooLarge(300000, uint64_t{16} << 30);
    EXPECT_TRUE(document::analysisTooLarge(30000, uint64_t{1500} << 20).contains(QStringLiteral("höchstens 1,5 GiB.")));
    EXPECT_TRUE(message.startsWith(QStringLiteral("Das Netz hat 300.000 Nodes; ihre Analyse bräuchte etwa ")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral(" TiB Speicher")) && message.endsWith(QStringLiteral("höchstens 16 GiB.")))
        << message.toStdString();
    // The need grows with the table, nodes squared, from what the table itself takes.
    EXPECT_GT(graph::analysisMemory(20000), uint64_t{20000} * 20000 * sizeof(std::string));
    // 14,143 squared, doubled, is 400,048,898, just above 20,000 squared with 400,000,000. An
    // estimate that grew faster than the square of the nodes would break this bound.
    EXPECT_LT(graph::analysisMemory(20000), 2 * graph::analysisMemory(14143));
}

TEST(Messages, ShowEveryCharacterThatWouldBreakOrTurnTheLineEscaped)
{
    struct Case {
        const char* name;
        QString text;
        QString shown;
    };
    const Case cases[] = {
        {"line feed and tab", QStringLiteral("a\nb\tc"), QStringLiteral("a\\u000Ab\\u0009c")},
        {"escape and delete", QStringLiteral("\x1B[31m\x7F"), QStringLiteral("\\u001B[31m\\u007F")},
        {"C1: next line and CSI", QString(QChar(0x85)) + QChar(0x9B), QStringLiteral("\\u0085\\u009B")},
        {"line and paragraph separator", QString(QChar(0x2028)) + QChar(0x2029), QStringLiteral("\\u2028\\u2029")},
        {"right-to-left override", QString(QChar(0x202E)) + QStringLiteral("txt"), QStringLiteral("\\u202Etxt")},
        {"letters, umlauts and signs as they are", QStringLiteral("Größe ä – €"), QStringLiteral("Größe ä – €")},
        {"a character beyond the BMP as it is", QString::fromUtf8("\xF0\x9F\x98\x80"), QString::fromUtf8("\xF0\x9F\x98\x80")},
        {"a byte of a name that is not UTF-8", document::pathFromBytes("netz\xFF.graphml"), QStringLiteral("netz\\xFF.graphml")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(document::escapedText(c.text), c.shown);
    }
    // The node has no y, which makes the reader refuse it and quote its id. That id holds U+0085
    // and U+2028 as UTF-8 bytes, so this checks that the reader's messages do go through the
    // escaping.
    const document::ReadResult result =
        read(graphmltext::document({node(std::string("a\xC2\x85") + "b\xE2\x80\xA8" + "c", "1", "")}));
    ASSERT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains(QStringLiteral("„a\\u0085b\\u2028c“"))) << result.error.toStdString();
}

TEST(LocalPath, EveryNameComesBackAsTheBytesItHad)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QString shown;
    };
    // Each byte of an invalid sequence is kept and shown by itself. ED A0 80 would encode the
    // surrogate D800, and F4 90 80 80 would be 110000, one past the last code point. Some literals
    // are split, as in "\xDF" "e", because e and b are hex digits and would otherwise be taken
    // into the escape.
    const Case cases[] = {
        {"UTF-8", "Netz Größe.graphml", QStringLiteral("Netz Größe.graphml")},
        {"a Latin-1 umlaut", "Gr\xF6\xDF" "e", QStringLiteral("Gr\\xF6\\xDFe")},
        {"an overlong slash", "a\xC0\xAF" "b", QStringLiteral("a\\xC0\\xAFb")},
        {"an encoded surrogate", "\xED\xA0\x80", QStringLiteral("\\xED\\xA0\\x80")},
        {"a sequence cut short", "x\xE2\x82", QStringLiteral("x\\xE2\\x82")},
        {"beyond Unicode", "\xF4\x90\x80\x80", QStringLiteral("\\xF4\\x90\\x80\\x80")},
        {"four bytes, valid", "\xF0\x90\x80\x80", QString::fromUtf8("\xF0\x90\x80\x80")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = document::pathFromBytes(c.bytes);
        EXPECT_EQ(document::pathBytes(path), c.bytes);
        EXPECT_EQ(document::escapedText(path), c.shown);
        // The expected answer follows from the text shown: a \x in it means that at least one byte
        // was not valid UTF-8.
        EXPECT_EQ(document::hasForeignBytes(path), c.shown.contains(QStringLiteral("\\x")));
    }
    // U+10080 is a pair whose second half looks like a kept byte; it is a character.
    const QString pair = QString::fromUcs4(U"\U00010080");
    EXPECT_EQ(document::pathBytes(pair), pair.toUtf8());
    EXPECT_FALSE(document::hasForeignBytes(pair));
}

// A scratch folder holding a file whose name is not UTF-8.
TEST(LocalPath, ANameThatIsNotUtf8OpensItsFileAndShowsItsBytes)
{
    QTemporaryDir dir;
    // The name is put together as bytes, since converting a QString to UTF-8 could not give a lone
    // FF.
    const QByteArray bytes = QFile::encodeName(dir.path()) + "/netz\xFF.graphml";
    const QByteArray text = graphmltext::written(document::Network{{{5, 6, 20}}, {}, std::vector<int32_t>(500, 9), {}});
    // The file is made with plain system calls, so the test does not depend on the path conversion
    // it checks.
    const int fd = ::open(bytes.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, text.constData(), static_cast<size_t>(text.size())), text.size());
    ::close(fd);

    const document::ReadResult result = document::readNetworkFile(document::pathFromBytes(bytes));
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(graphmltext::pixels(result).nodes.at(0).x, 5);

    // One more foreign byte gives a name that does not exist. The message must show both bytes
    // escaped.
    const document::ReadResult missing = document::readNetworkFile(document::pathFromBytes(bytes + "\xFE"));
    EXPECT_EQ(missing.error, QStringLiteral("Die Datei „%1/netz\\xFF.graphml\\xFE“ lässt sich nicht öffnen: Es gibt sie nicht.")
                                 .arg(QDir::toNativeSeparators(dir.path())));
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened looks the same as an empty one, so comparisons should expect
    // some text.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeWhole(const QString& path, const QByteArray& bytes, QString* reason = nullptr)
{
    document::OutputFile out(path);
    // The order is fixed: open, write, commit, and the first step to fail ends the chain. The
    // reason is fetched while the object still exists.
    const bool ok = out.open() && out.write(bytes) && out.commit();
    if (reason)
        *reason = out.reason();
    return ok;
}

mode_t kindOf(const QString& path)
{
    struct stat info {};
    // lstat looks at the name itself, so a symbolic link is reported as a link and not as its
    // target. A result of 0, for a missing name, matches none of the kinds.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
}

TEST(OutputFile, ARegularFileIsReplacedWholeAndALinkKeepsPointingAtIt)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("tabelle.csv"));
    const QString link = dir.filePath(QStringLiteral("verweis.csv"));
    ASSERT_TRUE(writeWhole(target, "alt"));
    ASSERT_TRUE(QFile::link(target, link));
    ASSERT_TRUE(writeWhole(link, "neu"));
    // Renaming a new file over the link's own name would leave a regular file here and the target
    // with its old text.
    EXPECT_EQ(kindOf(link), S_IFLNK);
    EXPECT_EQ(contents(target), "neu");
    // A link to nothing yet makes its target.
    const QString dangling = dir.filePath(QStringLiteral("ins-leere.csv"));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("neu.csv")), dangling));
    ASSERT_TRUE(writeWhole(dangling, "da"));
    EXPECT_EQ(kindOf(dangling), S_IFLNK);
    EXPECT_EQ(contents(dir.filePath(QStringLiteral("neu.csv"))), "da");
}

TEST(OutputFile, ANamedPipeIsWrittenDirectlyAndStaysAPipe)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("rohr"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QByteArray got;
    // A pipe needs both ends at once, so the reading runs in a thread of its own while this one
    // writes.
    std::thread reader([&] {
        QFile in(fifo);
        if (in.open(QIODevice::ReadOnly))
            got = in.readAll();
    });
    // Linux gives a pipe 64 KiB by default, so the data passes through in several portions, and
    // the writer has to carry on after each.
    const QByteArray table(200000, 'x');  // more than a pipe holds at once
    EXPECT_TRUE(writeWhole(fifo, table));
    // The join must come before got is looked at, as the other thread writes to it until then.
    reader.join();
    EXPECT_EQ(got, table);
    EXPECT_EQ(kindOf(fifo), S_IFIFO);
    // QDir lists pipes, sockets and devices only with the System flag. The single entry shows that
    // no temporary file was left beside the pipe.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), QStringList{QStringLiteral("rohr")});
}

TEST(OutputFile, AFileWithSeveralNamesIsWrittenInPlaceOnlyOnCommit)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("tabelle.csv"));
    const QString other = dir.filePath(QStringLiteral("zweiter-name.csv"));
    ASSERT_TRUE(writeWhole(target, "alter, langer Text"));
    // A hard link: both names lead to the same inode. Renaming a new file over one of them would
    // leave the other with the old text.
    ASSERT_EQ(::link(QFile::encodeName(target).constData(), QFile::encodeName(other).constData()), 0);
    {
        // Written but cancelled: the target must not have been touched yet, or the old text would
        // be gone.
        document::OutputFile cancelled(target);
        ASSERT_TRUE(cancelled.open() && cancelled.write("halb"));
        cancelled.cancel();
    }
    EXPECT_EQ(contents(other), "alter, langer Text");
    // The new text is shorter than the old, so the file has to be cut as well: written over
    // without that, it would read "neuer, langer Text".
    ASSERT_TRUE(writeWhole(target, "neu"));
    EXPECT_EQ(contents(other), "neu");
    EXPECT_EQ(contents(target), "neu");
}

TEST(OutputFile, AReplacedFileKeepsItsPermissions)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("tabelle.csv"));
    ASSERT_TRUE(writeWhole(target, "alt"));
    const QByteArray name = QFile::encodeName(target);
    // 0604 lets others read but not the group, which is not what a newly created file normally
    // gets, so the mode can only have been carried over.
    ASSERT_EQ(::chmod(name.constData(), 0604), 0);
    struct stat before {};
    ASSERT_EQ(::stat(name.constData(), &before), 0);
    ASSERT_TRUE(writeWhole(target, "neu"));
    struct stat after {};
    ASSERT_EQ(::stat(name.constData(), &after), 0);
    // A different inode proves that a new file took the place of the old one. With writing in
    // place, the checks below would prove nothing.
    EXPECT_NE(after.st_ino, before.st_ino);
    // The mask covers the setuid, setgid and sticky bits as well as the nine permission bits.
    EXPECT_EQ(after.st_mode & 07777, 0604u);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(contents(target), "neu");
}

TEST(OutputFile, APipeNobodyReadsIsRefusedOrWaitedForAfterSayingSoOnce)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("rohr"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // As the window writes: refused, rather than the window waiting.
    QString reason;
    EXPECT_FALSE(document::OutputFile::writeAll(fifo, "1,2\r\n", reason));
    EXPECT_EQ(reason, QStringLiteral("Aus der benannten Pipe liest niemand."));

    int notices = 0;
    QByteArray got;
    std::thread reader;
    document::OutputFile out(fifo);
    // The reader is started from within the notice, so the pipe gets its other end only after the
    // notice has been given. That open then succeeds shows that it waited instead of giving up.
    out.setWaitNotice([&] {
        ++notices;
        reader = std::thread([&] {
            QFile in(fifo);
            if (in.open(QIODevice::ReadOnly))
                got = in.readAll();
        });
    });
    EXPECT_TRUE(out.open() && out.write("1,2\r\n") && out.commit());
    reader.join();
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(got, "1,2\r\n");
}

TEST(OutputFile, EveryReasonIsGerman)
{
    // Linux numbers its errors up to 133. If a reason contained the system's own text for the
    // number, that error would lack a German one.
    for (int error = 1; error < 134; ++error) {
        const QString reason = document::systemErrorText(error);
        SCOPED_TRACE(error);
        EXPECT_FALSE(reason.contains(QString::fromLocal8Bit(std::strerror(error)))) << reason.toStdString();
    }
    EXPECT_EQ(document::systemErrorText(EINTR), QStringLiteral("Der Vorgang wurde unterbrochen."));
}

TEST(OutputFile, AFullDeviceReportsWhyAndStaysADevice)
{
    // Creating a device node is a privileged operation, so ordinary runs skip this test.
    if (geteuid() != 0)
        GTEST_SKIP() << "making a device node needs root";
    QTemporaryDir dir;
    // The kernel's "full" device, made here: every write fails with ENOSPC.
    const QString full = dir.filePath(QStringLiteral("voll"));
    ASSERT_EQ(::mknod(QFile::encodeName(full).constData(), S_IFCHR | 0600, makedev(1, 7)), 0);
    QString reason;
    EXPECT_FALSE(writeWhole(full, "1,2\r\n", &reason));
    EXPECT_EQ(reason, QStringLiteral("Auf dem Datenträger ist kein Platz mehr."));
    // Neither the node nor its folder may change: a regular file put in its place, or a temporary
    // one beside it, would show in these two checks.
    EXPECT_EQ(kindOf(full), S_IFCHR);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), QStringList{QStringLiteral("voll")});
}

TEST(OutputFile, ASocketTakesNothingAndStaysASocket)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sock"));
    // Binding creates the socket's name in the folder. There is no call to listen, so nobody can
    // connect to it.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    // sun_path is a small fixed array. Strictly less leaves room for the closing zero byte, which
    // is there because the address was zeroed.
    ASSERT_LT(static_cast<size_t>(name.size()), sizeof(address.sun_path));
    std::copy(name.begin(), name.end(), address.sun_path);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    QString reason;
    EXPECT_FALSE(writeWhole(path, "x", &reason));
    ::close(fd);
    EXPECT_TRUE(reason.startsWith(QStringLiteral("Dort nimmt niemand etwas an"))) << reason.toStdString();
    // Closing the descriptor does not remove the name, so it can still be looked at here.
    EXPECT_EQ(kindOf(path), S_IFSOCK);
}

TEST(OutputFile, AFolderOrANameThatIsNotUtf8IsRefusedWithTheReason)
{
    QTemporaryDir dir;
    QString reason;
    EXPECT_FALSE(writeWhole(dir.path(), "x", &reason));
    EXPECT_EQ(reason, QStringLiteral("Das ist ein Ordner."));
    // Reading accepts such a name, as the LocalPath test shows, but writing refuses it.
    const QString foreign = document::pathFromBytes(QFile::encodeName(dir.path()) + "/t\xFF.csv");
    EXPECT_FALSE(writeWhole(foreign, "x", &reason));
    EXPECT_TRUE(reason.startsWith(QStringLiteral("Ihr Name ist kein gültiges UTF-8"))) << reason.toStdString();
    // Neither refusal may leave a file behind, not even a temporary one.
    EXPECT_TRUE(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot));
}

TEST(OutputFile, AFileSizeLimitGivesTheReason)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("netz.graphml"));
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard one stays, so the old value can be set again
    // without privileges.
    small.rlim_cur = 4096;
    // By default this signal ends the process. Ignored, it lets the write fail with EFBIG, which
    // is the error under test.
    auto* previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString reason;
    const bool written = writeWhole(path, QByteArray(10000, 'x'), &reason);
    // Limit and signal are restored before the first expectation, so that a failing check neither
    // leaves them changed nor has its own output cut off by the limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);
    EXPECT_FALSE(written);
    EXPECT_EQ(reason, QStringLiteral("Die Datei würde größer, als die Grenze für Dateigrößen erlaubt."));
    // 10,000 bytes do not fit into 4,096, and the part that did must not remain under the file's
    // name.
    EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
