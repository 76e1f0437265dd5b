#pragma once

#include <string>

// The designer and the workshop each look, before they open a project, whether the other
// program shows the same project: a main window caption has the form "<title> - <file>"
// (a "*" behind the file while it is modified). The lookup is a one-time question; the
// programs share no lock.

// Whether the caption, lower-cased, holds the prefix (lower case, e.g. "vantrel - ") and
// ends, without one trailing "*", in " - " and the file name regardless of case.
bool CaptionNamesProject(const std::string& caption, const std::string& prefix, const std::string& fileName);

// Asks every running program of that window class for its caption; true when one names
// the file (CaptionNamesProject). Programs that do not answer in time count as showing
// nothing.
bool IsProjectShownBy(const char* className, const std::string& prefix, const std::string& fileName);
