/*
 * Compiles the first parameter of a function whose parameter kind is 8, where the text is the
 * number of a date/time format in the catalogue. The format's name goes into the compile context's
 * name table and the record gets its index there. Compile makes a new record for each call but
 * reuses the fixture's context, so names and log lines left by one call are still there for the
 * next.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "designer/compiler/CompileContext.h"
#include "designer/compiler/DObjFctKey.h"
#include "designer/compiler/FunctionKeyParams.h"
#include "designer/editor/DrawRect.h"
#include "designer/editor/EnglishTexts.h"
#include "designer/model/Funcs.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/OneDateTime.h"
#include "designer/model/OneFunc.h"
#include "designer/model/ProjectData.h"
#include "designer/model/VfTestSupport.h"

namespace {

// A catalogue of three date/time formats.
class DateTimeModel : public test::VfTestContext {
public:
    DateTimeModel()
    {
        m_funcs.m_dateTimes.push_back(std::make_unique<COneDateTime>("dd.MM.yy", 1));
        m_funcs.m_dateTimes.push_back(std::make_unique<COneDateTime>("hh:mm", 2));
        m_funcs.m_dateTimes.push_back(std::make_unique<COneDateTime>("dd.MM.yyyy hh:mm", 3));
    }
    const CFuncs* GetFuncs() const override { return &m_funcs; }

private:
    CFuncs m_funcs;
};

class FunctionDateTimeParamTest : public testing::Test {
protected:
    FunctionDateTimeParamTest() { function.m_param1Kind = 8; }

    CDObjFctKey Compile(const std::string& text)
    {
        CDObjFctKey record;
        CompileFunctionParam(nullptr, function, 0x0101, 1, text, "(1, 2)", context, &record, object);
        return record;
    }

    test::EnglishTexts texts;
    DateTimeModel model;
    CProjectData project;
    CCompileContext context{project};
    COneFunc function;
    CDrawRect object{MaskRect{10, -20, 50, -40}, ObjectKind::FunctionKey};
};

TEST_F(FunctionDateTimeParamTest, FormatJoinsTheNameTableOnce)
{
    // One name is already in the table, so "hh:mm" is appended at index 1 and that index lands in
    // the record. The second call, with a leading blank, finds the name again and adds nothing.
    context.m_names = {"hh:mm:ss"};
    const CDObjFctKey first = Compile("2");
    EXPECT_EQ(first.m_param1[0], 1);
    EXPECT_EQ(first.m_param1Kind, 8);
    const CDObjFctKey second = Compile(" 2");
    EXPECT_EQ(second.m_param1[0], 1);
    EXPECT_EQ(context.m_names, (std::vector<std::string>{"hh:mm:ss", "hh:mm"}));
    EXPECT_TRUE(context.FullLines().empty());
}

TEST_F(FunctionDateTimeParamTest, UnknownFormatTakesTheFirstOne)
{
    // No format has number 9, so the name of the first catalogue entry is added to the empty table
    // and gets index 0.
    const CDObjFctKey record = Compile("9");
    EXPECT_EQ(record.m_param1[0], 0);
    EXPECT_EQ(context.m_names, std::vector<std::string>{"dd.MM.yy"});
}

TEST_F(FunctionDateTimeParamTest, TextThatIsNoNumberIsLoggedAndLeavesTheFieldEmpty)
{
    const CDObjFctKey record = Compile("long");
    // Index 0 would look the same in the record, so the empty name table and the log line show
    // that no format was taken.
    EXPECT_EQ(record.m_param1[0], 0);
    EXPECT_TRUE(context.m_names.empty());
    // The first argument is empty because the fixture gives the function no name.
    EXPECT_EQ(context.FullLines(),
              std::vector<std::string>{"\t--> " + LoadResString(372) + FormatResString(916, {"", "(1, 2)"})});
}

}  // namespace
