/*
 * Runs the tag property sheet with pages supplied by an installed factory. EditTagProperties
 * passes the tag name in through the sheet's result string, lets the factory add its pages, runs
 * the sheet and reads the name back from the same string. Names are converted between the 8-bit
 * code page and UTF-8 on the way in and out.
 */
#include "designer/app/ui/TagProperties.h"

#include <utility>

#include "designer/app/VantrelApp.h"
#include "designer/app/ui/MyPropSheet.h"
#include "designer/base/TextResources.h"
#include "platform/Charset.h"

namespace {

TagPagesFactory& InstalledFactory()
{
    // Built on first use, so installing a factory works even during the static initialisation of
    // another file.
    static TagPagesFactory s_factory;
    return s_factory;
}

// Tag names are the project's 8-bit text.
QString ToSheet(const std::string& name)
{
    return QString::fromStdString(platform::CodePageToUtf8(name, platform::CodePage::Ansi));
}

std::string FromSheet(const QString& name)
{
    return platform::Utf8ToCodePage(name.toStdString(), platform::CodePage::Ansi);
}

}  // namespace

void InstallTagPagesFactory(TagPagesFactory factory)
{
    InstalledFactory() = std::move(factory);
}

bool HasTagPages()
{
    return static_cast<bool>(InstalledFactory());
}

std::string EditTagProperties(const std::string& name, int tagClass, QWidget* parent)
{
    const TagPagesFactory& addPages = InstalledFactory();
    if (!addPages)
        return name;
    CMyPropSheet sheet(TextId(33016), parent);
    // One button closes the sheet: the pages keep their edits as they go.
    sheet.m_nOkCaptionId = -1;
    sheet.m_nCancelCaptionId = TextId(33045);
    sheet.m_strResult = ToSheet(name);
    // The class counts just for a new tag; with a name, or a class such as 3, the sheet's initial
    // result value stays.
    if (name.empty() && tagClass >= 0 && tagClass <= 2)
        sheet.m_nResult = tagClass;
    addPages(sheet);
    // The return value is not needed: the name is taken from the sheet however it was closed.
    sheet.exec();
    return FromSheet(sheet.m_strResult);
}
