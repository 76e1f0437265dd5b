/*
 * Holds the project's panel-wide settings and converts their file record between versions.
 * ExchangeFields walks the record in one fixed order for both directions, with version gates
 * around fields that came later. On loading, Serialize runs it on a copy, adapts old ports and
 * users, moves the copy in and then has the panel type checked. Users refer to levels by number,
 * and a level's own password sits in a user with a reserved name, which the level lookups treat
 * apart. Default colours come from the project palette, so constructing an object already needs
 * the model context.
 */
#include "designer/model/ProjInfo.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "designer/base/TextResources.h"
#include "designer/model/ModelContext.h"
#include "designer/model/NameCase.h"
#include "designer/model/OwnedCopies.h"
#include "designer/model/VersionGates.h"
#include "platform/Archive.h"
#include "platform/BitArray.h"

VANTREL_REGISTER_SERIALIZABLE(CProjInfo)

namespace {

// Default colours as 0x00BBGGRR, looked up as the nearest entries of the project palette.
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kYellow = 0x00FFFF;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kSilver = 0xC0C0C0;
constexpr uint32_t kGrey = 0x808080;
constexpr uint32_t kBlue = 0xFF0000;
constexpr uint32_t kNavy = 0x800000;

// The result is a palette index, so the same default can give another number under another
// palette.
int32_t Nearest(uint32_t rgb)
{
    return GetModelContext().GetNearestPaletteColor(rgb);
}

// The lists own every element; a null reference in a file is damage, not an empty slot.
template <class T>
void ExchangeOwnedArray(platform::Archive& archive, std::vector<std::unique_ptr<T>>& objects)
{
    archive.ExchangeObjectArray(objects);
    if (archive.IsLoading())
        platform::RequireEveryObject(objects,
                                     "null " + std::string(T::StaticClassName()) + " in the project information");
}

std::string Truncated(const std::string& text, size_t maxLength)
{
    // Without a NUL, find gives npos and maxLength wins: with 6, "abcdefgh" becomes "abcdef",
    // while a NUL after "ab" leaves "ab".
    return text.substr(0, std::min(text.find('\0'), maxLength));
}

}  // namespace

CProjInfo::CProjInfo()
{
    SetDefaults(true);
}

CProjInfo::~CProjInfo() = default;
// The declared destructor and copy operations suppress the implicit moves, so they are requested
// here; copy assignment and loading depend on them.
CProjInfo::CProjInfo(CProjInfo&&) noexcept = default;
CProjInfo& CProjInfo::operator=(CProjInfo&&) noexcept = default;

// The owned lists need deep copies, so every member is listed by hand. One left out would fall
// back to its default on each copy, and also on each load, because Serialize begins with a copy.
CProjInfo::CProjInfo(const CProjInfo& other)
    : platform::Serializable(other),
      m_reserved1(other.m_reserved1),
      m_links(CopiesOf(other.m_links)),
      m_notes(other.m_notes),
      m_memorySizeChoice(other.m_memorySizeChoice),
      m_memorySize(other.m_memorySize),
      m_reserved2(other.m_reserved2),
      m_reserved3(other.m_reserved3),
      m_archiveMemoryTotal(other.m_archiveMemoryTotal),
      m_sampleTotal(other.m_sampleTotal),
      m_panelType(other.m_panelType),
      m_reserved4(other.m_reserved4),
      m_errorColor1(other.m_errorColor1),
      m_errorValue1(other.m_errorValue1),
      m_errorColor2(other.m_errorColor2),
      m_errorValue2(other.m_errorValue2),
      m_errorColor3(other.m_errorColor3),
      m_errorValue3(other.m_errorValue3),
      m_errorBackColor(other.m_errorBackColor),
      m_errorColor4(other.m_errorColor4),
      m_errorFlags(other.m_errorFlags),
      m_resolutionWidth(other.m_resolutionWidth),
      m_resolutionHeight(other.m_resolutionHeight),
      m_reservedWords(other.m_reservedWords),
      m_touchValue1(other.m_touchValue1),
      m_touchValue2(other.m_touchValue2),
      m_touchChoice(other.m_touchChoice),
      m_keyboardFont(other.m_keyboardFont),
      m_keyboardFontSize(other.m_keyboardFontSize),
      m_keyboardColors(other.m_keyboardColors),
      m_systemColors(other.m_systemColors),
      m_startMask(other.m_startMask),
      m_gridFlags(other.m_gridFlags),
      m_gridSpacing(other.m_gridSpacing),
      m_gridColor(other.m_gridColor),
      m_gridStyle(other.m_gridStyle),
      m_snapToGrid(other.m_snapToGrid),
      m_snapGridSize(other.m_snapGridSize),
      m_printerDefinition(other.m_printerDefinition),
      m_transferSize(other.m_transferSize),
      m_transferFileCount(other.m_transferFileCount),
      m_compileOption(other.m_compileOption),
      m_systemMessageTag(other.m_systemMessageTag),
      m_systemMessageSet(other.m_systemMessageSet),
      m_passwordSettings(other.m_passwordSettings),
      m_users(CopiesOf(other.m_users)),
      m_levels(CopiesOf(other.m_levels))
{
}

CProjInfo& CProjInfo::operator=(const CProjInfo& other)
{
    if (this != &other) {
        // Whatever can throw happens while the copy is built, so this object stays intact on
        // failure; assigning from an rvalue picks the move operator and does not recurse.
        CProjInfo copy(other);
        *this = std::move(copy);
    }
    return *this;
}

void CProjInfo::SetDefaults(bool withPanelType)
{
    const ModelContext& context = GetModelContext();
    m_reserved1 = 0;
    m_notes.clear();
    m_memorySizeChoice = 2;
    m_memorySize = 8;
    m_reserved2 = 0;
    m_reserved3 = 0;
    m_archiveMemoryTotal = 0.0;
    m_sampleTotal = 0.0;
    if (withPanelType)
        m_panelType = kDefaultPanelType;
    m_reserved4 = 0;
    m_errorColor1 = Nearest(kRed);
    m_errorValue1 = 0;
    m_errorColor2 = Nearest(kYellow);
    m_errorValue2 = 0;
    m_errorColor3 = Nearest(kGreen);
    m_errorValue3 = 0;
    m_errorBackColor = Nearest(kSilver);
    m_errorColor4 = Nearest(kRed);
    m_errorFlags = 0;
    m_resolutionWidth = -1;
    m_resolutionHeight = -1;
    m_reservedWords.fill(0);
    m_touchValue1 = 5;
    m_touchValue2 = 5;
    m_touchChoice = 0;
    m_keyboardFont = context.GetDefaultFontStyle();
    m_keyboardFontSize = context.GetDefaultFontSize();
    m_keyboardColors = {Nearest(kBlack), Nearest(kSilver), Nearest(kBlue), Nearest(kBlack), Nearest(kSilver)};
    m_systemColors = {Nearest(kBlack), Nearest(kWhite), Nearest(kGrey), Nearest(kWhite), Nearest(kBlack),
                      Nearest(kSilver)};
    m_startMask = 0;
    m_gridFlags = 0;
    m_gridSpacing = 20;
    m_gridColor = Nearest(kNavy);
    m_gridStyle = 2;
    m_snapToGrid = 1;
    m_snapGridSize = 10;
    m_printerDefinition = "default";
    m_transferSize = 0;
    m_transferFileCount = 0;
    m_compileOption = 1;
    m_systemMessageTag.clear();
    m_systemMessageSet.fill(0);
}

void CProjInfo::Clear()
{
    // SetDefaults does not touch these four members, so a full reset needs both Clear and
    // SetDefaults.
    m_links.clear();
    m_users.clear();
    m_levels.clear();
    m_passwordSettings.SetDefaults();
}

void CProjInfo::Serialize(platform::Archive& archive)
{
    if (archive.IsStoring()) {
        ExchangeFields(archive);
        return;
    }
    // Starting from the present values lets fields that the file lacks survive, and an exception
    // while reading leaves this object alone. From 1.28 on the record has no users, so m_users
    // carries over too.
    CProjInfo loaded(*this);
    loaded.ExchangeFields(archive);
    if (gates::Below(archive, 54))
        loaded.NumberPortsByPosition();
    if (gates::UpTo(archive, 27)) {
        // The limit is taken from the number of users read, before the next call drops nameless
        // ones: 10 users with 2 nameless hand 10 to BoundedUserLimit.
        loaded.m_passwordSettings.m_userLimit = CPwdDef::BoundedUserLimit(static_cast<int64_t>(loaded.m_users.size()));
        loaded.ShapeUsersForPasswordFile();
    }
    *this = std::move(loaded);
    // Runs after the takeover because it judges the type and connections of this object.
    CheckPanelType();
}

void CProjInfo::ExchangeFields(platform::Archive& archive)
{
    // The order of these calls is the file layout and differs from the member order, so a new
    // field needs a version gate and a defined value for older files.
    ExchangeOwnedArray(archive, m_links);
    // The users went into the password file with 1.28; its settings took their place.
    if (gates::UpTo(archive, 27))
        ExchangeOwnedArray(archive, m_users);
    if (gates::From(archive, 28))
        m_passwordSettings.Serialize(archive);
    ExchangeOwnedArray(archive, m_levels);
    archive.Exchange(m_reserved1);
    archive.Exchange(m_reserved4);
    archive.Exchange(m_notes);
    archive.Exchange(m_memorySizeChoice);
    archive.Exchange(m_memorySize);
    archive.Exchange(m_errorColor1);
    archive.Exchange(m_errorValue1);
    archive.Exchange(m_errorColor2);
    archive.Exchange(m_errorValue2);
    archive.Exchange(m_errorColor3);
    archive.Exchange(m_errorValue3);
    archive.Exchange(m_errorBackColor);
    if (gates::From(archive, 67)) {
        archive.Exchange(m_errorColor4);
        archive.Exchange(m_errorFlags);
    } else {
        // Error colour 1 was read a few lines above, so for older files colour 4 comes out the
        // same as colour 1.
        m_errorColor4 = m_errorColor1;
        m_errorFlags = 0;
    }
    archive.Exchange(m_touchValue1);
    archive.Exchange(m_touchValue2);
    archive.Exchange(m_touchChoice);
    archive.Exchange(m_keyboardFont);
    archive.Exchange(m_keyboardFontSize);
    // Colours 3 to 5 follow only after the start mask; looping over the whole array here would
    // shift the fields after it.
    archive.Exchange(m_keyboardColors[0]);
    archive.Exchange(m_keyboardColors[1]);
    archive.Exchange(m_resolutionWidth);
    archive.Exchange(m_resolutionHeight);
    // The five words must still take up their 20 bytes, or each later field would be read from the
    // wrong place.
    for (int32_t& word : m_reservedWords) {
        if (archive.IsStoring())
            archive.WriteI32(0);
        else
            word = archive.ReadI32();
    }
    archive.Exchange(m_startMask);
    archive.Exchange(m_keyboardColors[2]);
    archive.Exchange(m_keyboardColors[3]);
    archive.Exchange(m_keyboardColors[4]);
    archive.Exchange(m_panelType);
    for (int32_t& color : m_systemColors)
        archive.Exchange(color);
    if (gates::From(archive, 23)) {
        archive.Exchange(m_gridFlags);
        archive.Exchange(m_gridSpacing);
        archive.Exchange(m_gridColor);
        archive.Exchange(m_snapToGrid);
        archive.Exchange(m_snapGridSize);
    } else {
        // Only snapping gets a replacement value; the other grid fields in this group keep what
        // the object held before the load.
        m_snapToGrid = 0;
    }
    if (gates::From(archive, 25))
        archive.Exchange(m_gridStyle);
    else
        m_gridStyle = 2;
    if (gates::From(archive, 26))
        archive.Exchange(m_printerDefinition);
    else
        m_printerDefinition = "default";
    if (gates::From(archive, 33)) {
        archive.Exchange(m_transferSize);
        archive.Exchange(m_transferFileCount);
    } else {
        m_transferSize = 0;
        m_transferFileCount = 0;
    }
    if (gates::From(archive, 52))
        archive.Exchange(m_compileOption);
    else
        m_compileOption = 1;
    if (gates::From(archive, 64)) {
        archive.Exchange(m_reserved2);
        archive.Exchange(m_reserved3);
    }
    if (gates::From(archive, 66)) {
        archive.Exchange(m_systemMessageTag);
        archive.ExchangeBytes(m_systemMessageSet);
    } else {
        m_systemMessageTag.clear();
        m_systemMessageSet.fill(0);
    }
}

// Before ports were stored, the connections took the slots in list order.
void CProjInfo::NumberPortsByPosition()
{
    for (size_t i = 0; i < m_links.size(); ++i)
        m_links[i]->m_port = static_cast<int32_t>(i);
}

// Users of old project files are kept (they reach the password file with the next save),
// in the shape that file holds and gives back: names of at most 12 bytes, passwords of at
// most 6, no user without a name, every level one that exists.
void CProjInfo::ShapeUsersForPasswordFile()
{
    for (const auto& user : m_users) {
        user->m_name = Truncated(user->m_name, platform::kPasswordNameField);
        user->m_password = Truncated(user->m_password, platform::kPasswordMaxLength);
    }
    // Must follow the cutting, since a name that begins with a NUL only becomes empty there.
    std::erase_if(m_users, [](const auto& user) { return user->m_name.empty(); });
    // Without levels the correction below would assign levelCount - 1, which is -1.
    if (m_levels.empty())
        return;
    const auto levelCount = static_cast<int32_t>(m_levels.size());
    // With three levels the valid numbers are 0 to 2, so a user at 5 or -1 is moved to 2.
    for (const auto& user : m_users)
        if (user->m_level < 0 || user->m_level >= levelCount)
            user->m_level = levelCount - 1;
}

void CProjInfo::CheckPanelType()
{
    ModelContext& context = GetModelContext();
    switch (context.CheckPanelType(m_panelType, m_links)) {
    case 0:
        context.SetLoadState(2);
        break;
    case 2:
        context.SetLoadState(3);
        break;
    default:
        break;
    }
}

std::vector<int32_t*> CProjInfo::PaletteColorFields()
{
    // The pointers lead into this object and are valid only while it lives. A colour field missing
    // from this list would keep its old index after a palette change and could then show another
    // colour.
    std::vector<int32_t*> fields = {&m_errorColor1, &m_errorColor2, &m_errorColor3, &m_errorBackColor, &m_errorColor4};
    for (int32_t& color : m_keyboardColors)
        fields.push_back(&color);
    for (int32_t& color : m_systemColors)
        fields.push_back(&color);
    fields.push_back(&m_gridColor);
    return fields;
}

void CProjInfo::RemapColors(const CPalette* oldPalette, const CPalette* newPalette)
{
    const std::vector<int32_t*> fields = PaletteColorFields();
    GetModelContext().RemapPaletteIndexes(oldPalette, newPalette, fields);
}

std::string CProjInfo::LevelEntryName(int level)
{
    // Level 7 gives "#LV00007". Those 8 bytes fit the 12-byte name field, so cutting names for the
    // password file leaves them whole.
    char name[32];
    std::snprintf(name, sizeof(name), "#LV%05d", level);
    return name;
}

int CProjInfo::FindLevelEntry(int level, std::string* password) const
{
    const std::string key = LowerCaseName(LevelEntryName(level));
    for (size_t i = 0; i < m_users.size(); ++i) {
        if (LowerCaseName(m_users[i]->m_name) == key) {
            if (password)
                *password = m_users[i]->m_password;
            return static_cast<int>(i);
        }
    }
    if (password)
        password->clear();
    return -1;
}

std::string CProjInfo::UsersOfLevel(int level) const
{
    const int ownEntry = FindLevelEntry(level);
    std::string names;
    for (size_t i = 0; i < m_users.size(); ++i) {
        // ownEntry is -1 without such a user and then matches no index. With "#LV00002", "op1" and
        // "op2" all at level 2, the result is "op1, op2".
        if (m_users[i]->m_level != level || static_cast<int>(i) == ownEntry)
            continue;
        if (!names.empty())
            names += ", ";
        names += m_users[i]->m_name;
    }
    return names;
}

int CProjInfo::ListUsersOfLevel(int level, int variant) const
{
    const std::string names = UsersOfLevel(level);
    if (names.empty())
        return 0;
    // text numbers: 482-483
    const std::string wanted = LoadResString(482 + variant);
    MessageBoxById(481, {level, names, wanted}, platform::MessageStyle::Ok | platform::MessageStyle::IconError);
    return 1;
}

const COneUser* CProjInfo::FindUserByName(std::string_view name, int* index) const
{
    // Zero is also a real position, so only the returned pointer tells a miss from a match at the
    // front.
    if (index)
        *index = 0;
    if (name.empty())
        return nullptr;
    const std::string key = LowerCaseName(std::string(name));
    for (size_t i = 0; i < m_users.size(); ++i) {
        if (LowerCaseName(m_users[i]->m_name) == key) {
            if (index)
                *index = static_cast<int>(i);
            return m_users[i].get();
        }
    }
    return nullptr;
}

COneUser* CProjInfo::FindUserByName(std::string_view name, int* index)
{
    // as_const selects the const overload, without which this would call itself; casting const
    // away is allowed because this object is not const here.
    return const_cast<COneUser*>(std::as_const(*this).FindUserByName(name, index));
}

bool CProjInfo::HasSystemMessage(int number) const
{
    // The set has room for 128 bits but only 99 are used; number 98 is bit 2 of byte 12. The test
    // comes before the cast because -1 would turn into a huge unsigned index.
    if (number < 0 || number >= kSystemMessageCount)
        return false;
    return platform::TestBit(m_systemMessageSet.data(), static_cast<unsigned>(number)) != 0;
}

void CProjInfo::SetSystemMessage(int number, bool on)
{
    if (number < 0 || number >= kSystemMessageCount)
        return;
    if (on)
        platform::SetBit(m_systemMessageSet.data(), static_cast<unsigned>(number));
    else
        platform::ClearBit(m_systemMessageSet.data(), static_cast<unsigned>(number));
}
