#pragma once

class CFuncs;
class CVantrelApp;

// Puts the text editors into the designer: the main frame's three text commands open the
// text definition dialog, the languages command the project language sheet.
void InstallTextEditors(CVantrelApp& app);
// Takes them out again.
void UninstallTextEditors(CVantrelApp& app);
// The import dialogs list their texts in the text list control over the catalogue's
// character sets (none: in plain lists again).
void InstallTextListControl(const CFuncs* funcs);
