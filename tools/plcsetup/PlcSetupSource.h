#pragma once

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "designer/model/PlcSetup.h"

// Reads the text sources of PLCSETUP.CFG into a catalogue. A source is a list of
// records, each opened by a line "[baud]", "[board]", "[plc]", "[syntax]", "[param]" or
// "[panel]" and followed by "key = value" lines; "#" starts a comment line. Syntaxes and
// parameters belong to the PLC above them. Values are UTF-8 and stored in code page
// 1252. Anything that breaks a rule of the format or of what the designer and the
// inspector rely on is refused with the file name and line.
class PlcSetupSource {
public:
    struct Error : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    PlcSetupSource();
    ~PlcSetupSource();

    // Adds the records of one source file; throws Error ("file:line: what").
    void ReadFile(const std::string& path);
    // Adds the records of a source text named as given in messages.
    void ReadText(const std::string& text, const std::string& name);
    // The checks across all sources (every named baud id and interface exists, the
    // defaults PLC 42 and panel type 8 exist); throws Error. Then hands the catalogue out.
    std::unique_ptr<CPlcSetup> Finish();

private:
    enum class Kind { None, Baud, Board, Plc, Syntax, Param, Panel };

    struct Position {
        std::string file;
        int line = 0;
    };

    [[noreturn]] void Fail(const std::string& what) const;
    void ReadLine(const std::string& line);
    void OpenRecord(const std::string& name);
    void CloseRecord();
    void SetValue(const std::string& key, const std::string& value);

    void SetBaud(const std::string& key, const std::string& value);
    void SetBoard(const std::string& key, const std::string& value);
    void SetPlc(const std::string& key, const std::string& value);
    void SetSyntax(const std::string& key, const std::string& value);
    void SetParam(const std::string& key, const std::string& value);
    void SetPanel(const std::string& key, const std::string& value);

    void CheckBaud();
    void CheckBoard();
    void CheckPlc();
    void CheckSyntax();
    void CheckParam();
    void CheckPanel();

    int Integer(const std::string& value, long long minimum, long long maximum) const;
    std::vector<int> Integers(const std::string& value, long long minimum, long long maximum) const;
    bool YesNo(const std::string& value) const;
    std::string Text(const std::string& value, size_t maximumBytes) const;
    std::string FileName(const std::string& value, bool wildcards) const;
    void SetBit(uint32_t& bits, uint32_t bit, bool set) const { bits = set ? (bits | bit) : (bits & ~bit); }
    void SetFeatureField(uint32_t& features, int first, int width, int value) const;
    void Require(const char* key) const;

    std::unique_ptr<CPlcSetup> m_setup;
    Position m_position;
    Kind m_kind = Kind::None;
    Position m_recordStart;
    std::set<std::string> m_keys;

    std::unique_ptr<COneBaud> m_baud;
    std::unique_ptr<COneQdx> m_board;
    std::unique_ptr<COnePlc> m_plc;
    std::unique_ptr<COneSyntax> m_syntax;
    std::unique_ptr<COneParamDef> m_param;
    std::unique_ptr<COnePanel> m_panel;
    // The PLC that syntaxes and parameters are added to, and how far it got.
    COnePlc* m_currentPlc = nullptr;
    Position m_currentPlcStart;
    int m_syntaxFields = 0;
    std::string m_boardName;
    std::string m_boardCode;
    std::string m_panelName;
    std::string m_panelCode;

    std::set<int> m_plcIds;
    std::set<std::u32string> m_plcNames;
    std::set<int> m_panelTypes;
    std::set<std::u32string> m_panelNames;
    std::set<int> m_baudIds;
    std::set<int> m_boards;
    struct Reference {
        Position position;
        int value;
    };
    std::vector<Reference> m_baudReferences;
    std::vector<Reference> m_firstBauds;
    std::vector<Reference> m_interfaceReferences;
};
