#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Serializable.h"

class QFont;

// One size a catalogue font is offered in, with the compiled font file the compiler
// copies for it. The drawing code keeps the font it made for the size here; that handle
// is never stored and goes with the record.
class COneSize : public platform::Serializable {
    VANTREL_SERIALIZABLE(COneSize)

    COneSize();
    COneSize(int32_t size, std::string text);
    ~COneSize() override;
    COneSize(const COneSize&) = delete;
    COneSize& operator=(const COneSize&) = delete;

    // Size (32 bits), then the text.
    void Serialize(platform::Archive& archive) override;

    // The font made for this size, nullptr until one is set.
    const QFont* GetFontHandle() const { return m_fontHandle.get(); }
    void SetFontHandle(const QFont& font) const;
    void ReleaseFontHandle() const;

    int32_t m_size = 0;
    // The compiled font file of this size in the program's fonts folder.
    std::string m_text;

private:
    mutable std::unique_ptr<QFont> m_fontHandle;
};
