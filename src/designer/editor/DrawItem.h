#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <QImage>

#include "designer/editor/MaskRect.h"
#include "platform/Serializable.h"

class CDrawOleObj;

// An embedded item of a mask: a file kept inside the mask, with a preview picture. Stored
// as its number, the file's bare name, its bytes and the preview's BMP bytes.
class CDrawItem : public platform::Serializable {
    VANTREL_SERIALIZABLE(CDrawItem)

    // Larger files are not embedded: the whole file travels in the mask and in memory.
    static constexpr size_t kMaxFileBytes = size_t{64} << 20;
    // The preview's size is taken at this many pixels per inch.
    static constexpr int kPreviewDotsPerInch = 96;

    enum class FileResult { Ok, Unreadable, TooLarge };

    CDrawItem() = default;

    void Serialize(platform::Archive& archive) override;

    // The bytes of a file of at most kMaxFileBytes; on failure bytes stay as they were.
    static FileResult ReadBytes(const std::string& path, std::vector<uint8_t>* bytes);
    // Takes the file's bytes and bare name and makes the preview; on failure nothing changes.
    FileResult ReadFile(const std::string& path);
    // Name, number, bytes and preview of the other item (its owner stays).
    void CopyContentOf(const CDrawItem& other);
    // New content of the file: the preview is made again.
    void SetBytes(std::vector<uint8_t> bytes);
    // The preview's size in HIMETRIC (0.01 mm); 0 x 0 without a preview.
    MaskPoint GetExtent() const;
    // Keeps the owner's rectangle in step with the extent: a first extent sizes it at one
    // mask unit per 0.254 mm, growing downward; a later one scales it. True when it changed.
    bool UpdateExtent();
    // The file changed: the extent is taken again and the owner redrawn.
    void OnChange();
    // The stored preview decoded, null when there is none that can be shown.
    const QImage& PreviewImage() const { return m_previewImage; }

    int32_t m_itemNumber = 0;
    // A bare file name: a name read with a folder in it keeps only its last part.
    std::string m_fileName;
    std::vector<uint8_t> m_bytes;
    std::vector<uint8_t> m_preview;
    // The drawing object that shows the item; set by it.
    CDrawOleObj* m_pOwner = nullptr;

private:
    void RedrawOwner() const;

    QImage m_previewImage;
};
