/*
 * Holds the recipe mode settings and seven mask numbers, and upgrades older stored forms while
 * reading. Storing always writes the current layout; loading uses the stored format to decide how
 * many masks and whether reserved words follow, then sets the current format.
 */
#include "designer/model/VfRcpEnh.h"

#include "platform/Archive.h"

VANTREL_REGISTER_SERIALIZABLE(CVfRcpEnh)

namespace {

// Masks 1 to 5 are in every format; format 2 added the sixth, format 3 the seventh.
constexpr int kMasksOfFirstFormats = 5;

}  // namespace

CVfRcpEnh::CVfRcpEnh()
{
    // The class gives the array no initializer, so its entries would be indeterminate without
    // this.
    m_masks.fill(kNoMask);
}

void CVfRcpEnh::Assign(const CVfRcpEnh& other)
{
    m_format = other.m_format;
    m_functionSwitches = other.m_functionSwitches;
    m_mode = other.m_mode;
    m_option = other.m_option;
    m_masks = other.m_masks;
}

void CVfRcpEnh::Serialize(platform::Archive& archive)
{
    if (archive.IsStoring())
        m_format = kFormat;
    archive.Exchange(m_format);
    archive.Exchange(m_functionSwitches);
    archive.Exchange(m_mode);
    archive.Exchange(m_option);
    if (archive.IsStoring()) {
        for (int32_t& mask : m_masks)
            archive.Exchange(mask);
        for (int i = 0; i < kReservedWordCount; ++i)
            archive.WriteI32(0);
        return;
    }
    // Format 1 gives 5 masks, 2 gives 6 and 3 gives 7; the others keep the kNoMask filled in
    // below.
    const int storedMasks = m_format >= 3 ? kMaskCount : m_format == 2 ? kMasksOfFirstFormats + 1 : kMasksOfFirstFormats;
    m_masks.fill(kNoMask);
    for (int i = 0; i < storedMasks; ++i)
        archive.Exchange(m_masks[i]);
    m_reserved.fill(0);
    if (m_format >= 3)
        for (int32_t& word : m_reserved)
            archive.Exchange(word);
    m_format = kFormat;
}

int CVfRcpEnh::IsModeOne() const
{
    return (m_mode & 0xF) == 1 ? 1 : 0;
}

void CVfRcpEnh::SetMode(int32_t mode)
{
    // Word 0x21 with mode 2 becomes 0x22. The argument is not masked, so its higher bits are
    // merged in too, and bits above 7 of the old word are dropped.
    m_mode = mode | (m_mode & 0xF0);
}

void CVfRcpEnh::ResetForOldRecipe()
{
    m_functionSwitches = 7;
    m_mode = 0;
    m_option = 0;
    m_masks.fill(kNoMask);
}
