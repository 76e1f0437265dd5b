#pragma once

#include <array>
#include <string>
#include <string_view>

// PLC address texts in the notation of a catalogue address syntax. A syntax format is
// literal text with up to five "%d" fields and "%%" for a percent sign. Formats come
// from an installed file, so they are never handed to scanf or printf: these functions
// read and write them themselves and know only "%d" and "%%".

// Address units of a syntax and of a data-block type.
namespace AddressUnit {
inline constexpr int Bit = 0;
inline constexpr int Byte = 1;
inline constexpr int Word = 2;
inline constexpr int DoubleWord = 3;
}  // namespace AddressUnit

// Result codes of the address check, in rising severity; a check keeps the highest.
namespace AddressCode {
inline constexpr int Valid = 0;
inline constexpr int Empty = 1;
inline constexpr int FirstCharacter = 2;
inline constexpr int Shape = 3;
inline constexpr int Step = 4;
inline constexpr int Range = 5;
inline constexpr int BlockRange = 6;
inline constexpr int BlockTooLong = 7;
inline constexpr int NoSyntax = 8;
}  // namespace AddressCode

inline constexpr int kAddressFieldCount = 5;
using AddressFields = std::array<int, kAddressFieldCount>;

// The unit of the addresses of a data-block type: types 0 to 4 bit; 5, 6 and 13 byte;
// 9, 10 and every type above 17 double word; all others word.
int AddressUnitOfBlockType(int blockType);

// The number of "%d" in a format: a percent sign directly followed by "d", looked for
// up to the next-to-last character (so "%%d" counts as a field, as the catalogue tools
// have always counted it).
int CountFormatFields(std::string_view format);

// Reads the text as "%d" fields of the format followed by one more character, as a scan
// with a trailing "%c" would: a blank in the format takes any run of blanks, a "%d" skips
// blanks and reads an optional sign and at least one digit, "%%" and every other
// character must match exactly. A number beyond 32 bits is clamped, so it fails any
// range. The values read go to the fields in order (the others keep what they hold).
// Returns the number of conversions made, the trailing character counting as one, or -1
// when the text ends before the first conversion. A format that holds any other
// conversion is read up to it and gives kUnreadableFormat, which matches no field count.
inline constexpr int kUnreadableFormat = -2;
int ScanAddressFields(std::string_view text, std::string_view format, AddressFields& fields);

// The format with its "%d" fields replaced by the values in order (a field beyond the
// fifth prints nothing) and "%%" by "%"; a lone "%" or any other conversion is copied
// as it stands.
std::string FormatAddressFields(std::string_view format, const AddressFields& fields);

// Every run of two or more percent signs becomes one: the display form of a format.
std::string CollapsePercentRuns(std::string_view format);

// The built-in interface table, by interface number 0 to 15: "None", "QDX/QDX1/QDX2",
// "CAN" ... "COMDRV 232/EIB", then two empty entries; empty outside the table.
std::string_view InterfaceTableName(int interfaceNumber);
