#pragma once

#include "networkfile.h"

namespace document {

ReadResult readDot(const QByteArray& data);

}  // namespace document
