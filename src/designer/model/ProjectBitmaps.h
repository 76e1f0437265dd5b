#pragma once

#include <memory>
#include <string>
#include <vector>

#include "designer/model/OneBmp.h"

// The bitmap numbering of the project's bitmap list. Every picture the project uses gets
// a number 0 to 0xFFFE; its compiled picture is stored in the output tree's "bmp/"
// folder as number + "." + the panel's picture extension. Numbers of pictures in use are
// kept low: a picture coming into use takes the lowest number held by no picture in use,
// and a picture not in use that held it moves out of the way with its compiled file.
// CProjectData's members of the same names call these on its bitmap list.

using BitmapList = std::vector<std::unique_ptr<COneBmp>>;

inline constexpr int kMaxBitmapEntries = 65535;
inline constexpr int kNoBitmapNumber = 0xFFFF;

// How GetBitmapNumber looks a picture up.
struct BitmapQuery {
    // Count one more use, giving the picture a number first when it had none in use;
    // without it an unknown picture is not entered.
    bool use = false;
    // Compare the names without their extensions.
    bool stripExtension = false;
    // Show message 651 when the list is full.
    bool showMessage = false;
    // Compare the picture's size as well.
    bool matchSize = false;
    int width = 0;
    int height = 0;
    // Find only entries in use.
    bool onlyUsed = false;
    // The first list index searched.
    int startIndex = 0;
};

// The picture's number, or -1: for an empty name, for an unknown picture without the use
// flag, and when the list is full. The outs (entry, index; nullptr and 0xFFFF when
// nothing is found) point into the list. Names are lower-cased before the search; a new
// entry keeps the name with its extension.
int GetBitmapNumber(BitmapList& bitmaps, const std::string& fileName, const BitmapQuery& query,
                    COneBmp** entry = nullptr, int* index = nullptr);

// The number for a picture coming into use: the first from start on (after 0xFFFE the
// walk goes on at 0) that no entry holds, or that only entries not in use hold. current
// is the number the picture has now, or -1. Unless noMove is set, entries not in use that
// held the number chosen take the picture's current number (or, without one, the first
// free number), and the compiled pictures in folder are swapped to match. When no free
// number is left for them they keep theirs. 0xFFFF when nothing can be chosen.
int AssignBitmapFileNumber(BitmapList& bitmaps, int start, int current, const std::string& folder, bool noMove);

// Every entry numbered oldNumber is numbered newNumber; how many changed.
int RenumberBitmap(BitmapList& bitmaps, int oldNumber, int newNumber);

// The file name of the first entry with that number (and, with the flag, in use); empty
// for a negative number or when there is none.
std::string GetBitmapNameByNumber(const BitmapList& bitmaps, int number, bool usedOnly);

// The compiled pictures' folder of the open project: the output folder and "bmp/";
// empty while there is no output folder.
std::string GetCompiledPictureFolder();
// folder + number + "." + extension.
std::string GetCompiledPicturePath(const std::string& folder, int number, const std::string& extension);
