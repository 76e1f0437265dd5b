#pragma once

#include <cstring>
#include <string>
#include <vector>

#include "ObjectTestSupport.h"
#include "inspector/core/RetentiveStoreBase.h"
#include "inspector/core/SramLayout.h"

namespace screentest {

// The retentive parameter area in memory.
class MemoryParams : public CRetentiveStoreBase {
public:
    std::vector<uint8_t> bytes = std::vector<uint8_t>(sram::kParamSize, 0);

    bool Write(uint32_t offset, uint32_t count, const void* data) override
    {
        std::memcpy(bytes.data() + offset, data, count);
        return true;
    }
    bool Read(uint32_t offset, uint32_t count, void* data) override
    {
        std::memcpy(data, bytes.data() + offset, count);
        return true;
    }
    int Word(uint32_t offset) const { return static_cast<int16_t>(bytes[offset] | (bytes[offset + 1] << 8)); }
};

// The object test with the popup windows: a value entry object on word 0 (0..1000) from
// (350, 350) to (550, 390) opens the keyboard of its key code, and the touches go where
// the cycle sends them (the popup window first).
class PopupTest : public ObjectTest {
protected:
    void SetUp() override;
    void TearDown() override;

    CPopupWindow& Popup() { return manager.Popup(); }
    // Shows a mask with the value entry object of the key code and touches it.
    void OpenEntry(uint8_t keyCode);
    void Press(int x, int y);
    void Release();
    // The index of the open window's key with the label, -1 for none.
    int KeyOf(const std::string& label) const;
    // Presses and releases the key with the label; false when the window has none.
    bool TypeKey(const std::string& label);
    // Types the keys of the labels one after the other.
    void TypeKeys(const std::vector<std::string>& labels);
    void KeyCentre(int index, int& x, int& y) const;
    uint32_t Word0() const { return tagImage.GetValue(6, 0); }
    int ErrorBeeps() const;

    MemoryParams params;
};

}  // namespace screentest
