#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/RegistryRoot.h"

class QSettings;
class QVariant;

namespace platform {

// How Open treats a missing key: the designer creates it, the inspector only tests.
enum class KeyOpening {
    CreateMissing,
    ExistingOnly,
};

}  // namespace platform

// One registry key below a root, kept in the root's INI files (platform::RegistryRoot).
// Every operation answers 1 on success and 0 on failure. Values are stored as the INI
// holds them: numbers as decimal text, strings as text, binary values as bytes of
// exactly their size. Writes go to disk when the key is closed; a write to a file that
// cannot be written answers 0 and changes nothing.
//
// An INI file has no empty groups, so creating a key means that its file can be
// written: with CreateMissing, Open and Exists answer 1 for a missing key exactly when
// the file is writable. With ExistingOnly, Open fails for a missing key and Exists is a
// true presence test.
class CRegistryKey {
public:
    explicit CRegistryKey(platform::RegistryRoot root,
                          platform::KeyOpening opening = platform::KeyOpening::CreateMissing);
    // Leaves an open key open, as the caller closes it; pending writes still reach disk.
    virtual ~CRegistryKey();
    CRegistryKey(const CRegistryKey&) = delete;
    CRegistryKey& operator=(const CRegistryKey&) = delete;

    // Creates (or opens) the sub key of the root for writing; it becomes the open key.
    int CreateKey(const std::string& subKey);
    // Opens the sub key of the root; a missing one is created unless ExistingOnly.
    int Open(const std::string& subKey);
    // Open, then Close when it succeeded; the result of Open.
    int Exists(const std::string& subKey);
    // Deletes a sub key of the open key with all its sub keys.
    int DeleteRecursive(const std::string& subKey);
    // Deletes a value of the open key; 0 when there is none.
    int DeleteValue(const std::string& name);
    // Writes the pending changes and closes the open key; 0 when none is open or the
    // file could not be written. No key is open afterwards in either case.
    int Close();

    // The text up to its first zero byte.
    int WriteString(const std::string& name, const std::string& text);
    int WriteDword(const std::string& name, std::uint32_t value);
    int WriteInt(const std::string& name, int value);
    int WriteBool(const std::string& name, bool value);
    int WriteBinary(const std::string& name, const void* bytes, std::size_t count);

    // The value's text up to its first zero byte, whatever its kind; the default and 0
    // when it is missing.
    int ReadString(const std::string& name, std::string& text, const std::string& defaultText);
    // A decimal value from -2147483648 to 4294967295 (negative ones as their 32-bit
    // pattern), or a binary value of at most 4 bytes laid over the default's
    // little-endian bytes; otherwise the default and 0.
    int ReadDword(const std::string& name, std::uint32_t& value, std::uint32_t defaultValue);
    int ReadInt(const std::string& name, int& value, int defaultValue);
    int ReadBool(const std::string& name, bool& value, bool defaultValue);
    // The buffer takes the value's bytes when it has exactly that count. A missing,
    // non-binary or longer value answers 0, a shorter one 1; both leave the buffer filled
    // with the fill byte.
    int ReadBinary(const std::string& name, void* buffer, std::size_t count, unsigned char fill);

    bool IsOpen() const { return m_settings != nullptr; }
    // A root at the open key, for a second wrapper working below it.
    platform::RegistryRoot OpenKeyAsRoot() const;

private:
    int OpenKey(const std::string& subKey, bool createMissing, bool requireWriting);
    bool CanWrite() const;
    bool ValueKey(const std::string& name, std::string* key) const;
    bool ReadValue(const std::string& name, QVariant* value) const;
    int StoreValue(const std::string& name, const QVariant& value);
    std::string FirstChildGroup() const;

    platform::RegistryRoot m_root;
    platform::KeyOpening m_opening;
    std::unique_ptr<QSettings> m_settings;
    std::string m_openSubKey;
    std::string m_group;
};
