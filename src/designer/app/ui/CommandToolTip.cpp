#include "designer/app/ui/CommandToolTip.h"

#include <QAction>

#include "designer/app/ui/ResText.h"

QString CommandName(const QString& caption)
{
    // A single "&" marks the shortcut letter; "&&" stands for one "&".
    QString name;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&'))
            name += caption[i];
        else if (i + 1 < caption.size() && caption[i + 1] == QLatin1Char('&'))
            name += caption[++i];
    }
    while (name.endsWith(QLatin1Char('.')))
        name.chop(1);
    return name;
}

QString CommandToolTip(const QString& caption, const QKeySequence& shortcut)
{
    const QString name = CommandName(caption);
    if (shortcut.isEmpty())
        return name;
    // text numbers: 42500
    return QString::fromStdString(FormatResString(
        42500, {name.toStdString(), shortcut.toString(QKeySequence::NativeText).toStdString()}));
}

void KeepCommandToolTip(QAction* action)
{
    const auto update = [action] {
        const QString tip = CommandToolTip(action->text(), action->shortcut());
        // Setting the tip reports a change itself; only a different tip is set.
        if (action->toolTip() != tip)
            action->setToolTip(tip);
    };
    update();
    QObject::connect(action, &QAction::changed, action, update);
}
