#pragma once

class CProjectData;

// The data blocks seen from the connections their slots name: what the panel type
// dialog needs when the project loses a connection.

// Removes the block at that index, first letting each of its element tags go (a block use
// less); an index outside the list changes nothing.
void RemoveDataBlock(CProjectData& project, int index);

// For every block of that type with a slot on the connection: with the remove flag the
// block goes, otherwise the slot is set to no connection. Every block is visited once, the
// one after a removed block too. Returns the number of blocks left.
int ClearBlockReference(CProjectData& project, int connectionIndex, int blockType, bool remove);

// 1 and the type of the first block with a slot holding the value; 0 and -1 when none.
int FindBlockBySlotValue(const CProjectData& project, int value, int* type);
