#pragma once
// Which format a network document is in, told by its content: XML whose root is GraphML's or
// GEXF's, GML's key-value lists, Graphviz's DOT, Pajek's sections, JSON, and the line formats
// (SIF, edge lists), which only where their content leaves it open by the file's name.

#include "drawing.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace document {

struct Recognised {
    std::optional<FileFormat> format;  // none: not a format that is read
    QString fault;                     // then why, German, naming the format where known
    qint64 line = 0;
};

// "gelesen werden GraphML, …, SIF und Kantenlisten.": the end of every refusal of a format.
QString readFormats();

// XML that is not well formed goes to the GraphML reader, which says where. `suffix` is the
// file name's last suffix, any case, or empty: it tells SIF from an edge list where both fit.
Recognised recogniseFormat(const QByteArray& data, const QString& suffix = {});

}  // namespace document
