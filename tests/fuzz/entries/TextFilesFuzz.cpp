#include "FuzzEntries.h"

#include <memory>

#include "FuzzFolder.h"
#include "designer/model/CompiledTextFiles.h"
#include "designer/model/LanguageTextFile.h"
#include "designer/model/TextExchange.h"
#include "platform/Archive.h"

// The text files of a project: the language text files, the translation imports (the
// exchange format, plain text and Rich Text) and the compiled text files.

namespace {

// A list holding one text, which a refused file must leave in place.
TextList ListWithOneText(const char* text)
{
    TextList list;
    list.push_back(std::make_unique<COneText>(text, 1, 0));
    return list;
}

bool HoldsOnlyText(const TextList& list, const char* text)
{
    return list.size() == 1 && list[0] && *list[0] == COneText(text, 1, 0);
}

bool EveryTextPresent(const TextList& list)
{
    for (const auto& text : list)
        if (!text)
            return false;
    return true;
}

// An import appends to the list; a refusal adds nothing.
std::string CheckImport(const std::string& name, std::span<const uint8_t> bytes, const std::string& extension)
{
    TextList list = ListWithOneText("kept");
    const std::string path = fuzz::FuzzFolder::Instance().Put(name, bytes);
    const int result = ImportTextFile(path, extension, list, nullptr);
    if (list.empty() || !list[0] || *list[0] != COneText("kept", 1, 0))
        return "an import changed a text already in the list";
    if (result != ImportResult::Done && list.size() != 1)
        return "a refused import added texts";
    if (!EveryTextPresent(list))
        return "an import added an empty entry";
    return {};
}

}  // namespace

std::string fuzz::FuzzLanguageTexts(std::span<const uint8_t> bytes)
{
    TextList lists[3] = {ListWithOneText("standard"), ListWithOneText("help"), ListWithOneText("error")};
    FuzzFolder& folder = FuzzFolder::Instance();
    folder.Put("fuzz.g00", bytes);
    const int result = LoadLanguageTexts(0, folder.Path(), "fuzz.prj", 0, lists[0], lists[1], lists[2]);
    if (result == 0) {
        if (!HoldsOnlyText(lists[0], "standard") || !HoldsOnlyText(lists[1], "help") ||
            !HoldsOnlyText(lists[2], "error"))
            return "a refused language text file changed the lists";
        return {};
    }
    for (const TextList& list : lists)
        if (!EveryTextPresent(list))
            return "a language text file with an empty entry was taken";
    return {};
}

std::string fuzz::FuzzExchangeImport(std::span<const uint8_t> bytes)
{
    return CheckImport("fuzz.qvt", bytes, "qvt");
}

std::string fuzz::FuzzPlainTextImport(std::span<const uint8_t> bytes)
{
    return CheckImport("fuzz.txt", bytes, "txt");
}

std::string fuzz::FuzzRichTextImport(std::span<const uint8_t> bytes)
{
    return CheckImport("fuzz.rtf", bytes, "rtf");
}

// The same bytes as each of the three kinds.
std::string fuzz::FuzzCompiledTexts(std::span<const uint8_t> bytes)
{
    for (int kind = 0; kind < 3; ++kind) {
        const CompiledTextFile file = ReadCompiledTextFile(bytes, kind);
        if (file.status != CompiledTextStatus::Ok && !file.texts.empty())
            return "a refused compiled text file gave texts";
    }
    return {};
}
