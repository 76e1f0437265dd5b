#pragma once

#include <QDialog>

class CVantrelApp;

// The first-start language choice; its texts are the program's own, in both languages.
class CWelcomeDlg : public QDialog {
    Q_OBJECT
public:
    explicit CWelcomeDlg(CVantrelApp& app, QWidget* parent = nullptr);

    void OnEnglish();
    void OnGerman();

private:
    void ChooseLibrary(const char* libraryName);

    CVantrelApp& m_app;
};
