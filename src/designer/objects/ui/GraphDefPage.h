#pragma once

#include <cstddef>
#include <string>

#include "designer/model/StateVfObject.h"
#include "designer/objects/ui/CurveSheetPage.h"

class CGraphBlock;
class CPaletteColorButton;
class CVfCurveDiagram;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

// The curve definitions page of the curve diagram sheet: the curve archive block the
// diagram shows and, for each of the 32 curves, the block's tag it draws, its colour and
// its options. It holds the block name every other page of the sheet follows, and works
// on copies of the curves until OK.
class CGraphDefPage : public CCurveSheetPage {
    Q_OBJECT

public:
    explicit CGraphDefPage(QWidget* parent = nullptr);

    // The record, its block name and copies of its curves (padded to 32).
    void Load(CVfCurveDiagram* record);
    const std::string* BlockNamePtr() const { return &m_strBlockName; }
    StateList* WorkListPtr() { return &m_curves; }

    void OnOK() override;
    void OnCancel() override;

    // The used-tag count shown.
    int m_nUsedTags = 0;
    std::string m_strBlockName;
    StateList m_curves;

protected:
    void OnInitDialog() override;

private:
    void FillBlockCombo();
    void FillLists(bool clear);
    void RefreshUsedCount();
    void ShowCurve();
    void Assign();
    void Remove();
    void SetCurveTag(int curve, int tagLine);
    void Release(int curve, bool restore);
    void SetCurveLine(int curve, const std::string& shownName);
    void SetTagLine(int line, const std::string& name, int usedBy);
    void LineChecks(bool lineJustSet);
    void DotChecks();
    void RunArchiveSheet();
    void UpdateEnabled();
    CStateVfObject* Curve(int index) const;

    QComboBox* m_blocks;
    QListWidget* m_tags;
    QListWidget* m_curveList;
    CPaletteColorButton* m_color;
    QCheckBox* m_line;
    QCheckBox* m_step;
    QCheckBox* m_dots[9];
    QLabel* m_usedCount;
    QPushButton* m_assign;
    QPushButton* m_remove;
    CVfCurveDiagram* m_pRecord = nullptr;
    CGraphBlock* m_pBlock = nullptr;
    int m_nCurrent = 0;
    // The record's own curve count and the curves as padded: OK stores no padding the
    // user left untouched.
    size_t m_nStoredCurves = 0;
    StateList m_padded;
};
