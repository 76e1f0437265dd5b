#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

// Structured-storage compound files held in memory: the container of mask files.

// The bytes of the stream of that name (compared without regard to case) in the root
// storage. False, with the reason, when the bytes are no compound file, the stream is
// missing or it cannot be read whole.
bool ReadCompoundStream(std::span<const uint8_t> file, const std::string& streamName, std::vector<uint8_t>* stream,
                        std::string* error);

// A compound file whose root storage holds the one stream.
bool BuildCompoundFile(const std::string& streamName, std::span<const uint8_t> stream, std::vector<uint8_t>* file,
                       std::string* error);

}  // namespace platform
