#pragma once

// Font sizes of files from before 1.21 were stored as size codes 11 to 40; each code
// becomes its size in the current numbering, in place (11 -> 8, 13 -> 10, 14 to 16 -> 12,
// 17, 18, 20 -> 16, 22 -> 20, 25, 29 -> 24, 32, 34, 38, 40 -> 32). Every other value
// stays as it is.
void MapOldFontSize(int* fontSize);
