/*
 * Builds a splash window around a picture painted at run time and keeps it up for a set time. The
 * constructor takes the pixmap from SplashPicture, puts it in a label with an 8 pixel margin and
 * moves the window towards the middle of the primary screen. ShowFor then blocks its caller in a
 * local event loop until a timer ends it.
 */
#include "designer/app/ui/SplashDlg.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "designer/app/ui/ResText.h"
#include "platform/ProgramVersion.h"
#include "platform/StringTable.h"

CSplashDlg::CSplashDlg(QWidget* parent) : QDialog(parent, Qt::SplashScreen | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("SplashDlg"));
    QPixmap picture = SplashPicture();
    auto* label = new QLabel(this);
    label->setPixmap(picture);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(label);
    // The margins on both sides are added here: a 480 by 240 picture gives a 496 by 256 window.
    QSize size(picture.width() + 16, picture.height() + 16);
    resize(size);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect area = screen->geometry();
        move(area.x() + (area.width() - picture.width()) / 2, area.y() + (area.height() - picture.height()) / 2);
    }
}

// The picture is drawn from the library's title and the program's version, so every
// language shows its own title without a picture file per library.
QPixmap CSplashDlg::SplashPicture()
{
    QPixmap picture(480, 240);
    picture.fill(QColor(0, 64, 128));
    QPainter painter(&picture);
    painter.setPen(Qt::white);
    QFont title = painter.font();
    title.setPixelSize(28);
    title.setBold(true);
    painter.setFont(title);
    painter.drawText(QRect(0, 60, 480, 60), Qt::AlignCenter, ResText(57344));
    // This copies the painter's current font, the bold title one, so bold has to be switched off
    // again.
    QFont small = painter.font();
    small.setPixelSize(16);
    small.setBold(false);
    painter.setFont(small);
    painter.drawText(QRect(0, 140, 480, 40), Qt::AlignCenter,
                     QString::fromStdString(platform::VersionText(platform::kDesignerVersion)));
    return picture;
}

void CSplashDlg::ShowFor(int milliseconds)
{
    show();
    // show() returns at once; the nested loop lets the window paint while the caller waits, and
    // the timer's quit ends it.
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
    close();
}
