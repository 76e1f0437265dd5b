/*
 * Builds a catalogue of three PLCs, a panel and a project with two connections, and supplies the
 * texts that go with them. The constructor installs its string table as the resource table and
 * then fills the catalogue; the destructor uninstalls it. That table is shared by the whole
 * program, so two fixtures alive at once would replace each other's texts. Tests extend the
 * project through AddLink and AddBlock, while the static MakeAlpha and MakeBeta give a PLC without
 * any fixture.
 */
#pragma once

#include <memory>
#include <string>

#include "designer/base/TextResources.h"
#include "designer/model/OneBaud.h"
#include "designer/model/OneBlockInfo.h"
#include "designer/model/OneLink.h"
#include "designer/model/OnePanel.h"
#include "designer/model/OnePlc.h"
#include "designer/model/PlcSetup.h"
#include "designer/model/ProjectData.h"
#include "platform/StringTable.h"

namespace test {

// A small PLC catalogue and a project with two connections, for the PLC sheet's rules and
// pages. "Alpha" (id 42) is on a slot interface with two baud rates and parameters;
// "Beta" (id 7) is on a COMDRV interface and takes a script; "Hidden" (id 9) is not
// offered. Alpha allows blocks of up to 8 bytes, Beta of up to 4.
struct PlcCatalogueFixture {
    PlcCatalogueFixture()
    {
        texts.Set(33240, "System Port");
        texts.Set(33241, "Slot");
        texts.Set(33044, "PLC of connection %d unknown");
        texts.Set(886, "Too long for %s (%d)");
        texts.Set(899, "%s: %d system ports, panel %d");
        texts.Set(43800, "HLT %d.x");
        texts.Set(43801, "   V%s");
        texts.Set(43802, "%c (%02x hex)");
        texts.Set(43803, "From %d to %d");
        texts.Set(419, "OK");
        texts.Set(1594, "Cancel");
        SetResourceTable(&texts);
        setup.AddBaud(std::make_unique<COneBaud>("a\t9600\tBd", 1));
        setup.AddBaud(std::make_unique<COneBaud>("b\t19200\tBd", 2));
        // Alpha lists the ids 2 and 1 and Beta lists none, so this rate is in the catalogue but on
        // no PLC.
        setup.AddBaud(std::make_unique<COneBaud>("c\t4800\tBd", 3));
        setup.AddPlc(MakeAlpha());
        setup.AddPlc(MakeBeta());
        auto hidden = std::make_unique<COnePlc>();
        hidden->m_name = "Hidden";
        hidden->m_plcId = 9;
        hidden->m_flags = COnePlc::kFlagNotOffered;
        setup.AddPlc(std::move(hidden));
        panel.m_systemPorts = 1;
        panel.m_slots = 2;
        // Both connections use Alpha, on ports 0 and 1; a test that needs Beta connected calls
        // AddLink(7, port) itself.
        AddLink(42, 0);
        AddLink(42, 1);
    }
    // The body runs before the members are destroyed, so the table is uninstalled while texts
    // still exists.
    ~PlcCatalogueFixture() { SetResourceTable(nullptr); }

    static std::unique_ptr<COnePlc> MakeAlpha()
    {
        auto plc = std::make_unique<COnePlc>();
        plc->m_name = "Alpha";
        plc->m_plcId = 42;
        plc->m_interface = 1;
        plc->m_interfaceGeneration = 200;
        plc->m_baudIds = {2, 1};
        plc->m_baudSelectable = 1;
        // Bit 0 stands for 2 bytes, bit 1 for 4 and bit 3 for 8; bit 2 is clear, which leaves a
        // gap in the allowed lengths.
        plc->m_blockLengthMask = 0b1011;  // 2, 4 and 8 bytes
        plc->m_driverFile = "ALPHA.BIN";
        plc->m_infoText = "Alpha information";
        plc->m_displayNumber = 12;
        SetDef(*plc, COnePlc::kStationA, 0, 31, 2, "Station", "Station");
        // Minimum and maximum are both 1, so this parameter has a single valid value.
        SetDef(*plc, COnePlc::kMode, 1, 1, 1, "Mode", "Modus");
        SetDef(*plc, COnePlc::kParam1, 0, 255, 10, "Timeout", "Zeit");
        auto bits = std::make_unique<COneSyntax>();
        bits->m_format = "M%d.%d";
        bits->m_unit = 0;
        bits->m_maximum = {255, 7, 0, 0, 0};
        bits->m_displaySlots = {2, 1, 0, 0, 0};
        bits->m_identifier = 'M';
        plc->m_syntaxes.push_back(std::move(bits));
        auto words = std::make_unique<COneSyntax>();
        words->m_format = "DB%d.DBW%d";
        words->m_unit = 2;
        words->m_maximum = {255, 65535, 0, 0, 0};
        words->m_displaySlots = {1, 3, 0, 0, 0};
        words->m_identifier = 'D';
        plc->m_syntaxes.push_back(std::move(words));
        // A copy of the words syntax just added, so Alpha's three syntaxes include two equal ones
        // and code that lists them meets a duplicate.
        auto sameWords = std::make_unique<COneSyntax>(*plc->m_syntaxes.back());
        plc->m_syntaxes.push_back(std::move(sameWords));
        return plc;
    }

    static std::unique_ptr<COnePlc> MakeBeta()
    {
        auto plc = std::make_unique<COnePlc>();
        plc->m_name = "Beta";
        plc->m_plcId = 7;
        plc->m_interface = 7;
        plc->m_interfaceGeneration = 100;
        plc->m_flags = COnePlc::kFlagParameterScript;
        plc->m_blockLengthMask = 0b10;  // 4 bytes
        // The same parameter index as Alpha's station but a narrower range: 0 and 31 are valid for
        // Alpha and out of range here.
        SetDef(*plc, COnePlc::kStationA, 1, 9, 5, "Node", "Knoten");
        return plc;
    }

    // Fills a definition the PLC already holds and marks it used; the index is not checked. The
    // labels are stored English first, then German.
    static void SetDef(COnePlc& plc, int index, int minimum, int maximum, int defaultValue, const char* english,
                       const char* german)
    {
        COneParamDef& def = *plc.m_paramDefs[static_cast<size_t>(index)];
        def.m_used = 1;
        def.m_minimum = minimum;
        def.m_maximum = maximum;
        def.m_default = defaultValue;
        def.m_labels = {english, german};
    }

    // The id is not looked up in setup, so a test can add a connection to a PLC the catalogue
    // lacks.
    void AddLink(int plcId, int port)
    {
        auto link = std::make_unique<COneLink>();
        link->m_plcId = plcId;
        link->m_port = port;
        project.m_projInfo.m_links.push_back(std::move(link));
    }

    // Tag names are the block name plus a running number from 0: "Motor" with a tagCount of 2
    // gives "Motor0" and "Motor1", and a count of 0 gives none. The block is held through its own
    // pointer, so the returned reference stays valid when more blocks are added.
    COneBlockInfo& AddBlock(const std::string& name, int type, int tagCount, uint16_t connection)
    {
        auto block = std::make_unique<COneBlockInfo>();
        block->m_name = name;
        block->m_type = type;
        block->m_links[0] = connection;
        for (int i = 0; i < tagCount; ++i)
            block->m_tagNames.push_back(name + std::to_string(i));
        project.m_blocks.push_back(std::move(block));
        return *project.m_blocks.back();
    }

    platform::StringTable texts;
    CPlcSetup setup;
    COnePanel panel;
    CProjectData project;
};

}  // namespace test
