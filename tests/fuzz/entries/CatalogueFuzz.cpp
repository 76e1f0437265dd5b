/*
 * Each entry builds a fresh object, marks it with something of its own, takes its stored bytes,
 * and loads the input by path from the fuzz folder. On refusal the stored bytes are taken again
 * and compared; otherwise the result is queried. A fault therefore shows either as the returned
 * text or as a crash inside a lookup. The first snapshot must come after the marking and before
 * the load.
 */
#include "FuzzEntries.h"

#include <memory>

#include "FuzzFolder.h"
#include "designer/model/Funcs.h"
#include "designer/model/LanguageData.h"
#include "designer/model/OneBaud.h"
#include "designer/model/OneCharset.h"
#include "designer/model/OnePlc.h"
#include "designer/model/PlcSetup.h"
#include "platform/Archive.h"

// The catalogues of the program folder (FUNCS.CFG, PLCSETUP.CFG) and the language table
// (LANGUAGE.CFG, the project's .lng): each read over a catalogue that already holds an
// entry, which a refused file must leave in place.

namespace {

// A catalogue read is only looked up afterwards: every lookup must hold on what it took.
void LookUpEverything(const CFuncs& funcs)
{
    std::vector<std::string> entries;
    funcs.FillFunctionCombo(entries, 0);
    funcs.FillFunctionCombo(entries, 1);
    uint16_t number = 1;
    funcs.FindFunctionInCombo(1, number, entries);
    funcs.GetFunctionByComboText(1, 0, entries);
    funcs.FindFunctionByName("Mask change", nullptr, nullptr);
    int index = 0;
    funcs.FindStringListEntry("Masks", &index);
    funcs.FindFontByName("Arial", 0);
    funcs.FindFontByNumber(1);
    // The bounds run one past each end: with one character set the indexes tried are -1, 0 and 1.
    // The cast to int matters, because -1 compared with an unsigned size would become huge and the
    // loop would never start.
    for (int set = -1; set <= static_cast<int>(funcs.GetCharsets().size()); ++set) {
        funcs.GetCharsetName(set, false);
        funcs.GetCharsetName(set, true, 1);
        funcs.GetCharsetNumber(set);
        funcs.GetCharsetFont(set);
    }
    funcs.FindCharsetIndex(238);
    funcs.FindCharsetByFont("Arial");
    funcs.FillDateTimeCombo(entries);
    funcs.FindDateTimeByPattern("DD.MM.YYYY");
    funcs.FindDateTimeIndex(7);
    funcs.GetDateTimeText(7, false);
    funcs.GetPictureFilter();
}

// The results are dropped, so a fault shows here only when a lookup crashes. The ids and the name
// are fixed, and whether they match depends on the loaded input.
void LookUpEverything(const CPlcSetup& setup)
{
    setup.HasRequiredEntries();
    setup.FindPlcIndexById(4);
    const COnePlc* plc = nullptr;
    setup.FindPlcByName("Serial PLC", &plc);
    for (const auto& each : setup.GetPlcs())
        setup.GetInterfaceName(*each);
    setup.FindPanelByType(8);
    setup.FindBaudById(10);
    setup.FindBusEntry(0);
}

}  // namespace

std::string fuzz::FuzzFuncsCatalogue(std::span<const uint8_t> bytes)
{
    CFuncs funcs;
    // Without this entry, a loader that emptied the catalogue before refusing the file would leave
    // the same bytes as before and go unnoticed.
    auto charset = std::make_unique<COneCharset>();
    charset->m_fontFace = "kept";
    funcs.m_charsets.push_back(std::move(charset));
    const std::vector<uint8_t> before = StoredBytes(funcs);
    const int result = funcs.Load(FuzzFolder::Instance().Put("FUNCS.CFG", bytes), CFuncs::FontCheck::Skip);
    // Only Damaged is held to the unchanged bytes; after VersionMismatch the lookups below run on
    // whatever the catalogue then holds.
    if (result == platform::LoaderResult::Damaged && StoredBytes(funcs) != before)
        return "a refused function catalogue changed the loaded one";
    if (result != platform::LoaderResult::Damaged && result != platform::LoaderResult::Ok &&
        result != platform::LoaderResult::VersionMismatch)
        return "the function catalogue's loader gave " + std::to_string(result);
    LookUpEverything(funcs);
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
    LookUpEverything(setup);
    return {};
}

std::string fuzz::FuzzLanguageTable(std::span<const uint8_t> bytes)
{
    CLanguageData table;
    table.NormalizeCount(true);
    // This dereferences the first entry, so it relies on NormalizeCount having filled the table.
    table.m_languages[0]->m_name = "kept";
    const std::vector<uint8_t> before = StoredBytes(table);
    // This loader refuses by throwing. Only ArchiveError counts as a refusal; another exception
    // leaves the entry and ends the run.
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
    // The size and null checks above come first, so the names are asked for only on a full table,
    // including one index below and one above the valid range.
    for (int index = -1; index <= static_cast<int>(CLanguageData::kLanguageCount); ++index)
        table.GetLanguageName(index);
    return {};
}
