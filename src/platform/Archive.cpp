/*
 * Stores and loads typed records in a compact little-endian encoding, with the buffer in memory.
 * Reads go through Take, which checks the bytes left before moving the position; writes append, or
 * overwrite after a Seek. Classes and objects share one running index, which writer and loader
 * must advance in the same order, because later references are only numbers. Storing finds known
 * classes by name and known objects by address, while loading looks the index up in a table.
 * Malformed input throws ArchiveError, which the load and save functions at the end turn into a
 * result.
 */
#include "platform/Archive.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>
#include <utility>

namespace platform {
namespace {

constexpr uint8_t kLongStringMarker = 0xFF;
constexpr uint16_t kLongerStringMarker = 0xFFFF;
// The other framework's marker of a wide string; we never write it and refuse it.
constexpr uint16_t kWideStringMarker = 0xFFFE;
constexpr uint16_t kLongCountMarker = 0xFFFF;

// One 16-bit word opens a reference. 0 is null, 0x0001 to 0x7FFE is an object's index, and the
// same with bit 15 set is a class's index. 0x7FFF announces a 32-bit index, and 0xFFFF a new class
// record.
constexpr uint16_t kNullTag = 0x0000;
constexpr uint16_t kNewClassTag = 0xFFFF;
constexpr uint16_t kClassTag = 0x8000;
constexpr uint16_t kBigIndexTag = 0x7FFF;
constexpr uint32_t kBigClassFlag = 0x80000000;
// The highest index an archive hands out, as the other writers of this encoding do.
constexpr uint32_t kMaxIndex = 0x3FFFFFFE;
constexpr size_t kMaxClassNameLength = 63;

std::string Offset(size_t offset)
{
    return " at offset " + std::to_string(offset);
}

// Out of line, so the test of every object's class reference stays a few instructions.
[[noreturn, gnu::noinline]] void RefuseClassIndex(uint32_t index, size_t tagOffset)
{
    throw ArchiveError("reference to class index " + std::to_string(index) + " that is no class read before" +
                       Offset(tagOffset));
}

}  // namespace

Archive::Archive() : m_storing(true) {}

Archive::Archive(std::span<const uint8_t> bytes) : m_storing(false), m_input(bytes)
{
    m_loadTable.emplace_back();  // index 0 is the null reference
}

size_t Archive::Size() const
{
    return m_storing ? m_output.size() : m_input.size();
}

void Archive::Seek(size_t offset)
{
    // The end itself is allowed, since that is where appending goes on.
    if (offset > Size())
        throw ArchiveError("seek to " + std::to_string(offset) + " beyond the " + std::to_string(Size()) +
                           " bytes of the archive");
    m_position = offset;
}

std::vector<uint8_t> Archive::TakeBytes()
{
    // The buffer is emptied below, so the position must return to 0: a position beyond the end
    // would make the unsigned remainders wrap.
    m_position = 0;
    return std::exchange(m_output, {});
}

void Archive::Fail(std::string_view what, size_t offset) const
{
    throw ArchiveError(std::string(what) + Offset(offset));
}

void Archive::RequireRemaining(uint64_t bytes, std::string_view what) const
{
    if (m_storing)
        return;
    if (bytes > Remaining())
        throw ArchiveError(std::string(what) + Offset(m_position) + " needs " + std::to_string(bytes) +
                           " bytes, " + std::to_string(Remaining()) + " left");
}

// Reached when the inline test in Take fails. For a loading archive RequireRemaining then throws
// with the sizes; the last throw keeps the promise never to return.
const uint8_t* Archive::TakeRefused(size_t count, std::string_view what) const
{
    if (m_storing)
        throw ArchiveError("read from a storing archive");
    RequireRemaining(count, what);
    throw ArchiveError(std::string(what) + Offset(m_position) + " cannot be read");
}

void Archive::PutOverwriting(const uint8_t* bytes, size_t count)
{
    if (!m_storing)
        throw ArchiveError("write to a loading archive");
    // An empty block may come with a null pointer, which memcpy must not get.
    if (count == 0)
        return;
    // Replaces what lies under the position and appends the rest. With 10 bytes stored and the
    // position at 8, a write of 4 replaces 2, appends 2 and ends at 12.
    size_t overwritten = std::min(count, m_output.size() - m_position);
    std::memcpy(m_output.data() + m_position, bytes, overwritten);
    m_output.insert(m_output.end(), bytes + overwritten, bytes + count);
    m_position += count;
}

// Floating-point values travel as their bit pattern in an integer word, so they share its byte
// order: 1.0f is 0x3F800000, stored as 00 00 80 3F.
void Archive::WriteF32(float value) { WriteU32(std::bit_cast<uint32_t>(value)); }
void Archive::WriteF64(double value) { WriteU64(std::bit_cast<uint64_t>(value)); }
void Archive::WriteBytes(std::span<const uint8_t> bytes) { Put(bytes.data(), bytes.size()); }

float Archive::ReadF32() { return std::bit_cast<float>(ReadU32()); }
double Archive::ReadF64() { return std::bit_cast<double>(ReadU64()); }

void Archive::ReadBytes(std::span<uint8_t> out)
{
    const uint8_t* bytes = Take(out.size(), "byte block");
    if (!out.empty())
        std::memcpy(out.data(), bytes, out.size());
}

std::vector<uint8_t> Archive::ReadBytes(size_t count)
{
    // The count is checked against the input before the vector allocates, so a damaged count is
    // refused without claiming memory.
    const uint8_t* bytes = Take(count, "byte block");
    return std::vector<uint8_t>(bytes, bytes + count);
}

void Archive::WriteString(std::string_view text)
{
    const size_t length = text.size();
    if (length < kLongStringMarker) {
        WriteU8(static_cast<uint8_t>(length));
    } else if (length < kWideStringMarker) {
        // This form ends at 65533, because a 16-bit length of 65534 would read back as the wide
        // string marker. A length of 255 is stored as FF FF 00.
        WriteU8(kLongStringMarker);
        WriteU16(static_cast<uint16_t>(length));
    } else {
        if (length > UINT32_MAX)
            throw ArchiveError("string of " + std::to_string(length) + " bytes is too long to store");
        WriteU8(kLongStringMarker);
        WriteU16(kLongerStringMarker);
        WriteU32(static_cast<uint32_t>(length));
    }
    WriteBytes({reinterpret_cast<const uint8_t*>(text.data()), length});
}

std::string Archive::ReadString()
{
    std::string text;
    ReadString(text);
    return text;
}

// Starts again from the length byte, as the inline ReadString has not moved the position. It
// therefore also takes short strings that are cut off, and Take refuses them here.
void Archive::ReadLongString(std::string& text)
{
    const size_t start = m_position;
    size_t length = ReadU8();
    if (length == kLongStringMarker) {
        length = ReadU16();
        if (length == kWideStringMarker)
            Fail("wide string marker", start);
        if (length == kLongerStringMarker)
            length = ReadU32();
    }
    const uint8_t* bytes = Take(length, "string");
    text.assign(reinterpret_cast<const char*>(bytes), length);
}

void Archive::WriteCount(size_t count)
{
    // 65534 elements still take one word; 65535 equals the marker, so it is stored as FF FF
    // followed by FF FF 00 00.
    if (count < kLongCountMarker) {
        WriteU16(static_cast<uint16_t>(count));
        return;
    }
    if (count > UINT32_MAX)
        throw ArchiveError("count of " + std::to_string(count) + " is too large to store");
    WriteU16(kLongCountMarker);
    WriteU32(static_cast<uint32_t>(count));
}

// The product is formed in 64 bits: 0x40000000 elements of 4 bytes would wrap to 0 in 32 bits and
// pass the bound. A minimum of 0 sets no bound.
uint32_t Archive::ReadCount(size_t minimumElementBytes)
{
    uint32_t count = ReadU16();
    if (count == kLongCountMarker)
        count = ReadU32();
    // The refusal's text is only made for a refusal: counts are read for every record.
    const uint64_t needed = uint64_t(count) * minimumElementBytes;
    if (!m_storing && needed > Remaining())
        RequireRemaining(needed, "array of " + std::to_string(count) + " elements");
    return count;
}

void Archive::WriteWordArray(const std::vector<uint16_t>& words)
{
    WriteCount(words.size());
    for (uint16_t word : words)
        WriteU16(word);
}

void Archive::WriteDwordArray(const std::vector<uint32_t>& words)
{
    WriteCount(words.size());
    for (uint32_t word : words)
        WriteU32(word);
}

void Archive::WriteStringArray(const std::vector<std::string>& texts)
{
    WriteCount(texts.size());
    for (const std::string& text : texts)
        WriteString(text);
}

namespace {

// The little-endian words of a counted array from one block of input.
template <class Word>
void DecodeWords(const uint8_t* bytes, std::vector<Word>& words)
{
    // Here the stored bytes already have the layout of the words in memory. An empty vector may
    // have a null data pointer, so its copy is skipped.
    if constexpr (std::endian::native == std::endian::little) {
        if (!words.empty())
            std::memcpy(words.data(), bytes, words.size() * sizeof(Word));
        return;
    }
    // The first byte is the lowest: 34 12 becomes 0x1234.
    for (Word& word : words) {
        Word value = 0;
        for (size_t i = 0; i < sizeof(Word); ++i)
            value = static_cast<Word>(value | static_cast<Word>(Word(bytes[i]) << (8 * i)));
        word = value;
        bytes += sizeof(Word);
    }
}

}  // namespace

// The count bounds the words by the input, so they are taken as one block, before the
// vector is sized.
template <class Word>
void Archive::ReadWordsInto(std::vector<Word>& words, std::string_view what)
{
    const uint32_t count = ReadCount(sizeof(Word));
    const uint8_t* bytes = Take(size_t(count) * sizeof(Word), what);
    words.resize(count);
    DecodeWords(bytes, words);
}

std::vector<uint16_t> Archive::ReadWordArray()
{
    std::vector<uint16_t> words;
    ReadWordsInto(words, "16-bit word");
    return words;
}

std::vector<uint32_t> Archive::ReadDwordArray()
{
    std::vector<uint32_t> words;
    ReadWordsInto(words, "32-bit word");
    return words;
}

std::vector<std::string> Archive::ReadStringArray()
{
    // A string takes far more memory than its one byte of input: the array grows only with
    // the strings actually read.
    const uint32_t count = ReadCount(1);
    std::vector<std::string> texts;
    for (uint32_t i = 0; i < count; ++i)
        ReadString(texts.emplace_back());
    return texts;
}

// A refused load leaves the vector as it was, since it is resized only after the input has proved
// long enough.
void Archive::ExchangeWordArray(std::vector<uint16_t>& words)
{
    IsStoring() ? WriteWordArray(words) : ReadWordsInto(words, "16-bit word");
}

void Archive::ExchangeDwordArray(std::vector<uint32_t>& words)
{
    IsStoring() ? WriteDwordArray(words) : ReadWordsInto(words, "32-bit word");
}

void Archive::ExchangeStringArray(std::vector<std::string>& texts)
{
    // The loaded list replaces the old one only after its last string is read, so a refusal midway
    // leaves the old one in place.
    IsStoring() ? WriteStringArray(texts) : void(texts = ReadStringArray());
}

uint32_t Archive::NextIndex()
{
    // The limit stays below bit 31, so a class index can carry the class flag without losing a
    // bit.
    if (m_nextIndex > kMaxIndex)
        throw ArchiveError("more than " + std::to_string(kMaxIndex) + " classes and objects in one archive");
    return m_nextIndex++;
}

void Archive::WriteIndexTag(uint32_t index, bool isClass)
{
    // Index 5 is written as 0x0005 for an object and 0x8005 for a class. The short form stops at
    // 0x7FFE, as 0x7FFF would read as the big index tag and, with the class bit, as the new class
    // tag.
    if (index < kBigIndexTag) {
        WriteU16(static_cast<uint16_t>(isClass ? (kClassTag | index) : index));
        return;
    }
    WriteU16(kBigIndexTag);
    WriteU32(isClass ? (kBigClassFlag | index) : index);
}

void Archive::WriteClassOf(const Serializable& object)
{
    WriteClassRecord(std::string(object.ClassName()), object.ClassSchema());
}

void Archive::WriteClassRecord(const std::string& className, uint16_t schema)
{
    // Classes are known by name alone: a later reference carries just the index, and the schema
    // passed with it is not stored or compared.
    auto known = m_storedClasses.find(className);
    if (known != m_storedClasses.end()) {
        WriteIndexTag(known->second, true);
        return;
    }
    // ReadClassRecord refuses the same lengths, so a name that could not be loaded again is not
    // written.
    if (className.empty() || className.size() > kMaxClassNameLength)
        throw ArchiveError("class name \"" + className + "\" cannot be stored");
    WriteU16(kNewClassTag);
    WriteU16(schema);
    WriteU16(static_cast<uint16_t>(className.size()));
    WriteBytes({reinterpret_cast<const uint8_t*>(className.data()), className.size()});
    // The class takes its index here, ahead of the object that caused the record.
    m_storedClasses.emplace(className, NextIndex());
}

void Archive::WriteClassReference(std::string_view className, uint16_t schema)
{
    WriteClassRecord(std::string(className), schema);
}

uint16_t Archive::ReadClassReference(std::string_view className)
{
    const size_t start = m_position;
    const Tag tag = ReadTag();
    if (tag.kind != TagKind::NewClass && tag.kind != TagKind::KnownClass)
        Fail("object or null reference where a class reference is expected", start);
    // KnownClass would be too strict here, since it also demands a factory and a marker's class
    // may have none.
    if (tag.kind == TagKind::KnownClass &&
        (tag.index == 0 || tag.index >= m_loadTable.size() || m_loadTable[tag.index].classEntry == kNoClass))
        RefuseClassIndex(tag.index, start);
    // False accepts a class name without a factory, because no object is made from a marker.
    const ClassEntry& entry =
        m_classes[tag.kind == TagKind::NewClass ? ReadClassRecord(false) : m_loadTable[tag.index].classEntry];
    if (entry.className != className)
        Fail("class reference to \"" + entry.className + "\" where \"" + std::string(className) + "\" is expected",
             start);
    return entry.schema;
}

void Archive::WriteObject(const Serializable* object)
{
    if (!object) {
        WriteU16(kNullTag);
        return;
    }
    // Objects are recognised by address. As an object is entered before its fields are stored, a
    // reference back to it from inside becomes an index instead of an endless recursion.
    auto stored = m_storedObjects.find(object);
    if (stored != m_storedObjects.end()) {
        WriteIndexTag(stored->second, false);
        return;
    }
    // In a fresh archive the first object's class gets index 1 and the object 2. A second object
    // of that class is written as 0x8001 and gets 3; another reference to the first is 0x0002.
    WriteClassOf(*object);
    // The index is taken before the fields, so objects inside this one count after it.
    m_storedObjects.emplace(object, NextIndex());
    // Storing reads the fields only; Serialize is shared with loading and so not const.
    const_cast<Serializable*>(object)->Serialize(*this);
}

Archive::Tag Archive::ReadTag()
{
    const uint16_t word = ReadU16();
    // The two special words are tested before the class bit and the plain index, as 0xFFFF also
    // has bit 15 set and 0x7FFF would pass as an object's index.
    if (word == kNewClassTag)
        return {TagKind::NewClass, 0};
    if (word == kBigIndexTag) {
        const uint32_t value = ReadU32();
        if (value & kBigClassFlag)
            return {TagKind::KnownClass, value & ~kBigClassFlag};
        return {value == 0 ? TagKind::Null : TagKind::BackReference, value};
    }
    if (word & kClassTag)
        return {TagKind::KnownClass, static_cast<uint32_t>(word & ~kClassTag)};
    return {word == kNullTag ? TagKind::Null : TagKind::BackReference, word};
}

// Expects the new class tag to be consumed already. Adds the class to both tables and returns its
// place in the class entries, which is not its archive index.
uint32_t Archive::ReadClassRecord(bool needsFactory)
{
    const size_t start = m_position;
    const uint16_t schema = ReadU16();
    const uint16_t length = ReadU16();
    if (length == 0 || length > kMaxClassNameLength)
        Fail("class name of " + std::to_string(length) + " bytes", start);
    const uint8_t* name = Take(length, "class name");
    ClassEntry entry;
    entry.className.assign(reinterpret_cast<const char*>(name), length);
    entry.schema = schema;
    entry.factory = FindSerializableClass(entry.className);
    if (needsFactory && !entry.factory)
        Fail("unknown class \"" + entry.className + "\"", start);
    // Each index taken on a load goes with one new entry in the load table, so the table's size
    // stays equal to the next index. Doing one without the other would shift the later references.
    NextIndex();
    const uint32_t classIndex = static_cast<uint32_t>(m_classes.size());
    m_classes.push_back(std::move(entry));
    m_loadTable.push_back({nullptr, classIndex});
    return classIndex;
}

// Refuses index 0, indexes not yet read, indexes of objects, and classes without a factory, which
// a marker read may have left in the table.
uint32_t Archive::KnownClass(uint32_t index, size_t tagOffset) const
{
    if (index == 0 || index >= m_loadTable.size() || m_loadTable[index].classEntry == kNoClass ||
        !m_classes[m_loadTable[index].classEntry].factory)
        RefuseClassIndex(index, tagOffset);
    return m_loadTable[index].classEntry;
}

std::unique_ptr<Serializable> Archive::ReadOwnedObject(const ExpectedClass& expected)
{
    const size_t start = m_position;
    const Tag tag = ReadTag();
    if (tag.kind == TagKind::Null)
        return nullptr;
    if (tag.kind == TagKind::BackReference)
        Fail("second reference to object " + std::to_string(tag.index) + " where a new object is expected", start);

    // Used before the fields are read only: reading them may append to the class entries,
    // which moves them. Not copied, as its class name would be for every object.
    ClassEntry& classEntry =
        m_classes[tag.kind == TagKind::NewClass ? ReadClassRecord() : KnownClass(tag.index, start)];
    // The factory is not null here: both ways of getting the entry refuse a class without one.
    std::unique_ptr<Serializable> object = classEntry.factory();
    // The test runs again only when this class was last matched against a different expected
    // class.
    if (!object || (classEntry.matched != expected.matches && !expected.matches(*object)))
        Fail("object of class \"" + classEntry.className + "\" where \"" + std::string(expected.name) +
                 "\" is expected",
             start);
    classEntry.matched = expected.matches;
    // The new object states the schema its code reads; fields stored under another one would be
    // misread.
    if (object->ClassSchema() != classEntry.schema)
        Fail("class record of \"" + classEntry.className + "\" with schema " + std::to_string(classEntry.schema),
             start);
    // Serialize may read further objects and so recurse; the limit keeps damaged input from
    // exhausting the stack. 256 open objects are accepted, and one more inside them is refused.
    if (m_depth >= kMaxObjectDepth)
        Fail("objects nested more than " + std::to_string(kMaxObjectDepth) + " deep", start);

    // The object is entered before its fields are read, matching the order in WriteObject, so that
    // inner objects get later indexes and can refer back to this one.
    NextIndex();
    m_loadTable.push_back({object.get(), kNoClass});
    // Kept as an index, because nested reads may grow the table and move its entries.
    const size_t entry = m_loadTable.size() - 1;
    ++m_depth;
    try {
        object->Serialize(*this);
    } catch (...) {
        // The object dies with the exception; no later reference may reach it.
        --m_depth;
        m_loadTable[entry].object = nullptr;
        throw;
    }
    --m_depth;
    return object;
}

Serializable* Archive::ReadBackReference(const ExpectedClass& expected)
{
    const size_t start = m_position;
    const Tag tag = ReadTag();
    if (tag.kind == TagKind::Null)
        return nullptr;
    if (tag.kind != TagKind::BackReference)
        Fail("new object where a reference to an object read before is expected", start);
    // An entry without an object is a class, or an object whose reading failed.
    if (tag.index >= m_loadTable.size() || !m_loadTable[tag.index].object)
        Fail("reference to object " + std::to_string(tag.index) + " that is no object read before", start);
    Serializable* object = m_loadTable[tag.index].object;
    // The caller casts the result statically, so the class has to be proved here.
    if (!expected.matches(*object))
        Fail("reference to an object of class \"" + std::string(object->ClassName()) + "\" where \"" +
                 std::string(expected.name) + "\" is expected",
             start);
    return object;
}

int LoadArchive(std::span<const uint8_t> bytes, const std::function<int(Archive&)>& load)
{
    // The archive lives only inside this block, so the load must not keep a pointer to it. The
    // error's text is dropped, and other exceptions pass on to the caller.
    try {
        Archive archive(bytes);
        return load(archive);
    } catch (const ArchiveError&) {
        return LoaderResult::Damaged;
    } catch (const std::bad_alloc&) {
        // Sizes a damaged file announces may still pass every bound and exhaust memory.
        return LoaderResult::Damaged;
    }
}

int LoadArchiveFile(const std::filesystem::path& file, const std::function<int(Archive&)>& load)
{
    // The result owns the bytes and outlives the call below, as the archive only views them.
    FileReadResult read = ReadFileBytes(file);
    if (!read.ok)
        return LoaderResult::Damaged;
    return LoadArchive(read.bytes, load);
}

FileWriteResult SaveArchiveFile(const std::filesystem::path& file, const std::function<void(Archive&)>& store)
{
    Archive archive;
    try {
        // The whole store runs in memory first, so an ArchiveError leaves the file on disk
        // untouched.
        store(archive);
    } catch (const ArchiveError& error) {
        return {false, file.native() + ": " + error.what()};
    }
    return WriteFileBytes(file, archive.Bytes());
}

}  // namespace platform
