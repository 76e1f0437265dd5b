#pragma once

#include <string>

#include "designer/objects/ui/CurveSheetPage.h"

class CGraphBlock;
class CGraphBlockPage;
class QCheckBox;
class QComboBox;
class QLabel;
class QTreeWidget;

// The mask page of the curve archive sheet, there only while the current block is an
// archive block: the mask each of the block's three archive functions opens.
class CGrBlockConfPage : public CCurveSheetPage {
    Q_OBJECT

public:
    explicit CGrBlockConfPage(CGraphBlockPage& blocks, QWidget* parent = nullptr);

    int m_nUsed = 0;
    int m_nLine = 0;

    // Handlers, for the window and for tests.
    void UsedChange(bool used);
    void MaskChange();
    void LineChange();

protected:
    void OnInitDialog() override;
    void OnActivated() override;

private:
    void ShowArchiveFunction(int line);
    void BuildLine(int line);
    void UpdateEnabled();

    QComboBox* m_masks;
    QTreeWidget* m_functions;
    QCheckBox* m_used;
    QLabel* m_functionName;
    QLabel* m_functionLabel;
    CGraphBlockPage& m_blocks;
    CGraphBlock* m_pBlock = nullptr;
};
