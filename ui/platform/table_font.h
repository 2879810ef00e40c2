// The fixed-pitch font of the result table and its column header, chosen once
// per process. A library of its own, so that the window benchmark's bare memo
// draws its rows in the very face the table uses.
#pragma once

#include <QFont>

namespace tovrask {

// The table's face at 17 pixels; bold for the column header.
QFont TableFont(bool bold);

}  // namespace tovrask
