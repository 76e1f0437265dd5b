#pragma once

// The 24 commands that choose the current drawing tool, each for one object kind.

// The kind a tool command chooses; -1 for an id that is not a tool command.
int ToolKindOfCommand(int commandId);
// The tool command of a kind; 0 for a kind without one.
int ToolCommandOfKind(int kind);
// Whether the tool of that kind may be chosen on a mask of that mode (0, 1 or 2): the
// static kinds, the selections and the function key always; the error window, the help
// window and the recipe only on ordinary masks (mode 0); the other dynamic kinds not on
// masks of mode 1. What may be pasted onto a mask is another rule (CheckObjectReference).
bool IsToolEnabled(int kind, int maskMode);
