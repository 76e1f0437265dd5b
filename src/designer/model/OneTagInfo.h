#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Serializable.h"

namespace platform {
class Archive;
class CompileLog;
}  // namespace platform

// Data types of a tag; their names are texts 161 to 165.
namespace TagDataType {
inline constexpr int Byte = 0;
inline constexpr int Word = 1;
inline constexpr int DoubleWord = 2;
inline constexpr int ErrorBit = 3;
inline constexpr int Bit = 4;
}  // namespace TagDataType

// Display formats of a tag value.
namespace TagFormat {
inline constexpr int SignedDecimal = 0;
inline constexpr int UnsignedDecimal = 1;
inline constexpr int Hexadecimal = 2;
inline constexpr int Binary = 3;
inline constexpr int Octal = 4;
inline constexpr int Bcd = 5;
}  // namespace TagFormat

// A tag of the project: a named byte, word or double word with a display format, five
// limit and preset values and two display representations with their own scaling,
// units and decimal places; or a bit; or an error bit with its error and help texts.
// The project keeps tags in three lists sorted by name (ProjectTags.h).
class COneTagInfo : public platform::Serializable {
    VANTREL_SERIALIZABLE(COneTagInfo)

    // With this limit mode maximum, upper limit, lower limit and minimum come from the
    // tags named in the four limit tag names.
    static constexpr int kLimitsFromTags = 2;
    static constexpr uint16_t kNotCompiled = 0xFFFF;
    static constexpr size_t kMaxNameLength = 16;

    // The five values, as ValidateLimitFields names them.
    enum LimitField { kNoField = -1, kMaximum = 0, kUpperLimit, kPreset, kLowerLimit, kMinimum };
    // Value indexes of GetLimitText; any other index reads the maximum.
    enum LimitValue { kValueMinimum = 0, kValueLowerLimit = 1, kValuePreset = 2, kValueUpperLimit = 3, kValueMaximum = 5 };

    // What loading a tag of a file older than 1.10 needs of the project: its unit strings
    // become texts of the standard text list of the edited language, and new texts are
    // noted as changed so the next save carries them into every language. The project
    // loader installs one (ScopedLoadSink) around the tag lists; without one such unit
    // strings are dropped (unit text 0).
    class LoadSink {
    public:
        virtual ~LoadSink() = default;
        // The number of the first standard text equal to the string (exact), or of a text
        // added for it (then added is true); -1 when none can be added.
        virtual int GetStandardTextNumber(const std::string& text, bool& added) = 0;
        virtual void AddChangedTextNumber(int number) = 0;
    };

    // Installs a sink for the tag loads of its lifetime on this thread.
    class ScopedLoadSink {
    public:
        explicit ScopedLoadSink(LoadSink& sink);
        ~ScopedLoadSink();
        ScopedLoadSink(const ScopedLoadSink&) = delete;
        ScopedLoadSink& operator=(const ScopedLoadSink&) = delete;

    private:
        LoadSink* m_previous;
    };

    // What the tag's listings and limit texts need of the project it belongs to. Every
    // operation has a plain default (nothing found), so a view provides only what it has.
    class ProjectView {
    public:
        // One data block as the tag listing reads it.
        struct DataBlock {
            std::string name;
            int type = 0;
            std::vector<std::string> tagNames;
            std::array<uint16_t, 4> connections = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
            std::array<std::string, 4> startAddresses;
        };

        virtual ~ProjectView() = default;
        // The project's tag of that exact name, nullptr when there is none.
        virtual const COneTagInfo* FindTagByName(const std::string& name) const;
        // True with the name of the mask of that number in the mask directory.
        virtual bool GetMaskNameByNumber(uint16_t number, std::string& name) const;
        virtual int CountDataBlocks() const;
        virtual DataBlock GetDataBlock(int index) const;
        // The PLC address of one element of a block on a connection; "" when it cannot be formed.
        virtual std::string FormatLinkElementAddress(const std::string& startAddress, int connection, int blockType,
                                                     int elementCount, int elementIndex) const;
    };

    // A new tag: an error bit in signed decimal, changed, not compiled.
    COneTagInfo() = default;
    // Copies every member but the usage list (empty), the reserved word and the changed
    // flag (0) and the compiled index (not compiled).
    COneTagInfo(const COneTagInfo& other);
    COneTagInfo& operator=(const COneTagInfo&) = delete;
    ~COneTagInfo() override = default;

    // The stored record, by the file version of the archive; loading converts older files
    // (value texts up to 1.26, unit strings below 1.10, scaling below 1.26) and always
    // rebuilds the sample texts.
    void Serialize(platform::Archive& archive) override;

    // Removes the first use of the mask from the usage list: 1 when there was one, else 0.
    int RemoveMaskUse(uint16_t mask);
    // Removes every use of a mask the mask directory does not hold.
    void PurgeMaskUses(const ProjectView& project);

    // Unsigned when the format is not signed decimal and the tag is not a double word;
    // format -1 reads the tag's own.
    bool IsUnsigned(int format = -1) const;
    // The range of the data type under the signed or unsigned rule of the format.
    void GetTypeRange(int64_t& maximum, int64_t& minimum, int format = -1) const;
    // The five values of the data type and format (bit preset 0 for the bit types).
    void ResetLimitsToType();
    // 1 when the values are in order, else 0 with the two fields of the first fault.
    int ValidateLimitFields(int& firstField, int& secondField) const;
    // Error lines (33180 to 33184) for values outside the range or order; 1 when none.
    int CheckLimitsForCompile(platform::CompileLog& log) const;
    // The data blocks holding the tag, the addresses of its elements, and the masks using
    // it ("---", 33134 and 33135 for an empty list).
    void ListDataBlocks(const ProjectView& project, std::vector<std::string>& blockNames,
                        std::vector<std::string>& addresses, std::vector<std::string>& maskNames) const;

    // A value (LimitValue) scaled into representation 1 or 2 and shown in the tag's format,
    // with the representation's digits as width (none with noWidth) and its decimal places.
    // With limit mode 2 the limits come from the named tags the project holds.
    std::string GetLimitText(int valueIndex, int representation, bool noWidth, bool zeroPad,
                             const ProjectView* project = nullptr) const;
    // A value (LimitValue) unscaled; with limit mode 2 the limits come from the named tags
    // the project holds.
    int64_t LimitValueOf(int valueIndex, const ProjectView* project) const;
    // The value of a representation after its scaling.
    int64_t ScaleValue(int64_t value, int representation) const;
    // The digits the minimum and maximum need in the representation, stored as its digits
    // (never fewer than before with growOnly) and returned.
    int CalcDisplayDigits(int representation, bool growOnly, const ProjectView* project = nullptr);
    // The scaling of files older than 1.26 from the old 8-byte value and the samples.
    void ConvertOldScaling(uint64_t oldValue);

    // 0 when both tags define values alike, else the code of the first difference (1 unit
    // set, 2 to 5 representation 1, 6 to 9 representation 2).
    int CompareDefinition(const COneTagInfo& other) const;
    // 0 for equal data types, 2 when this tag is wider than the other, else 1.
    int CompareDataWidth(const COneTagInfo& other) const;
    // Reduces a scaling fraction; changed is true when numerator and denominator differ.
    static void ReduceScaleFraction(uint32_t& numerator, uint32_t& denominator, bool& changed);

    int m_bitPreset = 0;
    std::string m_maxTagName;
    std::string m_upperTagName;
    std::string m_lowerTagName;
    std::string m_minTagName;
    int64_t m_maximum = 0;
    int64_t m_upperLimit = 0;
    int64_t m_preset = 0;
    int64_t m_lowerLimit = 0;
    int64_t m_minimum = 0;
    uint32_t m_scale1Numerator = 1;
    uint32_t m_scale1Denominator = 1;
    int32_t m_scale1Offset = 0;
    uint32_t m_scale2Numerator = 1;
    uint32_t m_scale2Denominator = 1;
    int32_t m_scale2Offset = 0;
    // Index into the project's unit set names; 0: no second representation.
    int m_unitSet = 0;
    int m_decimals1 = 0;
    int m_decimals2 = 0;
    int m_digits1 = 0;
    int m_digits2 = 0;
    // Built from format, data type, decimals and digits; not stored.
    std::string m_sample1;
    std::string m_sample2;
    // Numbers of texts of the standard text list; 0 none.
    int m_unitText1 = 0;
    int m_unitText2 = 0;
    uint32_t m_errorNumber = 0;
    uint16_t m_errorTextNumber = 0;
    uint16_t m_helpTextNumber = 0;
    std::string m_reservedText;
    int m_reservedWord = 0;
    // Mask numbers of the masks whose objects use the tag, one entry per use.
    std::vector<uint16_t> m_usage;
    // How many data block entries name the tag; kept in memory only (the reference walk
    // counts it again), 0 in a copy, which no block names yet.
    int m_blockUses = 0;
    int m_changed = 1;
    // Set by the compile run; not stored.
    uint16_t m_compiledIndex = kNotCompiled;
    std::string m_name;
    int m_dataType = TagDataType::ErrorBit;
    int m_format = TagFormat::SignedDecimal;
    int m_class = 0;
    int m_limitMode = 0;
    // 0 none; 1 value x numerator / denominator, rounded, plus offset; 2 (value + offset)
    // x numerator / denominator, rounded.
    int m_scale1Mode = 0;
    int m_scale2Mode = 0;

private:
    void ExchangeValueTexts(platform::Archive& archive, std::string& oldPresetText);
    void ConvertOldValueTexts(const std::string& oldPresetText);
    void ConvertOldUnitTexts(const std::string& unit1, const std::string& unit2);
    void ConvertScaling(std::string& sample, uint32_t& numerator, uint32_t& denominator, int& mode,
                        uint32_t oldValue);
    void FinishLoad();
};
