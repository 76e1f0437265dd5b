#pragma once

#include <memory>
#include <vector>

#include "designer/model/FormList.h"
#include "designer/model/ReportPrinter.h"

class CFuncs;
class CProjectData;
class QPainter;

// The printout of a list of print forms: per form its header block (number, title, date
// and time format, kind, date/time and leading-zero flags) and the table of its lines
// (number, text, tag and, with the form's unit flag, the tag's unit). The project gives
// texts and tags, the catalogue the date/time patterns.
struct PrintFormReportInput {
    const std::vector<std::unique_ptr<CFormList>>* forms = nullptr;
    const CProjectData* project = nullptr;
    const CFuncs* funcs = nullptr;
};

// Draws the report from the first page on, on the job's report page.
void DrawPrintFormReport(platform::ReportPrinter& job, QPainter& dc, const PrintFormReportInput& input);

// The print command of the report: one print job in landscape and monochrome; false when
// nothing was printed.
bool PrintFormReport(platform::ReportPrinter& job, const PrintFormReportInput& input);
