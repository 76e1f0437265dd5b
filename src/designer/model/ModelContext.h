#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

class COneLink;
class COnePanel;
class CPlcSetup;
class CFuncs;
class CMaskData;
class CPalette;

// What the project model needs of the application it lives in: the load state of the
// last project load, the modified mark, the folders, the catalogues and the defaults
// of new records. The designer and the workshop install their application object; a
// model used alone (tests, tools) runs on the plain defaults of this class.
// Every operation has a default here, so a new one can be added without touching the
// applications that do not need it.
class ModelContext {
public:
    virtual ~ModelContext() = default;

    // 0 loaded, 1 newer file refused, 2 panel type unknown, 3 panel type replaced, 4 converted.
    virtual int GetLoadState() const { return m_loadState; }
    virtual void SetLoadState(int state) { m_loadState = state; }

    virtual bool IsProjectModified() const { return m_modified; }
    virtual void SetProjectModified(bool modified) { m_modified = modified; }

    // Folders end with "/"; the project file is the bare file name.
    virtual std::string GetProjectDir() const { return m_projectDir; }
    virtual std::string GetProjectFile() const { return m_projectFile; }
    virtual std::string GetProgramDir() const { return m_programDir; }

    // The project language whose three text lists the project holds.
    virtual int GetEditLanguage() const { return 0; }

    // The catalogues read at start and the panel record of the project's panel type;
    // nullptr while they are not loaded.
    virtual const CPlcSetup* GetPlcSetup() const { return nullptr; }
    virtual const CFuncs* GetFuncs() const { return nullptr; }
    virtual const COnePanel* GetCurrentPanel() const { return nullptr; }

    // Defaults of new text states and project records, edited in the options.
    virtual int GetDefaultFontStyle() const { return 0; }
    virtual int GetDefaultFontSize() const { return 12; }
    // Foreground and background of states 0, 1 and 2 as 0x00BBGGRR.
    virtual std::array<uint32_t, 6> GetDefaultStateColors() const
    {
        return {0x0000FF, 0xC0C0C0, 0x008000, 0xC0C0C0, 0x00FFFF, 0xC0C0C0};
    }

    // The project palette (SetProjectPalette): the index of the entry nearest to a colour
    // given as 0x00BBGGRR; 0 while the project has no palette.
    virtual int GetNearestPaletteColor(uint32_t rgb) const;
    // Each index word becomes the index of the new palette's entry nearest to the old
    // palette's colour at that index; 0xFFFF (no colour) stays.
    virtual void RemapPaletteIndexes(const CPalette* oldPalette, const CPalette* newPalette,
                                     std::span<int32_t* const> indexes) const;

    // The data type (0 byte, 1 word, 2 double word, 3 error bit, 4 bit) of the project tag
    // of that exact name, looked up in all tag lists; -1 when the project has none.
    virtual int LocateTagDataType(const std::string& name) const
    {
        (void)name;
        return -1;
    }

    // Mask documents, the side file and the mask tree, for the mask directory. The mode
    // (0 to 2) of the mask's document: the open one, or the file opened without a window
    // and closed again; false when no document can be had (the document code has said
    // why). Without mask documents there is none.
    virtual bool GetMaskDocumentMode(const CMaskData& entry, int* mode)
    {
        (void)entry;
        (void)mode;
        return false;
    }
    // Replaces the mask list (selector 0) or the curve archive totals (1) of the project
    // side file and stores it again; the result of the store, 1 stored, 0 not.
    virtual int UpdateProjectSideFile(int selector)
    {
        (void)selector;
        return 0;
    }
    // Rebuilds the mask tree of the overview bar from the mask directory.
    virtual void RefreshMaskTree() {}

    // The compiled output folder of the open project, ending with "/"; empty while no
    // project is open, and then no compiled picture is moved.
    virtual std::string GetOutputDir() const { return {}; }
    // The application folder the compile writes to: the new tree's while a compile builds it
    // beside the compiled one (empty: the output folder itself).
    std::string GetBuildOutputDir() const { return m_buildOutputDir.empty() ? GetOutputDir() : m_buildOutputDir; }
    void SetBuildOutputDir(std::string folder) { m_buildOutputDir = std::move(folder); }
    // The picture extension of the current panel: "pcx" for PCX panels, else "bmp".
    virtual std::string GetPictureExtension() const { return "bmp"; }
    // The sums of the memory sizes and of the sample counts of the project's curve archive
    // blocks (ComputeCurveArchiveTotals); 0 and 0 without a project.
    virtual void GetCurveArchiveTotals(double* memoryTotal, double* sampleTotal) const
    {
        *memoryTotal = 0.0;
        *sampleTotal = 0.0;
    }

    // The tag names, in order, of the project's first PLC data block of exactly that name
    // (any block type); false when the project has no such block.
    virtual bool GetDataBlockTagNames(const std::string& blockName, std::vector<std::string>* tagNames) const
    {
        (void)blockName;
        (void)tagNames;
        return false;
    }
    // Sets (or clears) the bits of the option word of the project's curve archive block of
    // that name (compared without regard to case; an empty name names none); true when the
    // block's word changed. Without a project no block changes.
    virtual bool SetGraphBlockOptionBits(const std::string& blockName, uint32_t bits, bool set)
    {
        (void)blockName;
        (void)bits;
        (void)set;
        return false;
    }
    // The display text of a function key from the catalogue's function of that category and
    // number and the key's two parameter texts; false, with the text left empty, when the
    // catalogue has no such function or it takes no parameter text.
    virtual bool GetFunctionParameterText(int category, int number, const std::string& parameterText1,
                                          const std::string& parameterText2, std::string* displayText) const
    {
        (void)category;
        (void)number;
        (void)parameterText1;
        (void)parameterText2;
        displayText->clear();
        return false;
    }

    // The project's panel type looked up in the panel catalogue: 1 found; 2 found after
    // the catalogue converted it, the type replaced by the one it became and the
    // connections moved as the new type takes them; 0 not in the catalogue. Without a
    // catalogue every type counts as found.
    virtual int CheckPanelType(int32_t& panelType, std::vector<std::unique_ptr<COneLink>>& links) const
    {
        (void)panelType;
        (void)links;
        return 1;
    }

    // The application's temporary folder, ending with "/"; empty means the system's.
    virtual std::string GetTempDir() const { return {}; }
    // The file name of the user-interface language library in use (its setting); empty
    // while none is chosen.
    virtual std::string GetUiLibraryName() const { return {}; }
    // The warning sound of an invalid entry; silent without an application.
    virtual void WarningBeep() {}

    void SetFolders(std::string programDir, std::string projectDir, std::string projectFile)
    {
        m_programDir = std::move(programDir);
        m_projectDir = std::move(projectDir);
        m_projectFile = std::move(projectFile);
    }

private:
    int m_loadState = 0;
    bool m_modified = false;
    std::string m_programDir;
    std::string m_projectDir;
    std::string m_projectFile;
    std::string m_buildOutputDir;
};

// The context of the running program; a plain default one until an application installs
// its own. nullptr restores the default.
ModelContext& GetModelContext();
void SetModelContext(ModelContext* context);
