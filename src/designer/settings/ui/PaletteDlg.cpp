/*
 * Builds the palette sheet on a separate copy of the application's palette, so the two pages share
 * and edit that copy through the sheet they are given.
 */
#include "designer/settings/ui/PaletteDlg.h"

#include "designer/app/VantrelApp.h"
#include "designer/app/ui/ResText.h"
#include "designer/settings/ui/EditPalettePage.h"
#include "designer/settings/ui/SelPalettePage.h"

CPaletteDlg::CPaletteDlg(CVantrelApp& app, QWidget* parent)
    : CMyPropSheet(TextId(33094), parent), m_strPaletteFile(app.GetProjectData().m_paletteFile), m_app(app)
{
    setObjectName(QStringLiteral("palette"));
    // The copy is filled before the pages are made, since their constructors already receive this
    // sheet.
    m_working.CreatePalette(app.m_palette.GetEntries());
    for (int i = 0; i < m_working.GetEntryCount(); ++i) {
        PaletteEntry entry = m_working.GetEntry(i);
        entry.flags = 0;
        m_working.SetEntry(i, entry);
    }
    m_select = new CSelPalettePage(*this);
    m_edit = new CEditPalettePage(*this);
    AddPage(m_select, ResText(46565));
    AddPage(m_edit, ResText(46566));
}
