#pragma once

#include <cstdint>

class CDrawObj;
class QWidget;

// What RunObjectSheet gives when the kind has no sheet (message 43301 was shown).
inline constexpr int kNoObjectSheet = -1;

// Runs the sheet of the object's kind on its record, with the mask number as the usage
// number of its tags: QDialog::Accepted, QDialog::Rejected or kNoObjectSheet.
int RunObjectSheet(CDrawObj& object, uint16_t maskNumber, QWidget* parent);
