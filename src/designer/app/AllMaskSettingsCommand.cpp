/*
 * Carries the settings of all masks to a sheet and back. FillRecords copies each mask's settings
 * into a record of its own, the sheet edits these copies, and ApplyRecords finds the masks again
 * by name and writes the changed ones back. No document is held while the sheet is shown, so both
 * passes open masks as needed and close just those they opened themselves. Run ties the steps
 * together in that order.
 */
#include "designer/app/AllMaskSettingsCommand.h"

#include "designer/app/AppFrame.h"
#include "designer/app/MaskDocuments.h"
#include "designer/app/RememberedQuestion.h"
#include "designer/base/TextResources.h"
#include "designer/model/MaskData.h"
#include "designer/model/ProjectData.h"
#include "platform/Files.h"
#include "platform/MessageSink.h"

namespace {

namespace QuestionAnswer = platform::QuestionAnswer;

}  // namespace

AllMaskSettingsCommand::AllMaskSettingsCommand(MaskDocuments& documents, CProjectData& project, std::string projectDir)
    : m_documents(documents), m_project(project), m_projectDir(std::move(projectDir))
{
}

bool AllMaskSettingsCommand::PreselectActiveMask(std::string* name) const
{
    // Cleared first, so the caller gets an empty name when no mask is active and also when the
    // question below is answered.
    name->clear();
    MaskDocument* active = m_documents.ActiveDocument();
    if (!active)
        return true;
    const std::string fileName = active->GetMaskFileName();
    CMaskData* entry = nullptr;
    // The name handed out is the directory entry's own, not the document's, because the records
    // carry the entry's name too.
    if (m_project.FindMaskByName(fileName, &entry) && entry) {
        *name = entry->m_fileName;
        return true;
    }
    // text numbers: 963
    const unsigned style = platform::MessageStyle::YesNo | platform::MessageStyle::IconQuestion;
    return MessageBoxById(963, fileName, style) == platform::MessageResult::Yes;
}

void AllMaskSettingsCommand::FillRecord(CMaskSettingsEntry& record) const
{
    // Derived from the target mask number, so GetMaskSettings must have filled the record before
    // this runs.
    record.m_targetSet = record.m_targetMask != CMaskSettingsEntry::kNoMask ? 1 : 0;
    record.m_targetName.clear();
    m_project.GetMaskNameByNumber(&record.m_targetName, record.m_targetMask);
    // Starts at 0 because ApplyRecords skips such records; a mask is touched only if the sheet
    // sets the mark.
    record.m_changed = 0;
}

AllMaskSettingsCommand::Records AllMaskSettingsCommand::FillRecords()
{
    Records records;
    for (const auto& entry : m_project.m_masks) {
        bool openedHere = false;
        MaskDocument* document = m_documents.GetMaskDocument(*entry, m_projectDir, &openedHere);
        if (!document)
            continue;
        auto record = std::make_unique<CMaskSettingsEntry>();
        record->m_maskName = entry->m_fileName;
        document->GetMaskSettings(*record);
        FillRecord(*record);
        records.push_back(std::move(record));
        if (openedHere)
            document->Close();
    }
    return records;
}

bool AllMaskSettingsCommand::AskForClosedMask(const std::string& maskName, int& remembered, int& lastAnswer) const
{
    platform::Question question;
    // text numbers: 661, 928
    question.caption = LoadResString(661);
    question.text = FormatResString(928, {maskName});
    question.buttons = platform::QuestionButtons::All;
    // Both values belong to the caller's loop and are passed on by reference, so an answer for all
    // masks holds for the rest of the series.
    lastAnswer = AskRemembered(question, remembered);
    return lastAnswer == QuestionAnswer::Yes || lastAnswer == QuestionAnswer::YesToAll;
}

void AllMaskSettingsCommand::ApplyRecords(const Records& records)
{
    // The series starts without a remembered answer.
    int remembered = 0;
    int lastAnswer = 0;
    for (const auto& record : records) {
        if (!record->m_changed)
            continue;
        CMaskData* entry = nullptr;
        bool openedHere = false;
        MaskDocument* document = nullptr;
        if (m_project.FindMaskByName(record->m_maskName, &entry) && entry)
            document = m_documents.GetMaskDocument(*entry, m_projectDir, &openedHere);
        if (!document) {
            if (lastAnswer == QuestionAnswer::NoToAll)
                break;
            continue;
        }
        // The user has this mask open, so the change stays in the document and is marked as
        // unsaved instead of being written to the file.
        if (!openedHere) {
            document->ApplyMaskSettings(*record);
            document->MarkModified();
            continue;
        }
        if (AskForClosedMask(record->m_maskName, remembered, lastAnswer)) {
            document->ApplyMaskSettings(*record);
            // A failed save has said why; the other masks still get their changes.
            document->SaveToPath(platform::StoredNamePath(m_projectDir, record->m_maskName));
        }
        // Reached only for a document opened in this pass, and closed whatever the answer was.
        document->Close();
    }
}

bool AllMaskSettingsCommand::Run(const std::string& preselected, const Sheet& sheet, AppFrame* frame)
{
    Records records = FillRecords();
    if (!sheet(records, preselected))
        return false;
    ApplyRecords(records);
    if (frame)
        frame->RefreshMaskTree();
    return true;
}
