#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <Qt>

#include "designer/editor/MaskDrawView.h"
#include "designer/editor/MaskRect.h"
#include "designer/editor/MaskViewHost.h"
#include "designer/editor/MaskViewSettings.h"

class CDrawObj;
class CVantrelDoc;
class MaskViewGroup;
class QColor;
class QPainter;
class QRect;
struct MaskDC;

// What the printout's footer shows besides the mask: the project path and the date and time.
struct MaskPrintFooter {
    std::string projectPath;
    std::string dateTime;
    std::string maskName;
};

// The page a mask is printed on, in printer pixels.
struct MaskPrintPage {
    int width = 0;    // the printable width
    int height = 0;   // the printable height
    int dotsPerInch = 600;
};

// One view of a mask document: the selection, the mapping between window pixels and mask
// coordinates at the zoom, the drawing of the mask with its grid, and the editing the
// tools, commands and keys do on the selection. It holds no window: its host paints,
// scrolls and asks, so the whole editing runs in tests without a display.
class CVantrelView : public MaskDrawView {
public:
    CVantrelView(CVantrelDoc& document, MaskViewHost& host, MaskViewGroup* group = nullptr);
    ~CVantrelView() override;
    CVantrelView(const CVantrelView&) = delete;
    CVantrelView& operator=(const CVantrelView&) = delete;

    CVantrelDoc& GetDocument() const { return m_document; }
    MaskViewHost& Host() const { return m_host; }
    MaskViewGroup* Group() const { return m_group; }
    // The settings the view draws and edits with; by default those of the application.
    MaskViewSettings Settings() const;
    void OverrideSettings(std::optional<MaskViewSettings> settings) { m_settingsOverride = std::move(settings); }

    // What the drawing asks of the view.
    RenderOptions DrawOptions() const override;
    int CurveMinSpacing() const override;
    bool IsActiveView() const override { return m_bActive; }
    bool IsSelected(const CDrawObj& object) const override;

    // ---- Mapping and drawing ----
    // The one scale of both axes at the zoom (the smaller of the two zoomed extents over
    // the mask size), 1 when the mask has no size.
    double Scale() const;
    ClientPoint DocToClient(const MaskPoint& point) const;
    ClientRect DocToClient(const MaskRect& rect) const;  // normalised
    MaskPoint ClientToDoc(const ClientPoint& point) const;
    MaskRect ClientToDoc(const ClientRect& rect) const;
    // Draws the part of the mask under the clip rectangle (window pixels) into a painter on
    // the window's pixels: window colour, mask background, grid and objects, trackers.
    void OnDraw(QPainter& painter, const ClientRect& clip);
    // The grid, the mask outline and the page dividers (not on paper) on a painter in
    // panel units, as OnDraw prepares it; dots and lines stay one device pixel wide.
    void DrawGrid(QPainter& painter, const MaskRect& maskRect, bool draw, bool printing) const;
    void SetMaskScrollSizes(int width, int height, bool updateViews);
    int MaskWidth() const { return m_nMaskWidth; }
    int MaskHeight() const { return m_nMaskHeight; }
    // The place of a newly inserted embedded item.
    MaskRect GetInsertRect() const;

    // Pictures the last paints could not show are converted or reported, outside the paint.
    bool HasPictureProblems() const { return !m_pictureProblems.empty(); }
    void SettlePictureProblems();

    // ---- Printing ----
    // The largest whole scale at which the mask with a margin of 40 on each side fits the
    // page; at least 1.
    static int PrintScale(const MaskPrintPage& page, int maskWidth, int maskHeight);
    // Draws the mask on one page at the print scale, with the footer.
    void OnPrint(QPainter& painter, const MaskPrintPage& page, const MaskPrintFooter& footer);
    void OnEndPrinting();

    // ---- Window events ----
    void OnInitialUpdate();
    // hint 0 all, 1 one object, 2 a list (or the selection), 3 removed objects, 4 embedded items.
    void OnUpdate(CVantrelView* sender, int hint, const std::vector<CDrawObj*>* objects);
    void OnActivateView(bool activate);
    void OnScrolled();
    void OnResized();

    // ---- Selection ----
    const std::vector<CDrawObj*>& Selection() const { return m_selection; }
    // With add false the selection is emptied first; a grouped object brings its group.
    void Select(CDrawObj* object, bool add = false);
    void Deselect(CDrawObj* object);
    // Every object wholly inside the window rectangle.
    void SelectInRect(const ClientRect& rect, bool add = false);
    void CloneSelection();
    // The document removes the object: no view keeps it selected.
    void Remove(CDrawObj* object);
    void InvalidateObject(CDrawObj* object);
    // Hint 2 for the selection in this view.
    void InvalidateSelection();
    void ShowSelectionStatus();

    // ---- Mouse (the drawing tools) ----
    void OnLButtonDown(Qt::KeyboardModifiers keys, const ClientPoint& point);
    void OnLButtonUp(Qt::KeyboardModifiers keys, const ClientPoint& point);
    void OnMouseMove(Qt::KeyboardModifiers keys, Qt::MouseButtons buttons, const ClientPoint& point);
    void OnLButtonDblClk(Qt::KeyboardModifiers keys, const ClientPoint& point);
    // A click beside the view or a lost focus while the mouse is kept.
    void OnCaptureLost();
    // Ends the polygon being drawn with every point it has, the moving one included.
    void EndPolygon();

    // ---- Commands ----
    // Runs a command of the mask view while it is enabled; false when it did not run: not
    // the view's, disabled, or a print command, which the view's window runs.
    bool OnCommand(int id);
    // Whether a command of the mask view is enabled (and with checked, marked); false for
    // ids that are not the view's.
    bool IsCommandEnabled(int id) const;
    bool IsCommandChecked(int id) const;
    bool IsViewCommand(int id) const;

    void OnEditSelectAll();
    void OnEditSelectNone();
    void OnEditClear();
    bool OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    void OnEditUndo();
    void OnObjectToFront();
    void OnObjectToBack();
    void OnObjectForward();
    void OnObjectBackward();
    // Modes 0 left, 1 right, 2 top, 3 bottom: to the selection's edge of that side.
    void OnAlign(int mode);
    void AlignSelection(int x, int y, int mode);
    void MakeSameSize(int mode);
    void OnGroup();
    void OnUngroup();
    void OnEditProperties();
    void OnToggleGrid();
    void OnToggleSnap();
    void OnToggleDisplayOption();
    // The distinct group ids of the selection (ids and allGrouped may be nullptr).
    int CountSelectedGroups(std::vector<uint16_t>* ids, bool* allGrouped) const;
    // The smallest left and largest upper edge of the selected objects (of one group, or
    // all for -1), from (mask width, -mask height); the other corner from (0, 0).
    MaskPoint GetSelectionTopLeft(int groupId = -1) const;
    MaskPoint GetSelectionBottomRight(int groupId = -1) const;
    // The object group dialog over the selection ("Keep displayed" of the profile).
    void ShowGroupList();
    // The objects of clipboard bytes (version 300 or 140 of the format), read for this
    // mask; false when the bytes are damaged, and then nothing is handed out.
    bool ReadClipboardObjects(const std::vector<uint8_t>& bytes, int version,
                              std::vector<std::unique_ptr<CDrawObj>>& objects);
    // Each pasted group gets a group id the mask does not use; without a free id the
    // objects of the group are pasted ungrouped.
    void RenumberPastedGroups(const std::vector<std::unique_ptr<CDrawObj>>& objects);
    MaskPoint CopyScrollPosition() const { return m_copyScrollPos; }
    // Where the next paste lands relative to the copied objects; shared by every mask of
    // the run (y upward).
    static MaskPoint PasteOffset();
    static void SetPasteOffset(const MaskPoint& offset);

    // Enabling of the commands (the dispatch asks these).
    bool CanSelectAll() const;
    bool HasSelection() const { return !m_selection.empty(); }
    bool CanPaste() const;
    bool CanUndo() const;
    // One object, or exactly one group and nothing ungrouped.
    bool CanArrange() const;
    // Two or more ungrouped objects, or two or more groups, or one group with ungrouped ones.
    bool CanAlign() const;
    // Two or more objects, none grouped.
    bool CanMakeSameSize() const;
    // Two or more objects, not all of one group.
    bool CanGroup() const;
    bool CanUngroup() const;
    // One object (its sheet), or exactly one group and nothing ungrouped (the group dialog).
    bool CanEditProperties() const;
    bool IsGridShown() const;
    bool IsSnapOn() const;
    bool IsDisplayOptionOn() const;

    // ---- Keys, paging, context menu ----
    // key is a Qt::Key; count the repeat count; autoRepeat for the repeats of a held key.
    // True when the view took the key: the arrows and Escape always, so that they never
    // scroll the window or move the focus.
    bool OnKeyDown(int key, int count, Qt::KeyboardModifiers keys);
    bool OnKeyUp(int key, bool autoRepeat, Qt::KeyboardModifiers keys);
    // Tab and Shift+Tab step the selection through the mask's objects.
    void OnTab(bool backward);
    // The popup at a client point; no point: from the keyboard, the selection stays.
    void OnContextMenu(std::optional<ClientPoint> point);
    void OnPreviousPage();
    void OnNextPage();
    bool CanPreviousPage() const;
    bool CanNextPage() const;
    // Ends what the current tool is doing (a polygon keeps all its points) and returns
    // to the select tool; the one path of the Escape key.
    void OnCancel();
    // Embeds a file the host lets the user pick (VantrelViewEmbed.cpp).
    void OnInsertObject();
    // A double click or the properties command on one object: the object opens itself (an
    // embedded item with the desktop's application, every other object with its sheet,
    // which an unlisted mask cannot give).
    void OpenObject(CDrawObj& object);

private:
    CVantrelDoc& m_document;
    MaskViewHost& m_host;
    MaskViewGroup* m_group;
    std::optional<MaskViewSettings> m_settingsOverride;

    std::vector<CDrawObj*> m_selection;
    bool m_bActive = false;
    int m_nMaskWidth = 0;
    int m_nMaskHeight = 0;
    MaskPoint m_copyScrollPos;

    // ---- Commands ----
    // Every view of the mask, this one included, takes the hint.
    void UpdateThisMasksViews(int hint = 0, const std::vector<CDrawObj*>* objects = nullptr);
    void PlacePastedObjects(std::vector<std::unique_ptr<CDrawObj>>& objects, const MaskPoint& offset);
    // An undo entry for the move, the new place and the status bar.
    void MoveObjectBy(CDrawObj& object, int dx, int dy);

    // Keys (VantrelViewKeys.cpp).
    bool IsDrawingPolygon() const;
    void MoveSelectionByKey(int dx, int dy, bool resize, Qt::KeyboardModifiers keys);
    void MoveObjectByKey(CDrawObj& object, const MaskRect& rect);
    int PageHeight() const;
    ClientPoint KeyboardMenuPoint() const;
    // Drawing and printing (VantrelViewDraw.cpp, VantrelViewPrint.cpp).
    // The mask's background, grid and objects on a painter in panel units.
    void DrawMask(QPainter& painter, const MaskRect& maskRect, bool printing);
    void DrawOutlineAndPages(QPainter& painter, const MaskRect& maskRect, const QColor& color) const;
    void DrawFooter(QPainter& painter, const QRect& drawRect, const MaskPrintPage& page,
                    const MaskPrintFooter& footer) const;
    QColor MaskBackgroundColor(bool printing) const;
    MaskDC MakeMaskDC(QPainter& painter, bool printing);
    void QueuePictureProblem(const PictureProblem& problem);
    void SettlePictureProblem(const PictureProblem& problem);
    std::vector<PictureProblem> m_pictureProblems;
    // The whole scale of the page being printed; the footer's font takes it.
    int m_nPrintScale = 1;
};

// The largest scale of an integer zoom of the mask (trunc(zoom) in window pixels): the
// margin by which the clip box and the invalidation grow.
int ZoomMargin(double zoom);
