#pragma once

#include <string>
#include <vector>

#include <QFont>

#include "designer/model/OneText.h"
#include "designer/model/ReportPrinter.h"

class CLanguageData;
class QPainter;

// Printouts of a text list (each text with its number) and of the table of the project
// languages, in the shared report layout. The painter is active on the printer of the
// print job; the report page rectangle and the header state are the job's. Texts are
// drawn in their own character sets (the function catalogue of the model context names
// them), language and font names in code page 1252. Titles are UTF-8.

// A text of a text list as UTF-8, read in its own character set.
std::string PrintableText(const COneText& text);

// Prints the list title as a bold underlined row, then one row per number from 0 to
// 0xFFFE that has a text (the first text of a number), the number at the left edge and
// the text 10 average characters further, broken to the width that is left
// (FitTextToWidth). A row that does not fit below the last one starts a new page with
// the job's header title and counter; a row taller than a whole page is printed cut.
void PrintTextList(platform::ReportPrinter& job, QPainter& dc, platform::ReportRect& rect, const QFont& font,
                   const TextList& texts, const std::string& listTitle);

// Starts the report of a text list on the first page: the report font, page 1 with the
// page title, the first page header, then the list (PrintTextList).
void BeginReportPrint(platform::ReportPrinter& job, QPainter& dc, const std::string& listTitle,
                      const std::string& pageTitle, const TextList& texts);

// The print command of the text definition dialog: the document title names the print
// job and heads every page, the list title is the first row. Portrait, monochrome. False
// when the print dialog is cancelled (nothing printed) or the printer fails.
bool PrintTextListCommand(platform::ReportPrinter& job, const std::string& documentTitle,
                          const std::string& listTitle, const TextList& texts);

// Lays out the columns of the language table and prints its head rows (bold, the last
// underlined). Without fonts: number and name columns and the head of text 368. With
// fonts: also the font column and one column per font slot of language 0, at least one
// slot per row (slotsPerRow), the slot heads (text 835) continuing on further rows from
// column 3.
void PrintLanguageTableHead(QPainter& dc, platform::ReportRect& rect, std::vector<int>& columns, bool withFonts,
                            int& slotsPerRow, const CLanguageData& languages);

// Prints the table of the 100 project languages under the page title of text 382: each
// language's number and name; with fonts also the font its errors print with ("%s %d"
// of the catalogue font and size, text 836 in text mode) and the catalogue fonts of its
// slots, in rows of slotsPerRow. A new page repeats the head.
void PrintLanguageTable(platform::ReportPrinter& job, QPainter& dc, const CLanguageData& languages, bool withFonts);
