#include "designer/tags/ui/TagSheetContext.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>

#include "platform/Charset.h"

namespace {

class ReturnKeyFilter : public QObject {
public:
    ReturnKeyFilter(QObject* parent, std::function<void()> action) : QObject(parent), m_action(std::move(action)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return QObject::eventFilter(watched, event);
        if (event->type() == QEvent::KeyPress && m_action)
            m_action();
        return true;
    }

private:
    std::function<void()> m_action;
};

}  // namespace

QString ProjectText(const std::string& text)
{
    return QString::fromStdString(platform::CodePageToUtf8(text, platform::CodePage::Ansi));
}

std::string FromProjectText(const QString& text)
{
    return platform::Utf8ToCodePage(text.toStdString(), platform::CodePage::Ansi);
}

void HandleReturnKey(QLineEdit* edit, std::function<void()> action)
{
    edit->installEventFilter(new ReturnKeyFilter(edit, std::move(action)));
}

void HandleReturnKeyIn(QWidget* widget, std::function<void()> action)
{
    auto* filter = new ReturnKeyFilter(widget, std::move(action));
    widget->installEventFilter(filter);
    for (QWidget* child : widget->findChildren<QWidget*>())
        child->installEventFilter(filter);
}
