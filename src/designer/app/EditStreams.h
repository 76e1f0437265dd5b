#pragma once

#include <cstdint>
#include <string>

class QIODevice;

// The stream callbacks through which rich-text controls read and write files: the cookie
// is an open file, the buffer and byte count those of one call, done the bytes moved.

inline constexpr int32_t kEditStreamOk = 0;
// The failure code the controls expect (E_FAIL).
inline constexpr int32_t kEditStreamFailed = static_cast<int32_t>(0x80004005u);

// Reads up to count bytes of the file. No file, or one not open for reading, fails; a
// read error sets done to 0 and fails. At the end of the file done is 0 and it succeeds.
int32_t EditStreamInFromFile(QIODevice* file, char* buffer, int32_t count, int32_t* done);

// Writes the bytes; success only when all of them were written.
int32_t EditStreamOutToFile(QIODevice* file, const char* buffer, int32_t count, int32_t* done);

// The whole file read through EditStreamInFromFile; false when it cannot be opened or a
// read fails (bytes then hold what was read).
bool StreamInFromFile(const std::string& path, std::string& bytes);

// The bytes written to the file through EditStreamOutToFile, by way of a temporary file
// that replaces it only when complete; false (the old file kept) when it cannot be
// created or not all bytes were written.
bool StreamOutToFile(const std::string& path, const std::string& bytes);
