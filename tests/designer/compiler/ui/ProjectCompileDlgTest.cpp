#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>

#include "designer/base/TextResources.h"
#include "designer/compiler/ui/ProjectCompileDlg.h"
#include "designer/model/ProjectData.h"

namespace {

QStringList Rows(const QListWidget* list, int role)
{
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->data(role).toString();
    return rows;
}

TEST(ProjectCompileDlgTest, ShowsTheSummaryOrTheFullLogAndKeepsTheTabs)
{
    CProjectData project;
    CProjectCompileDlg dialog(project);
    EXPECT_FALSE(dialog.isModal());
    dialog.Context().CompileLogText("Masks", false);
    dialog.Context().CompileLogText("mask 1", true);
    dialog.Context().CompileLogLine("broken", CCompileContext::kError);
    dialog.RefreshLog();
    dialog.show();

    auto* summary = dialog.findChild<QListWidget*>(QStringLiteral("1269"));
    auto* full = dialog.findChild<QListWidget*>(QStringLiteral("1267"));
    auto* check = dialog.findChild<QCheckBox*>(QStringLiteral("1482"));
    ASSERT_TRUE(summary && full && check);
    const QString error = QString::fromStdString("\t--> " + LoadResString(372) + "broken");
    EXPECT_EQ(Rows(summary, Qt::UserRole), (QStringList{"Masks", error}));
    EXPECT_EQ(Rows(full, Qt::UserRole), (QStringList{"Masks", "\tmask 1", error}));
    EXPECT_EQ(full->item(1)->text(), QStringLiteral("    mask 1"));
    EXPECT_EQ(summary->currentRow(), 1);
    EXPECT_EQ(full->currentRow(), 2);
    EXPECT_TRUE(check->isChecked());
    EXPECT_TRUE(summary->isVisible());
    EXPECT_FALSE(full->isVisible());

    check->setChecked(false);
    EXPECT_FALSE(dialog.m_showSummary);
    EXPECT_FALSE(summary->isVisible());
    EXPECT_TRUE(full->isVisible());

    for (const char* id : {"1265", "1262"})
        EXPECT_FALSE(dialog.findChild<QPushButton*>(QLatin1String(id))->isEnabled()) << id;

    // The lists grow with the window, the buttons keep to its lower right corner.
    auto* close = dialog.findChild<QPushButton*>(QStringLiteral("2"));
    const QSize listSize = full->size();
    const QPoint closeAt = close->pos();
    dialog.resize(dialog.width() + 40, dialog.height() + 30);
    EXPECT_EQ(full->size(), listSize + QSize(40, 30));
    EXPECT_EQ(close->pos(), closeAt + QPoint(40, 30));
}

}  // namespace
