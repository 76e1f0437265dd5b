#pragma once

#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QProcess>
#include <QSizeF>
#include <QPrinter>

#include "designer/base/TextResources.h"
#include "designer/model/ModelContext.h"
#include "designer/model/ReportPrinter.h"
#include "platform/StringTable.h"
#include "platform/WallClock.h"
#include "support/PdfReportDialogs.h"
#include "support/TempDir.h"

namespace test {

// The time every test printout is made at: no part of its clock text ("14:07") looks like
// a language number ("00:") or a page number.
inline QDateTime ReportTestTime()
{
    return QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9));
}

// The texts of the report helpers for the duration of a test, a project whose path heads
// the pages and a fixed clock for the page heads.
class ReportTestTexts : public ModelContext {
public:
    ReportTestTexts()
    {
        m_texts.Set(33169, "Page %d");
        m_texts.Set(368, "\nNumber\tName\tExtension");
        m_texts.Set(382, "Project Language");
        m_texts.Set(834, "No.\tName\tFont of Printing Errors\t");
        m_texts.Set(835, "Font %d\t");
        m_texts.Set(836, "Text mode");
        m_texts.Set(451, "dd.MM.yyyy");
        m_texts.Set(15980, "The print job '%s' could not be started on '%s'.");
        m_texts.Set(15981, "The printer could not start page %d of '%s'; printing stops.");
        SetResourceTable(&m_texts);
        SetFolders("/opt/vantrel/", "/home/ann/plants/north/", "Plant.prj");
        SetModelContext(this);
    }
    ~ReportTestTexts() override
    {
        SetModelContext(nullptr);
        SetResourceTable(nullptr);
    }

private:
    platform::StringTable m_texts;
    platform::ScopedWallClock m_clock{ReportTestTime()};
};

// A painter on a PDF file of its own, 600 dpi, A4 portrait, the whole paper, for the
// helpers that draw on a device of the caller.
class PdfCanvas {
public:
    explicit PdfCanvas(const std::filesystem::path& file) : m_file(file)
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(file.string()));
        printer.setResolution(600);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setFullPage(true);
        printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        painter.begin(&printer);
    }
    // Ends the document and gives its file.
    const std::filesystem::path& Finish()
    {
        if (painter.isActive())
            painter.end();
        return m_file;
    }

    QPrinter printer{QPrinter::HighResolution};
    QPainter painter;

private:
    std::filesystem::path m_file;
};

// The text of a PDF as pdftotext lays it out; pages are separated by form feeds.
inline std::string PdfText(const std::filesystem::path& file)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), QString::fromStdString(file.string()), QStringLiteral("-")});
    process.waitForFinished(60000);
    return process.readAllStandardOutput().toStdString();
}

// The size of the PDF's first page in points (1/72 inch) as pdfinfo gives it; empty when
// it cannot be read.
inline QSizeF PdfPageSize(const std::filesystem::path& file)
{
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {QString::fromStdString(file.string())});
    process.waitForFinished(60000);
    const std::string info = process.readAllStandardOutput().toStdString();
    std::smatch match;
    static const std::regex kSize(R"(Page size:\s+([0-9.]+) x ([0-9.]+) pts)");
    if (!std::regex_search(info, match, kSize))
        return QSizeF();
    return QSizeF(std::stod(match[1].str()), std::stod(match[2].str()));
}

inline std::vector<std::string> PdfPages(const std::filesystem::path& file)
{
    std::vector<std::string> pages;
    const std::string text = PdfText(file);
    size_t begin = 0;
    for (size_t feed = text.find('\f'); feed != std::string::npos; feed = text.find('\f', begin)) {
        pages.push_back(text.substr(begin, feed - begin));
        begin = feed + 1;
    }
    if (begin < text.size() && text.find_first_not_of(" \n", begin) != std::string::npos)
        pages.push_back(text.substr(begin));
    return pages;
}

// One word of a PDF page with its box in points (1/72 inch) from the top-left corner.
struct PdfWord {
    int page = 0;
    double xMin = 0;
    double yMin = 0;
    double xMax = 0;
    double yMax = 0;
    std::string text;
};

inline std::vector<PdfWord> PdfWords(const std::filesystem::path& file)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-bbox"), QString::fromStdString(file.string()), QStringLiteral("-")});
    process.waitForFinished(60000);
    const std::string html = process.readAllStandardOutput().toStdString();
    std::vector<PdfWord> words;
    const std::regex pattern(
        R"re(<page [^>]*>|<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    int page = 0;
    for (auto it = std::sregex_iterator(html.begin(), html.end(), pattern); it != std::sregex_iterator(); ++it) {
        const std::smatch& match = *it;
        if (match.str(0).rfind("<page", 0) == 0) {
            ++page;
            continue;
        }
        words.push_back({page, std::stod(match.str(1)), std::stod(match.str(2)), std::stod(match.str(3)),
                         std::stod(match.str(4)), match.str(5)});
    }
    return words;
}

inline std::optional<PdfWord> FindWord(const std::vector<PdfWord>& words, const std::string& text, int page = 1)
{
    for (const PdfWord& word : words)
        if (word.page == page && word.text == text)
            return word;
    return std::nullopt;
}

// Device pixels at 600 dpi as points.
inline double PixelsToPoints(int pixels)
{
    return pixels * 72.0 / 600.0;
}

// 1/100 mm as points.
inline double HundredthsMmToPoints(int value)
{
    return value / 2540.0 * 72.0;
}

}  // namespace test
