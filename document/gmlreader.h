#pragma once

#include "networkfile.h"

namespace document {

ReadResult readGml(const QByteArray& data);

}  // namespace document
