/*
 * Sets up everything a compile run reads through the model context. The constructor fills the
 * panel, PLC, font and date/time data in memory, writes small files into a temporary program and
 * project folder, and then registers the object as the current context. The overrides hand out
 * pointers to the members, so a test changes what the compiler sees by changing the public members
 * before it runs.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "designer/editor/EnglishTexts.h"
#include "designer/model/Funcs.h"
#include "designer/model/ModelContext.h"
#include "designer/model/OneDateTime.h"
#include "designer/model/OneFont.h"
#include "designer/model/OneSize.h"
#include "designer/model/OneLink.h"
#include "designer/model/OnePanel.h"
#include "designer/model/OnePlc.h"
#include "designer/model/PlcSetup.h"
#include "designer/model/ProjectData.h"
#include "support/TempDir.h"

namespace test {

// The model context of a compile test: a project folder of its own with the project file
// "Plant.prj", a program folder, one panel of 320 x 240, two PLCs (one with a driver file
// and a parameter script, one on "EPROM.BIN") and three date/time formats.
class CompileModel : public ModelContext {
public:
    static constexpr int kDriverPlc = 7;
    static constexpr int kEpromPlc = 9;

    CompileModel()
    {
        EXPECT_TRUE(m_texts.Loaded());
        m_panel.m_width = 320;
        m_panel.m_height = 240;
        m_panel.m_runtimeFile = "NVKW1.EXE";
        auto driver = std::make_unique<COnePlc>();
        driver->m_plcId = kDriverPlc;
        driver->m_name = "Line PLC";
        driver->m_driverFile = "DRIVE7.BIN";
        driver->m_flags = COnePlc::kFlagParameterScript;
        driver->m_interface = 7;
        driver->m_protocolCode = 101;
        driver->m_protocolValue = 5;
        driver->m_slotOption1 = 1;
        driver->m_slotOption2 = 0;
        driver->m_interfaceGeneration = 250;
        m_plcs.AddPlc(std::move(driver));
        auto eprom = std::make_unique<COnePlc>();
        eprom->m_plcId = kEpromPlc;
        eprom->m_name = "Board";
        // Unlike DRIVE7.BIN, no file of this name is written to the program folder below.
        eprom->m_driverFile = "eprom.bin";
        m_plcs.AddPlc(std::move(eprom));
        auto font = std::make_unique<COneFont>();
        font->m_number = 0;
        font->m_displayName = "System";
        auto size = std::make_unique<COneSize>();
        size->m_size = 12;
        // Upper case here, while the file written below is sys12.fnt, so finding it must not
        // depend on the case of the name.
        size->m_text = "SYS12.FNT";
        font->m_sizes.push_back(std::move(size));
        m_funcs.m_fonts.push_back(std::move(font));
        m_funcs.m_dateTimes.push_back(std::make_unique<COneDateTime>("dd.MM.yy", 1));
        m_funcs.m_dateTimes.push_back(std::make_unique<COneDateTime>("hh:mm", 2));
        m_funcs.m_dateTimes.push_back(std::make_unique<COneDateTime>("dd.MM.yyyy hh:mm", 3));
        // Folder paths end in a slash because tests append file names to them directly, as in
        // ProjectDir() + "missing.msk".
        const std::string root = m_folder.Path().string() + "/";
        SetFolders(root + "program/", root + "project/", "Plant.prj");
        m_folder.Write("project/Plant.prj", "project");
        m_folder.Write("program/printer/default.prv", "printer");
        m_folder.Write("program/runtime/NVKW1.EXE", "runtime");
        m_folder.Write("program/runtime/DRIVE7.BIN", "driver");
        m_folder.Write("program/fonts/sys12.fnt", "font");
        // Registered last, so that the context is complete before other code can reach it through
        // the global pointer.
        SetModelContext(this);
    }
    // Clears the pointer while the members still exist. It does so unconditionally, so two models
    // with overlapping lifetimes would leave the survivor unregistered.
    ~CompileModel() override { SetModelContext(nullptr); }

    const CPlcSetup* GetPlcSetup() const override { return &m_plcs; }
    const CFuncs* GetFuncs() const override { return &m_funcs; }
    // With m_withPanel set to false, a test gets the case of no current panel without touching the
    // panel data.
    const COnePanel* GetCurrentPanel() const override { return m_withPanel ? &m_panel : nullptr; }

    const TempDir& Folder() const { return m_folder; }
    std::string ProjectDir() const { return GetProjectDir(); }

    // A connection to one of the two PLCs.
    static std::unique_ptr<COneLink> Link(int plcId)
    {
        auto link = std::make_unique<COneLink>();
        link->m_plcId = plcId;
        return link;
    }

    COnePanel m_panel;
    CPlcSetup m_plcs;
    CFuncs m_funcs;
    bool m_withPanel = true;

private:
    EnglishTexts m_texts;
    TempDir m_folder;
};

}  // namespace test
