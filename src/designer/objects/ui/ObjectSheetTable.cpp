/*
 * Picks the property sheet for an object by its kind and passes the sheet's result back to the
 * caller. Most dynamic kinds go through the RunKindSheet template, which finds the record, builds
 * the sheet and runs it; the static kinds, the curve diagram and the function key have functions
 * of their own. A kind without a case ends in a message and kNoObjectSheet, which OpenObjectSheet
 * tells apart from a cancelled sheet.
 */
#include "designer/objects/ui/ObjectSheetTable.h"

#include "designer/app/PictureImport.h"
#include "designer/base/TextResources.h"
#include "designer/editor/DrawObj.h"
#include "designer/model/ObjectKinds.h"
#include "designer/objects/ui/ObjectSheet.h"
#include "designer/objects/ui/StaticObjectSheets.h"

// The sheet headers of the dynamic kinds, each under its kind's line.
// 9 mask change
#include "designer/model/VfMaskChange.h"
#include "designer/objects/ui/MaskChangeDlg.h"
// 10 button
#include "designer/model/VfBtn.h"
#include "designer/objects/ui/ButtonDlg.h"
// 11 switch
#include "designer/model/VfSwitch.h"
#include "designer/objects/ui/SwitchDlg.h"
// 12 flag display
#include "designer/model/VfFlagDisplay.h"
#include "designer/objects/ui/FlagDisplayDlg.h"
// 13 value display
#include "designer/model/VfValueDisplay.h"
#include "designer/objects/ui/ValueDispDlg.h"
// 14 value entry
#include "designer/model/VfValueEntry.h"
#include "designer/objects/ui/ValueEntryDlg.h"
// 15 bargraph
#include "designer/model/VfBargraph.h"
#include "designer/objects/ui/BarDlg.h"
// 16 curve diagram
#include "designer/objects/ui/CurveDiagrDlg.h"
// 17 recipe
#include "designer/model/VfRecipe.h"
#include "designer/objects/ui/RecipeDlg.h"
// 18 function key
#include "designer/objects/ui/FunctionKeyDlg.h"
// 19 error window
#include "designer/model/VfErrWindow.h"
#include "designer/objects/ui/ErrWindowDlg.h"
// 20 text display
#include "designer/model/VfTextDisplay.h"
#include "designer/objects/ui/TextDisplayDlg.h"
// 21 time/date
#include "designer/model/VfTimeDate.h"
#include "designer/objects/ui/TimeDateDlg.h"
// 22 help button
#include "designer/model/VfHelpBtn.h"
#include "designer/objects/ui/HelpBtnDlg.h"
// 23 help window
#include "designer/model/VfHelpWnd.h"
#include "designer/objects/ui/HelpWndDlg.h"

// One block per kind, in kind order; a kind whose block only breaks has no sheet yet.
int RunObjectSheet(CDrawObj& object, uint16_t maskNumber, QWidget* parent)
{
    // A new kind needs its headers above and a case here; without the case it falls to the default
    // and the user gets the message.
    switch (object.m_nKind) {
    // The static kinds take no mask number, unlike the dynamic ones below.
    case ObjectKind::Text:
        return RunTextSheet(object, parent);
    // These five kinds share one call; the object passed in still carries its own m_nKind.
    case ObjectKind::Line:
    case ObjectKind::Rectangle:
    case ObjectKind::RoundedRectangle:
    case ObjectKind::Ellipse:
    case ObjectKind::Polygon:
        return RunLineAndFillSheet(object, parent);
    case ObjectKind::Bitmap:
        return RunBitmapSheet(object, parent);
    // 9 mask change
    case ObjectKind::MaskChange:
        // The sheet class comes first, the record class second. The sheet must be constructible
        // from a parent and offer SetMaskNumber and an EditObject that takes this record. If the
        // object holds another record class, the result is 0, the value of QDialog::Rejected, and
        // RunKindSheet itself shows no message.
        return RunKindSheet<CMaskChangeDlg, CVfMaskChange>(object, maskNumber, parent);
    // 10 button
    case ObjectKind::Button:
        return RunKindSheet<CButtonDlg, CVfBtn>(object, maskNumber, parent);
    // 11 switch
    case ObjectKind::Switch:
        return RunKindSheet<CSwitchDlg, CVfSwitch>(object, maskNumber, parent);
    // 12 flag display
    case ObjectKind::FlagDisplay:
        return RunKindSheet<CFlagDisplayDlg, CVfFlagDisplay>(object, maskNumber, parent);
    // 13 value display
    case ObjectKind::ValueDisplay:
        return RunKindSheet<CValueDispDlg, CVfValueDisplay>(object, maskNumber, parent);
    // 14 value entry
    case ObjectKind::ValueEntry:
        return RunKindSheet<CValueEntryDlg, CVfValueEntry>(object, maskNumber, parent);
    // 15 bargraph
    case ObjectKind::Bargraph:
        return RunKindSheet<CBarDlg, CVfBargraph>(object, maskNumber, parent);
    // 16 curve diagram
    case ObjectKind::CurveDiagram:
        // Called with the object itself instead of a record class, so finding the data to edit is
        // left to this function.
        return RunCurveDiagramSheet(object, maskNumber, parent);
    // 17 recipe
    case ObjectKind::Recipe:
        return RunKindSheet<CRecipeDlg, CVfRecipe>(object, maskNumber, parent);
    // 18 function key
    case ObjectKind::FunctionKey:
        // Also takes the whole object, as the curve diagram does.
        return RunFunctionKeySheet(object, maskNumber, parent);
    // 19 error window
    case ObjectKind::ErrorWindow:
        return RunKindSheet<CErrWindowDlg, CVfErrWindow>(object, maskNumber, parent);
    // 20 text display
    case ObjectKind::TextDisplay:
        return RunKindSheet<CTextDisplayDlg, CVfTextDisplay>(object, maskNumber, parent);
    // 21 time/date
    case ObjectKind::TimeDate:
        return RunKindSheet<CTimeDateDlg, CVfTimeDate>(object, maskNumber, parent);
    // 22 help button
    case ObjectKind::HelpButton:
        return RunKindSheet<CHelpBtnDlg, CVfHelpBtn>(object, maskNumber, parent);
    // 23 help window
    case ObjectKind::HelpWindow:
        return RunKindSheet<CHelpWndDlg, CVfHelpWnd>(object, maskNumber, parent);
    // Breaks out to the message below, the only way to reach it, since every case above returns.
    default:
        break;
    }
    (void)maskNumber;
    // The message is given the text for the object's kind, so the user can see which kind has no
    // sheet.
    MessageBoxById(43301, GetObjectTypeText(object.m_nKind),
                   platform::MessageStyle::Ok | platform::MessageStyle::IconInformation);
    // With this value OpenObjectSheet returns at once, without redrawing the object, resizing it
    // or marking the mask modified; Rejected would still redraw and compare.
    return kNoObjectSheet;
}
