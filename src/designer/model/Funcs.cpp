/*
 * Reads and writes the function catalogue and answers lookups in it. Load fills a separate
 * catalogue through Serialize, takes over its contents with TakeContents and only then looks for
 * missing fonts, so that lists, counts and folder belong to the same file. The lookups search
 * linearly in catalogue order and the first match wins. Those that return a record give a pointer
 * the catalogue still owns, valid until a later load replaces the lists. A miss gives a null
 * pointer, -1, 0 or the first record, depending on the method.
 */
#include "designer/model/Funcs.h"

#include <QDateTime>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>

#include <utility>

#include "designer/base/FileFunctions.h"
#include "designer/base/TextResources.h"
#include "platform/Archive.h"
#include "platform/Charset.h"
#include "platform/Files.h"
#include "platform/ProgramVersion.h"
#include "platform/WallClock.h"

VANTREL_REGISTER_SERIALIZABLE(CFuncs)

namespace {

constexpr const char* kCharsetFallbackFace = "Arial";

// Catalogue texts are in the ANSI code page; Qt and the message boxes take UTF-8.
QString ToQString(const std::string& ansi)
{
    return QString::fromStdString(platform::CharsetToUtf8(ansi, platform::CharsetNumber::Ansi));
}

std::string ToUtf8(const std::string& ansi)
{
    return platform::CharsetToUtf8(ansi, platform::CharsetNumber::Ansi);
}

// A face counts as present when a family of that name is installed, or when fontconfig
// resolves it to another family than the one it gives a face it knows nothing of (the
// metric aliases Arial, Times New Roman, Courier New of the Liberation fonts).
bool IsFaceAvailable(const std::string& face)
{
    const QString family = ToQString(face);
    if (QFontDatabase::hasFamily(family))
        return true;
    // QFontInfo gives the family Qt really picks, which may be a substitute for the one asked for.
    // If unknown names end up at DejaVu Sans and Arial at Liberation Sans, Arial counts as
    // present; a face whose alias is DejaVu Sans itself counts as missing.
    const QString resolved = QFontInfo(QFont(family)).family();
    const QString lastResort = QFontInfo(QFont(QStringLiteral("Vantrel No Such Face"))).family();
    return resolved.compare(lastResort, Qt::CaseInsensitive) != 0;
}

// Names from a file may carry a Windows path; only the file name is used.
std::string BareFileName(const std::string& name)
{
    // Both separators are searched, so "C:\Fonts\abc.ttf" gives "abc.ttf": the last one is at 8
    // and the copy starts at 9. A name ending in a separator gives an empty text.
    const size_t at = name.find_last_of("/\\");
    return at == std::string::npos ? name : name.substr(at + 1);
}

// An index of -1 or past the end reads as an empty text. That text is static because the result is
// a reference and has to outlive the call.
const std::string& EntryText(const std::vector<std::string>& entries, int index)
{
    static const std::string empty;
    return index >= 0 && static_cast<size_t>(index) < entries.size() ? entries[static_cast<size_t>(index)] : empty;
}

template <class Record>
void RequireRecords(const std::vector<std::unique_ptr<Record>>& records, const char* what)
{
    platform::RequireEveryObject(records, std::string("FUNCS.CFG: empty entry in the list of ") + what);
}

}  // namespace

CFuncs::CFuncs() : m_clock(platform::CurrentDateTime) {}

CFuncs::~CFuncs() = default;

// Serialize calls the clock while loading, so it has to be set before Load to affect that file's
// example texts. It must hold a callable: an empty std::function throws when it is called.
void CFuncs::SetClock(std::function<QDateTime()> clock)
{
    m_clock = std::move(clock);
}

int CFuncs::Load(const std::string& path, FontCheck fontCheck)
{
    const std::string file = platform::ResolvePathOrKeep(path);
    // Reading into a second catalogue keeps this one intact when the file turns out to be damaged
    // halfway. It needs this catalogue's version check and clock, because Serialize uses both.
    CFuncs read;
    read.m_strictCheck = m_strictCheck;
    read.m_clock = m_clock;
    const int result = platform::LoadArchiveFile(file, [&read](platform::Archive& archive) {
        read.Serialize(archive);
        // Serialize only returns early on a wrong version and leaves the verdict in m_versionOk;
        // here it becomes the loader's result.
        return read.m_versionOk ? platform::LoaderResult::Ok : platform::LoaderResult::VersionMismatch;
    });
    if (result == platform::LoaderResult::Damaged)
        return result;
    // A version mismatch gets here too: the lists just read are empty and replace the old ones,
    // which invalidates record pointers handed out earlier.
    TakeContents(read);
    // Has to be set before the font check, which builds the paths of the font files from it.
    m_folder = GetDirectoryPart(file);
    if (fontCheck == FontCheck::Run)
        InstallMissingFonts(GetInstallMode());
    return result;
}

int CFuncs::Save(const std::string& path)
{
    // Serialize writes m_version as it stands, so a catalogue loaded with another version has to
    // be stamped first. The stamp stays even when writing fails.
    m_version = CVersion(kMajor, kMinor);
    const platform::FileWriteResult written =
        platform::SaveArchiveFile(platform::ResolvePathForWriting(path), [this](platform::Archive& archive) { Serialize(archive); });
    if (written.ok)
        return 1;
    MessageBoxById(120, path, platform::MessageStyle::IconError);
    return 0;
}

void CFuncs::Serialize(platform::Archive& archive)
{
    m_version.Serialize(archive);
    if (archive.IsLoading()) {
        // With the strict check on, major and minor must both match: 1.39 and 1.41 are refused
        // alike. The rest of the layout is read only after this test, so a refused file leaves the
        // lists empty.
        const bool accepted = m_strictCheck == 0 || m_version == CVersion(kMajor, kMinor);
        m_versionOk = accepted ? 1 : 0;
        if (!accepted)
            return;
    }
    // The order of these calls is the file layout in both directions; moving one makes existing
    // catalogues unreadable.
    archive.ExchangeObjectArray(m_functions);
    archive.ExchangeStringArray(m_categoryNames);
    archive.ExchangeObjectArray(m_fonts);
    archive.ExchangeObjectArray(m_dateTimes);
    archive.ExchangeObjectArray(m_colors);
    archive.Exchange(m_reserved);
    archive.Exchange(m_transferBaseSize);
    archive.ExchangeStringArray(m_pictureFilters);
    archive.ExchangeObjectArray(m_charsets);
    if (archive.IsStoring())
        return;
    // Must come before the loop below, which dereferences each date/time record without a test.
    CheckRecordsPresent();
    m_fontCount = static_cast<int>(m_fonts.size());
    m_dateTimeCount = static_cast<int>(m_dateTimes.size());
    // The clock is read once, so that the formats all get the same moment.
    const QDateTime now = m_clock();
    for (const auto& format : m_dateTimes)
        format->BuildTimeFormat(now);
}

// Every lookup takes the records as present; a file with an empty reference in a list is
// damaged rather than a catalogue with holes.
void CFuncs::CheckRecordsPresent() const
{
    RequireRecords(m_functions, "functions");
    RequireRecords(m_fonts, "fonts");
    // The fonts themselves were checked just above, so their size lists can be reached without a
    // null test.
    for (const auto& font : m_fonts)
        RequireRecords(font->m_sizes, "font sizes");
    RequireRecords(m_dateTimes, "date/time formats");
    RequireRecords(m_colors, "colours");
    RequireRecords(m_charsets, "character sets");
}

// Moves the lists, leaving the source without its records. Clock, language, strict check and
// folder are not taken over; they are settings of this catalogue or are set by Load. A new stored
// field has to be added here as well as in Serialize, or a load loses it.
void CFuncs::TakeContents(CFuncs& read)
{
    m_version = read.m_version;
    m_versionOk = read.m_versionOk;
    m_pictureFilters = std::move(read.m_pictureFilters);
    m_categoryNames = std::move(read.m_categoryNames);
    m_functions = std::move(read.m_functions);
    m_fonts = std::move(read.m_fonts);
    m_dateTimes = std::move(read.m_dateTimes);
    m_colors = std::move(read.m_colors);
    m_charsets = std::move(read.m_charsets);
    m_reserved = read.m_reserved;
    m_transferBaseSize = read.m_transferBaseSize;
    m_fontCount = static_cast<int>(m_fonts.size());
    m_dateTimeCount = static_cast<int>(m_dateTimes.size());
}

int CFuncs::InstallMissingFonts(int mode) const
{
    // Without a graphical application there is no font database to add to.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return 0;
    int added = 0;
    // Availability is asked anew for each font, so a second entry with the same face is skipped
    // once the first one's file has supplied that family.
    for (const auto& font : m_fonts) {
        if (!font->IsOfferedInMode(mode) || IsFaceAvailable(font->m_faceName))
            continue;
        // The parts are joined without a separator, so a non-empty m_folder has to end with one.
        const std::string file = platform::ResolvePath(m_folder + "fonts/" + BareFileName(font->m_fileName));
        // addApplicationFont returns -1 on failure and otherwise an id from 0 up. A missing file
        // and one Qt cannot load both lead to the message below, and the loop goes on with the
        // next font.
        if (!file.empty() && QFontDatabase::addApplicationFont(QString::fromStdString(file)) >= 0) {
            ++added;
            continue;
        }
        MessageBoxById(371, {ToUtf8(font->m_displayName), ToUtf8(font->m_fileName)}, platform::MessageStyle::IconWarning);
    }
    return added;
}

int CFuncs::GetInstallMode()
{
    return platform::kDesignerVersion.part[0] > 2 ? 1 : 0;
}

const COneFunc* CFuncs::FindFunction(int category, int number) const
{
    for (const auto& function : m_functions)
        if (function->m_category == category && function->m_number == number)
            return function.get();
    return nullptr;
}

const COneFunc* CFuncs::FindFunctionByName(const std::string& name, int* category, int* number) const
{
    // The category is input and output: the caller has to set it before the call, to -1 for any. A
    // null pointer also means any. Neither output is written when nothing matches.
    const int wanted = category ? *category : -1;
    for (const auto& function : m_functions) {
        if (function->m_name != name || (wanted != -1 && function->m_category != wanted))
            continue;
        if (category)
            *category = function->m_category;
        if (number)
            *number = function->m_number;
        return function.get();
    }
    return nullptr;
}

int CFuncs::FillFunctionCombo(std::vector<std::string>& entries, int mode) const
{
    entries.clear();
    for (const auto& function : m_functions) {
        const int availability = function->GetAvailability();
        // Availability 2 fits either mode; other values must equal the mode. With mode 0,
        // functions of availability 0 and 2 are listed and those of 1 are left out.
        if (function->m_category == 1 && (availability == 2 || availability == mode))
            entries.push_back(function->m_name);
    }
    // This counts the whole catalogue, so it can exceed entries.size(); it is no index limit for
    // the combo box.
    return static_cast<int>(m_functions.size());
}

int CFuncs::FindFunctionInCombo(int category, uint16_t& number, const std::vector<std::string>& entries) const
{
    // The combo box holds only names, so the function is looked up by its key first and then its
    // name among the entries. The number stays unchanged when the name is found.
    if (const COneFunc* function = FindFunction(category, number)) {
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i] == function->m_name)
                return static_cast<int>(i);
    }
    if (entries.empty())
        return -1;
    // The selection falls back to entry 0, and the number follows it so that both name the same
    // function. It becomes 0 when that entry names no function of the category.
    number = static_cast<uint16_t>(GetFunctionByComboText(category, 0, entries));
    return 0;
}

int CFuncs::FindFunctionByComboText(int category, int index, const std::vector<std::string>& entries) const
{
    const std::string& text = EntryText(entries, index);
    for (size_t i = 0; i < m_functions.size(); ++i) {
        const COneFunc& function = *m_functions[i];
        if (function.m_name == text && (category == -1 || function.m_category == category))
            return static_cast<int>(i);
    }
    // Index 0 is also a valid hit, so a caller cannot tell a miss from the first function by the
    // result.
    return 0;
}

int CFuncs::GetFunctionByComboText(int category, int index, const std::vector<std::string>& entries) const
{
    const std::string& text = EntryText(entries, index);
    for (const auto& function : m_functions)
        if (function->m_name == text && (category == -1 || function->m_category == category))
            return function->m_number;
    return 0;
}

int CFuncs::FindStringListEntry(const std::string& text, int* index) const
{
    for (size_t i = 0; i < m_categoryNames.size(); ++i) {
        if (platform::NamesEqualIgnoringCase(m_categoryNames[i], text)) {
            if (index)
                *index = static_cast<int>(i);
            return 1;
        }
    }
    // The index is set on a miss too, so only the return value tells whether entry 0 really
    // matched.
    if (index)
        *index = 0;
    return 0;
}

const COneFont* CFuncs::FindFontByName(const std::string& faceName, int mode) const
{
    for (const auto& font : m_fonts)
        if (font->IsOfferedInMode(mode) && platform::NamesEqualIgnoringCase(font->m_faceName, faceName))
            return font.get();
    return nullptr;
}

const COneFont* CFuncs::FindFontByNumber(int number) const
{
    for (const auto& font : m_fonts)
        if (font->m_number == number)
            return font.get();
    return nullptr;
}

// Can be const because the records are reached through pointers: the lists stay the same while the
// sizes drop their font handles.
int CFuncs::ReleaseSizeFonts() const
{
    for (const auto& font : m_fonts)
        for (const auto& size : font->m_sizes)
            size->ReleaseFontHandle();
    return static_cast<int>(m_fonts.size());
}

const COneCharset* CFuncs::Charset(int index) const
{
    return index >= 0 && static_cast<size_t>(index) < m_charsets.size() ? m_charsets[static_cast<size_t>(index)].get()
                                                                        : nullptr;
}

std::string CFuncs::GetCharsetName(int index, bool shortName, int language) const
{
    const COneCharset* charset = Charset(index);
    if (!charset)
        return {};
    // French, Spanish and Italian users read the English names rather than none.
    const bool german = (language == -1 ? m_uiLanguage : language) == 1;
    if (german)
        return shortName ? charset->m_germanShortName : charset->m_germanName;
    return shortName ? charset->m_englishShortName : charset->m_englishName;
}

int CFuncs::GetCharsetNumber(int index) const
{
    const COneCharset* charset = Charset(index);
    return charset ? charset->m_number : platform::CharsetNumber::Default;
}

int CFuncs::FindCharsetIndex(int charsetNumber) const
{
    for (size_t i = 0; i < m_charsets.size(); ++i)
        if (m_charsets[i]->m_number == charsetNumber)
            return static_cast<int>(i);
    return -1;
}

std::string CFuncs::GetCharsetFont(int index) const
{
    const COneCharset* charset = Charset(index);
    return charset ? charset->m_fontFace : kCharsetFallbackFace;
}

int CFuncs::FindCharsetByFont(const std::string& faceName) const
{
    for (size_t i = 0; i < m_charsets.size(); ++i)
        if (platform::NamesEqualIgnoringCase(m_charsets[i]->m_fontFace, faceName))
            return static_cast<int>(i);
    return -1;
}

int CFuncs::FillDateTimeCombo(std::vector<std::string>& entries) const
{
    entries.clear();
    for (const auto& format : m_dateTimes)
        entries.push_back(format->m_pattern);
    return static_cast<int>(m_dateTimes.size());
}

int CFuncs::FindDateTimeByPattern(const std::string& pattern) const
{
    // The fallback at the end takes the first format, which needs a list that is not empty.
    if (m_dateTimes.empty())
        return -1;
    for (const auto& format : m_dateTimes)
        if (platform::NamesEqualIgnoringCase(format->m_pattern, pattern))
            return format->m_number;
    return m_dateTimes.front()->m_number;
}

int CFuncs::FindDateTimeIndex(int number, bool* found) const
{
    for (size_t i = 0; i < m_dateTimes.size(); ++i) {
        if (m_dateTimes[i]->m_number == number) {
            if (found)
                *found = true;
            return static_cast<int>(i);
        }
    }
    if (found)
        *found = false;
    return 0;
}

std::string CFuncs::GetDateTimeText(int number, bool example) const
{
    if (m_dateTimes.empty())
        return {};
    // An unknown number gives index 0, which exists because the empty list was handled above.
    const COneDateTime& format = *m_dateTimes[static_cast<size_t>(FindDateTimeIndex(number))];
    return example ? format.GetExample() : format.m_pattern;
}

std::string CFuncs::GetPictureFilter() const
{
    if (m_pictureFilters.empty())
        return kDefaultPictureFilter;
    std::string filter;
    // Entries are joined without a separator, so each has to bring its own closing bar. The single
    // entry "Bitmap (*.bmp)|*.bmp|" becomes "Bitmap (*.bmp)|*.bmp||" with the final bar, the same
    // text as the default.
    for (const std::string& entry : m_pictureFilters)
        filter += entry;
    return filter + "|";
}
