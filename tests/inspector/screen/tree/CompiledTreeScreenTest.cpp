/*
 * Runs the example project through compiler, loader, graphics and mask manager, and checks that
 * the runtime understands what the compiler wrote. The fixture compiles the example, loads its
 * header and texts and sets up the graphics at the panel's size. Some tests then parse mask and
 * picture files straight from the output folders, others show a mask through CMaskManager and
 * examine its state or the page images. The manager needs AllocObjectState before ChangeMask, and
 * fonts have to be defined before a test can expect texts to be drawn.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "inspector/CompiledRuntimeTree.h"
#include "inspector/core/Project.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/SystemMessages.h"
#include "inspector/core/TagImage.h"
#include "inspector/core/UserManager.h"
#include "inspector/screen/GdiGraphicInterface.h"
#include "inspector/screen/GraphicFontTarget.h"
#include "inspector/screen/GraphicHost.h"
#include "inspector/screen/MaskManager.h"
#include "inspector/screen/PanelPicture.h"
#include "platform/Files.h"

namespace {

namespace fs = std::filesystem;

// Index of the header word with the largest number of objects in a mask. It bounds Parse and sizes
// the manager's object state.
constexpr size_t kMaxObjectsWord = 102;

// The example compiled by the designer's compiler, its project loaded by the runtime's
// loader, shown by the runtime's graphics and mask manager.
class CompiledTreeScreen : public test::CompiledRuntimeTree {
protected:
    void SetUp() override
    {
        CompiledRuntimeTree::SetUp();
        OpenExample();
        // A fatal assertion in a helper returns from that helper only, so SetUp has to look for
        // the failure itself before it goes on.
        if (HasFatalFailure())
            return;
        CompileAndLoadHeader();
        if (HasFatalFailure())
            return;
        g_graphic = &graphic;
        ASSERT_TRUE(project.LoadProjectTexts(name, 0));
        tagImage.InitValues();
        // Colours that all differ, so that what is drawn can be told from the background.
        std::vector<PaletteEntry> palette(256);
        // The first component equals the index, so no two entries are alike even though the others
        // wrap at 256: entry 100 becomes 100, 44, 244. Entry 0 is black.
        for (size_t i = 0; i < palette.size(); ++i)
            palette[i] = PaletteEntry{static_cast<uint8_t>(i), static_cast<uint8_t>(i * 3), static_cast<uint8_t>(i * 5), 0};
        ASSERT_EQ(graphic.Init(project.HeaderWord(header::kPanelWidth), project.HeaderWord(header::kPanelHeight),
                               palette.data(), 256, nullptr, 3, &host, "Arial", kPanelFontCount),
                  1);
    }

    // Lists the regular files of an output folder, in whatever order the file system gives them. A
    // folder that cannot be resolved gives an empty list, so callers assert that they found
    // something; otherwise their loops would pass without checking a file.
    std::vector<fs::path> FilesOf(const std::string& folderName) const
    {
        std::vector<fs::path> files;
        const std::string found = platform::ResolvePath(g_baseDirectory + folderName);
        if (found.empty())
            return files;
        for (const auto& entry : fs::directory_iterator(found))
            if (entry.is_regular_file())
                files.push_back(entry.path());
        return files;
    }

    // The host is declared before the graphics, which keep a pointer to it: members are destroyed
    // in reverse order, so the host outlives them.
    CGraphicHost host;
    CGdiGraphicInterface graphic{&host};
};

TEST_F(CompiledTreeScreen, EveryCompiledMaskIsTakenApartWithAllItsObjects)
{
    const std::vector<fs::path> masks = FilesOf("APPL/MVF");
    ASSERT_FALSE(masks.empty());
    const int maxObjects = project.HeaderWord(kMaxObjectsWord);
    ASSERT_GT(maxObjects, 0);
    for (const fs::path& file : masks) {
        SCOPED_TRACE(file.filename().string());
        std::vector<uint8_t> bytes = test::FileBytes(file);
        CMaskRecord mask;
        ASSERT_TRUE(mask.Parse(bytes, maxObjects));
        // Word 60 of the mask's head is the object count the compiler wrote. Fewer parsed objects
        // would mean that a record size was misread and the walk lost its place.
        EXPECT_EQ(mask.ObjectCount(), mask.HeadWord(60)) << "the walk reaches every counted object";
        for (size_t i = 0; i < mask.ObjectCount(); ++i) {
            const SObjectHead& object = mask.Object(i);
            EXPECT_EQ(object.position, i);
            // Function keys have a type number outside the range of the other kinds, so they are
            // tested separately.
            EXPECT_TRUE((object.type >= ObjectType::MaskChange && object.type <= ObjectType::HelpWindow) ||
                        object.type == ObjectType::FunctionKey)
                << object.type;
            EXPECT_LE(object.x1, object.x2);
        }
    }
}

TEST_F(CompiledTreeScreen, TheEntryMaskIsShownWithItsObjectsActive)
{
    CMaskManager manager;
    ASSERT_TRUE(manager.AllocObjectState(project.HeaderWord(kMaxObjectsWord)));
    const unsigned entry = project.HeaderWord(header::kEntryMask);
    manager.ChangeMask(entry, false, 0, 0, 0, 0, 0, false);
    // Problems met while the mask is loaded would be reported as system messages, so an empty list
    // is part of the result.
    EXPECT_TRUE(messages.empty()) << Joined();
    EXPECT_EQ(manager.CurrentMaskNumber(), entry);
    ASSERT_GT(manager.CurrentMask().ObjectCount(), 0u);
    size_t active = 0;
    for (size_t i = 0; i < manager.CurrentMask().ObjectCount(); ++i)
        active += manager.IsObjectActive(manager.CurrentMask().Object(i).position) ? 1 : 0;
    EXPECT_GT(active, 0u);
}

TEST_F(CompiledTreeScreen, TheValueEntryOpensItsKeyboardAndTheSwitchTogglesTwoValues)
{
    int entries = 0;
    int switches = 0;
    for (const fs::path& file : FilesOf("APPL/MVF")) {
        std::vector<uint8_t> bytes = test::FileBytes(file);
        CMaskRecord mask;
        ASSERT_TRUE(mask.Parse(bytes, project.HeaderWord(kMaxObjectsWord))) << file;
        for (size_t i = 0; i < mask.ObjectCount(); ++i) {
            const uint8_t* record = mask.ObjectBytes(i);
            // The size check comes first because byte 42 exists only in records longer than 42
            // bytes; the switch below needs its bytes up to 39 and asks for more than 41.
            if (mask.Object(i).type == ObjectType::ValueEntry && mask.ObjectSize(i) > 42) {
                ++entries;
                EXPECT_NE(record[42], 0) << "the key code of the entry keyboard";
            }
            if (mask.Object(i).type == ObjectType::Switch && mask.ObjectSize(i) > 41) {
                ++switches;
                EXPECT_EQ(record[31] & 0x0F, 3) << "toggles between two values";
                // The two values are 16-bit numbers with the low byte first, so the bytes 1 and 0
                // at 38 and 39 read as 1.
                EXPECT_EQ(record[34] | record[35] << 8, 0);
                EXPECT_EQ(record[38] | record[39] << 8, 1);
            }
        }
    }
    // The exact counts also make sure that the checks inside the loop ran at all.
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(switches, 1);
}

TEST_F(CompiledTreeScreen, EveryCompiledPictureDrawsInItsColours)
{
    const std::vector<fs::path> pictures = FilesOf("APPL/BMP");
    ASSERT_FALSE(pictures.empty());
    for (const fs::path& file : pictures) {
        SCOPED_TRACE(file.filename().string());
        CPanelPicture picture;
        ASSERT_EQ(picture.Load(file.string(), false), PictureLoad::Loaded);
        // Without clearing, pixels left by the previous picture could make this one pass as
        // coloured.
        graphic.ClearPage();
        EXPECT_EQ(graphic.DrawBitmapFile(file.string(), 0, 0), 1);
        // The panel takes a picture's palette only right after its pixels: a compiled
        // picture read all black would have it elsewhere.
        const QImage* page = graphic.PageImage(0);
        bool coloured = false;
        for (int y = 0; y < std::min(picture.Height(), page->height()) && !coloured; ++y)
            for (int x = 0; x < std::min(picture.Width(), page->width()) && !coloured; ++x)
                coloured = (page->pixel(x, y) & 0xFFFFFF) != 0;
        EXPECT_TRUE(coloured);
    }
}

TEST_F(CompiledTreeScreen, TheProjectsFontsAreDefinedInTheFontTable)
{
    CGraphicFontTarget fonts(graphic);
    // The project hands its fonts to this target, so it has to be set before DefineProjectFonts.
    // The target writes them into the font table that SelectFont reads below.
    project.SetFontTarget(&fonts);
    EXPECT_EQ(project.DefineProjectFonts(), 1);
    EXPECT_TRUE(messages.empty()) << Joined();
    EXPECT_EQ(graphic.SelectFont(0), 1);
    EXPECT_GT(graphic.GetFontHeight(), 0);
    EXPECT_GT(graphic.GetTextWidth("Press"), 0);
}

// Objects of these kinds draw themselves; the others belong to managers built later.
bool DrawsItself(uint16_t type)
{
    // This relies on the order of the type numbers: a kind numbered between MaskChange and
    // Bargraph counts as drawing itself.
    return (type >= ObjectType::MaskChange && type <= ObjectType::Bargraph) || type == ObjectType::HelpButton;
}

// Tells whether an object left a mark, by comparing its rectangle on the two pages; a single
// differing pixel is enough. The rectangle is clipped to the page, without its far edges, so an
// object wholly outside the page gives false.
bool DiffersFromBackground(const QImage& display, const QImage& background, const SObjectHead& object)
{
    for (int y = std::max<int>(object.y1, 0); y < std::min<int>(object.y2, display.height()); ++y)
        for (int x = std::max<int>(object.x1, 0); x < std::min<int>(object.x2, display.width()); ++x)
            if (display.pixel(x, y) != background.pixel(x, y))
                return true;
    return false;
}

TEST_F(CompiledTreeScreen, TheEntryMaskDrawsEveryObjectKindOnIt)
{
    CGraphicFontTarget fonts(graphic);
    project.SetFontTarget(&fonts);
    ASSERT_EQ(project.DefineProjectFonts(), 1);
    CMaskManager manager;
    ASSERT_TRUE(manager.AllocObjectState(project.HeaderWord(kMaxObjectsWord)));
    manager.ChangeMask(project.HeaderWord(header::kEntryMask), false, 0, 0, 0, 0, 0, false);
    // Both pages are copied by value, so they keep the state right after ChangeMask.
    const QImage display = *graphic.PageImage(GraphicPage::Display);
    const QImage background = *graphic.PageImage(GraphicPage::Background);
    std::set<uint16_t> kinds;
    std::set<uint16_t> drawn;
    const CMaskRecord& mask = manager.CurrentMask();
    for (size_t i = 0; i < mask.ObjectCount(); ++i) {
        const SObjectHead& object = mask.Object(i);
        if (!DrawsItself(object.type))
            continue;
        kinds.insert(object.type);
        // One object that differs is enough for its kind, because the sets hold kinds and not
        // single objects.
        if (DiffersFromBackground(display, background, object))
            drawn.insert(object.type);
    }
    const std::set<uint16_t> everyKind = {ObjectType::MaskChange, ObjectType::Button,       ObjectType::Switch,
                                          ObjectType::FlagDisplay, ObjectType::ValueDisplay, ObjectType::ValueEntry,
                                          ObjectType::Bargraph};
    for (uint16_t kind : everyKind)
        EXPECT_TRUE(kinds.count(kind)) << "the example's entry mask has an object of kind " << kind;
    // The list above requires seven kinds to be present, while this line requires every kind found
    // to be drawn. A help button on the mask would therefore have to be drawn too, though the list
    // does not ask for one.
    EXPECT_EQ(drawn, kinds);
    EXPECT_TRUE(messages.empty()) << Joined();
}

}  // namespace

namespace {

// The mask of the example with a mask change laid over a function key of the same place,
// disabled by a condition: the number of its file, and the indexes of the two objects.
struct ProtectedChange {
    // An index of -1 means that no such pair was found; mask 0 alone does not tell.
    unsigned mask = 0;
    int key = -1;
    int change = -1;
};

// Looks for the first pair in which the key comes before the mask change in the object order and
// both share the upper left corner. Masks that do not parse are passed over. The mask number comes
// from the file name, so 7.MVF gives 7, and a matching file whose name does not start with a
// number would make stoul throw.
ProtectedChange FindProtectedChange(const std::vector<fs::path>& masks, int maxObjects)
{
    for (const fs::path& file : masks) {
        CMaskRecord mask;
        if (!mask.Parse(test::FileBytes(file), maxObjects))
            continue;
        for (size_t i = 0; i < mask.ObjectCount(); ++i)
            for (size_t j = i + 1; j < mask.ObjectCount(); ++j) {
                const SObjectHead& key = mask.Object(i);
                const SObjectHead& change = mask.Object(j);
                if (key.type == ObjectType::FunctionKey && change.type == ObjectType::MaskChange &&
                    change.HasDisableCondition() && key.x1 == change.x1 && key.y1 == change.y1)
                    return {static_cast<unsigned>(std::stoul(file.stem().string())), static_cast<int>(i),
                            static_cast<int>(j)};
            }
    }
    return {};
}

}  // namespace

TEST_F(CompiledTreeScreen, TheProtectedMaskChangeLetsTouchesThroughToTheLoginKeyUntilAServiceUserLogsIn)
{
    g_projectName = name;
    CUserManager users;
    SUserManagerHooks hooks;
    // The hooks stand in for the project's language handling: the language is fixed at 0 and a
    // change does nothing.
    hooks.projectLanguage = [] { return 0; };
    hooks.changeLanguage = [](int) {};
    users.SetHooks(std::move(hooks));
    users.SetDefaultUser(0);
    const ProtectedChange found = FindProtectedChange(FilesOf("APPL/MVF"), project.HeaderWord(kMaxObjectsWord));
    // This has to stop the test, since -1 turned into size_t below would be a huge index.
    ASSERT_GE(found.change, 0) << "the example protects a mask change";
    CMaskManager manager;
    ASSERT_TRUE(manager.AllocObjectState(project.HeaderWord(kMaxObjectsWord)));
    manager.ChangeMask(found.mask, false, 0, 0, 0, 0, 0, false);
    ASSERT_EQ(manager.CurrentMaskNumber(), found.mask) << Joined();
    const SObjectHead& change = manager.CurrentMask().Object(static_cast<size_t>(found.change));
    const int x = (change.x1 + change.x2) / 2;
    const int y = (change.y1 + change.y2) / 2;
    EXPECT_TRUE(manager.IsObjectDisabled(change));
    // The touch hits the middle of the mask change, which is disabled, so the search goes on to
    // the key under it.
    manager.OnTouch(x, y);
    EXPECT_EQ(manager.HeldObject(), found.key) << "the login key beneath takes the touch";
    // A position off the screen releases the held object, so that the next touch starts afresh.
    manager.OnTouch(-1, -1);

    users.ExecuteFunction(false, userfn::Login, {});
    // Each StoreLoginField goes to the field chosen just before it, and ExecuteUserAction then
    // carries out the login with both.
    users.SetLoginFieldKey(loginkey::UserName);
    users.StoreLoginField("operator");
    users.SetLoginFieldKey(loginkey::Password);
    users.StoreLoginField("1234");
    ASSERT_TRUE(users.ExecuteUserAction()) << Joined();
    // The mask is not loaded again: the condition is evaluated against the current user on each
    // call, so the same object is now enabled.
    EXPECT_FALSE(manager.IsObjectDisabled(change));
    manager.OnTouch(x, y);
    EXPECT_EQ(manager.HeldObject(), found.change);
    manager.OnTouch(-1, -1);

    users.Logout(0);
    EXPECT_TRUE(manager.IsObjectDisabled(change)) << "locked again after the logout";
}
