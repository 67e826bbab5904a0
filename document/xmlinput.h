#pragma once
// The XML formats' common reading: one QXmlStreamReader over the whole document, elements
// read or passed over by loops (no recursion, however deep a file nests) and refused beyond
// MaximumNesting levels, and the first fault kept as the reader's message.

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QXmlStreamReader>

#include <functional>

namespace document {

// "Zeile 7: fault", or the fault alone where there is no line.
QString atLine(qint64 line, const QString& fault);
// A text from inside a file quoted for a message, cut short, so that no file makes a
// message long.
QString quotedFromFile(QStringView text);

struct Drawing;
struct ReadResult;
// A reader's outcome: the drawing when `ok`, else `error`.
ReadResult readOutcome(bool ok, Drawing& drawing, const QString& error);

class XmlInput {
public:
    explicit XmlInput(const QByteArray& data) : xml(data) {}

    // Keeps the first fault; returns false, for `return fail(...)`.
    bool fail(qint64 line, const QString& fault);
    // The stream reader's own fault: a truncated document or not XML.
    bool failXml();
    // Reads the current element's text, that of its children included; false on an XML
    // error or nesting deeper than MaximumNesting.
    bool readText(QString& text);
    // Passes over the current element and everything inside it, likewise.
    bool skipElement();
    // Passes over the current element likewise, calling `atStart` at every element inside it;
    // false as soon as it returns false. `atStart` may read that element through (readText).
    bool walkElement(const std::function<bool()>& atStart);
    // Elements nested deeper than MaximumNesting.
    bool failNesting();
    // Reads the rest of the document after the root element: it must still be XML.
    bool finish();

    const QString& error() const { return error_; }

    QXmlStreamReader xml;

private:
    bool readNested(QString* text, const std::function<bool()>* atStart = nullptr);
    QString error_;
};

}  // namespace document
