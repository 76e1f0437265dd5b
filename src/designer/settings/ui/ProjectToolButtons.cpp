/*
 * Builds the button row a project tools page puts below its list and connects it to the caller's
 * two actions.
 */
#include "designer/settings/ui/ProjectToolButtons.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "designer/app/ui/ResText.h"

QPushButton* AddToolButtons(QWidget& page, QBoxLayout& layout, std::function<void()> start,
                            std::function<void()> help)
{
    auto* row = new QHBoxLayout;
    // text numbers: 46663, 46664
    auto* startButton = new QPushButton(ResText(46663), &page);
    startButton->setObjectName(QStringLiteral("start"));
    auto* helpButton = new QPushButton(ResText(46664), &page);
    helpButton->setObjectName(QStringLiteral("help"));
    for (QPushButton* button : {startButton, helpButton}) {
        button->setAutoDefault(false);
        row->addWidget(button);
    }
    row->addStretch(1);
    layout.addLayout(row);
    // With the page as context object, Qt drops both connections when the page is destroyed, so
    // neither action can run after that.
    QObject::connect(startButton, &QPushButton::clicked, &page, std::move(start));
    QObject::connect(helpButton, &QPushButton::clicked, &page, std::move(help));
    return startButton;
}
