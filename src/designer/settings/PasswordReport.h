#pragma once

#include <string>

class CProjectData;
class QPainter;

namespace platform {
class ReportPrinter;
}

// The password report: the password settings, the access levels and the users of the
// project on one landscape report headed by text 480. Passwords never appear in it: an
// entry with a password shows "******", one without stays empty.
namespace PasswordReport {

// What a password looks like on paper.
std::string PrintedPassword(const std::string& password);

// The name of the logout mask, empty for none or an unknown one.
std::string LogoutMaskName(const CProjectData& project);

// Draws the report on the page the job has started (page header, three tables; rows
// below the printable area continue on a new page with the page header).
void Draw(platform::ReportPrinter& job, QPainter& dc, const CProjectData& project);

// The print command: the print dialog, then the report as a document named with 480;
// false when nothing was printed.
bool Print(platform::ReportPrinter& job, const CProjectData& project);
// The page setup of the report (landscape, monochrome) on the application's margins and
// paper size.
void PageSetup(platform::ReportPrinter& job);

}  // namespace PasswordReport
