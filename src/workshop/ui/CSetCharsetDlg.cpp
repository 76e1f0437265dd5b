/*
 * Lets the user type a range of text numbers, pick a character set and apply it to the list handed
 * in by the caller. The constructor proposes a range for that list; OnSet checks the input,
 * changes the list and then has the document and the view catch up. The list and the view are held
 * by reference, so both must outlive the dialog.
 */
#include "workshop/ui/CSetCharsetDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "designer/model/ProjectUtilities.h"
#include "platform/MessageSink.h"
#include "workshop/KRTApp.h"
#include "workshop/KRTDoc.h"
#include "workshop/KrtTexts.h"
#include "workshop/TextCharsetRange.h"
#include "workshop/ui/KRTView.h"

namespace {

QString Text(unsigned id)
{
    return QString::fromStdString(KrtText(id));
}

// Titles of the standard, help and error texts.
// text numbers: 138-140
unsigned KindTitle(int kind)
{
    // Kind 1 is the help texts and kind 2 the error texts; any other value gets the standard
    // title.
    return kind == 1 ? 139 : kind == 2 ? 138 : 140;
}

}  // namespace

CSetCharsetDlg::CSetCharsetDlg(CKRTApp& app, int kind, TextList& list, CKRTView& view, QWidget* parent)
    : QDialog(parent), m_view(view), m_list(list)
{
    setWindowTitle(Text(46808) + QStringLiteral(" (") + Text(KindTitle(kind)) + QStringLiteral(")"));
    m_from = new QLineEdit(this);
    m_to = new QLineEdit(this);
    m_charsets = new QComboBox(this);
    const CFuncs& funcs = app.Funcs();
    const int language = IsGermanUi() ? 1 : 0;
    // Entries are added in charset order because OnSet uses the combo's index directly as the
    // charset. Sorting or filtering the entries would assign the wrong one.
    for (int i = 0; i < static_cast<int>(funcs.GetCharsets().size()); ++i)
        m_charsets->addItem(QString::fromStdString(funcs.GetCharsetName(i, false, language)));
    if (m_charsets->count() > 0)
        m_charsets->setCurrentIndex(0);
    const TextCharsetRange proposed = TextCharsetRange::Proposed(list);
    m_from->setText(QString::number(proposed.from));
    m_to->setText(QString::number(proposed.to));
    m_set = new QPushButton(Text(46812), this);
    m_set->setDefault(true);
    auto* close = new QPushButton(Text(46813), this);
    connect(m_set, &QPushButton::clicked, this, &CSetCharsetDlg::OnSet);
    connect(close, &QPushButton::clicked, this, &CSetCharsetDlg::reject);
    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(Text(46809), this), 0, 0, 1, 4);
    layout->addWidget(m_from, 1, 0);
    layout->addWidget(new QLabel(Text(46810), this), 1, 1);
    layout->addWidget(m_to, 1, 2);
    layout->addWidget(new QLabel(Text(46811), this), 1, 3);
    layout->addWidget(m_charsets, 2, 0, 1, 3);
    layout->addWidget(m_set, 3, 2);
    layout->addWidget(close, 3, 3);
}

void CSetCharsetDlg::OnSet()
{
    // The index is -1 when there are no charsets, and then nothing is applied.
    const int charset = m_charsets->currentIndex();
    if (charset < 0)
        return;
    TextCharsetRange range;
    if (!TextCharsetRange::Parse(m_from->text().trimmed().toStdString(), m_to->text().trimmed().toStdString(),
                                 &range) ||
        !range.IsValid()) {
        QApplication::beep();
        KrtMessage(172, {}, platform::MessageStyle::Ok | platform::MessageStyle::IconError);
        return;
    }
    range.Apply(m_list, charset);
    m_view.Document().UpdateModifiedMark();
    m_view.FillTextList();
}
