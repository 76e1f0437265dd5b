#pragma once

#include <array>
#include <string>

#include <QWidget>

#include "designer/app/ui/MyPropSheet.h"
#include "designer/model/ReportPrinter.h"
#include "designer/settings/MaskObjectInfo.h"

class CVantrelDoc;
class QCheckBox;
class QLabel;
class QTreeWidget;

// The page of the mask information sheet: the objects of the mask in drawing order with
// the columns the user ticks (type, tag, value texts, label, caption, position, size).
// The sheet's print and page setup buttons print the mask's object table.
class CMaskInfoPage : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT
public:
    CMaskInfoPage(const CVantrelDoc& document, MaskInfoSources sources, platform::ReportPrinter* printer,
                  QWidget* parent = nullptr);

    PrintScope GetPrintScope() const override { return PrintScope::WhileActive; }
    void PageSetup() override;
    void Print() override;

    // Rebuilds columns and rows from the ticked boxes; widths stay per column kind.
    void FillList();

    QTreeWidget* List() const { return m_list; }
    QCheckBox* ColumnBox(int columnKind) const { return m_boxes[static_cast<size_t>(columnKind)]; }
    QLabel* MaskNumber() const { return m_number; }
    int ColumnWidth(int columnKind) const { return m_widths[static_cast<size_t>(columnKind)]; }

private:
    const CVantrelDoc& m_document;
    MaskInfoSources m_sources;
    platform::ReportPrinter* m_printer;
    std::string m_maskFileName;
    bool m_firstFill = true;
    std::array<int, MaskInfoColumn::Count> m_widths{};
    std::array<QCheckBox*, MaskInfoColumn::Count> m_boxes{};
    QLabel* m_number = nullptr;
    QTreeWidget* m_list = nullptr;
};

// Prints the object table of the mask as one print job on the application's printer;
// false when the print dialog was cancelled or the printer failed.
bool PrintMaskObjectTable(platform::ReportPrinter& printer, const CVantrelDoc& document,
                          const MaskInfoSources& sources);
