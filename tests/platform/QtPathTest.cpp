/*
 * Checks that a file name with non-ASCII letters converts to a QString that opens the same file,
 * and converts back unchanged.
 */
#include "platform/QtPath.h"

#include <QFile>

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace {

TEST(QtPath, NamesFindTheirFilesAndComeBackTheSame)
{
    test::TempDir dir;
    // The literal is split before the "e" because a hex escape would otherwise take it in as
    // another digit.
    const std::filesystem::path file = dir.Write("Gr\xC3\xBC\xC3\x9F" "e Datei.txt", "content");
    const QString qtName = platform::ToQtPath(file);
    EXPECT_EQ(platform::FromQtPath(qtName), file);
    QFile in(qtName);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_EQ(in.readAll(), QByteArray("content"));
    EXPECT_EQ(platform::ToQtPath("/tmp/Gr\xC3\xBC\xC3\x9F" "e"), QStringLiteral("/tmp/Gr\u00FC\u00DFe"));
    EXPECT_TRUE(platform::ToQtPath({}).isEmpty());
}

}  // namespace
