#pragma once

#include <vector>

#include <QWidget>

#include "designer/app/ui/MyPropSheet.h"
#include "designer/settings/LanguageLibraries.h"

class CVantrelApp;
class QLabel;
class QListWidget;

// The options sheet's user-interface language: the libraries the program folder holds.
// The chosen library is loaded at the next start of the designer, as the page says.
class CEnvironmentPage : public QWidget, public CMyPropSheet::Page {
    Q_OBJECT

public:
    explicit CEnvironmentPage(CVantrelApp& app, QWidget* parent = nullptr);

    void OnSetActive() override;
    void OnOK() override;

    QListWidget* LanguageList() const { return m_list; }

private:
    void OnInitDialog();
    void OnSelectionChanged();

    CVantrelApp& m_app;
    bool m_bInitialised = false;
    std::vector<LanguageLibrary> m_offered;
    QListWidget* m_list;
    QLabel* m_note;
};
