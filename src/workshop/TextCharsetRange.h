#pragma once

#include <cstdint>
#include <string>

#include "designer/model/OneText.h"

// A range of text numbers that one character set is given to, as the Set Charset dialog
// takes it: from and to both included.
struct TextCharsetRange {
    int64_t from = 0;
    int64_t to = 0;

    // The smallest and largest text number of the list; from 0xFFFF and to 0 for an
    // empty list.
    static TextCharsetRange Proposed(const TextList& list);
    // Reads the two numbers as typed (32-bit whole numbers); false when one is not a
    // number.
    static bool Parse(const std::string& fromText, const std::string& toText, TextCharsetRange* range);

    // to not below from and neither number above 0xFFFF.
    bool IsValid() const;
    // Every text of the list whose number lies in the range gets the character set (its
    // index in the catalogue); the number of texts changed.
    int Apply(TextList& list, int charset) const;
};
