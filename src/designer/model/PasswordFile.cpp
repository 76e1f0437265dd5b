/*
 * Turns a project's users and levels into a byte image and back, and moves that image to and from
 * disk. Storing picks a key, builds the whole image in memory and writes it in one go; loading
 * reads the whole file, checks the head and fills temporaries that replace the project's lists at
 * the end. The key and the table offsets travel in the head, so it is read before either table. A
 * user's list index takes part in scrambling its password, so the key search, the builder and the
 * reader must count users the same way.
 */
#include "designer/model/PasswordFile.h"

#include <QSaveFile>
#include <chrono>
#include <memory>
#include <random>

#include "designer/base/FileFunctions.h"
#include "designer/base/TextResources.h"
#include "designer/model/CompiledTextFiles.h"
#include "designer/model/ModelContext.h"
#include "designer/model/OneLevel.h"
#include "designer/model/OneLevelPwm.h"
#include "designer/model/OneUser.h"
#include "designer/model/OneUserPwm.h"
#include "designer/model/OwnedCopies.h"
#include "designer/model/ProjInfo.h"
#include "designer/model/PwdDef.h"
#include "designer/model/PwmFileHead.h"
#include "platform/Archive.h"
#include "platform/FileBytes.h"
#include "platform/Files.h"
#include "platform/QtPath.h"

namespace {

constexpr std::string_view kSignature = "USRREF";
constexpr uint32_t kContentVersion = 100;
// Marks the records that fill up the user table. TidyUsers recognises an empty slot by its missing
// name, not by this level.
constexpr uint16_t kEmptySlotLevel = 0xFFFF;
constexpr unsigned kExclamation = platform::MessageStyle::Ok | platform::MessageStyle::IconWarning;

// Key bytes lie in 0 to 233.
constexpr int kKeyByteValues = 234;

// ReadHead returns the result of the head's Check through the same int as these values, so both
// must use the same numbers, with 0 for success.
constexpr int kLoaded = 0;
constexpr int kWrongSignature = 1;
constexpr int kDamaged = 2;
constexpr int kCannotOpen = 4;

// The passwords are only scrambled, so the file is never readable by other accounts, not
// even for the moment between the rename and a later change of its mode.
bool WriteOwnerOnly(const std::string& path, const std::vector<uint8_t>& bytes)
{
    QSaveFile out(platform::ToQtPath(path));
    if (!out.open(QIODevice::WriteOnly))
        return false;
    // The mode is set while the temporary file is still empty. If that fails, nothing is written,
    // so the passwords do not land in a file with wider rights.
    if (!out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        out.cancelWriting();
        return false;
    }
    const auto size = static_cast<qint64>(bytes.size());
    // A short write counts as a failure just like an error result; after cancelling, the target
    // keeps its old content.
    if (out.write(reinterpret_cast<const char*>(bytes.data()), size) != size) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

// Holds what a load produces until no step can fail any more; ReadPasswordFile then moves it into
// the project information.
struct LoadedTables {
    std::vector<std::unique_ptr<COneLevel>> levels;
    std::vector<std::unique_ptr<COneUser>> users;
    int32_t userLimit = 0;
    bool levelsFitted = false;
};

// Lengthens the list with new levels or cuts it from the end to the file's count.
void FitLevelCount(std::vector<std::unique_ptr<COneLevel>>& levels, size_t count)
{
    // The loop adds real levels because resize alone would append null pointers, which
    // ReadLevelTable would dereference. From three levels to five the loop adds two and resize
    // does nothing; from seven to five the loop is skipped and resize drops the last two.
    while (levels.size() < count)
        levels.push_back(std::make_unique<COneLevel>());
    levels.resize(count);
}

// A record is placed by its level number; numbers beyond the list are skipped.
void ReadLevelTable(platform::Archive& archive, const CPwmFileHead& head, LoadedTables& tables)
{
    archive.Seek(head.m_levelTableOffset);
    for (uint16_t i = 0; i < head.m_levelCount; ++i) {
        COneLevelPwm record;
        record.Serialize(archive);
        // With five levels, record numbers 0 to 4 are placed. Two records with the same number go
        // to the same level in file order, and a level that no record names keeps its copied
        // values.
        if (record.m_level < tables.levels.size())
            tables.levels[record.m_level]->ExchangeCompiled(false, record);
    }
}

// Reads as many records as the head counts users; the empty slots behind them are not in that
// count. The key and the index i must match those BuildPasswordFile used for the same record, or
// the password does not come back.
void ReadUserTable(platform::Archive& archive, const CPwmFileHead& head, LoadedTables& tables)
{
    archive.Seek(head.m_userTableOffset);
    for (uint16_t i = 0; i < head.m_userCount; ++i) {
        COneUserPwm record;
        record.Serialize(archive);
        auto user = std::make_unique<COneUser>();
        user->ExchangeCompiled(false, record, head.m_keyBytes, i);
        tables.users.push_back(std::move(user));
    }
}

// Empty slots go; a level the list does not have becomes the last one. Without levels
// there is no last one, and the user keeps its number.
void TidyUsers(LoadedTables& tables)
{
    const auto levelCount = static_cast<int32_t>(tables.levels.size());
    // Runs from the back so that erasing an entry does not shift the ones still to be visited.
    for (size_t i = tables.users.size(); i-- > 0;) {
        COneUser& user = *tables.users[i];
        if (user.m_name.empty()) {
            tables.users.erase(tables.users.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // With three levels, a user at level 7 or at -1 ends up at level 2.
        if (levelCount > 0 && (user.m_level < 0 || user.m_level >= levelCount))
            user.m_level = levelCount - 1;
    }
}

int ReadHead(std::span<const uint8_t> bytes, CPwmFileHead& head)
{
    try {
        platform::Archive archive{bytes};
        head.Serialize(archive);
    } catch (const platform::ArchiveError&) {
        // When the head cannot be read, the first six bytes decide: a file starting with the
        // signature is damaged, while any other, including one shorter than six bytes, has the
        // wrong signature.
        const bool hasSignature = bytes.size() >= kSignature.size() &&
                             std::string_view(reinterpret_cast<const char*>(bytes.data()), kSignature.size()) ==
                                 kSignature;
        return hasSignature ? kDamaged : kWrongSignature;
    }
    return head.m_head.Check(kSignature, static_cast<uint32_t>(bytes.size()), kContentVersion);
}

// The key positions at which some user's password would scramble to 0.
unsigned ZeroScrambledKeyPositions(const CProjInfo& info, const PasswordKey& key)
{
    // Bit n stands for key byte n, and the bits of all users are combined. The index i is the one
    // BuildPasswordFile scrambles with, so the user list must not change between the key search
    // and the build.
    unsigned positions = 0;
    for (size_t i = 0; i < info.m_users.size(); ++i)
        positions |= info.m_users[i]->ZeroScrambledKeyPositions(key, static_cast<int>(i));
    return positions;
}

// Settles the path, the key and the complete image before the write, so a failure in the earlier
// steps leaves an existing file as it is.
int StorePasswordFile(const std::string& folder, const std::string& path, CProjInfo& info, bool showMessages,
                      uint32_t compileCounter)
{
    // A planted link would have the passwords written wherever it points.
    if (!platform::WriteStaysInside(folder, path)) {
        if (showMessages)
            MessageBoxById(120, path, kExclamation);
        return kCannotOpen;
    }
    const std::optional<PasswordKey> key = KeyKeepingPasswordsWhole(info, DrawPasswordKey());
    if (!key) {
        if (showMessages)
            MessageBoxById(42001, path, kExclamation);
        return kCannotOpen;
    }
    const std::vector<uint8_t> bytes = BuildPasswordFile(info, compileCounter, *key);
    if (WriteOwnerOnly(platform::ResolvePathForWriting(path), bytes))
        return kLoaded;
    if (showMessages)
        MessageBoxById(120, path, kExclamation);
    return kCannotOpen;
}

int LoadPasswordFile(const std::string& path, CProjInfo& info, bool showMessages)
{
    const std::string real = platform::ResolvePathOrKeep(path);
    const platform::FileReadResult file = platform::ReadFileBytes(real);
    if (!file.ok) {
        if (showMessages)
            MessageBoxById(107, real, kExclamation);
        return kCannotOpen;
    }
    bool levelsFitted = false;
    const int result = ReadPasswordFile(file.bytes, info, &levelsFitted);
    if (result != kLoaded) {
        if (showMessages)
            MessageBoxById(665, {real, result}, kExclamation);
        return result;
    }
    if (levelsFitted) {
        if (showMessages)
            MessageBoxById(509, real, kExclamation);
        // Done with messages off as well: the fitted level list differs from what the project held
        // before, so the project has a change to save.
        GetModelContext().SetProjectModified(true);
    }
    return kLoaded;
}

}  // namespace

std::string PasswordFilePath(const std::string& folder, const std::string& projectFile)
{
    // No separator is inserted, so the folder must end with one: "work/" and "plant.prj" give
    // "work/plant.pwm".
    return folder + StripExtension(projectFile) + ".pwm";
}

uint8_t PasswordKeyByte(uint32_t generated)
{
    // A low byte of 233 stays, 234 becomes 211 and 255 becomes 232.
    const auto low = static_cast<uint8_t>(generated & 0xFF);
    return low >= kKeyByteValues ? static_cast<uint8_t>(low - 23) : low;
}

PasswordKey DrawPasswordKey()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::mt19937 generator(static_cast<std::mt19937::result_type>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    PasswordKey key{};
    for (uint8_t& byte : key)
        byte = PasswordKeyByte(generator());
    return key;
}

std::optional<PasswordKey> KeyKeepingPasswordsWhole(const CProjInfo& info, PasswordKey drawn)
{
    // A key byte that cuts some password moves on; one that cuts none stays. After every
    // value has been tried for a key byte, no value serves it.
    for (int round = 0; round < kKeyByteValues; ++round) {
        const unsigned cutting = ZeroScrambledKeyPositions(info, drawn);
        if (cutting == 0)
            return drawn;
        // Several positions may move in one round, and 233 wraps to 0. The test comes before the
        // move, so a byte that keeps cutting has been tried with all 234 values when the rounds
        // run out.
        for (size_t position = 0; position < drawn.size(); ++position)
            if (cutting & (1u << position))
                drawn[position] = static_cast<uint8_t>((drawn[position] + 1) % kKeyByteValues);
    }
    return std::nullopt;
}

std::vector<uint8_t> BuildPasswordFile(CProjInfo& info, uint32_t compileCounter, const PasswordKey& key)
{
    CPwmFileHead head;
    SetCompiledFileHeader(head.m_head, kSignature, 0, compileCounter, kContentVersion);
    head.m_userCount = static_cast<uint16_t>(info.m_users.size());
    head.m_levelCount = static_cast<uint16_t>(info.m_levels.size());
    // The head and the slots written after the users agree, whatever the settings hold.
    const int32_t userLimit = CPwdDef::BoundedUserLimit(info.m_passwordSettings.m_userLimit);
    head.m_userLimit = static_cast<uint16_t>(userLimit);
    head.m_keyBytes = key;

    platform::Archive archive;
    // This first pass reserves room for the head and leaves the position where the level table
    // starts. The head must take the same number of bytes when it is written again below.
    head.Serialize(archive);
    head.m_levelTableOffset = static_cast<uint32_t>(archive.Position());
    for (const auto& level : info.m_levels) {
        COneLevelPwm record;
        level->ExchangeCompiled(true, record);
        record.Serialize(archive);
    }
    head.m_userTableOffset = static_cast<uint32_t>(archive.Position());
    int written = 0;
    for (const auto& user : info.m_users) {
        COneUserPwm record;
        user->ExchangeCompiled(true, record, key, written++);
        record.Serialize(archive);
    }
    // Counts on from the users: three users with a limit of 10 give seven empty slots, while
    // twelve users give none and are still all written.
    for (; written < userLimit; ++written) {
        COneUserPwm slot;
        slot.m_level = kEmptySlotLevel;
        slot.Serialize(archive);
    }
    // The size includes the empty slots, because ReadHead checks it against the length of the
    // whole file.
    head.m_head.m_size = static_cast<uint32_t>(archive.Size());
    // Overwrites the reserved head with the finished one, which now has both table offsets and the
    // size.
    archive.Seek(0);
    head.Serialize(archive);
    return archive.TakeBytes();
}

int ReadPasswordFile(std::span<const uint8_t> bytes, CProjInfo& info, bool* levelsFitted)
{
    CPwmFileHead head;
    if (const int checked = ReadHead(bytes, head); checked != kLoaded)
        return checked;

    // The tables must fit in the file before the level list is fitted to their counts.
    if (uint64_t{head.m_levelCount} * COneLevelPwm::kSize + uint64_t{head.m_userCount} * COneUserPwm::kSize >
        bytes.size())
        return kDamaged;
    LoadedTables tables;
    // Bounded on reading too, since the head holds whatever number the file carries.
    tables.userLimit = CPwdDef::BoundedUserLimit(head.m_userLimit);
    // Works on copies, so a table that breaks off halfway leaves the project's levels untouched.
    tables.levels = CopiesOf(info.m_levels);
    // Compared before FitLevelCount, after which the two counts are equal.
    tables.levelsFitted = tables.levels.size() != head.m_levelCount;
    FitLevelCount(tables.levels, head.m_levelCount);
    try {
        platform::Archive archive{bytes};
        ReadLevelTable(archive, head, tables);
        ReadUserTable(archive, head, tables);
    } catch (const platform::ArchiveError&) {
        return kDamaged;
    }
    // Needs the fitted level list, whose length bounds the users' levels.
    TidyUsers(tables);

    info.m_levels = std::move(tables.levels);
    info.m_users = std::move(tables.users);
    info.m_passwordSettings.m_userLimit = tables.userLimit;
    // Set on success only; after a failure the caller's flag keeps its value.
    if (levelsFitted)
        *levelsFitted = tables.levelsFitted;
    return kLoaded;
}

int WritePasswordFile(bool store, const std::string& folder, const std::string& projectFile, CProjInfo& info,
                      bool showMessages, uint32_t compileCounter)
{
    const std::string path = PasswordFilePath(folder, projectFile);
    return store ? StorePasswordFile(folder, path, info, showMessages, compileCounter)
                 : LoadPasswordFile(path, info, showMessages);
}
