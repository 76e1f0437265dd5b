#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include "designer/app/ui/MyPropSheet.h"
#include "designer/base/TextResources.h"
#include "designer/compiler/CompileContext.h"
#include "designer/compiler/CompileFixtures.h"
#include "designer/compiler/DynamicObjectCompile.h"
#include "designer/compiler/MskHeader.h"
#include "designer/editor/DrawPoly.h"
#include "designer/editor/DrawRect.h"
#include "designer/editor/EnglishTexts.h"
#include "designer/editor/FakeMaskViewHost.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/ProjectData.h"
#include "designer/model/VfDisableObj.h"
#include "platform/Archive.h"
#include "support/TempDir.h"

namespace sheet_fixture {

// The tags of the fixture's project: per list, one tag of each class 0, 2 and 1.
inline constexpr const char* kValueTags[3] = {"LEVEL", "SPEED", "SETPOINT"};
inline constexpr const char* kErrorTags[3] = {"ERR_PUMP", "ERR_FAN", "ERR_DOOR"};
inline constexpr const char* kBitTags[3] = {"MOTOR", "LAMP", "VALVE"};
inline constexpr int kTagClasses[3] = {0, 2, 1};

// A listed 640 x 480 mask in one view of a project with tags of every list and class
// (word tags, error tags, bit tags), the English texts, the project folder with its
// image folder, and the message sink of the test (messages.Answer scripts the answers).
class SheetFixture : public test::ViewFixture {
protected:
    SheetFixture()
    {
        // Each tag with the compiled number a compile run would have given it.
        for (int index = 0; index < 3; ++index) {
            const auto number = static_cast<uint16_t>(index);
            compile_fixture::AddTag(project, kValueTags[index], 1, kTagClasses[index]).m_compiledIndex = number;
            compile_fixture::AddTag(project, kErrorTags[index], 3, kTagClasses[index]).m_compiledIndex = number;
            compile_fixture::AddTag(project, kBitTags[index], 4, kTagClasses[index]).m_compiledIndex = number;
        }
        std::filesystem::create_directories(projectFolder.Path() / "image");
        context.SetFolders(std::string(), projectFolder.Path().string() + "/", "test.prj");
        maskNumber = doc.GetMaskNumber();
    }

    // A new object of the kind on a 100 x 50 rectangle at (x, y), in the document.
    CDrawObj* AddObject(int kind, int x = 10, int y = -10) { return Add(kind, x, y); }

    // The tag of that name in the project, or nullptr.
    COneTagInfo* Tag(const std::string& name) const
    {
        return project.FindTagByName(name);
    }
    // How often the fixture's mask is in the tag's usage list.
    int Uses(const std::string& name) const
    {
        const COneTagInfo* tag = Tag(name);
        if (!tag)
            return 0;
        int count = 0;
        for (uint16_t mask : tag->m_usage)
            count += mask == maskNumber ? 1 : 0;
        return count;
    }

    // Runs the sheet modally; once it shows, the step acts on it (press OK or Cancel
    // through PressButton). The result of the run.
    static int RunWith(const std::function<int()>& run, const std::function<void(CMyPropSheet&)>& step)
    {
        QTimer::singleShot(0, [step] {
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (auto* sheet = dynamic_cast<CMyPropSheet*>(widget); sheet && sheet->isVisible()) {
                    step(*sheet);
                    return;
                }
        });
        return run();
    }
    static void PressOk(CMyPropSheet& sheet) { sheet.PressButton(CMyPropSheet::Place::Ok); }
    static void PressCancel(CMyPropSheet& sheet) { sheet.PressButton(CMyPropSheet::Place::Cancel); }

    // Compiles a copy of the object alone in a mask of its own and gives the error lines of
    // the compile log.
    std::vector<std::string> CompileErrors(const CDrawObj& object)
    {
        CVantrelDoc single;
        single.SetPathName(doc.GetPathName());
        std::unique_ptr<CDrawObj> copy = object.MakeCopy();
        single.AddObject(copy, true);
        return CompileErrors(single);
    }
    // The error lines of the compile log of the document's dynamic objects.
    std::vector<std::string> CompileErrors(CVantrelDoc& document)
    {
        CCompileContext compile{project};
        platform::Archive archive;
        CMskHeader header;
        CompileDynamicObject(document, archive, header, compile);
        return ErrorLines(compile);
    }
    // The error lines of a compile log.
    static std::vector<std::string> ErrorLines(const CCompileContext& compile)
    {
        std::vector<std::string> errors;
        const std::string prefix = compile_fixture::ErrorLine("");
        for (const std::string& line : compile.SummaryLines())
            if (line.rfind(prefix, 0) == 0)
                errors.push_back(line);
        return errors;
    }

    test::EnglishTexts texts;
    test::TempDir projectFolder;
    uint16_t maskNumber = 0;
};

}  // namespace sheet_fixture
