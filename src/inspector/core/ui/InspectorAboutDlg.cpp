#include "inspector/core/ui/InspectorAboutDlg.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "inspector/core/ModuleVersionInfo.h"
#include "inspector/core/RuntimeTexts.h"

namespace {

constexpr int kHalvornEdition = 4;
constexpr int kLegalFontPixels = 12;
constexpr int kIconSize = 32;

QString Text(unsigned number)
{
    return QString::fromStdString(RuntimeText(number));
}

}  // namespace

std::string CInspectorAboutDlg::FirmLine(int editionCode)
{
    return RuntimeText(editionCode == kHalvornEdition ? rtext::FirmHalvorn : rtext::FirmZembrix);
}

CInspectorAboutDlg::CInspectorAboutDlg(int editionCode, const std::string& projectText, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(Text(rtext::AboutCaption));
    auto* grid = new QGridLayout(this);
    auto* icon = new QLabel(this);
    icon->setPixmap(QApplication::windowIcon().pixmap(kIconSize, kIconSize));
    grid->addWidget(icon, 0, 0, 3, 1, Qt::AlignTop);
    // The program line ends in the word "Version", so the number follows it on the same
    // line instead of under a second "Version" label.
    grid->addWidget(new QLabel(Text(rtext::AboutProgram), this), 0, 1);
    CModuleVersionInfo version;
    m_version = new QLabel(QString::fromStdString(version.GetFileVersionText()), this);
    grid->addWidget(m_version, 0, 2);
    m_firm = new QLabel(QString::fromStdString(FirmLine(editionCode)), this);
    grid->addWidget(m_firm, 1, 1, 1, 2);
    // The project the box was opened over, with its state: the caller's text shown as it is.
    m_project = new QLabel(QString::fromStdString(projectText), this);
    grid->addWidget(m_project, 2, 1, 1, 2);
    m_legal = new QLabel(Text(rtext::LegalWarning), this);
    m_legal->setWordWrap(true);
    QFont legal(QStringLiteral("Arial"));
    legal.setPixelSize(kLegalFontPixels);
    legal.setWeight(QFont::Normal);
    m_legal->setFont(legal);
    m_legal->setMinimumWidth(m_legal->fontMetrics().averageCharWidth() * 50);
    grid->addWidget(m_legal, 3, 0, 1, 3);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(Text(rtext::OkButton), QDialogButtonBox::AcceptRole)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    grid->addWidget(buttons, 4, 0, 1, 3);
    grid->setColumnStretch(2, 1);
}
