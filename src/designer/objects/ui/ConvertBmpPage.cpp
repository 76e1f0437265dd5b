/*
 * Lists the pictures the masks refer to and converts them to the palette's colours. Showing the
 * page rebuilds the list from the masks; the button reads the names back out of the rows, so the
 * list itself is the work list, and hands them to ConvertProjectPictures. The progress object
 * passed along forwards to the progress window and also moves the selection down the list. A
 * factory registered with the tools sheet creates the page on the application's masks and palette.
 */
#include "designer/objects/ui/ConvertBmpPage.h"

#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "designer/app/MaskDocuments.h"
#include "designer/app/PictureImport.h"
#include "designer/app/VantrelApp.h"
#include "designer/app/ui/ArchiveText.h"
#include "designer/app/ui/MdlessSheet.h"
#include "designer/app/ui/ResText.h"
#include "designer/app/ui/WorkProgressDlg.h"
#include "designer/base/TextResources.h"

namespace {

constexpr unsigned kHelpCommandContext = 1;

// The progress of the conversion: each step selects the list entry converted next.
class ListStepProgress : public platform::Progress {
public:
    ListStepProgress(platform::Progress& window, QListWidget& list) : m_window(window), m_list(list) {}

    void SetRange(int lower, int upper) override { m_window.SetRange(lower, upper); }
    void SetStep(int step) override { m_window.SetStep(step); }
    void SetPosition(int position) override { m_window.SetPosition(position); }
    void Step() override
    {
        m_window.Step();
        // Row 0 is selected before the run starts, so the first step moves on to row 1. With three
        // rows the first two steps select rows 1 and 2; the third leaves the selection alone,
        // because 3 is not below the count.
        if (++m_done < m_list.count())
            m_list.setCurrentRow(m_done);
    }
    void SetStatusText(const std::string& text, int mode) override { m_window.SetStatusText(text, mode); }
    bool CheckCancel() override { return m_window.CheckCancel(); }

private:
    platform::Progress& m_window;
    QListWidget& m_list;
    int m_done = 0;
};

}  // namespace

CConvertBmpPage::CConvertBmpPage(MaskDocuments& masks, const CPalette& palette, QWidget* parent)
    : QWidget(parent), m_masks(masks), m_palette(palette), m_list(new QListWidget(this)), m_convert(new QPushButton(ResText(45193), this))
{
    setWindowTitle(ResText(45192));
    m_convert->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(ResText(45194), this));
    layout->addWidget(m_list, 1);
    layout->addWidget(m_convert, 0, Qt::AlignLeft);
    connect(m_convert, &QPushButton::clicked, this, &CConvertBmpPage::OnConvert);
}

void CConvertBmpPage::OnSetActive()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    m_list->clear();
    std::vector<std::string> names;
    m_masks.SearchTagUsage(nullptr, nullptr, &names, nullptr);
    // The rows hold Qt text, which ListedNames turns back into archive text in row order, the
    // order the moving selection relies on.
    for (const std::string& name : names)
        m_list->addItem(FromArchiveText(name));
    QGuiApplication::restoreOverrideCursor();
}

std::vector<std::string> CConvertBmpPage::ListedNames() const
{
    std::vector<std::string> names;
    for (int row = 0; row < m_list->count(); ++row)
        names.push_back(ToArchiveText(m_list->item(row)->text()));
    return names;
}

void CConvertBmpPage::OnConvert()
{
    // The progress window disables the whole sheet while it runs, so neither Close nor a
    // page change can end the page inside the loop; its Cancel is the only way out.
    CWorkProgressDlg progress(366);
    progress.Create(window());
    m_convert->setEnabled(false);
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
    // Holds references to the window and the list, so it must not be used after the progress
    // window is gone.
    ListStepProgress steps(progress, *m_list);
    ConvertProjectPictures(ListedNames(), PictureColorsFromPalette(m_palette), &steps);
    // Reached after a cancelled conversion as well as a finished one, so the button comes back in
    // both cases.
    m_convert->setEnabled(true);
    progress.DestroyWindow();
}

void CConvertBmpPage::OnHelp()
{
    if (CVantrelApp* app = CVantrelApp::Get())
        app->WinHelp(kHelpContext, kHelpCommandContext);
}

void RegisterBitmapConversionPage()
{
    CMdlessSheet::RegisterPage({[](CMdlessSheet& sheet) -> QWidget* {
                                    CVantrelApp* app = CVantrelApp::Get();
                                    // Without an application there are no masks or palette for the
                                    // page to refer to.
                                    if (!app)
                                        return nullptr;
                                    // The page keeps references to the masks and the palette, not
                                    // copies, so both must outlive it.
                                    auto* page = new CConvertBmpPage(app->GetMaskDocuments(), app->m_palette);
                                    sheet.m_nOkCaptionId = -1;
                                    sheet.m_nCancelCaptionId = TextId(33045);
                                    return page;
                                },
                                TextId(45192), CConvertBmpPage::kHelpContext});
}
