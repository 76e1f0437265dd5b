/*
 * Lists the masks with their numbers, renumbers the chosen one and picks the start mask. The mask
 * list, the start combo box and the project's m_masks share one order, so a single index serves
 * all three. A selection in the list goes through ShowEntry into the fields and m_nEntry, which
 * the set button then uses. A new number is stored at once, while the start mask waits in the
 * combo box until the page is left.
 */
#include "designer/settings/ui/ProjSetMasks.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include "designer/app/InputClasses.h"
#include "designer/app/ui/ArchiveText.h"
#include "designer/app/ui/FilterEdit.h"
#include "designer/app/ui/ResText.h"
#include "designer/base/TextResources.h"
#include "designer/model/MaskData.h"
#include "designer/model/ProjectData.h"
#include "designer/settings/PanelSettingsRules.h"

namespace Rules = PanelSettingsRules;

namespace {

constexpr unsigned kErrorBox = platform::MessageStyle::Ok | platform::MessageStyle::IconError;

// The typed number when it is a whole number of 0 to 65535; -1 otherwise.
int TypedNumber(const QString& text)
{
    bool ok = false;
    // Empty text or anything but a whole number leaves ok false. The range is checked on the wide
    // value before it is narrowed to int: "65535" gives 65535, "65536" gives -1.
    const qlonglong value = text.trimmed().toLongLong(&ok);
    return ok && value >= 0 && value <= Rules::kMaxTypedMaskNumber ? static_cast<int>(value) : -1;
}

}  // namespace

CProjSetMasks::CProjSetMasks(PanelSettingsContext context, QWidget* parent)
    : QWidget(parent), m_context(std::move(context))
{
    setObjectName(QStringLiteral("maskNumberPage"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("1460"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("1237"));
    m_name->setReadOnly(true);
    m_number = new CFilterEdit(this);
    m_number->setObjectName(QStringLiteral("1462"));
    m_number->SetInputClass(InputClass::Digits);
    // Five places are needed for 65535 but also admit 99999, which TypedNumber turns down.
    m_number->setMaxLength(5);
    m_set = new QPushButton(ResText(46422), this);
    m_set->setObjectName(QStringLiteral("1542"));
    m_set->setAutoDefault(false);
    m_start = new QComboBox(this);
    m_start->setObjectName(QStringLiteral("1459"));
    m_orphan = new QLabel(this);
    m_orphan->setWordWrap(true);
    m_orphan->hide();

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(ResText(349), this), 0, 0, 1, 3);
    grid->addWidget(m_list, 1, 0, 1, 3);
    grid->addWidget(new QLabel(ResText(46420), this), 2, 0);
    grid->addWidget(m_name, 2, 1, 1, 2);
    grid->addWidget(new QLabel(ResText(46421), this), 3, 0);
    grid->addWidget(m_number, 3, 1);
    grid->addWidget(m_set, 3, 2);
    grid->addWidget(new QLabel(ResText(350), this), 4, 0);
    grid->addWidget(m_start, 4, 1, 1, 2);
    grid->addWidget(m_orphan, 5, 0, 1, 3);
    grid->setColumnStretch(1, 1);

    m_name->installEventFilter(this);
    m_number->installEventFilter(this);
    connect(m_list, &QListWidget::currentRowChanged, this, &CProjSetMasks::OnListSelection);
    // textEdited comes only from typing, so the setText calls on this page do not enable the
    // button.
    connect(m_number, &QLineEdit::textEdited, this, [this] { m_set->setEnabled(m_list->currentRow() >= 0); });
    connect(m_set, &QPushButton::clicked, this, &CProjSetMasks::OnSetNumber);
    connect(m_start, &QComboBox::activated, this, [this] { m_bStartChosen = true; });
}

// Refills the rows after a renumbering and puts the selection back on the same row. Without the
// blocker, clear() would report that no row is current, and OnListSelection would empty the fields
// and set m_nEntry to -1. At the first fill the row is -1 and none is selected.
void CProjSetMasks::FillList()
{
    const QSignalBlocker blocker(m_list);
    const int row = m_list->currentRow();
    m_list->clear();
    for (const auto& mask : m_context.project->m_masks)
        m_list->addItem(FromArchiveText(mask->m_fileName) + QStringLiteral("\t") + QString::number(mask->m_maskId));
    m_list->setCurrentRow(row);
}

// Makes the entry the one that OnSetNumber works on. The index is used unchecked, so callers pass
// a valid row or -1. With -1 the name is emptied and the number field is disabled.
void CProjSetMasks::ShowEntry(int entry)
{
    m_nEntry = entry;
    if (entry >= 0) {
        const CMaskData& mask = *m_context.project->m_masks[static_cast<size_t>(entry)];
        m_name->setText(FromArchiveText(mask.m_fileName));
        m_number->setText(QString::number(mask.m_maskId));
    } else {
        m_name->clear();
        m_number->setText(QString::number(Rules::kNoStartMask));
    }
    m_number->setEnabled(entry >= 0);
}

void CProjSetMasks::OnInitDialog()
{
    const CProjectData& project = *m_context.project;
    FillList();
    {
        // Adding the first item to an empty combo box makes it current. The branch without a start
        // mask below therefore sets the index back to -1, or the first mask would appear as the
        // start mask.
        const QSignalBlocker blocker(m_start);
        for (const auto& mask : project.m_masks)
            m_start->addItem(FromArchiveText(mask->m_fileName));
    }
    int startEntry = -1;
    std::string name;
    // startEntry receives the position in the mask list, which is also the row in both widgets. It
    // is used only when the lookup succeeds.
    if (project.m_projInfo.m_startMask != Rules::kNoStartMask
        && project.GetMaskNameById(&name, project.m_projInfo.m_startMask, &startEntry)) {
        m_start->setCurrentIndex(startEntry);
        // The selection signal is held back here, and ShowEntry is called directly instead.
        const QSignalBlocker blocker(m_list);
        m_list->setCurrentRow(startEntry);
        ShowEntry(startEntry);
    } else {
        m_start->setCurrentIndex(-1);
        m_nEntry = -1;
        m_name->clear();
        m_number->setText(QStringLiteral("-1"));
        m_number->setEnabled(false);
    }
    if (Rules::StartMaskIsOrphan(project)) {
        m_orphan->setText(QString::fromStdString(FormatResString(46423, {project.m_projInfo.m_startMask})));
        m_orphan->show();
    }
    m_set->setEnabled(false);
}

void CProjSetMasks::OnSetActive()
{
    if (!m_bInitialised) {
        m_bInitialised = true;
        OnInitDialog();
    }
}

// The rows are the mask list in its order: the row is the entry, also where two masks'
// names differ only in case.
void CProjSetMasks::OnListSelection()
{
    const int row = m_list->currentRow();
    const bool valid = row >= 0 && static_cast<size_t>(row) < m_context.project->m_masks.size();
    ShowEntry(valid ? row : -1);
    m_set->setEnabled(false);
}

// Checks the typed number, lets the rules apply it and shows the number they return, which may
// differ from the typed one. When the result says taken, the list is not refilled and the button
// stays enabled for another try.
void CProjSetMasks::OnSetNumber()
{
    if (m_nEntry < 0)
        return;
    const int typed = TypedNumber(m_number->text());
    // An invalid entry stays in the field and gets the focus back, so that it can be corrected.
    if (typed < 0) {
        MessageBoxById(46424, {0, Rules::kMaxTypedMaskNumber}, kErrorBox);
        m_number->setFocus();
        return;
    }
    const Rules::MaskNumberResult result = Rules::SetMaskNumber(*m_context.project, static_cast<size_t>(m_nEntry), typed);
    m_number->setText(QString::number(result.number));
    if (result.taken)
        return;
    m_context.Changed(result.applied);
    FillList();
    m_set->setEnabled(false);
}

// Enter or Escape in a field of the page moves the focus to the sheet's first button and
// goes no further: Escape there does not end the sheet.
bool CProjSetMasks::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            if (auto* sheet = qobject_cast<CMyPropSheet*>(window()))
                if (QPushButton* button = sheet->GetButton(CMyPropSheet::Place::Ok))
                    button->setFocus();
            // The key is consumed even when the window is not a property sheet or has no such
            // button.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Stores the start mask by the name shown in the combo box, and only after a pick by the user.
// Leaving is never refused.
bool CProjSetMasks::OnKillActive()
{
    if (m_bInitialised && m_bStartChosen)
        m_context.Changed(Rules::StoreStartMask(*m_context.project, ToArchiveText(m_start->currentText())));
    return true;
}
