/*
 * Turns the four button places of the base property sheet into page setup, print, close and help.
 * Both constructors set the caption numbers to -1, and CaptionIdOf replaces a negative number with
 * this sheet's own text when the base asks.
 */
#include "designer/app/ui/InfoSheet.h"

#include "designer/base/TextResources.h"

CInfoSheet::CInfoSheet(int captionId, QWidget* parent, int firstPage) : CMyPropSheet(captionId, parent, firstPage)
{
    UseDefaults();
}

CInfoSheet::CInfoSheet(const QString& caption, QWidget* parent, int firstPage)
    : CMyPropSheet(caption, parent, firstPage)
{
    UseDefaults();
}

void CInfoSheet::UseDefaults()
{
    m_nOkCaptionId = -1;
    m_nCancelCaptionId = -1;
    m_nApplyCaptionId = -1;
    m_nHelpCaptionId = -1;
}

int CInfoSheet::CaptionIdOf(Place place) const
{
    const int given = CMyPropSheet::CaptionIdOf(place);
    switch (place) {
    case Place::Ok: return given < 0 ? static_cast<int>(TextId(200)) : given;
    case Place::Cancel: return given < 0 ? static_cast<int>(TextId(33150)) : given;
    case Place::Apply: return given < 0 ? static_cast<int>(TextId(33045)) : given;
    case Place::Help:
        // Without m_bHasHelp the answer is -1 even when a help caption was given.
        if (!m_bHasHelp)
            return -1;
        return given < 0 ? static_cast<int>(TextId(166)) : given;
    }
    return given;
}

// The places of this sheet are page setup, print, close and help.
CMyPropSheet::Action CInfoSheet::ActionOfPlace(Place place) const
{
    switch (place) {
    case Place::Ok: return Action::PageSetup;
    case Place::Cancel: return Action::Print;
    case Place::Apply: return Action::Close;
    case Place::Help: return Action::Help;
    }
    return Action::None;
}

void CInfoSheet::reject()
{
    // The page's answer is ignored, and QDialog::reject is called directly, so the base sheet's
    // own reject does not run.
    if (Page* page = ActivePage())
        page->OnKillActive();
    QDialog::reject();
}
