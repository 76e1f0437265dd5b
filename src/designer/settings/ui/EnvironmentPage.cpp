/*
 * Lists the interface languages offered for the program folder and stores the chosen one in the
 * application's settings on OK. List rows and m_offered share one order, so a row number serves as
 * index into the libraries. A change of selection only brings up a message; the setting itself
 * waits for OnOK.
 */
#include "designer/settings/ui/EnvironmentPage.h"

#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "designer/app/VantrelApp.h"
#include "designer/app/ui/ResText.h"

CEnvironmentPage::CEnvironmentPage(CVantrelApp& app, QWidget* parent) : QWidget(parent), m_app(app)
{
    setObjectName(QStringLiteral("environmentPage"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(ResText(46543), this));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("1505"));
    layout->addWidget(m_list);
    m_note = new QLabel(ResText(46544), this);
    m_note->setObjectName(QStringLiteral("1825"));
    m_note->setWordWrap(true);
    layout->addWidget(m_note);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &CEnvironmentPage::OnSelectionChanged);
}

void CEnvironmentPage::OnSetActive()
{
    if (!m_bInitialised)
        OnInitDialog();
    m_bInitialised = true;
}

void CEnvironmentPage::OnInitDialog()
{
    // Selecting the current language below would otherwise emit itemSelectionChanged and show the
    // restart message before the user has chosen anything.
    const QSignalBlocker blocker(m_list);
    m_offered = LanguageLibraries::Offered(m_app.GetProgramDir());
    // text numbers: 167, 383, 384, 385, 386
    for (const LanguageLibrary& library : m_offered)
        m_list->addItem(ResText(library.nameTextId));
    // A negative result means that the stored setting matches no offered library; the list then
    // starts without a selection from this code.
    const int entry = LanguageLibraries::EntryOfSetting(m_offered, m_app.Settings().m_strLanguageDll);
    if (entry >= 0)
        m_list->setCurrentRow(entry);
}

void CEnvironmentPage::OnSelectionChanged()
{
    // The running designer keeps its language: the user is told when the new one comes.
    MessageBoxById(46544, std::string(), platform::MessageStyle::Ok | platform::MessageStyle::IconInformation);
}

void CEnvironmentPage::OnOK()
{
    // The selected items are asked, not the current row, and no selection counts as -1.
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    const int entry = selected.isEmpty() ? -1 : m_list->row(selected.front());
    std::string& setting = m_app.Settings().m_strLanguageDll;
    // The entry the setting already shows leaves it as stored (an empty one stays empty).
    if (entry != LanguageLibraries::EntryOfSetting(m_offered, setting))
        setting = LanguageLibraries::SettingOfEntry(m_offered, entry, setting);
}
