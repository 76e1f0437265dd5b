/*
 * Edits the settings of one mask in a working copy, m_values, and writes them to the record only
 * when OK passes every check. Load fills the copy from the first flagged record and shows it in
 * the controls; the handlers keep copy and controls in step and note each touched setting in
 * m_changeBits. accept tests the copy against the panel, the printable width and the mask's
 * document, then hands values and bits to ApplyMaskSetValues. A document fetched for a check is
 * given back through releaseDocument, if that is set, before the fetching function ends.
 */
#include "designer/settings/ui/MaskSetDlg.h"

#include <cstdio>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "designer/app/ui/PaletteColorButton.h"
#include "designer/app/ui/ResText.h"
#include "designer/base/TextResources.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/model/ModelContext.h"
#include "designer/transfer/PrinterDefFile.h"
#include "platform/MessageSink.h"

namespace Change = MaskSetRules::MaskChange;

namespace {

// The default grey shown for a mask without background colour.
constexpr uint32_t kNoColorGrey = 0xC0C0C0;

// The validator keeps letters out, but an empty field or a lone minus sign can stand while typing;
// TakeValues reads either as 0.
QLineEdit* NumberEdit(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setValidator(new QIntValidator(-99999, 999999, edit));
    return edit;
}

}  // namespace

// Build comes first because Load fills the widgets it creates. The environment is kept by
// reference and must outlive the dialog.
CMaskSetDlg::CMaskSetDlg(std::vector<CMaskSettingsEntry*> records, const MaskSetEnvironment& environment,
                         QWidget* parent)
    : QDialog(parent), m_records(std::move(records)), m_environment(environment)
{
    setObjectName(QStringLiteral("maskSettingsDialog"));
    Build();
    Load();
}

void CMaskSetDlg::Build()
{
    // text numbers: 46709-46719, 816-818
    setWindowTitle(ResText(46709));
    auto* form = new QFormLayout;
    auto* kinds = new QButtonGroup(this);
    auto* kindRow = new QHBoxLayout;
    // One index serves as button id, stored kind and text offset: kind 2 is button 2 with text
    // 818.
    for (int kind = 0; kind < 3; ++kind) {
        // text numbers: 816-818
        m_kinds[kind] = new QRadioButton(ResText(816 + static_cast<unsigned>(kind)), this);
        m_kinds[kind]->setObjectName(QStringLiteral("kind%1").arg(kind));
        kinds->addButton(m_kinds[kind], kind);
        kindRow->addWidget(m_kinds[kind]);
        // clicked comes from the user's action and not from setChecked, so ShowValues can set the
        // buttons without running OnKindClicked again.
        connect(m_kinds[kind], &QRadioButton::clicked, this, [this, kind] { OnKindClicked(kind); });
    }
    form->addRow(kindRow);
    m_color = new CPaletteColorButton(this);
    m_color->setObjectName(QStringLiteral("backColor"));
    m_noColor = new QCheckBox(ResText(46710), this);
    m_noColor->setObjectName(QStringLiteral("noColor"));
    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(m_color);
    colorRow->addWidget(m_noColor);
    form->addRow(ResText(46711), colorRow);
    m_resolutions = new QListWidget(this);
    m_resolutions->setObjectName(QStringLiteral("resolutions"));
    m_resolutions->setFlow(QListView::TopToBottom);
    m_resolutions->setWrapping(true);
    m_resolutions->setGridSize(QSize(55 * 2, 18));
    form->addRow(ResText(46712), m_resolutions);
    m_width = NumberEdit(this, "width");
    m_height = NumberEdit(this, "height");
    form->addRow(ResText(46713), m_width);
    form->addRow(ResText(46714), m_height);
    m_formats = new QComboBox(this);
    m_formats->setObjectName(QStringLiteral("printFormat"));
    m_formFeed = new QCheckBox(ResText(46716), this);
    m_formFeed->setObjectName(QStringLiteral("formFeed"));
    m_factor = NumberEdit(this, "printFactor");
    m_printedHeight = new QLabel(this);
    m_printedHeight->setObjectName(QStringLiteral("printedHeight"));
    m_printedWidth = new QLabel(this);
    m_printedWidth->setObjectName(QStringLiteral("printedWidth"));
    auto* formatLabel = new QLabel(ResText(46715), this);
    auto* factorLabel = new QLabel(ResText(46717), this);
    auto* heightLabel = new QLabel(ResText(46718), this);
    auto* widthLabel = new QLabel(ResText(46719), this);
    form->addRow(formatLabel, m_formats);
    form->addRow(factorLabel, m_factor);
    form->addRow(heightLabel, m_printedHeight);
    form->addRow(widthLabel, m_printedWidth);
    form->addRow(m_formFeed);
    // The labels are in the list too, so UpdateControls hides whole form rows and leaves no
    // heading without its field.
    m_printControls = {m_formats, m_formFeed, m_factor,     m_printedHeight, m_printedWidth,
                       formatLabel, factorLabel, heightLabel, widthLabel};
    auto* buttons = new QDialogButtonBox(this);
    // text numbers: 419, 1594
    buttons->addButton(ResText(419), QDialogButtonBox::AcceptRole);
    buttons->addButton(ResText(1594), QDialogButtonBox::RejectRole);
    // accept is virtual, so this connection runs the checks of CMaskSetDlg::accept before the
    // dialog can close.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    // Only a confirmed pick counts as a change. The new index stays in the button until TakeValues
    // reads it.
    connect(m_color, &QAbstractButton::clicked, this, [this] {
        int index = m_color->GetColorIndex();
        if (m_color->PickColor(&index, nullptr)) {
            m_color->SetColorIndex(index);
            m_changeBits |= Change::Color;
        }
    });
    connect(m_noColor, &QCheckBox::clicked, this, [this] {
        m_changeBits |= Change::Color;
        UpdateControls();
    });
    connect(m_resolutions, &QListWidget::itemClicked, this, [this] { OnResolutionChosen(); });
    // textEdited is not sent for setText, so sizes written by ShowValues or OnResolutionChosen
    // neither clear the list selection nor set the size bit here.
    connect(m_width, &QLineEdit::textEdited, this, [this] {
        m_resolutions->clearSelection();
        m_changeBits |= Change::Size;
        TakeValues();
        UpdatePrintedTexts();
    });
    connect(m_height, &QLineEdit::textEdited, this, [this] {
        m_resolutions->clearSelection();
        m_changeBits |= Change::Size;
        TakeValues();
        UpdatePrintedTexts();
    });
    connect(m_factor, &QLineEdit::textEdited, this, [this] {
        m_changeBits |= Change::PrintFactor;
        TakeValues();
        UpdatePrintedTexts();
    });
    // activated reports the user's choices only; setCurrentIndex in Load does not trigger it.
    connect(m_formats, qOverload<int>(&QComboBox::activated), this, &CMaskSetDlg::OnFormatChosen);
    connect(m_formFeed, &QCheckBox::clicked, this, [this] { m_changeBits |= Change::FormFeed; });
}

void CMaskSetDlg::Load()
{
    m_filling = true;
    for (const std::string& text : m_environment.resolutions)
        m_resolutions->addItem(QString::fromStdString(text));
    // Adds an item for each format whatever the parser returns, so the combo index stays equal to
    // the index in printFormats. The parser gets the position counted from 1.
    for (size_t i = 0; i < m_environment.printFormats.size(); ++i) {
        int resolution = 0, width = 0;
        std::string display;
        ParsePrintFormat(m_environment.printFormats[i], &resolution, &width, static_cast<int>(i) + 1, &display);
        m_formats->addItem(QString::fromStdString(display));
    }
    // Only the first flagged record is edited, even if several are flagged. With none flagged
    // m_record stays null, and accept has nothing to write to.
    for (CMaskSettingsEntry* record : m_records)
        if (record->m_settingsSelected) {
            m_record = record;
            break;
        }
    if (m_record) {
        m_values = MaskSetRules::ValuesOf(*m_record);
        // A format number outside the list shows an empty combo box and leaves m_resolution at 150
        // and m_printableWidth at 0.
        if (m_values.printFormat >= 0 && m_values.printFormat < m_formats->count()) {
            m_formats->setCurrentIndex(m_values.printFormat);
            ParsePrintFormat(m_environment.printFormats[static_cast<size_t>(m_values.printFormat)], &m_resolution,
                             &m_printableWidth, m_values.printFormat + 1, nullptr);
        } else {
            m_formats->setCurrentIndex(-1);
        }
    }
    // The button holds a palette index, so the grey is replaced by its nearest palette entry.
    // TakeValues later reads that index into backColor even while noColor is set.
    if (m_values.noColor)
        m_color->SetColorIndex(GetModelContext().GetNearestPaletteColor(kNoColorGrey));
    else
        m_color->SetColorIndex(m_values.backColor);
    ShowValues();
    SelectSizeText();
    UpdatePrintedTexts();
    // Must follow ShowValues, because the colour button is enabled by the state of the check box
    // and not by m_values.
    UpdateControls();
    m_filling = false;
}

void CMaskSetDlg::ShowValues()
{
    // The buttons form an exclusive group, in which Qt ignores unchecking the checked one; it goes
    // off when the button of the current kind is checked.
    for (int kind = 0; kind < 3; ++kind)
        m_kinds[kind]->setChecked(m_values.kind == kind);
    m_noColor->setChecked(m_values.noColor);
    m_width->setText(QString::number(m_values.width));
    m_height->setText(QString::number(m_values.height));
    m_factor->setText(QString::number(m_values.printFactor));
    m_formFeed->setChecked(m_values.formFeed);
}

// Reads every setting except the print format, which OnFormatChosen stores itself. If no kind
// button is checked, the old kind stays.
void CMaskSetDlg::TakeValues()
{
    for (int kind = 0; kind < 3; ++kind)
        if (m_kinds[kind]->isChecked())
            m_values.kind = kind;
    m_values.noColor = m_noColor->isChecked();
    m_values.backColor = m_color->GetColorIndex();
    m_values.width = m_width->text().toInt();
    m_values.height = m_height->text().toInt();
    m_values.printFactor = m_factor->text().toInt();
    m_values.formFeed = m_formFeed->isChecked();
}

void CMaskSetDlg::UpdatePrintedTexts()
{
    // The print factor goes into the height only; the width is passed with a factor of 1.
    m_printedHeight->setText(QString::fromStdString(MaskSetRules::FormatPrintLength(
        m_values.height, m_values.printFactor, m_resolution, m_environment.german)));
    m_printedWidth->setText(QString::fromStdString(
        MaskSetRules::FormatPrintLength(m_values.width, 1, m_resolution, m_environment.german)));
}

void CMaskSetDlg::SelectSizeText()
{
    // The whole text has to match: 640 and 480 look for "640 x 480". A size not in the list leaves
    // nothing selected.
    const QString text = QStringLiteral("%1 x %2").arg(m_values.width).arg(m_values.height);
    const auto found = m_resolutions->findItems(text, Qt::MatchExactly);
    m_resolutions->clearSelection();
    if (!found.isEmpty())
        found.front()->setSelected(true);
}

void CMaskSetDlg::UpdateControls()
{
    // Print masks get free number fields for their size; the other kinds choose from the
    // resolution list, and their size fields are disabled.
    const bool printMask = m_values.kind == MaskSetRules::kPrintMask;
    m_width->setEnabled(printMask);
    m_height->setEnabled(printMask);
    m_color->setEnabled(!m_noColor->isChecked());
    for (QWidget* control : m_printControls)
        control->setVisible(printMask);
    m_resolutions->setVisible(!printMask);
}

void CMaskSetDlg::OnKindClicked(int kind)
{
    // Must be read before TakeValues: the clicked button is already checked by then, so TakeValues
    // would overwrite the old kind with the new one.
    const int previous = m_values.kind;
    TakeValues();
    m_values.kind = kind;
    CVantrelDoc* document =
        m_record && m_environment.fetchDocument ? m_environment.fetchDocument(m_record->m_maskName) : nullptr;
    // Without the mask's document the kind shows but is not stored.
    if (document) {
        // The objects say in a box why they cannot stay on that kind of mask.
        if (document->CheckObjectsForPanel(nullptr, kind, true))
            m_changeBits |= Change::Kind;
        else
            m_values.kind = previous;
        // Tests the kind left after the check above, so a refused change is judged by the previous
        // kind.
        if (m_values.kind == 0 || m_values.kind == 1) {
            const MaskSetRules::MaskSetValues before = m_values;
            MaskSetRules::FitToPanel(m_values, m_environment.panelWidth, m_environment.panelHeight);
            // A size lowered here is stored with the kind.
            if (before.width != m_values.width || before.height != m_values.height)
                m_changeBits |= Change::Size;
            if (before.printFactor != m_values.printFactor)
                m_changeBits |= Change::PrintFactor;
        }
        if (m_environment.releaseDocument)
            m_environment.releaseDocument(document);
    }
    // Also moves the radio buttons back to the previous kind if the objects refused the new one.
    ShowValues();
    SelectSizeText();
    UpdatePrintedTexts();
    UpdateControls();
}

void CMaskSetDlg::OnResolutionChosen()
{
    QListWidgetItem* item = m_resolutions->currentItem();
    int width = 0, height = 0;
    // Both numbers are needed: "800 x 600" yields 2 matches and sets the size, while an entry
    // without two numbers clears the selection and keeps the old size.
    if (item && std::sscanf(item->text().toLatin1().constData(), "%d x %d", &width, &height) == 2) {
        m_values.width = width;
        m_values.height = height;
        m_width->setText(QString::number(width));
        m_height->setText(QString::number(height));
        m_changeBits |= Change::Size;
        UpdatePrintedTexts();
    } else {
        m_resolutions->clearSelection();
    }
}

void CMaskSetDlg::OnFormatChosen(int index)
{
    if (index < 0 || index >= static_cast<int>(m_environment.printFormats.size()))
        return;
    int resolution = 0, width = 0;
    // Parses into locals first, so a format that cannot be read leaves resolution, printable width
    // and change bits as they were.
    if (!ParsePrintFormat(m_environment.printFormats[static_cast<size_t>(index)], &resolution, &width, index + 1,
                          nullptr))
        return;
    m_resolution = resolution;
    m_printableWidth = width;
    m_values.printFormat = index;
    m_changeBits |= Change::PrintFormat;
    TakeValues();
    UpdatePrintedTexts();
}

// All faults share one message; the focus shows which field is meant. With a null focus only the
// message appears, and text is selected only in line edits, not in the combo box.
void CMaskSetDlg::Refuse(QWidget* focus)
{
    // text numbers: 537
    MessageBoxById(537, std::string(), platform::MessageStyle::Ok | platform::MessageStyle::IconError);
    if (!focus)
        return;
    focus->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(focus))
        edit->selectAll();
}

void CMaskSetDlg::accept()
{
    // Needed because the handlers for colour and form feed only set change bits and leave m_values
    // behind the controls.
    TakeValues();
    MaskSetRules::MaskSetContext context;
    CVantrelDoc* document =
        m_record && m_environment.fetchDocument ? m_environment.fetchDocument(m_record->m_maskName) : nullptr;
    // The current size and the object count can only come from the document; haveDocument tells
    // the rules whether they were filled in.
    if (document) {
        context.haveDocument = true;
        uint16_t statics = 0, dynamics = 0;
        context.hasObjects = document->CountObjects(&statics, &dynamics) > 0;
        document->GetMaskSize(&context.currentWidth, &context.currentHeight);
    }
    context.panelWidth = m_environment.panelWidth;
    context.panelHeight = m_environment.panelHeight;
    context.printableWidth = m_printableWidth;
    bool refused = false;
    // The question of the objects outside is asked once; nothing goes yet.
    if (MaskSetRules::ShrinksMaskWithObjects(m_values, context) &&
        !document->RemoveObjectsOutside(m_values.width, m_values.height, true, false, true))
        refused = true;
    // Skipped after a declined question, so the user does not get an error message on top of it.
    if (!refused) {
        switch (MaskSetRules::CheckMaskSetValues(m_values, context)) {
        case MaskSetRules::MaskSetFault::None:
            break;
        case MaskSetRules::MaskSetFault::PanelSize:
            Refuse(nullptr);
            refused = true;
            break;
        case MaskSetRules::MaskSetFault::PrintFormat:
            Refuse(m_formats);
            refused = true;
            break;
        case MaskSetRules::MaskSetFault::Width:
            Refuse(m_width);
            refused = true;
            break;
        case MaskSetRules::MaskSetFault::Height:
            Refuse(m_height);
            refused = true;
            break;
        case MaskSetRules::MaskSetFault::PrintFactor:
            Refuse(m_factor);
            refused = true;
            break;
        }
    }
    // Stands before the return for refused values, so the document is given back on both ways out.
    if (document && m_environment.releaseDocument)
        m_environment.releaseDocument(document);
    if (refused)
        return;
    // The change bits go along with the values, so the rules can tell touched settings from
    // untouched ones.
    if (m_record)
        MaskSetRules::ApplyMaskSetValues(*m_record, m_values, m_changeBits);
    // Reached only with accepted values; this closes the dialog with the Accepted result on which
    // the calling page rewrites its rows.
    QDialog::accept();
}
