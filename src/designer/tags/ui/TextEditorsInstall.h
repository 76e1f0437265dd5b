#pragma once

class CVantrelApp;

// Puts the text editors into the designer: the main frame's three text commands open the
// text definition dialog, the languages command the project language sheet.
void InstallTextEditors(CVantrelApp& app);
// Takes them out again.
void UninstallTextEditors(CVantrelApp& app);
