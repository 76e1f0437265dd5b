#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/Serializable.h"

// The entry functions of the loaders' fuzz targets. Each gives one input to one loader
// and checks what a loader owes any input: no crash, no hang, no escaping exception
// other than the error the loader documents, and on refusal the model as it was. The
// libFuzzer programs and the replay test of the seed and crash inputs call the same
// functions, so an input a fuzzer once broke stays checked in every build.
namespace fuzz {

// What the loader did wrong with the input; empty when it behaved.
using FuzzEntry = std::string (*)(std::span<const uint8_t> bytes);

struct FuzzTarget {
    const char* name;  // also the name of its folders under corpus/ and crashes/
    FuzzEntry entry;
};

// Every target, in a fixed order.
std::span<const FuzzTarget> FuzzTargets();
// The target of that name; nullptr when there is none.
const FuzzTarget* FindFuzzTarget(const std::string& name);

// Silences the messages the loaders show and installs the model context the entries
// read catalogues from. Called once before the first input.
void PrepareFuzzing();

// The stored bytes of a record, so a state before and after a load can be compared.
std::vector<uint8_t> StoredBytes(platform::Serializable& record);

std::string FuzzArchive(std::span<const uint8_t> bytes);
// The answers of a panel and of the three PLCs, played over a serial line, and a zip file.
std::string FuzzPanelInformation(std::span<const uint8_t> bytes);
std::string FuzzPanelUpload(std::span<const uint8_t> bytes);
std::string FuzzZipArchive(std::span<const uint8_t> bytes);
std::string FuzzDravAnswers(std::span<const uint8_t> bytes);
std::string FuzzKeltraAnswers(std::span<const uint8_t> bytes);
std::string FuzzOqeAnswers(std::span<const uint8_t> bytes);
std::string FuzzProjectLoader(std::span<const uint8_t> bytes);
std::string FuzzFuncsCatalogue(std::span<const uint8_t> bytes);
std::string FuzzPlcSetup(std::span<const uint8_t> bytes);
std::string FuzzLanguageTable(std::span<const uint8_t> bytes);
std::string FuzzLanguageTexts(std::span<const uint8_t> bytes);
std::string FuzzExchangeImport(std::span<const uint8_t> bytes);
std::string FuzzPlainTextImport(std::span<const uint8_t> bytes);
std::string FuzzRichTextImport(std::span<const uint8_t> bytes);
std::string FuzzCompiledTexts(std::span<const uint8_t> bytes);
std::string FuzzPalette(std::span<const uint8_t> bytes);
std::string FuzzPcx(std::span<const uint8_t> bytes);
std::string FuzzBmp(std::span<const uint8_t> bytes);
std::string FuzzImageList(std::span<const uint8_t> bytes);
std::string FuzzPasswordFile(std::span<const uint8_t> bytes);
std::string FuzzDirectoryFile(std::span<const uint8_t> bytes);
std::string FuzzRecipeData(std::span<const uint8_t> bytes);
std::string FuzzRecipeText(std::span<const uint8_t> bytes);
std::string FuzzLegacyPrinter(std::span<const uint8_t> bytes);
std::string FuzzMaskLoader(std::span<const uint8_t> bytes);
// The inspector's readers of a compiled tree.
std::string FuzzRuntimeProject(std::span<const uint8_t> bytes);
std::string FuzzRuntimeTexts(std::span<const uint8_t> bytes);
std::string FuzzRuntimeMask(std::span<const uint8_t> bytes);
std::string FuzzRuntimePicture(std::span<const uint8_t> bytes);
std::string FuzzSramFile(std::span<const uint8_t> bytes);

}  // namespace fuzz
