/*
 * Reads XML through one stream reader and keeps the first fault as the message. readText,
 * skipElement and walkElement are all readNested with different arguments: each expects the reader
 * on a start element and leaves it on the matching end element when it succeeds.
 */
#include "xmlinput.h"

#include "messagetext.h"
#include "networkfile.h"

namespace document {

QString atLine(qint64 line, const QString& fault)
{
    return line > 0 ? QStringLiteral("Zeile %1: %2").arg(line).arg(fault) : fault;
}

QString quotedFromFile(QStringView text)
{
    return quotedText(text, 40);
}

bool XmlInput::fail(qint64 line, const QString& fault)
{
    // Callers up the chain may fail again while returning; the first message, nearest the cause,
    // stays.
    if (error_.isEmpty())
        error_ = atLine(line, fault);
    return false;
}

bool XmlInput::failXml()
{
    if (xml.error() == QXmlStreamReader::PrematureEndOfDocumentError)
        return fail(xml.lineNumber(), QStringLiteral("Die Datei bricht mitten im XML ab (unvollständig)."));
    return fail(xml.lineNumber(), QStringLiteral("Das ist kein gültiges XML."));
}

bool XmlInput::failNesting()
{
    return fail(xml.lineNumber(),
                QStringLiteral("Die Elemente sind tiefer als %1 Ebenen verschachtelt.").arg(MaximumNesting));
}

// A loop, not QXmlStreamReader::readElementText, which calls itself for every level.
ReadResult readOutcome(bool ok, Drawing& drawing, const QString& error)
{
    ReadResult result;
    result.ok = ok;
    if (ok)
        result.drawing = std::move(drawing);
    else
        result.error = error;
    return result;
}

bool XmlInput::readNested(QString* text, const std::function<bool()>* atStart)
{
    // Counts the elements open below the starting one. With b inside a, the start of b makes it 1,
    // its end 0, and the end of a then finds 0 and returns.
    int depth = 0;
    for (;;) {
        switch (xml.readNext()) {
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference:
            if (text)
                *text += xml.text();
            break;
        case QXmlStreamReader::StartElement:
            if (++depth > MaximumNesting)
                return failNesting();
            // When atStart reads the element through, this loop never sees its end, so the depth
            // is taken back below; otherwise the end of the outer element would not be recognised.
            if (atStart && !(*atStart)())
                return false;
            // Read through by `atStart`: its end is behind us.
            if (xml.tokenType() == QXmlStreamReader::EndElement)
                --depth;
            break;
        case QXmlStreamReader::EndElement:
            if (depth-- == 0)
                return true;
            break;
        case QXmlStreamReader::Invalid:
            return failXml();
        default:
            break;
        }
    }
}

bool XmlInput::readText(QString& text)
{
    text.clear();
    return readNested(&text);
}

bool XmlInput::skipElement()
{
    return readNested(nullptr);
}

bool XmlInput::walkElement(const std::function<bool()>& atStart)
{
    return readNested(nullptr, &atStart);
}

bool XmlInput::finish()
{
    if (xml.hasError())
        return failXml();
    // An error also makes atEnd true, so it is checked again after the loop.
    while (!xml.atEnd())
        xml.readNext();
    return xml.hasError() ? failXml() : true;
}

}  // namespace document
