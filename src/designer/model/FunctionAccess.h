#pragma once

class COneFunc;
class COnePanel;

// Whether a catalogue function may be used on an object: 0 when it may, else the number
// of the first rule that forbids it, tested in this order: 1 a wanted category other than
// -1 that is not the function's; 2 the function is not for keys; 4 flag bit 10; 5 a
// mode-1 mask without flag bit 5; 6 another mask mode with flag bit 8; 3 flag bit 7 on a
// panel of input kind 0 and hardware kind 1, or flag bit 6 on input kind 1 and hardware
// kind 1; with a panel, 3 for hardware kind 2 (its feature bits 6-8) and flag bit 12, and
// 7 when the panel's variant (feature bits 16-18) 0, 1 or 2 lacks flag bit 13, 14 or 15.
int GetObjectAccessRule(const COnePanel* panel, const COneFunc& function, int category, int inputKind,
                        int maskMode, int hardwareKind);
