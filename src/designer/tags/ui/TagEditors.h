#pragma once

class CVantrelApp;
class CFuncs;
class CMyPropSheet;
struct TagSheetContext;

// Adds the four pages of the tag property sheet (format, presets, units, alarm texts) to
// the sheet, working on the context's project.
void AddTagSheetPages(CMyPropSheet& sheet, const TagSheetContext& context, const CFuncs& funcs);

// Installs the tag sheet, the find sheet and the data-block sheet into the shell, on the
// application's open project; RemoveTagEditors takes them out again.
void InstallTagEditors(CVantrelApp& app);
void RemoveTagEditors(CVantrelApp& app);
