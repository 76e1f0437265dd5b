/*
 * Ties the target names to their entry functions and sets up the state those entries share. A
 * caller prepares once, finds its target by name or walks the whole table, and then calls the
 * entry for each input.
 */
#include "FuzzEntries.h"

#include <array>

#include "FuzzContext.h"
#include "platform/Archive.h"

namespace fuzz {

namespace {

// The array's size is deduced, so a new row is enough to make a target visible to both the lookup
// and the full list.
constexpr std::array kTargets = {
    FuzzTarget{"archive_fuzz", &FuzzArchive},
    FuzzTarget{"panel_info_fuzz", &FuzzPanelInformation},
    FuzzTarget{"panel_upload_fuzz", &FuzzPanelUpload},
    FuzzTarget{"zip_fuzz", &FuzzZipArchive},
    FuzzTarget{"drav_answer_fuzz", &FuzzDravAnswers},
    FuzzTarget{"keltra_answer_fuzz", &FuzzKeltraAnswers},
    FuzzTarget{"oqe_answer_fuzz", &FuzzOqeAnswers},
    FuzzTarget{"project_loader_fuzz", &FuzzProjectLoader},
    FuzzTarget{"funcs_fuzz", &FuzzFuncsCatalogue},
    FuzzTarget{"plc_setup_fuzz", &FuzzPlcSetup},
    FuzzTarget{"language_table_fuzz", &FuzzLanguageTable},
    FuzzTarget{"language_text_fuzz", &FuzzLanguageTexts},
    FuzzTarget{"qvt_import_fuzz", &FuzzExchangeImport},
    FuzzTarget{"text_import_fuzz", &FuzzPlainTextImport},
    FuzzTarget{"rtf_import_fuzz", &FuzzRichTextImport},
    FuzzTarget{"compiled_text_fuzz", &FuzzCompiledTexts},
    FuzzTarget{"palette_fuzz", &FuzzPalette},
    FuzzTarget{"pcx_fuzz", &FuzzPcx},
    FuzzTarget{"bmp_fuzz", &FuzzBmp},
    FuzzTarget{"image_list_fuzz", &FuzzImageList},
    FuzzTarget{"password_fuzz", &FuzzPasswordFile},
    FuzzTarget{"dir_file_fuzz", &FuzzDirectoryFile},
    FuzzTarget{"recipe_data_fuzz", &FuzzRecipeData},
    FuzzTarget{"recipe_text_fuzz", &FuzzRecipeText},
    FuzzTarget{"legacy_printer_fuzz", &FuzzLegacyPrinter},
    FuzzTarget{"mask_loader_fuzz", &FuzzMaskLoader},
    FuzzTarget{"runtime_project_fuzz", &FuzzRuntimeProject},
    FuzzTarget{"runtime_text_fuzz", &FuzzRuntimeTexts},
    FuzzTarget{"runtime_mask_fuzz", &FuzzRuntimeMask},
    FuzzTarget{"runtime_picture_fuzz", &FuzzRuntimePicture},
    FuzzTarget{"sram_fuzz", &FuzzSramFile},
};

}  // namespace

std::span<const FuzzTarget> FuzzTargets()
{
    return kTargets;
}

// The comparison is on the whole text and is case-sensitive: "bmp" does not find "bmp_fuzz". The
// pointer leads into the static table, so it stays valid for the whole run.
const FuzzTarget* FindFuzzTarget(const std::string& name)
{
    for (const FuzzTarget& target : kTargets)
        if (name == target.name)
            return &target;
    return nullptr;
}

// The context is static because its address is handed out twice and must outlive this call;
// calling again installs the same object.
void PrepareFuzzing()
{
    static FuzzContext context;
    SetModelContext(&context);
    platform::InstallMessageSink(&context);
}

// Serialize is used in its storing direction, on an archive created empty, which is why the record
// cannot be const.
std::vector<uint8_t> StoredBytes(platform::Serializable& record)
{
    platform::Archive archive;
    record.Serialize(archive);
    return archive.TakeBytes();
}

}  // namespace fuzz
