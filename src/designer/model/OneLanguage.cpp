/*
 * Stores a language and fills in defaults for what older archives lack. Serialize falls back on
 * SetDefaultFonts and ResetSettings for this. The default slots come from the catalogue in the
 * model context, so that catalogue has to be in place before an old archive is loaded.
 */
#include "designer/model/OneLanguage.h"

#include "designer/model/Funcs.h"
#include "designer/model/ModelContext.h"
#include "designer/model/VersionGates.h"
#include "platform/Archive.h"

VANTREL_REGISTER_SERIALIZABLE(COneLanguage)

void COneLanguage::Serialize(platform::Archive& archive)
{
    archive.Exchange(m_name);
    // The older string must still be read, or the fields after it would be taken from the wrong
    // position.
    if (gates::From(archive, 10)) {
        archive.ExchangeWordArray(m_fontNumbers);
    } else {
        (void)archive.ReadString();
        SetDefaultFonts();
    }
    if (gates::From(archive, 11)) {
        archive.Exchange(m_flags);
        archive.Exchange(m_fontSlot);
        archive.Exchange(m_fontSize);
    } else {
        ResetSettings();
    }
}

void COneLanguage::Assign(const COneLanguage& other)
{
    m_name = other.m_name;
    m_flags = other.m_flags;
    // The copied slot now indexes this language's own font numbers.
    m_fontSlot = other.m_fontSlot;
    m_fontSize = other.m_fontSize;
}

void COneLanguage::SetDefaultFonts(const CFuncs* funcs)
{
    m_fontNumbers.assign(kDefaultSlotCount, 0);
    // An empty catalogue counts as none, which also keeps front() below valid.
    const bool haveFonts = funcs != nullptr && !funcs->GetFonts().empty();
    // Fill every slot first, then let the fonts claim their own. Fonts numbered 3, 0 and 9 first
    // give 3 in all seven slots; then slot 0 becomes 0, slot 3 stays 3 and 9 is passed over.
    for (size_t slot = 0; slot < kDefaultSlotCount; ++slot)
        m_fontNumbers[slot] = haveFonts ? static_cast<uint16_t>(funcs->GetFonts().front()->m_number)
                                        : static_cast<uint16_t>(slot);
    if (!haveFonts)
        return;
    const auto& fonts = funcs->GetFonts();
    for (size_t i = 0; i < fonts.size() && i < kDefaultSlotCount; ++i) {
        const int32_t number = fonts[i]->m_number;
        // A number beyond the seven slots names no slot.
        if (number >= 0 && static_cast<size_t>(number) < kDefaultSlotCount)
            m_fontNumbers[static_cast<size_t>(number)] = static_cast<uint16_t>(number);
    }
}

void COneLanguage::SetDefaultFonts()
{
    SetDefaultFonts(GetModelContext().GetFuncs());
}

void COneLanguage::ResetSettings()
{
    m_flags = 0;
    m_fontSlot = 0;
    m_fontSize = kDefaultFontSize;
}
