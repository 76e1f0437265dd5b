#pragma once

#include <QString>

#include "designer/base/TextResources.h"

// The text of that number for a window (the libraries are UTF-8).
inline QString ResText(unsigned id)
{
    // text numbers: passed in
    return QString::fromStdString(LoadResString(id));
}
