#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "designer/compiler/CompileHost.h"

class CCompileContext;
class CNewOutputTree;
class COnePanel;
class CProjectData;
class CVantrelDoc;

// The folders of one run, each ending with "/".
struct CompileRunFolders {
    std::string project;
    std::string program;
    std::string output;
    std::string appl;
    std::string runtime;
    std::string data;
    std::string backup;
    std::string projectFile;
    std::string title;
    std::string shortTitle;
};

// The steps of a run that the other compile parts supply; a step left empty is skipped.
struct CompileRunSteps {
    std::function<void(CCompileContext&, int fontSlot, int fontSize)> enterSystemFont;
    std::function<void(CCompileContext&)> buildTagTables;
    std::function<void(CCompileContext&)> buildMessageLists;
    // False when the mask's compiled file was not written.
    std::function<bool(CVantrelDoc&, CCompileContext&)> compileMask;
    std::function<void(CCompileContext&, const CompileRunFolders&)> writeRecipeDataFiles;
    // masksComplete: every mask was compiled, so the bitmaps' use counts are whole.
    std::function<void(CCompileContext&, CProjectData&, const CompileRunFolders&, bool masksComplete)>
        removeStaleBitmapFiles;
    std::function<void(CCompileContext&, const CompileRunFolders&)> copySystemBitmaps;
    std::function<void(CCompileContext&, CProjectData&, const CompileRunFolders&)> writeBitmapFiles;
    // True when the download fits the panel memory; gives its bytes and files.
    std::function<bool(const CProjectData&, const CompileRunFolders&, uint64_t* bytes, int* files)>
        computeTransferSize;
};

// The steps of the compile parts that are built.
CompileRunSteps DefaultCompileRunSteps();

// One compile run over the open project (folders and catalogues of the model context):
// save, clean and build the output tree named after the project title, copy the panel's
// files, build the tables, compile the masks, write the project file and the directory
// file, and end with a summary in the context's log. The tree is built beside the
// compiled one and takes its place in one step when it is complete, so the old tree stays
// whole until then. The host's Cancel stops it halfway, and then the tree put in place
// has an empty application folder. A mask whose compiled file cannot be written stops it
// too: the run fails, and nothing after it (project file, recipe data, pictures, image
// and bitmap lists, directory file) is written or deleted; a failed run leaves the old
// tree as it was.
class CCompileRun {
public:
    CCompileRun(CProjectData& project, CCompileContext& context, CompileHost& host,
                CompileRunSteps steps = DefaultCompileRunSteps());
    ~CCompileRun();

    // False when the run ended at the save question (nothing logged); a run stopped by
    // error 113 has logged it.
    bool Run();
    // Compiles every mask of the mask directory, then writes the recipe data files; false
    // when cancelled or when a mask's file could not be written (the masks stop there).
    bool CompileMasks();

    // The folders of the tree where it is put (the run's own tree is built beside it).
    const CompileRunFolders& Folders() const { return m_folders; }
    // Whether masks and project file were written.
    bool Succeeded() const { return m_success; }

    // Masks + 17: one step after the tables, one per mask, 15 sections, one after the bitmaps.
    static constexpr int kStepsBesideMasks = 17;

private:
    bool SaveFirst();
    void PrepareRun();
    void EnterSystemFont();
    bool CreateOutputFolders();
    bool BeginNewTree();
    void PutTreeInPlace();
    void CleanOutputTree();
    void CreateSubfolders();
    void CopyPanelFiles();
    void CopyPrinterDefinition();
    void CopyDriverFiles();
    void ResetFolder(const std::string& folder);
    void BuildTables();
    void WriteProject();
    void ConvertBitmaps();
    void RestoreUseCounts();
    void WriteDirectory();
    void CheckFileCount();
    void ReportTotals();
    void ReportTransferSize();
    void ReportCancel();
    void ReportSummary();
    void FinishRun();
    void ProgressStep();
    void MakeFolder(const std::string& folder);
    void ClearTextUsage();

    CProjectData& m_project;
    CCompileContext& m_context;
    CompileHost& m_host;
    CompileRunSteps m_steps;
    CompileRunFolders m_folders;
    // The same folders in the tree the run builds.
    CompileRunFolders m_work;
    std::unique_ptr<CNewOutputTree> m_tree;
    const COnePanel* m_panel = nullptr;
    std::unique_ptr<platform::Progress> m_progress;
    int m_previousLanguage = -1;
    bool m_success = false;
    bool m_masksComplete = false;
    bool m_maskFailed = false;
    std::vector<int32_t> m_keptUseCounts;
};
