/*
 * Checks that opening an object's property sheet, showing its pages and closing it unedited leaves
 * the mask and the project byte for byte as they were. One designer session over a temporary copy
 * of the example project serves the whole suite, so a case must leave that project as it found it.
 * For one object kind and one way of closing, the test loads the masks in turn, opens the sheet of
 * each matching object and compares serialized snapshots and modified flags from before and after.
 * A zero timer works the sheet from inside the call that opens it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <QApplication>
#include <QTimer>

#include "DesignerSession.h"
#include "designer/app/VantrelApp.h"
#include "designer/app/ui/MyPropSheet.h"
#include "designer/editor/DrawObj.h"
#include "designer/editor/FakeMaskViewHost.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/ProjectData.h"
#include "designer/model/ProjectFile.h"
#include "designer/objects/ui/ObjectSheets.h"
#include "platform/FileBytes.h"
#include "support/CaseNames.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

enum class Close { Ok, Cancel };

struct SheetCase {
    const char* name;
    int kind;
    Close close;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name where it
// would otherwise dump the struct's raw bytes. It must stay in the same namespace as SheetCase.
void PrintTo(const SheetCase& sheetCase, std::ostream* out)
{
    *out << sheetCase.name;
}

// Where two byte strings first differ, with the bytes from there, for the failure message.
std::string FirstDifference(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after)
{
    // Stops at the first unequal byte or at the end of the shorter string, so when one string is a
    // prefix of the other the result is the shorter length. For 01 02 03 against 01 05 it stops at
    // 1, and the message reads "sizes 3 and 2, first difference at 1: 02 03 became 05".
    size_t at = 0;
    while (at < before.size() && at < after.size() && before[at] == after[at])
        ++at;
    auto bytesFrom = [at](const std::vector<uint8_t>& bytes) {
        std::string text;
        // At most 16 bytes are shown to keep the message short, and none when the difference lies
        // at the end of this string.
        for (size_t index = at; index < bytes.size() && index < at + 16; ++index) {
            // Room for a space, two hex digits and the terminator; a uint8_t never needs more than
            // two digits.
            char hex[4];
            std::snprintf(hex, sizeof hex, " %02X", bytes[index]);
            text += hex;
        }
        return text;
    };
    return "sizes " + std::to_string(before.size()) + " and " + std::to_string(after.size()) + ", first difference at " +
           std::to_string(at) + ":" + bytesFrom(before) + " became" + bytesFrom(after);
}

// The example copied once for the suite and opened in the designer without windows, as an
// engineer opens it; every case reads the masks afresh from that copy.
class ExampleObjectSheets : public ::testing::TestWithParam<SheetCase> {
protected:
    static void SetUpTestSuite()
    {
        s_folder = new test::TempDir;
        // The session works on this copy, so nothing the tests save or change reaches the example
        // in the source tree.
        fs::copy(VANTREL_EXAMPLE_DIR, s_folder->Path() / "Press", fs::copy_options::recursive);
        s_session = new DesignerSession(VANTREL_PROGRAM_DIR);
        std::string error;
        // The && matters: the project is opened only after the session has started. The outcome is
        // kept in a flag and asserted in SetUp, so each case reports the failure itself instead of
        // running on without a project.
        s_opened = s_session->Started() && s_session->OpenProject(ProjectDir(), "Press.prj", &error);
    }
    static void TearDownTestSuite()
    {
        // The session goes first because its project was opened from the folder that is removed
        // next. Both pointers are reset so that no stale address stays in the statics.
        delete s_session;
        s_session = nullptr;
        delete s_folder;
        s_folder = nullptr;
    }

    void SetUp() override
    {
        ASSERT_TRUE(s_opened) << "the example did not open";
        // The flag belongs to the shared session. Without the reset, a case that left it set would
        // make the next one fail its IsProjectModified check.
        App().SetProjectModified(false);
    }

    // Ends in a slash because callers append a mask's file name directly to it.
    static std::string ProjectDir() { return (s_folder->Path() / "Press").string() + "/"; }
    static CVantrelApp& App() { return s_session->App(); }
    static CProjectData& Project() { return s_session->Project(); }

    // The project as its file holds it, written beside the example.
    static std::vector<uint8_t> ProjectBytes()
    {
        // A folder of its own keeps the snapshot from overwriting the Press.prj that the session
        // opened. Creating it again on later calls does no harm.
        const fs::path snapshot = s_folder->Path() / "snapshot";
        fs::create_directories(snapshot);
        const std::string path = (snapshot / "Press.prj").string();
        std::string error;
        // An EXPECT, because the ASSERT macros return without a value and so cannot be used in a
        // function that returns the bytes. The bytes are read into memory here, which lets the
        // next call reuse the same path.
        EXPECT_EQ(SaveProjectFile(Project(), path, &error), 0) << error;
        return platform::ReadFileBytes(path).bytes;
    }

    // Shows every page of the sheet once it is up, then closes it as the case says; a sheet
    // that refuses OK is a failure and is cancelled.
    static void VisitAndClose(CMyPropSheet& sheet, Close close)
    {
        // Activating the pages one by one gives each of them the chance to write to the object
        // while it is merely being shown, which is one of the things the test looks for.
        for (int index = 0; index < sheet.GetPageCount(); ++index)
            sheet.SetActivePage(index);
        if (close == Close::Cancel) {
            sheet.PressButton(CMyPropSheet::Place::Cancel);
            return;
        }
        sheet.PressButton(CMyPropSheet::Place::Ok);
        // A sheet still visible after OK has refused to close. Cancel then ends it, so that the
        // call that opened it can return and the remaining objects still get their turn.
        if (sheet.isVisible()) {
            ADD_FAILURE() << "OK was refused on an untouched sheet";
            sheet.PressButton(CMyPropSheet::Place::Cancel);
        }
    }

    // Opens the object's sheet as a double click in its mask window does.
    static void OpenAndClose(CDrawObj& object, CVantrelView& view, Close close)
    {
        bool shown = false;
        // Must be queued before the sheet is opened: the callback runs from the event loop that
        // turns while OpenObjectSheet is still executing. Capturing shown by reference relies on
        // the same thing, that the timer fires before this function returns.
        QTimer::singleShot(0, [&shown, close] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* sheet = dynamic_cast<CMyPropSheet*>(widget); sheet && sheet->isVisible()) {
                    // Set before the sheet is worked, so a refused OK is reported on its own and
                    // not also as a missing sheet. The return ends the search, since closing the
                    // sheet may change the set of top-level widgets.
                    shown = true;
                    VisitAndClose(*sheet, close);
                    return;
                }
        });
        OpenObjectSheet(object, view);
        // Without this check an object whose sheet never appears would pass, because nothing would
        // have changed.
        EXPECT_TRUE(shown) << "no sheet was shown";
    }

    static test::TempDir* s_folder;
    static DesignerSession* s_session;
    static bool s_opened;
};

test::TempDir* ExampleObjectSheets::s_folder = nullptr;
DesignerSession* ExampleObjectSheets::s_session = nullptr;
bool ExampleObjectSheets::s_opened = false;

TEST_P(ExampleObjectSheets, ShowingEveryPageAndClosingChangesNothing)
{
    InstallObjectSheets();
    int opened = 0;
    // Every mask gets its own document, view and host, all gone before the next mask is loaded, so
    // no state passes from one mask to another.
    for (const auto& mask : Project().m_masks) {
        CVantrelDoc doc;
        const std::string path = ProjectDir() + mask->m_fileName;
        ASSERT_EQ(doc.LoadMaskFile(path), CVantrelDoc::LoadResult::Ok) << path;
        doc.SetPathName(path);
        test::FakeMaskViewHost host;
        MaskViewGroup group{doc};
        // Declared last because it takes the document, the host and the group; C++ destroys locals
        // in reverse order, so the view goes before the things it was built on.
        CVantrelView view{doc, host, &group};
        view.OnInitialUpdate();
        view.OnActivateView(true);
        for (const auto& object : doc.Objects()) {
            if (object->m_nKind != GetParam().kind)
                continue;
            ++opened;
            // The number counts matching objects across all masks so far, not the position inside
            // this mask. If the first mask holds two, the first match in the second mask is
            // reported as object 3.
            SCOPED_TRACE(mask->m_fileName + ", object " + std::to_string(opened));
            // Cleared for each object, so that a change caused by one sheet is not blamed on the
            // next.
            doc.SetModified(false);
            const std::vector<uint8_t> maskBefore = doc.StoreArchiveBytes();
            const std::vector<uint8_t> projectBefore = ProjectBytes();
            OpenAndClose(*object, view, GetParam().close);
            EXPECT_FALSE(doc.IsModified());
            const std::vector<uint8_t> maskAfter = doc.StoreArchiveBytes();
            // Compared with == inside EXPECT_TRUE so that a failure prints the place of the first
            // difference; EXPECT_EQ would print the two containers instead.
            EXPECT_TRUE(maskAfter == maskBefore) << "the mask's objects changed: " << FirstDifference(maskBefore, maskAfter);
            EXPECT_FALSE(App().IsProjectModified());
            const std::vector<uint8_t> projectAfter = ProjectBytes();
            EXPECT_TRUE(projectAfter == projectBefore) << "the project changed: " << FirstDifference(projectBefore, projectAfter);
        }
    }
    RemoveObjectSheets();
    // Keeps a case from passing emptily when no mask holds an object of its kind, since the loop
    // would then have compared nothing.
    EXPECT_GT(opened, 0) << "the example holds no object of this kind";
}

// Every kind the example's masks hold, each closed with OK and with Cancel.
constexpr SheetCase kCases[] = {
    {"TextOk", ObjectKind::Text, Close::Ok},
    {"TextCancel", ObjectKind::Text, Close::Cancel},
    {"LineOk", ObjectKind::Line, Close::Ok},
    {"LineCancel", ObjectKind::Line, Close::Cancel},
    {"RectangleOk", ObjectKind::Rectangle, Close::Ok},
    {"RectangleCancel", ObjectKind::Rectangle, Close::Cancel},
    {"RoundedRectangleOk", ObjectKind::RoundedRectangle, Close::Ok},
    {"RoundedRectangleCancel", ObjectKind::RoundedRectangle, Close::Cancel},
    {"EllipseOk", ObjectKind::Ellipse, Close::Ok},
    {"EllipseCancel", ObjectKind::Ellipse, Close::Cancel},
    {"PolygonOk", ObjectKind::Polygon, Close::Ok},
    {"PolygonCancel", ObjectKind::Polygon, Close::Cancel},
    {"BitmapOk", ObjectKind::Bitmap, Close::Ok},
    {"BitmapCancel", ObjectKind::Bitmap, Close::Cancel},
    {"MaskChangeOk", ObjectKind::MaskChange, Close::Ok},
    {"MaskChangeCancel", ObjectKind::MaskChange, Close::Cancel},
    {"ButtonOk", ObjectKind::Button, Close::Ok},
    {"ButtonCancel", ObjectKind::Button, Close::Cancel},
    {"SwitchOk", ObjectKind::Switch, Close::Ok},
    {"SwitchCancel", ObjectKind::Switch, Close::Cancel},
    {"FlagDisplayOk", ObjectKind::FlagDisplay, Close::Ok},
    {"FlagDisplayCancel", ObjectKind::FlagDisplay, Close::Cancel},
    {"ValueDisplayOk", ObjectKind::ValueDisplay, Close::Ok},
    {"ValueDisplayCancel", ObjectKind::ValueDisplay, Close::Cancel},
    {"ValueEntryOk", ObjectKind::ValueEntry, Close::Ok},
    {"ValueEntryCancel", ObjectKind::ValueEntry, Close::Cancel},
    {"BargraphOk", ObjectKind::Bargraph, Close::Ok},
    {"BargraphCancel", ObjectKind::Bargraph, Close::Cancel},
    {"CurveDiagramOk", ObjectKind::CurveDiagram, Close::Ok},
    {"CurveDiagramCancel", ObjectKind::CurveDiagram, Close::Cancel},
    {"RecipeOk", ObjectKind::Recipe, Close::Ok},
    {"RecipeCancel", ObjectKind::Recipe, Close::Cancel},
    {"FunctionKeyOk", ObjectKind::FunctionKey, Close::Ok},
    {"FunctionKeyCancel", ObjectKind::FunctionKey, Close::Cancel},
    {"ErrorWindowOk", ObjectKind::ErrorWindow, Close::Ok},
    {"ErrorWindowCancel", ObjectKind::ErrorWindow, Close::Cancel},
    {"TextDisplayOk", ObjectKind::TextDisplay, Close::Ok},
    {"TextDisplayCancel", ObjectKind::TextDisplay, Close::Cancel},
    {"TimeDateOk", ObjectKind::TimeDate, Close::Ok},
    {"TimeDateCancel", ObjectKind::TimeDate, Close::Cancel},
    {"HelpButtonOk", ObjectKind::HelpButton, Close::Ok},
    {"HelpButtonCancel", ObjectKind::HelpButton, Close::Cancel},
    {"HelpWindowOk", ObjectKind::HelpWindow, Close::Ok},
    {"HelpWindowCancel", ObjectKind::HelpWindow, Close::Cancel},
};

// Expands the table into one test per row, 44 in all for 22 kinds. A new kind needs two rows, one
// for each way of closing.
INSTANTIATE_TEST_SUITE_P(Example, ExampleObjectSheets, ::testing::ValuesIn(kCases), test::CaseName);

}  // namespace
