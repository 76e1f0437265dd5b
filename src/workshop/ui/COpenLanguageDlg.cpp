/*
 * Shows languages in a multi-selection list and turns the selected rows into language numbers. The
 * constructor fills the list from the application; accept collects the result before it ends the
 * dialog, so a cancelled dialog leaves the result empty. Opening and deleting share the dialog and
 * differ in title, OK text and the languages listed.
 */
#include "workshop/ui/COpenLanguageDlg.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/Format.h"
#include "workshop/KRTApp.h"
#include "workshop/KrtTexts.h"
#include "workshop/LanguageFiles.h"

namespace {

QString Text(unsigned id)
{
    return QString::fromStdString(KrtText(id));
}

}  // namespace

COpenLanguageDlg::COpenLanguageDlg(CKRTApp& app, bool deleteMode, QWidget* parent)
    : QDialog(parent)
{
    // text numbers: 141, 170, 46387, 46802
    setWindowTitle(Text(deleteMode ? 141 : 46387));
    m_list = new QListWidget(this);
    m_list->setSelectionMode(QAbstractItemView::MultiSelection);
    // Open lists every entry of the table, in order, so a language without a file can be
    // created; Delete lists only the languages whose files are there. Every item carries
    // its language number.
    std::vector<int> languages;
    if (deleteMode) {
        languages = app.AvailableLanguages();
    } else {
        for (int language = 0; language < app.LanguageCount(); ++language)
            languages.push_back(language);
    }
    for (int language : languages) {
        auto* item = new QListWidgetItem(
            QString::fromStdString(platform::FormatText("%02d:   %s", {language, app.LanguageName(language)})), m_list);
        item->setData(Qt::UserRole, language);
    }
    auto* buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(Text(deleteMode ? 170 : 46802), QDialogButtonBox::AcceptRole);
    m_ok->setDefault(true);
    buttons->addButton(Text(46803), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &COpenLanguageDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &COpenLanguageDlg::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
}

void COpenLanguageDlg::accept()
{
    // Rows are not language numbers when only some languages are listed: in a list of languages 0,
    // 3 and 7, row 2 stands for 7. So the rows are gathered top to bottom, ordered by
    // ChosenFromRows and only then translated through the number stored in the item.
    std::vector<int> rows;
    for (int row = 0; row < m_list->count(); ++row) {
        if (m_list->item(row)->isSelected())
            rows.push_back(row);
    }
    m_chosen.clear();
    for (int row : LanguageFiles::ChosenFromRows(rows))
        m_chosen.push_back(m_list->item(row)->data(Qt::UserRole).toInt());
    QDialog::accept();
}
