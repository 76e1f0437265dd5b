#include "FuzzEntries.h"

#include <memory>

#include "FuzzFolder.h"
#include "designer/model/Funcs.h"
#include "designer/model/LanguageData.h"
#include "designer/model/OneBaud.h"
#include "designer/model/OneCharset.h"
#include "designer/model/PlcSetup.h"
#include "platform/Archive.h"

// The catalogues of the program folder (FUNCS.CFG, PLCSETUP.CFG) and the language table
// (LANGUAGE.CFG, the project's .lng): each read over a catalogue that already holds an
// entry, which a refused file must leave in place.

std::string fuzz::FuzzFuncsCatalogue(std::span<const uint8_t> bytes)
{
    CFuncs funcs;
    auto charset = std::make_unique<COneCharset>();
    charset->m_fontFace = "kept";
    funcs.m_charsets.push_back(std::move(charset));
    const std::vector<uint8_t> before = StoredBytes(funcs);
    const int result = funcs.Load(FuzzFolder::Instance().Put("FUNCS.CFG", bytes), CFuncs::FontCheck::Skip);
    if (result == platform::LoaderResult::Damaged && StoredBytes(funcs) != before)
        return "a refused function catalogue changed the loaded one";
    if (result != platform::LoaderResult::Damaged && result != platform::LoaderResult::Ok &&
        result != platform::LoaderResult::VersionMismatch)
        return "the function catalogue's loader gave " + std::to_string(result);
    return {};
}

std::string fuzz::FuzzPlcSetup(std::span<const uint8_t> bytes)
{
    CPlcSetup setup;
    auto baud = std::make_unique<COneBaud>();
    setup.AddBaud(std::move(baud));
    setup.m_reservedTexts.push_back("kept");
    const std::vector<uint8_t> before = StoredBytes(setup);
    const int result = setup.LoadPlcSetup(FuzzFolder::Instance().Put("PLCSETUP.CFG", bytes));
    if (result == platform::LoaderResult::Damaged && StoredBytes(setup) != before)
        return "a refused PLC catalogue changed the loaded one";
    return {};
}

std::string fuzz::FuzzLanguageTable(std::span<const uint8_t> bytes)
{
    CLanguageData table;
    table.NormalizeCount(true);
    table.m_languages[0]->m_name = "kept";
    const std::vector<uint8_t> before = StoredBytes(table);
    try {
        table.LoadLanguages(FuzzFolder::Instance().Put(CLanguageData::kProgramTableName, bytes));
    } catch (const platform::ArchiveError&) {
        if (StoredBytes(table) != before)
            return "a damaged language table changed the loaded one";
        return {};
    }
    if (table.m_languages.size() != CLanguageData::kLanguageCount)
        return "a language table of " + std::to_string(table.m_languages.size()) + " languages was taken";
    for (const auto& language : table.m_languages)
        if (!language)
            return "a language table with an empty entry was taken";
    return {};
}
