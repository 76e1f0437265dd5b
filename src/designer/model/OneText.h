#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Serializable.h"

// One text of a text list of a language: its string (line breaks CR LF, bytes of its
// character set), its number (0 to 0xFFFE, 0xFFFF none; unique within a list) and the
// index of its character set in the function catalogue (0 the standard set). Texts are
// chosen by number.
class COneText : public platform::Serializable {
    VANTREL_SERIALIZABLE(COneText)

    static constexpr int32_t kNoNumber = 0xFFFF;
    static constexpr int32_t kHighestNumber = 0xFFFE;

    COneText() = default;
    COneText(std::string text, int32_t number, int32_t charset);

    // Text, number and character set; the references are not part of a text's value.
    bool operator==(const COneText& other) const
    {
        return m_text == other.m_text && m_number == other.m_number && m_charset == other.m_charset;
    }

    // Text (string) and number (32 bits); the character set (32 bits) from 1.11 on, older
    // files give 0. The archive carries the version of the language text file.
    void Serialize(platform::Archive& archive) override;

    // Notes a font slot the compiled masks show the text in, once.
    void AddReference(unsigned slot);

    std::string m_text;
    int32_t m_number = 0;
    int32_t m_charset = 0;
    // Collected by the compile run for the compiled text files; never stored.
    std::vector<unsigned> m_references;
};

// A text list owns its texts; lists are not sorted, new texts are appended.
using TextList = std::vector<std::unique_ptr<COneText>>;

// The three text lists of a language: 0 standard, 1 help, 2 error texts.
inline constexpr size_t kTextListKinds = 3;
using TextListSet = std::array<TextList, kTextListKinds>;
