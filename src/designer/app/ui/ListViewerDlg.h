#pragma once

#include <array>
#include <string>
#include <vector>

#include <QStringList>

#include "designer/app/ui/ResizableDlg.h"

class QFontMetrics;
class QListWidget;
class QPainter;
class QPushButton;
class QTextEdit;

namespace platform {
class ReportPrinter;
}

// The x position of each TAB-separated segment of a line, from 0: a segment after a tab
// starts at the next tab stop (pixels) right of where the text before it ends, and past
// the last stop at the next multiple of the default tab width.
std::vector<int> TabbedSegmentPositions(const QFontMetrics& metrics, const QStringList& segments,
                                        const std::vector<int>& stops, int defaultTab);
// The width of a line drawn with those tab stops.
int TabbedTextWidth(const QFontMetrics& metrics, const QString& line, const std::vector<int>& stops, int defaultTab);
// The horizontal dialog base unit of a font (the average width of the letters A-Z and
// a-z, as dialog layouts measure it); a dialog unit is a quarter of it.
int DialogBaseUnitX(const QFontMetrics& metrics);

// A resizable viewer of a list of lines (with tab stops, printable) or of a Rich Text
// file, with an optional extra button that ends it with result 1890.
class CListViewerDlg : public CResizableDlg {
    Q_OBJECT

public:
    static constexpr int kExtraButtonResult = 1890;

    explicit CListViewerDlg(QWidget* parent = nullptr);

    // The lines, owned by the caller (mode 0).
    const std::vector<std::string>* m_pLines = nullptr;
    // The window caption when not empty.
    std::string m_strCaption;
    // The Rich Text file (mode 1).
    std::string m_strFilePath;
    int m_nHelpTopic = 900;
    // 0 lines, 1 Rich Text file.
    int m_nMode = 0;
    bool m_bExtraButton = false;
    std::string m_strExtraCaption;
    // Replaces the close button's caption when not empty.
    std::string m_strOkCaption;
    // Dialog units; all three 0 become 70, 100 and 130.
    std::array<int, 3> m_nTabStops{0, 0, 0};
    // The print settings and printer; the application's unless set.
    platform::ReportPrinter* m_pPrinter = nullptr;

    // Fills and shows the controls from the members (called when the dialog is shown).
    void OnInitDialog();
    // Prints the lines (mode 0): false when nothing was printed.
    bool OnPrint();
    // The help of topic 0x20000 + the help topic.
    void OnHelp();
    unsigned HelpContext() const { return 0x20000u + static_cast<unsigned>(m_nHelpTopic); }

    // The tab stops of the list in pixels of its font.
    std::vector<int> TabStopPixels() const;

    QListWidget* List() const { return m_list; }
    QTextEdit* RichText() const { return m_richText; }
    QPushButton* CloseButton() const { return m_close; }
    QPushButton* PrintButton() const { return m_print; }
    QPushButton* ExtraButton() const { return m_extra; }

    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void LoadRichTextFile();
    void PrintLines(platform::ReportPrinter& printer, QPainter& dc);

    QListWidget* m_list = nullptr;
    QTextEdit* m_richText = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_extra = nullptr;
    bool m_bInitialised = false;
};
