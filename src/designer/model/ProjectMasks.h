#pragma once

#include <memory>
#include <string>
#include <vector>

#include "designer/model/MaskData.h"

// The project's mask directory: registration of masks with their two numbers, the open
// marks, and the lookups by name, number and id. Names are relative to the project folder
// and compared through MaskNameKey. CProjectData's members of the same names call these on
// its mask directory.

using MaskList = std::vector<std::unique_ptr<CMaskData>>;

// The form in which mask names are compared: "/" for "\\" and lower case (ASCII letters
// folded, NameCase.h), so "Image\\M1.msk" and "image/m1.msk" name the same entry.
std::string MaskNameKey(const std::string& fileName);
// The name a mask file is listed under: its path below the project folder (the folder
// matched ignoring case, the spelling of the rest kept), or its bare file name when it lies
// elsewhere.
std::string MaskNameInProject(const std::string& projectDir, const std::string& path);

// More entries than this are refused.
inline constexpr size_t kMaxMaskEntries = 64999;

// Registers a mask file (a name relative to the project folder). A name already listed
// shows message 33055 and counts as registered (1). A new entry gets the first number
// from the last entry's number upwards that no entry has (0 in an empty directory) and
// the lowest free id, and is marked open. When the file exists in the project folder its
// document's mode is copied in (ModelContext::GetMaskDocumentMode); when no document can
// be had the entry is taken out again (0). A full directory (33031) or no number below
// 65000 (208) refuses (0). A registration updates the side file's mask list and marks the
// project modified; the mask tree is rebuilt whenever an entry was made.
int AddMask(MaskList& masks, const std::string& fileName);

// Sets the open flag of the entry of that name; nothing when there is none.
void MarkMaskOpen(MaskList& masks, const std::string& fileName);
// Clears the open flag of the entry of that name, or of every entry for an empty name.
void MarkMaskClosed(MaskList& masks, const std::string& fileName);

// The mask number a new entry gets, 65000 when there is none below 65000.
int NextFreeMaskNumber(const MaskList& masks);
// The lowest id 0 to 64999 that no entry has, 65000 when there is none.
int LowestFreeMaskId(const MaskList& masks);

// The entry of that name and its index; false, nullptr and -1 when there is none.
bool FindMaskByName(const MaskList& masks, const std::string& fileName, CMaskData** entry = nullptr,
                    int* index = nullptr);
// The id and the number of the entry of that name (both 65000 when there is none). Each
// stored name is lower-cased on the way. Not found: with the report flag message 105.
bool FindMaskNumberByName(MaskList& masks, const std::string& fileName, int* id, int* number, bool report);
// The name (and index) of the first entry with that number; not found: the name stays as
// it was and the index is -1. 65000 (no mask) is never found.
bool GetMaskNameByNumber(const MaskList& masks, std::string* name, int number, int* index = nullptr);
// The name (and index) of the entry with that id; the name is empty when there is none.
// 65000 is never found.
bool GetMaskNameById(const MaskList& masks, std::string* name, int id, int* index = nullptr);
