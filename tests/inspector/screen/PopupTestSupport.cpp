/*
 * Extends the object test with popup windows and drives their keys by touch. SetUp connects the
 * globals the popup code uses, OpenEntry brings up a keyboard, and TypeKey finds a key by its
 * label and touches its centre. Sounds end up in the host's list, where ErrorBeeps counts them.
 */
#include "PopupTestSupport.h"

#include <algorithm>

namespace screentest {

void PopupTest::SetUp()
{
    ObjectTest::SetUp();
    g_retentiveStore = &params;
    g_maskManager = &manager;
    SPopupSettings settings;
    settings.textColor = 20;
    settings.backColor = 21;
    settings.fieldColor = 22;
    settings.frameColor = 23;
    settings.fillColor = 24;
    manager.Popup().SetSettings(settings);
    CTagImage::SHooks hooks;
    // Beeps raised through the tag image take the same way as the others, so the host records them
    // too.
    hooks.beep = [this](int hertz, int ms) { graphic.Beep(hertz, ms); };
    tagImage.SetHooks(hooks);
}

void PopupTest::TearDown()
{
    // Cleared before the members they point to are destroyed.
    g_retentiveStore = nullptr;
    g_maskManager = nullptr;
    ObjectTest::TearDown();
}

void PopupTest::OpenEntry(uint8_t keyCode)
{
    RecordBytes r = ObjectHead(ObjectType::ValueEntry, 350, 350, 550, 390, 0, 1, ContentKind::Text, 0);
    r.U16(28, 0).U8(30, 6).U8(31, 0).U8(32, 0).U8(35, 1);
    r.U8(36, 60).U8(37, 61).U8(38, 62).U8(39, 63).U8(40, 64).U8(41, 65);
    r.U8(42, keyCode).U8(43, 0);
    Show({}, {r});
    // The centre of the entry object; the keyboard is open once the touch is released.
    Press(450, 370);
    Release();
}

void PopupTest::Press(int x, int y)
{
    manager.HandleTouch(x, y, 0);
    if (manager.IsRedrawPending())
        manager.RedrawMask();
}

void PopupTest::Release()
{
    manager.HandleTouch(-1, -1, 0);
    if (manager.IsRedrawPending())
        manager.RedrawMask();
}

int PopupTest::KeyOf(const std::string& label) const
{
    const PopupKeys& keys = manager.Popup().Keys();
    // The search starts one behind FirstKey(), so that entry itself is not found. Empty keys are
    // skipped even if their label matches.
    for (int i = manager.Popup().FirstKey() + 1; i < static_cast<int>(keys.size()); ++i)
        if (keys[static_cast<size_t>(i)].label == label && !keys[static_cast<size_t>(i)].IsEmpty())
            return i;
    return -1;
}

void PopupTest::KeyCentre(int index, int& x, int& y) const
{
    // The index is not checked; it must belong to the open window.
    const SPopupKey& key = manager.Popup().Keys()[static_cast<size_t>(index)];
    x = (key.left + key.right) / 2;
    y = (key.top + key.bottom) / 2;
}

bool PopupTest::TypeKey(const std::string& label)
{
    const int index = KeyOf(label);
    if (index < 0)
        return false;
    int x = 0;
    int y = 0;
    KeyCentre(index, x, y);
    Press(x, y);
    Release();
    return true;
}

void PopupTest::TypeKeys(const std::vector<std::string>& labels)
{
    for (const std::string& label : labels)
        ASSERT_TRUE(TypeKey(label)) << "no key " << label;
}

int PopupTest::ErrorBeeps() const
{
    return static_cast<int>(std::count(host.beeps.begin(), host.beeps.end(), std::make_pair(500, 100)));
}

}  // namespace screentest
