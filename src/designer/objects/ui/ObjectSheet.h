#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "designer/app/ui/MyPropSheet.h"

class CBitmapSelPage;
class CDisableObject;
class CTextSelectPage;

// The base of the property sheet of every dynamic object kind: caption 33067 + kind, OK,
// Cancel and Help, no Apply. It owns the condition page and, for the kinds whose states
// show texts or pictures, the text and bitmap pages, which the general page adds and
// removes by the display mode. The kind's sheet owns its general and further pages and
// hands them to AddPages; its EditObject fills them from the record and runs RunModal.
//
// Pages of the sheet set themselves up when first shown (OnSetActive), and only pages that
// were shown take part in OK and Cancel. A general page reads its controls into its values
// when it is left (OnKillActive) and in OnApply, so that the condition page, which reads
// the frame style and display mode through pointers, sees them fresh.
//
// The kind's case in ObjectSheetTable.cpp runs it, for example
//     case ObjectKind::Button:
//         return RunKindSheet<CButtonDlg, CVfBtn>(object, maskNumber, parent);
class CObjectSheet : public CMyPropSheet {
    Q_OBJECT

public:
    explicit CObjectSheet(int kind, QWidget* parent = nullptr);
    ~CObjectSheet() override;

    int Kind() const { return m_nKind; }

    // The number of the mask that holds the object: the usage number of its tags.
    void SetMaskNumber(uint16_t number) { m_nMaskNumber = number; }
    uint16_t GetMaskNumber() const { return m_nMaskNumber; }
    uint16_t* MaskNumberPtr() { return &m_nMaskNumber; }

    CDisableObject& DisablePage() { return *m_disablePage; }
    CTextSelectPage& TextPage() { return *m_textPage; }
    CBitmapSelPage& BitmapPage() { return *m_bitmapPage; }

    // Adds the general page, the kind's further pages and the condition page, each titled
    // by its window title. Call once, from the kind's constructor.
    void AddPages(QWidget* general, const std::vector<QWidget*>& further);
    // The pages AddPages added: a state page goes after them.
    int FixedPageCount() const { return m_nFixedPages; }
    // Kinds that keep a page of their own after the fixed ones move the state page's place.
    void SetStatePageIndex(int index) { m_nStatePageIndex = index; }
    int StatePageIndex() const { return m_nStatePageIndex < 0 ? m_nFixedPages : m_nStatePageIndex; }

    // Takes every page from the state page's place on out of the sheet; true when one of
    // them was the text or the bitmap page.
    bool RemoveStatePages();
    // Adds the text or bitmap page (or another) at the end, titled by its window title.
    void AddStatePage(QWidget* page);

    // Runs the sheet modally: QDialog::Accepted or QDialog::Rejected.
    int RunModal();

private:
    int m_nKind;
    int m_nFixedPages = 0;
    int m_nStatePageIndex = -1;
    uint16_t m_nMaskNumber = 65000;
    std::unique_ptr<CDisableObject> m_disablePage;
    std::unique_ptr<CTextSelectPage> m_textPage;
    std::unique_ptr<CBitmapSelPage> m_bitmapPage;
};

// Runs the kind's sheet on the object's record: the sheet is built with the parent, gets
// the mask number and edits the record (its EditObject). Rejected when the object holds no
// record of that class.
template <class Sheet, class Record, class Object>
int RunKindSheet(Object& object, uint16_t maskNumber, QWidget* parent)
{
    Record* record = object.template PropertiesAs<Record>();
    if (!record)
        return 0;
    Sheet sheet(parent);
    sheet.SetMaskNumber(maskNumber);
    return sheet.EditObject(*record);
}
