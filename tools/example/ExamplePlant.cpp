#include "ExamplePlant.h"

#include "DesignerSession.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "designer/app/PictureImport.h"
#include "designer/app/VantrelApp.h"
#include "designer/editor/DrawPoly.h"
#include "designer/editor/DrawRect.h"
#include "designer/editor/VantrelDoc.h"
#include "designer/model/GraphBlock.h"
#include "designer/model/LanguageTextFile.h"
#include "designer/model/ModelContext.h"
#include "designer/model/ObjectKinds.h"
#include "designer/model/OneBlockInfo.h"
#include "designer/model/OneLanguage.h"
#include "designer/model/OneLevel.h"
#include "designer/model/OneLink.h"
#include "designer/model/OneTagInfo.h"
#include "designer/model/OneText.h"
#include "designer/model/OneUser.h"
#include "designer/model/ProjectFile.h"
#include "designer/model/PwdDef.h"
#include "designer/model/ProjectTags.h"
#include "designer/model/StateVfObject.h"
#include "designer/model/VfBargraph.h"
#include "designer/model/VfBitmap.h"
#include "designer/model/VfBtn.h"
#include "designer/model/VfCurveDiagram.h"
#include "designer/model/VfErrWindow.h"
#include "designer/model/VfFctKey.h"
#include "designer/model/VfFlagDisplay.h"
#include "designer/model/VfHelpBtn.h"
#include "designer/model/VfMaskChange.h"
#include "designer/model/VfRecipe.h"
#include "designer/model/VfSwitch.h"
#include "designer/model/VfText.h"
#include "designer/model/VfTextDisplay.h"
#include "designer/model/VfTimeDate.h"
#include "designer/model/VfValueDisplay.h"
#include "designer/model/VfValueEntry.h"
#include "platform/BmpFile.h"
#include "platform/Charset.h"
#include "platform/FileBytes.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kProjectFile = "Press.prj";
// The PC station of the catalogue, in 640 x 480: the one panel type with storage of its own,
// where the press log keeps its samples across a restart.
constexpr int kPanelType = 11;
constexpr int kWesternCharset = 0;
constexpr int kCyrillicCharset = 204;
constexpr int kGreekCharset = 161;

// One text of a list in the three languages; the strings are UTF-8 here and stored in
// the language's character set.
struct PlantText {
    int list;
    int number;
    const char* english;
    const char* russian;
    const char* greek;
};

// Standard texts 1.., help texts and error texts of the plant.
enum TextNumber {
    kTitle = 1,
    kStart,
    kStop,
    kPump,
    kMotor,
    kOn,
    kOff,
    kTemperature,
    kPressure,
    kToLine,
    kToStart,
    kToAlarms,
    kMode,
    kManual,
    kAutomatic,
    kMoulds,
    kHelpPress = 1,
    kAlarmOverTemperature = 1,
    kAlarmLowPressure,
};

const PlantText kTexts[] = {
    {0, kTitle, "Press line", "Линия пресса", "Γραμμή πρέσας"},
    {0, kStart, "Start", "Пуск", "Εκκίνηση"},
    {0, kStop, "Stop", "Стоп", "Στάση"},
    {0, kPump, "Pump", "Насос", "Αντλία"},
    {0, kMotor, "Motor", "Двигатель", "Κινητήρας"},
    {0, kOn, "On", "Вкл", "Ενεργό"},
    {0, kOff, "Off", "Выкл", "Ανενεργό"},
    {0, kTemperature, "Temperature", "Температура", "Θερμοκρασία"},
    {0, kPressure, "Pressure", "Давление", "Πίεση"},
    {0, kToLine, "Line", "Линия", "Γραμμή"},
    {0, kToStart, "Start mask", "Главная", "Αρχική"},
    {0, kToAlarms, "Alarms", "Аварии", "Συναγερμοί"},
    {0, kMode, "Mode", "Режим", "Λειτουργία"},
    {0, kManual, "Manual", "Ручной", "Χειροκίνητο"},
    {0, kAutomatic, "Automatic", "Автомат", "Αυτόματο"},
    {0, kMoulds, "Moulds", "Формы", "Καλούπια"},
    {1, kHelpPress, "Close the guard before starting the press.", "Закройте ограждение перед пуском пресса.",
     "Κλείστε τον προφυλακτήρα πριν την εκκίνηση."},
    {2, kAlarmOverTemperature, "Oil temperature too high", "Перегрев масла", "Υπερθέρμανση λαδιού"},
    {2, kAlarmLowPressure, "Hydraulic pressure too low", "Низкое давление", "Χαμηλή πίεση"},
};

// Each language stores its texts in its Windows character set, names that set by its
// place in the function catalogue's list, and draws them with a catalogue font of it:
// Arial, Arial Cyrillic and Arial Greek in the first font slot.
struct PlantLanguage {
    const char* name;
    int charset;
    int charsetIndex;
    const char* PlantText::*text;
    uint16_t font;
};

const PlantLanguage kLanguages[] = {
    {"English", kWesternCharset, 0, &PlantText::english, 0},
    {"Russian", kCyrillicCharset, 2, &PlantText::russian, 4},
    {"Greek", kGreekCharset, 3, &PlantText::greek, 5},
};

// The captions of the function keys of the alarm mask.
enum FunctionKeyText {
    kKeyEnglish = 40,
    kKeyRussian,
    kKeyGreek,
    kKeyBack,
};

const PlantText kFunctionKeyTexts[] = {
    {0, kKeyEnglish, "English", "Английский", "Αγγλικά"},
    {0, kKeyRussian, "Russian", "Русский", "Ρωσικά"},
    {0, kKeyGreek, "Greek", "Греческий", "Ελληνικά"},
    {0, kKeyBack, "Back", "Назад", "Πίσω"},
};

// The texts of the service mask and its user functions, numbered apart from the plant's.
enum UserTextNumber {
    kService = 90,
    kLogin,
    kLogout,
    kUsers,
    kOwnPassword,
    kNewUser,
};

const PlantText kUserTexts[] = {
    {0, kService, "Service", "Сервис", "Σέρβις"},
    {0, kLogin, "Login", "Вход", "Σύνδεση"},
    {0, kLogout, "Logout", "Выход", "Αποσύνδεση"},
    {0, kUsers, "Users", "Пользователи", "Χρήστες"},
    {0, kOwnPassword, "Password", "Пароль", "Κωδικός"},
    {0, kNewUser, "New user", "Новый пользователь", "Νέος χρήστης"},
};

// The caption of the alarm printing key.
enum PrintTextNumber {
    kAlarmPrinting = 110,
};

const PlantText kPrintTexts[] = {
    {0, kAlarmPrinting, "Alarm printing", "Печать аварий", "Εκτύπωση"},
};

// The caption of the line mask's recipe key.
enum RecipeTextNumber {
    kLoadMould = 120,
};

const PlantText kRecipeTexts[] = {
    {0, kLoadMould, "Load mould", "Загрузить", "Φόρτωση"},
};

// The caption of the press log's archive key.
enum ArchiveTextNumber {
    kPressLogArchive = 121,
};

const PlantText kArchiveTexts[] = {
    {0, kPressLogArchive, "Press log archive", "Архив пресса", "Αρχείο πρέσας"},
};

// The captions of the keys that move the mould list's cursor.
enum MouldListTextNumber {
    kMouldUp = 122,
    kMouldDown,
};

const PlantText kMouldListTexts[] = {
    {0, kMouldUp, "Mould up", "Форма вверх", "Καλούπι πάνω"},
    {0, kMouldDown, "Mould down", "Форма вниз", "Καλούπι κάτω"},
};

void AppendTexts(TextListSet& lists, std::span<const PlantText> texts, const PlantLanguage& language,
                 std::string* error)
{
    for (const PlantText& text : texts) {
        bool replaced = false;
        std::string stored = platform::Utf8ToCharset(text.*language.text, language.charset, &replaced);
        if (replaced)
            *error = std::string("a text does not fit its character set: ") + text.*language.text;
        lists[static_cast<size_t>(text.list)].push_back(
            std::make_unique<COneText>(std::move(stored), text.number, language.charsetIndex));
    }
}

// The texts of one language: number 0 empty in each list, then the plant's texts.
TextListSet LanguageTexts(const PlantLanguage& language, std::string* error)
{
    TextListSet lists;
    for (auto& list : lists)
        list.push_back(std::make_unique<COneText>(std::string(), 0, language.charsetIndex));
    AppendTexts(lists, kTexts, language, error);
    AppendTexts(lists, kUserTexts, language, error);
    AppendTexts(lists, kFunctionKeyTexts, language, error);
    AppendTexts(lists, kPrintTexts, language, error);
    AppendTexts(lists, kRecipeTexts, language, error);
    AppendTexts(lists, kArchiveTexts, language, error);
    AppendTexts(lists, kMouldListTexts, language, error);
    return lists;
}

// Tag class 1 marks the tags the panel writes to the PLC; they go into write blocks.
constexpr int kReadWrite = 0;
constexpr int kPanelWrites = 1;

struct PlantTag {
    const char* name;
    int dataType;
    int64_t maximum;
    uint16_t errorText;
    int tagClass = kReadWrite;
};

const PlantTag kTags[] = {
    {"Speed", TagDataType::Word, 3000, 0},
    {"Temperature", TagDataType::Word, 250, 0},
    {"Pressure", TagDataType::Word, 400, 0},
    {"RecipeNo", TagDataType::Word, 9, 0},
    {"Setpoint1", TagDataType::Word, 1000, 0},
    {"Setpoint2", TagDataType::Word, 1000, 0},
    {"Setpoint3", TagDataType::Word, 1000, 0},
    {"Counter", TagDataType::DoubleWord, 999999, 0},
    {"Mode", TagDataType::Byte, 1, 0},
    {"PumpOn", TagDataType::Bit, 1, 0},
    {"MotorOn", TagDataType::Bit, 1, 0},
    {"LevelOperator", TagDataType::Bit, 1, 0, kPanelWrites},
    {"LevelService", TagDataType::Bit, 1, 0, kPanelWrites},
    {"OverTemp", TagDataType::ErrorBit, 1, kAlarmOverTemperature},
    {"LowPressure", TagDataType::ErrorBit, 1, kAlarmLowPressure},
};

void AddTags(CProjectData& project)
{
    uint32_t errorNumber = 1;
    for (const PlantTag& plant : kTags) {
        auto tag = std::make_unique<COneTagInfo>();
        tag->m_name = plant.name;
        tag->m_dataType = plant.dataType;
        tag->m_format = TagFormat::UnsignedDecimal;
        tag->m_maximum = plant.maximum;
        tag->m_upperLimit = plant.maximum;
        tag->m_minimum = 0;
        tag->m_class = plant.tagClass;
        // The width the value objects show the tag in, as the tag sheet sets it.
        tag->CalcDisplayDigits(1, false);
        if (plant.errorText != 0) {
            tag->m_errorNumber = errorNumber++;
            tag->m_errorTextNumber = plant.errorText;
            tag->m_helpTextNumber = kHelpPress;
        }
        const int list = TagListOfDataType(plant.dataType);
        project.InsertTag(list, project.CountTags(list), std::move(tag), true);
    }
    for (TagList& list : project.m_tagLists)
        SortTagList(list);
}

struct PlantBlock {
    const char* name;
    int type;
    const char* address;
    std::vector<std::string> tags;
    // Slots the block moves in all, free ones ("") after its tags: the DRAV controller
    // holds 16-bit variables, so every block moves whole words.
    size_t slotCount = 0;
};

void AddBlocks(CProjectData& project)
{
    const PlantBlock blocks[] = {
        {"Values", 8, "P100", {"Speed", "Temperature", "Pressure", "RecipeNo", "Setpoint1", "Setpoint2", "Setpoint3"}},
        {"Counters", 10, "P200", {"Counter"}},
        {"Modes", 6, "P300.0", {"Mode"}, 2},
        {"Drives", 4, "P310.0", {"PumpOn", "MotorOn"}, 16},
        {"Levels", 3, "P320.0", {"LevelOperator", "LevelService"}, 16},
        {"Alarms", 0, "P400.0", {"OverTemp", "LowPressure"}, 16},
        // The text the text display shows comes from the PLC as a text block of 16
        // characters, one slot each.
        {"ModeTexts", 13, "P500.0", {}, 16},
        // Through the control block the PLC asks for recipe transfers and for its error
        // messages to be read again; the state block tells it what the panel did. Eight
        // words each.
        {"Control", 14, "P600", {}, 8},
        {"State", 15, "P610", {}, 8},
    };
    for (const PlantBlock& plant : blocks) {
        auto block = std::make_unique<COneBlockInfo>();
        block->m_name = plant.name;
        block->m_type = plant.type;
        block->m_links[0] = 0;
        block->m_startAddresses[0] = plant.address;
        block->m_tagNames = plant.tags;
        if (block->m_tagNames.size() < plant.slotCount)
            block->m_tagNames.resize(plant.slotCount);
        for (const std::string& name : plant.tags)
            if (COneTagInfo* tag = project.FindTagByName(name))
                ++tag->m_blockUses;
        block->UpdateTypeFlag();
        project.m_blocks.push_back(std::move(block));
    }
}

// The press log records while the motor runs: it starts when MotorOn is set and stops
// when it is cleared.
void RecordWhileMotorRuns(CGraphBlock& archive)
{
    constexpr int32_t kEqual = 0;
    archive.m_options |= CGraphBlock::kOptionGroup1 | CGraphBlock::kOptionGroup2;
    archive.m_group1Tag = "MotorOn";
    archive.m_group1Selector = kEqual;
    archive.m_group1Value = 1;
    archive.m_group2Tag = "MotorOn";
    archive.m_group2Selector = kEqual;
    archive.m_group2Value = 0;
}

void AddCurveArchive(CProjectData& project)
{
    auto archive = std::make_unique<CGraphBlock>();
    archive->m_name = "PressLog";
    archive->m_number = 1;
    archive->m_sampleCount = 120;
    archive->m_samplingPeriod = 5;
    archive->m_tagNames = {"Temperature", "Pressure"};
    RecordWhileMotorRuns(*archive);
    project.m_graphBlocks.push_back(std::move(archive));
}

// The press log outlives a restart of the panel: it keeps every sample (its time and the
// tags' raw values) in a current file below the data folder, and closes it into one of
// three rotating archive files when the log stops or the panel starts again while it
// records.
void KeepPressLogOnDisk(CProjectData& project)
{
    constexpr int32_t kBelowDataFolder = 1;
    constexpr int32_t kArchiveFiles = 3;
    // The PC station has no board slots: the PLC connections take its system ports.
    int32_t port = 0;
    for (const auto& link : project.m_projInfo.m_links) {
        link->m_flags |= COneLink::kFlagSystemPort;
        link->m_port = port++;
    }
    for (const auto& archive : project.m_graphBlocks) {
        archive->m_options |= CGraphBlock::kOptionLargeSamples;
        archive->m_fileByte = kBelowDataFolder;
        archive->m_filePath = "LOG\\PRESSLOG";
        archive->m_archiveOption = kArchiveFiles;
    }
}

// Two levels, each with the password of its own level user, a bit the panel sets while
// the level is logged in, and one operator of each.
void AddUsersAndLevels(CProjInfo& info)
{
    struct PlantLevel {
        int number;
        const char* name;
        const char* signalTag;
        const char* password;
        const char* user;
        const char* userPassword;
    };
    // Users name their level by its place in the level list.
    const PlantLevel levels[] = {{0, "Operator", "LevelOperator", "1111", "operator", "1234"},
                                 {1, "Service", "LevelService", "2222", "service", "4711"}};
    info.m_users.clear();
    info.m_levels.clear();
    for (const PlantLevel& plant : levels) {
        auto level = std::make_unique<COneLevel>();
        level->m_level = plant.number;
        level->m_name = plant.name;
        level->m_tagName = plant.signalTag;
        info.m_levels.push_back(std::move(level));
        info.m_users.push_back(
            std::make_unique<COneUser>(CProjInfo::LevelEntryName(plant.number), plant.password, plant.number));
        info.m_users.push_back(std::make_unique<COneUser>(plant.user, plant.userPassword, plant.number));
    }
}

// A picture in the panel's 256 colours: a steel-blue plate with a lighter press ram.
bool WritePicture(const std::string& path, int width, int height, int band)
{
    platform::IndexedPicture picture;
    picture.width = width;
    picture.height = height;
    for (int i = 0; i < 256; ++i)
        picture.palette[static_cast<size_t>(i)] =
            platform::MakePictureColor(static_cast<uint8_t>(i / 2), static_cast<uint8_t>(i / 2 + 40),
                                       static_cast<uint8_t>(std::min(255, i + 60)));
    picture.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.pixels[static_cast<size_t>(y * width + x)] =
                static_cast<uint8_t>(std::abs(x - width / 2) < band ? 220 : (y * 160) / height);
    return platform::WriteFileBytes(path, platform::EncodeBmp8(picture)).ok;
}

// Objects are laid out in a grid of cells; the mask's y axis points up.
MaskRect Cell(int column, int row, int columns = 1, int rows = 1)
{
    const int left = 16 + column * 152;
    const int top = -(16 + row * 92);
    return MaskRect{left, top, left + columns * 152 - 16, top - rows * 92 + 12};
}

template <class Record>
Record* AddObject(CVantrelDoc& doc, int kind, const MaskRect& rect, std::string* error)
{
    std::unique_ptr<CDrawObj> object = std::make_unique<CDrawRect>(rect, kind);
    CDrawObj* added = object.get();
    if (!doc.AddObject(object)) {
        *error = "the mask refused an object of kind " + std::to_string(kind);
        return nullptr;
    }
    return added->PropertiesAs<Record>();
}

void AddShape(CVantrelDoc& doc, int kind, const MaskRect& rect, std::string* error)
{
    std::unique_ptr<CDrawObj> object;
    if (kind == ObjectKind::Polygon) {
        auto polygon = std::make_unique<CDrawPoly>(rect, kind);
        polygon->AddPoint({rect.left, rect.bottom});
        polygon->AddPoint({(rect.left + rect.right) / 2, rect.top});
        polygon->AddPoint({rect.right, rect.bottom});
        object = std::move(polygon);
    } else {
        object = std::make_unique<CDrawRect>(rect, kind);
    }
    if (!doc.AddObject(object))
        *error = "the mask refused a shape of kind " + std::to_string(kind);
}

// The states of a record as texts of the standard list, one per tag value.
void SetTextStates(StateList& states, std::initializer_list<int> textNumbers)
{
    states.clear();
    for (int number : textNumbers)
        states.push_back(std::make_unique<CStateVfObject>(number));
}

// The picture is taken as the bitmap page takes it: its size and its file's time go into
// the state, so the compile finds the picture unchanged and leaves the mask unmodified.
void SetPictureState(StateList& states, const std::string& picture)
{
    if (states.empty())
        states.push_back(std::make_unique<CStateVfObject>());
    states.front()->m_name = picture;
    LoadObjectPicture(*states.front(), GetModelContext().GetProjectDir() + "image/", false, false);
}

// The switch kind that toggles between two values, and the input function of a numeric
// entry.
constexpr int kToggleTwoValues = 3;
constexpr int kNumericEntry = 1;

struct MaskIds {
    int start = 0;
    int line = 0;
    int alarms = 0;
};

// The start mask: the title, every static kind, the drives and the values of the press.
void FillStartMask(CVantrelDoc& doc, const MaskIds& ids, std::string* error)
{
    if (auto* title = AddObject<CVfText>(doc, ObjectKind::Text, Cell(0, 0, 2), error))
        SetTextStates(title->m_states, {kTitle});
    if (auto* picture = AddObject<CVfBitmap>(doc, ObjectKind::Bitmap, Cell(3, 0), error))
        SetPictureState(picture->m_states, "press.bmp");
    AddShape(doc, ObjectKind::Line, Cell(2, 0), error);
    AddShape(doc, ObjectKind::Rectangle, Cell(0, 4), error);
    AddShape(doc, ObjectKind::RoundedRectangle, Cell(1, 4), error);
    AddShape(doc, ObjectKind::Ellipse, Cell(2, 4), error);
    AddShape(doc, ObjectKind::Polygon, Cell(3, 4), error);
    if (auto* pump = AddObject<CVfBtn>(doc, ObjectKind::Button, Cell(0, 1), error)) {
        pump->m_tag = "PumpOn";
        SetTextStates(pump->m_states, {kPump, kPump});
    }
    // A switch toggles the mode between manual (0) and automatic (1), showing bit 0.
    if (auto* mode = AddObject<CVfSwitch>(doc, ObjectKind::Switch, Cell(1, 1), error)) {
        mode->m_tag = "Mode";
        mode->m_switchType = kToggleTwoValues;
        mode->m_number = 0;
        mode->m_maskOn = 0;
        mode->m_maskOff = 1;
        SetTextStates(mode->m_states, {kManual, kAutomatic});
    }
    // The flag display shows the mode's value as its state number.
    if (auto* mode = AddObject<CVfFlagDisplay>(doc, ObjectKind::FlagDisplay, Cell(2, 1), error)) {
        mode->m_tag = "Mode";
        mode->m_indexMode = 1;
        SetTextStates(mode->m_states, {kManual, kAutomatic});
    }
    if (auto* change = AddObject<CVfMaskChange>(doc, ObjectKind::MaskChange, Cell(3, 1), error)) {
        change->m_targetMask = ids.line;
        SetTextStates(change->m_states, {kToLine});
    }
    if (auto* value = AddObject<CVfValueDisplay>(doc, ObjectKind::ValueDisplay, Cell(0, 2), error))
        value->m_tagName = "Temperature";
    if (auto* entry = AddObject<CVfValueEntry>(doc, ObjectKind::ValueEntry, Cell(1, 2), error)) {
        entry->m_tagName = "Speed";
        entry->m_inputSwitch = kNumericEntry;
    }
    if (auto* bar = AddObject<CVfBargraph>(doc, ObjectKind::Bargraph, Cell(2, 2, 1, 2), error))
        bar->m_tagName = "Pressure";
    AddObject<CVfObject>(doc, ObjectKind::TimeDate, Cell(3, 2), error);
    if (auto* help = AddObject<CVfHelpBtn>(doc, ObjectKind::HelpButton, Cell(0, 3), error))
        help->m_helpText = kHelpPress;
    AddObject<CVfObject>(doc, ObjectKind::HelpWindow, Cell(1, 3), error);
    if (auto* alarms = AddObject<CVfMaskChange>(doc, ObjectKind::MaskChange, Cell(3, 3), error)) {
        alarms->m_targetMask = ids.alarms;
        SetTextStates(alarms->m_states, {kToAlarms});
    }
}

// The press log's diagram: temperature in red and pressure in blue drawn as lines on a
// white plot, the time axis marked every 10 samples and the value axis every 25 percent
// with grid lines, and a black sweep cursor.
void StyleLogCurves(CVfCurveDiagram& curves)
{
    constexpr int32_t kMarksAndGrids = 0x33;
    constexpr int32_t kLine = 0x8000;
    constexpr int32_t kCurveColors[] = {12, 9};
    curves.m_axisByte = kMarksAndGrids;
    curves.m_spacingX1 = 10;
    curves.m_spacingX2 = 10;
    curves.m_spacingY2 = 25;
    curves.m_color1 = 0;
    curves.m_color2 = 0;
    curves.m_color3 = 7;
    curves.m_color4 = 7;
    curves.m_color5 = 15;
    curves.m_color6 = 7;
    curves.m_color7 = 0;
    for (size_t i = 0; i < curves.m_states.size() && i < std::size(kCurveColors); ++i) {
        curves.m_states[i]->m_foreColor = kCurveColors[i];
        curves.m_states[i]->m_font = kLine;
    }
}

// The list of the press log's archive files (curve diagram function 12/12, 3084): the
// file chosen is loaded into the log, so the diagram shows a recording the panel closed,
// the one before the last start among them. The list opens while the log does not record.
void AddPressLogArchiveKey(CVantrelDoc& doc, std::string* error)
{
    constexpr uint16_t kCurveDiagramFunctions = 12;
    constexpr uint16_t kArchiveFileList = 12;
    if (auto* key = AddObject<CVfFctKey>(doc, ObjectKind::FunctionKey, Cell(3, 0), error)) {
        key->m_functionCategory = kCurveDiagramFunctions;
        key->m_functionNumber = kArchiveFileList;
        key->m_parameterText1 = "PressLog";
        SetTextStates(key->m_states, {kPressLogArchive, kPressLogArchive});
    }
}

// Beside the mould list: the key that loads the record under the list's cursor into the
// setpoints and sends it to the PLC (recipe function 2050 of the mould recipe).
void AddMouldKey(CVantrelDoc& doc, std::string* error)
{
    constexpr uint16_t kRecipes = 8;
    constexpr uint16_t kLoadRecord = 2;
    auto* key = AddObject<CVfFctKey>(doc, ObjectKind::FunctionKey, Cell(2, 3), error);
    if (key == nullptr)
        return;
    key->m_functionCategory = kRecipes;
    key->m_functionNumber = kLoadRecord;
    key->m_parameterText1 = "Moulds";
    SetTextStates(key->m_states, {kLoadMould, kLoadMould});
}

// Under the mould list's keys: the keys that move its cursor a record up and down (recipe
// functions 2056 and 2057), so that every record can be chosen and then loaded. The list
// shows nine of its ten records and takes no touch of its own.
void AddMouldListKeys(CVantrelDoc& doc, std::string* error)
{
    constexpr uint16_t kRecipes = 8;
    constexpr uint16_t kRecordUp = 8;
    constexpr uint16_t kRecordDown = 9;
    const struct {
        uint16_t number;
        int text;
        int column;
    } keys[] = {{kRecordUp, kMouldUp, 2}, {kRecordDown, kMouldDown, 3}};
    for (const auto& plant : keys) {
        auto* key = AddObject<CVfFctKey>(doc, ObjectKind::FunctionKey, Cell(plant.column, 4), error);
        if (key == nullptr)
            return;
        key->m_functionCategory = kRecipes;
        key->m_functionNumber = plant.number;
        key->m_parameterText1 = "Moulds";
        SetTextStates(key->m_states, {plant.text, plant.text});
    }
}

// The line mask: the curves of the press log, the mould recipe with the keys of its list,
// and the key of the press log's archive files.
void FillLineMask(CVantrelDoc& doc, const MaskIds& ids, std::string* error)
{
    if (auto* title = AddObject<CVfText>(doc, ObjectKind::Text, Cell(0, 0, 2), error))
        SetTextStates(title->m_states, {kToLine});
    if (auto* curves = AddObject<CVfCurveDiagram>(doc, ObjectKind::CurveDiagram, Cell(0, 1, 2, 3), error)) {
        curves->m_archiveName = "PressLog";
        // Two pixels per value: the log's 120 values fit the plot of 286 pixels.
        curves->m_timeDivider = 2;
        curves->m_states.clear();
        for (const char* tag : {"Temperature", "Pressure"}) {
            auto curve = std::make_unique<CStateVfObject>();
            curve->m_name = tag;
            curves->m_states.push_back(std::move(curve));
        }
        StyleLogCurves(*curves);
    }
    if (auto* recipe = AddObject<CVfRecipe>(doc, ObjectKind::Recipe, Cell(2, 1, 2, 2), error)) {
        recipe->m_recipeName = "Moulds";
        recipe->m_tagNames = {"Setpoint1", "Setpoint2", "Setpoint3"};
        recipe->m_recordCount = 10;
        recipe->m_recordTag = "RecipeNo";
        recipe->m_memorySlot = 0;  // the PLC's recipe requests name the mould recipe 0
    }
    AddMouldKey(doc, error);
    AddMouldListKeys(doc, error);
    AddPressLogArchiveKey(doc, error);
    if (auto* back = AddObject<CVfMaskChange>(doc, ObjectKind::MaskChange, Cell(3, 3), error)) {
        back->m_targetMask = ids.start;
        SetTextStates(back->m_states, {kToStart});
    }
}

// A row of function keys with system functions: the three project languages and the
// previous mask. On the PC they are F1 to F4 as well.
void AddFunctionKeys(CVantrelDoc& doc, int row, std::string* error)
{
    struct Key {
        uint16_t category;
        uint16_t number;
        int text;
    };
    constexpr uint16_t kSystem = 0;
    constexpr uint16_t kProjectLanguage = 2;
    constexpr uint16_t kPreviousMask = 32;
    const Key keys[] = {{kProjectLanguage, 0, kKeyEnglish},
                        {kProjectLanguage, 1, kKeyRussian},
                        {kProjectLanguage, 2, kKeyGreek},
                        {kSystem, kPreviousMask, kKeyBack}};
    for (int column = 0; column < static_cast<int>(std::size(keys)); ++column) {
        auto* key = AddObject<CVfFctKey>(doc, ObjectKind::FunctionKey, Cell(column, row), error);
        if (key == nullptr)
            return;
        key->m_functionCategory = keys[column].category;
        key->m_functionNumber = keys[column].number;
        SetTextStates(key->m_states, {keys[column].text, keys[column].text});
        // The key of the language shown stands out: white on dark.
        const ModelContext& context = GetModelContext();
        key->m_states.back()->m_foreColor = context.GetNearestPaletteColor(0xFFFFFF);
        key->m_states.back()->m_backColor = context.GetNearestPaletteColor(0x800000);
    }
}

// The alarm mask: the error window over the alarm block and the text display of the mode.
// Beside the alarm mask's title: the time of day in hours and minutes, and the PLC's mode
// text, which the operator may retype on the text keyboard.
void AddClockAndEditableText(CVantrelDoc& doc, std::string* error)
{
    constexpr int kHoursAndMinutes = 7;
    constexpr int kTextKeyboard = 4;
    if (auto* clock = AddObject<CVfTimeDate>(doc, ObjectKind::TimeDate, Cell(2, 0), error))
        clock->m_dateTimeFormat = kHoursAndMinutes;
    if (auto* text = AddObject<CVfTextDisplay>(doc, ObjectKind::TextDisplay, Cell(3, 0), error)) {
        text->m_dataBlockName = "ModeTexts";
        text->m_inputSwitch = kTextKeyboard;
        SetTextStates(text->m_states, {kManual});
    }
}

void FillAlarmMask(CVantrelDoc& doc, const MaskIds& ids, std::string* error)
{
    if (auto* title = AddObject<CVfText>(doc, ObjectKind::Text, Cell(0, 0, 2), error))
        SetTextStates(title->m_states, {kToAlarms});
    if (auto* window = AddObject<CVfErrWindow>(doc, ObjectKind::ErrorWindow, Cell(0, 1, 4, 2), error))
        window->m_blockNames = {"Alarms"};
    if (auto* display = AddObject<CVfTextDisplay>(doc, ObjectKind::TextDisplay, Cell(0, 3), error)) {
        display->m_dataBlockName = "ModeTexts";
        SetTextStates(display->m_states, {kManual, kAutomatic});
    }
    if (auto* back = AddObject<CVfMaskChange>(doc, ObjectKind::MaskChange, Cell(3, 3), error)) {
        back->m_targetMask = ids.start;
        SetTextStates(back->m_states, {kToStart});
    }
    AddClockAndEditableText(doc, error);
    AddFunctionKeys(doc, 4, error);
}

using MaskFiller = void (*)(CVantrelDoc&, const MaskIds&, std::string*);

struct PlantMask {
    const char* file;
    MaskFiller fill;
};

const PlantMask kMasks[] = {
    {"start.msk", FillStartMask},
    {"line.msk", FillLineMask},
    {"alarms.msk", FillAlarmMask},
};

// Each mask file is written empty first, so that the project can give it its number and
// the mask changes can name their targets.
bool AddMasks(CVantrelApp& app, const std::string& projectDir, std::string* error)
{
    CProjectData& project = app.GetProjectData();
    const CProjInfo& info = project.m_projInfo;
    std::vector<int> ids;
    for (const PlantMask& mask : kMasks) {
        CVantrelDoc empty;
        empty.SetMaskSize(info.m_resolutionWidth, info.m_resolutionHeight, 1);
        if (!empty.SaveMaskFile(projectDir + mask.file, error) || project.AddMask(mask.file) == 0) {
            *error = "the mask " + std::string(mask.file) + " could not be added: " + *error;
            return false;
        }
        int id = 0;
        int number = 0;
        if (!project.FindMaskNumberByName(mask.file, &id, &number, false)) {
            *error = std::string("the mask ") + mask.file + " has no number";
            return false;
        }
        ids.push_back(id);
    }
    const MaskIds maskIds{ids[0], ids[1], ids[2]};
    for (const PlantMask& mask : kMasks) {
        CVantrelDoc doc;
        doc.SetMaskSize(info.m_resolutionWidth, info.m_resolutionHeight, 1);
        mask.fill(doc, maskIds, error);
        if (!error->empty() || !doc.SaveMaskFile(projectDir + mask.file, error))
            return false;
    }
    project.m_projInfo.m_startMask = maskIds.start;
    return true;
}

// A function key of the catalogue's user functions (category 5), showing the text.
void AddUserFunctionKey(CVantrelDoc& doc, uint16_t function, int text, const MaskRect& rect, std::string* error)
{
    constexpr uint16_t kUserFunctions = 5;
    if (auto* key = AddObject<CVfFctKey>(doc, ObjectKind::FunctionKey, rect, error)) {
        key->m_functionCategory = kUserFunctions;
        key->m_functionNumber = function;
        SetTextStates(key->m_states, {text, text});
    }
}

// The plant prints its alarms as they come on the serial text printer: the alarm mask's
// key switches the online alarm report (printing function 769) on and off.
void AddAlarmPrinting(CProjInfo& info, CVantrelDoc& alarms, std::string* error)
{
    constexpr uint16_t kPrinting = 3;
    constexpr uint16_t kOnlineReport = 1;  // 768 + 1
    info.m_printerDefinition = "serial";
    auto* key = AddObject<CVfFctKey>(alarms, ObjectKind::FunctionKey, Cell(1, 3), error);
    if (key == nullptr)
        return;
    key->m_functionCategory = kPrinting;
    key->m_functionNumber = kOnlineReport;
    SetTextStates(key->m_states, {kAlarmPrinting, kAlarmPrinting});
    // While the report is on, the key stands out: white on dark.
    const ModelContext& context = GetModelContext();
    key->m_states.back()->m_foreColor = context.GetNearestPaletteColor(0xFFFFFF);
    key->m_states.back()->m_backColor = context.GetNearestPaletteColor(0x800000);
}

// The service mask, open to the service level and above: the user list, a new user, the
// own password and the logout. The alarm mask leads to it through a mask change that
// the service level's switch enables; while it is disabled, a touch on it reaches the login
// key beneath. Names are typed as text, passwords as digits; a service user is logged out
// after five idle minutes and locked after three wrong passwords; a logout shows the start
// mask.
bool AddServiceMask(CVantrelApp& app, const std::string& projectDir, std::string* error)
{
    constexpr char kServiceFile[] = "service.msk";
    constexpr char kAlarmsFile[] = "alarms.msk";
    constexpr int kServiceLevel = 1;
    CProjectData& project = app.GetProjectData();
    CProjInfo& info = project.m_projInfo;
    if (info.m_levels.size() <= kServiceLevel) {
        *error = "the project has no service level";
        return false;
    }
    info.m_passwordSettings.m_userLimit = 8;
    // Digit passwords, and 12-character names, so the operators log in by name.
    info.m_passwordSettings.m_flags = CPwdDef::kFlagDigitsOnly | CPwdDef::kFlagLongNames;
    info.m_levels[kServiceLevel]->m_value16 = 5;
    info.m_levels[kServiceLevel]->m_value8 = 3;
    int startId = 0;
    int startNumber = 0;
    int serviceId = 0;
    int serviceNumber = 0;
    CVantrelDoc empty;
    empty.SetMaskSize(info.m_resolutionWidth, info.m_resolutionHeight, 1);
    if (!empty.SaveMaskFile(projectDir + kServiceFile, error) || project.AddMask(kServiceFile) == 0 ||
        !project.FindMaskNumberByName(kServiceFile, &serviceId, &serviceNumber, false) ||
        !project.FindMaskNumberByName(kMasks[0].file, &startId, &startNumber, false)) {
        *error = "the service mask could not be added: " + *error;
        return false;
    }
    info.m_passwordSettings.m_maskNumber = startNumber;

    CVantrelDoc service;
    service.SetMaskSize(info.m_resolutionWidth, info.m_resolutionHeight, 1);
    if (auto* title = AddObject<CVfText>(service, ObjectKind::Text, Cell(0, 0, 2), error))
        SetTextStates(title->m_states, {kService});
    AddUserFunctionKey(service, 11, kUsers, Cell(0, 1), error);
    AddUserFunctionKey(service, 5, kNewUser, Cell(1, 1), error);
    AddUserFunctionKey(service, 2, kOwnPassword, Cell(2, 1), error);
    AddUserFunctionKey(service, 1, kLogout, Cell(0, 3), error);
    if (auto* back = AddObject<CVfMaskChange>(service, ObjectKind::MaskChange, Cell(3, 3), error)) {
        back->m_targetMask = startId;
        SetTextStates(back->m_states, {kToStart});
    }
    if (!error->empty() || !service.SaveMaskFile(projectDir + kServiceFile, error))
        return false;

    CVantrelDoc alarms;
    if (alarms.LoadMaskFile(projectDir + kAlarmsFile) != CVantrelDoc::LoadResult::Ok) {
        *error = "the alarm mask could not be read again";
        return false;
    }
    AddUserFunctionKey(alarms, 0, kLogin, Cell(2, 3), error);
    if (auto* change = AddObject<CVfMaskChange>(alarms, ObjectKind::MaskChange, Cell(2, 3), error)) {
        change->m_targetMask = serviceId;
        SetTextStates(change->m_states, {kService});
        change->m_disable.m_disableTag = info.m_levels[kServiceLevel]->m_tagName;
        change->m_disable.m_flags = CVfDisableObj::kDisableBit;
        change->m_disable.m_values = CVfDisableObj::kDisableBit;  // operable while the level's switch is 1
    }
    AddAlarmPrinting(app.GetProjectData().m_projInfo, alarms, error);
    return error->empty() && alarms.SaveMaskFile(projectDir + kAlarmsFile, error);
}

bool SetUpLanguages(CVantrelApp& app)
{
    auto& table = app.m_languages.m_languages;
    if (table.size() < std::size(kLanguages))
        return false;
    for (size_t i = 0; i < std::size(kLanguages); ++i) {
        table[i]->m_name = kLanguages[i].name;
        if (table[i]->m_fontNumbers.empty())
            return false;
        table[i]->m_fontNumbers[0] = kLanguages[i].font;
    }
    return true;
}

// The edited language's texts go into the project; the others into their own files,
// numbered alike, which the designer's next save keeps in line.
bool WriteOtherLanguages(const std::string& projectDir, std::string* error)
{
    for (size_t i = 1; i < std::size(kLanguages); ++i) {
        TextListSet lists = LanguageTexts(kLanguages[i], error);
        if (!error->empty())
            return false;
        if (SaveLanguageTexts(0, projectDir, kProjectFile, static_cast<int>(i), lists[0], lists[1], lists[2]) != 1) {
            *error = std::string("the texts of ") + kLanguages[i].name + " could not be written";
            return false;
        }
    }
    return true;
}

// The start mask is marked open, so the designer shows it when the project opens.
bool OpenStartMaskWithProject(CVantrelApp& app, const std::string& projectDir, std::string* error)
{
    CProjectData& project = app.GetProjectData();
    project.MarkMaskOpen(kMasks[0].file);
    return SaveProjectFile(project, projectDir + kProjectFile, error) == 0;
}

bool FillPlant(CVantrelApp& app, const std::string& projectDir, std::string* error)
{
    CProjectData& project = app.GetProjectData();
    project.m_projInfo.m_panelType = kPanelType;
    project.m_projInfo.m_resolutionWidth = 640;
    project.m_projInfo.m_resolutionHeight = 480;
    if (project.m_projInfo.m_links.empty()) {
        *error = "the new project has no PLC connection";
        return false;
    }
    project.m_textLists = LanguageTexts(kLanguages[0], error);
    if (!error->empty())
        return false;
    AddTags(project);
    AddBlocks(project);
    AddCurveArchive(project);
    KeepPressLogOnDisk(project);
    AddUsersAndLevels(project.m_projInfo);
    // The error window stands out from the mask: its lines on white.
    project.m_projInfo.m_errorBackColor = GetModelContext().GetNearestPaletteColor(0xFFFFFF);
    if (!SetUpLanguages(app)) {
        *error = "the language table has too few languages";
        return false;
    }
    fs::create_directories(projectDir + "image");
    if (!WritePicture(projectDir + "image/press.bmp", 120, 80, 14) ||
        !WritePicture(projectDir + "image/ram.bmp", 48, 96, 8)) {
        *error = "the pictures could not be written";
        return false;
    }
    return AddMasks(app, projectDir, error) && AddServiceMask(app, projectDir, error);
}

}  // namespace

bool BuildExamplePlant(const std::string& programDir, const std::string& projectDirIn, std::string* error)
{
    error->clear();
    std::error_code ignored;
    fs::create_directories(projectDirIn, ignored);
    const std::string projectDir = fs::absolute(projectDirIn).string() + "/";
    if (!fs::is_empty(projectDir, ignored)) {
        *error = projectDir + " is not an empty folder";
        return false;
    }
    bool built = false;
    DesignerSession session(programDir);
    if (!session.Started())
        *error = "the designer could not start on " + programDir;
    else if (session.NewProject(projectDir, kProjectFile, error) && FillPlant(session.App(), projectDir, error) &&
             session.SaveProject(error))
        built = WriteOtherLanguages(projectDir, error) && OpenStartMaskWithProject(session.App(), projectDir, error);
    // Any box the designer's code shows means the example is not what it should be.
    if (!session.Messages().empty()) {
        *error = "the designer said: " + session.Messages().front();
        built = false;
    }
    return built;
}
