#pragma once

#include <string>
#include <vector>

class QPainter;

namespace platform {
class ReportPrinter;
}

// One printed row of the compile log and the page it went to.
struct PrintedLogRow {
    std::string text;
    int page = 0;
};

// Prints the log lines from the report page rectangle of the running printout on: a page
// header titled with text 33107, TABs expanded, a line too wide cut into one continuation
// row, a new page when less than two lines remain. Returns the rows in print order.
std::vector<PrintedLogRow> PrintLogLines(platform::ReportPrinter& printer, QPainter& dc,
                                         const std::vector<std::string>& lines);
