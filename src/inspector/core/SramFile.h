#pragma once

#include <cstdint>

// Opens SRAM.DAT read-write, transfers count bytes at the absolute offset and closes it.
// With report set, failures are system messages 16 (writing), 17 (reading) and 19 (the
// range lies outside the file).
bool SramTransfer(uint32_t offset, uint32_t count, void* data, bool write, bool report);

// SRAM.DAT with its full size: created through a temporary file when missing, a file of
// another size extended with zeros (or cut) and reported; a folder, FIFO or device in its
// place is reported unreadable (17) and left alone. True when it is usable.
bool CreateSramFile();
// Creates the file when needed, then checks it against the project: a damaged file gets
// its parameters reset, another project or a recompiled one an empty alarm history and
// cleared switches (window positions and the summer-time switch survive).
void CheckSramValidity();
void SramResetParameters();
void SramResetSystemBytes();
// The alarm history log filled with 0xFF and both counters 0.
void ClearSramHistory();
