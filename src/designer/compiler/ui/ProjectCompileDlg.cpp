#include "designer/compiler/ui/ProjectCompileDlg.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>

#include "designer/base/TextResources.h"

namespace {

constexpr int kMargin = 8;
constexpr int kButtonWidth = 90;
constexpr int kButtonHeight = 24;
constexpr int kListWidth = 520;
constexpr int kListHeight = 300;
// A TAB of the log shows as this many blanks.
constexpr int kTabBlanks = 4;

QString ShownText(const std::string& line)
{
    QString text = QString::fromStdString(line);
    text.replace(QLatin1Char('\t'), QString(kTabBlanks, QLatin1Char(' ')));
    return text;
}

QPushButton* MakeButton(QWidget* parent, unsigned textId, const char* id, int x, int y)
{
    // text numbers: passed in
    auto* button = new QPushButton(QString::fromStdString(LoadResString(textId)), parent);
    button->setObjectName(QLatin1String(id));
    button->setGeometry(x, y, kButtonWidth, kButtonHeight);
    return button;
}

}  // namespace

CProjectCompileDlg::CProjectCompileDlg(CProjectData& project, QWidget* parent)
    : CResizableDlg(kTemplateId, parent), m_context(std::make_unique<CCompileContext>(project))
{
    setObjectName(QStringLiteral("209"));
    setModal(false);
    setWindowTitle(QString::fromStdString(LoadResString(43850)));

    m_summaryList = new QListWidget(this);
    m_summaryList->setObjectName(QStringLiteral("1269"));
    m_fullList = new QListWidget(this);
    m_fullList->setObjectName(QStringLiteral("1267"));
    for (QListWidget* list : {m_summaryList, m_fullList})
        list->setGeometry(kMargin, kMargin, kListWidth, kListHeight);
    m_fullList->hide();

    const int buttonX = kMargin + kListWidth + kMargin;
    const int bottom = kMargin + kListHeight;
    m_summaryCheck = new QCheckBox(QString::fromStdString(LoadResString(43851)), this);
    m_summaryCheck->setObjectName(QStringLiteral("1482"));
    m_summaryCheck->setGeometry(kMargin, bottom + kMargin, kListWidth, kButtonHeight);
    m_summaryCheck->setChecked(m_showSummary);

    m_printButton = MakeButton(this, TextId(43852), "1265", buttonX, bottom - 4 * (kButtonHeight + kMargin));
    m_compileButton = MakeButton(this, TextId(43853), "1262", buttonX, bottom - 3 * (kButtonHeight + kMargin));
    m_closeButton = MakeButton(this, TextId(43854), "2", buttonX, bottom - 2 * (kButtonHeight + kMargin));
    m_helpButton = MakeButton(this, TextId(166), "9", buttonX, bottom - kButtonHeight);
    // The log is printed after a run, and runs are started from here once the compile
    // run exists; until then both stay disabled, and so does the help page.
    m_printButton->setEnabled(false);
    m_compileButton->setEnabled(false);
    m_helpButton->setEnabled(false);
    SetDefaultSize(buttonX + kButtonWidth + kMargin, bottom + kButtonHeight + 2 * kMargin);

    AddAnchor(m_summaryList, AnchorFlag::StretchRight | AnchorFlag::StretchDown);
    AddAnchor(m_fullList, AnchorFlag::StretchRight | AnchorFlag::StretchDown);
    AddAnchor(m_summaryCheck, AnchorFlag::MoveDown);
    for (QPushButton* button : {m_printButton, m_compileButton, m_closeButton, m_helpButton})
        AddAnchor(button, AnchorFlag::MoveRight | AnchorFlag::MoveDown);

    connect(m_summaryCheck, &QCheckBox::toggled, this, &CProjectCompileDlg::OnToggleDetails);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

CProjectCompileDlg::~CProjectCompileDlg() = default;

void CProjectCompileDlg::RefreshLog()
{
    FillList(m_summaryList, m_context->SummaryLines());
    FillList(m_fullList, m_context->FullLines());
}

void CProjectCompileDlg::OnToggleDetails()
{
    m_showSummary = m_summaryCheck->isChecked();
    m_summaryList->setVisible(m_showSummary);
    m_fullList->setVisible(!m_showSummary);
}

void CProjectCompileDlg::FillList(QListWidget* list, const std::vector<std::string>& lines)
{
    list->clear();
    for (const std::string& line : lines) {
        auto* item = new QListWidgetItem(ShownText(line), list);
        item->setData(Qt::UserRole, QString::fromStdString(line));
    }
    if (list->count() > 0)
        list->setCurrentRow(list->count() - 1);
}
