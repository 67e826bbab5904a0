/*
 * Compares the directly computed table with the fast one from coarse to fine (columns, row count,
 * then each row's caption and cells) and returns text for the first mismatch, so an empty string
 * doubles as the proof of equality.
 */
#pragma once
// The first difference between two result tables, for a failure message.

#include "graph/resulttable.h"

#include <algorithm>
#include <sstream>
#include <string>

namespace equivalence {

// "" when the tables are the same.
inline std::string firstTableDifference(const graph::ResultTable& direct, const graph::ResultTable& fast)
{
    std::ostringstream s;
    if (direct.Columns != fast.Columns) {
        s << "columns differ (" << direct.Columns.size() << " vs " << fast.Columns.size() << ")";
        return s.str();
    }
    if (direct.Rows.size() != fast.Rows.size()) {
        s << "row count " << direct.Rows.size() << " vs " << fast.Rows.size();
        return s.str();
    }
    // The row counts are equal from here on, so r is a valid index into both tables.
    for (size_t r = 0; r < direct.Rows.size(); ++r) {
        const graph::ResultRow& d = direct.Rows[r];
        const graph::ResultRow& f = fast.Rows[r];
        if (d.Caption != f.Caption) {
            s << "row " << r << " caption '" << d.Caption << "' vs '" << f.Caption << "'";
            return s.str();
        }
        for (size_t i = 0; i < std::max(d.SubItems.size(), f.SubItems.size()); ++i) {
            const std::string dv = i < d.SubItems.size() ? d.SubItems[i] : "<none>";
            const std::string fv = i < f.SubItems.size() ? f.SubItems[i] : "<none>";
            if (dv != fv) {
                s << "row " << r << ", sub-item " << i << ": direct '" << dv << "', fast '" << fv
                  << "'";
                return s.str();
            }
        }
    }
    return "";
}

}  // namespace equivalence
