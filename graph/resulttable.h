#pragma once
// A table as the list view shows it: columns with caption, alignment and width rule;
// rows with a caption (column 0) and sub-items (columns 1, 2, ...). Texts are UTF-8.

#include <string>
#include <vector>

namespace graph {

enum class Alignment { Left, Center, Right };

struct ResultColumn {
    // The list view's "size to header" width: fit the caption and the texts it holds.
    static constexpr int SizeToHeader = -2;

    std::string Caption;
    Alignment Align = Alignment::Left;
    int Width = SizeToHeader;  // pixels, or SizeToHeader
};

struct ResultRow {
    std::string Caption;
    std::vector<std::string> SubItems;
};

struct ResultTable {
    std::vector<ResultColumn> Columns;
    std::vector<ResultRow> Rows;

    void clear()
    {
        Columns.clear();
        Rows.clear();
    }
    bool operator==(const ResultTable&) const = default;
};

inline bool operator==(const ResultColumn& a, const ResultColumn& b)
{
    return a.Caption == b.Caption && a.Align == b.Align && a.Width == b.Width;
}
inline bool operator==(const ResultRow& a, const ResultRow& b)
{
    return a.Caption == b.Caption && a.SubItems == b.SubItems;
}

}  // namespace graph
