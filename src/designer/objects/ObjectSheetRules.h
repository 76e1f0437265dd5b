#pragma once

class CProjectData;

// What the opener of the object sheets checks before it opens one.
namespace ObjectSheetRules {

// The question that offers to create a tag when the project has none the kind can use
// (33052 no bit tag for a button, 33054 neither a bit nor a numeric tag of class 0 or 2
// for a flag display, 33053 no numeric tag for the switch, value entry and bargraph, or
// none of class 0 or 2 for a value display); 0 when the sheet can open.
int MissingTagQuestion(const CProjectData& project, int kind);

}  // namespace ObjectSheetRules
