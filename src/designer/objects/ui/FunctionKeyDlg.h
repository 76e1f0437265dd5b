#pragma once

#include <cstdint>

#include <QStringList>

#include "designer/objects/ui/ColorSelPage.h"
#include "designer/objects/ui/FunctionKeyGeneral.h"
#include "designer/objects/ui/ObjectSheet.h"

class CDrawObj;
class CVantrelDoc;
class CVfFctKey;

// The property sheet of a function key: the general page and the condition page; the text,
// bitmap or colour page of the states follows them by the display mode.
class CFunctionKeyDlg : public CObjectSheet {
    Q_OBJECT

public:
    explicit CFunctionKeyDlg(QWidget* parent = nullptr);
    ~CFunctionKeyDlg() override;

    // The mask that holds the key decides the functions offered and lists its recipes and
    // curve diagrams; none when the key stands on no mask.
    void SetDocument(CVantrelDoc* document) { m_document = document; }
    // Fills the pages from the record and runs the sheet; OK writes the record.
    int EditObject(CVfFctKey& record);

    CFunctionKeyGeneral& General() { return m_general; }
    CColorSelPage& ColorPage() { return m_colorPage; }

private:
    CFunctionKeyGeneral m_general;
    CColorSelPage m_colorPage;
    QStringList m_colorLabels;
    std::string m_sample;
    CVantrelDoc* m_document = nullptr;
};

// The sheet of the function key object, on the mask document that holds it.
int RunFunctionKeySheet(CDrawObj& object, uint16_t maskNumber, QWidget* parent);
