#pragma once
// The figures beside the analysis table as one JSON object (UTF-8, numbers as JSON numbers),
// as `--summary` writes it; the keys are part of the command line's interface.

#include "graph/figures.h"

#include <QByteArray>

namespace document {

QByteArray figuresJson(const graph::Figures& figures);

}  // namespace document
