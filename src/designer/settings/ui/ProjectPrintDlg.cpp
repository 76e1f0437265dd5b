/*
 * Lets the user choose the parts, masks and languages of the project documentation and prints
 * them. The widgets hold the state: GetChoice reads them afresh into a Documentation::Choice, and
 * the Documentation rules decide from it what is enabled and whether printing is possible. A click
 * on a box may first clear selections that have lost their use. Printing leaves the dialog open,
 * so several choices can be printed in turn.
 */
#include "designer/settings/ui/ProjectPrintDlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "designer/app/VantrelApp.h"
#include "designer/app/ui/ResText.h"
#include "designer/app/ui/WorkProgressDlg.h"
#include "designer/model/ProjectData.h"
#include "designer/model/ReportPrinter.h"
#include "designer/model/ReportPrinting.h"
#include "platform/Format.h"

namespace {

// The menu text without its access key and ellipsis, as a caption.
QString CaptionOf(const QString& menuText)
{
    // For example, "&Report..." becomes "Report". Each ampersand is removed, also a doubled one.
    QString caption = menuText;
    caption.remove(QLatin1Char('&'));
    if (caption.endsWith(QStringLiteral("...")))
        caption.chop(3);
    return caption.trimmed();
}

QListWidget* MakeList(const std::vector<std::string>& names, const QString& objectName, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(objectName);
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    for (const std::string& name : names)
        list->addItem(QString::fromStdString(name));
    return list;
}

// Gives one flag per row in row order: with only the second of three rows selected, the result is
// false, true, false.
std::vector<bool> SelectedRows(const QListWidget& list)
{
    std::vector<bool> rows(static_cast<size_t>(list.count()), false);
    for (int row = 0; row < list.count(); ++row)
        rows[static_cast<size_t>(row)] = list.item(row)->isSelected();
    return rows;
}

}  // namespace

CProjectPrintDlg::CProjectPrintDlg(Documentation::Sources sources, platform::ReportPrinter& printer, QWidget* parent)
    : QDialog(parent), m_sources(std::move(sources)), m_printer(printer)
{
    setObjectName(QStringLiteral("projectDocumentation"));
    // text numbers: 41013
    setWindowTitle(CaptionOf(ResText(kCaptionText)));
    // Comes before MaskRowNames and LanguageRowNames, which read the same m_sources further down.
    Documentation::FillRows(m_sources);

    // Without a project the palette label is formatted with an empty file name.
    const std::string palette = m_sources.project ? m_sources.project->m_paletteFile : std::string();
    // text numbers: 33159, 201, 211, 480, 214, 46720, 33114, 356, 388, 389
    const std::array<QString, kBoxCount> labels = {
        ResText(33159), ResText(201), ResText(211), ResText(480), ResText(214), ResText(46720),
        QString::fromStdString(platform::FormatText(ResText(33114).toStdString(), {palette})),
        ResText(356), ResText(388), ResText(389)};
    // The index ties a box to its label here, to its place in the layout below and to its flag in
    // GetChoice. A new or moved part has to be changed in all three places.
    for (size_t index = 0; index < kBoxCount; ++index) {
        m_boxes[index] = new QCheckBox(labels[index], this);
        m_boxes[index]->setObjectName(QStringLiteral("part%1").arg(index));
        connect(m_boxes[index], &QCheckBox::clicked, this, &CProjectPrintDlg::OnBoxClicked);
    }
    m_masks = MakeList(Documentation::MaskRowNames(m_sources), QStringLiteral("masks"), this);
    m_languages = MakeList(Documentation::LanguageRowNames(m_sources), QStringLiteral("languages"), this);
    // UpdateEnabled also uses m_print, which is created further down. No selection may change
    // before that.
    connect(m_masks, &QListWidget::itemSelectionChanged, this, &CProjectPrintDlg::UpdateEnabled);
    connect(m_languages, &QListWidget::itemSelectionChanged, this, &CProjectPrintDlg::UpdateEnabled);

    auto* grid = new QGridLayout;
    // The project parts, then the mask parts over the mask list, the text parts over the
    // language list.
    auto* projectParts = new QVBoxLayout;
    // Box 6 is the palette. It stands with the project parts although its index follows those of
    // the mask parts, 4 and 5.
    for (size_t index : {0u, 1u, 2u, 3u, 6u})
        projectParts->addWidget(m_boxes[index]);
    projectParts->addStretch();
    grid->addLayout(projectParts, 0, 0, 2, 1);
    auto* maskParts = new QVBoxLayout;
    // text numbers: 45655, 44322
    maskParts->addWidget(new QLabel(ResText(45655), this));
    maskParts->addWidget(m_masks);
    maskParts->addWidget(m_boxes[4]);
    maskParts->addWidget(m_boxes[5]);
    grid->addLayout(maskParts, 0, 1, 2, 1);
    auto* textParts = new QVBoxLayout;
    textParts->addWidget(new QLabel(ResText(44322), this));
    textParts->addWidget(m_languages);
    for (size_t index : {7u, 8u, 9u})
        textParts->addWidget(m_boxes[index]);
    grid->addLayout(textParts, 0, 2, 2, 1);

    // text numbers: 200, 33150, 774
    m_pageSetup = new QPushButton(ResText(200), this);
    m_pageSetup->setObjectName(QStringLiteral("pageSetup"));
    m_print = new QPushButton(ResText(33150), this);
    m_print->setObjectName(QStringLiteral("print"));
    auto* close = new QPushButton(ResText(774), this);
    close->setObjectName(QStringLiteral("close"));
    // With no default button, Return pressed in a list or on a box does not start the printing.
    for (QPushButton* button : {m_pageSetup, m_print, close}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(m_pageSetup, &QPushButton::clicked, this, &CProjectPrintDlg::OnPageSetup);
    connect(m_print, &QPushButton::clicked, this, &CProjectPrintDlg::OnPrint);
    connect(close, &QPushButton::clicked, this, &CProjectPrintDlg::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_pageSetup);
    buttons->addWidget(m_print);
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // Sets the first state of the lists and the print button, once all the widgets it uses exist.
    UpdateEnabled();
}

Documentation::Choice CProjectPrintDlg::GetChoice() const
{
    Documentation::Choice choice;
    // The flags stand in the order of m_boxes: box 0 is panelSettings, box 4 maskInfo, box 9
    // helpTexts. A wrong order would still compile and print the wrong parts.
    bool* flags[kBoxCount] = {&choice.panelSettings, &choice.tagList,      &choice.blockList,  &choice.passwords,
                              &choice.maskInfo,      &choice.maskGraphics, &choice.palette,    &choice.standardTexts,
                              &choice.errorTexts,    &choice.helpTexts};
    for (size_t index = 0; index < kBoxCount; ++index)
        *flags[index] = m_boxes[index]->isChecked();
    choice.masks = SelectedRows(*m_masks);
    choice.languages = SelectedRows(*m_languages);
    return choice;
}

// Lets the rules drop selections from a copy of the choice and compares it with the original. A
// list whose flags differ is cleared as a whole.
void CProjectPrintDlg::OnBoxClicked()
{
    const Documentation::Choice choice = GetChoice();
    Documentation::Choice dropped = choice;
    Documentation::DropUnusedSelections(dropped);
    if (dropped.masks != choice.masks)
        m_masks->clearSelection();
    if (dropped.languages != choice.languages)
        m_languages->clearSelection();
    // clearSelection already leads here through itemSelectionChanged, but only if something was
    // selected. This call covers the other clicks, where the box alone changes what is enabled.
    UpdateEnabled();
}

// Works out the enabled state from the widgets each time, so no separate state has to be kept in
// step. It runs after a box click and after a selection change in either list.
void CProjectPrintDlg::UpdateEnabled()
{
    const Documentation::Choice choice = GetChoice();
    m_masks->setEnabled(Documentation::IsMaskListEnabled(choice));
    m_languages->setEnabled(Documentation::IsLanguageListEnabled(choice));
    m_print->setEnabled(Documentation::CanPrint(choice));
}

void CProjectPrintDlg::OnPrint()
{
    // The choice is read once, so the check and the printing work on the same values.
    const Documentation::Choice choice = GetChoice();
    if (!Documentation::CanPrint(choice))
        return;
    CWorkProgressDlg progress(0, windowTitle());
    const bool shown = progress.Create(this);
    // If the progress window cannot be created, printing goes ahead without one and gets a null
    // pointer. The result is kept in m_lastResult.
    m_lastResult = Documentation::Print(m_printer, m_sources, choice, shown ? &progress : nullptr);
    if (shown)
        progress.DestroyWindow();
}

void CProjectPrintDlg::OnPageSetup()
{
    // Margins and paper are taken from the printer's present settings, while landscape and
    // monochrome are passed at each call.
    PageSetupDialog(m_printer, platform::PaperOrientation::Landscape, platform::PrintColorMode::Monochrome,
                    m_printer.Margins(), m_printer.Paper(), true);
}

// F1 is consumed even when there is no application object to open the help. Other keys go on to
// QDialog, where Escape closes the dialog.
void CProjectPrintDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        if (CVantrelApp* app = CVantrelApp::Get())
            app->WinHelp(kHelpContext, 1);
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
