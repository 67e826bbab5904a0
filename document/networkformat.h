#pragma once
// Which format a network document is in, told by its content, not by its name: XML whose
// root is GraphML's or GEXF's, GML's key-value lists, Graphviz's DOT.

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

// XML that is not well formed goes to the GraphML reader, which says where.
Recognised recogniseFormat(const QByteArray& data);

}  // namespace document
