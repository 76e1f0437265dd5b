#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/FileBytes.h"
#include "platform/Serializable.h"

namespace platform {

// Truncated or malformed archive input, or a record that cannot be stored. The text
// says what was being read and at which offset; it is for logs, never shown as is.
class ArchiveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What every loader of a stored file returns.
namespace LoaderResult {
inline constexpr int Ok = 0;
inline constexpr int Damaged = -1;  // the file cannot be opened, or it is truncated or malformed
inline constexpr int VersionMismatch = -2;
}  // namespace LoaderResult

// Reader and writer of the archive encoding over a byte buffer in memory:
// little-endian integers without padding; strings of 8-bit bytes with a length prefix
// (below 255 one byte, up to 65533 0xFF and a 16-bit length, longer 0xFF 0xFFFF and a
// 32-bit length); counts (below 0xFFFF one 16-bit word, else 0xFFFF and a 32-bit count);
// object references with class records and one running index per archive.
//
// Ownership on load: ReadObject hands out a new object the caller owns. A back-reference
// (a second reference to an object already read) is malformed there; ReadObjectReference
// accepts only back-references and null, and returns a pointer into an object that the
// earlier owning read handed out, so no object ever has two owners.
//
// Every object read must stay alive while the archive reads, since a later
// back-reference may point at it. After an ArchiveError the archive is not read further.
//
// Storing tracks objects by address: every stored object must stay alive until the
// archive is done, and storing the same address twice writes a back-reference. Each
// stored class declares its own name (VANTREL_SERIALIZABLE); one that inherits its
// base's name is stored, and loaded again, as the base.
class Archive {
public:
    // The schema of a class record unless the class declares another (ClassSchema).
    static constexpr uint16_t kSchema = 1;
    // Deeper nesting of object references than this is refused as malformed input.
    static constexpr int kMaxObjectDepth = 256;

    // An archive that stores into an empty buffer.
    Archive();
    // An archive that loads from the bytes, which must outlive it.
    explicit Archive(std::span<const uint8_t> bytes);
    explicit Archive(std::vector<uint8_t>&& bytes) = delete;
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    bool IsStoring() const { return m_storing; }
    bool IsLoading() const { return !m_storing; }

    // The offset of the next byte read or written.
    size_t Position() const { return m_position; }
    // Bytes written so far, or the length of the input.
    size_t Size() const;
    // Loading: the bytes not yet read.
    size_t Remaining() const { return Size() - m_position; }
    bool AtEnd() const { return m_position == Size(); }
    // Moves to an offset within what is written or read; storing then overwrites.
    void Seek(size_t offset);
    // The buffer lives in memory; kept so writers read as the file they produce.
    void Flush() {}

    // Storing: the bytes written.
    const std::vector<uint8_t>& Bytes() const { return m_output; }
    std::vector<uint8_t> TakeBytes();

    // Loading: refuses with ArchiveError when fewer than that many bytes are left.
    void RequireRemaining(uint64_t bytes, std::string_view what) const;

    void WriteU8(uint8_t value)
    {
        const uint8_t bytes[1] = {value};
        PutWord(bytes);
    }
    void WriteI8(int8_t value) { WriteU8(static_cast<uint8_t>(value)); }
    void WriteU16(uint16_t value) { WriteLittleEndian(value); }
    void WriteI16(int16_t value) { WriteU16(static_cast<uint16_t>(value)); }
    void WriteU32(uint32_t value) { WriteLittleEndian(value); }
    void WriteI32(int32_t value) { WriteU32(static_cast<uint32_t>(value)); }
    void WriteU64(uint64_t value) { WriteLittleEndian(value); }
    void WriteI64(int64_t value) { WriteU64(static_cast<uint64_t>(value)); }
    void WriteF32(float value);
    void WriteF64(double value);
    void WriteBytes(std::span<const uint8_t> bytes);
    void WriteString(std::string_view text);
    void WriteCount(size_t count);

    uint8_t ReadU8() { return *Take(1, "byte"); }
    int8_t ReadI8() { return static_cast<int8_t>(ReadU8()); }
    uint16_t ReadU16() { return ReadLittleEndian<uint16_t>("16-bit word"); }
    int16_t ReadI16() { return static_cast<int16_t>(ReadU16()); }
    uint32_t ReadU32() { return ReadLittleEndian<uint32_t>("32-bit word"); }
    int32_t ReadI32() { return static_cast<int32_t>(ReadU32()); }
    uint64_t ReadU64() { return ReadLittleEndian<uint64_t>("64-bit word"); }
    int64_t ReadI64() { return static_cast<int64_t>(ReadU64()); }
    float ReadF32();
    double ReadF64();
    void ReadBytes(std::span<uint8_t> out);
    std::vector<uint8_t> ReadBytes(size_t count);
    std::string ReadString();
    // Into the string's own storage, so a field is read without a temporary. The short
    // form stays inline; the long forms and every refusal go out of line.
    void ReadString(std::string& text)
    {
        if (!m_storing && m_position < m_input.size()) {
            const size_t length = m_input[m_position];
            if (length < kShortStringLimit && length < m_input.size() - m_position) {
                // Most fields of a record are empty strings: clearing costs no call.
                if (length == 0)
                    text.clear();
                else
                    text.assign(reinterpret_cast<const char*>(m_input.data() + m_position + 1), length);
                m_position += 1 + length;
                return;
            }
        }
        ReadLongString(text);
    }
    // A count of elements that take at least that many bytes each, bounded by the input.
    uint32_t ReadCount(size_t minimumElementBytes);

    // Counted arrays: the count, then the words or strings.
    void WriteWordArray(const std::vector<uint16_t>& words);
    void WriteDwordArray(const std::vector<uint32_t>& words);
    void WriteStringArray(const std::vector<std::string>& texts);
    std::vector<uint16_t> ReadWordArray();
    std::vector<uint32_t> ReadDwordArray();
    std::vector<std::string> ReadStringArray();

    // Store or load by the archive's mode, so a Serialize reads as its field table. Each is
    // inlined into the record's Serialize with its storing half behind a call, so a field of
    // a load costs a branch and a bounds check.
    [[gnu::always_inline]] void Exchange(uint8_t& value) { IsStoring() ? Store(value) : void(value = ReadU8()); }
    [[gnu::always_inline]] void Exchange(int8_t& value) { IsStoring() ? Store(value) : void(value = ReadI8()); }
    [[gnu::always_inline]] void Exchange(uint16_t& value) { IsStoring() ? Store(value) : void(value = ReadU16()); }
    [[gnu::always_inline]] void Exchange(int16_t& value) { IsStoring() ? Store(value) : void(value = ReadI16()); }
    [[gnu::always_inline]] void Exchange(uint32_t& value) { IsStoring() ? Store(value) : void(value = ReadU32()); }
    [[gnu::always_inline]] void Exchange(int32_t& value) { IsStoring() ? Store(value) : void(value = ReadI32()); }
    [[gnu::always_inline]] void Exchange(uint64_t& value) { IsStoring() ? Store(value) : void(value = ReadU64()); }
    [[gnu::always_inline]] void Exchange(int64_t& value) { IsStoring() ? Store(value) : void(value = ReadI64()); }
    [[gnu::always_inline]] void Exchange(float& value) { IsStoring() ? WriteF32(value) : void(value = ReadF32()); }
    [[gnu::always_inline]] void Exchange(double& value) { IsStoring() ? WriteF64(value) : void(value = ReadF64()); }
    [[gnu::always_inline]] void Exchange(std::string& text) { IsStoring() ? WriteString(text) : ReadString(text); }
    // A run of numeric fields, in order: on a load the run's bytes are bounded once when
    // the input holds them all; otherwise field by field, so a refusal names the field.
    template <class... Fields>
    [[gnu::always_inline]] void ExchangeFields(Fields&... fields)
    {
        static_assert(((std::is_arithmetic_v<Fields> && !std::is_same_v<Fields, bool>) && ...));
        constexpr size_t bytes = (sizeof(Fields) + ...);
        if (!m_storing && bytes <= m_input.size() - m_position) {
            const uint8_t* at = m_input.data() + m_position;
            m_position += bytes;
            (LoadInPlace(at, fields), ...);
            return;
        }
        (Exchange(fields), ...);
    }
    // A raw block of fixed length.
    void ExchangeBytes(std::span<uint8_t> bytes) { IsStoring() ? WriteBytes(bytes) : ReadBytes(bytes); }
    void ExchangeWordArray(std::vector<uint16_t>& words);
    void ExchangeDwordArray(std::vector<uint32_t>& words);
    void ExchangeStringArray(std::vector<std::string>& texts);

    // An object reference: null, a back-reference, or the class and the object's fields.
    void WriteObject(const Serializable* object);

    // A class reference without an object (a marker inside a record): the class record of
    // that name and schema the first time, later a reference back to it.
    void WriteClassReference(std::string_view className, uint16_t schema);
    // Reads a class reference of that class name and gives its schema; another name, an
    // object or a null reference is malformed.
    uint16_t ReadClassReference(std::string_view className);

    // A new object of class T or a class derived from it, or nullptr for a null reference.
    template <class T>
    std::unique_ptr<T> ReadObject()
    {
        RegisterExpected<T>();
        std::unique_ptr<Serializable> object = ReadOwnedObject(ExpectedClassOf<T>());
        return std::unique_ptr<T>(static_cast<T*>(object.release()));
    }

    // A back-reference to an object already read (owned by whoever read it), or nullptr.
    template <class T>
    T* ReadObjectReference()
    {
        return static_cast<T*>(ReadBackReference(ExpectedClassOf<T>()));
    }

    template <class T>
    void ExchangeObject(std::unique_ptr<T>& object)
    {
        if (IsStoring())
            WriteObject(object.get());
        else
            object = ReadObject<T>();
    }

    // An object array: the count, then one object reference per element (null allowed).
    template <class Range>
    void WriteObjectArray(const Range& objects)
    {
        WriteCount(std::size(objects));
        for (const auto& object : objects)
            WriteObject(ObjectAddress(object));
    }

    template <class T>
    std::vector<std::unique_ptr<T>> ReadObjectArray()
    {
        uint32_t count = ReadCount(kTagBytes);
        // The count is bounded by the input (a tag of two bytes an element), so the
        // reservation never exceeds what the file could hold.
        std::vector<std::unique_ptr<T>> objects;
        objects.reserve(count);
        for (uint32_t i = 0; i < count; ++i)
            objects.push_back(ReadObject<T>());
        return objects;
    }

    template <class T>
    void ExchangeObjectArray(std::vector<std::unique_ptr<T>>& objects)
    {
        if (IsStoring())
            WriteObjectArray(objects);
        else
            objects = ReadObjectArray<T>();
    }

    // The document whose file this archive is, for records that depend on it.
    void SetDocument(void* document) { m_document = document; }
    void* Document() const { return m_document; }
    template <class T>
    T* DocumentAs() const { return static_cast<T*>(m_document); }
    // The version record of the file and its version code, set by the document.
    void SetFileVersion(uint16_t major, uint16_t minor) { m_fileVersionMajor = major; m_fileVersionMinor = minor; }
    uint16_t FileVersionMajor() const { return m_fileVersionMajor; }
    uint16_t FileVersionMinor() const { return m_fileVersionMinor; }
    void SetVersionCode(int code) { m_versionCode = code; }
    int VersionCode() const { return m_versionCode; }

private:
    static constexpr size_t kTagBytes = 2;
    static constexpr size_t kShortStringLimit = 0xFF;

    // The class a read expects: its name for messages and the test for it or a class
    // derived from it.
    struct ExpectedClass {
        std::string_view name;
        bool (*matches)(const Serializable&);
    };

    template <class T>
    static ExpectedClass ExpectedClassOf()
    {
        static_assert(std::is_base_of_v<Serializable, T>);
        std::string_view name = "Serializable";
        if constexpr (requires { T::StaticClassName(); })
            name = T::StaticClassName();
        return {name, &IsOfClass<T>};
    }

    template <class T>
    static bool IsOfClass(const Serializable& object)
    {
        if constexpr (std::is_same_v<T, Serializable>)
            return true;
        else
            return dynamic_cast<const T*>(&object) != nullptr;
    }

    template <class T>
    static void RegisterExpected()
    {
        if constexpr (!std::is_abstract_v<T> && requires { T::StaticClassName(); })
            RegisterSerializable<T>();
    }

    template <class T>
    static const Serializable* ObjectAddress(const std::unique_ptr<T>& object) { return object.get(); }
    template <class T>
    static const Serializable* ObjectAddress(const std::shared_ptr<T>& object) { return object.get(); }
    static const Serializable* ObjectAddress(const Serializable* object) { return object; }

    // A class read from a class record.
    struct ClassEntry {
        std::string className;
        uint16_t schema = 0;
        SerializableFactory factory = nullptr;
        // The expected class its objects were last found to be of: one factory always
        // makes objects of one class, so the test is made once per expected class.
        bool (*matched)(const Serializable&) = nullptr;
    };
    static constexpr uint32_t kNoClass = UINT32_MAX;
    // One entry of the load table, one per index: an object, or a class (an index into the
    // class entries). Small, as every object read adds one.
    struct LoadEntry {
        Serializable* object = nullptr;
        uint32_t classEntry = kNoClass;
    };

    enum class TagKind { Null, BackReference, NewClass, KnownClass };
    struct Tag {
        TagKind kind;
        uint32_t index;
    };

    std::unique_ptr<Serializable> ReadOwnedObject(const ExpectedClass& expected);
    Serializable* ReadBackReference(const ExpectedClass& expected);
    Tag ReadTag();
    // The index into the class entries of a new class record, or of a class read before.
    uint32_t ReadClassRecord(bool needsFactory = true);
    uint32_t KnownClass(uint32_t index, size_t tagOffset) const;
    void ReadLongString(std::string& text);
    void WriteClassOf(const Serializable& object);
    void WriteClassRecord(const std::string& className, uint16_t schema);
    void WriteIndexTag(uint32_t index, bool isClass);
    uint32_t NextIndex();

    [[noreturn]] void Fail(std::string_view what, size_t offset) const;
    // Every field passes through these two: the common case stays inline, the refusals
    // and the overwrite after a Seek go out of line.
    const uint8_t* Take(size_t count, std::string_view what)
    {
        if (!m_storing && count <= m_input.size() - m_position) {
            const uint8_t* bytes = m_input.data() + m_position;
            m_position += count;
            return bytes;
        }
        return TakeRefused(count, what);
    }
    [[noreturn]] const uint8_t* TakeRefused(size_t count, std::string_view what) const;
    // Loading: a counted array of words into the vector, resized to the count.
    template <class Word>
    void ReadWordsInto(std::vector<Word>& words, std::string_view what);
    void Put(const uint8_t* bytes, size_t count)
    {
        if (m_storing && m_position == m_output.size()) {
            m_output.insert(m_output.end(), bytes, bytes + count);
            m_position += count;
            return;
        }
        PutOverwriting(bytes, count);
    }
    // A word one byte at a time: push_back stays inline, an insert would not.
    template <size_t N>
    void PutWord(const uint8_t (&bytes)[N])
    {
        if (m_storing && m_position == m_output.size()) {
            for (uint8_t byte : bytes)
                m_output.push_back(byte);
            m_position += N;
            return;
        }
        PutOverwriting(bytes, N);
    }
    void PutOverwriting(const uint8_t* bytes, size_t count);
    template <class Word>
    Word ReadLittleEndian(std::string_view what)
    {
        const uint8_t* bytes = Take(sizeof(Word), what);
        Word value = 0;
        // On a little-endian host the stored word is the value: one load.
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&value, bytes, sizeof(Word));
            return value;
        }
        for (size_t i = 0; i < sizeof(Word); ++i)
            value = static_cast<Word>(value | static_cast<Word>(Word(bytes[i]) << (8 * i)));
        return value;
    }
    // One field of a run whose bytes are already bounded; the pointer moves past it.
    template <class Field>
    [[gnu::always_inline]] static void LoadInPlace(const uint8_t*& at, Field& field)
    {
        if constexpr (std::is_floating_point_v<Field>)
            field = std::bit_cast<Field>(WordAt<std::conditional_t<sizeof(Field) == 4, uint32_t, uint64_t>>(at));
        else
            field = static_cast<Field>(WordAt<std::make_unsigned_t<Field>>(at));
    }
    template <class Word>
    [[gnu::always_inline]] static Word WordAt(const uint8_t*& at)
    {
        Word value = 0;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(&value, at, sizeof(Word));
        } else {
            for (size_t i = 0; i < sizeof(Word); ++i)
                value = static_cast<Word>(value | static_cast<Word>(Word(at[i]) << (8 * i)));
        }
        at += sizeof(Word);
        return value;
    }
    // The storing half of a field's exchange, out of line so that the loading half inlines.
    template <class Word>
    [[gnu::noinline]] void Store(Word value)
    {
        WriteLittleEndian(static_cast<std::make_unsigned_t<Word>>(value));
    }
    template <class Word>
    void WriteLittleEndian(Word value)
    {
        uint8_t bytes[sizeof(Word)];
        for (size_t i = 0; i < sizeof(Word); ++i)
            bytes[i] = static_cast<uint8_t>(value >> (8 * i));
        PutWord(bytes);
    }

    bool m_storing;
    std::vector<uint8_t> m_output;
    std::span<const uint8_t> m_input;
    size_t m_position = 0;

    uint32_t m_nextIndex = 1;
    std::unordered_map<const Serializable*, uint32_t> m_storedObjects;
    std::unordered_map<std::string, uint32_t> m_storedClasses;
    std::vector<LoadEntry> m_loadTable;
    std::vector<ClassEntry> m_classes;
    int m_depth = 0;

    void* m_document = nullptr;
    uint16_t m_fileVersionMajor = 0;
    uint16_t m_fileVersionMinor = 0;
    int m_versionCode = 0;
};

// The lists that own their records are walked without null checks, so a null reference
// read into one is damage, not an empty slot: an ArchiveError with the text.
template <class T>
void RequireEveryObject(const std::vector<std::unique_ptr<T>>& objects, const std::string& damage)
{
    for (const auto& object : objects)
        if (!object)
            throw ArchiveError(damage);
}

// The boundary of a loader: runs the load over the bytes and turns an ArchiveError into
// LoaderResult::Damaged, so a loader that reads into temporaries and commits them only
// at the end leaves its model as it was. Otherwise returns what the load returns.
int LoadArchive(std::span<const uint8_t> bytes, const std::function<int(Archive&)>& load);
// The same over the bytes of a file; a file that cannot be read gives Damaged.
int LoadArchiveFile(const std::filesystem::path& file, const std::function<int(Archive&)>& load);

// Runs the store and writes the bytes through a temporary file and a rename; an
// ArchiveError from the store or a failed write is reported in the result.
FileWriteResult SaveArchiveFile(const std::filesystem::path& file, const std::function<void(Archive&)>& store);

}  // namespace platform
