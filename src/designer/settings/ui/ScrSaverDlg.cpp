/*
 * Edits the screen saver values of several records in one dialog. Build connects the controls
 * before Load fills them, so m_guard is 0 during Load to keep the filling from counting as input.
 * The handlers work on m_values and the controls and note each touched value in m_changeBits. Only
 * accept passes the values and these bits on to be written into the records.
 */
#include "designer/settings/ui/ScrSaverDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "designer/app/InputClasses.h"
#include "designer/app/ui/BackColorComboBox.h"
#include "designer/app/ui/FilterEdit.h"
#include "designer/app/ui/ResText.h"
#include "designer/base/TextResources.h"
#include "designer/settings/ui/SwitchCheckBox.h"

namespace Change = MaskSetRules::SaverChange;

// The environment is kept by reference and the records by bare pointer, so both must outlive the
// dialog.
CScrSaverDlg::CScrSaverDlg(std::vector<CMaskSettingsEntry*> records, const MaskSetEnvironment& environment,
                           QWidget* parent)
    : QDialog(parent), m_records(std::move(records)), m_environment(environment)
{
    setObjectName(QStringLiteral("screenSaverDialog"));
    Build();
    Load();
}

void CScrSaverDlg::Build()
{
    // text numbers: 46700-46705
    setWindowTitle(ResText(46700));
    auto* grid = new QGridLayout;
    m_firstOn = new CSwitchCheckBox(ResText(46701), this);
    m_firstOn->setObjectName(QStringLiteral("firstOn"));
    m_firstLabel = new QLabel(ResText(46702), this);
    m_firstTime = new CFilterEdit(this);
    m_firstTime->setObjectName(QStringLiteral("firstTime"));
    m_firstUnit = new QLabel(ResText(46703), this);
    m_targetOn = new CSwitchCheckBox(ResText(46705), this);
    m_targetOn->setObjectName(QStringLiteral("targetOn"));
    m_target = new CBackColorComboBox(this);
    m_target->setObjectName(QStringLiteral("targetMask"));
    m_secondOn = new CSwitchCheckBox(ResText(46704), this);
    m_secondOn->setObjectName(QStringLiteral("secondOn"));
    m_secondLabel = new QLabel(ResText(46702), this);
    m_secondTime = new CFilterEdit(this);
    m_secondTime->setObjectName(QStringLiteral("secondTime"));
    m_secondUnit = new QLabel(ResText(46703), this);
    grid->addWidget(m_firstOn, 0, 0, 1, 3);
    grid->addWidget(m_firstLabel, 1, 0);
    grid->addWidget(m_firstTime, 1, 1);
    grid->addWidget(m_firstUnit, 1, 2);
    grid->addWidget(m_targetOn, 2, 0, 1, 3);
    grid->addWidget(m_target, 3, 0, 1, 3);
    grid->addWidget(m_secondOn, 4, 0, 1, 3);
    grid->addWidget(m_secondLabel, 5, 0);
    grid->addWidget(m_secondTime, 5, 1);
    grid->addWidget(m_secondUnit, 5, 2);
    // Four digits leave room for 1000; 1001 to 9999 can still be typed and are refused in
    // OnTimeEdited.
    for (CFilterEdit* edit : {m_firstTime, m_secondTime}) {
        edit->SetInputClass(InputClass::Digits);
        edit->setMaxLength(4);
    }
    auto* buttons = new QDialogButtonBox(this);
    // text numbers: 419, 1594
    buttons->addButton(ResText(419), QDialogButtonBox::AcceptRole);
    buttons->addButton(ResText(1594), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);

    connect(m_firstOn, &QCheckBox::clicked, this, [this] { OnSwitchClicked(m_firstOn, Change::FirstOn); });
    connect(m_secondOn, &QCheckBox::clicked, this, [this] { OnSwitchClicked(m_secondOn, Change::SecondOn); });
    connect(m_targetOn, &QCheckBox::clicked, this, [this] { OnSwitchClicked(m_targetOn, Change::TargetOn); });
    // textChanged, unlike the clicked and activated signals used here, also fires for setText.
    // Load therefore passes through OnTimeEdited too.
    connect(m_firstTime, &QLineEdit::textChanged, this,
            [this] { OnTimeEdited(m_firstTime, &m_values.firstTime, Change::FirstTime); });
    connect(m_secondTime, &QLineEdit::textChanged, this,
            [this] { OnTimeEdited(m_secondTime, &m_values.secondTime, Change::SecondTime); });
    connect(m_target, qOverload<int>(&QComboBox::activated), this, [this] { OnTargetChosen(); });
}

void CScrSaverDlg::MarkUndecided(QWidget* control, bool undecided)
{
    if (auto* edit = qobject_cast<CFilterEdit*>(control)) {
        edit->SetColorMode(undecided ? 2 : 0);
        edit->SetFlag(undecided ? 1 : 0);
    } else if (auto* combo = qobject_cast<CBackColorComboBox*>(control)) {
        combo->SetColorMode(undecided ? 2 : 0);
        combo->SetFlag(undecided ? 1 : 0);
    }
    // The state is also kept as a dynamic property, which can be read from a plain QWidget.
    control->setProperty("undecided", undecided);
}

void CScrSaverDlg::Load()
{
    m_guard = 0;
    for (const std::string& name : m_environment.screenMaskNames)
        m_target->addItem(QString::fromStdString(name));
    m_target->setCurrentIndex(-1);
    m_values = MaskSetRules::LoadSaverValues(m_records);
    m_firstOn->SetState(m_values.firstOn);
    m_secondOn->SetState(m_values.secondOn);
    m_targetOn->SetState(m_values.targetOn);
    m_firstTime->setText(QString::number(m_values.firstTime));
    m_secondTime->setText(QString::number(m_values.secondTime));
    MarkUndecided(m_firstTime, m_values.firstTimeUndecided);
    MarkUndecided(m_secondTime, m_values.secondTimeUndecided);
    MarkUndecided(m_target, m_values.targetUndecided);
    std::string name;
    // The target is selected only if the records have one and its key yields a name.
    // MatchFixedString ignores case, and a name missing from the list gives -1, which leaves the
    // combo without a selection.
    if (m_values.targetKey != CMaskSettingsEntry::kNoMask && m_environment.maskNameByKey &&
        m_environment.maskNameByKey(m_values.targetKey, &name))
        m_target->setCurrentIndex(m_target->findText(QString::fromStdString(name), Qt::MatchFixedString));
    UpdateControls();
    // From here on a changed time is the user's and sets its bit.
    m_guard = 1;
}

// An undecided box, state 2, counts as on here, so the fields that depend on it can be edited.
void CScrSaverDlg::UpdateControls()
{
    const bool first = m_firstOn->State() != 0;
    const bool second = m_secondOn->State() != 0;
    for (QWidget* control : {static_cast<QWidget*>(m_firstTime), static_cast<QWidget*>(m_firstLabel),
                             static_cast<QWidget*>(m_firstUnit)})
        control->setEnabled(first);
    for (QWidget* control : {static_cast<QWidget*>(m_secondTime), static_cast<QWidget*>(m_secondLabel),
                             static_cast<QWidget*>(m_secondUnit)})
        control->setEnabled(second);
    m_target->setEnabled(m_targetOn->State() != 0);
}

void CScrSaverDlg::OnSwitchClicked(CSwitchCheckBox* box, int bit)
{
    // A click never leaves a box undecided.
    if (box->State() == 2)
        box->SetState(0);
    // The bit stays set even if further clicks bring the box back to its first state: the value
    // then still counts as touched.
    m_changeBits |= bit;
    UpdateControls();
}

// The value points into m_values and holds the last number accepted, which is also the one
// restored after a refusal.
void CScrSaverDlg::OnTimeEdited(CFilterEdit* edit, int* value, int bit)
{
    int number = 0;
    if (!MaskSetRules::ParseSaverTime(edit->text().toStdString(), &number)) {
        // Above 1000 is refused as it is typed: the last good time comes back.
        const QSignalBlocker blocker(edit);
        // Typing a 5 after 100 gives 1005, which is refused, and 100 is shown again. The number,
        // its bit and the undecided mark stay as they were, and the blocked signals keep this
        // setText from calling the slot again.
        edit->setText(QString::number(*value));
        return;
    }
    *value = number;
    // During Load the number is taken over, but neither the bit nor the undecided mark may change.
    if (m_guard != 1)
        return;
    m_changeBits |= bit;
    MarkUndecided(edit, false);
}

void CScrSaverDlg::OnTargetChosen()
{
    MarkUndecided(m_target, false);
    const std::string name = m_target->currentText().toStdString();
    // Without a lookup function the target becomes kNoMask, and the bit is set all the same.
    m_values.targetKey =
        m_environment.maskKeyByName ? m_environment.maskKeyByName(name) : CMaskSettingsEntry::kNoMask;
    m_changeBits |= Change::Target;
}

// The switches are read only now, while the times and the target key were kept current by their
// handlers. An untouched undecided box hands over its state without its bit. The records are
// written before QDialog::accept ends the dialog, so a caller that sees Accepted finds them up to
// date.
void CScrSaverDlg::accept()
{
    m_values.firstOn = m_firstOn->State();
    m_values.secondOn = m_secondOn->State();
    m_values.targetOn = m_targetOn->State();
    MaskSetRules::ApplySaverValues(m_records, m_values, m_changeBits, m_environment.maskNameByKey);
    QDialog::accept();
}
