#pragma once

#include "designer/model/ReportPrinter.h"
#include "designer/settings/InfoTables.h"

class CPlcSetup;
class CProjectData;
class QPainter;

// The printouts of the tag and data-block lists: the page's check boxes choose the
// columns (and the tag lists); the data-block report covers every block of the project.
struct InfoReportInput {
    const CProjectData* project = nullptr;
    const CPlcSetup* plcSetup = nullptr;
    InfoChoice choice;
};

// Draw the report from the first page on, on the job's report page.
void DrawTagReport(platform::ReportPrinter& job, QPainter& dc, const InfoReportInput& input);
void DrawBlockReport(platform::ReportPrinter& job, QPainter& dc, const InfoReportInput& input);

// The print commands: one print job each, landscape and monochrome, named with text 201
// (tags) or 211 (data blocks); false when nothing was printed.
bool PrintTagReport(platform::ReportPrinter& job, const InfoReportInput& input);
bool PrintBlockReport(platform::ReportPrinter& job, const InfoReportInput& input);

// The page setup of both reports: landscape and monochrome, on the job's margins and paper.
void InfoReportPageSetup(platform::ReportPrinter& job);
