#include "inspector/core/ui/HostRuntimeParts.h"

#include <algorithm>
#include <new>

#include "inspector/core/ProjectFolders.h"
#include "inspector/core/ProjectHeaderFields.h"
#include "inspector/core/RuntimeObjectSet.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/RuntimePalette.h"
#include "inspector/core/RuntimeTexts.h"
#include "inspector/core/SystemMessages.h"
#include "inspector/core/ui/InspectorFrame.h"
#include "inspector/screen/GdiGraphicInterface.h"
#include "inspector/screen/GraphicFontTarget.h"
#include "inspector/screen/GraphicTypes.h"
#include "platform/MessageSink.h"

namespace {

constexpr char kSystemFontFace[] = "Arial";
// The font file the graphics' error text names when its system font fails.
constexpr char kSystemFontFile[] = "ARIAL12.FN0";

CGdiGraphicInterface* Graphics()
{
    return static_cast<CGdiGraphicInterface*>(g_graphic);
}

// The font table has the graphics' slots, or the project's font file count when larger.
int FontTableSize()
{
    const int files = g_project != nullptr ? g_project->HeaderWord(header::kFontFileCount) : 0;
    return std::max(kPanelFontCount, files);
}

}  // namespace

CHostRuntimeParts::CHostRuntimeParts()
{
    InstallSystemMessageView(&m_messages);
}

CHostRuntimeParts::~CHostRuntimeParts()
{
    InstallSystemMessageView(nullptr);
    if (g_project != nullptr)
        g_project->SetFontTarget(nullptr);
}

bool CHostRuntimeParts::LoadProjectHeader()
{
    if (g_project != nullptr && g_graphic != nullptr) {
        m_fonts = std::make_unique<CGraphicFontTarget>(*g_graphic);
        g_project->SetFontTarget(m_fonts.get());
    }
    return CRuntimeParts::LoadProjectHeader();
}

bool CHostRuntimeParts::InitRuntimeGraphics(CGraphicHost* host)
{
    RuntimePalette palette;
    if (g_graphic == nullptr || !LoadPalette(palette))
        return false;
    std::array<PaletteEntry, kPaletteEntries> entries{};
    for (size_t i = 0; i < entries.size(); ++i)
        entries[i] = {palette[i].red, palette[i].green, palette[i].blue, palette[i].reserved};
    const int ready = g_graphic->Init(PanelWidth(), PanelHeight(), entries.data(), kPaletteEntries,
                                      &kFillPatternBytes[0][0], kFillPatterns, host, kSystemFontFace, FontTableSize());
    if (ready != 0 && g_graphic->IsReady())
        return true;
    std::string text;
    g_graphic->GetErrorText(&text, RuntimePath(kFontFolder) + kSystemFontFile);
    return ShowFatalError(text);
}

void CHostRuntimeParts::PaintDisplayPage(QPainter& painter) const
{
    if (g_graphic != nullptr)
        Graphics()->Paint(painter);
}

void CHostRuntimeParts::ClearDisplayPage()
{
    if (g_graphic == nullptr || !g_graphic->IsReady())
        return;
    const int previous = g_graphic->SetActivePage(GraphicPage::Display);
    g_graphic->ClearPage();
    g_graphic->SetActivePage(previous);
}

uint16_t CHostRuntimeParts::PageWidth() const
{
    return g_graphic != nullptr && g_graphic->IsReady()
               ? static_cast<uint16_t>(g_graphic->GetPageWidth(GraphicPage::Display))
               : 0;
}

uint16_t CHostRuntimeParts::PageHeight() const
{
    return g_graphic != nullptr && g_graphic->IsReady()
               ? static_cast<uint16_t>(g_graphic->GetPageHeight(GraphicPage::Display))
               : 0;
}

void CHostRuntimeParts::ToggleFullScreen()
{
    if (m_frame != nullptr)
        m_frame->ToggleFullScreen();
}

void CHostRuntimeParts::Delay(uint16_t milliseconds)
{
    // The graphics hold the cycle timer and keep the window responsive meanwhile.
    if (g_graphic != nullptr)
        g_graphic->Delay(milliseconds);
}

void CHostRuntimeParts::ShowVersionMismatch()
{
    platform::ShowMessage(RuntimeText(rtext::VersionMismatch), platform::MessageStyle::Ok);
}

void InstallWindowObjectMakers()
{
    InstallRuntimeObjectMaker(RuntimeObject::Graphic,
                              {[] {
                                   g_graphic = new (std::nothrow) CGdiGraphicInterface();
                                   return g_graphic != nullptr;
                               },
                               [] {
                                   delete g_graphic;
                                   g_graphic = nullptr;
                               },
                               {}});
}
