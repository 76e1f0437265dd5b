#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Little-endian fields of a byte buffer; 0 when the field does not lie inside it.
uint8_t ByteAt(const std::vector<uint8_t>& bytes, size_t at);
uint16_t Word16At(const std::vector<uint8_t>& bytes, size_t at);
uint32_t Word32At(const std::vector<uint8_t>& bytes, size_t at);
// The caller keeps these fields inside its buffer.
uint16_t Word16At(const uint8_t* bytes, size_t at);
uint32_t Word32At(const uint8_t* bytes, size_t at);
// The zero-terminated text at the start of the bytes, cut at their end.
std::string TextAt(const uint8_t* bytes, size_t size);
