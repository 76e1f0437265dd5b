/*
 * Holds the settings of an error window, with a list of block names where other dynamic records
 * store their states. Loading follows the common frame, and the old layout differs only in where
 * the condition lies and in the reserved bytes. Colours are left to the base class, as the record
 * adds none of its own.
 */
#include "designer/model/VfErrWindow.h"

#include "designer/model/ModelContext.h"
#include "designer/model/ObjectKinds.h"
#include "platform/Archive.h"

VANTREL_REGISTER_SERIALIZABLE(CVfErrWindow)

CVfErrWindow::CVfErrWindow() : CVfDynamicObject(kFormat)
{
    const ModelContext& context = GetModelContext();
    m_fontNumber = context.GetDefaultFontStyle();
    m_fontSize = context.GetDefaultFontSize();
}

int CVfErrWindow::Kind() const
{
    return ObjectKind::ErrorWindow;
}

void CVfErrWindow::Assign(const CVfErrWindow& other)
{
    AssignFrame(other);
    m_headStyle = other.m_headStyle;
    m_columnSwitch1 = other.m_columnSwitch1;
    m_columnSwitch2 = other.m_columnSwitch2;
    m_columnSwitch3 = other.m_columnSwitch3;
    m_timeSwitch = other.m_timeSwitch;
    m_dateTimeFormat = other.m_dateTimeFormat;
    m_spareWord = other.m_spareWord;
    m_fontNumber = other.m_fontNumber;
    m_fontSize = other.m_fontSize;
    m_blockNames = other.m_blockNames;
}

void CVfErrWindow::Serialize(platform::Archive& archive)
{
    SerializeFormatWord(archive);
    // The names come before the condition in both layouts, so no format test is needed here.
    archive.ExchangeStringArray(m_blockNames);
    SerializeCondition(archive);
    archive.Exchange(m_headStyle);
    archive.Exchange(m_columnSwitch1);
    archive.Exchange(m_columnSwitch2);
    archive.Exchange(m_columnSwitch3);
    archive.Exchange(m_timeSwitch);
    archive.Exchange(m_dateTimeFormat);
    archive.Exchange(m_spareWord);
    archive.Exchange(m_fontNumber);
    archive.Exchange(m_fontSize);
    // Old records carry their condition here, after the window's own fields.
    SerializeReservedOrOldCondition(archive);
    FinishLoad(archive);
}
