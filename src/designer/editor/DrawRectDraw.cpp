// The drawing of texts, shapes, bitmaps and every dynamic object kind.
#include <algorithm>
#include <string>

#include "designer/app/TextLists.h"
#include "designer/editor/DrawRect.h"
#include "designer/editor/MaskDrawView.h"
#include "designer/editor/ObjectFace.h"
#include "designer/editor/ObjectReferences.h"
#include "designer/editor/ObjectRendering.h"
#include "designer/editor/ShapeDrawing.h"
#include "designer/model/Funcs.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/OpenProject.h"
#include "designer/model/ProjectData.h"
#include "designer/model/VfBargraph.h"
#include "designer/model/VfBitmap.h"
#include "designer/model/VfBtn.h"
#include "designer/model/VfCurveDiagram.h"
#include "designer/model/VfErrWindow.h"
#include "designer/model/VfFctKey.h"
#include "designer/model/VfFlagDisplay.h"
#include "designer/model/VfHelpBtn.h"
#include "designer/model/VfHelpWnd.h"
#include "designer/model/VfMaskChange.h"
#include "designer/model/VfRecipe.h"
#include "designer/model/VfSwitch.h"
#include "designer/model/VfText.h"
#include "designer/model/VfTextDisplay.h"
#include "designer/model/VfTimeDate.h"
#include "designer/model/VfValueDisplay.h"
#include "designer/model/VfValueEntry.h"

namespace {

constexpr int kRecipeTableMode = 1;

// The project given with the drawing context goes first; the open project is only the fallback.
const CProjectData& ProjectOf(const MaskDC& dc)
{
    return dc.project ? *dc.project : GetOpenProject();
}

// Value displays and value entries ask for index 1, the other kinds here for index 0. A value
// display with a single state therefore gets nullptr and draws no face.
CStateVfObject* StateAt(const StateList& states, size_t index)
{
    return index < states.size() ? states[index].get() : nullptr;
}

// What one kind draws with: the face of its state, or nothing when the record has no
// such state.
struct KindDrawing {
    // Both are references, so this struct must not outlive the Draw call that fills it.
    const MaskDC& dc;
    const MaskRect& rect;
    FaceObject object;
    int option;

    void Face(CStateVfObject* state, int frameStyle, int displayMode) const
    {
        if (state)
            DrawObjectFace(dc, rect, object, option, FaceOfState(*state, frameStyle, displayMode));
    }
    // For kinds whose text comes from the record or the project; the state still supplies the rest
    // of the face.
    void Text(CStateVfObject* state, int frameStyle, std::string text) const
    {
        if (state)
            DrawObjectFace(dc, rect, object, option, TextFaceOfState(*state, frameStyle, std::move(text)));
    }
};

// Without a function catalogue the text is empty, but the face of the object is still drawn.
std::string DateTimeText(const MaskDC& dc, int format)
{
    return dc.funcs ? dc.funcs->GetDateTimeText(format, true) : std::string();
}

void DrawTextObject(const KindDrawing& d, CVfText& record)
{
    CStateVfObject* state = StateAt(record.m_states, 0);
    if (!state)
        return;
    // A text has no frame of its own. A background colour of -1 stands for none, which lets what
    // lies below show through.
    FaceState face = FaceOfState(*state, kFrameNone, DisplayMode::Texts);
    if (state->m_transparent)
        face.backColor = -1;
    DrawObjectFace(d.dc, d.rect, d.object, d.option, face);
}

void DrawFunctionKey(const KindDrawing& d, CVfFctKey& record)
{
    CStateVfObject* state = StateAt(record.m_states, 0);
    // A display text set on the key wins over the face of its state. Without a state neither
    // branch draws anything.
    if (state && !record.m_displayText.empty())
        d.Text(state, record.m_headStyle, record.m_displayText);
    else
        d.Face(state, record.m_headStyle, record.m_displayMode);
}

void DrawHelpWindow(const KindDrawing& d, CVfHelpWnd& record, bool showBackground)
{
    CStateVfObject* state = StateAt(record.m_states, 0);
    if (!state)
        return;
    // The text shown is the name of the state, not an entry of a text list.
    FaceState face = TextFaceOfState(*state, record.m_headStyle, state->m_name);
    if (!showBackground)
        face.backColor = -1;
    // The face takes the alignment by pointer, so this variable has to live until DrawObjectFace
    // has returned.
    int centred = 1;
    face.alignOrHeight = &centred;
    DrawObjectFace(d.dc, d.rect, d.object, d.option, face);
}

void DrawRecipe(const KindDrawing& d, CVfRecipe& record)
{
    // Only the low four bits of the mode decide, so higher bits do not matter: 0x21 & 0xF is 1 and
    // still gives the table. In the other modes the recipe's name is shown as text.
    if ((record.m_extension.m_mode & 0xF) == kRecipeTableMode)
        DrawRecipeTablePreview(d.dc, d.rect, d.option, record);
    else
        d.Text(StateAt(record.m_states, 0), record.m_headStyle, record.m_recipeName);
}

void DrawCurveDiagram(const KindDrawing& d, const CVfCurveDiagram& record, const MaskDrawView* view)
{
    const CGraphBlock* block = ProjectOf(d.dc).FindGraphBlock(record.m_archiveName, -1);
    // The block comes from a search by archive name and is handed on as found. Without a view the
    // minimum spacing is 0.
    DrawCurveDiagramPreview(d.dc, d.rect, d.option, record, block, view ? view->CurveMinSpacing() : 0);
}

// The face or preview of each kind that has a record.
void DrawRecordKind(const KindDrawing& d, int kind, CVfObject& properties, const MaskDrawView* view)
{
    // The class of the record decides what is drawn, not the kind number. The first cast that
    // succeeds wins, so a class derived from one tested here has to be tested before its base. A
    // record of a class not listed draws nothing.
    const MaskDC& dc = d.dc;
    if (auto* text = dynamic_cast<CVfText*>(&properties))
        DrawTextObject(d, *text);
    else if (auto* bitmap = dynamic_cast<CVfBitmap*>(&properties))
        d.Face(StateAt(bitmap->m_states, 0), kFrameNone, DisplayMode::Bitmaps);
    else if (auto* change = dynamic_cast<CVfMaskChange*>(&properties))
        d.Face(StateAt(change->m_states, 0), change->m_frameStyle, change->m_displayMode);
    else if (auto* button = dynamic_cast<CVfBtn*>(&properties))
        d.Face(StateAt(button->m_states, 0), button->m_frameStyle, button->m_displayMode);
    else if (auto* toggle = dynamic_cast<CVfSwitch*>(&properties))
        d.Face(StateAt(toggle->m_states, 0), toggle->m_frameStyle, toggle->m_displayMode);
    else if (auto* flags = dynamic_cast<CVfFlagDisplay*>(&properties))
        d.Face(StateAt(flags->m_states, 0), flags->m_frameStyle, flags->m_displayMode);
    else if (auto* shown = dynamic_cast<CVfValueDisplay*>(&properties))
        d.Text(StateAt(shown->m_states, 1), shown->m_headStyle,
               GetTagTextPreview(ProjectOf(dc), shown->m_tagName, shown->m_displayByte));
    else if (auto* entry = dynamic_cast<CVfValueEntry*>(&properties))
        d.Text(StateAt(entry->m_states, 1), entry->m_headStyle,
               GetTagTextPreview(ProjectOf(dc), entry->m_tagName, entry->m_displayByte));
    else if (auto* bar = dynamic_cast<CVfBargraph*>(&properties))
        DrawBargraphPreview(dc, d.rect, d.option, *bar);
    else if (auto* curve = dynamic_cast<CVfCurveDiagram*>(&properties))
        DrawCurveDiagram(d, *curve, view);
    else if (auto* recipe = dynamic_cast<CVfRecipe*>(&properties))
        DrawRecipe(d, *recipe);
    else if (auto* key = dynamic_cast<CVfFctKey*>(&properties))
        DrawFunctionKey(d, *key);
    else if (auto* errors = dynamic_cast<CVfErrWindow*>(&properties))
        DrawErrorWindowPreview(dc, d.rect, d.option, *errors);
    else if (auto* block = dynamic_cast<CVfTextDisplay*>(&properties))
        d.Text(StateAt(block->m_states, 0), block->m_headStyle, block->m_dataBlockName);
    else if (auto* clock = dynamic_cast<CVfTimeDate*>(&properties))
        d.Text(StateAt(clock->m_states, 0), clock->m_headStyle, DateTimeText(dc, clock->m_dateTimeFormat));
    else if (auto* help = dynamic_cast<CVfHelpBtn*>(&properties))
        d.Face(StateAt(help->m_states, 0), help->m_headStyle, help->m_displayMode);
    else if (auto* window = dynamic_cast<CVfHelpWnd*>(&properties))
        DrawHelpWindow(d, *window, view && view->DrawOptions().helpWindowBackground);
    (void)kind;
}

std::string FunctionName(const MaskDC& dc, const CVfFctKey& key)
{
    // The catalogue comes from the drawing context and may be absent; the name is then empty, as
    // for a function that is not found.
    const COneFunc* function = dc.funcs ? dc.funcs->FindFunction(key.m_functionCategory, key.m_functionNumber) : nullptr;
    return function ? function->m_name : std::string();
}

}  // namespace

bool CDrawRect::DrawOnlyPaints() const
{
    // Draw sets the corner height to the width. A corner of 40 by 20 would thus be changed by the
    // first drawing, which must not be skipped; after it both are 40 and the answer is true.
    if (m_nKind == ObjectKind::RoundedRectangle)
        return m_corner.y == m_corner.x;
    const CVfObject* record = Properties();
    if (!record)
        return true;
    // Only a starting value: StatesOf gets its address and can put the record's own mode there.
    int displayMode = DisplayMode::Texts;
    const StateList* states = StatesOf(*record, &displayMode);
    if (!states)
        return true;
    // Every state has to be one that drawing leaves alone. An empty list gives true, while a null
    // entry gives false.
    return std::all_of(states->begin(), states->end(), [&](const auto& state) {
        return state && FaceLeavesStateAsItIs(*state, displayMode);
    });
}

void CDrawRect::Draw(const MaskDC& dc, const MaskRect& clipRect, int option, const MaskDrawView* view)
{
    // The shift for the printer goes into a local rectangle and m_rect stays. It is not normalised
    // here because a line needs its direction; the closed shapes normalise it in their own cases.
    const MaskRect rect = dc.printing ? PrintShifted(m_rect, clipRect) : m_rect;
    switch (m_nKind) {
    case ObjectKind::Line:
        DrawLineShape(dc, *this, rect);
        break;
    case ObjectKind::Rectangle:
        DrawRectangleShape(dc, *this, rect.Normalized());
        break;
    case ObjectKind::RoundedRectangle:
        // The corner is round: its height follows its width, and is stored so.
        m_corner.y = m_corner.x;
        DrawRoundedRectangleShape(dc, *this, rect.Normalized(), m_corner.x);
        break;
    case ObjectKind::Ellipse:
        DrawEllipseShape(dc, *this, rect.Normalized());
        break;
    default:
        // A kind without a record has no face to draw but still goes on to its labels.
        if (CVfObject* properties = Properties()) {
            // The face gets the addresses of the cached text height and leading, so what it
            // measures can stay in the object for the next drawing. ResetCache sets the height
            // back to -1 to have the text measured again.
            const KindDrawing drawing{dc, rect, FaceObject{m_nEditState, &m_nCachedTextHeight, &m_nCachedLeading}, option};
            DrawRecordKind(drawing, m_nKind, *properties, view);
        }
        break;
    }
    // Labels come last so that the object's own face does not paint over them.
    DrawLabels(dc, rect, view);
}

void CDrawRect::DrawLabels(const MaskDC& dc, const MaskRect& rect, const MaskDrawView* view)
{
    // The options that ask for labels belong to the view, so a drawing without a view has none.
    if (!view)
        return;
    const RenderOptions options = view->DrawOptions();
    if (options.typeLabel && m_nKind != ObjectKind::Line)
        DrawTypeLabel(dc, rect, m_nKind);
    // 0 switches the name labels off. Plain shapes have no record and so no name to show.
    if (options.nameLabel == 0 || !Properties())
        return;
    CVfObject& properties = *Properties();
    // The range starts just after MaskChange, which is labelled with its target mask further down,
    // and ends with Bargraph, the last kind named by a tag.
    if (m_nKind >= ObjectKind::MaskChange + 1 && m_nKind <= ObjectKind::Bargraph) {
        if (const std::string* tag = GetRecordTag(properties))
            DrawNameLabel(dc, rect, *tag, m_label, kLabelTag, options.nameLabel);
    } else if (auto* block = dynamic_cast<CVfTextDisplay*>(&properties)) {
        // The data block's name is read from the record at each drawing, unlike the mask and
        // function names below, which are kept in m_label.
        DrawNameLabel(dc, rect, block->m_dataBlockName, m_label, kLabelDataBlock, options.nameLabel);
    } else if (auto* change = dynamic_cast<CVfMaskChange*>(&properties)) {
        // The project is searched only while the label is empty. The name found stays in m_label
        // and serves later drawings, so after a change of the target mask the label has to be
        // emptied before the new name can appear.
        if (m_label.empty())
            ProjectOf(dc).GetMaskNameByNumber(&m_label, change->m_targetMask);
        DrawNameLabel(dc, rect, m_label, m_label, kLabelTargetMask, options.nameLabel);
    } else if (auto* key = dynamic_cast<CVfFctKey*>(&properties)) {
        // Kept in the same way as the mask's name. A function that is not found leaves the label
        // empty, so the search runs again at the next drawing.
        if (m_label.empty())
            m_label = FunctionName(dc, *key);
        // An empty name draws no label at all.
        if (!m_label.empty())
            DrawNameLabel(dc, rect, m_label, m_label, kLabelFunction, options.nameLabel);
    } else if (auto* recipe = dynamic_cast<CVfRecipe*>(&properties)) {
        if (recipe->m_extension.m_mode != kRecipeTableMode)
            return;
        // The recipe's name is likewise taken over once and then read from m_label.
        if (m_label.empty())
            m_label = recipe->m_recipeName;
        DrawNameLabel(dc, rect, m_label, m_label, kLabelRecipe, options.nameLabel);
    }
}
