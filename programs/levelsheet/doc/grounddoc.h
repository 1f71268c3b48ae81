// The ground data as the editor holds it, and the operations that load or
// store it as a whole: which reader or writer runs for which file, which
// broken-chain file goes with it, and how the current path, the recent list
// and the modified flag change. CLevelsheetDoc is the command target that
// asks for the paths (file dialogs) and runs these operations.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"
#include "roadstore/brokenchain.h"
#include "roadstore/groundmodel.h"
#include "ui/docview.h"
#include "ui/controls.h"
#include "ui/gdi.h"

#include <array>
#include <functional>

namespace levelsheet {

// Items of the elevation-mode list, in the order of the modes.
inline constexpr int kElevModeAbsolute = 0;

} // namespace levelsheet

// The grid's cell colours, in storage order: stake, offset, elevation, first
// and second centre elevation, selected cell.
struct CellColorSetting {
    std::array<COLORREF, 6> colors{};
};

namespace levelsheet {

// Everything the editor edits; the application object owns one.
struct GroundEditor {
    Bghn::HDMDataArray data;
    CBrokenChain chain;
    bool modified = false;
    CString curPath;
    // The item chosen in the elevation-mode list.
    int modeItem = kElevModeAbsolute;
    // The application's recent list and the view's refresh.
    std::function<void(const CString&)> addToRecent;
    std::function<void()> refresh;
    // Commits the grid's cell edit.
    std::function<void()> commitEdit;
    // The grid's colours and the chart type (1 or 3).
    CellColorSetting colors;
    int chartType = 1;
    // The grid's font (the application's).
    CFont* gridFont = nullptr;
    // 1 on the NT family: the frame charts a section.
    int platform = 1;
    // The main frame's part: charting section `index` after each drawing of
    // the grid, and the full-screen switch (Esc in the grid).
    std::function<void(int index)> chartSection;
    std::function<void()> toggleFullScreen;
    // The toolbar's elevation-mode list, while the main frame has one.
    CComboBox* modeList = nullptr;
};

// The editor the document works on (set by the application object).
GroundEditor& Editor();
void SetEditor(GroundEditor* editor);

// The broken-chain file of a data file: its extension (compared without
// case) replaced by "dl"; a name without extension gets ".dl".
CString ChainFileFor(const CString& path);

// Open: ".bgh", ".txt" and ".hdx" (without case) read their forms and empty
// the current path; every other ending reads the ground data file, enters
// the recent list, selects the absolute mode and becomes the current path.
// The broken chains then come from ChainFileFor(path).
void OpenGroundFile(GroundEditor& editor, const CString& path);
// A recent file: read as a ground data file.
void OpenRecentGroundFile(GroundEditor& editor, const CString& path);
// Reads the ground data file into `data` (Bghn::HDMDataArray::InitFromBghnFile)
// and tells the user, in one message, each line it could not read in full
// and what was done with it.
bool ReadGroundDataFile(Bghn::HDMDataArray& data, const CString& path);
// Sorted, written in absolute elevations; on success the path enters the
// recent list and becomes current and the modified flag is cleared. False
// (flag and path kept) when it could not be written.
bool SaveGroundFile(GroundEditor& editor, const CString& path);
// Save as and export: sorted, missing first centre elevations computed,
// written in `mode`; the path enters the recent list and becomes current;
// the modified flag is kept.
bool SaveGroundFileAs(GroundEditor& editor, const CString& path, Bghn::ElevMode mode);
// The user-described text import.
struct CustomImport {
    wchar_t separator = L' ';
    Bghn::ElevMode mode = Bghn::JueDuiGaoCheng;
    int stakePrefix = 0;
    int layout = 0; // 0 one line a section, 1 three lines
};
void ImportCustomFile(GroundEditor& editor, const CString& path, const CustomImport& form);
// The design institute's own survey text: the import reads it, makes it the
// current path and reads the chains beside it; the export writes it and
// makes it the current path (false, path kept, when it was not written).
void ImportInstituteFile(GroundEditor& editor, const CString& path);
bool ExportInstituteFile(GroundEditor& editor, const CString& path);
// Before the data is replaced: with unsaved changes asks "保存原有数据吗?";
// Yes saves (false when that did not happen), No goes on, Cancel stops.
bool ConfirmReplace(GroundEditor& editor, const std::function<bool()>& save);

} // namespace levelsheet

// The document: a thin command target over the application's editor.
class CLevelsheetDoc : public CDocument {
    DECLARE_DYNCREATE(CLevelsheetDoc)
public:
    CLevelsheetDoc() = default;
    BOOL OnNewDocument() override;
    bool IsNewDocument() const { return m_bNewDocument; }

    // The commands (also reached by the main frame's close question: Save).
    // New: empty sections from a stake list.
    void OnFileNew();
    void OnFileOpen();
    bool OnFileSave();
    void OnFileSaveAs();
    void OnExport(UINT id);
    // The user-described text import: the file, then its options.
    void OnImport();
    void OnOpenRecent(UINT id);
    // The design institute's own survey format.
    void OnImportInstitute();
    void OnExportInstitute();
    // The spreadsheet exchange: the export writes a workbook left to the
    // user, the import asks for the workbook it reads.
    void OnExportExcel();
    void OnImportExcel();

private:
    bool m_bNewDocument = false;

protected:
    DECLARE_MESSAGE_MAP()
};

// Command ids of the document's menu.
inline constexpr UINT ID_IMPORT_CUSTOM = 32824;
inline constexpr UINT ID_EXPORT_ABSOLUTE = 32830;
inline constexpr UINT ID_EXPORT_RELATIVE_CENTRE = 32831;
inline constexpr UINT ID_EXPORT_RELATIVE_PREVIOUS = 32832;
// Inserted into the File menu for one configured user type (their texts are
// string-table entries of the same ids).
inline constexpr UINT ID_IMPORT_INSTITUTE = 32835;
inline constexpr UINT ID_EXPORT_INSTITUTE = 32836;
inline constexpr UINT ID_EXPORT_EXCEL = 32837;
inline constexpr UINT ID_IMPORT_EXCEL = 32838;

#pragma GCC visibility pop
