/*
 * Opens the property sheet of a drawing object for six object kinds and checks that each kind gets
 * its own dialog class and its own caption text. The one parameterized test adds an object of the
 * kind and runs its sheet with a callback that notes the class and title and then cancels. The
 * expectations are checked once the sheet has returned.
 */
#include <string>

#include "ValuesSheetFixture.h"
#include "designer/objects/ui/BarDlg.h"
#include "designer/objects/ui/ErrWindowDlg.h"
#include "designer/objects/ui/ObjectSheetTable.h"
#include "designer/objects/ui/TextDisplayDlg.h"
#include "designer/objects/ui/TimeDateDlg.h"
#include "designer/objects/ui/ValueDispDlg.h"
#include "designer/objects/ui/ValueEntryDlg.h"
#include "support/CaseNames.h"

namespace {

using test::PrintTo;

struct TableCase {
    const char* name;
    int kind;
    bool (*isSheet)(const CMyPropSheet&);
    unsigned caption;
};

// A plain function template, so that each instance fits the function pointer in TableCase. The
// cast also accepts a class derived from Sheet.
template <class Sheet>
bool Is(const CMyPropSheet& sheet)
{
    return dynamic_cast<const Sheet*>(&sheet) != nullptr;
}

class ValuesSheetTable : public values_fixture::ValuesSheetFixture,
                         public ::testing::WithParamInterface<TableCase> {};

TEST_P(ValuesSheetTable, TheKindOpensItsOwnSheet)
{
    const TableCase& c = GetParam();
    CDrawObj* object = AddObject(c.kind);
    bool isSheet = false;
    QString caption;
    // Class and title are copied into locals inside the callback, while the sheet is open. The
    // cancel there is what ends the sheet with the Rejected result expected below.
    const int result = RunWith([&] { return RunObjectSheet(*object, maskNumber, nullptr); },
                               [&](CMyPropSheet& sheet) {
                                   isSheet = c.isSheet(sheet);
                                   caption = sheet.windowTitle();
                                   PressCancel(sheet);
                               });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_TRUE(isSheet);
    // text numbers: 33080-33082, 33086-33088
    EXPECT_EQ(caption.toStdString(), LoadResString(c.caption));
}

INSTANTIATE_TEST_SUITE_P(Kinds, ValuesSheetTable,
                         ::testing::Values(TableCase{"ValueDisplay", ObjectKind::ValueDisplay, Is<CValueDispDlg>, 33080},
                                           TableCase{"ValueEntry", ObjectKind::ValueEntry, Is<CValueEntryDlg>, 33081},
                                           TableCase{"Bargraph", ObjectKind::Bargraph, Is<CBarDlg>, 33082},
                                           TableCase{"ErrorWindow", ObjectKind::ErrorWindow, Is<CErrWindowDlg>, 33086},
                                           TableCase{"TextDisplay", ObjectKind::TextDisplay, Is<CTextDisplayDlg>, 33087},
                                           TableCase{"TimeDate", ObjectKind::TimeDate, Is<CTimeDateDlg>, 33088}),
                         test::CaseName);

}  // namespace
