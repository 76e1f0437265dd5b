/*
 * Holds the values of one display state, exchanges them with an archive and keeps them in step
 * with a changed palette or picture file. In bitmap mode m_foreColor carries a time stamp instead
 * of a palette index, so the colour code has to know the display mode. StoreBitmapTime and
 * CompareBitmapTime both go through BitmapPath and FileTime, which makes their stamps comparable
 * in whole seconds.
 */
#include "designer/model/StateVfObject.h"

#include <QDateTime>
#include <QFileInfo>

#include "designer/model/ModelContext.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/VfRecordFrame.h"
#include "platform/Archive.h"
#include "platform/Files.h"
#include "platform/QtPath.h"

VANTREL_REGISTER_SERIALIZABLE(CStateVfObject)

namespace {

constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kLightGrey = 0xC0C0C0;

// The file's modification time as the 32-bit seconds the state stores.
int32_t FileTime(const std::string& path)
{
    const QFileInfo info(platform::ToQtPath(path));
    return static_cast<int32_t>(info.lastModified().toSecsSinceEpoch());
}

}  // namespace

CStateVfObject::CStateVfObject() : CStateVfObject(0) {}

CStateVfObject::CStateVfObject(int32_t value) : m_value(value)
{
    const ModelContext& context = GetModelContext();
    m_font = context.GetDefaultFontStyle();
    m_fontSize = context.GetDefaultFontSize();
    // Both colours are stored as palette indexes, not RGB values, so they hold only for the
    // current palette until RemapColors moves them.
    m_foreColor = context.GetNearestPaletteColor(kBlack);
    m_backColor = context.GetNearestPaletteColor(kLightGrey);
}

void CStateVfObject::Assign(const CStateVfObject& other)
{
    m_format = other.m_format;
    m_value = other.m_value;
    m_name = other.m_name;
    m_font = other.m_font;
    m_fontSize = other.m_fontSize;
    m_align = other.m_align;
    m_foreColor = other.m_foreColor;
    m_backColor = other.m_backColor;
    m_transparent = other.m_transparent;
    m_blinkText = other.m_blinkText;
    m_blinkBack = other.m_blinkBack;
}

void CStateVfObject::Serialize(platform::Archive& archive)
{
    // The order of these calls is the stored layout; moving one would misread existing data.
    ExchangeFormatWord(archive, m_format);
    archive.Exchange(m_value);
    archive.Exchange(m_name);
    archive.Exchange(m_font);
    archive.Exchange(m_fontSize);
    archive.Exchange(m_align);
    archive.Exchange(m_foreColor);
    archive.Exchange(m_backColor);
    archive.Exchange(m_transparent);
    archive.Exchange(m_blinkText);
    archive.Exchange(m_blinkBack);
}

void CStateVfObject::RemapColors(const CPalette* oldPalette, const CPalette* newPalette, int displayMode)
{
    const ModelContext& context = GetModelContext();
    if (displayMode == DisplayMode::Bitmaps) {
        // Remapping m_foreColor too would overwrite the stamp that CompareBitmapTime relies on.
        int32_t* const indexes[] = {&m_backColor};
        context.RemapPaletteIndexes(oldPalette, newPalette, indexes);
        return;
    }
    int32_t* const indexes[] = {&m_foreColor, &m_backColor};
    context.RemapPaletteIndexes(oldPalette, newPalette, indexes);
}

std::string CStateVfObject::BitmapPath() const
{
    if (m_name.empty())
        return {};
    // "image/" is appended directly, so the project directory must bring its own trailing
    // separator.
    return platform::ResolvePath(platform::StoredNamePath(GetModelContext().GetProjectDir() + "image/", m_name));
}

void CStateVfObject::StoreBitmapTime()
{
    const std::string path = BitmapPath();
    if (!path.empty() && platform::FileExists(path))
        m_foreColor = FileTime(path);
}

int CStateVfObject::CompareBitmapTime() const
{
    // Tested apart from the path, because an empty path can also come from a name that does not
    // resolve, which counts as 1.
    if (m_name.empty())
        return 0;
    const std::string path = BitmapPath();
    if (path.empty() || !platform::FileExists(path))
        return 1;
    const int32_t fileTime = FileTime(path);
    if (m_foreColor == fileTime)
        return 0;
    // With 1000 stored, a file time of 1060 gives 1 and 940 gives -1.
    return m_foreColor < fileTime ? 1 : -1;
}
