/*
 * Starts the editor and connects it to its settings, its files and the CAD side. The constructor
 * fills m_editor and publishes it through SetEditor; InitInstance then reads the settings, creates
 * an empty sheet and, if a file was named, loads it into that same editor by its ending. For the
 * hand-off endings BindHandOff first ties this window to a shared record, which supplies the
 * folder and road name that the chain file is found by. MergeAnswer works on the data array it is
 * given and needs no application object.
 */
#include "levelsheet/shell/levelsheetapp.h"
#include "commonkit/rowfile.h"

#include "levelsheet/doc/makelistdlg.h"
#include "levelsheet/frame/mainframe.h"
#include "levelsheet/frame/tipdlg.h"
#include "levelsheet/shell/aboutdlg.h"
#include "ui/statusbar.h"
#include "ui/toolbar.h"
#include "levelsheet/view/levelsheetview.h"

#include "base/resources.h"
#include "commonkit/fileutil.h"
#include "commonkit/message.h"
#include "roadstore/curprj.h"
#include "roadstore/roadtol.h"
#include "roadstore/share.h"
#include "ui/docview.h"
#include "win/files.h"

#include <algorithm>

#include <cmath>
#include <cwchar>
#include <vector>

namespace {
// The string and the menu share the number 128, which InitInstance passes to the document
// template. The string's parts are separated by line feeds, and the framework reads them by
// position, so an empty or missing part would shift the later ones.
const platform::ResourceRegistration kResources({
    .strings = {{128, L"Tarvel横断自然标高数据编辑\n KV \nHdmData \n横断面自然标高文件 (*.bghn)\n.bghn\nlevelsheet.Document\n"
                      L"Tarvel横断自然标高文件"}},
    .menus = {{128,
               {{L"文件(&F)",
                 0,
                 MF_POPUP,
                 {{L"新建(&N)\tCtrl+N", ID_FILE_NEW},
                  {L"打开(&O)...\tCtrl+O", ID_FILE_OPEN},
                  {L"导入(&I)...", ID_IMPORT_CUSTOM},
                  {L"保存(&S)\tCtrl+S", ID_FILE_SAVE},
                  {L"另存为(&A)...", ID_FILE_SAVE_AS},
                  {L"导出", 0, MF_POPUP,
                   {{L"绝对高程", ID_EXPORT_ABSOLUTE},
                    {L"相对中桩", ID_EXPORT_RELATIVE_CENTRE},
                    {L"相对前点", ID_EXPORT_RELATIVE_PREVIOUS}}},
                  {L"导出到Excel", ID_EXPORT_EXCEL},
                  {L"从Excel导入", ID_IMPORT_EXCEL},
                  {L"最近文件", ID_FILE_MRU_FILE1},
                  {L"退出(&X)", ID_APP_EXIT}}},
                {L"编辑(&E)",
                 0,
                 MF_POPUP,
                 {{L"撤消(&U)\tCtrl+Z", ID_EDIT_UNDO, MF_GRAYED},
                  {L"复制(&C)\tCtrl+C", ID_EDIT_COPY},
                  {L"粘贴(&P)\tCtrl+V", ID_EDIT_PASTE},
                  {L"插入断面(&I)\tCtrl+I", ID_INSERT_SECTION},
                  {L"删除断面(&D)\tCtrl+D", ID_DELETE_SECTION}}},
                {L"标高模式(&M)",
                 0,
                 MF_POPUP,
                 {{L"绝对高程", ID_MODE_ABSOLUTE}, {L"相对中桩", ID_MODE_CENTRE}, {L"相对前点", ID_MODE_PREVIOUS}}},
                {L"工具(&T)",
                 0,
                 MF_POPUP,
                 {{L"浏览某桩(&B)\tCtrl+B", ID_BROWSE_STAKE},
                  {L"纵断面提取(&Z)", ID_PROFILE_GROUND},
                  {L"提定距标高", ID_FIXED_OFFSET},
                  {L"生成桩号列表(&L)\tCtrl+L", ID_STAKE_LIST},
                  {L"按桩号排序", ID_SORT_BY_STAKE},
                  {L"横断中线偏移", ID_CENTRE_OFFSET},
                  {L"图面提取(&T)\tCtrl+T", ID_PICK},
                  {L"图面循环提取", ID_CYCLE_PICK},
                  {L"设置(S)", ID_SETTINGS}}},
                {L"查看(&V)",
                 0,
                 MF_POPUP,
                 {{L"工具栏(&T)", ID_VIEW_TOOLBAR}, {L"状态栏(&S)", ID_VIEW_STATUS_BAR}, {L"全屏(&F)", ID_FULL_SCREEN}}},
                {L"帮助(&H)", 0, MF_POPUP,
                 {{L"小技巧", ID_TIP_OF_THE_DAY}, {L"关于横断面数据编辑器(&A)", ID_APP_ABOUT}}}}}},
});
// The grid font's output and clipping precision: by strokes.
constexpr BYTE kStrokeOutput = 3;
constexpr BYTE kStrokeClipping = 2;
// The tips the tip of the day shows, one a line.
constexpr const wchar_t* kTips =
    L"按 Ctrl+T 可以从图面提取当前桩号的地面线。\r\n"
    L"导出时可以选择绝对高程、相对中桩或相对前点三种高程模式。\r\n"
    L"保存总是按绝对高程写入横断自然标高文件(*.bghn)。\r\n"
    L"打开 *.bgh、*.txt 或 *.hdx 文件后, 保存时需要另外指定文件名。\r\n";
} // namespace

namespace levelsheet {

namespace {

// The exchange writes stakes with four decimals.
constexpr double kHandOffStakeScale = 10000.0;

// The ending is the last four characters, whatever they are: "a.bghn" gives "bghn" without the
// dot, "a.bgh" gives ".bgh" with it. Comparisons must be written accordingly.
CString LowerEnding(const CString& path) {
    CString end = path.Right(4);
    end.MakeLower();
    return end;
}

// Accepts both kinds of slash and drops the last one; a bare file name gives an empty folder.
CString FolderOf(const CString& path) {
    const int slash = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
    return slash < 0 ? CString() : path.Left(slash);
}

// Replaces the first section of the parsed stake; false when none matches.
bool ReplaceSection(Bghn::HDMDataArray& data, const Bghn::OneHDMData& parsed) {
    for (int i = 0; i < data.GetSize(); ++i) {
        if (SameHandOffStake(data[i].Zh, parsed.Zh)) {
            // The whole section is exchanged, its stake value included, so the stake takes the
            // value the answer carried.
            data[i] = parsed;
            return true;
        }
    }
    return false;
}

} // namespace

CellColorSetting DefaultCellColors() {
    CellColorSetting setting;
    // The result can be ignored because the constant holds the twelve numbers the parser asks for.
    ParseCellColors(kDefaultCellColors, setting);
    return setting;
}

CString FormatCellColors(const CellColorSetting& setting) {
    CString text;
    for (COLORREF colour : setting.colors) {
        // RGB(1, 2, 3) is 0x030201 and is written as "513 3 ".
        CString pair;
        pair.Format(L"%u %u ", static_cast<unsigned>(colour & 0xFFFF), static_cast<unsigned>(colour >> 16));
        text += pair;
    }
    return text;
}

bool ParseCellColors(const CString& text, CellColorSetting& setting) {
    // Whole numbers of 0 to 0xFFFF by the row rule.
    std::vector<unsigned long> numbers;
    // The numbers are collected first and stored only after all checks, so a bad word near the end
    // cannot leave the setting half changed.
    for (const CString& word : KV::RowWords(text)) {
        int value = 0;
        if (!KV::ReadWholeInt(word, value) || value < 0 || value > 0xFFFF) return false;
        numbers.push_back(static_cast<unsigned long>(value));
    }
    if (numbers.size() != 2 * setting.colors.size()) return false;
    // The default's first pair, 65486 and 255, gives 0xFFFFCE: red 206, green 255, blue 255.
    for (size_t i = 0; i < setting.colors.size(); ++i)
        setting.colors[i] = static_cast<COLORREF>(numbers[2 * i] | (numbers[2 * i + 1] << 16));
    return true;
}

// Compares whole ten-thousandths, so the binary error of a decimal fraction cannot tip a pair over
// the limit: 501200.0009 and 501200 become 5012000009 and 5012000000, 9 steps apart. A distance of
// exactly kSameStake counts as different.
bool SameHandOffStake(double a, double b) {
    const long long step = std::llround(road::kSameStake * kHandOffStakeScale);
    return std::llabs(std::llround(a * kHandOffStakeScale) - std::llround(b * kHandOffStakeScale)) < step;
}

bool MergeAnswer(Bghn::HDMDataArray& data, const CString& answer, const CString& exchangeFile,
                 CBrokenChain* chain) {
    CString text = answer;
    text.Trim();
    // An empty answer counts as success with nothing to merge.
    if (text.IsEmpty()) return true;
    if (LowerEnding(text) == L"temp") {
        // Without an exchange file there is no folder to compare with, so every file answer is
        // refused. Case is ignored, as Windows paths do.
        if (exchangeFile.IsEmpty() || FolderOf(text).CompareNoCase(FolderOf(exchangeFile)) != 0) {
            KV::ShowMessage(nullptr, L"图面提取的结果文件不在交换文件夹中, 已忽略。", L"!");
            return false;
        }
        CStringArray lines;
        // Returns before the data is touched, so an unreadable file leaves the sections as they
        // were.
        if (KV::ReadTextFileToStringArray(text, lines, true, nullptr, nullptr) != KV::FO_OK) return false;
        for (int i = 0; i < lines.GetSize(); ++i) {
            Bghn::OneHDMData parsed;
            parsed.InitBghnOneLine(lines[i], chain);
            // The search also covers sections added by earlier lines, so when a stake occurs twice
            // in the file the later line wins.
            if (!ReplaceSection(data, parsed)) data.Add(parsed);
        }
        // New sections were appended at the end, so the order by stake has to be restored.
        data.SortByZh();
        return true;
    }
    Bghn::OneHDMData parsed;
    parsed.InitBghnOneLine(text, chain);
    // The result is dropped on purpose of the contract: a single line whose stake is not in the
    // data adds nothing, and the call still returns true.
    ReplaceSection(data, parsed);
    return true;
}

} // namespace levelsheet

BEGIN_MESSAGE_MAP(CLevelsheetApp, CWinApp)
ON_COMMAND(ID_APP_ABOUT, &CLevelsheetApp::OnAppAbout)
ON_COMMAND(ID_TIP_OF_THE_DAY, &CLevelsheetApp::OnTipOfTheDay)
ON_COMMAND(ID_FILE_PRINT_SETUP, &CWinApp::OnFilePrintSetup)
END_MESSAGE_MAP()

void CLevelsheetApp::OnTipOfTheDay() {
    CTipDayDlg tips(GetTipsFilePath());
    tips.DoModal();
}

void CLevelsheetApp::OnAppAbout() {
    CAboutDlg about;
    about.DoModal();
}

// m_cellColors is a reference into m_editor, so assigning it sets the editor's own colours. The
// two callbacks capture this object and the editor keeps a pointer to its font, so none of them
// may be used after the application object is gone.
CLevelsheetApp::CLevelsheetApp() : CWinApp(L"levelsheet") {
    m_cellColors = levelsheet::DefaultCellColors();
    m_editor.addToRecent = [this](const CString& path) { AddToRecentFileList(path); };
    m_editor.refresh = [this] { RefreshView(); };
    // A negative height asks for the height of the characters themselves, without the internal
    // leading of the cell.
    m_gridFont.CreateFont(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET, kStrokeOutput,
                          kStrokeClipping, DRAFT_QUALITY, VARIABLE_PITCH, L"宋体");
    m_editor.gridFont = &m_gridFont;
    levelsheet::SetEditor(&m_editor);
}

CLevelsheetApp::~CLevelsheetApp() {
    // A run that never read its settings must not write them: the constructor's defaults would
    // replace what the user had stored.
    if (m_bSettingsRead) WriteSettings();
    // m_editor is destroyed with this object, so the shared pointer is cleared first.
    levelsheet::SetEditor(nullptr);
}

void CLevelsheetApp::ReadSettings() {
    // If the stored text does not parse, the colours set by the constructor stay.
    levelsheet::ParseCellColors(GetProfileString(L"SysSetting", L"CellColor", levelsheet::kDefaultCellColors),
                                m_cellColors);
    // The registry holds 0 or 1 and the program uses 1 or 3; WriteSettings turns 3 back into 1 and
    // 1 into 0.
    m_nChartType = GetProfileInt(L"SysSetting", L"ChartType", 0) != 0 ? 3 : 1;
    m_bSettingsRead = true;
}

void CLevelsheetApp::WriteSettings() {
    WriteProfileString(L"SysSetting", L"CellColor", levelsheet::FormatCellColors(m_cellColors));
    WriteProfileInt(L"SysSetting", L"ChartType", m_nChartType != 1 ? 1 : 0);
}

BOOL CLevelsheetApp::InitInstance() {
    // Comes before the recent file list and ReadSettings, since both read from the place this key
    // selects.
    SetRegistryKey(L"KV_Vorl40_HDM");
    LoadStdProfileSettings(4);
    // One template for the life of the application object.
    if (!GetFirstDocTemplatePosition()) {
        auto* docTemplate = new CSingleDocTemplate(128, RUNTIME_CLASS(CLevelsheetDoc),
                                                   RUNTIME_CLASS(CMainFrame),
                                                   RUNTIME_CLASS(CLevelsheetView));
        AddDocTemplate(docTemplate);
    }
    EnableShellOpen();
    RegisterShellFileTypes(TRUE);

    CCommandLineInfo info;
    ParseCommandLine(info);
    ReadSettings();
    WriteTipsFile(kTips);
    // Set before any file is opened, because the "temp" branch of OpenCommandLineFile reads the
    // exchange file.
    g_strExchangeFile = Share::GetTmTqTempFilePath();

    // A copy, because the name in info is emptied below.
    const CString named = info.m_strFileName;
    // A file named that is not there: the start fails with its name, before
    // an empty sheet could be taken for its data.
    m_startFailed = !named.IsEmpty() && !KV::IsExist(named);
    if (m_startFailed) {
        KV::MsgBox(nullptr, L"无法打开文件" + named, MB_OK | MB_ICONWARNING);
        return FALSE;
    }
    // With the name removed, the framework creates just the frame, the view and an empty sheet.
    // The file is loaded afterwards by OpenCommandLineFile, which needs that window to exist.
    info.m_strFileName.Empty();
    info.m_nShellCommand = CCommandLineInfo::FileNew;
    if (!ProcessShellCommand(info)) return FALSE;
    if (m_pMainWnd) {
        m_pMainWnd->SetWindowText(L"Tarvel市政道路-横断面数据编辑器");
        // BindHandOff identifies this run by its window handle, so the handle must be stored
        // before the file is opened.
        g_hMainWnd = m_pMainWnd->GetSafeHwnd();
    }
    if (!named.IsEmpty() && KV::IsExist(named)) OpenCommandLineFile(named);
    if (m_pMainWnd) {
        m_pMainWnd->ShowWindow(SW_SHOW);
        m_pMainWnd->UpdateWindow();
        // The flag is set by BindHandOff during the opening above, so it is tested only now.
        if (g_bFromCad) m_pMainWnd->ModifyStyleEx(0, WS_EX_TOPMOST);
        DragAcceptFiles(m_pMainWnd->GetSafeHwnd(), TRUE);
    }
    if (info.m_bShowSplash) {
        CTipDayDlg tips(GetTipsFilePath());
        // The dialog object is built in either case, since its own m_bStartup says whether to show
        // it.
        if (tips.m_bStartup) tips.DoModal();
    }
    m_version.Read();
    m_version.ReadFileTimes();
    return TRUE;
}

int CLevelsheetApp::ExitInstance() {
    CWinApp::ExitInstance();
    // The framework calls this after a failed InitInstance too, which lets the program's exit code
    // report the missing file.
    return m_startFailed ? 1 : 0;
}

bool CLevelsheetApp::BindHandOff() {
    // This call has to succeed first: the lookup below finds the record by the window handle.
    if (!Share::SetExeHWnd(g_hMainWnd)) {
        KV::ShowMessage(nullptr, L"没有找到横断面设计的交换记录, 按普通方式打开文件。", L"!");
        return false;
    }
    Share::GetFilePathAndFileNameByExeHWnd(g_hMainWnd, g_strPrjFolder, g_strRoadName);
    DL::SetCurPrj(g_strPrjFolder + L"\\");
    g_bFromCad = true;
    return true;
}

// Relies on the folder and road name that BindHandOff stored, hence the check of its result before
// each call.
void CLevelsheetApp::ReadRoadChains() {
    m_editor.chain.ReadBCFile(g_strPrjFolder + L"\\" + g_strRoadName + L".dl");
}

void CLevelsheetApp::OpenCommandLineFile(const CString& path) {
    DL::SetCurPrj(KV::GetFilePath(path));
    const CString end = levelsheet::LowerEnding(path);
    Bghn::HDMDataArray& data = m_editor.data;
    if (end == L"bghn") {
        // Of the branches here, this one alone sets the current path; the others load data without
        // making their file the one being edited.
        m_editor.curPath = path;
        levelsheet::ReadGroundDataFile(data, path);
        AddToRecentFileList(path);
        m_editor.chain.ReadBCFile(levelsheet::ChainFileFor(path));
    } else if (end == L".bgh") {
        data.InitFromBghFile(path);
        m_editor.chain.ReadBCFile(levelsheet::ChainFileFor(path));
    } else if (end == L".tmp") {
        // The sections are read whether or not a record was found; only the road's chains depend
        // on it.
        const bool bound = BindHandOff();
        data.InitFromBghnFile(path, nullptr);
        if (bound) ReadRoadChains();
    } else if (end == L".inp") {
        const bool bound = BindHandOff();
        data.InitFromInpFile(path);
        // A stake list that yields no section opens the stake list dialog instead of leaving an
        // empty sheet.
        if (data.GetSize() == 0) {
            RunStakeList();
            RefreshView();
        }
        if (bound) ReadRoadChains();
    } else if (end == L"temp") {
        if (BindHandOff()) {
            const CString answer = Share::GetTmtqResultByExeHWnd(g_hMainWnd);
            // When bound, the data comes from the exchange file and not from the path on the
            // command line, which is used only in the unbound case below.
            data.InitFromBghnFile(g_strExchangeFile, nullptr);
            AddToRecentFileList(g_strExchangeFile);
            // The chains must be read before the merge, which parses the answer's stakes with
            // them.
            ReadRoadChains();
            levelsheet::MergeAnswer(data, answer, g_strExchangeFile, &m_editor.chain);
        } else {
            data.InitFromBghnFile(path, nullptr);
        }
    }
    RefreshView();
}

void CLevelsheetApp::RunStakeList() { levelsheet::RunStakeList(m_editor, false); }

void CLevelsheetApp::RefreshView() {
    // The editor's refresh callback can come before the main window exists; there is nothing to
    // draw then.
    if (!m_pMainWnd) return;
    auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
    if (auto* grid = dynamic_cast<CLevelsheetView*>(frame ? frame->GetActiveView() : nullptr))
        grid->RefreshGrid(true);
    else if (CView* view = frame ? frame->GetActiveView() : nullptr)
        view->Invalidate();
}

// An empty result means the personal folder could not be found, and WriteTipsFile then gives up.
CString CLevelsheetApp::GetTipsFilePath() const {
    wchar_t folder[MAX_PATH] = {};
    if (SHGetFolderPath(nullptr, CSIDL_PERSONAL, nullptr, 0, folder) != S_OK) return CString();
    return CString(folder) + L"\\Tarvel\\levelsheet\\tips.txt";
}

bool CLevelsheetApp::WriteTipsFile(const CString& text) const {
    const CString path = GetTipsFilePath();
    if (path.IsEmpty()) return false;
    CStringArray lines;
    CString rest = text;
    // Cuts at each line feed and trims the carriage return before it. A closing line break adds no
    // empty line, so the tips text above gives four lines.
    while (!rest.IsEmpty()) {
        const int nl = rest.Find(L'\n');
        CString line = nl < 0 ? rest : rest.Left(nl);
        line.TrimRight(L"\r");
        lines.Add(line);
        rest = nl < 0 ? CString() : rest.Mid(nl + 1);
    }
    CStringArray old;
    // An existing file with the same lines is left untouched, so an ordinary start does not
    // rewrite it.
    if (KV::IsExist(path) &&
        KV::ReadTextFileToStringArray2(path, old, false, nullptr, nullptr) == KV::FO_OK &&
        old.GetSize() == lines.GetSize()) {
        bool same = true;
        for (int i = 0; i < lines.GetSize() && same; ++i)
            same = old[i] == lines[i];
        if (same) return true;
    }
    // Creates missing parent folders as well. Its result is not needed: it also reports an error
    // for a folder that already exists, and a real failure shows in the write below.
    SHCreateDirectoryEx(nullptr, levelsheet::FolderOf(path), nullptr);
    return KV::WriteStringArrayToTextFile(path, lines, false) == KV::FO_OK;
}

void CLevelsheetApp::AddToRecentFileList(LPCTSTR path) {
    // A null path becomes an empty text, fails the test of the ending and never reaches the base
    // class.
    const CString text(path ? path : L"");
    CString end = text.Right(4);
    end.MakeLower();
    if (end == L"bghn") CWinApp::AddToRecentFileList(path);
}
