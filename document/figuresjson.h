#pragma once
// The figures beside the analysis table as one JSON object (UTF-8, numbers as JSON numbers),
// as `--summary` writes it; the keys are part of the command line's interface.

#include "graph/figures.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace document {

// `labels[k]`, where given and not empty, is node k's name, written beside its number.
QByteArray figuresJson(const graph::Figures& figures, const std::vector<QString>& labels = {});

}  // namespace document
