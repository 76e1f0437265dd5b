#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "designer/app/VantrelApp.h"
#include "designer/base/TextResources.h"
#include "designer/compiler/CompileContext.h"
#include "designer/editor/EnglishTexts.h"
#include "designer/editor/DrawPoly.h"
#include "designer/editor/DrawRect.h"
#include "designer/model/LanguageData.h"
#include "designer/model/OneCharset.h"
#include "designer/model/OneFont.h"
#include "designer/model/OneLanguage.h"
#include "designer/model/OneTagInfo.h"
#include "designer/model/OneText.h"
#include "designer/model/ProjectData.h"
#include "support/CompileTestSupport.h"
#include "support/ScriptedMessageSink.h"
#include "support/TempDir.h"

namespace test {

// The application with a small catalogue and project for the mask compile: catalogue
// fonts 5 (character set 0, attribute bytes 3 and 4) and 6 (set 1); language 0 with
// the slots 5, 6; standard texts 10 ("Hello", set 0) and 20 ("Kalimera", set 1) at
// positions 0 and 1; bit tags LAMP (compiled 4) and MOTOR (compiled 7); the English texts.
class CompilerFixture : public ::testing::Test {
public:
    CompilerFixture() : app((dir.Path() / "vantrel").string()), project(app.GetProjectData()), context(project)
    {
        EXPECT_TRUE(english.Loaded());
        AddFont(5, 0, "Panel West");
        AddFont(6, 1, "Panel Greek");
        AddCharset("Western");
        AddCharset("Greek");
        auto language = std::make_unique<COneLanguage>();
        language->m_name = "English";
        language->m_fontNumbers = {5, 6};
        app.m_languages.m_languages.push_back(std::move(language));
        project.m_textLists[0].push_back(std::make_unique<COneText>("Hello", 10, 0));
        project.m_textLists[0].push_back(std::make_unique<COneText>("Kalimera", 20, 1));
        AddCompiledTag(project, 2, "LAMP", TagDataType::Bit, 0, 4);
        AddCompiledTag(project, 2, "MOTOR", TagDataType::Bit, 0, 7);
        context.m_fonts.push_back({1, 8, 0, 0});
    }

    void AddFont(int number, int charset, const std::string& name)
    {
        auto font = std::make_unique<COneFont>();
        font->m_number = number;
        font->m_charset = charset;
        font->m_displayName = name;
        font->m_attribute1 = 3;
        font->m_attribute2 = 4;
        app.Funcs().m_fonts.push_back(std::move(font));
    }

    void AddCharset(const std::string& name)
    {
        auto charset = std::make_unique<COneCharset>();
        charset->m_englishName = name;
        charset->m_englishShortName = name;
        app.Funcs().m_charsets.push_back(std::move(charset));
    }

    TempDir dir;
    ScriptedMessageSink messages;
    CVantrelApp app;
    // Log lines are compared in their English texts.
    EnglishTexts english;
    CProjectData& project;
    CCompileContext context;
};

}  // namespace test
