#pragma once
// The name a DOT node shows, from its label as Graphviz draws it: an HTML-like label gives
// its text without tags, a record label (shape record or Mrecord) its fields' texts without
// ports and braces. The file keeps its markup; only the name shown and written is read from it.

#include <QString>
#include <QStringView>

struct Agraph_s;
struct Agnode_s;
struct Agsym_s;

namespace document {

// `node`'s name from its label (`label` and `shape` are the graph's node attributes, null
// where the file declares none); empty where the label is Graphviz's "\N", the node's own
// name, or a record label Graphviz itself refuses and shows as that name.
QString dotNodeLabel(Agraph_s* graph, Agnode_s* node, Agsym_s* label, Agsym_s* shape);

// An HTML-like label's text without its tags: table cells, rows and line breaks separated
// by a space, entities decoded (by Graphviz's own table), white space run together.
QString htmlLabelText(Agraph_s* graph, QStringView html);

// A record label's fields' texts in order, separated by " | ", empty fields left out; the
// escapes as Graphviz reads them ("\ " a space, "\|", "\{", "\}", "\<", "\>" themselves);
// empty where Graphviz refuses the label ("bad label format").
QString recordLabelText(QStringView label);

}  // namespace document
