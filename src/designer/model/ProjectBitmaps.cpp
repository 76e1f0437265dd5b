/*
 * Hands out the file numbers of the project's pictures and keeps the compiled files in step with
 * them. GetBitmapNumber looks a name up; a picture coming into use gets its number from
 * AssignBitmapFileNumber, which records in a table who holds what and walks it. Taking a number
 * from pictures not in use first pushes them, and their compiled file, onto another number. When
 * that is the incoming picture's current number, both share it until the caller stores the number
 * returned, so the result must not be dropped.
 */
#include "designer/model/ProjectBitmaps.h"

#include <QFile>
#include <QString>

#include <algorithm>
#include <cstdint>

#include "designer/base/FileFunctions.h"
#include "designer/base/TextResources.h"
#include "designer/model/ModelContext.h"
#include "designer/model/NameCase.h"
#include "platform/Files.h"

namespace {

// 0xFFFF is kNoBitmapNumber, so the usable numbers end one below it: 0 to 65534, which makes 65535
// of them.
constexpr int kHighestNumber = 0xFFFE;
constexpr int kNumberCount = kHighestNumber + 1;
// The name a displaced picture's compiled file waits under while two files swap names.
constexpr int kParkingNumber = 65536;

// The order of the values counts: BuildNumberTable keeps the largest, so one entry in use
// outweighs others of the same number that are not.
enum NumberState : uint8_t { kFree = 0, kHeldNotInUse = 1, kHeldInUse = 2 };

bool InUse(const COneBmp& bitmap)
{
    return bitmap.m_useCount > 0;
}

bool IsBitmapNumber(int number)
{
    return number >= 0 && number <= kHighestNumber;
}

std::vector<uint8_t> BuildNumberTable(const BitmapList& bitmaps)
{
    std::vector<uint8_t> table(kNumberCount, kFree);
    for (const auto& bitmap : bitmaps) {
        // A number out of range, such as 0xFFFF, holds nothing here and would index past the
        // table.
        if (!bitmap || !IsBitmapNumber(bitmap->m_number))
            continue;
        uint8_t& state = table[static_cast<size_t>(bitmap->m_number)];
        state = std::max<uint8_t>(state, InUse(*bitmap) ? kHeldInUse : kHeldNotInUse);
    }
    return table;
}

// The walk over the numbers from start on, wrapping after 0xFFFE, each number once.
template <class Choose>
int WalkNumbers(int start, Choose choose)
{
    if (!IsBitmapNumber(start))
        return kNoBitmapNumber;
    for (int step = 0; step < kNumberCount; ++step) {
        // From start 0xFFFE, step 1 gives 65535 % 65535 = 0. The walk stops at the first number
        // accepted, so choose may act on that number before it returns true.
        const int number = (start + step) % kNumberCount;
        if (choose(number))
            return number;
    }
    return kNoBitmapNumber;
}

int FirstFreeNumber(const std::vector<uint8_t>& table, int start)
{
    return WalkNumbers(start, [&table](int number) { return table[static_cast<size_t>(number)] == kFree; });
}

// Renames a compiled picture, replacing what the target name held. A failure is shown;
// the numbering goes on, and the next compile writes the picture anew.
bool MoveCompiledPicture(const std::string& source, const std::string& target)
{
    const std::string existingSource = platform::ResolvePath(source);
    const std::string existingTarget = platform::ResolvePath(target);
    const std::string targetPath = existingTarget.empty() ? platform::ResolvePathForWriting(target) : existingTarget;
    bool moved = !existingSource.empty();
    // QFile::rename does not overwrite, so an existing target is removed first, but only when
    // there is a source to take its place.
    if (moved && !existingTarget.empty())
        moved = platform::RemoveFile(existingTarget);
    if (moved)
        moved = QFile::rename(QString::fromStdString(existingSource), QString::fromStdString(targetPath));
    if (!moved)
        MessageBoxById(33029, {source, target}, platform::MessageStyle::IconWarning);
    return moved;
}

// The pictures not in use that hold number take the incoming picture's current number, or
// the first free one; their compiled file and the incoming one's swap names.
void DisplacePicturesNotInUse(BitmapList& bitmaps, const std::vector<uint8_t>& table, int number, int current,
                              const std::string& folder)
{
    const bool currentGiven = IsBitmapNumber(current);
    // Without a current number the search starts at the number being vacated: with 0 to 4 held,
    // vacating 2 gives 5.
    const int target = currentGiven ? current : FirstFreeNumber(table, number);
    if (!IsBitmapNumber(target))
        return;  // nowhere to go: they keep their number

    if (!folder.empty()) {
        const std::string extension = GetModelContext().GetPictureExtension();
        const std::string numberPath = GetCompiledPicturePath(folder, number, extension);
        const std::string parkingPath = GetCompiledPicturePath(folder, kParkingNumber, extension);
        const std::string targetPath = GetCompiledPicturePath(folder, target, extension);
        // With number 3 and target 7, file 3 goes to 65536, 7 to 3 and 65536 to 7. Moving 3
        // straight to 7 would lose the incoming picture's file, since a move removes what its
        // target name held.
        const bool parked = platform::FileExists(numberPath) && MoveCompiledPicture(numberPath, parkingPath);
        // A target found as a free number belongs to no entry, so a file under it is not swapped
        // back.
        if (currentGiven && platform::FileExists(targetPath))
            MoveCompiledPicture(targetPath, numberPath);
        if (parked)
            MoveCompiledPicture(parkingPath, targetPath);
    }
    RenumberBitmap(bitmaps, number, target);
}

}  // namespace

std::string GetCompiledPictureFolder()
{
    const std::string output = GetModelContext().GetBuildOutputDir();
    return output.empty() ? std::string() : output + "bmp/";
}

std::string GetCompiledPicturePath(const std::string& folder, int number, const std::string& extension)
{
    return folder + std::to_string(number) + "." + extension;
}

int AssignBitmapFileNumber(BitmapList& bitmaps, int start, int current, const std::string& folder, bool noMove)
{
    const std::vector<uint8_t> table = BuildNumberTable(bitmaps);
    return WalkNumbers(start, [&](int number) {
        const uint8_t state = table[static_cast<size_t>(number)];
        if (state == kFree)
            return true;
        // A number in use is passed over. With noMove so is one held only by pictures not in use,
        // even when the holder is the incoming picture itself.
        if (state != kHeldNotInUse || noMove)
            return false;
        // A picture that already holds the number chosen keeps it, and no file moves.
        if (number != current)
            DisplacePicturesNotInUse(bitmaps, table, number, current, folder);
        return true;
    });
}

// Entries that already had newNumber cannot be told from the changed ones afterwards, so two calls
// cannot swap two numbers.
int RenumberBitmap(BitmapList& bitmaps, int oldNumber, int newNumber)
{
    int changed = 0;
    for (const auto& bitmap : bitmaps) {
        if (bitmap && bitmap->m_number == oldNumber) {
            bitmap->m_number = newNumber;
            ++changed;
        }
    }
    return changed;
}

int GetBitmapNumber(BitmapList& bitmaps, const std::string& fileName, const BitmapQuery& query, COneBmp** entry,
                    int* index)
{
    if (entry)
        *entry = nullptr;
    if (index)
        *index = kNoBitmapNumber;
    if (fileName.empty())
        return -1;

    const std::string name = LowerCaseName(fileName);
    const std::string folder = GetCompiledPictureFolder();
    auto found = [&](size_t position) {
        COneBmp& bitmap = *bitmaps[position];
        // This points at the entry itself, not at its slot, so it stays valid when the list grows.
        if (entry)
            *entry = &bitmap;
        if (index)
            *index = static_cast<int>(position);
        return static_cast<int>(bitmap.m_number);
    };

    // A negative start index counts as 0; one past the end finds nothing.
    for (size_t i = static_cast<size_t>(std::max(query.startIndex, 0)); i < bitmaps.size(); ++i) {
        COneBmp* bitmap = bitmaps[i].get();
        if (!bitmap || !bitmap->Matches(name, query.stripExtension, query.matchSize, query.width, query.height))
            continue;
        if (query.onlyUsed && !InUse(*bitmap))
            continue;
        if (query.use) {
            // The number is chosen before the use is counted. Counted first, the picture's own
            // number would show as in use and the walk would pass it over.
            if (bitmap->m_useCount == 0)
                bitmap->m_number = AssignBitmapFileNumber(bitmaps, 0, bitmap->m_number, folder, false);
            ++bitmap->m_useCount;
        }
        return found(i);
    }

    // Below the limit at most 65534 entries share 65535 numbers, so a new entry is sure to get
    // one. The test comes before the one for use, so a plain lookup in a full list can show the
    // message too.
    if (bitmaps.size() >= static_cast<size_t>(kMaxBitmapEntries)) {
        if (query.showMessage)
            MessageBoxById(651, {kMaxBitmapEntries}, platform::MessageStyle::IconWarning);
        return -1;
    }
    if (!query.use)
        return -1;

    auto bitmap = std::make_unique<COneBmp>();
    bitmap->m_fileName = name;
    if (query.matchSize) {
        bitmap->m_width = query.width;
        bitmap->m_height = query.height;
    }
    // The entry is numbered before it joins the list, so its initial number cannot count as held.
    bitmap->m_number = AssignBitmapFileNumber(bitmaps, 0, -1, folder, false);
    bitmap->m_useCount = 1;
    bitmaps.push_back(std::move(bitmap));
    return found(bitmaps.size() - 1);
}

std::string GetBitmapNameByNumber(const BitmapList& bitmaps, int number, bool usedOnly)
{
    if (number < 0)
        return {};
    for (const auto& bitmap : bitmaps)
        if (bitmap && bitmap->m_number == number && (!usedOnly || InUse(*bitmap)))
            return bitmap->m_fileName;
    return {};
}
