#include "designer/objects/ui/StaticObjectSheets.h"

#include <functional>

#include <QDialog>

#include "designer/app/ui/MyPropSheet.h"
#include "designer/app/ui/ResText.h"
#include "designer/base/TextResources.h"
#include "designer/editor/DrawObj.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/VfBitmap.h"
#include "designer/model/VfText.h"
#include "designer/objects/ui/BitmapSelPage.h"
#include "designer/objects/ui/RectPage.h"
#include "designer/tags/ui/TextSelectPage.h"

namespace {

// The one state the page works on: a copy of the record's first state, or a new one.
StateList FirstStateCopy(const StateList& states)
{
    StateList copy;
    copy.push_back(std::make_unique<CStateVfObject>());
    if (!states.empty())
        copy.front()->Assign(*states.front());
    return copy;
}

// The sheet of a record's one state: the page works on a copy of the first state, which
// replaces the record's states on OK. The page is made after the sheet, so it leaves the
// sheet before the sheet goes.
template <class Record, class Page>
int RunStateSheet(CDrawObj& object, int captionId, int titleId, QWidget* parent,
                  const std::function<void(Page&, StateList&, int&)>& bind)
{
    auto* record = object.PropertiesAs<Record>();
    if (!record)
        return QDialog::Rejected;
    StateList working = FirstStateCopy(record->m_states);
    int current = 0;
    // text numbers: passed in
    CMyPropSheet sheet(captionId, parent);
    Page page;
    // text numbers: passed in
    page.setWindowTitle(ResText(static_cast<unsigned>(titleId)));
    bind(page, working, current);
    sheet.AddPage(&page, page.windowTitle());
    const int result = sheet.exec();
    if (result == QDialog::Accepted)
        record->m_states = std::move(working);
    return result;
}

}  // namespace

int RunTextSheet(CDrawObj& object, QWidget* parent)
{
    return RunStateSheet<CVfText, CTextSelectPage>(
        object, TextId(203), TextId(33069), parent, [](CTextSelectPage& page, StateList& states, int& current) {
            page.SetStates(&states, &current, {}, true, true, nullptr);
        });
}

int RunBitmapSheet(CDrawObj& object, QWidget* parent)
{
    return RunStateSheet<CVfBitmap, CBitmapSelPage>(
        object, TextId(33075), TextId(33075), parent, [](CBitmapSelPage& page, StateList& states, int& current) {
            page.SetStates(&states, &current, {}, 0, nullptr);
        });
}

int RunLineAndFillSheet(CDrawObj& object, QWidget* parent)
{
    CMyPropSheet sheet(TextId(203), parent);
    CRectPage page;
    page.m_nLineWidth = object.GetLineWidth();
    page.m_nLineColor = static_cast<int>(object.GetLineColor());
    if (object.m_nKind == ObjectKind::Line) {
        page.m_nNoFill = 1;
        page.m_bFillImpossible = 1;
    } else {
        page.m_nNoFill = object.m_bFilled ? 0 : 1;
        page.m_nFillColor = object.m_fill.color == CDrawObj::kNoColor ? 0 : static_cast<int>(object.m_fill.color);
    }
    const int shownFillColor = page.m_nFillColor;
    const int shownLineColor = page.m_nLineColor;
    sheet.AddPage(&page, page.windowTitle());
    const int result = sheet.exec();
    if (result != QDialog::Accepted)
        return result;
    // A line has no fill to choose: its flag stays as stored.
    if (!page.m_bFillImpossible)
        object.m_bFilled = page.m_nNoFill ? 0 : 1;
    object.m_bHasLine = page.m_nLineWidth > 0 ? 1 : 0;
    if (object.m_bHasLine) {
        object.m_line.widthX = page.m_nLineWidth;
        object.m_line.widthY = page.m_nLineWidth;
    }
    // Only a colour the user chose is stored: one the page could not show stays as it was.
    if (page.m_nFillColor != shownFillColor)
        object.SetFillColor(static_cast<uint32_t>(page.m_nFillColor));
    if (page.m_nLineColor != shownLineColor)
        object.SetLineColor(static_cast<uint32_t>(page.m_nLineColor));
    return result;
}
