#pragma once

#include <string>

#include "designer/model/OneText.h"

// The operations every editor uses on a text list. Lists are unsorted: lookups are
// linear and take the first text with a number or string. Changes of a list mark the
// project modified.

// The first free number at or after start, from 0xFFFE on again at 0. With start 0xFFFF
// or above, or no number free, message 400 and 0xFFFF. A negative start reads as 0.
int NextFreeTextNumber(const TextList& list, int start);

// The first text with that number, its index and a copy of its string; when none,
// nullptr, index 0 and "".
COneText* FindTextByNumber(int number, const TextList& list, int* index = nullptr, std::string* text = nullptr);

// With a number of 0 to 0xFFFE: an existing text of it gets the string and character set
// and keeps its place (result 0); else a new text is appended (result 1). With -1 the
// new text takes NextFreeTextNumber(list, start); when none is free nothing is added,
// the result is 0 and the text out is nullptr. Any other number adds nothing (0, nullptr).
// Every change marks the project modified; index and text out name the text.
int AddTextToList(int number, const std::string& text, int charset, TextList& list, int start,
                  int* index = nullptr, COneText** added = nullptr);

// The number of the first text whose string equals the given one (bytes, case-sensitive);
// else with addIfMissing the number of a new text of it (charset 0, the first free number
// from 0; added set); else, or with no number free, -1.
int GetTextNumber(const std::string& text, TextList& list, bool addIfMissing, bool* added = nullptr);

// Deletes the first text with that number: 1, and the project is marked modified; 0
// when there is none.
int DeleteTextByNumber(int number, TextList& list);

// Brings a list to the numbering of a reference list: an empty text (charset 0) is
// appended for each number of the reference the list lacks, in the reference's order,
// then every text whose number the reference lacks is deleted. True when the list
// changed.
bool AlignTextNumbers(const TextList& reference, TextList& list);
