/*
 * Checks the lookups that answer questions about the current panel: its place in the catalogue,
 * its kinds and option bytes, the mask size and the limits on its ports. The functions take their
 * surroundings from two installed contexts, which the fixture replaces with test doubles; a test
 * sets the fields of a double and then calls the function. Changing a field between two calls is
 * enough to change the answer. Messages end up in the sink, in the list of confirmations or in the
 * log, depending on the path taken.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "designer/base/TextResources.h"
#include "designer/model/ModelContext.h"
#include "designer/model/OneLink.h"
#include "designer/model/PanelQueries.h"
#include "designer/model/PlcSetup.h"
#include "platform/CompileLog.h"
#include "platform/MessageSink.h"
#include "support/ScriptedMessageSink.h"

namespace {

std::unique_ptr<COnePanel> Panel(int type, const std::string& name, uint32_t features = COnePanel::kDefaultFeatures)
{
    auto panel = std::make_unique<COnePanel>();
    panel->m_type = type;
    // The port messages show "Eight" although just the last of the four names is filled.
    panel->m_names = {"", "", "", name};
    panel->m_features = features;
    return panel;
}

// The catalogue: types 8, a hidden 9, another 9, 1.
std::unique_ptr<CPlcSetup> Catalogue()
{
    // The order counts, since the tests compare positions: 0 for type 8, 1 and 2 for the two of
    // type 9, 3 for type 1. The hidden 9 stands first, so a search with the name test has
    // something to skip.
    auto setup = std::make_unique<CPlcSetup>();
    setup->AddPanel(Panel(8, "Eight"));
    setup->AddPanel(Panel(9, "Nine hidden", COnePanel::kDefaultFeatures | COnePanel::kHideNameA));
    setup->AddPanel(Panel(9, "Nine"));
    setup->AddPanel(Panel(1, "One"));
    auto plc = std::make_unique<COnePlc>();
    plc->m_plcId = 42;
    setup->AddPlc(std::move(plc));
    plc = std::make_unique<COnePlc>();
    plc->m_plcId = 50;
    setup->AddPlc(std::move(plc));
    return setup;
}

class TestModelContext : public ModelContext {
public:
    const CPlcSetup* GetPlcSetup() const override { return setup; }
    const COnePanel* GetCurrentPanel() const override { return panel; }
    // Null means no catalogue or no current panel. The context does not own either object, so a
    // test keeps them alive while it calls the functions.
    const CPlcSetup* setup = nullptr;
    const COnePanel* panel = nullptr;
};

class TestQueryContext : public PanelQueryContext {
public:
    bool GetActiveMaskSize(int* width, int* height) const override
    {
        if (!maskOpen)
            return false;
        *width = 300;
        *height = 200;
        return true;
    }
    void GetProjectResolution(int* width, int* height) const override
    {
        *width = projectWidth;
        *height = projectHeight;
    }
    bool IsCurrentPanelTypeFound() const override { return found; }
    bool ConfirmTransferDetails(const std::string& text) override
    {
        confirmations.push_back(text);
        return confirm;
    }
    bool RunPanelTypeDialog() override
    {
        ++dialogs;
        // Writes the type whatever dialogOk says, so the cancel case also shows that the lookup is
        // not repeated with the 1 written here.
        if (dialogType)
            *dialogType = newType;
        return dialogOk;
    }

    bool maskOpen = false;
    // -1 stands for a project without a resolution of its own.
    int projectWidth = -1;
    int projectHeight = -1;
    bool found = true;
    bool confirm = true;
    std::vector<std::string> confirmations;
    int dialogs = 0;
    bool dialogOk = false;
    int32_t* dialogType = nullptr;
    int32_t newType = 0;
};

class RecordingLog : public platform::CompileLog {
public:
    void AddErrorLine(const std::string& text) override { lines.push_back(text); }
    std::vector<std::string> lines;
};

class PanelQueries : public ::testing::Test {
protected:
    PanelQueries() : m_setup(Catalogue())
    {
        // The setup is built in the initializer list, before its address is taken here. The
        // contexts are passed as pointers to members, which is why the destructor takes them out
        // before the members go.
        m_model.setup = m_setup.get();
        SetModelContext(&m_model);
        SetPanelQueryContext(&m_queries);
    }
    ~PanelQueries() override
    {
        SetPanelQueryContext(nullptr);
        SetModelContext(nullptr);
    }

    static std::vector<std::unique_ptr<COneLink>> Links(int count)
    {
        std::vector<std::unique_ptr<COneLink>> links;
        for (int i = 0; i < count; ++i) {
            links.push_back(std::make_unique<COneLink>());
            links.back()->m_port = i;
        }
        return links;
    }

    // The flag decides what the port number means: with it a system port, without it a slot.
    static void OnSystemPort(COneLink& link, int port)
    {
        link.m_flags |= COneLink::kFlagSystemPort;
        link.m_port = port;
    }

    std::unique_ptr<CPlcSetup> m_setup;
    TestModelContext m_model;
    TestQueryContext m_queries;
    test::ScriptedMessageSink m_sink;
};

}  // namespace

TEST_F(PanelQueries, FindsTheFirstPanelOfTheType)
{
    int32_t type = 9;
    int state = -1;
    EXPECT_EQ(FindPanelIndex(*m_setup, &type, nullptr, &state, false, false), 1);
    EXPECT_EQ(state, PanelLookup::Found);
    // With the name test the hidden one does not count.
    EXPECT_EQ(FindPanelIndex(*m_setup, &type, nullptr, &state, true, false), 2);
    EXPECT_EQ(state, PanelLookup::Found);
    type = 1;
    EXPECT_EQ(FindPanelIndex(*m_setup, &type, nullptr, nullptr, true, false), 3);
    EXPECT_TRUE(m_sink.Messages().empty());
}

TEST_F(PanelQueries, OldTypesZeroAndThreeAreConvertedAfterConfirmation)
{
    struct Case {
        int32_t type;
        int32_t converted;
        int index;
    };
    // Type 0 becomes 8 at position 0. Type 3 becomes 9 and finds the hidden panel at 1, because
    // the name test is off.
    for (const Case& c : {Case{0, 8, 0}, Case{3, 9, 1}}) {
        int32_t type = c.type;
        int state = -1;
        EXPECT_EQ(FindPanelIndex(*m_setup, &type, nullptr, &state, false, false), c.index);
        EXPECT_EQ(type, c.converted);
        EXPECT_EQ(state, PanelLookup::Converted);
    }
    ASSERT_EQ(m_queries.confirmations.size(), 2u);
    EXPECT_EQ(m_queries.confirmations[0], LoadResString(830));

    // A refusal leaves the type at 3 and returns 0, also the position of a real panel, so callers
    // have to look at the state. No further question follows, although asking is switched on.
    m_queries.confirm = false;
    int32_t type = 3;
    int state = -1;
    EXPECT_EQ(FindPanelIndex(*m_setup, &type, nullptr, &state, false, true), 0);
    EXPECT_EQ(type, 3);
    EXPECT_EQ(state, PanelLookup::NotFound);
    EXPECT_TRUE(m_sink.Messages().empty());
}

TEST_F(PanelQueries, TypeSevenBecomesOneAndItsSecondConnectionMovesToTheSystemPort)
{
    auto links = Links(3);
    links[1]->m_port = 1;
    int32_t type = 7;
    int state = -1;
    EXPECT_EQ(FindPanelIndex(*m_setup, &type, &links, &state, false, false), 3);
    EXPECT_EQ(type, 1);
    EXPECT_EQ(state, PanelLookup::Converted);
    // The second connection is changed in place from slot 1 to system port 0, while its neighbours
    // keep their flags.
    EXPECT_EQ(links[1]->m_flags, COneLink::kFlagSystemPort);
    EXPECT_EQ(links[1]->m_port, 0);
    EXPECT_EQ(links[0]->m_flags, 0);
    EXPECT_EQ(links[2]->m_flags, 0);
    EXPECT_TRUE(m_queries.confirmations.empty());

    auto single = Links(1);
    type = 7;
    EXPECT_EQ(FindPanelIndex(*m_setup, &type, &single, &state, false, false), 3);
    EXPECT_EQ(single[0]->m_flags, 0);
}

TEST_F(PanelQueries, UnknownTypeAsksAndRunsThePanelTypeDialog)
{
    int32_t type = 77;
    int state = -1;
    // The last argument allows questions; with false an unknown type fails in silence.
    EXPECT_EQ(FindPanelIndex(*m_setup, &type, nullptr, &state, true, false), 0);
    EXPECT_EQ(state, PanelLookup::NotFound);
    EXPECT_TRUE(m_sink.Messages().empty());

    m_sink.Answer(platform::MessageResult::No);
    EXPECT_EQ(FindPanelIndex(*m_setup, &type, nullptr, &state, true, true), 0);
    EXPECT_EQ(state, PanelLookup::NotFound);
    ASSERT_EQ(m_sink.Messages().size(), 1u);
    EXPECT_EQ(m_sink.Messages()[0].style & platform::MessageStyle::ButtonMask, platform::MessageStyle::YesNo);
    EXPECT_EQ(m_queries.dialogs, 0);

    // Yes, and the dialog chooses type 1: the lookup runs again without the name test.
    m_sink.Answer(platform::MessageResult::Yes);
    m_queries.dialogOk = true;
    m_queries.dialogType = &type;
    m_queries.newType = 1;
    EXPECT_EQ(FindPanelIndex(*m_setup, &type, nullptr, &state, true, true), 3);
    EXPECT_EQ(state, PanelLookup::Found);
    EXPECT_EQ(m_queries.dialogs, 1);

    // Cancel in the dialog.
    type = 77;
    m_queries.dialogOk = false;
    m_sink.Answer(platform::MessageResult::Yes);
    EXPECT_EQ(FindPanelIndex(*m_setup, &type, nullptr, &state, true, true), 0);
    EXPECT_EQ(state, PanelLookup::NotFound);
}

TEST_F(PanelQueries, PlcIndexById)
{
    EXPECT_EQ(FindPlcIndexById(42), 0);
    EXPECT_EQ(FindPlcIndexById(50), 1);
    EXPECT_EQ(FindPlcIndexById(7), -1);
    m_model.setup = nullptr;
    EXPECT_EQ(FindPlcIndexById(42), -1);
}

TEST_F(PanelQueries, TheOptionBytesAreTheCurrentPanelsSystemFontAndSize)
{
    // Without a current panel, those of a new panel record.
    EXPECT_EQ(GetPlcOptionByte(0), 0);
    EXPECT_EQ(GetPlcOptionByte(1), 12);
    const auto panel = Panel(8, "x", 0x0059);
    // The pair holds the size in the high byte and the font in the low byte: 16 and 3 make 0x1003.
    // Index 1 gives the size, and the other indexes tried, 0, 2 and -1, give the font.
    panel->m_defaultFontPair = 16 << 8 | 3;
    m_model.panel = panel.get();
    EXPECT_EQ(GetPlcOptionByte(0), 3);
    EXPECT_EQ(GetPlcOptionByte(1), 16);
    EXPECT_EQ(GetPlcOptionByte(2), 3);
    EXPECT_EQ(GetPlcOptionByte(-1), 3);
}

TEST_F(PanelQueries, KindsOfTheCurrentPanel)
{
    EXPECT_EQ(GetPanelSystemKind(), -1);
    EXPECT_EQ(GetPanelInputKind(), -1);
    EXPECT_EQ(GetPanelHardwareKind(), -1);
    EXPECT_EQ(GetPanelFirmwareKind(), -1);
    EXPECT_EQ(GetFirmwareExtension(), "mf0");

    // 0x0059 holds system kind 1 in the lowest bits, input kind 2 from bit 2 on and hardware kind
    // 1 from bit 6 on: 0x01 + 0x08 + 0x40, with 0x10 set as well.
    const auto panel = Panel(8, "x", 0x0059);
    m_model.panel = panel.get();
    EXPECT_EQ(GetPanelSystemKind(), 1);
    EXPECT_EQ(GetPanelInputKind(), 2);
    EXPECT_EQ(GetPanelHardwareKind(), 1);
    EXPECT_EQ(GetPanelFirmwareKind(), -1);
    EXPECT_EQ(GetFirmwareExtension(), "mf0");
    // The system kind becomes -1 when the panel's type was not found, even with a panel set; the
    // input kind does not depend on it.
    m_queries.found = false;
    EXPECT_EQ(GetPanelSystemKind(), -1);
    EXPECT_EQ(GetPanelInputKind(), 2);

    // System kind 1 and hardware kind 4 with any input kind: variant 3.
    const auto large = Panel(9, "y", 1u | (2u << 2) | (4u << 6));
    m_model.panel = large.get();
    // The extension is not numbered like the variant: 3 gives mf2, and no variant gives mf0.
    EXPECT_EQ(GetPanelFirmwareKind(), 3);
    EXPECT_EQ(GetFirmwareExtension(), "mf2");
}

TEST_F(PanelQueries, MaskSize)
{
    int width = 0;
    int height = 0;
    // The steps below add one source after another, each going before the earlier ones: 640 x 480
    // as a fallback, then the panel, the project and an open mask.
    GetMaskSize(&width, &height, false);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 480);

    auto panel = Panel(8, "x", COnePanel::kOwnResolution);
    panel->SetPanelResolution(320, 240);
    m_model.panel = panel.get();
    GetMaskSize(&width, &height, false);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 240);

    m_queries.projectWidth = 800;
    m_queries.projectHeight = 600;
    GetMaskSize(&width, &height, false);
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);

    m_queries.maskOpen = true;
    GetMaskSize(&width, &height, false);
    EXPECT_EQ(width, 300);
    EXPECT_EQ(height, 200);
    // The force flag gives the panel's resolution while a mask is open.
    GetMaskSize(&width, &height, true);
    // The flag passes over the open mask and nothing else: the project's 800 x 600 still comes
    // before the panel's 320 x 240.
    EXPECT_EQ(width, 800);
    EXPECT_EQ(height, 600);
}

TEST_F(PanelQueries, PortLimits)
{
    auto panel = Panel(8, "Eight");
    panel->m_systemPorts = 2;
    panel->m_slots = 1;
    m_model.panel = panel.get();
    struct Case {
        const char* what;
        std::vector<int> systemPorts;  // port of each system-port connection
        std::vector<int> slots;        // slot of each slot connection
        int result;
        std::string text;
    };
    // With two system ports and one slot, ports 0 and 1 and slot 0 are valid, and -1 fails like 2.
    // The counts go before the single ports: 0, 1, 0 also uses port 0 twice, but what is reported
    // is three connections on two ports.
    const Case cases[] = {
        {"within", {0, 1}, {0}, 0, ""},
        {"no connections", {}, {}, 0, ""},
        {"too many on system ports", {0, 1, 0}, {}, 1, FormatResString(899, {"Eight", 3, 2})},
        {"too many slots", {0}, {0, 0}, 1, FormatResString(900, {"Eight", 2, 1})},
        {"missing system port", {2}, {}, 1, FormatResString(901, {LoadResString(33240), 2})},
        {"missing slot", {}, {1}, 1, FormatResString(901, {LoadResString(33241), 1})},
        {"negative port", {-1}, {}, 1, FormatResString(901, {LoadResString(33240), -1})},
        {"system port twice", {0, 0}, {}, 1, FormatResString(902, {LoadResString(33240), 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::unique_ptr<COneLink>> links;
        for (int port : c.systemPorts) {
            links.push_back(std::make_unique<COneLink>());
            OnSystemPort(*links.back(), port);
        }
        for (int slot : c.slots) {
            links.push_back(std::make_unique<COneLink>());
            links.back()->m_port = slot;
        }
        int systemPorts = -1;
        int slots = -1;
        RecordingLog log;
        m_sink.Clear();
        EXPECT_EQ(CheckPanelPortLimits(links, &systemPorts, &slots, &log, true), c.result);
        EXPECT_EQ(systemPorts, static_cast<int>(c.systemPorts.size()));
        EXPECT_EQ(slots, static_cast<int>(c.slots.size()));
        EXPECT_TRUE(m_sink.Messages().empty());
        if (c.result) {
            ASSERT_EQ(log.lines.size(), 1u);
            EXPECT_EQ(log.lines[0], LoadResString(33017) + ": " + c.text);
        } else {
            EXPECT_TRUE(log.lines.empty());
        }

        // Without a log into a box with the exclamation icon; without the report flag
        // nowhere, the result still tells.
        EXPECT_EQ(CheckPanelPortLimits(links, nullptr, nullptr, nullptr, true), c.result);
        ASSERT_EQ(m_sink.Messages().size(), c.result ? 1u : 0u);
        if (c.result) {
            EXPECT_EQ(m_sink.Messages()[0].style & platform::MessageStyle::IconMask, platform::MessageStyle::IconWarning);
        }
        // Empties the sink so that a message from the call above is not taken for one of the next.
        m_sink.Clear();
        EXPECT_EQ(CheckPanelPortLimits(links, nullptr, nullptr, &log, false), c.result);
        EXPECT_TRUE(m_sink.Messages().empty());
        // Still the line from the first call; the last one added nothing.
        EXPECT_EQ(log.lines.size(), c.result ? 1u : 0u);
    }
}

TEST_F(PanelQueries, PortLimitsWithoutACurrentPanelCountOnly)
{
    auto links = Links(2);
    // Port 5 would be refused for a panel with two system ports; without a panel there are no
    // limits to hold it against.
    OnSystemPort(*links[0], 5);
    int systemPorts = -1;
    int slots = -1;
    EXPECT_EQ(CheckPanelPortLimits(links, &systemPorts, &slots, nullptr, true), 0);
    EXPECT_EQ(systemPorts, 1);
    EXPECT_EQ(slots, 1);
    EXPECT_TRUE(m_sink.Messages().empty());
}
