#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "designer/app/ui/MyPropSheet.h"

class CMdlessSheet;

// The modeless project-tools sheet of the main frame (caption 33137, a Help button).
// It deletes itself when closed, and tells its owner before it goes, so the owner
// (holding it in a QPointer) never raises a sheet that is gone. Its pages come from the
// subsystems that provide them, through RegisterPage; with none registered the sheet
// has no pages and the owner keeps its command disabled.
class CMdlessSheet : public CMyPropSheet {
    Q_OBJECT

public:
    // Makes one page of a new sheet, with the text number of its tab title and the help
    // topic the sheet's Help opens while it is the active page; the sheet owns the page.
    // The title is looked up when a sheet is built: pages are registered at start, before
    // the user-interface language library is loaded.
    struct PageMaker {
        std::function<QWidget*(CMdlessSheet& sheet)> make;
        unsigned titleId = 0;
        unsigned helpContext = 0;
    };

    // onDetach is called once, when the sheet is about to go.
    CMdlessSheet(QWidget* owner, std::function<void()> onDetach);

    // Tells the owner that the sheet is gone. Pages call it before they end the sheet
    // from their Cancel handling; closing the sheet calls it too.
    void DetachFromFrame();

    // The pages in the order they are registered (bitmap conversion, project
    // optimisation, text optimisation).
    static void RegisterPage(PageMaker maker);
    static bool HasPages();
    static void ClearRegisteredPages();

    QString m_strFirst;
    QString m_strSecond;
    QString m_strThird;

public slots:
    // Escape: the pages' Cancel handling, then the sheet goes.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    static std::vector<PageMaker>& Registered();

    std::function<void()> m_onDetach;
};
