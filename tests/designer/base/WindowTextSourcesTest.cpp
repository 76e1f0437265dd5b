#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

// Window titles and file filters are texts of the language libraries: a title or filter
// written as a literal stays English in every language. This reads the sources and fails
// on such a literal.

namespace fs = std::filesystem;

namespace {

// The workshop has no language library yet; its window carries the program's name.
const std::vector<std::string> kFoldersWithoutLibrary = {"src/workshop"};
// The catalogue's picture filters are data of the catalogue, in its language; this one
// stands in for them when the catalogue names none.
const std::vector<std::string> kCatalogueFilters = {"kDefaultPictureFilter = \"Bitmap (*.bmp)|*.bmp||\""};

struct Rule {
    const char* what;
    std::regex pattern;
};

const std::vector<Rule>& Rules()
{
    // A literal is a quote, possibly inside QStringLiteral, QLatin1String, QString or tr.
    static const std::string literal = R"((?:QStringLiteral\(|QLatin1String\(|QString\(|tr\()?\s*")";
    static const std::vector<Rule> rules = {
        {"window title", std::regex(R"(setWindowTitle\(\s*)" + literal)},
        {"message box title", std::regex(R"(QMessageBox::(?:warning|critical|information|question|about)\([^,;]*,\s*)" +
                                         literal)},
        {"file dialog title", std::regex(R"(QFileDialog::get\w+\([^,;]*,\s*)" + literal)},
        {"input dialog title", std::regex(R"(QInputDialog::get\w+\([^,;]*,\s*)" + literal)},
        {"file dialog", std::regex(R"(QFileDialog\s+\w+\([^,;]*,\s*)" + literal)},
        // A name before the patterns, as in "Project files (*.prj)".
        {"file filter", std::regex(R"("[^"]*[A-Za-z]{2}[^"(]*\(\*\.)")},
    };
    return rules;
}

bool Skipped(const fs::path& relative)
{
    for (const std::string& folder : kFoldersWithoutLibrary)
        if (relative.generic_string().rfind(folder + "/", 0) == 0)
            return true;
    return false;
}

bool IsCatalogueFilter(const std::string& line)
{
    for (const std::string& filter : kCatalogueFilters)
        if (line.find(filter) != std::string::npos)
            return true;
    return false;
}

// Each literal title or filter as "file:line: what: line".
std::vector<std::string> LiteralTexts(const fs::path& root)
{
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(root / "src")) {
        const fs::path relative = fs::relative(entry.path(), root);
        const std::string extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h") || Skipped(relative))
            continue;
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            const size_t code = line.find_first_not_of(" \t");
            if (code == std::string::npos || line.compare(code, 2, "//") == 0 || IsCatalogueFilter(line))
                continue;
            for (const Rule& rule : Rules())
                if (std::regex_search(line, rule.pattern))
                    found.push_back(relative.generic_string() + ":" + std::to_string(number) + ": " + rule.what +
                                    ": " + line.substr(code));
        }
    }
    return found;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::ostringstream out;
    for (const std::string& line : lines)
        out << "\n  " << line;
    return out.str();
}

}  // namespace

TEST(WindowTextSources, NoWindowTitleOrFileFilterIsALiteral)
{
    const std::vector<std::string> found = LiteralTexts(VANTREL_SOURCE_DIR);
    EXPECT_TRUE(found.empty()) << "take these texts from the language libraries:" << Joined(found);
}

TEST(WindowTextSources, TheScanFindsEachKindOfLiteral)
{
    const std::vector<std::string> samples = {
        R"x(    setWindowTitle(QStringLiteral("Palette"));)x",
        R"x(    dialog.setWindowTitle("Open");)x",
        R"x(    QMessageBox::critical(this, tr("Error"), text);)x",
        R"x(    QFileDialog::getOpenFileName(this, QString("Open"), folder, filter);)x",
        R"x(    QInputDialog::getText(this, "Name", prompt);)x",
        R"x(    QFileDialog dialog(this, QStringLiteral("Embed"));)x",
        R"x(    return QStringLiteral("Project files (*.prj *.PRJ)");)x",
    };
    for (const std::string& sample : samples) {
        bool matched = false;
        for (const Rule& rule : Rules())
            matched = matched || std::regex_search(sample, rule.pattern);
        EXPECT_TRUE(matched) << sample;
    }
    const std::vector<std::string> allowed = {
        R"x(    setWindowTitle(ResText(46201));)x",
        R"x(    return ResText(46200) + QStringLiteral(" (*.prj *.PRJ)");)x",
        R"x(    QMessageBox::critical(parent, QString::fromStdString(caption), text);)x",
        R"x(    dialog.setWindowTitle(QString::fromStdString(title));)x",
    };
    for (const std::string& sample : allowed)
        for (const Rule& rule : Rules())
            EXPECT_FALSE(std::regex_search(sample, rule.pattern)) << rule.what << ": " << sample;
}
