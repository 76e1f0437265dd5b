/*
 * Builds the bundle of data and callbacks through which the settings pages reach the project. The
 * application overload first calls the project overload, which fills the print formats, screen
 * mask names and callbacks, and then adds the panel sizes and the language. The fetch and release
 * callbacks share one list of documents, so a document fetched through the first is given back
 * through the second. The callbacks hold plain pointers to the project and the document
 * collection, so both must outlive the environment and its copies.
 */
#include "designer/settings/MaskSetEnvironment.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "designer/app/MaskDocuments.h"
#include "designer/app/VantrelApp.h"
#include "designer/base/PrinterFolders.h"
#include "designer/editor/EditorMaskDocument.h"
#include "designer/model/MaskData.h"
#include "designer/model/OnePanel.h"
#include "designer/model/PlcSetup.h"
#include "designer/model/ProjectData.h"
#include "designer/model/ProjectUtilities.h"
#include "designer/transfer/PrinterDefFile.h"
#include "platform/Format.h"

namespace {

constexpr int kNoMask = 65000;

}  // namespace

// Falls back to "default" only when the lookup of the named definition gives an empty path. A path
// that is found but is not a regular file yields an empty list, with no second attempt.
std::vector<std::string> ReadPrintFormats(const std::string& programDir, const std::string& definitionName)
{
    const platform::PrinterFolders folders = platform::PrinterFolders::ForProgram(programDir);
    std::string path = folders.Find(platform::PrinterDefinitionName(definitionName));
    if (path.empty())
        path = folders.Find("default");
    std::vector<std::string> formats;
    std::error_code error;
    // The overload with an error code reports a failed file query as false instead of throwing.
    if (path.empty() || !std::filesystem::is_regular_file(path, error))
        return formats;
    CPrinterDefFile file(path, path);
    file.GetPrintFormats(formats);
    return formats;
}

MaskSetEnvironment MakeMaskSetEnvironment(CVantrelApp& app)
{
    MaskSetEnvironment environment =
        MakeMaskSetEnvironment(app.GetProjectData(), app.GetMaskDocuments(), app.m_strProjectDir, app.GetProgramDir());
    // Several panels can share a resolution, so a text is added only if it is not yet in the list;
    // the order is that of first appearance.
    for (const auto& panel : app.PlcSetup().GetPanels()) {
        int width = 0, height = 0;
        panel->GetPanelResolution(&width, &height);
        const std::string text = platform::FormatText("%d x %d", {width, height});
        if (std::find(environment.resolutions.begin(), environment.resolutions.end(), text) ==
            environment.resolutions.end())
            environment.resolutions.push_back(text);
    }
    // Without a current panel both sizes keep their initial 0.
    if (const COnePanel* panel = app.GetCurrentPanel(nullptr))
        panel->GetPanelResolution(&environment.panelWidth, &environment.panelHeight);
    environment.german = IsGermanUi() != 0;
    return environment;
}

MaskSetEnvironment MakeMaskSetEnvironment(CProjectData& project, MaskDocuments& documents,
                                          const std::string& projectDir, const std::string& programDir)
{
    MaskSetEnvironment environment;
    environment.printFormats = ReadPrintFormats(programDir, project.m_projInfo.m_printerDefinition);
    // Only masks with mode 0 are listed, but the name and key callbacks below search the project
    // without this filter.
    for (const auto& entry : project.m_masks)
        if (entry->m_mode == 0)
            environment.screenMaskNames.push_back(entry->m_fileName);
    CProjectData* data = &project;
    environment.maskNameByKey = [data](int key, std::string* name) { return data->GetMaskNameByNumber(name, key); };
    environment.maskKeyByName = [data](const std::string& name) {
        int id = 0, number = 0;
        // Only the low 16 bits of the number form the key, so a number of 65537 would give key 1.
        return data->FindMaskNumberByName(name, &id, &number, false) ? (number & 0xFFFF) : kNoMask;
    };
    // The documents opened here, so their release closes exactly those.
    auto opened = std::make_shared<std::vector<MaskDocument*>>();
    // The folder is copied into the callback, while the project and the documents are captured by
    // address.
    MaskDocuments* masks = &documents;
    const std::string folder = projectDir;
    environment.fetchDocument = [data, masks, folder, opened](const std::string& maskName) -> CVantrelDoc* {
        CMaskData* entry = nullptr;
        if (!data->FindMaskByName(maskName, &entry) || !entry)
            return nullptr;
        bool openedHere = false;
        MaskDocument* document = masks->GetMaskDocument(*entry, folder, &openedHere);
        auto* editorDocument = dynamic_cast<CEditorMaskDocument*>(document);
        // A document of another type is of no use to the caller, so it is closed again at once if
        // this call opened it; one that was already open is left alone.
        if (!editorDocument) {
            if (document && openedHere)
                document->Close();
            return nullptr;
        }
        if (openedHere)
            opened->push_back(document);
        return &editorDocument->Document();
    };
    // Compares the inner document, since that is what the fetch handed out. A document that is not
    // in the list, such as one that was already open, stays open.
    environment.releaseDocument = [opened](CVantrelDoc* document) {
        for (auto it = opened->begin(); it != opened->end(); ++it) {
            auto* editorDocument = dynamic_cast<CEditorMaskDocument*>(*it);
            if (editorDocument && &editorDocument->Document() == document) {
                // The pointer is saved before the erase, which invalidates the iterator, and the
                // entry is gone from the list before the document closes.
                MaskDocument* toClose = *it;
                opened->erase(it);
                toClose->Close();
                return;
            }
        }
    };
    return environment;
}
