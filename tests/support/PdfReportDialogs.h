#pragma once

#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>

#include "designer/base/ReportDialogs.h"

// The tests and the benchmarks print through these answers; a header alone, so that each
// links it with the designer libraries it already has.
namespace test {

// The dialogs of a printout as a test answers them: every print job goes to a PDF file of
// its own in the folder, at 600 dpi on A4; the page setup is answered as scripted.
class PdfReportDialogs : public platform::ReportDialogs {
public:
    explicit PdfReportDialogs(std::filesystem::path folder) : m_folder(std::move(folder))
    {
        platform::InstallReportDialogs(this);
    }
    ~PdfReportDialogs() override { platform::InstallReportDialogs(nullptr); }

    bool ShowPrintDialog(QPrinter& printer) override
    {
        const std::filesystem::path file =
            forcedFile ? *forcedFile : m_folder / ("job-" + std::to_string(m_files.size() + 1) + ".pdf");
        m_files.push_back(file);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(file.string()));
        printLayout = printer.pageLayout();
        if (!keepPage) {
            printer.setResolution(600);
            printer.setPageSize(QPageSize(QPageSize::A4));
        }
        ++printDialogs;
        return acceptPrint;
    }

    bool ShowPageSetupDialog(QPrinter& printer) override
    {
        ++pageSetups;
        seenLayout = printer.pageLayout();
        if (acceptPageSetup && chosenLayout)
            printer.setPageLayout(*chosenLayout);
        return acceptPageSetup;
    }

    bool ShowPrinterSetupDialog(QPrinter& printer) override
    {
        ++printerSetups;
        setupPrinter = &printer;
        return true;
    }

    // The file of the last print job.
    std::filesystem::path LastFile() const { return m_files.empty() ? std::filesystem::path() : m_files.back(); }
    const std::vector<std::filesystem::path>& Files() const { return m_files; }

    // Sends the next jobs to this file instead of a fresh one.
    std::optional<std::filesystem::path> forcedFile;
    bool acceptPrint = true;
    bool acceptPageSetup = true;
    std::optional<QPageLayout> chosenLayout;
    std::optional<QPageLayout> seenLayout;
    // The page the print dialog was shown with; kept as it is when keepPage is set, else
    // every job is on A4 at 600 dpi.
    std::optional<QPageLayout> printLayout;
    bool keepPage = false;
    int printDialogs = 0;
    int pageSetups = 0;
    int printerSetups = 0;
    // The printer the last printer set-up was shown on.
    QPrinter* setupPrinter = nullptr;

private:
    std::filesystem::path m_folder;
    std::vector<std::filesystem::path> m_files;
};

// The number of pages of a PDF as pdfinfo gives it; 0 when it cannot be read.
inline int PdfPageCount(const std::filesystem::path& file)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {QString::fromStdString(file.string())});
    process.waitForFinished(60000);
    const std::string info = process.readAllStandardOutput().toStdString();
    std::smatch match;
    static const std::regex kPages(R"(Pages:\s+([0-9]+))");
    if (!std::regex_search(info, match, kPages))
        return 0;
    return std::stoi(match[1].str());
}

// The size of every page of a PDF in points (1/72 inch), as pdfinfo gives them.
inline std::vector<std::pair<double, double>> PdfPageSizes(const std::filesystem::path& file)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                              QStringLiteral("9999"), QString::fromStdString(file.string())});
    process.waitForFinished(60000);
    const std::string info = process.readAllStandardOutput().toStdString();
    std::vector<std::pair<double, double>> sizes;
    static const std::regex kSize(R"(Page\s+\d+ size:\s+([0-9.]+) x ([0-9.]+) pts)");
    for (auto it = std::sregex_iterator(info.begin(), info.end(), kSize); it != std::sregex_iterator(); ++it)
        sizes.emplace_back(std::stod((*it)[1].str()), std::stod((*it)[2].str()));
    return sizes;
}

}  // namespace test
