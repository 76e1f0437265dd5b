/*
 * Carries out the mask tree's commands on a document obtained through Document, which also reports
 * whether it was opened just for the command. That flag decides who closes it: a document opened
 * here is closed here, while one the user had open stays open, except when closing is the command
 * itself. Save and SaveAs share this handling in SaveDocument and differ only in the function they
 * pass.
 */
#include "designer/app/MaskTreeCommands.h"

#include "designer/app/MaskDocuments.h"
#include "designer/app/VantrelApp.h"
#include "designer/base/TextResources.h"
#include "designer/model/MaskData.h"
#include "designer/model/ProjectData.h"
#include "platform/Files.h"
#include "platform/MessageSink.h"

MaskDocument* CMaskTreeCommands::Document(const CMaskData& entry, bool* openedHere)
{
    return m_app.GetMaskDocuments().GetMaskDocument(entry, m_app.m_strProjectDir, openedHere);
}

std::string CMaskTreeCommands::MaskPath(const CMaskData& entry) const
{
    return platform::StoredNamePath(m_app.m_strProjectDir, entry.m_fileName);
}

void CMaskTreeCommands::Open(const CMaskData& entry)
{
    const std::string path = MaskPath(entry);
    if (path.empty()) {
        MessageBoxById(107, entry.m_fileName, platform::MessageStyle::Ok | platform::MessageStyle::IconError);
        return;
    }
    bool openedHere = false;
    MaskDocument* document = Document(entry, &openedHere);
    if (!document)
        return;
    // The windowless document is closed before the application opens the same file in a window.
    if (openedHere)
        document->Close();
    // The limit on open masks counts only a mask that was not open before.
    m_app.OpenMaskByName(path, openedHere);
}

void CMaskTreeCommands::CloseWithoutSaving(const CMaskData& entry)
{
    bool openedHere = false;
    if (MaskDocument* document = Document(entry, &openedHere))
        document->Close();
}

bool CMaskTreeCommands::Save(const CMaskData& entry)
{
    const std::string path = MaskPath(entry);
    if (path.empty()) {
        // A stored name that leaves the project folder names no file of the project.
        MessageBoxById(116, entry.m_fileName, platform::MessageStyle::Ok | platform::MessageStyle::IconError);
        return false;
    }
    // The lambda may hold the path by reference because SaveDocument runs it before returning.
    return SaveDocument(entry, [&path](MaskDocument& document) { return document.SaveToPath(path); });
}

bool CMaskTreeCommands::SaveAs(const CMaskData& entry)
{
    return SaveDocument(entry, [](MaskDocument& document) { return document.SaveAs(); });
}

bool CMaskTreeCommands::SaveDocument(const CMaskData& entry, const std::function<bool(MaskDocument&)>& save)
{
    bool openedHere = false;
    MaskDocument* document = Document(entry, &openedHere);
    if (!document)
        return false;
    // The result is kept first, because the document no longer exists after Close.
    const bool saved = save(*document);
    if (openedHere)
        document->Close();
    return saved;
}

bool CMaskTreeCommands::Print(const CMaskData& entry)
{
    bool openedHere = false;
    MaskDocument* document = Document(entry, &openedHere);
    if (!document)
        return false;
    if (openedHere) {
        // Close ends the life of this document, so the pointer must be fetched again once the
        // window is open. Any result but 0 from the opening ends the command.
        document->Close();
        if (m_app.OpenMaskByName(MaskPath(entry), true) != 0)
            return false;
        // The directory's entry now says open; the window's document is the one to print.
        CMaskData* shown = nullptr;
        bool readAgain = false;
        if (!m_app.GetProjectData().FindMaskByName(entry.m_fileName, &shown))
            return false;
        document = Document(*shown, &readAgain);
        if (!document)
            return false;
    }
    const bool printed = document->PrintDirect();
    // Still the answer of the first lookup, as the second one wrote to readAgain. So a window
    // opened for printing is closed, and a mask that was open before stays.
    if (openedHere)
        document->Close();
    return printed;
}
