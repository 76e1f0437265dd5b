/*
 * Converts a user between its clear strings and the fixed-width record with the scrambled
 * password. Storing and the key check both start from FillPlainRecord, so they work on the same
 * bytes and the same length. Loading takes the level and name directly and unscrambles the
 * password with the same key, name field, level and list position.
 */
#include "designer/model/OneUser.h"

#include <algorithm>

#include "designer/model/OneUserPwm.h"
#include "platform/Archive.h"

VANTREL_REGISTER_SERIALIZABLE(COneUser)

namespace {

// The bytes up to the first zero byte, at most the field's length.
template <size_t N>
std::string FieldText(const std::array<uint8_t, N>& field)
{
    // Without a zero byte the search ends at the field's end, so a name filling all its bytes is
    // read whole.
    const auto end = std::find(field.begin(), field.end(), uint8_t(0));
    return std::string(field.begin(), end);
}

template <size_t N>
void FillField(std::array<uint8_t, N>& field, std::string_view text, size_t maxLength)
{
    field.fill(0);
    // With no zero byte in the text, find gives npos and the minimum is maxLength.
    text = text.substr(0, std::min(text.find('\0'), maxLength));
    std::copy(text.begin(), text.end(), field.begin());
}

}  // namespace

void COneUser::Serialize(platform::Archive& archive)
{
    archive.Exchange(m_name);
    archive.Exchange(m_password);
    archive.Exchange(m_level);
}

size_t COneUser::FillPlainRecord(COneUserPwm& record) const
{
    record.m_level = static_cast<uint16_t>(m_level);
    FillField(record.m_name, m_name, record.m_name.size());
    std::string_view password = m_password;
    password = password.substr(0, std::min(password.find('\0'), platform::kPasswordMaxLength));
    FillField(record.m_password, password.empty() ? platform::EmptyPasswordMarker() : password,
              platform::kPasswordMaxLength);
    return FieldText(record.m_password).size();
}

unsigned COneUser::ZeroScrambledKeyPositions(std::span<const uint8_t, platform::kPasswordKeyLength> key,
                                             int userIndex) const
{
    COneUserPwm record;
    const size_t length = FillPlainRecord(record);
    return platform::ZeroScrambledKeyPositions(key, std::span(record.m_password).first(length), record.m_name,
                                               record.m_level, userIndex);
}

void COneUser::ExchangeCompiled(bool store, COneUserPwm& record,
                                std::span<const uint8_t, platform::kPasswordKeyLength> key, int userIndex)
{
    if (store) {
        const size_t length = FillPlainRecord(record);
        // The name field and level enter the scrambling, so the record must be filled first.
        platform::EncodeUserPassword(key, std::span(record.m_password).first(length), record.m_name, record.m_level,
                                     userIndex);
        return;
    }
    m_level = record.m_level;
    m_name = FieldText(record.m_name);
    std::array<uint8_t, platform::kScrambledPasswordField> password = record.m_password;
    // The length is taken from the scrambled bytes: one scrambled to 0 would end the password
    // here, the case ZeroScrambledKeyPositions looks for.
    const size_t length = FieldText(password).size();
    platform::DecodeUserPassword(key, std::span(password).first(length), record.m_name, record.m_level, userIndex);
    std::string text(password.begin(), password.begin() + length);
    m_password = text == platform::EmptyPasswordMarker() ? std::string() : std::move(text);
}
