/*
 * Holds a panel function with its parameter texts and key states, and loads three generations of
 * its layout. The later texts were appended after the reserved bytes, so each is read or replaced
 * according to the stored format. The display text can be rebuilt from the function and its
 * parameters, which is how older records get one.
 */
#include "designer/model/VfFctKey.h"

#include "designer/model/ModelContext.h"
#include "designer/model/ObjectKinds.h"
#include "platform/Archive.h"

VANTREL_REGISTER_SERIALIZABLE(CVfFctKey)

CVfFctKey::CVfFctKey(int withStates) : CVfDynamicObject(kFormat)
{
    if (withStates)
        m_states = MakeStates(kDefaultStateCount);
}

int CVfFctKey::Kind() const
{
    return ObjectKind::FunctionKey;
}

int CVfFctKey::Assign(const CVfFctKey& other)
{
    AssignFrame(other);
    m_headStyle = other.m_headStyle;
    m_displayMode = other.m_displayMode;
    m_frameSwitchA = other.m_frameSwitchA;
    m_frameSwitchB = other.m_frameSwitchB;
    m_option = other.m_option;
    m_functionCategory = other.m_functionCategory;
    m_functionNumber = other.m_functionNumber;
    m_parameterText1 = other.m_parameterText1;
    m_parameterText2 = other.m_parameterText2;
    m_displayText = other.m_displayText;
    return CopyStates(m_states, other.m_states);
}

void CVfFctKey::Serialize(platform::Archive& archive)
{
    SerializeFormatWord(archive);
    ExchangeStates(archive, m_states);
    SerializeCondition(archive);
    archive.Exchange(m_headStyle);
    archive.Exchange(m_displayMode);
    archive.Exchange(m_frameSwitchA);
    archive.Exchange(m_frameSwitchB);
    archive.Exchange(m_option);
    archive.Exchange(m_functionCategory);
    archive.Exchange(m_functionNumber);
    archive.Exchange(m_parameterText1);
    SerializeReservedOrOldCondition(archive);
    // Format 2 reads this text and derives the next one; format 1 clears this one and derives the
    // next. This step must come first because the derivation uses parameter text 2.
    if (archive.IsStoring() || m_format >= 2)
        archive.Exchange(m_parameterText2);
    else
        m_parameterText2.clear();
    if (archive.IsStoring() || m_format >= 3)
        archive.Exchange(m_displayText);
    else
        DeriveDisplayText();
    // Needs the display mode and the states, both read above.
    if (archive.IsLoading())
        RefreshStateBitmapTimes(archive, m_displayMode, m_states);
    FinishLoad(archive);
}

void CVfFctKey::DeriveDisplayText()
{
    // Cleared first so that no earlier text remains if the catalogue call leaves the string
    // untouched.
    m_displayText.clear();
    GetModelContext().GetFunctionParameterText(m_functionCategory, m_functionNumber, m_parameterText1,
                                               m_parameterText2, &m_displayText);
}

void CVfFctKey::RemapColors(const CPalette* oldPalette, const CPalette* newPalette)
{
    CVfDynamicObject::RemapColors(oldPalette, newPalette);
    RemapStateColors(m_states, oldPalette, newPalette, m_displayMode);
}
