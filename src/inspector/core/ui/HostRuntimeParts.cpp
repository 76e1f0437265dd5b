/*
 * Connects the core runtime to the graphics, masks, lists, recipes, users and printer of the
 * windowed program. InstallWindowObjectMakers registers how these objects are created and tied to
 * each other by hooks; CHostRuntimeParts then loads the project into them, starts the graphics,
 * shows the entry mask and passes on the cyclic work. The objects are shared through global
 * pointers, which the hooks read when they run and not when they are installed, so a hook whose
 * target does not exist does nothing or reports failure. The graphics have to be created before
 * the project header is loaded, because the font target is built on them.
 */
#include "inspector/core/ui/HostRuntimeParts.h"

#include <algorithm>
#include <new>

#include <QPoint>

#include "inspector/core/AlarmWiring.h"
#include "inspector/core/ProjectFolders.h"
#include "inspector/core/ProjectHeaderFields.h"
#include "inspector/core/RetentiveStoreBase.h"
#include "inspector/core/RuntimeObjectSet.h"
#include "inspector/core/RuntimeFile.h"
#include "inspector/core/RuntimeObjects.h"
#include "inspector/core/RuntimePalette.h"
#include "inspector/core/RuntimeTexts.h"
#include "inspector/core/SramLayout.h"
#include "inspector/core/SystemMessages.h"
#include "inspector/core/TagImage.h"
#include "inspector/core/TrendArchiveManager.h"
#include "inspector/core/TrendArchiveWiring.h"
#include "inspector/core/UserManager.h"
#include "inspector/core/ui/InspectorFrame.h"
#include "inspector/core/ui/SystemCommands.h"
#include "inspector/plc/ChannelTable.h"
#include "inspector/plc/PlcChannels.h"
#include "inspector/plc/PlcMessageManager.h"
#include "inspector/screen/GdiGraphicInterface.h"
#include "inspector/plc/TrendArchivePolling.h"
#include "inspector/screen/GraphicAlarmCanvas.h"
#include "inspector/screen/GraphicFontTarget.h"
#include "inspector/screen/ListObject.h"
#include "inspector/screen/MaskManager.h"
#include "inspector/screen/MaskRecord.h"
#include "inspector/screen/PrinterManager.h"
#include "inspector/screen/RecipeManager.h"
#include "inspector/screen/SystemFunctions.h"
#include "inspector/screen/GraphicTypes.h"
#include "platform/MessageSink.h"

namespace {

constexpr char kSystemFontFace[] = "Arial";
// The font file the graphics' error text names when its system font fails.
constexpr char kSystemFontFile[] = "ARIAL12.FN0";
// The project header's largest object count of a mask.
constexpr size_t kMaxObjectsWord = 102;
constexpr uint16_t kNoMask = 65000;
constexpr uint16_t kNoTag = 0xFFFF;
constexpr int kArchiveListWindow = 102;
constexpr int kExportNameKeyboard = 4;

CGdiGraphicInterface* Graphics()
{
    // The cast is unchecked and relies on the maker in InstallWindowObjectMakers, which creates a
    // CGdiGraphicInterface. Registering another class there means changing this function too.
    return static_cast<CGdiGraphicInterface*>(g_graphic);
}

// The font table has the graphics' slots, or the project's font file count when larger.
int FontTableSize()
{
    // Without a project the file count is 0, so the table gets kPanelFontCount slots.
    const int files = g_project != nullptr ? g_project->HeaderWord(header::kFontFileCount) : 0;
    return std::max(kPanelFontCount, files);
}

// The user manager with the parts of the window it needs: the logout mask and the beeps.
// The login and list windows install their own hooks when they open.
RuntimeObjectMaker UserManagerMaker()
{
    // Only the creation is replaced; the rest of the maker stays as MakerFor built it.
    RuntimeObjectMaker maker = MakerFor<CUserManager, CUserManager>(g_userManager);
    maker.create = [] {
        // The nothrow form gives null when memory runs out, which becomes a false result instead
        // of an exception.
        g_userManager = new (std::nothrow) CUserManager();
        if (g_userManager == nullptr)
            return false;
        SUserManagerHooks& hooks = g_userManager->Hooks();
        // The mask manager is looked up at each call, so it may be created after the user manager
        // or be missing.
        hooks.showMask = [](unsigned mask) {
            if (g_maskManager != nullptr)
                g_maskManager->ChangeMask(mask);
        };
        hooks.beep = [](int hertz, int milliseconds) {
            if (g_graphic != nullptr)
                g_graphic->Beep(hertz, milliseconds);
        };
        return true;
    };
    return maker;
}

// The archive functions open the list popup and the text keyboard and change to their
// confirmation masks.
void ConnectTrendArchivesToScreen(CTrendArchiveManager& archives)
{
    CTrendArchiveManager::SHooks& hooks = archives.Hooks();
    hooks.openArchiveList = [](uint16_t kind, int index) {
        if (g_maskManager == nullptr || g_listObject == nullptr)
            return false;
        CPopupWindow& popup = g_maskManager->Popup();
        // Mode, kind and index are set before the window opens, so that it finds the list it has
        // to show.
        popup.SetPendingMode(0);
        g_listObject->SetListKind(kind);
        g_listObject->SetListIndex(static_cast<int16_t>(index));
        popup.OpenPopupWindow(kArchiveListWindow, 1, true);
        // The answer is the state of the window after the attempt: a popup that did not open gives
        // false.
        return popup.IsWindowOpen();
    };
    hooks.askExportName = [](int maxLength) {
        if (g_maskManager == nullptr)
            return;
        CPopupWindow& popup = g_maskManager->Popup();
        // An empty entered text makes the export name start blank instead of with what was typed
        // or selected last.
        popup.SetEnteredText(std::string());
        popup.SetPendingMode(0);
        // The limit is narrowed to eight bits, so maxLength has to be at most 255; 300 would
        // arrive as 44.
        popup.SetTextLimit(static_cast<uint8_t>(maxLength));
        popup.OpenPopupWindow(kExportNameKeyboard, 1, true);
    };
    hooks.showFunctionMask = [](uint16_t mask, uint16_t code, int index) {
        if (g_maskManager != nullptr)
            g_maskManager->ChangeMaskWithList(mask, code, static_cast<uint16_t>(index));
    };
}

// The recipes with the list object's rows of them; the handler goes with the project.
RuntimeObjectMaker RecipeManagerMaker()
{
    RuntimeObjectMaker maker = MakerFor<CRecipeManager, CRecipeManager>(g_recipeManager);
    maker.create = [] {
        g_recipeManager = new (std::nothrow) CRecipeManager();
        return g_recipeManager != nullptr;
    };
    // Releasing frees the handler but keeps the manager, so g_recipeManager remains valid while
    // GetRecipeHandler may give null. InitRecipes tests for both.
    maker.release = [] {
        if (g_recipeManager != nullptr)
            g_recipeManager->FreeHandler();
    };
    return maker;
}

// The list object, made after the recipe manager, takes the recipe rows from it. The
// selected row's name becomes the entered text of the popup window, whose top field shows
// it, and a refused list function beeps.
RuntimeObjectMaker ListObjectMaker()
{
    RuntimeObjectMaker maker = MakerFor<CListObject, CListObject>(g_listObject);
    maker.create = [] {
        g_listObject = new (std::nothrow) CListObject();
        if (g_listObject == nullptr)
            return false;
        // Creation also succeeds without a recipe manager; the list object is then simply not
        // connected to any recipes. Creating the two in the other order would have the same
        // effect.
        if (g_recipeManager != nullptr)
            g_recipeManager->ConnectListObject(*g_listObject);
        SListObjectHooks& hooks = g_listObject->Hooks();
        hooks.setEnteredText = [](const std::string& text) {
            if (g_maskManager != nullptr)
                g_maskManager->Popup().SetEnteredText(text);
        };
        hooks.beep = [](int hertz, int milliseconds) {
            if (g_graphic != nullptr)
                g_graphic->Beep(hertz, milliseconds);
        };
        return true;
    };
    return maker;
}

}  // namespace

CHostRuntimeParts::CHostRuntimeParts()
{
    // The view is a member of this object and is registered by address, so the destructor has to
    // withdraw it.
    InstallSystemMessageView(&m_messages);
}

CHostRuntimeParts::~CHostRuntimeParts()
{
    // Both the message view and the font target belong to this object. Their addresses are taken
    // back here, before the members are destroyed, or the core would be left with dangling
    // pointers.
    InstallSystemMessageView(nullptr);
    if (g_project != nullptr)
        g_project->SetFontTarget(nullptr);
}

bool CHostRuntimeParts::LoadProjectHeader()
{
    // The font target is attached before the base class loads the header, so it is already there
    // for whatever that load does with fonts. On a repeated load the old target is destroyed by
    // the assignment, and the project must get the new address at once.
    if (g_project != nullptr && g_graphic != nullptr) {
        m_fonts = std::make_unique<CGraphicFontTarget>(*g_graphic);
        g_project->SetFontTarget(m_fonts.get());
    }
    return CRuntimeParts::LoadProjectHeader();
}

bool CHostRuntimeParts::LoadProject()
{
    // The base class loads first; when it fails, no hooks are set and neither messages nor recipes
    // are read.
    if (!CRuntimeParts::LoadProject())
        return false;
    if (g_project != nullptr) {
        // A language change is kept for the next start and shows the mask in the new texts.
        SLanguageChangeHooks hooks;
        hooks.storeLanguage = [](int language) {
            // The language is stored as a single byte, matching the length of 1 passed to Write,
            // so only 0 to 255 can be kept.
            const auto stored = static_cast<uint8_t>(language);
            if (g_retentiveStore != nullptr)
                g_retentiveStore->Write(sram::kProjectLanguage, 1, &stored);
        };
        hooks.reloadMask = [] {
            // Changing to the number that is already current is what makes the mask appear again
            // with the new texts.
            if (g_maskManager != nullptr)
                g_maskManager->ChangeMask(g_maskManager->CurrentMaskNumber(), false, 0, 0, kNoTag, 0, kNoTag, false);
        };
        g_project->SetLanguageChangeHooks(std::move(hooks));
    }
    // Without a message manager the load ends here successfully, and the recipe definitions below
    // are not read either.
    if (g_project == nullptr || g_plcMessageManager == nullptr)
        return true;
    const std::string path = g_project->ProjectFilePath(g_projectName);
    CRuntimeFile file;
    if (!file.Open(path, CRuntimeFile::Mode::Read) || !g_plcMessageManager->LoadMessages(file, g_project->Header().data()))
        return ShowFatalError(ReportSystemMessage(sysmsg::NoMemory, path));
    // The recipe section lies between the level tags and the curve tag records.
    if (g_recipeManager != nullptr &&
        g_recipeManager->LoadDefinitions(file, g_project->HeaderDword(header::kRecipesOffset),
                                         g_project->HeaderDword(header::kGraphTagsOffset),
                                         g_project->HeaderWord(header::kRecipeCount)) == 0)
        return ShowFatalError(ReportSystemMessage(sysmsg::NoMemory, path));
    return true;
}

bool CHostRuntimeParts::InitTrendArchives()
{
    const bool ready = CRuntimeParts::InitTrendArchives();
    // The hooks are connected whenever a manager exists, even if the base class reported failure;
    // its result is passed on unchanged.
    if (CTrendArchiveManager* archives = TrendArchives()) {
        ConnectTrendArchivePolling(*archives);
        ConnectTrendArchivesToScreen(*archives);
    }
    return ready;
}

void CHostRuntimeParts::InitRecipes()
{
    if (g_recipeManager != nullptr && g_recipeManager->GetRecipeHandler() != nullptr)
        g_recipeManager->GetRecipeHandler()->InitRecipes();
}

bool CHostRuntimeParts::IsRecipeBackupBusy() const
{
    // State 0 means that no backup or restore is under way. A missing manager also counts as not
    // busy.
    return g_recipeManager != nullptr && g_recipeManager->GetBackupRestore().GetState() != 0;
}

bool CHostRuntimeParts::StartChannels()
{
    return StartAllChannels();
}

void CHostRuntimeParts::ReadAllPlcData()
{
    ::ReadAllPlcData(ChannelCount(), false);
}

void CHostRuntimeParts::SetChannelEntryMask()
{
    // This sets only the number of the current mask. ShowEntryMask reads the same header word
    // later to load and draw the mask.
    if (g_project != nullptr)
        SetCurrentMaskWord(g_project->HeaderWord(header::kEntryMask));
}

void CHostRuntimeParts::TickReadTimers()
{
    if (g_plcMessageManager != nullptr)
        g_plcMessageManager->TickReadTimers();
}

void CHostRuntimeParts::LoadPrinterFile()
{
    if (g_printerManager != nullptr)
        g_printerManager->LoadPrinterFile();
}

void CHostRuntimeParts::InitPrinter()
{
    if (g_printerManager != nullptr)
        g_printerManager->Init();
}

void CHostRuntimeParts::SecondsWork(int seconds)
{
    CRuntimeParts::SecondsWork(seconds);
    if (g_printerManager != nullptr)
        g_printerManager->CheckPrinterState();
}

bool CHostRuntimeParts::IsOnline() const
{
    // A connected printer is enough to count as online, even when the base class says no.
    return CRuntimeParts::IsOnline() || (g_printerManager != nullptr && g_printerManager->IsPrinterConnected());
}

void CHostRuntimeParts::PrintWork()
{
    if (g_printerManager != nullptr)
        g_printerManager->OnTick();
}

bool CHostRuntimeParts::InitRuntimeGraphics(CGraphicHost* host)
{
    RuntimePalette palette;
    // Missing graphics or a palette that does not load give false without a message here; only a
    // failed graphics start below shows the fatal error.
    if (g_graphic == nullptr || !LoadPalette(palette))
        return false;
    std::array<PaletteEntry, kPaletteEntries> entries{};
    // The colours are copied field by field because the palette and the graphics use different
    // entry types. The palette must hold at least kPaletteEntries colours.
    for (size_t i = 0; i < entries.size(); ++i)
        entries[i] = {palette[i].red, palette[i].green, palette[i].blue, palette[i].reserved};
    const int ready = g_graphic->Init(PanelWidth(), PanelHeight(), entries.data(), kPaletteEntries,
                                      &kFillPatternBytes[0][0], kFillPatterns, host, kSystemFontFace, FontTableSize());
    if (ready != 0 && g_graphic->IsReady()) {
        // The entry's error beep (a limit reached, a digit too many) is the panel's sound.
        if (g_tagImage != nullptr) {
            // The present hooks are copied, changed in one place and set again, because SetHooks
            // takes the whole set; starting from an empty one would drop the connections made when
            // the tag image was created.
            CTagImage::SHooks hooks = g_tagImage->Hooks();
            hooks.beep = [](int hertz, int milliseconds) {
                if (g_graphic != nullptr)
                    g_graphic->Beep(hertz, milliseconds);
            };
            g_tagImage->SetHooks(std::move(hooks));
        }
        return true;
    }
    std::string text;
    // The graphics write the text for their failure into the string, with the path of the font
    // file for the case that the font is the cause.
    g_graphic->GetErrorText(&text, RuntimePath(kFontFolder) + kSystemFontFile);
    return ShowFatalError(text);
}

bool CHostRuntimeParts::ShowEntryMask()
{
    // With no mask manager or project there is nothing to show, and that is not treated as an
    // error.
    if (g_maskManager == nullptr || g_project == nullptr)
        return true;
    // The login window that the user manager opens is the mask's popup window.
    if (g_userManager != nullptr)
        g_maskManager->Popup().ConnectUserManager(*g_userManager);
    g_maskManager->Popup().ConnectTextKeyboard();
    // The object states are allocated for the largest mask of the project, before the first mask
    // is shown.
    if (!g_maskManager->AllocObjectState(g_project->HeaderWord(kMaxObjectsWord)))
        return ShowFatalError(ReportSystemMessage(sysmsg::NoMemory, "Alloc Mask Memory"));
    const unsigned entry = g_project->HeaderWord(header::kEntryMask);
    const std::string name = CMaskManager::GetMaskFileName(entry);
    // This record is only a trial load. ChangeMask takes the number and not the record, so a
    // missing entry mask is caught here, where it can still end the start with a fatal error
    // naming the file.
    CMaskRecord mask;
    if (!g_maskManager->LoadMask(name, mask))
        return ShowFatalError(ReportSystemMessage(sysmsg::EntryMaskNotFound, name));
    g_maskManager->ChangeMask(entry, false, 0, 0, 0, 0, 0, false);
    return true;
}

void CHostRuntimeParts::CyclicRefresh()
{
    if (g_maskManager != nullptr)
        g_maskManager->CyclicRefresh();
}

uint16_t CHostRuntimeParts::ScreenSaverMinutes() const
{
    return g_maskManager != nullptr ? g_maskManager->CurrentMask().ScreenSaverMinutes() : 0;
}

uint16_t CHostRuntimeParts::InactivityMask() const
{
    // Without a mask manager the answer is kNoMask and not 0, so that it cannot be taken for mask
    // number 0.
    return g_maskManager != nullptr ? g_maskManager->CurrentMask().InactivityMask() : kNoMask;
}

void CHostRuntimeParts::ChangeToInactivityMask(uint16_t mask)
{
    if (g_maskManager != nullptr)
        g_maskManager->ChangeMask(mask, false, 0, 0, kNoTag, 0, kNoTag, true);
}

void CHostRuntimeParts::HandleInput(int32_t x, int32_t y, uint8_t& inputChar)
{
    if (g_maskManager != nullptr)
        g_maskManager->HandleTouch(x, y, inputChar);
}

void CHostRuntimeParts::SetSystemWindowPosition(int window, uint16_t x, uint16_t y)
{
    // The number is cast without a range check, so callers must pass a value of
    // CPopupWindow::Family.
    if (g_maskManager != nullptr)
        g_maskManager->Popup().SetOrigin(static_cast<CPopupWindow::Family>(window), x, y);
}

void CHostRuntimeParts::ResetPopupButton()
{
    if (g_maskManager != nullptr)
        g_maskManager->PopupTouch().Reset();
}

void CHostRuntimeParts::ExchangeAndRefresh()
{
    // The current mask number is stored before the channels are serviced, so the exchange of this
    // cycle works with the mask that is on display now.
    if (g_systemFunctions != nullptr && g_maskManager != nullptr)
        g_systemFunctions->StoreCurrentMask(static_cast<uint16_t>(g_maskManager->CurrentMaskNumber()));
    ServiceChannels();
    // The messages are processed after the channels, so they see what this cycle has just read.
    // The trend conditions follow for the same reason.
    if (g_plcMessageManager != nullptr)
        g_plcMessageManager->ProcessPlcMessages();
    CheckTrendConditions();
    // Objects under an open popup window wait with their changes until it closes.
    const bool popupOpen = g_maskManager != nullptr && g_maskManager->Popup().IsWindowOpen();
    if (g_tagImage != nullptr && !popupOpen)
        g_tagImage->FlushDeferredChanges();
    // The redraw comes last, so that a request raised by one of the steps above is met in the same
    // cycle. One call redraws once, however many steps asked for it.
    if (g_maskManager != nullptr && g_maskManager->IsRedrawPending())
        g_maskManager->RedrawMask();
}

void CHostRuntimeParts::PaintDisplayPage(QPainter& painter) const
{
    if (g_graphic != nullptr)
        Graphics()->Paint(painter);
}

void CHostRuntimeParts::ClearDisplayPage()
{
    // Unlike the message view's method of this name, this one checks the graphics itself and does
    // nothing until they are ready.
    if (g_graphic == nullptr || !g_graphic->IsReady())
        return;
    const int previous = g_graphic->SetActivePage(GraphicPage::Display);
    g_graphic->ClearPage();
    g_graphic->SetActivePage(previous);
}

uint16_t CHostRuntimeParts::PageWidth() const
{
    // The width is 0 until the graphics are ready, so a caller must be prepared for an empty page.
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

void CHostRuntimeParts::ShowCommunicationDialog()
{
    if (m_frame == nullptr)
        return;
    // The dialog is put off until the tick is over, so it does not run inside the cycle that asked
    // for it. The frame pointer is copied into the function, which therefore does not depend on
    // this object.
    m_frame->RunAfterTick([frame = m_frame] {
        // A runtime already ending asks nothing more.
        if (!IsQuitRequested())
            frame->OnSysCommand(CInspectorFrame::kCommunicationCommand);
    });
}

void CHostRuntimeParts::ShowAboutBox()
{
    RunMenuCommand(CInspectorFrame::kAboutCommand);
}

void CHostRuntimeParts::OpenCommunicationDialog()
{
    RunMenuCommand(CInspectorFrame::kCommunicationCommand);
}

void CHostRuntimeParts::RunMenuCommand(int command)
{
    // The timer is started again only if it was running before. If another part had already
    // stopped it, closing the dialog leaves it stopped. A true value also implies that m_frame is
    // not null, which the restart below relies on.
    const bool running = m_frame != nullptr && m_frame->IsCycleTimerRunning();
    if (m_frame != nullptr)
        m_frame->StopCycleTimer();
    // The cycle timer is stopped while the command runs, so no cycle works on the runtime behind
    // an open dialog. The online state is read once, before the command starts.
    RunSystemCommand(command, ProjectTitle(), IsOnline(), m_frame);
    if (running)
        m_frame->StartCycleTimer();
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

bool LocateFunctionKey(int number, QPoint& at)
{
    int x = 0;
    int y = 0;
    // On failure the caller's point is left as it was, so it must not be used without looking at
    // the result.
    if (g_maskManager == nullptr || !g_maskManager->FunctionKeyPoint(number, x, y))
        return false;
    at = QPoint(x, y);
    return true;
}

void InstallWindowObjectMakers()
{
    InstallPlcObjectMakers();
    // The object is held as a CGraphicInterface but created as a CGdiGraphicInterface, which the
    // cast in Graphics depends on.
    InstallRuntimeObjectMaker(RuntimeObject::Graphic, MakerFor<CGraphicInterface, CGdiGraphicInterface>(g_graphic));
    InstallRuntimeObjectMaker(RuntimeObject::MaskManager, MakerFor<CMaskManager, CMaskManager>(g_maskManager));
    InstallRuntimeObjectMaker(RuntimeObject::UserManager, UserManagerMaker());
    InstallRuntimeObjectMaker(RuntimeObject::ListObject, ListObjectMaker());
    InstallRuntimeObjectMaker(RuntimeObject::RecipeManager, RecipeManagerMaker());
    RuntimeObjectMaker alarms = AlarmManagerMaker();
    // The earlier create function is copied into the new one before being replaced. Capturing the
    // maker by reference instead would make the function call itself without end.
    alarms.create = [create = alarms.create] {
        if (!create())
            return false;
        if (g_alarmManager != nullptr)
            ConnectAlarmsToScreen(*g_alarmManager);
        return true;
    };
    InstallRuntimeObjectMaker(RuntimeObject::AlarmManager, std::move(alarms));
    InstallRuntimeObjectMaker(RuntimeObject::SystemFunctions,
                              MakerFor<CSystemFunctions, CSystemFunctions>(g_systemFunctions));
    // The tag image, made after the system functions, reads their state bits as type 104;
    // its error bits go to the alarms as in the core set.
    RuntimeObjectMaker tagImage = MakerFor<CTagImage, CTagImage>(g_tagImage);
    tagImage.create = [] {
        g_tagImage = new (std::nothrow) CTagImage();
        if (g_tagImage == nullptr)
            return false;
        // Both connections are made at creation, before the tag image can be used;
        // InitRuntimeGraphics later adds the beep to the same hooks.
        ConnectTagImageToAlarms(*g_tagImage);
        ConnectTagImageToSystemFunctions(*g_tagImage);
        return true;
    };
    InstallRuntimeObjectMaker(RuntimeObject::TagImage, std::move(tagImage));
    // The printer hears of every rewrite of the alarm history, and lets go of its form
    // when the project is unloaded.
    RuntimeObjectMaker printer = MakerFor<CPrinterManager, CPrinterManager>(g_printerManager);
    printer.create = [] {
        g_printerManager = new (std::nothrow) CPrinterManager();
        if (g_printerManager == nullptr)
            return false;
        // The alarm manager has to exist by now for the printer to hear of history changes. If it
        // does not, the printer is still created, only without that connection.
        if (g_alarmManager != nullptr)
            ConnectAlarmsToPrinter(*g_alarmManager);
        return true;
    };
    // As with the recipes, the release drops what belongs to the project and keeps the manager
    // itself for the next one.
    printer.release = [] {
        if (g_printerManager != nullptr)
            g_printerManager->FreeForms();
    };
    InstallRuntimeObjectMaker(RuntimeObject::PrinterManager, std::move(printer));
}
