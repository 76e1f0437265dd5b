/*
 * Sets up a list viewer from a reference listing, runs it modally and tells whether its extra
 * button closed it.
 */
#include "designer/app/ui/ReferenceListingViewer.h"

#include "designer/app/ui/ListViewerDlg.h"
#include "designer/base/TextResources.h"

bool ShowReferenceListing(const ReferenceListing& listing, QWidget* parent)
{
    CListViewerDlg viewer(parent);
    // The viewer gets a pointer to the caller's lines, so the listing must stay unchanged until
    // exec() returns.
    viewer.m_pLines = &listing.lines;
    // text numbers: passed in
    viewer.m_strCaption = LoadResString(static_cast<unsigned>(listing.captionId));
    viewer.m_strOkCaption = LoadResString(1594);
    viewer.m_nTabStops = {70, 190, 220};
    // Topic 0 leaves the viewer's own default help topic in place.
    if (listing.helpTopic != 0)
        viewer.m_nHelpTopic = listing.helpTopic;
    if (listing.confirmId != 0) {
        viewer.m_bExtraButton = true;
        // text numbers: passed in
        viewer.m_strExtraCaption = LoadResString(static_cast<unsigned>(listing.confirmId));
    }
    return viewer.exec() == CListViewerDlg::kExtraButtonResult;
}
