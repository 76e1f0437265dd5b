#pragma once

#include <vector>

#include "designer/app/LegacyPrinterSettings.h"

namespace platform {

// The nine printer values of the printer definition's values page, as the page holds
// them, also without a window (the conversion of old printer settings fills them by the
// numbering of the old settings files: 0 printer present, 1 baud rate, 2 text, 3 unit, 4
// value column width, 5 line width, 6 one-line layout, 7 first S02 option, 8 S02
// number; 0, 6 and 7 are the inverse of the page's switches).
class PrinterPageValues : public PrinterIniTarget {
public:
    static constexpr int kValueCount = 9;

    // No printer 0, baud rate 9600, line width 79, one-line layout, first option with
    // the number 750, columns 40, 21 and 18.
    void SetDefaults() override;
    // An entry number outside 0 to 8 sounds the warning beep and changes nothing.
    void SetValue(int entry, int value) override;
    // False (and the beep) for an entry number outside 0 to 8; the value then stays.
    bool GetValue(int entry, int* value) const;

    // The messages a check of the values gives, in order: 490 for a line width of 256 or
    // more, 399 when the columns do not fit the line of the layout. Empty: valid.
    std::vector<unsigned> Check() const;

    bool operator==(const PrinterPageValues& other) const
    {
        return noPrinter == other.noPrinter && baudRate == other.baudRate && option == other.option &&
               number == other.number && twoLine == other.twoLine && lineWidth == other.lineWidth &&
               textWidth == other.textWidth && valueWidth == other.valueWidth && unitWidth == other.unitWidth;
    }

    // A new page: every number 0, both switches and the option 0, baud rate 1200.
    int noPrinter = 0;
    int baudRate = 1200;
    int option = 0;
    int number = 0;
    int twoLine = 0;
    int lineWidth = 0;
    int textWidth = 0;
    int valueWidth = 0;
    int unitWidth = 0;
};

}  // namespace platform
