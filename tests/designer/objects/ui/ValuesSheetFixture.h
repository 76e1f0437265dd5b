#pragma once

#include <memory>
#include <string>

#include <QComboBox>

#include "SheetFixture.h"
#include "CompileLanguage.h"
#include "designer/model/Funcs.h"
#include "designer/model/OneBlockInfo.h"
#include "designer/model/OneText.h"
#include "designer/model/VfTestSupport.h"
#include "designer/objects/CatalogueFunctions.h"

namespace values_fixture {

// A function catalogue for the sheets: category-1 functions 0 (none) and 5 offered to
// every object, and the date/time formats 4 and 7.
class FuncsContext : public test::VfTestContext {
public:
    FuncsContext()
    {
        constexpr uint32_t kEveryObject = 2u << COneFunc::kAvailabilityShift;
        test::AddCatalogueFunction(funcs, "None", 1, 0, kEveryObject);
        test::AddCatalogueFunction(funcs, "Keypad", 1, 5, kEveryObject);
        funcs.m_dateTimes.push_back(std::make_unique<COneDateTime>("DD.MM.YY", 4));
        funcs.m_dateTimes.push_back(std::make_unique<COneDateTime>("hh:mm", 7));
    }
    const CFuncs* GetFuncs() const override { return &funcs; }

    CFuncs funcs;
};

// The sheet fixture with the catalogue above, standard text 1, and helpers that choose a
// combo entry as the user does.
class ValuesSheetFixture : public sheet_fixture::SheetFixture {
protected:
    // The texts of the text display and time/date states compile from standard text 1.
    ValuesSheetFixture() { project.m_textLists[0].push_back(std::make_unique<COneText>("Sample", 1, 0)); }

    // The first entry that starts with the text is chosen (as a click would); false when none.
    static bool Choose(QComboBox* combo, const QString& start)
    {
        for (int index = 0; index < combo->count(); ++index)
            if (combo->itemText(index).startsWith(start)) {
                combo->setCurrentIndex(index);
                emit combo->activated(index);
                return true;
            }
        return false;
    }

    // A data block of the project, compiled as its index.
    void AddBlock(const std::string& name, int type)
    {
        auto block = std::make_unique<COneBlockInfo>();
        block->m_name = name;
        block->m_type = type;
        block->m_compiledIndex = static_cast<uint16_t>(project.m_blocks.size());
        project.m_blocks.push_back(std::move(block));
    }

    FuncsContext funcsContext;
    sheet_fixture::CompileLanguage compileLanguage;
};

// A new object of the kind in the fixture's mask, its record and its sheet; Run edits the
// record, with the step acting on the sheet once it shows.
template <class Sheet, class Record, int Kind>
class KindSheetTest : public ValuesSheetFixture {
protected:
    KindSheetTest() : object(AddObject(Kind)), record(object->template PropertiesAs<Record>())
    {
        sheet.SetMaskNumber(maskNumber);
    }

    int Run(const std::function<void(Sheet&)>& step)
    {
        return RunWith([this] { return sheet.EditObject(*record); }, [this, step](CMyPropSheet&) { step(sheet); });
    }

    CDrawObj* object;
    Record* record;
    Sheet sheet;
};

}  // namespace values_fixture
