#pragma once
// The line formats a spreadsheet or a script writes: plain edge lists (two names a line,
// separated by a comma, a tab or spaces; a header line and further columns passed over) and
// Cytoscape's SIF (`a pp b c`: a linked to b and to c; a name alone is a node alone). Nodes
// in the order they first appear, named as written; neither format carries positions.

#include "networkfile.h"
#include "textrows.h"

namespace document {

// The comment lines of each: `#`, and `%` as KONECT's edge lists write them.
inline constexpr QStringView EdgeListComments = u"#%";
inline constexpr QStringView SifComments = u"#";

// Whether the first row names the columns ("source,target", "from to", "Source;Target"…)
// rather than a link: its first two fields are known column names, or they are words where
// every other row names numbers.
bool headerRow(const std::vector<TextRow>& rows);

ReadResult readEdgeList(const QString& text);
ReadResult readSif(const QString& text);

}  // namespace document
