#include "FuzzEntries.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "designer/model/FileHeader.h"
#include "designer/model/TextHeader.h"
#include "designer/model/Version.h"
#include "platform/Archive.h"

namespace {

// A record that holds other records and points at one, so the input can build nested
// object graphs with class records, known classes, nulls and back-references.
class CFuzzGroup : public platform::Serializable {
    VANTREL_SERIALIZABLE(CFuzzGroup)

    void Serialize(platform::Archive& archive) override
    {
        archive.Exchange(m_name);
        archive.ExchangeObjectArray(m_items);
        if (archive.IsStoring())
            archive.WriteObject(m_reference);
        else
            m_reference = archive.ReadObjectReference<platform::Serializable>();
    }

    std::string m_name;
    std::vector<std::unique_ptr<platform::Serializable>> m_items;
    platform::Serializable* m_reference = nullptr;
};

// Reads a version record, then whatever the next byte chooses, until the input ends.
// Every object read is kept, so back-references always reach live objects.
int LoadAnything(platform::Archive& archive)
{
    std::vector<std::unique_ptr<platform::Serializable>> kept;
    CVersion version;
    version.Serialize(archive);
    if (CompareVersion(version, 1, 67) < 0)
        return platform::LoaderResult::VersionMismatch;
    while (!archive.AtEnd()) {
        switch (archive.ReadU8() % 10) {
        case 0: archive.ReadString(); break;
        case 1: archive.ReadWordArray(); break;
        case 2: archive.ReadDwordArray(); break;
        case 3: archive.ReadStringArray(); break;
        case 4: kept.push_back(archive.ReadObject<platform::Serializable>()); break;
        case 5:
            for (auto& object : archive.ReadObjectArray<platform::Serializable>())
                kept.push_back(std::move(object));
            break;
        case 6: archive.ReadObjectReference<platform::Serializable>(); break;
        case 7: {
            CFileHeader head;
            head.Serialize(archive);
            head.Check("PRJVF1", static_cast<uint32_t>(archive.Size()), 100);
            break;
        }
        case 8: {
            CTextHeader head;
            head.Serialize(archive);
            break;
        }
        default: kept.push_back(archive.ReadObject<CFuzzGroup>()); break;
        }
    }
    return platform::LoaderResult::Ok;
}

}  // namespace

std::string fuzz::FuzzArchive(std::span<const uint8_t> bytes)
{
    static const bool registered = (platform::RegisterSerializable<CFuzzGroup>(), true);
    (void)registered;
    platform::LoadArchive(bytes, LoadAnything);
    return {};
}
