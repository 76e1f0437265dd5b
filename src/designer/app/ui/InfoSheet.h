#pragma once

#include "designer/app/ui/MyPropSheet.h"

// The sheet of lists and settings that can be printed (project information, panel
// settings, passwords, print forms, mask information, languages). Its buttons read, by
// default, Page Setup (200), Print (33150), Close (33045) and Help (166); -1 takes the
// default. Page Setup and Print act on the active page when it prints while active, else
// on the first page when it prints for the whole sheet. Close ends the sheet when the
// active page lets itself be left; Escape and the close box let the active page take
// over its input and end the sheet whatever it answers. A caller may relabel the buttons:
// a caption that says OK or Cancel then keeps or discards the edits. Help shows only
// when asked for.
class CInfoSheet : public CMyPropSheet {
    Q_OBJECT

public:
    CInfoSheet(int captionId, QWidget* parent = nullptr, int firstPage = 0);
    CInfoSheet(const QString& caption, QWidget* parent = nullptr, int firstPage = 0);

    // Shows the Help button.
    bool m_bHasHelp = false;

public slots:
    void reject() override;

protected:
    int CaptionIdOf(Place place) const override;
    Action ActionOfPlace(Place place) const override;

private:
    void UseDefaults();
};
