/*
 * Asks for the program language and stores the matching text library in the application settings.
 * Each button passes its library name to ChooseLibrary, which checks for the file, changes the
 * setting if it is there and accepts the dialog. Closing the dialog without a button leaves the
 * setting alone.
 */
#include "designer/app/ui/WelcomeDlg.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "designer/app/VantrelApp.h"
#include "designer/app/ui/ResText.h"
#include "designer/app/ui/WindowTitleFit.h"
#include "designer/base/FileFunctions.h"

CWelcomeDlg::CWelcomeDlg(CVantrelApp& app, QWidget* parent) : QDialog(parent), m_app(app)
{
    setObjectName(QStringLiteral("WelcomeDlg"));
    setWindowTitle(ResText(15970));
    // Has to follow setWindowTitle, because the width is measured from the current title.
    FitWidthToTitle(*this);
    auto* group = new QGroupBox(this);
    auto* groupLayout = new QVBoxLayout(group);
    // text numbers: 15971, 15972
    for (unsigned id : {15971u, 15972u}) {
        auto* label = new QLabel(ResText(id), group);
        label->setAlignment(Qt::AlignCenter);
        groupLayout->addWidget(label);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(new QLabel(ResText(15973), this));
    layout->addWidget(new QLabel(ResText(15974), this));
    auto* buttons = new QHBoxLayout;
    auto* english = new QPushButton(ResText(15975), this);
    auto* german = new QPushButton(ResText(15976), this);
    english->setObjectName(QStringLiteral("English"));
    german->setObjectName(QStringLiteral("Deutsch"));
    buttons->addStretch();
    buttons->addWidget(english);
    buttons->addWidget(german);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(english, &QPushButton::clicked, this, &CWelcomeDlg::OnEnglish);
    connect(german, &QPushButton::clicked, this, &CWelcomeDlg::OnGerman);
}

void CWelcomeDlg::OnEnglish()
{
    ChooseLibrary("VanEng.str");
}

void CWelcomeDlg::OnGerman()
{
    ChooseLibrary("VanGer.str");
}

// A library that is not installed leaves the setting as it was; the dialog closes anyway.
void CWelcomeDlg::ChooseLibrary(const char* libraryName)
{
    // The directory and the name are joined as they stand, so the directory must end with a
    // separator. Only the bare file name goes into the setting.
    if (FindFileByPattern(m_app.GetProgramDir() + libraryName, nullptr, false, true))
        m_app.Settings().m_strLanguageDll = libraryName;
    accept();
}
