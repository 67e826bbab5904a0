#pragma once
// The words of GraphML this program writes and reads back, stated once: the namespaces,
// and the keys of its own files with what each holds. The writer declares exactly these;
// the readers and the survey that tells this program's own files know them from here.

#include <QString>

#include <cstddef>

namespace document::graphml {

inline const QString Namespace = QStringLiteral("http://graphml.graphdrawing.org/xmlns");
inline const QString XsiNamespace = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
inline const QString SchemaLocation =
    QStringLiteral("http://graphml.graphdrawing.org/xmlns http://graphml.graphdrawing.org/xmlns/1.0/graphml.xsd");

// What a key of this program's own files holds.
enum class Field { Cells, X, Y, Size, Label, Generator };

struct Key {
    const char* id;
    const char* domain;  // the key's "for"
    const char* name;    // its "attr.name"
    const char* type;    // its "attr.type"
    Field field;
};

// In the order the writer declares them.
inline constexpr Key Keys[] = {
    {"d0", "graph", "cells", "string", Field::Cells},
    {"d1", "node", "x", "int", Field::X},
    {"d2", "node", "y", "int", Field::Y},
    {"d3", "node", "size", "int", Field::Size},
    {"d4", "node", "label", "string", Field::Label},
    {"d5", "graph", "generator", "string", Field::Generator},
};
// Versions before the generator mark declared the first ones, exactly so and nothing else.
inline constexpr size_t EarlierKeyCount = 4;

}  // namespace document::graphml
