#pragma once

#include "designer/app/ui/NumberField.h"

// A number field as the password pages use it: typing is read with the field's bounds (a
// number beyond them is refused: beep, the last character taken back; an empty field is 0
// and stays empty), the spin is only its arrows and steps by 1 and, held, faster. Only the
// user's typing or stepping is reported, never a value the page shows.
class CPswNumberField : public CNumberField {
    Q_OBJECT

public:
    CPswNumberField(QWidget* page, int minimum, int maximum);

    // Shows the value put into the bounds, without reporting it.
    void SetValue(int value, bool select = false);
};
