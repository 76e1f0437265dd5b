/*
 * Builds and fills the text lists through an installed control where there is one, and through a
 * plain two-column tree otherwise. The control sits in one static shared by NewTextTree and
 * FillTextTree, so it affects only lists made or filled after its installation.
 */
#include "designer/app/ui/TextImportLists.h"

#include <string>

#include <QHeaderView>
#include <QTreeWidget>

#include "designer/app/ui/ResText.h"
#include "designer/base/TextResources.h"
#include "designer/model/Funcs.h"
#include "designer/model/ModelContext.h"
#include "designer/model/OneText.h"
#include "platform/Charset.h"

namespace {

TextTreeControl& InstalledControl()
{
    static TextTreeControl s_control;
    return s_control;
}

}  // namespace

void InstallTextTreeControl(TextTreeControl control)
{
    InstalledControl() = std::move(control);
}

QTreeWidget* NewTextTree(QWidget* parent)
{
    const TextTreeControl& control = InstalledControl();
    return control.create ? control.create(parent) : new QTreeWidget(parent);
}

QString TextForDisplay(const COneText& text)
{
    const CFuncs* funcs = GetModelContext().GetFuncs();
    const int windowsCharset = funcs ? funcs->GetCharsetNumber(text.m_charset) : platform::CharsetNumber::Ansi;
    // Works on a copy because the line breaks are replaced in place, and the stored text must keep
    // its own. Conversion to UTF-8 comes last, since QString::fromStdString expects it.
    std::string oneLine = text.m_text;
    ReplaceLineBreaks(oneLine);
    return QString::fromStdString(platform::CharsetToUtf8(oneLine, windowsCharset));
}

void FillTextTree(QTreeWidget& tree, const std::vector<const COneText*>& texts, const QString& textColumnTitle)
{
    const TextTreeControl& control = InstalledControl();
    // A missing fill function and one that returns false both lead to the plain filling below.
    if (control.fill && control.fill(tree, texts, textColumnTitle))
        return;
    tree.clear();
    tree.setColumnCount(2);
    tree.setHeaderLabels({ResText(21517), textColumnTitle});
    tree.setRootIsDecorated(false);
    tree.setUniformRowHeights(true);
    for (const COneText* text : texts) {
        // Passing the tree to the constructor appends the item and makes the tree its owner.
        auto* item = new QTreeWidgetItem(&tree);
        item->setText(0, QString::number(text->m_number));
        item->setText(1, TextForDisplay(*text));
        item->setData(0, Qt::UserRole, text->m_number);
        item->setData(0, Qt::UserRole + 1, text->m_charset);
        item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
    }
    tree.resizeColumnToContents(0);
    tree.header()->setStretchLastSection(true);
}
