/*
 * Adds a preview pane and a size line to the file dialog and keeps both in step with the current
 * file. The constructor builds the pane and connects Qt's currentChanged signal. The slot then
 * hands the path to the preview widget, which reads and draws it at its next paint, and measures
 * the file separately for the size line. The preview's own error reporting is left at its default,
 * off, so the message about a bad picture comes from the slot.
 */
#include "designer/app/ui/PreviewFileDlg.h"

#include <filesystem>

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "designer/app/PictureImport.h"
#include "designer/app/ui/PreviewStatic.h"
#include "designer/base/FileFunctions.h"
#include "designer/base/TextResources.h"
#include "platform/Files.h"

bool HasPictureExtension(const std::string& name)
{
    // extension() keeps the dot and takes just the last part: "a.b.PNG" gives ".PNG" and matches,
    // while a file named ".png" has no extension and does not.
    const std::string extension = std::filesystem::path(name).extension().string();
    for (const char* known : {".bmp", ".pcx", ".png", ".jpg", ".jpeg", ".gif"})
        if (platform::NamesEqualIgnoringCase(extension, known))
            return true;
    return false;
}

CPreviewFileDlg::CPreviewFileDlg(bool openFileDialog, const std::string& defaultExtension, const std::string& fileName,
                                 unsigned flags, const std::string& filter, QWidget* parent)
    : CNewFileDlg(openFileDialog, defaultExtension, fileName, flags, filter, parent)
{
    auto* side = new QWidget(this);
    side->setObjectName(QStringLiteral("220"));
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    m_preview = new CPreviewStatic(side);
    m_preview->setObjectName(QStringLiteral("1021"));
    m_preview->setMinimumSize(160, 160);
    m_preview->m_nMode = 2;
    m_preview->m_bInImageFolder = 0;
    m_preview->m_crBack = 0xFFFFFF;
    column->addWidget(m_preview, 1);
    m_sizeLine = new QLabel(side);
    m_sizeLine->setObjectName(QStringLiteral("1413"));
    column->addWidget(m_sizeLine);
    // Qt's own dialog is a grid: the preview becomes a column at its right.
    if (auto* grid = qobject_cast<QGridLayout*>(layout()))
        grid->addWidget(side, 0, grid->columnCount(), grid->rowCount(), 1);
    connect(this, &QFileDialog::currentChanged, this, &CPreviewFileDlg::OnCurrentChanged);
}

void CPreviewFileDlg::OnCurrentChanged(const QString& qtPath)
{
    const std::string path = qtPath.toStdString();
    const bool regularFile = !path.empty() && platform::IsRegularFileAt(std::filesystem::path(path));
    m_preview->m_nMode = 2;
    m_preview->m_bInImageFolder = 0;
    m_preview->m_crBack = 0xFFFFFF;
    // An empty name makes the preview draw its bare frame, which is how moving to a folder removes
    // the previous picture.
    m_preview->m_strText = regularFile ? path : std::string();
    m_preview->update();
    m_sizeLine->clear();
    if (!regularFile)
        return;

    CStateVfObject state;
    state.m_name = GetFileNamePart(path);
    std::string folder = GetDirectoryPart(path);
    // "/a/b" becomes "/a/b/", while an empty folder stays empty instead of turning into the root.
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    const int result = LoadObjectPicture(state, folder, false, true);
    if (result == ObjectPicture::Measured) {
        // The two numbers of the size text come from the state's m_fontSize and m_align, whatever
        // their names suggest.
        m_sizeLine->setText(
            QString::fromStdString(" " + FormatResString(33068, {state.m_fontSize, state.m_align})));
        return;
    }
    // Browsing past other files stays quiet; only a picture that does not decode is told.
    if (result == ObjectPicture::Unreadable && HasPictureExtension(path))
        MessageBoxById(698, path, platform::MessageStyle::IconInformation);
}
