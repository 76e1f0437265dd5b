/*
 * Builds the surroundings that the settings tests share: a model context with English texts, and
 * small helpers that fill a project in memory with tags, texts, blocks, links and print forms. The
 * context registers itself globally for as long as it lives, so it has to exist before code that
 * loads texts and must outlast it. The printing fixture joins that context with a temporary
 * folder, test dialogs, a print job and an empty project.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "designer/base/TextResources.h"
#include "designer/model/FormList.h"
#include "designer/model/ModelContext.h"
#include "designer/model/OneBlockInfo.h"
#include "designer/model/OneLink.h"
#include "designer/model/OneTagInfo.h"
#include "designer/model/OneText.h"
#include "designer/model/ProjectData.h"
#include "designer/model/ReportPrinter.h"
#include "designer/model/ReportPrinterTestSupport.h"
#include "platform/StringTable.h"
#include "platform/WallClock.h"
#include "support/TempDir.h"

namespace settings_test {

// The English library for the texts, a project path for the page heads and a fixed clock.
class EnglishContext : public ModelContext {
public:
    EnglishContext()
    {
        const auto loaded = m_english.Load(std::filesystem::path(VANTREL_PROGRAM_DIR) / "VanEng.str");
        EXPECT_EQ(loaded, platform::StringTable::LoadResult::Ok);
        SetResourceTable(&m_english);
        SetFolders("/opt/vantrel/", "/home/ann/plants/press/", "Press.prj");
        SetModelContext(this);
    }
    ~EnglishContext() override
    {
        // Both registrations point into this object, so they are taken back here, before the
        // members are destroyed.
        SetModelContext(nullptr);
        SetResourceTable(nullptr);
    }

private:
    platform::StringTable m_english;
    platform::ScopedWallClock m_clock{test::ReportTestTime()};
};

// The returned reference stays good when more tags are added, because the list holds pointers and
// the tag itself does not move.
inline COneTagInfo& AddTag(CProjectData& project, size_t list, const std::string& name, int dataType, int tagClass = 0)
{
    auto tag = std::make_unique<COneTagInfo>();
    tag->m_name = name;
    tag->m_dataType = dataType;
    tag->m_class = tagClass;
    project.m_tagLists[list].push_back(std::move(tag));
    return *project.m_tagLists[list].back();
}

inline void AddText(CProjectData& project, size_t list, int number, const std::string& text)
{
    // The constructor takes the text before the number, the other way round from this helper.
    project.m_textLists[list].push_back(std::make_unique<COneText>(text, number, 0));
}

inline COneBlockInfo& AddBlock(CProjectData& project, const std::string& name, int type)
{
    auto block = std::make_unique<COneBlockInfo>();
    block->m_name = name;
    block->m_type = type;
    project.m_blocks.push_back(std::move(block));
    return *project.m_blocks.back();
}

inline void AddLink(CProjectData& project, int plcId)
{
    auto link = std::make_unique<COneLink>();
    link->m_plcId = plcId;
    project.m_projInfo.m_links.push_back(std::move(link));
}

inline CFormList& AddForm(CProjectData& project, int number, int title)
{
    auto form = std::make_unique<CFormList>();
    form->m_formNumber = number;
    form->m_titleText = title;
    project.m_printForms.push_back(std::move(form));
    return *project.m_printForms.back();
}

inline void AddLine(CFormList& form, int text, const std::string& tag)
{
    auto line = std::make_unique<COneFormEntry>();
    line->m_textNumber = text;
    line->m_tagName = tag;
    form.m_entries.push_back(std::move(line));
}

inline bool Contains(const std::string& text, const std::string& part)
{
    // An empty part is found in every text, so a check with an empty string always passes.
    return text.find(part) != std::string::npos;
}

// Print jobs go to PDF files of their own in a temporary folder, on A4 with 15 mm margins.
class PrintingTest : public ::testing::Test {
protected:
    // Declared first, so that the texts are registered before the other members are built and are
    // withdrawn only after those are gone.
    EnglishContext m_context;
    test::TempDir m_folder;
    test::PdfReportDialogs m_dialogs{m_folder.Path()};
    platform::MarginRect m_margins{1500, 1500, 1500, 1500};
    // Lengths are in hundredths of a millimetre: 1500 is the 15 mm margin, and 29700 by 21000 is
    // A4 with the long side first.
    platform::PaperSize m_paper{29700, 21000};
    platform::ReportPrinter m_job{m_margins, m_paper};
    CProjectData m_project;
};

}  // namespace settings_test
