#pragma once

#include <string>

#include <QDialog>

class CGraphBlock;
class CNumberSpinField;
class COneTagInfo;
class QComboBox;
class QRadioButton;

// The start or stop condition of a curve archive block: a tag compared with a constant.
// It edits a copy of the block, which the caller takes over on OK.
class CGrBlockCondDlg : public QDialog {
    Q_OBJECT

public:
    // which: 0 the start, 1 the stop condition.
    CGrBlockCondDlg(CGraphBlock& copy, int which, QWidget* parent = nullptr);

    int m_nCompare = -1;
    int m_nMaximum = 1;
    int m_nMinimum = 0;
    int m_nConstant = 0;
    int m_nReserved = 0;

    // Handlers, for the window and for tests.
    void TagChosen();
    void Comparison(int compare);
    void Browse();

public slots:
    void accept() override;

private:
    void FillTags(std::string name);
    void Range(const COneTagInfo* tag);
    void Constant();
    std::string& TagName();
    int32_t& CompareWord();
    int32_t& ValueWord();

    CNumberSpinField* m_constant;
    QComboBox* m_tags;
    QRadioButton* m_compares[5];
    CGraphBlock& m_copy;
    int m_nWhich;
    int m_nUpdate = 1;
    COneTagInfo* m_pTag = nullptr;
};
