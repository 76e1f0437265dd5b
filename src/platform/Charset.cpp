#include "platform/Charset.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace platform {

namespace {

struct CharsetCodePage {
    int charset;
    int codePage;
};

constexpr std::array<CharsetCodePage, 19> kCodePages{{
    {0, 1252},   {1, 1252},   {2, CodePage::Symbol}, {77, CodePage::MacRoman}, {128, 932},
    {129, 949},  {130, 1361}, {134, 936},  {136, 950}, {161, 1253}, {162, 1254},
    {163, 1258}, {177, 1255}, {178, 1256}, {186, 1257}, {204, 1251}, {222, 874},
    {238, 1250}, {255, 437},
}};

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

std::string IconvName(int codePage)
{
    if (codePage == CodePage::Symbol)
        return "ISO-8859-1";
    if (codePage == CodePage::MacRoman)
        return "MACINTOSH";
    return "CP" + std::to_string(codePage);
}

// The conversion descriptors of this thread, one per direction and code page, opened on
// first use and kept: opening one costs more than converting a text. A descriptor is
// never used by two threads.
class ConverterCache {
public:
    ConverterCache() = default;
    ConverterCache(const ConverterCache&) = delete;
    ConverterCache& operator=(const ConverterCache&) = delete;
    ~ConverterCache()
    {
        for (const auto& entry : m_open)
            if (entry.second != kClosed)
                iconv_close(entry.second);
    }

    // The descriptor, reset to its initial state; kClosed when iconv has no such pair.
    iconv_t Get(const std::string& to, const std::string& from)
    {
        const std::string key = to + '\n' + from;
        auto found = m_open.find(key);
        if (found == m_open.end())
            found = m_open.emplace(key, iconv_open(to.c_str(), from.c_str())).first;
        if (found->second != kClosed)
            iconv(found->second, nullptr, nullptr, nullptr, nullptr);
        return found->second;
    }

    static inline const iconv_t kClosed = reinterpret_cast<iconv_t>(-1);

private:
    std::unordered_map<std::string, iconv_t> m_open;
};

ConverterCache& Converters()
{
    thread_local ConverterCache cache;
    return cache;
}

// One conversion through a descriptor of the cache.
class Converter {
public:
    Converter(const std::string& to, const std::string& from) : m_cd(Converters().Get(to, from)) {}

    bool IsOpen() const { return m_cd != ConverterCache::kClosed; }

    // Converts as much as it can; returns errno of the stop (0 when all was taken).
    int Convert(std::string_view& input, std::string& output)
    {
        char buffer[1024];
        while (!input.empty()) {
            char* in = const_cast<char*>(input.data());
            size_t inLeft = input.size();
            char* out = buffer;
            size_t outLeft = sizeof buffer;
            const size_t result = iconv(m_cd, &in, &inLeft, &out, &outLeft);
            const int error = result == static_cast<size_t>(-1) ? errno : 0;
            output.append(buffer, sizeof buffer - outLeft);
            input.remove_prefix(input.size() - inLeft);
            if (error != E2BIG)
                return error;
        }
        return 0;
    }

    // Writes out what a stateful code page still holds back.
    void Finish(std::string& output)
    {
        char buffer[64];
        char* out = buffer;
        size_t outLeft = sizeof buffer;
        iconv(m_cd, nullptr, nullptr, &out, &outLeft);
        output.append(buffer, sizeof buffer - outLeft);
    }

private:
    iconv_t m_cd;
};

// The length of the UTF-8 sequence that starts with this byte, 1 for a byte that cannot
// start one, so a bad byte is skipped alone.
size_t Utf8SequenceLength(uint8_t lead)
{
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    if (lead >= 0xE0)
        return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC2)
        return 2;
    return 1;
}

std::string Decode(std::string_view bytes, const std::string& from)
{
    Converter converter("UTF-8", from);
    if (!converter.IsOpen())
        return from == IconvName(CodePage::Ansi) ? std::string(bytes) : Decode(bytes, IconvName(CodePage::Ansi));
    std::string text;
    text.reserve(bytes.size());
    while (true) {
        const int error = converter.Convert(bytes, text);
        if (error == 0)
            break;
        // An undefined byte, or a lead byte without its trail at the end.
        text += kReplacementCharacter;
        if (error != EILSEQ || bytes.empty())
            break;
        bytes.remove_prefix(1);
    }
    converter.Finish(text);
    return text;
}

std::string Encode(std::string_view utf8, const std::string& to, bool* replaced)
{
    Converter converter(to, "UTF-8");
    if (!converter.IsOpen())
        return to == IconvName(CodePage::Ansi) ? std::string(utf8) : Encode(utf8, IconvName(CodePage::Ansi), replaced);
    std::string bytes;
    bytes.reserve(utf8.size());
    while (true) {
        const int error = converter.Convert(utf8, bytes);
        if (error == 0)
            break;
        bytes += '?';
        if (replaced)
            *replaced = true;
        if (error != EILSEQ || utf8.empty())
            break;
        const size_t length = Utf8SequenceLength(static_cast<uint8_t>(utf8.front()));
        utf8.remove_prefix(length < utf8.size() ? length : utf8.size());
    }
    converter.Finish(bytes);
    return bytes;
}

}  // namespace

int CodePageOfCharset(int charsetNumber)
{
    for (const CharsetCodePage& entry : kCodePages)
        if (entry.charset == charsetNumber)
            return entry.codePage;
    return CodePage::Ansi;
}

std::string CodePageToUtf8(std::string_view bytes, int codePage)
{
    return Decode(bytes, IconvName(codePage));
}

std::string Utf8ToCodePage(std::string_view utf8, int codePage, bool* replaced)
{
    if (replaced)
        *replaced = false;
    return Encode(utf8, IconvName(codePage), replaced);
}

std::string CharsetToUtf8(std::string_view bytes, int charsetNumber)
{
    return CodePageToUtf8(bytes, CodePageOfCharset(charsetNumber));
}

std::string Utf8ToCharset(std::string_view utf8, int charsetNumber, bool* replaced)
{
    return Utf8ToCodePage(utf8, CodePageOfCharset(charsetNumber), replaced);
}

}  // namespace platform
