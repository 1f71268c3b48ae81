/*
 * Opens, saves, imports and exports the ground data of one shared editor. The document's handlers
 * run the dialogs: those that replace data first offer to save changes, then ask for a path and
 * call a function that works on the editor. SetEditor names that editor, and Editor gives it to
 * the handlers. Reading a file also reads the chain file beside it, and the view is refreshed
 * last, when both are in place.
 */
#include "levelsheet/doc/grounddoc.h"

#include "levelsheet/doc/exceldlg.h"
#include "levelsheet/doc/handoff.h"
#include "levelsheet/doc/importdlg.h"
#include "levelsheet/doc/makelistdlg.h"

#include "commonkit/fileutil.h"
#include "commonkit/message.h"
#include "commonkit/strtools.h"
#include "roadstore/curprj.h"
#include "base/resources.h"
#include "roadstore/roadtol.h"
#include "ui/commdlg.h"
#include "win/msgbox.h"

#include <algorithm>

namespace levelsheet {

namespace {

// Not owned. Whoever sets it has to keep the editor alive, or set null again before it goes.
GroundEditor* g_editor = nullptr;

void AddToRecent(GroundEditor& editor, const CString& path) {
    if (editor.addToRecent) editor.addToRecent(path);
}

void Refresh(GroundEditor& editor) {
    if (editor.refresh) editor.refresh();
}

// The last four characters, lower case.
CString Ending(const CString& path) {
    // Enough for a dot and three letters. "a.bghn" gives "bghn" without its dot, so it matches
    // none of the endings in OpenGroundFile and takes the last branch there.
    CString end = path.Right(4);
    end.MakeLower();
    return end;
}

void FillMissingCentres(Bghn::HDMDataArray& data) {
    for (int i = 0; i < data.GetSize(); ++i) {
        Bghn::OneHDMData& section = data[i];
        // A first centre elevation of 0, within the tolerance, counts as missing, so a true height
        // of 0 is treated the same way.
        if (KV::IsDoubleEQ(section.MidElev1, 0.0, road::kSameStake)) section.FanShuanFirstZhongGao();
    }
}

} // namespace

GroundEditor& Editor() {
    // Stands in until an editor is set, so callers get a usable reference and need no null test.
    static GroundEditor fallback;
    return g_editor ? *g_editor : fallback;
}

void SetEditor(GroundEditor* editor) { g_editor = editor; }

CString ChainFileFor(const CString& path) {
    const int slash = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
    const int dot = path.ReverseFind(L'.');
    // A dot counts as an extension only behind the last separator. "D:\v1.2\road" becomes
    // "D:\v1.2\road.dl", while "D:\v1\road.bghn" becomes "D:\v1\road.dl". With neither dot nor
    // separator both are -1 and the ending is appended.
    if (dot <= slash) return path + L".dl";
    return path.Left(dot + 1) + L"dl";
}

namespace {

// What a reader left out of a file, named one a line (the first ones when
// there are many).
void TellProblems(const CString& path, const CStringArray& problems) {
    // Silent when nothing was left out. Otherwise it warns with up to 20 entries and lets the
    // caller go on.
    if (problems.GetSize() == 0) return;
    constexpr INT_PTR kShown = 20;
    CString text;
    text.Format(L"%s 中有%d处不能读入:\n", path.GetString(), static_cast<int>(problems.GetSize()));
    for (INT_PTR i = 0; i < problems.GetSize() && i < kShown; ++i)
        text += problems[i] + L"\n";
    if (problems.GetSize() > kShown) text += L"……\n";
    text += L"其余数据已读入。";
    KV::MsgBox(nullptr, text, MB_OK | MB_ICONWARNING);
}

} // namespace

bool ReadGroundDataFile(Bghn::HDMDataArray& data, const CString& path) {
    CStringArray problems;
    // False means the file as a whole could not be read, and no entries are listed then. A file
    // read in part still counts as read.
    if (!data.InitFromBghnFile(path, nullptr, &problems)) return false;
    TellProblems(path, problems);
    return true;
}

void OpenGroundFile(GroundEditor& editor, const CString& path) {
    // Makes the file's folder the current project before anything is read.
    DL::SetCurPrj(KV::GetFilePath(path));
    const CString end = Ending(path);
    // The three foreign formats leave the current path empty, so the next save asks for a name and
    // does not write the program's own format over the source file.
    if (end == L".bgh") {
        editor.data.InitFromBghFile(path);
        editor.curPath.Empty();
    } else if (end == L".txt") {
        editor.data.InitFromTxtFile(path);
        editor.curPath.Empty();
    } else if (end == L".hdx") {
        editor.data.InitFromHdxFile(path);
        editor.curPath.Empty();
    } else {
        ReadGroundDataFile(editor.data, path);
        AddToRecent(editor, path);
        editor.modeItem = kElevModeAbsolute;
        editor.curPath = path;
    }
    // The chain lies beside the data under the same name: road.bghn goes with road.dl.
    editor.chain.ReadBCFile(ChainFileFor(path));
    Refresh(editor);
}

// Reads the path as the program's own format whatever its ending, and unlike OpenGroundFile leaves
// the current project alone.
void OpenRecentGroundFile(GroundEditor& editor, const CString& path) {
    ReadGroundDataFile(editor.data, path);
    AddToRecent(editor, path);
    editor.modeItem = kElevModeAbsolute;
    editor.curPath = path;
    editor.chain.ReadBCFile(ChainFileFor(path));
    Refresh(editor);
}

bool SaveGroundFile(GroundEditor& editor, const CString& path) {
    // Sorts the editor's own sections, so their order changes even when the write then fails.
    editor.data.SortByZh();
    if (!editor.data.SaveDataToFile(Bghn::JueDuiGaoCheng, path, nullptr)) return false;
    // Reached after a successful write; a failed one keeps the old path and the modified mark, so
    // ConfirmReplace will still ask.
    AddToRecent(editor, path);
    editor.curPath = path;
    editor.modified = false;
    return true;
}

// Writes in the given mode and, unlike SaveGroundFile, fills missing centre elevations in the
// editor's data first and leaves the modified mark as it is.
bool SaveGroundFileAs(GroundEditor& editor, const CString& path, Bghn::ElevMode mode) {
    editor.data.SortByZh();
    FillMissingCentres(editor.data);
    if (!editor.data.SaveDataToFile(mode, path, nullptr)) return false;
    AddToRecent(editor, path);
    editor.curPath = path;
    return true;
}

void ImportCustomFile(GroundEditor& editor, const CString& path, const CustomImport& form) {
    editor.chain.ReadBCFile(ChainFileFor(path));
    CStringArray problems;
    editor.data.InitFromCustomFile(path, form.separator, form.mode, form.stakePrefix, form.layout, &problems);
    TellProblems(path, problems);
    // The source is a text file in a layout of the user's choosing, so the next save must ask for
    // a path.
    editor.curPath.Empty();
    editor.modified = false;
    Refresh(editor);
}

void ImportInstituteFile(GroundEditor& editor, const CString& path) {
    editor.data.InitFromWhsjyFile(path);
    editor.curPath = path;
    editor.chain.ReadBCFile(ChainFileFor(path));
    Refresh(editor);
}

bool ExportInstituteFile(GroundEditor& editor, const CString& path) {
    // A failed write leaves the recent list and the current path untouched.
    if (!editor.data.SaveWhsjyFile(path)) return false;
    AddToRecent(editor, path);
    editor.curPath = path;
    return true;
}

// True means the caller may replace the data. Yes passes on the result of the save, so a failed or
// cancelled save stops the replacement; No drops the changes.
bool ConfirmReplace(GroundEditor& editor, const std::function<bool()>& save) {
    if (!editor.modified) return true;
    const int answer = KV::MsgBox(nullptr, L"保存原有数据吗?", MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL) return false;
    if (answer == IDYES) return save();
    return true;
}

} // namespace levelsheet

// The document.

IMPLEMENT_DYNCREATE(CLevelsheetDoc, CDocument)

BEGIN_MESSAGE_MAP(CLevelsheetDoc, CDocument)
ON_COMMAND(ID_FILE_NEW, &CLevelsheetDoc::OnFileNew)
ON_COMMAND(ID_IMPORT_INSTITUTE, &CLevelsheetDoc::OnImportInstitute)
ON_COMMAND(ID_EXPORT_INSTITUTE, &CLevelsheetDoc::OnExportInstitute)
ON_COMMAND(ID_EXPORT_EXCEL, &CLevelsheetDoc::OnExportExcel)
ON_COMMAND(ID_IMPORT_EXCEL, &CLevelsheetDoc::OnImportExcel)
ON_COMMAND(ID_FILE_OPEN, &CLevelsheetDoc::OnFileOpen)
ON_COMMAND(ID_FILE_SAVE, &CLevelsheetDoc::OnFileSave)
ON_COMMAND(ID_FILE_SAVE_AS, &CLevelsheetDoc::OnFileSaveAs)
ON_COMMAND(ID_IMPORT_CUSTOM, &CLevelsheetDoc::OnImport)
ON_COMMAND_RANGE(ID_EXPORT_ABSOLUTE, ID_EXPORT_RELATIVE_PREVIOUS, &CLevelsheetDoc::OnExport)
ON_COMMAND_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, &CLevelsheetDoc::OnOpenRecent)
END_MESSAGE_MAP()

namespace {

// OFN_NOCHANGEDIR keeps the process's current directory where it was while the user browses. The
// save flags below ask before an existing file is overwritten.
constexpr DWORD kOpenFlags = OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR;
constexpr DWORD kSaveFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
constexpr const wchar_t* kSaveFilter = L"横断面自然标高数据文件(*.bghn)|*.bghn|Excel文件(*.xls)|*.xls|";
constexpr const wchar_t* kSurveyFilter = L"测量文件(*.txt)|*.txt|";

const platform::ResourceRegistration kDocResources({
    .strings = {{ID_IMPORT_INSTITUTE, L"导入设计院测量文件(*.txt)..."},
                {ID_EXPORT_INSTITUTE, L"导出设计院测量文件(*.txt)..."}},
});

// The project folder as a file dialog's first folder, when there is one.
void StartInProject(CFileDialog& dialog) {
    // The dialog gets a pointer into the global string's own buffer, so that string may not change
    // until the dialog has closed.
    if (!g_strPrjFolder.IsEmpty()) dialog.m_ofn.lpstrInitialDir = g_strPrjFolder.GetString();
}

} // namespace

BOOL CLevelsheetDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument()) return FALSE;
    m_bNewDocument = true;
    return TRUE;
}

void CLevelsheetDoc::OnFileNew() {
    levelsheet::GroundEditor& editor = levelsheet::Editor();
    // Each handler that replaces the data starts with this question. It comes before any file
    // dialog, so changes may be saved even if the user then cancels the choice of a file.
    if (!levelsheet::ConfirmReplace(editor, [this] { return OnFileSave(); })) return;
    levelsheet::RunStakeList(editor, false);
    if (editor.refresh) editor.refresh();
}

void CLevelsheetDoc::OnImportInstitute() {
    levelsheet::GroundEditor& editor = levelsheet::Editor();
    if (!levelsheet::ConfirmReplace(editor, [this] { return OnFileSave(); })) return;
    CFileDialog dialog(TRUE, L"txt", nullptr, kOpenFlags, kSurveyFilter);
    StartInProject(dialog);
    if (dialog.DoModal() != IDOK) return;
    levelsheet::ImportInstituteFile(editor, dialog.GetPathName());
}

// Does not replace the editor's data, so it asks nothing about unsaved changes.
void CLevelsheetDoc::OnExportInstitute() {
    CFileDialog dialog(FALSE, L"txt", nullptr, kSaveFlags, kSurveyFilter);
    StartInProject(dialog);
    if (dialog.DoModal() != IDOK) return;
    levelsheet::ExportInstituteFile(levelsheet::Editor(), dialog.GetPathName());
}

// Passes no workbook path, since the worker fills a sheet in the running application and saves no
// file itself.
void CLevelsheetDoc::OnExportExcel() {
    CDataInputProgressDlg dialog(CDataInputProgressDlg::kExport, levelsheet::Editor());
    dialog.DoModal();
}

void CLevelsheetDoc::OnImportExcel() {
    levelsheet::GroundEditor& editor = levelsheet::Editor();
    if (!levelsheet::ConfirmReplace(editor, [this] { return OnFileSave(); })) return;
    CFileDialog files(TRUE, nullptr, nullptr, kOpenFlags, L"Excel文件(*.xlsx;*.xls)|*.xlsx;*.xls||");
    StartInProject(files);
    if (files.DoModal() != IDOK) return;
    // The dialog takes over the sections and refreshes the view itself, so its result is not
    // needed here.
    CDataInputProgressDlg dialog(CDataInputProgressDlg::kImport, editor, files.GetPathName());
    dialog.DoModal();
}

void CLevelsheetDoc::OnFileOpen() {
    levelsheet::GroundEditor& editor = levelsheet::Editor();
    if (!levelsheet::ConfirmReplace(editor, [this] { return OnFileSave(); })) return;
    CFileDialog dialog(TRUE, nullptr, nullptr, kOpenFlags,
                       L"横断自然标高文件(*.bghn)|*.bghn|横断自然标高文件(*.bgh)|*.bgh|测量文件(*.txt)|*.txt|"
                       L"外院横断地面线文件(*.hdx)|*.hdx|Excel文件(*.xls)|*.xls||");
    StartInProject(dialog);
    if (dialog.DoModal() != IDOK) return;
    // The reader is chosen by the path's ending, not by the filter picked in the dialog.
    levelsheet::OpenGroundFile(editor, dialog.GetPathName());
}

bool CLevelsheetDoc::OnFileSave() {
    levelsheet::GroundEditor& editor = levelsheet::Editor();
    // Brings a cell still being edited into the data first; otherwise its new text would be
    // missing from the file.
    if (editor.commitEdit) editor.commitEdit();
    CString path = editor.curPath;
    // Without a path the user is asked, with the road's name proposed. The editor takes the new
    // path only when the write succeeds, and false tells ConfirmReplace to stop.
    if (path.IsEmpty()) {
        CFileDialog dialog(FALSE, L"bghn", g_strRoadName.IsEmpty() ? nullptr : g_strRoadName.GetString(), kSaveFlags,
                           kSaveFilter);
        StartInProject(dialog);
        if (dialog.DoModal() != IDOK) return false;
        path = dialog.GetPathName();
    }
    return levelsheet::SaveGroundFile(editor, path);
}

void CLevelsheetDoc::OnFileSaveAs() {
    levelsheet::GroundEditor& editor = levelsheet::Editor();
    if (editor.commitEdit) editor.commitEdit();
    // Asks for a path even when the editor has one, and writes absolute elevations.
    CFileDialog dialog(FALSE, L"bghn", nullptr, kSaveFlags, kSaveFilter);
    if (dialog.DoModal() != IDOK) return;
    levelsheet::SaveGroundFileAs(editor, dialog.GetPathName(), Bghn::JueDuiGaoCheng);
}

void CLevelsheetDoc::OnExport(UINT id) {
    static const wchar_t* const filters[] = {
        L"横断面自然标高数据文件(绝对高程 *.txt)|*.txt||",
        L"横断面自然标高数据文件(相对中桩 *.txt)|*.txt||",
        L"横断面自然标高数据文件(相对前点 *.txt)|*.txt||",
    };
    // The distance from the first command serves both as filter index and as elevation mode: 0
    // absolute, 1 relative to the centre, 2 relative to the previous point. The command ids, the
    // filters and the enum must keep the same order.
    const int mode = static_cast<int>(id - ID_EXPORT_ABSOLUTE);
    CFileDialog dialog(FALSE, L"txt", nullptr, kSaveFlags, filters[mode]);
    if (dialog.DoModal() != IDOK) return;
    levelsheet::SaveGroundFileAs(levelsheet::Editor(), dialog.GetPathName(), static_cast<Bghn::ElevMode>(mode));
}

void CLevelsheetDoc::OnOpenRecent(UINT id) {
    levelsheet::GroundEditor& editor = levelsheet::Editor();
    if (!levelsheet::ConfirmReplace(editor, [this] { return OnFileSave(); })) return;
    CWinApp* app = AfxGetApp();
    // The first menu entry is index 0 and the sixteenth is 15. Without an application or a recent
    // list the path is empty.
    const CString path = app && app->m_pRecentFileList ? (*app->m_pRecentFileList)[static_cast<int>(id - ID_FILE_MRU_FILE1)] : CString();
    levelsheet::OpenRecentGroundFile(editor, path);
}

void CLevelsheetDoc::OnImport() {
    levelsheet::GroundEditor& editor = levelsheet::Editor();
    if (!levelsheet::ConfirmReplace(editor, [this] { return OnFileSave(); })) return;
    CFileDialog files(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, L"文本文件(*.TXT)|*.TXT|");
    if (files.DoModal() != IDOK) return;
    CImportDlg options;
    // Must be set before the dialog runs, because its start-up reads this file for the preview.
    options.m_strFilePath = files.GetPathName();
    // Cancelling either dialog leaves the data as it was.
    if (options.DoModal() != IDOK) return;
    levelsheet::CustomImport form;
    form.separator = options.Separator();
    // The radio button's index is used as the mode, so the buttons must stand in the enum's order.
    form.mode = static_cast<Bghn::ElevMode>(options.m_nElevMode);
    form.stakePrefix = options.m_nKHead;
    form.layout = options.m_nFileStyle;
    levelsheet::ImportCustomFile(editor, options.m_strFilePath, form);
}
