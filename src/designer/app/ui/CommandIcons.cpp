/*
 * Turns a command id into an icon, taken from the desktop's theme or painted here. One table joins
 * each id to an optional theme name and to a drawing, a callable that paints in a square of 16
 * units. CommandIcon looks up the theme name and hands the drawn icon to Qt as the fallback;
 * DrawnCommandIcon finds the row and renders its drawing once per size. The small helpers before
 * the table build drawings out of the shared pictograms, by adding a corner mark or by fixing an
 * argument. The table is built on first use and not changed afterwards.
 */
#include "designer/app/ui/CommandIcons.h"

#include <algorithm>
#include <vector>

#include <QPixmap>

#include "designer/app/FrameCommands.h"
#include "designer/app/ui/MaskPictograms.h"
#include "designer/app/ui/Pictograms.h"

namespace {

using namespace FrameCommand;
namespace pg = pictogram;
using pg::Drawing;

// Pixel sizes, each rendered from the drawing itself rather than scaled from another pixmap, so
// lines stay sharp. A further size needs only another entry here.
constexpr int kDrawnSizes[] = {16, 24, 32};

// One row of the table. The id is the key that FindPicture compares.
struct CommandPicture {
    int id;
    // A name of the freedesktop icon naming scheme with the same meaning, or none.
    const char* themeName;
    // Paints in units of a 16 by 16 square; Render scales the painter, so a drawing needs no
    // knowledge of the pixel size.
    Drawing drawing;
};

// Puts a second drawing in the corner of the first. The result is a Drawing again, so calls can be
// nested: TreeSaveMaskAs marks the mask tree with a disk that itself carries a pencil.
Drawing Marked(Drawing base, Drawing mark)
{
    // The returned callable owns both drawings, as it runs long after the arguments are gone. The
    // base is painted first, because the mark has to lie on top of it.
    return [base = std::move(base), mark = std::move(mark)](QPainter& painter) {
        base(painter);
        pg::InCorner(painter, mark);
    };
}

// Fixes colour and angle so that an arrow can be passed to Marked, which hands a drawing nothing
// but the painter. The colour is captured by value, since the reference may be to a temporary.
Drawing ArrowMark(const QColor& colour, double angle)
{
    return [colour, angle](QPainter& painter) { pg::Arrow(painter, colour, angle); };
}

// Into the panel, the folder or the archive; out of it.
Drawing InArrow()
{
    return ArrowMark(pg::colour::Green, 0);
}

// Half a turn from InArrow and in another colour, so a pair such as PackArchive and UnpackArchive,
// which share the box, can still be told apart.
Drawing OutArrow()
{
    return ArrowMark(pg::colour::Blue, 180);
}

// The toolbar, status bar and overview commands share one window picture and differ only in the
// part passed here.
Drawing Part(pg::WindowPart part)
{
    return [part](QPainter& painter) { pg::WindowWithPart(painter, part); };
}

// Binds the arrangement, so the three window commands share one pictogram function.
Drawing Arranged(pg::Arrangement arrangement)
{
    return [arrangement](QPainter& painter) { pg::ArrangedWindows(painter, arrangement); };
}

// Binds the edge for the four align commands.
Drawing Aligned(pg::Edge edge)
{
    return [edge](QPainter& painter) { pg::AlignedTo(painter, edge); };
}

// Binds the dimension that the objects come to share, width or height.
Drawing Same(pg::Extent extent)
{
    return [extent](QPainter& painter) { pg::SameExtent(painter, extent); };
}

// True gives the picture of ToFront, false that of ToBack. The single steps, OneForward and
// OneBackward, use StepInStack instead.
Drawing Stack(bool markedInFront)
{
    return [markedInFront](QPainter& painter) { pg::Stacked(painter, markedInFront); };
}

// The squares span -0.5 to 10.5 and 5 to 16 in both directions, so they overlap by 5.5 units; the
// order of the calls puts the lower right disk over the other.
void TwoDisks(QPainter& painter)
{
    pg::Within(painter, QRectF(-0.5, -0.5, 11, 11), pg::Disk);
    pg::Within(painter, QRectF(5, 5, 11, 11), pg::Disk);
}

// Builds the whole table. It is costly enough in callables to be run once, which the static in
// FindPicture sees to.
std::vector<CommandPicture> MakePictures()
{
    // Held once and used in two rows, so the menu entry and the toolbar button cannot drift apart.
    const Drawing editorSettings = Marked(pg::DotGrid, pg::Gear);
    // Each row reads id, theme name or nullptr, drawing. In Marked the first argument is the main
    // picture and the second the corner mark, so swapping them changes the meaning: PrintForms is
    // a form sheet with a small printer, PrinterDefinitions a printer with a small panel. An id
    // should have one row, as the search stops at the first match and a later row with the same id
    // would not be reached.
    return {
        {ProjectNew, "document-new", Marked(pg::Sheet, pg::Star)},
        {ProjectOpen, "document-open", pg::Folder},
        {ProjectClose, "document-close", Marked(pg::Sheet, pg::Cross)},
        {ProjectSave, "document-save", pg::Disk},
        {ProjectSaveAs, "document-save-as", Marked(pg::Disk, pg::Pencil)},
        {ProjectInfo, "document-properties", Marked(pg::TextSheet, pg::Information)},
        {ProjectNotes, nullptr, Marked(pg::NoteSheet, pg::Pencil)},
        {PanelType, nullptr, pg::Panel},
        {PanelSettings, nullptr, Marked(pg::Panel, pg::Gear)},
        {ProjectLanguages, "preferences-desktop-locale", pg::Globe},
        {Passwords, "dialog-password", pg::Key},
        {PrintForms, nullptr, Marked(pg::FormSheet, pg::Printer)},
        {PrinterDefinitions, nullptr, Marked(pg::Printer, pg::Panel)},
        {ProjectDocumentation, nullptr, Marked(pg::Printer, pg::TextSheet)},
        {PrinterSetup, "printer", Marked(pg::Printer, pg::Gear)},
        {PackArchive, nullptr, Marked(pg::Box, InArrow())},
        {UnpackArchive, nullptr, Marked(pg::Box, OutArrow())},
        {RecentFirst, "document-open-recent", Marked(pg::Folder, pg::Clock)},
        {AppExit, "application-exit", pg::Door},
        {MaskNew, nullptr, Marked(pg::Mask, pg::Star)},
        {MaskOpen, nullptr, Marked(pg::Folder, pg::Mask)},
        {MaskSaveAs, nullptr, Marked(pg::Disk, pg::Mask)},
        {SaveAll, nullptr, TwoDisks},
        {CloseAllMasks, nullptr, Marked(pg::StackedMasks, pg::Cross)},
        {MaskInfo, nullptr, Marked(pg::Mask, pg::Information)},
        {AllMaskSettings, nullptr, Marked(pg::StackedMasks, pg::Gear)},
        {RemoveOutsideObjects, nullptr, pg::OutsideObjectRemoved},
        {MaskFiles, nullptr, pg::StackedSheets},
        {EditorSettings, nullptr, editorSettings},
        {EditorSettingsButton, nullptr, editorSettings},
        {AlignLeft, "align-horizontal-left", Aligned(pg::Edge::Left)},
        {AlignRight, "align-horizontal-right", Aligned(pg::Edge::Right)},
        {AlignTop, "align-vertical-top", Aligned(pg::Edge::Top)},
        {AlignBottom, "align-vertical-bottom", Aligned(pg::Edge::Bottom)},
        {SameWidth, nullptr, Same(pg::Extent::Width)},
        {SameHeight, nullptr, Same(pg::Extent::Height)},
        {ToFront, "object-order-front", Stack(true)},
        {ToBack, "object-order-back", Stack(false)},
        {OneForward, "object-order-raise", [](QPainter& painter) { pg::StepInStack(painter, true); }},
        {OneBackward, "object-order-lower", [](QPainter& painter) { pg::StepInStack(painter, false); }},
        {Grid, nullptr, pg::DotGrid},
        {SnapToGrid, nullptr, pg::Magnet},
        {Group, "object-group", pg::GroupedObjects},
        {Ungroup, "object-ungroup", pg::UngroupedObjects},
        {PreviousPage, "go-up", [](QPainter& painter) { pg::TurnPage(painter, true); }},
        {NextPage, "go-down", [](QPainter& painter) { pg::TurnPage(painter, false); }},
        {EditUndo, "edit-undo", pg::UndoArrow},
        {EditCut, "edit-cut", pg::Scissors},
        {EditCopy, "edit-copy", pg::CopiedSheets},
        {EditPaste, "edit-paste", pg::Clipboard},
        {EditClear, "edit-delete", pg::Eraser},
        {SelectAll, "edit-select-all", pg::SelectedObjects},
        {SelectNone, nullptr, pg::SelectionEmptied},
        {Properties, nullptr, pg::ObjectProperties},
        {InsertObject, "insert-object", pg::EmbeddedFile},
        {CancelTool, nullptr, pg::StopDrawing},
        {DisplayOption, nullptr, pg::PanelLook},
        {Print, "document-print", pg::PrintedMask},
        {PrintDirect, nullptr, pg::PrintAtOnce},
        {PrintPreview, "document-print-preview", pg::PrintLookedAt},
        {ToolSelect, nullptr, pg::Cursor},
        {ToolAreaSelect, nullptr, pg::SelectArea},
        {ToolText, "draw-text", pg::TextLines},
        {ToolLine, "draw-line", pg::LineShape},
        {ToolRectangle, "draw-rectangle", pg::RectangleShape},
        {ToolRoundRect, nullptr, pg::RoundRectShape},
        {ToolEllipse, "draw-ellipse", pg::EllipseShape},
        {ToolPolygon, "draw-polygon", pg::PolygonShape},
        {ToolBitmap, nullptr, pg::Picture},
        {ToolMaskChange, nullptr, pg::MaskChange},
        {ToolButton, nullptr, pg::PushButton},
        {ToolSwitch, nullptr, pg::ToggleSwitch},
        {ToolFlagDisplay, nullptr, pg::Lamp},
        {ToolValueDisplay, nullptr, pg::DigitDisplay},
        {ToolValueEntry, nullptr, pg::DigitEntry},
        {ToolBargraph, nullptr, pg::BarGauge},
        {ToolCurveDiagram, nullptr, pg::CurveAxes},
        {ToolRecipe, nullptr, pg::RecipeCard},
        {ToolFunctionKey, nullptr, pg::FunctionKeyCap},
        {ToolErrorWindow, nullptr, pg::ErrorWindow},
        {ToolTextDisplay, nullptr, pg::TextDisplay},
        {ToolTimeDate, nullptr, pg::Clock},
        {ToolHelpButton, nullptr, pg::HelpButton},
        {ToolHelpWindow, nullptr, pg::HelpWindow},
        {FrameCommand::MainToolBar, nullptr, Part(pg::WindowPart::FirstBar)},
        {FrameCommand::SecondToolBar, nullptr, Part(pg::WindowPart::SecondBar)},
        {FrameCommand::ZoomToolBar, nullptr, Part(pg::WindowPart::ThirdBar)},
        {StatusBar, nullptr, Part(pg::WindowPart::StatusBar)},
        {FrameCommand::OverviewBar, nullptr, Part(pg::WindowPart::Overview)},
        {ShowObjectKinds, nullptr, Marked(pg::Mask, pg::Shapes)},
        {TagLabelsMode1, nullptr, Marked(pg::Mask, pg::Tag)},
        {TagLabelsMode2, nullptr, Marked(pg::Mask, pg::Chain)},
        {EditHelpWindows, nullptr, Marked(pg::Balloon, pg::Pencil)},
        {TagProperties, nullptr, pg::Tag},
        {StandardTexts, nullptr, pg::TextSheet},
        {HelpTexts, nullptr, Marked(pg::TextSheet, pg::Question)},
        {ErrorTexts, nullptr, Marked(pg::TextSheet, pg::Exclamation)},
        {PlcSheet, nullptr, pg::PlcModule},
        {DataBlocks, nullptr, pg::Table},
        {CurveArchives, nullptr, pg::Chart},
        {Find, "edit-find", pg::Magnifier},
        {FindButton, "edit-find", pg::Magnifier},
        {PaletteSheet, nullptr, pg::Palette},
        {ProjectTools, nullptr, pg::Wrench},
        {Compile, nullptr, pg::Hammer},
        {Options, "preferences-system", pg::Sliders},
        {StartInspector, "media-playback-start", pg::Play},
        {SerialDownload, nullptr, Marked(pg::Panel, InArrow())},
        {DownloadToFolder, nullptr, Marked(pg::Folder, InArrow())},
        {FirmwareDownload, nullptr, Marked(pg::Chip, InArrow())},
        {UploadSources, nullptr, Marked(pg::TextSheet, OutArrow())},
        {UploadData, nullptr, Marked(pg::Cylinder, OutArrow())},
        {WindowCascade, nullptr, Arranged(pg::Arrangement::Cascade)},
        {WindowTile, nullptr, Arranged(pg::Arrangement::Tile)},
        {WindowArrange, nullptr, Arranged(pg::Arrangement::Icons)},
        {HelpFinder, "help-contents", pg::Question},
        {ContextHelp, "help-whatsthis", Marked(pg::Cursor, pg::Question)},
        {RuntimeHelp, nullptr, Marked(pg::Panel, pg::Question)},
        {ReleaseNotes, nullptr, pg::BulletSheet},
        {About, "help-about", pg::Information},
        {TreeOpenMask, nullptr, Marked(pg::MaskTree, ArrowMark(pg::colour::Green, 270))},
        {TreeCloseMask, nullptr, Marked(pg::MaskTree, pg::Cross)},
        {TreeSaveMask, nullptr, Marked(pg::MaskTree, pg::Disk)},
        {TreeSaveMaskAs, nullptr, Marked(pg::MaskTree, Marked(pg::Disk, pg::Pencil))},
        {TreeMaskInfo, nullptr, Marked(pg::MaskTree, pg::Information)},
        {TreeAllMaskSettings, nullptr, Marked(pg::MaskTree, pg::Gear)},
        {TreePrintMask, nullptr, Marked(pg::MaskTree, pg::Printer)},
    };
}

// Gives the row of the id, or null for an id without one; the callers here test for that before
// they use it.
const CommandPicture* FindPicture(int id)
{
    // Filled at the first call and constant from then on, so the pointers returned into it stay
    // valid until the program ends.
    static const std::vector<CommandPicture> pictures = MakePictures();
    // A linear search is enough for a table of this length and leaves the rows free to stand in
    // any order.
    const auto found = std::find_if(pictures.begin(), pictures.end(),
                                    [id](const CommandPicture& picture) { return picture.id == id; });
    return found == pictures.end() ? nullptr : &*found;
}

// Paints one drawing into a new square pixmap. QPixmap needs the application object, so no icon
// may be asked for before that exists.
QPixmap Render(const Drawing& drawing, int size)
{
    QPixmap pixmap(size, size);
    // A new pixmap has undefined contents; without the fill, whatever the drawing leaves unpainted
    // would show them instead of the button behind it.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Maps the 16 units to the pixel size: at 24 pixels the factor is 1.5, so a point at 5, 5
    // lands at 7.5, 7.5. The division is by 16.0 because an integer division would give 1 there.
    painter.scale(size / 16.0, size / 16.0);
    drawing(painter);
    return pixmap;
}

}  // namespace

// Renders afresh at each call, as nothing is cached here; a caller that needs the icon often
// should keep it.
QIcon DrawnCommandIcon(int id)
{
    const CommandPicture* picture = FindPicture(id);
    if (!picture)
        return {};
    QIcon icon;
    // All sizes go into one QIcon, which picks the fitting pixmap when it is shown.
    for (int size : kDrawnSizes)
        icon.addPixmap(Render(picture->drawing, size));
    return icon;
}

// The result is empty both for an unknown id and for a command without a theme name, so it cannot
// serve to test whether an id exists.
QString CommandThemeIconName(int id)
{
    const CommandPicture* picture = FindPicture(id);
    return picture && picture->themeName ? QString::fromLatin1(picture->themeName) : QString();
}

QIcon CommandIcon(int id)
{
    const QString themeName = CommandThemeIconName(id);
    // Unknown ids take this way too, and DrawnCommandIcon then gives them a null icon.
    if (themeName.isEmpty())
        return DrawnCommandIcon(id);
    // The fallback is an ordinary argument, so it is rendered even when the theme has the icon.
    return QIcon::fromTheme(themeName, DrawnCommandIcon(id));
}
