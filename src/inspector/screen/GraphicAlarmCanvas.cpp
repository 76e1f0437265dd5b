/*
 * Lets the alarm list draw through the global graphics interface and connects the alarm manager's
 * hooks to the screen. The canvas keeps no state: each call looks at g_graphic anew, and without
 * an interface the measures give 0 and the drawings do nothing.
 */
#include "inspector/screen/GraphicAlarmCanvas.h"

#include "inspector/core/AlarmManager.h"
#include "inspector/core/Project.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/StoredBytes.h"
#include "inspector/screen/GraphicInterface.h"
#include "inspector/screen/MaskManager.h"
#include "inspector/screen/ObjectKinds.h"

namespace {
constexpr char kWaitPicture[] = "WAIT";
}  // namespace

bool CGraphicAlarmCanvas::SelectFont(int font)
{
    // The object names a font of the project's font table, as every object's text does.
    return g_graphic != nullptr && g_graphic->SelectFont(g_project ? g_project->GetFontIndex(font) : font) != 0;
}

int CGraphicAlarmCanvas::FontHeight()
{
    return g_graphic != nullptr ? g_graphic->GetFontHeight() : 0;
}

int CGraphicAlarmCanvas::TextWidth(std::string_view text)
{
    return g_graphic != nullptr ? g_graphic->GetTextWidth(text) : 0;
}

void CGraphicAlarmCanvas::Fill(int x1, int y1, int x2, int y2, uint8_t colour)
{
    if (g_graphic == nullptr)
        return;
    g_graphic->SetLineSize(1, 1);
    g_graphic->SetFillColor(colour);
    g_graphic->FillRect(x1, y1, x2, y2);
}

void CGraphicAlarmCanvas::Text(int x, int y, std::string_view text, uint8_t colour)
{
    if (g_graphic == nullptr)
        return;
    g_graphic->SetColor(colour);
    // The alignment persists between calls, so it is set back to left and top here; otherwise x
    // and y could mean another corner.
    g_graphic->SetTextAlign(0, 0);
    g_graphic->DrawText(x, y, text);
}

void CGraphicAlarmCanvas::HorizontalLine(int x1, int x2, int y, uint8_t colour)
{
    if (g_graphic == nullptr)
        return;
    g_graphic->SetLineSize(1, 1);
    g_graphic->SetColor(colour);
    // The end point is left out: a line from 10 to 20 paints the pixels 10 to 19.
    g_graphic->DrawLine(x1, y, x2, y);
}

void ConnectAlarmsToScreen(CAlarmManager& alarms)
{
    // Static, because the manager is handed its address and goes on using it after this function
    // returns.
    static CGraphicAlarmCanvas canvas;
    alarms.SetCanvas(&canvas);
    // Starts from the hooks already set, so those not assigned below are kept.
    CAlarmManager::SHooks hooks = alarms.Hooks();
    hooks.beep = [](int hertz, int milliseconds) {
        if (g_graphic != nullptr)
            g_graphic->Beep(hertz, milliseconds);
    };
    hooks.showHelp = [](uint16_t helpText) {
        if (g_maskManager != nullptr)
            ShowHelpText(*g_maskManager, helpText);
    };
    hooks.waitPicture = [](bool shown) {
        if (g_alarmManager == nullptr || g_maskManager == nullptr || !g_alarmManager->HasListObject())
            return;
        if (!shown) {
            // The list drawn in full covers the picture.
            g_alarmManager->DrawAlarmList(true);
            return;
        }
        const std::vector<uint8_t>& object = g_alarmManager->ListObject();
        // Coordinates are signed: the stored word 0xFFF6 is read as -10, not 65526.
        const auto word = [&object](size_t at) { return static_cast<int16_t>(Word16At(object.data(), at)); };
        g_maskManager->Painter().DrawFolderPicture(kWaitPicture, PanelRect{word(6), word(8), word(10), word(12)});
    };
    alarms.SetHooks(std::move(hooks));
}
