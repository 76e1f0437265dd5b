/*
 * Gives the tests a model context, an in-memory round trip and a way to build and compare whole
 * projects. A test creates a ProjectContext first, fills a CProjectData by hand or with
 * FillGenerated, passes it through Store and Load, and hands both projects to ExpectProjectsEqual.
 * The comparison descends from the project to lists and then to single elements, adding trace text
 * on the way so that a failure names its place. Generated values depend on the index alone, so two
 * runs with the same Size give equal projects.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "designer/base/TextResources.h"
#include "designer/model/ModelContext.h"
#include "designer/model/ProjectData.h"
#include "platform/Archive.h"
#include "platform/ArchiveGolden.h"
#include "platform/StringTable.h"

// Support of the project file tests: an installed model context, the texts of the
// messages the loads show, a field-by-field comparison of two projects and builders of
// projects small and large.
namespace projecttest {

// Installs itself as the model context for its lifetime, with load state, modified mark
// and the panel check scripted by the test.
class ProjectContext : public ModelContext {
public:
    ProjectContext()
    {
        // Registers a raw pointer to this object, so the context must live longer than the work
        // that uses it. The destructor sets null rather than an earlier context, so a second
        // context created inside the first one's lifetime would leave none installed when it ends.
        SetModelContext(this);
        // The arguments of this text are the major and the minor version; %02d pads the minor one,
        // so 1 and 5 would read 1.05.
        m_texts.Set(33002, "The project file has version %d.%02d, which is newer than this program.");
        m_texts.Set(979, "The tag lists were not sorted and have been sorted again.");
        SetResourceTable(&m_texts);
    }
    ~ProjectContext() override
    {
        // Both registrations are withdrawn before m_texts is destroyed, since members are
        // destroyed after the destructor body. Otherwise the resource table pointer would dangle
        // for the next test.
        SetResourceTable(nullptr);
        SetModelContext(nullptr);
    }

    // Plays the panel check with the answer the test has set. Just the answer 2 overwrites the
    // caller's panel type; other answers leave it alone, and the connections are never touched.
    int CheckPanelType(int32_t& panelType, std::vector<std::unique_ptr<COneLink>>&) const override
    {
        if (panelFound == 2)
            panelType = replacementPanel;
        return panelFound;
    }

    // Set these before the load that asks for them. replacementPanel has an effect only while
    // panelFound is 2.
    int panelFound = 1;
    int32_t replacementPanel = 0;

private:
    platform::StringTable m_texts;
};

// Returns the bytes Serialize writes to a fresh archive. The project is not const because the same
// Serialize also loads: an archive made without input stores, one made over bytes reads.
inline test::Bytes Store(CProjectData& project, const std::string& dir = {}, const std::string& file = {})
{
    platform::Archive archive;
    project.Serialize(archive, dir, file);
    return archive.Bytes();
}

// Loads in place; the whole input must be read.
inline void Load(CProjectData& project, const test::Bytes& bytes, const std::string& dir = {},
                 const std::string& file = {})
{
    // The archive is given a span, not a copy, so the caller's bytes must stay unchanged until
    // Serialize returns.
    platform::Archive archive{std::span<const uint8_t>(bytes)};
    project.Serialize(archive, dir, file);
    // Without this check a reader that stops too early would pass, since leftover bytes raise no
    // error by themselves. Input that is too short is a different case: there the archive throws
    // ArchiveError.
    EXPECT_TRUE(archive.AtEnd()) << "bytes left: " << archive.Remaining();
}

// Compares field by field instead of with one equality, so that each differing field is reported
// by name. The tags' sample texts are not compared, as a load rebuilds them. A field added to the
// tag record must be added here too, or its loss would go unnoticed.
inline void ExpectTagsEqual(const COneTagInfo& a, const COneTagInfo& b)
{
    SCOPED_TRACE("tag " + a.m_name);
    EXPECT_EQ(a.m_usage, b.m_usage);
    EXPECT_EQ(a.m_name, b.m_name);
    EXPECT_EQ(a.m_dataType, b.m_dataType);
    EXPECT_EQ(a.m_format, b.m_format);
    EXPECT_EQ(a.m_class, b.m_class);
    EXPECT_EQ(a.m_bitPreset, b.m_bitPreset);
    EXPECT_EQ(a.m_limitMode, b.m_limitMode);
    EXPECT_EQ(a.m_maxTagName, b.m_maxTagName);
    EXPECT_EQ(a.m_upperTagName, b.m_upperTagName);
    EXPECT_EQ(a.m_lowerTagName, b.m_lowerTagName);
    EXPECT_EQ(a.m_minTagName, b.m_minTagName);
    EXPECT_EQ(a.m_maximum, b.m_maximum);
    EXPECT_EQ(a.m_upperLimit, b.m_upperLimit);
    EXPECT_EQ(a.m_preset, b.m_preset);
    EXPECT_EQ(a.m_lowerLimit, b.m_lowerLimit);
    EXPECT_EQ(a.m_minimum, b.m_minimum);
    EXPECT_EQ(a.m_scale1Mode, b.m_scale1Mode);
    EXPECT_EQ(a.m_scale1Numerator, b.m_scale1Numerator);
    EXPECT_EQ(a.m_scale1Denominator, b.m_scale1Denominator);
    EXPECT_EQ(a.m_scale1Offset, b.m_scale1Offset);
    EXPECT_EQ(a.m_scale2Mode, b.m_scale2Mode);
    EXPECT_EQ(a.m_scale2Numerator, b.m_scale2Numerator);
    EXPECT_EQ(a.m_scale2Denominator, b.m_scale2Denominator);
    EXPECT_EQ(a.m_scale2Offset, b.m_scale2Offset);
    EXPECT_EQ(a.m_unitSet, b.m_unitSet);
    EXPECT_EQ(a.m_decimals1, b.m_decimals1);
    EXPECT_EQ(a.m_decimals2, b.m_decimals2);
    EXPECT_EQ(a.m_digits1, b.m_digits1);
    EXPECT_EQ(a.m_digits2, b.m_digits2);
    EXPECT_EQ(a.m_unitText1, b.m_unitText1);
    EXPECT_EQ(a.m_unitText2, b.m_unitText2);
    EXPECT_EQ(a.m_errorNumber, b.m_errorNumber);
    EXPECT_EQ(a.m_errorTextNumber, b.m_errorTextNumber);
    EXPECT_EQ(a.m_helpTextNumber, b.m_helpTextNumber);
    EXPECT_EQ(a.m_reservedText, b.m_reservedText);
    EXPECT_EQ(a.m_reservedWord, b.m_reservedWord);
    EXPECT_EQ(a.m_changed, b.m_changed);
}

inline void ExpectBlocksEqual(const COneBlockInfo& a, const COneBlockInfo& b)
{
    SCOPED_TRACE("block " + a.m_name);
    // The names are compared as a sequence, so the same tags in another order count as a
    // difference.
    EXPECT_EQ(a.m_tagNames, b.m_tagNames);
    EXPECT_EQ(a.m_name, b.m_name);
    EXPECT_EQ(a.m_reserved, b.m_reserved);
    EXPECT_EQ(a.m_type, b.m_type);
    EXPECT_EQ(a.m_intervalChoice, b.m_intervalChoice);
    EXPECT_EQ(a.m_intervalValue, b.m_intervalValue);
    EXPECT_EQ(a.m_options, b.m_options);
    EXPECT_EQ(a.m_startAddresses, b.m_startAddresses);
    EXPECT_EQ(a.m_links, b.m_links);
}

// Adds no trace of its own, so a failure here appears under "project information" without saying
// which connection it was.
inline void ExpectLinksEqual(const COneLink& a, const COneLink& b)
{
    EXPECT_EQ(a.m_plcId, b.m_plcId);
    EXPECT_EQ(a.m_baudId, b.m_baudId);
    EXPECT_EQ(a.m_mode, b.m_mode);
    EXPECT_EQ(a.m_stationA, b.m_stationA);
    EXPECT_EQ(a.m_stationB, b.m_stationB);
    EXPECT_EQ(a.m_param1, b.m_param1);
    EXPECT_EQ(a.m_param2, b.m_param2);
    EXPECT_EQ(a.m_flags, b.m_flags);
    EXPECT_EQ(a.m_port, b.m_port);
    EXPECT_EQ(a.m_script, b.m_script);
}

// The stored fields of the project information. The users and the levels' password values
// live in the password file, so only with the flag are they compared.
inline void ExpectInfosEqual(const CProjInfo& a, const CProjInfo& b, bool withPasswordFile)
{
    SCOPED_TRACE("project information");
    // A failed ASSERT leaves this function, which keeps the loop from indexing past the shorter
    // list. The remaining fields are then not compared, but the caller carries on with the other
    // parts of the project.
    ASSERT_EQ(a.m_links.size(), b.m_links.size());
    for (size_t i = 0; i < a.m_links.size(); ++i)
        ExpectLinksEqual(*a.m_links[i], *b.m_links[i]);
    EXPECT_TRUE(a.m_passwordSettings == b.m_passwordSettings);
    ASSERT_EQ(a.m_levels.size(), b.m_levels.size());
    // Number, tag and name are checked one by one in both cases. The full equality also covers the
    // password values, so it would fail after a load that had no password file.
    for (size_t i = 0; i < a.m_levels.size(); ++i) {
        EXPECT_EQ(a.m_levels[i]->m_level, b.m_levels[i]->m_level);
        EXPECT_EQ(a.m_levels[i]->m_tagName, b.m_levels[i]->m_tagName);
        EXPECT_EQ(a.m_levels[i]->m_name, b.m_levels[i]->m_name);
        if (withPasswordFile) {
            EXPECT_TRUE(*a.m_levels[i] == *b.m_levels[i]);
        }
    }
    // Even the user count may differ without the password file: a project holding users loads back
    // with none, so the size check has to stay behind the flag.
    if (withPasswordFile) {
        ASSERT_EQ(a.m_users.size(), b.m_users.size());
        for (size_t i = 0; i < a.m_users.size(); ++i) {
            EXPECT_TRUE(*a.m_users[i] == *b.m_users[i]);
        }
    }
    EXPECT_EQ(a.m_reserved1, b.m_reserved1);
    EXPECT_EQ(a.m_reserved4, b.m_reserved4);
    EXPECT_EQ(a.m_notes, b.m_notes);
    EXPECT_EQ(a.m_memorySizeChoice, b.m_memorySizeChoice);
    EXPECT_EQ(a.m_memorySize, b.m_memorySize);
    EXPECT_EQ(a.m_errorColor1, b.m_errorColor1);
    EXPECT_EQ(a.m_errorValue1, b.m_errorValue1);
    EXPECT_EQ(a.m_errorColor2, b.m_errorColor2);
    EXPECT_EQ(a.m_errorValue2, b.m_errorValue2);
    EXPECT_EQ(a.m_errorColor3, b.m_errorColor3);
    EXPECT_EQ(a.m_errorValue3, b.m_errorValue3);
    EXPECT_EQ(a.m_errorBackColor, b.m_errorBackColor);
    EXPECT_EQ(a.m_errorColor4, b.m_errorColor4);
    EXPECT_EQ(a.m_errorFlags, b.m_errorFlags);
    EXPECT_EQ(a.m_touchValue1, b.m_touchValue1);
    EXPECT_EQ(a.m_touchValue2, b.m_touchValue2);
    EXPECT_EQ(a.m_touchChoice, b.m_touchChoice);
    EXPECT_EQ(a.m_keyboardFont, b.m_keyboardFont);
    EXPECT_EQ(a.m_keyboardFontSize, b.m_keyboardFontSize);
    EXPECT_EQ(a.m_keyboardColors, b.m_keyboardColors);
    EXPECT_EQ(a.m_resolutionWidth, b.m_resolutionWidth);
    EXPECT_EQ(a.m_resolutionHeight, b.m_resolutionHeight);
    EXPECT_EQ(a.m_reservedWords, b.m_reservedWords);
    EXPECT_EQ(a.m_startMask, b.m_startMask);
    EXPECT_EQ(a.m_panelType, b.m_panelType);
    EXPECT_EQ(a.m_systemColors, b.m_systemColors);
    EXPECT_EQ(a.m_gridFlags, b.m_gridFlags);
    EXPECT_EQ(a.m_gridSpacing, b.m_gridSpacing);
    EXPECT_EQ(a.m_gridColor, b.m_gridColor);
    EXPECT_EQ(a.m_gridStyle, b.m_gridStyle);
    EXPECT_EQ(a.m_snapToGrid, b.m_snapToGrid);
    EXPECT_EQ(a.m_snapGridSize, b.m_snapGridSize);
    EXPECT_EQ(a.m_printerDefinition, b.m_printerDefinition);
    EXPECT_EQ(a.m_transferSize, b.m_transferSize);
    EXPECT_EQ(a.m_transferFileCount, b.m_transferFileCount);
    EXPECT_EQ(a.m_compileOption, b.m_compileOption);
    EXPECT_EQ(a.m_reserved2, b.m_reserved2);
    EXPECT_EQ(a.m_reserved3, b.m_reserved3);
    EXPECT_EQ(a.m_systemMessageTag, b.m_systemMessageTag);
    EXPECT_EQ(a.m_systemMessageSet, b.m_systemMessageSet);
}

inline void ExpectMasksEqual(const CMaskData& a, const CMaskData& b)
{
    SCOPED_TRACE("mask " + a.m_fileName);
    EXPECT_EQ(a.m_fileName, b.m_fileName);
    EXPECT_EQ(a.m_maskNumber, b.m_maskNumber);
    EXPECT_EQ(a.m_maskId, b.m_maskId);
    EXPECT_EQ(a.m_open, b.m_open);
    EXPECT_EQ(a.m_mode, b.m_mode);
}

inline void ExpectFormsEqual(const CFormList& a, const CFormList& b)
{
    SCOPED_TRACE("print form " + std::to_string(a.m_formNumber));
    EXPECT_EQ(a.m_formNumber, b.m_formNumber);
    EXPECT_EQ(a.m_titleText, b.m_titleText);
    EXPECT_EQ(a.m_formType, b.m_formType);
    EXPECT_EQ(a.m_option1, b.m_option1);
    EXPECT_EQ(a.m_option2, b.m_option2);
    EXPECT_EQ(a.m_option3, b.m_option3);
    EXPECT_EQ(a.m_dateTimeFormat, b.m_dateTimeFormat);
    // Entries are matched by position, so equal lengths are required before the loop reads both
    // lists.
    ASSERT_EQ(a.m_entries.size(), b.m_entries.size());
    for (size_t i = 0; i < a.m_entries.size(); ++i) {
        EXPECT_EQ(a.m_entries[i]->m_textNumber, b.m_entries[i]->m_textNumber);
        EXPECT_EQ(a.m_entries[i]->m_tagName, b.m_entries[i]->m_tagName);
    }
}

inline void ExpectGraphBlocksEqual(const CGraphBlock& a, const CGraphBlock& b)
{
    SCOPED_TRACE("curve archive block " + a.m_name);
    EXPECT_EQ(a.m_name, b.m_name);
    EXPECT_EQ(a.m_number, b.m_number);
    EXPECT_EQ(a.m_sampleCount, b.m_sampleCount);
    EXPECT_EQ(a.m_samplingPeriod, b.m_samplingPeriod);
    EXPECT_EQ(a.m_options, b.m_options);
    EXPECT_EQ(a.m_maskSwitches, b.m_maskSwitches);
    EXPECT_EQ(a.m_mask1, b.m_mask1);
    EXPECT_EQ(a.m_mask2, b.m_mask2);
    EXPECT_EQ(a.m_mask3, b.m_mask3);
    EXPECT_EQ(a.m_group1Value, b.m_group1Value);
    EXPECT_EQ(a.m_group1Tag, b.m_group1Tag);
    EXPECT_EQ(a.m_group1Selector, b.m_group1Selector);
    EXPECT_EQ(a.m_group1Extra, b.m_group1Extra);
    EXPECT_EQ(a.m_group2Value, b.m_group2Value);
    EXPECT_EQ(a.m_group2Tag, b.m_group2Tag);
    EXPECT_EQ(a.m_group2Selector, b.m_group2Selector);
    EXPECT_EQ(a.m_group2Extra, b.m_group2Extra);
    EXPECT_EQ(a.m_timeFormat, b.m_timeFormat);
    EXPECT_EQ(a.m_filePath, b.m_filePath);
    EXPECT_EQ(a.m_fileByte, b.m_fileByte);
    EXPECT_EQ(a.m_archiveOption, b.m_archiveOption);
    EXPECT_EQ(a.m_tagNames, b.m_tagNames);
}

inline void ExpectBitmapsEqual(const COneBmp& a, const COneBmp& b)
{
    SCOPED_TRACE("bitmap " + a.m_fileName);
    EXPECT_EQ(a.m_fileName, b.m_fileName);
    EXPECT_EQ(a.m_number, b.m_number);
    EXPECT_EQ(a.m_useCount, b.m_useCount);
    EXPECT_EQ(a.m_options, b.m_options);
}

// Applies compare to pairs of elements at the same position. Both pointers are dereferenced, so
// the lists must hold no null elements. A length mismatch ends only this call, and later lists are
// still compared. The trace gives the list's name, while the element's name has to come from
// compare itself.
template <class T, class Compare>
void ExpectListsEqual(const std::vector<std::unique_ptr<T>>& a, const std::vector<std::unique_ptr<T>>& b,
                      Compare compare, const char* what)
{
    SCOPED_TRACE(what);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
        compare(*a[i], *b[i]);
}

// What the comparison covers beyond the project file.
struct Compared {
    // The users and the levels' password values.
    bool passwordFile = false;
    // The texts and the synchronisation state, which the language files hold.
    bool unstored = false;
};

// Every field the project file stores, and what the flags add.
inline void ExpectProjectsEqual(const CProjectData& a, const CProjectData& b, Compared compared = {})
{
    // EXPECT_TRUE with == needs no printable type, but a failure then shows no values. That is why
    // the presets below add their index to the message. m_fileVersionCode is not part of the
    // comparison.
    EXPECT_TRUE(a.m_version == b.m_version);
    EXPECT_EQ(a.m_paletteFile, b.m_paletteFile);
    EXPECT_EQ(a.m_paletteColorCount, b.m_paletteColorCount);
    EXPECT_EQ(a.m_compileCounter, b.m_compileCounter);
    for (size_t list = 0; list < a.m_tagLists.size(); ++list)
        ExpectListsEqual(a.m_tagLists[list], b.m_tagLists[list], ExpectTagsEqual,
                         list == 0 ? "tag list 0" : list == 1 ? "tag list 1" : "tag list 2");
    for (size_t i = 0; i < a.m_limitPresets.size(); ++i)
        EXPECT_TRUE(a.m_limitPresets[i] == b.m_limitPresets[i]) << "limit preset " << i;
    ExpectListsEqual(a.m_blocks, b.m_blocks, ExpectBlocksEqual, "data blocks");
    ExpectInfosEqual(a.m_projInfo, b.m_projInfo, compared.passwordFile);
    ExpectListsEqual(a.m_masks, b.m_masks, ExpectMasksEqual, "mask directory");
    EXPECT_EQ(a.m_unitSetNames, b.m_unitSetNames);
    ExpectListsEqual(a.m_printForms, b.m_printForms, ExpectFormsEqual, "print forms");
    ExpectListsEqual(a.m_graphBlocks, b.m_graphBlocks, ExpectGraphBlocksEqual, "curve archive blocks");
    ExpectListsEqual(a.m_bitmaps, b.m_bitmaps, ExpectBitmapsEqual, "bitmap list");
    // These fields are not in the project file, so after a plain Store and Load they differ as
    // soon as the first project had texts. Set the flag only where they were carried over by other
    // means.
    if (compared.unstored) {
        for (size_t list = 0; list < a.m_textLists.size(); ++list)
            ExpectListsEqual(
                a.m_textLists[list], b.m_textLists[list],
                [](const COneText& x, const COneText& y) { EXPECT_TRUE(x == y) << x.m_text << " / " << y.m_text; },
                "text list");
        EXPECT_EQ(a.m_textListCounts, b.m_textListCounts);
        EXPECT_EQ(a.m_renumberFlag, b.m_renumberFlag);
        EXPECT_EQ(a.m_changedTextNumbers, b.m_changedTextNumbers);
    }
}

// A generated project: tags in all three lists (names in order), masks, blocks naming
// tags, connections, levels, print forms, curve archive blocks, unit set names, presets
// and texts, every field varied with its index.
struct Size {
    // Split evenly over five data types, so the default gives 600 tags of each.
    int tags = 3000;
    int masks = 300;
    int blocks = 40;
    int forms = 20;
    int graphBlocks = 10;
    // The number of texts in each text list, not in all of them together.
    int texts = 0;
};

// Zero padding makes byte order agree with number order up to 99999: "T00009" comes before
// "T00010", whereas "T9" would come after "T10". Tag lists must be sorted this way, or a load
// would sort them again and show a message. Longer results would be cut to 31 characters by
// snprintf.
inline std::string Numbered(const char* prefix, int index)
{
    char name[32];
    std::snprintf(name, sizeof name, "%s%05d", prefix, index);
    return name;
}

// Derives the fields from the index with different divisors, so neighbouring fields seldom agree
// and a swapped or skipped one shows up in a comparison. dataType runs from 0 to 4; 3 and 4 get
// their own name prefixes and no number format, limit mode or decimals.
inline std::unique_ptr<COneTagInfo> GeneratedTag(int index, int dataType)
{
    auto tag = std::make_unique<COneTagInfo>();
    tag->m_name = Numbered(dataType == 3 ? "E" : dataType == 4 ? "B" : "T", index);
    tag->m_dataType = dataType;
    tag->m_format = dataType <= 2 ? index % 6 : 0;
    tag->m_class = index % 3;
    tag->m_bitPreset = dataType == 4 ? index % 2 : 0;
    tag->m_limitMode = dataType <= 2 && index % 7 == 0 ? 2 : 0;
    if (tag->m_limitMode == 2) {
        // These names need not belong to a generated tag. Index 7 refers to T00008 and T00009, but
        // tags 8 and 9 have types 3 and 4 and are called E00008 and B00009.
        tag->m_maxTagName = Numbered("T", index + 1);
        tag->m_minTagName = Numbered("T", index + 2);
    }
    // The five values keep their order for every index: minimum < lower limit <= preset < upper
    // limit < maximum. Index 120, for example, gives -320, -20, 20, 1020 and 1120.
    tag->m_maximum = 1000 + index;
    tag->m_upperLimit = 900 + index;
    tag->m_preset = index % 50;
    tag->m_lowerLimit = -(index % 100);
    tag->m_minimum = -200 - index;
    tag->m_scale1Mode = index % 3;
    // The + 1 keeps numerators and denominators from becoming 0 in both scalings.
    tag->m_scale1Numerator = static_cast<uint32_t>(index % 9 + 1);
    tag->m_scale1Denominator = static_cast<uint32_t>(index % 4 + 1);
    tag->m_scale1Offset = index % 11 - 5;
    // Shifted by one against the first scaling, so the two modes differ for every index and an
    // exchange of the scalings is noticed.
    tag->m_scale2Mode = (index + 1) % 3;
    tag->m_scale2Numerator = static_cast<uint32_t>(index % 5 + 1);
    tag->m_scale2Denominator = static_cast<uint32_t>(index % 3 + 1);
    tag->m_scale2Offset = index % 13;
    // Runs from 0 to 10, matching the eleven unit set names FillGenerated adds.
    tag->m_unitSet = index % 11;
    // Decimal places only where the format shows them (a load clears the others).
    const bool decimal = tag->m_format == TagFormat::SignedDecimal || tag->m_format == TagFormat::UnsignedDecimal ||
                         tag->m_format == TagFormat::Bcd;
    tag->m_decimals1 = decimal ? index % 3 : 0;
    tag->m_decimals2 = decimal ? index % 2 : 0;
    tag->m_digits1 = index % 8 + 1;
    tag->m_digits2 = index % 6 + 1;
    tag->m_unitText1 = index % 40 + 1;
    tag->m_unitText2 = index % 30;
    tag->m_errorNumber = static_cast<uint32_t>(index * 3);
    tag->m_errorTextNumber = static_cast<uint16_t>(index % 500);
    tag->m_helpTextNumber = static_cast<uint16_t>(index % 400);
    tag->m_reservedText = index % 10 == 0 ? "r" + std::to_string(index) : "";
    tag->m_reservedWord = index % 4;
    tag->m_changed = index % 2;
    // Gives 0 to 3 mask numbers below 300, the default mask count. Index 7 yields 7, 8 and 9;
    // index 599 wraps round to 299, 0 and 1.
    for (int use = 0; use < index % 4; ++use)
        tag->m_usage.push_back(static_cast<uint16_t>((index + use) % 300));
    return tag;
}

// Appends to the lists without emptying them, so start from a new or cleared project. Names refer
// to tags by arithmetic only and are not looked up, so with small sizes many of them point to tags
// that were not generated.
inline void FillGenerated(CProjectData& project, const Size& size)
{
    for (int i = 0; i < size.tags; ++i) {
        // Tags are added by rising index, and error and bit tags have a list and prefix to
        // themselves, so each list comes out sorted without a sort.
        const int dataType = i % 5;
        project.m_tagLists[static_cast<size_t>(TagListOfDataType(dataType))].push_back(GeneratedTag(i, dataType));
    }
    for (int i = 0; i < size.blocks; ++i) {
        auto block = std::make_unique<COneBlockInfo>();
        block->m_name = Numbered("DB", i);
        // Types 11 and 12 are replaced by 8. Type 11 could not keep its value through
        // ConvertObsoleteBlockTypes, which turns it into 7. With 40 blocks this affects blocks 11,
        // 12, 29 and 30.
        block->m_type = i % 18 == 11 || i % 18 == 12 ? 8 : i % 18;
        block->m_intervalChoice = i % 10;
        block->m_intervalValue = i * 10;
        // Option bit, connection and start address all use the same slot, i % 4. Block 6 uses slot
        // 2: option 8, connection 2 in m_links[2] and address "M12".
        block->m_options = 2 << (i % 4);
        block->m_links[static_cast<size_t>(i % 4)] = static_cast<uint16_t>(i % 4);
        block->m_startAddresses[static_cast<size_t>(i % 4)] = "M" + std::to_string(i * 2);
        // Multiples of 5 have data type 0, so these are valid T names as long as the number is
        // below size.tags. Block 1 lists T00125 to T00245; with 3000 tags, blocks from 24 on name
        // tags that do not exist.
        for (int t = 0; t < 25; ++t)
            block->m_tagNames.push_back(Numbered("T", (i * 25 + t) * 5));
        project.m_blocks.push_back(std::move(block));
    }
    CProjInfo& info = project.m_projInfo;
    // Four connections, so that the numbers 0 to 3 in the blocks' m_links each have a connection
    // to refer to.
    for (int i = 0; i < 4; ++i) {
        auto link = std::make_unique<COneLink>();
        link->m_plcId = 40 + i;
        link->m_baudId = i;
        link->m_mode = i + 1;
        link->m_stationA = i + 2;
        link->m_stationB = i + 3;
        link->m_param1 = i + 4;
        link->m_param2 = i + 5;
        link->m_flags = i % 2 ? COneLink::kFlagUserSystemPort | COneLink::kFlagSystemPort : 0;
        link->m_port = i;
        link->m_script = i == 2 ? "AT&F" : "";
        info.m_links.push_back(std::move(link));
    }
    for (int i = 0; i < 8; ++i) {
        auto level = std::make_unique<COneLevel>();
        level->m_level = i;
        level->m_tagName = Numbered("T", i * 5);
        level->m_name = "Level " + std::to_string(i);
        info.m_levels.push_back(std::move(level));
    }
    info.m_passwordSettings.m_userLimit = 12;
    info.m_passwordSettings.m_tagName = "T00000";
    info.m_notes = "Generated project\r\nwith notes";
    info.m_panelType = 12;
    info.m_errorColor4 = 7;
    info.m_errorFlags = 1;
    info.m_keyboardColors = {1, 2, 3, 4, 5};
    info.m_systemColors = {6, 7, 8, 9, 10, 11};
    info.m_gridFlags = 3;
    info.m_reserved2 = 22;
    info.m_reserved3 = 33;
    // B00004 is the first tag of data type 4, so it exists once at least five tags are generated.
    info.m_systemMessageTag = "B00004";
    info.SetSystemMessage(5, true);
    info.SetSystemMessage(98, true);
    for (int i = 0; i < size.masks; ++i) {
        auto mask = std::make_unique<CMaskData>();
        mask->m_fileName = i % 2 ? Numbered("image/mask", i) + ".msk" : Numbered("mask", i) + ".msk";
        mask->m_maskNumber = static_cast<uint16_t>(i);
        // Ids count down while numbers count up, so a lookup by one cannot pass for a lookup by
        // the other. Of 300 masks, mask 0 has id 299. With an odd count the middle mask has the
        // same number and id.
        mask->m_maskId = static_cast<uint16_t>(size.masks - 1 - i);
        mask->m_open = i % 5 == 0;
        mask->m_mode = i % 3;
        project.m_masks.push_back(std::move(mask));
    }
    for (int i = 0; i < 11; ++i)
        project.m_unitSetNames.push_back(i == 0 ? "" : "Unit set " + std::to_string(i));
    // The limits are texts, not numbers: preset 3 gets "300" and "-3", and preset 0 gets "0" and
    // "-0". The three values in between keep their defaults.
    for (size_t i = 0; i < project.m_limitPresets.size(); ++i) {
        project.m_limitPresets[i].m_maximum = std::to_string(100 * i);
        project.m_limitPresets[i].m_minimum = "-" + std::to_string(i);
    }
    project.m_paletteFile = "panel256.pal";
    project.m_compileCounter = 4711;
    project.m_paletteColorCount = 64;
    for (int i = 0; i < size.forms; ++i) {
        auto form = std::make_unique<CFormList>();
        form->m_formNumber = i;
        form->m_titleText = 100 + i;
        form->m_formType = i % 3;
        // Options 1 and 2 are always opposite, so storing them in the wrong order changes every
        // form.
        form->m_option1 = i % 2;
        form->m_option2 = (i + 1) % 2;
        form->m_option3 = i % 4 == 0;
        form->m_dateTimeFormat = i % 5;
        for (int e = 0; e < 6; ++e) {
            auto entry = std::make_unique<COneFormEntry>();
            entry->m_textNumber = 200 + e;
            // Each form names six tags of its own: form 1 has T00030 to T00055.
            entry->m_tagName = Numbered("T", (i * 6 + e) * 5);
            form->m_entries.push_back(std::move(entry));
        }
        project.m_printForms.push_back(std::move(form));
    }
    for (int i = 0; i < size.graphBlocks; ++i) {
        auto block = std::make_unique<CGraphBlock>();
        block->m_name = Numbered("Trend", i);
        block->m_number = i;
        // Different in each block, which makes totals easy to check: three blocks give 100 + 101 +
        // 102 = 303 samples.
        block->m_sampleCount = static_cast<uint32_t>(100 + i);
        block->m_samplingPeriod = static_cast<uint32_t>(1 + i);
        // Odd blocks also get large samples, a second tag group and a file path, so both the
        // filled and the empty form of these fields occur as soon as there are two blocks.
        block->m_options = CGraphBlock::kOptionGroup1 | (i % 2 ? CGraphBlock::kOptionLargeSamples : 0u);
        block->m_maskSwitches = CGraphBlock::kSwitchMask1;
        block->m_mask1 = i;
        block->m_group1Tag = Numbered("T", i * 5);
        block->m_group1Selector = i % 16;
        block->m_group1Extra = i;
        block->m_group2Tag = i % 2 ? Numbered("T", i * 5 + 5) : "";
        block->m_group2Selector = (i + 3) % 16;
        block->m_group2Extra = -i;
        block->m_filePath = i % 2 ? "archive\\trend" + std::to_string(i) + ".dat" : "";
        block->m_fileByte = i % 2;
        block->m_archiveOption = 1 + i % 3;
        for (int t = 0; t < 8; ++t)
            block->m_tagNames.push_back(Numbered("T", (i * 8 + t) * 5));
        project.m_graphBlocks.push_back(std::move(block));
    }
    // The same text goes into every list as a separate object, so each list owns its elements.
    // m_textListCounts is left alone, and a test that needs the counts has to set them.
    for (int i = 0; i < size.texts; ++i)
        for (TextList& texts : project.m_textLists)
            texts.push_back(std::make_unique<COneText>("Text " + std::to_string(i), i, i % 3));
}

}  // namespace projecttest
