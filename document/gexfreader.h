#pragma once

#include "networkfile.h"

namespace document {

ReadResult readGexf(const QByteArray& data);

}  // namespace document
