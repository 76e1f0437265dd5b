/*
 * Keeps registry-like keys as groups of INI files, with one open key per object. OpenKey turns a
 * subkey into a file and a group and sets m_settings, m_openSubKey and m_group together; the value
 * methods need that open state, and Close writes the changes out and clears it. Typed writers end
 * in StoreValue and typed readers start from ReadValue, so both build their keys through ValueKey.
 * The int results are 1 for success and 0 for failure.
 */
#include "platform/RegistryKey.h"

#include <cstring>
#include <limits>
#include <system_error>
#include <utility>

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/Files.h"

namespace {

QString ToQString(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Used when writing and when reading, so a text ends at its first zero byte either way.
std::string UpToFirstZero(std::string text)
{
    const std::size_t zero = text.find('\0');
    if (zero != std::string::npos)
        text.resize(zero);
    return text;
}

bool IsUsableValueName(const std::string& name)
{
    // QSettings takes a slash as a group separator, so such a name would land in another group.
    // The length 3 is needed because the literal contains a zero byte.
    return !name.empty() && name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

// "a/b/c" splits into the parent "a/b" and the leaf "c"; a group without a slash has an empty
// parent and is its own leaf.
std::string GroupParent(const std::string& group)
{
    const std::size_t slash = group.rfind('/');
    return slash == std::string::npos ? std::string() : group.substr(0, slash);
}

std::string GroupLeaf(const std::string& group)
{
    const std::size_t slash = group.rfind('/');
    return slash == std::string::npos ? group : group.substr(slash + 1);
}

// Values another wrapper wrote but has not synced yet count as well: wrappers on one
// file share its contents inside the process.
bool KeyPresent(QSettings& settings, const platform::RegistryLocation& location)
{
    if (location.group.empty())
        return platform::IsRegularFileAt(location.file) || !settings.allKeys().isEmpty();
    // childGroups lists direct children only, so the question is put to the parent group.
    settings.beginGroup(ToQString(GroupParent(location.group)));
    const bool present = settings.childGroups().contains(ToQString(GroupLeaf(location.group)));
    settings.endGroup();
    return present;
}

// How a text is kept: as INI text when it is UTF-8, else as its bytes, so no byte of an
// 8-bit text is lost.
QVariant StringVariant(const std::string& text)
{
    const QByteArray bytes(text.data(), static_cast<qsizetype>(text.size()));
    if (bytes.isValidUtf8())
        return QVariant(QString::fromUtf8(bytes));
    return QVariant(bytes);
}

std::string VariantText(const QVariant& value)
{
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray().toStdString();
    // QSettings reads an unquoted INI value with commas as a list; joining restores "one, two" as
    // a single text.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", ")).toStdString();
    return value.toString().toStdString();
}

// Accepts both signed and unsigned 32-bit values: "-1" becomes 4294967295, the same bits. The
// number is left alone on failure.
bool DecimalDword(const QVariant& value, std::uint32_t* number)
{
    bool ok = false;
    const qlonglong parsed = value.toString().toLongLong(&ok, 10);
    if (!ok || parsed < std::numeric_limits<std::int32_t>::min() ||
        parsed > static_cast<qlonglong>(std::numeric_limits<std::uint32_t>::max()))
        return false;
    *number = static_cast<std::uint32_t>(parsed);
    return true;
}

// A short binary value replaces only the low bytes of the number, as a 4-byte read
// into a preset number does.
bool BinaryDword(const QByteArray& bytes, std::uint32_t* number)
{
    if (bytes.size() > 4)
        return false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Byte i replaces bits 8i to 8i + 7: a preset 0x11223344 and the single byte 0xFF give
        // 0x112233FF.
        const unsigned shift = static_cast<unsigned>(i) * 8;
        *number = (*number & ~(0xFFu << shift)) | (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << shift);
    }
    return true;
}

}  // namespace

CRegistryKey::CRegistryKey(platform::RegistryRoot root, platform::KeyOpening opening)
    : m_root(std::move(root)), m_opening(opening)
{
}

CRegistryKey::~CRegistryKey() = default;

int CRegistryKey::OpenKey(const std::string& subKey, bool createMissing, bool requireWriting)
{
    platform::RegistryLocation location;
    if (!m_root.Locate(subKey, &location))
        return 0;
    auto settings = std::make_unique<QSettings>(QString::fromStdString(location.file.string()), QSettings::IniFormat);
    // A file that exists but cannot be read is never opened, so no write replaces it.
    if (settings->status() == QSettings::AccessError)
        return 0;
    const bool present = KeyPresent(*settings, location);
    if (!present && !createMissing)
        return 0;
    // An existing key may be opened from a read-only file unless writing is required; a missing
    // one needs a writable file.
    if ((!present || requireWriting) && !settings->isWritable())
        return 0;
    // The object changes only after the checks have passed, so a failed call leaves an earlier key
    // open. Nothing is stored for a new key yet; its group appears with its first value.
    m_settings = std::move(settings);
    m_openSubKey = subKey;
    m_group = location.group;
    return 1;
}

int CRegistryKey::CreateKey(const std::string& subKey)
{
    return OpenKey(subKey, true, true);
}

int CRegistryKey::Open(const std::string& subKey)
{
    return OpenKey(subKey, m_opening == platform::KeyOpening::CreateMissing, false);
}

int CRegistryKey::Exists(const std::string& subKey)
{
    // The answer follows m_opening: with CreateMissing, a missing key in a writable file counts
    // too. After a success the object is closed, whatever it had open before.
    const int opened = Open(subKey);
    if (opened)
        Close();
    return opened;
}

// Works depth first: a second object opens the subkey, deletes its child groups one by one through
// this same method, and is closed before the group itself is removed here.
int CRegistryKey::DeleteRecursive(const std::string& subKey)
{
    if (!IsOpen() || platform::SplitKeyPath(subKey).empty())
        return 0;
    platform::RegistryLocation location;
    if (!OpenKeyAsRoot().Locate(subKey, &location))
        return 0;
    CRegistryKey child(OpenKeyAsRoot(), m_opening);
    if (!child.Open(subKey))
        return 0;
    int result = 1;
    // A child that cannot be deleted stays the first child: stop rather than retry it.
    for (std::string first = child.FirstChildGroup(); !first.empty(); first = child.FirstChildGroup()) {
        if (!child.DeleteRecursive(first)) {
            result = 0;
            break;
        }
    }
    // Close syncs the child's deletions, so a failed write stops the parent group from being
    // removed.
    if (!child.Close())
        result = 0;
    if (!result || !CanWrite())
        return 0;
    m_settings->remove(ToQString(location.group));
    return 1;
}

int CRegistryKey::DeleteValue(const std::string& name)
{
    std::string key;
    if (!ValueKey(name, &key) || !m_settings->contains(ToQString(key)) || !CanWrite())
        return 0;
    m_settings->remove(ToQString(key));
    return 1;
}

int CRegistryKey::Close()
{
    if (!IsOpen())
        return 0;
    // The status is read after sync, which does the writing, and before the reset destroys it. The
    // key ends up closed even when writing failed.
    m_settings->sync();
    const bool written = m_settings->status() != QSettings::AccessError;
    m_settings.reset();
    m_openSubKey.clear();
    m_group.clear();
    return written ? 1 : 0;
}

int CRegistryKey::WriteString(const std::string& name, const std::string& text)
{
    return StoreValue(name, StringVariant(UpToFirstZero(text)));
}

int CRegistryKey::WriteDword(const std::string& name, std::uint32_t value)
{
    // Kept as decimal text, so a WriteInt of -1 is stored as 4294967295 and ReadInt casts it back
    // to -1.
    return StoreValue(name, QVariant(QString::number(value)));
}

int CRegistryKey::WriteInt(const std::string& name, int value)
{
    return WriteDword(name, static_cast<std::uint32_t>(value));
}

int CRegistryKey::WriteBool(const std::string& name, bool value)
{
    return WriteDword(name, value ? 1u : 0u);
}

int CRegistryKey::WriteBinary(const std::string& name, const void* bytes, std::size_t count)
{
    if (!bytes && count > 0)
        return 0;
    // Stored as a QByteArray, whose type survives in the INI file; the readers tell binary values
    // from texts by it.
    return StoreValue(name, QVariant(QByteArray(static_cast<const char*>(bytes), static_cast<qsizetype>(count))));
}

int CRegistryKey::ReadString(const std::string& name, std::string& text, const std::string& defaultText)
{
    QVariant value;
    if (!ReadValue(name, &value)) {
        text = defaultText;
        return 0;
    }
    text = UpToFirstZero(VariantText(value));
    return 1;
}

int CRegistryKey::ReadDword(const std::string& name, std::uint32_t& value, std::uint32_t defaultValue)
{
    // The default goes in first because a short binary value replaces only the low bytes and keeps
    // the rest of it.
    value = defaultValue;
    QVariant stored;
    if (!ReadValue(name, &stored))
        return 0;
    const bool read = stored.typeId() == QMetaType::QByteArray ? BinaryDword(stored.toByteArray(), &value)
                                                               : DecimalDword(stored, &value);
    if (!read) {
        // A number that was refused must not leave anything but the default behind.
        value = defaultValue;
        return 0;
    }
    return 1;
}

int CRegistryKey::ReadInt(const std::string& name, int& value, int defaultValue)
{
    std::uint32_t number = 0;
    const int result = ReadDword(name, number, static_cast<std::uint32_t>(defaultValue));
    value = static_cast<int>(number);
    return result;
}

int CRegistryKey::ReadBool(const std::string& name, bool& value, bool defaultValue)
{
    std::uint32_t number = 0;
    const int result = ReadDword(name, number, defaultValue ? 1u : 0u);
    value = number != 0;
    return result;
}

int CRegistryKey::ReadBinary(const std::string& name, void* buffer, std::size_t count, unsigned char fill)
{
    if (!buffer && count > 0)
        return 0;
    // The fill comes before any reading, so the buffer has defined contents even when the value is
    // missing.
    if (count > 0)
        std::memset(buffer, fill, count);
    QVariant stored;
    if (!ReadValue(name, &stored) || stored.typeId() != QMetaType::QByteArray)
        return 0;
    const QByteArray bytes = stored.toByteArray();
    const std::size_t size = static_cast<std::size_t>(bytes.size());
    if (size > count)
        return 0;
    // Copies only on an exact size match; a shorter stored value still answers 1 and leaves the
    // fill bytes.
    if (size == count && count > 0)
        std::memcpy(buffer, bytes.constData(), count);
    return 1;
}

platform::RegistryRoot CRegistryKey::OpenKeyAsRoot() const
{
    return m_root.Below(m_openSubKey);
}

bool CRegistryKey::CanWrite() const
{
    return IsOpen() && m_settings->isWritable();
}

// Group "a/b" and name "c" give "a/b/c". It fails on a closed key, which is how the value methods
// notice that nothing is open.
bool CRegistryKey::ValueKey(const std::string& name, std::string* key) const
{
    if (!IsOpen() || !IsUsableValueName(name))
        return false;
    *key = m_group.empty() ? name : m_group + '/' + name;
    return true;
}

bool CRegistryKey::ReadValue(const std::string& name, QVariant* value) const
{
    std::string key;
    if (!ValueKey(name, &key) || !m_settings->contains(ToQString(key)))
        return false;
    *value = m_settings->value(ToQString(key));
    return value->isValid();
}

int CRegistryKey::StoreValue(const std::string& name, const QVariant& value)
{
    std::string key;
    if (!ValueKey(name, &key) || !CanWrite())
        return 0;
    // The value is only handed to QSettings here; whether it reached the file shows in the result
    // of Close.
    m_settings->setValue(ToQString(key), value);
    return 1;
}

std::string CRegistryKey::FirstChildGroup() const
{
    if (!IsOpen())
        return std::string();
    // The group must be left again at once, because ValueKey builds full paths that a remaining
    // prefix would shift.
    m_settings->beginGroup(ToQString(m_group));
    const QStringList groups = m_settings->childGroups();
    m_settings->endGroup();
    return groups.isEmpty() ? std::string() : groups.first().toStdString();
}
