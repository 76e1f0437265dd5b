/*
 * Checks the icons of the frame commands: the built-in drawings, the theme icons that may replace
 * them, and the names under which a theme is asked. Most tests walk the whole command table,
 * render icons to images and compare pixels, so a new command is covered as soon as it is in the
 * table. CommandOfIcon folds the two ids of one command into one wherever sharing is allowed.
 * Theme tests go through ThemeFolder, because Qt's theme settings belong to the whole process.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <filesystem>
#include <map>

#include "designer/app/FrameCommands.h"
#include "designer/app/ui/CommandIcons.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Converting to one fixed format lets images from different sources be compared directly and gives
// each pixel an alpha value.
QImage Image(const QIcon& icon, int size)
{
    return icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Counts pixels that are not fully transparent; a faint one counts as much as a solid one.
int CoveredPixels(const QImage& image)
{
    int covered = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            covered += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    return covered;
}

// The two ids of one command, its menu entry's and its button's, show one icon.
int CommandOfIcon(int id)
{
    if (id == FrameCommand::FindButton)
        return FrameCommand::Find;
    if (id == FrameCommand::EditorSettingsButton)
        return FrameCommand::EditorSettings;
    return id;
}

// Points the icon theme at a folder of its own for one test and back afterwards.
class ThemeFolder {
public:
    // The current settings are saved on construction, before either Make method can change them.
    ThemeFolder() : m_paths(QIcon::themeSearchPaths()), m_name(QIcon::themeName()) {}
    ~ThemeFolder()
    {
        // Restored even when an assertion ends the test early, so later tests do not see the
        // temporary folder.
        QIcon::setThemeSearchPaths(m_paths);
        QIcon::setThemeName(m_name);
    }
    // A theme named "plain" with one red 16-pixel icon of that name.
    void MakeThemeWith(const QString& iconName)
    {
        const fs::path theme = m_dir.Path() / "plain";
        fs::create_directories(theme / "16x16" / "actions");
        // Qt takes a folder for a theme only through its index.theme, which must also list the
        // subfolder that holds the icon.
        QFile index(QString::fromStdString((theme / "index.theme").string()));
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
        index.write("[Icon Theme]\nName=plain\nDirectories=16x16/actions\n\n"
                    "[16x16/actions]\nSize=16\nContext=Actions\nType=Fixed\n");
        index.close();
        QImage red(16, 16, QImage::Format_ARGB32);
        red.fill(Qt::red);
        ASSERT_TRUE(red.save(QString::fromStdString((theme / "16x16" / "actions").string()) + QLatin1Char('/') +
                             iconName + QStringLiteral(".png")));
        QIcon::setThemeSearchPaths({QString::fromStdString(m_dir.Path().string())});
        QIcon::setThemeName(QStringLiteral("plain"));
    }
    void MakeNoTheme()
    {
        // The search path holds only an empty folder, so a theme installed on the machine is not
        // picked up from its usual place.
        QIcon::setThemeSearchPaths({QString::fromStdString(m_dir.Path().string())});
        QIcon::setThemeName(QStringLiteral("none"));
    }

private:
    test::TempDir m_dir;
    QStringList m_paths;
    QString m_name;
};

}  // namespace

TEST(CommandIcons, EveryCommandHasADrawnIconAtThreeSizes)
{
    for (const FrameCommandInfo& command : FrameCommandTable()) {
        const QIcon icon = DrawnCommandIcon(command.id);
        ASSERT_FALSE(icon.isNull()) << command.id;
        EXPECT_EQ(icon.availableSizes(), QList<QSize>({QSize(16, 16), QSize(24, 24), QSize(32, 32)})) << command.id;
        for (int size : {16, 24, 32}) {
            const QImage image = Image(icon, size);
            EXPECT_EQ(image.size(), QSize(size, size)) << command.id;
            // At least an eighth of the area must be exceeded: 32 of 256 pixels at size 16, 72 of
            // 576 at 24 and 128 of 1024 at 32.
            EXPECT_GT(CoveredPixels(image), size * size / 8) << command.id << " draws next to nothing";
        }
    }
}

TEST(CommandIcons, NoTwoCommandsShareADrawnIcon)
{
    std::map<QByteArray, int> commandOfImage;
    for (const FrameCommandInfo& command : FrameCommandTable()) {
        const QImage image = Image(DrawnCommandIcon(command.id), 24);
        // The byte array copies the pixels, since the image ends with each pass while the map
        // keeps its keys. Four bytes a pixel leave no padding in the rows, so equal pictures give
        // equal keys.
        const QByteArray bytes(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
        const auto [entry, added] = commandOfImage.emplace(bytes, command.id);
        // A picture seen before is allowed only when both ids belong to the same command.
        if (!added) {
            EXPECT_EQ(CommandOfIcon(entry->second), CommandOfIcon(command.id))
                << entry->second << " and " << command.id << " look alike";
        }
    }
    EXPECT_EQ(Image(DrawnCommandIcon(FrameCommand::FindButton), 24), Image(DrawnCommandIcon(FrameCommand::Find), 24));
    EXPECT_EQ(Image(DrawnCommandIcon(FrameCommand::EditorSettingsButton), 24),
              Image(DrawnCommandIcon(FrameCommand::EditorSettings), 24));
}

TEST(CommandIcons, AnIdThatIsNoCommandHasNoIcon)
{
    EXPECT_TRUE(DrawnCommandIcon(12345).isNull());
    EXPECT_TRUE(CommandIcon(12345).isNull());
    EXPECT_TRUE(CommandThemeIconName(12345).isEmpty());
}

TEST(CommandIcons, WithoutAThemeEveryCommandShowsItsDrawing)
{
    ThemeFolder folder;
    folder.MakeNoTheme();
    for (const FrameCommandInfo& command : FrameCommandTable())
        EXPECT_EQ(Image(CommandIcon(command.id), 24), Image(DrawnCommandIcon(command.id), 24)) << command.id;
}

TEST(CommandIcons, AThemeIconOfTheSameMeaningTakesThePlaceOfTheDrawing)
{
    ThemeFolder folder;
    // The theme built next holds a single icon, so its name must be the one the save command asks
    // for.
    ASSERT_EQ(CommandThemeIconName(FrameCommand::ProjectSave), QStringLiteral("document-save"));
    folder.MakeThemeWith(QStringLiteral("document-save"));
    const QImage save = Image(CommandIcon(FrameCommand::ProjectSave), 16);
    // The theme's icon is solid red, so one pixel in the middle is enough to recognise it.
    EXPECT_EQ(save.pixel(8, 8), QColor(Qt::red).rgba());
    // The fallback works per command: a theme that has one icon does not take the drawings from
    // the others.
    EXPECT_EQ(Image(CommandIcon(FrameCommand::ProjectNew), 16), Image(DrawnCommandIcon(FrameCommand::ProjectNew), 16))
        << "the theme lacks document-new";
}

TEST(CommandIcons, ThemeNamesAreGivenOnlyOnceButToOneCommandsTwoIds)
{
    std::map<QString, int> commandOfName;
    for (const FrameCommandInfo& command : FrameCommandTable()) {
        const QString name = CommandThemeIconName(command.id);
        // Commands without a theme name all return an empty string, which must not count as a
        // shared name.
        if (name.isEmpty())
            continue;
        const auto [entry, added] = commandOfName.emplace(name, command.id);
        if (!added) {
            EXPECT_EQ(CommandOfIcon(entry->second), CommandOfIcon(command.id)) << name.toStdString();
        }
    }
    // Keeps the test from passing merely because hardly any command has a name.
    EXPECT_GE(commandOfName.size(), 10u);
}
