#pragma once

class COneFunc;
class COnePanel;

// Whether a catalogue function may be used by an object: 0 when it may, else the number
// of the first rule that forbids it: 1 another category than the wanted one (-1 wants
// any), 2 not for keys (flag 0x0008), 4 flag 0x0400, 5 a mask of usage 1 without flag
// 0x0020, 6 another usage with flag 0x0100, 3 flag 0x0080 with input kind 0 or flag
// 0x0040 with input kind 1, both on hardware kind 1; with a panel also 3 for its hardware
// kind 2 (feature bits 6-8) with flag 0x1000, and 7 when its variant (feature bits 16-18)
// 0, 1 or 2 lacks the function's flag 0x2000, 0x4000 or 0x8000.
int GetObjectAccessRule(const COnePanel* panel, const COneFunc& function, int wantedGroup, int inputKind, int usage,
                        int hardwareKind);
