// The dialogs of the road-based junction design.
#include "junctionwork/stakes/stakedlgs.h"

#include "junctionwork/model/crosswayset.h"
#include "junctionwork/stakes/roadrecords.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/model/roadlookup.h"
#include "roadstore/curprj.h"

#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"
#include "commonkit/inplacectrl.h"
#include "commonkit/message.h"
#include "drafting/rbutil.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "ui/commdlg.h"

#include <cstdint>

namespace junctionwork {
namespace {

using platform::dialogstyle::kButton;
using platform::dialogstyle::kChild;
using platform::dialogstyle::kEdit;
using platform::dialogstyle::kGroup;
using platform::dialogstyle::kRadio;
using platform::dialogstyle::kReportList;

// Builds the four dialog templates in memory, one braced block each, and moves each finished one
// into the table. Controls are appended in the order in which Windows creates them, which sets
// both the tab order and the extent of each radio group, so reordering the push_back calls changes
// behaviour as well as looks.
platform::ResourceTable Templates() {
    platform::ResourceTable table;
    {
        platform::DialogTemplate d{.id = CDefineZhDlg::IDD,
                                   .caption = L"交叉口定义桩号",
                                   .style = platform::dialogstyle::kModal,
                                   .rect = {0, 0, 160, 170},
                                   .fontName = L"宋体",
                                   .fontSize = 9};
        // Labels and frames share the id 0xFFFF because no code looks them up. Controls that are
        // read, filled or enabled carry an id from the dialog class.
        d.controls.push_back({0xFFFF, L"Static", L"桩号代号:", kChild, {7, 9, 40, 8}});
        d.controls.push_back({CDefineZhDlg::IDC_CODE, L"Edit", L"", kEdit, {50, 7, 100, 12}});
        d.controls.push_back({0xFFFF, L"Static", L"道路名称:", kChild, {7, 25, 40, 8}});
        d.controls.push_back({CDefineZhDlg::IDC_NAME, L"Edit", L"", kEdit, {50, 23, 100, 12}});
        d.controls.push_back({0xFFFF, L"Button", L"本图已有的桩号代号及道路名称", kGroup, {7, 40, 146, 104}});
        d.controls.push_back({CDefineZhDlg::IDC_LIST, L"SysListView32", L"", kReportList | LVS_SINGLESEL,
                              {12, 52, 136, 86}});
        d.controls.push_back({IDOK, L"Button", L"确认", kButton | BS_DEFPUSHBUTTON, {25, 150, 50, 14}});
        d.controls.push_back({IDCANCEL, L"Button", L"取消", kButton, {85, 150, 50, 14}});
        table.dialogs.push_back(std::move(d));
    }
    {
        platform::DialogTemplate d{.id = CSetBgsPathDlg::IDD,
                                   .caption = L"选择桩号代号对应的设计标高文件",
                                   .style = platform::dialogstyle::kModal,
                                   .rect = {0, 0, 280, 150},
                                   .fontName = L"宋体",
                                   .fontSize = 9};
        d.controls.push_back({CSetBgsPathDlg::IDC_LIST, L"SysListView32", L"", kReportList | LVS_SINGLESEL,
                              {7, 7, 266, 116}});
        d.controls.push_back({IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {80, 130, 50, 14}});
        d.controls.push_back({IDCANCEL, L"Button", L"退出", kButton, {150, 130, 50, 14}});
        table.dialogs.push_back(std::move(d));
    }
    {
        platform::DialogTemplate d{.id = CBgJsDlg::IDD,
                                   .caption = L"道路板块角点标高计算",
                                   .style = platform::dialogstyle::kModal,
                                   .rect = {0, 0, 260, 150},
                                   .fontName = L"宋体",
                                   .fontSize = 9};
        // One entry for each row of the form. A browse id of 0 marks a value that is only shown:
        // its edit is read-only and gets no "..." button. The last three rows are file paths,
        // which can be typed or picked.
        const struct {
            UINT id;
            const wchar_t* label;
            UINT browse;
        } rows[] = {{CBgJsDlg::IDC_PROJECT, L"当 前  工 程：", 0},
                    {CBgJsDlg::IDC_FOLDER, L"当 前  目 录：", 0},
                    {CBgJsDlg::IDC_MAINSTAKE, L"主   桩   号：", 0},
                    {CBgJsDlg::IDC_MAINROAD, L"主   道   路：", 0},
                    {CBgJsDlg::IDC_BGS, L"设计标高文件：", CBgJsDlg::IDC_BROWSE_BGS},
                    {CBgJsDlg::IDC_SES, L"标准断面文件：", CBgJsDlg::IDC_BROWSE_SES},
                    {CBgJsDlg::IDC_CG, L"道路超高文件：", CBgJsDlg::IDC_BROWSE_CG}};
        // Rows step by 16 units from 7, so the seventh starts at 7 + 6 * 16 = 103 and ends at 115,
        // clear of the buttons at 128. Another row would start at 119 and run into them.
        short y = 7;
        for (const auto& row : rows) {
            d.controls.push_back({0xFFFF, L"Static", row.label, kChild, {7, static_cast<short>(y + 2), 60, 8}});
            d.controls.push_back({row.id, L"Edit", L"", kEdit | (row.browse == 0 ? ES_READONLY : 0),
                                  {70, y, 150, 12}});
            if (row.browse != 0) d.controls.push_back({row.browse, L"Button", L"...", kButton, {224, y, 28, 12}});
            y = static_cast<short>(y + 16);
        }
        d.controls.push_back({IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {70, 128, 50, 14}});
        d.controls.push_back({IDCANCEL, L"Button", L"取消", kButton, {140, 128, 50, 14}});
        table.dialogs.push_back(std::move(d));
    }
    {
        platform::DialogTemplate d{.id = CBkhfDlg::IDD,
                                   .caption = L"板块设置",
                                   .style = platform::dialogstyle::kModal,
                                   .rect = {0, 0, 300, 200},
                                   .fontName = L"宋体",
                                   .fontSize = 9};
        d.controls.push_back({0xFFFF, L"Button", L"道路从左至右板块数据", kGroup, {7, 4, 286, 34}});
        d.controls.push_back({CBkhfDlg::IDC_LANES, L"Static", L"", kChild, {12, 14, 276, 8}});
        d.controls.push_back({CBkhfDlg::IDC_WIDTHS, L"Static", L"", kChild, {12, 25, 276, 8}});
        // Controls marked with this start out greyed. CBkhfDlg::OnInitDialog enables the ones its
        // mode calls for, and OnOK range-checks only the enabled fields, so the initial state set
        // here also decides what is validated.
        constexpr DWORD off = WS_DISABLED;
        // Lays out one side of the road from its left edge x. Both sides share this geometry and
        // differ in ids, title and in which fast-lane edits start enabled. It appends to d through
        // a reference, so it must run before d is moved into the table.
        auto side = [&d](short x, const wchar_t* title, UINT fastLen, UINT fastWid, UINT fastOne, UINT fastTwo,
                              UINT slowLen, UINT slowWid, UINT slowOne, UINT slowTwo, bool fastLenOn,
                              bool fastWidOn) {
            d.controls.push_back({0xFFFF, L"Button", title, kGroup, {x, 42, 140, 134}});
            const short lx = static_cast<short>(x + 5), ex = static_cast<short>(x + 85);
            d.controls.push_back({0xFFFF, L"Static", L"快车道板块长(米):", kChild, {lx, 56, 78, 8}});
            d.controls.push_back({fastLen, L"Edit", L"", kEdit | (fastLenOn ? 0 : off), {ex, 54, 50, 12}});
            d.controls.push_back({0xFFFF, L"Static", L"快车道板块宽(米):", kChild, {lx, 72, 78, 8}});
            d.controls.push_back({fastWid, L"Edit", L"", kEdit | (fastWidOn ? 0 : off), {ex, 70, 50, 12}});
            d.controls.push_back({0xFFFF, L"Button", L"快车道坡面形式", kGroup, {lx, 84, 130, 22}});
            // WS_GROUP opens the radio set at the single-slope button. DDX_Radio counts from
            // there, so 0 means single slope, 1 double slope and -1 no choice.
            d.controls.push_back({fastOne, L"Button", L"单面坡", kRadio | WS_GROUP | off,
                                  {static_cast<short>(x + 10), 93, 50, 10}});
            d.controls.push_back({fastTwo, L"Button", L"双面坡", kRadio | off, {static_cast<short>(x + 70), 93, 50, 10}});
            d.controls.push_back({0xFFFF, L"Static", L"慢车道板块长(米):", kChild, {lx, 114, 78, 8}});
            // WS_GROUP on this edit closes the fast-lane radio set above. Without it that set
            // would run on to the next control carrying the style.
            d.controls.push_back({slowLen, L"Edit", L"", kEdit | off | WS_GROUP, {ex, 112, 50, 12}});
            d.controls.push_back({0xFFFF, L"Static", L"慢车道板块宽(米):", kChild, {lx, 130, 78, 8}});
            d.controls.push_back({slowWid, L"Edit", L"", kEdit | off, {ex, 128, 50, 12}});
            d.controls.push_back({0xFFFF, L"Button", L"慢车道坡面形式", kGroup, {lx, 144, 130, 22}});
            d.controls.push_back({slowOne, L"Button", L"单面坡", kRadio | WS_GROUP | off,
                                  {static_cast<short>(x + 10), 153, 50, 10}});
            d.controls.push_back({slowTwo, L"Button", L"双面坡", kRadio | off, {static_cast<short>(x + 70), 153, 50, 10}});
        };
        // Two panels 140 wide at 7 and 153 leave a gap of 6 and end at 293, flush with the frame
        // above them (7 + 286).
        side(7, L"左边", CBkhfDlg::IDC_LFAST_LEN, CBkhfDlg::IDC_LFAST_WID, CBkhfDlg::IDC_LFAST_ONE,
             CBkhfDlg::IDC_LFAST_TWO, CBkhfDlg::IDC_LSLOW_LEN, CBkhfDlg::IDC_LSLOW_WID, CBkhfDlg::IDC_LSLOW_ONE,
             CBkhfDlg::IDC_LSLOW_TWO, true, true);
        // The right fast-lane length starts greyed, unlike the left one; modes 2 and 4 open it.
        side(153, L"右边", CBkhfDlg::IDC_RFAST_LEN, CBkhfDlg::IDC_RFAST_WID, CBkhfDlg::IDC_RFAST_ONE,
             CBkhfDlg::IDC_RFAST_TWO, CBkhfDlg::IDC_RSLOW_LEN, CBkhfDlg::IDC_RSLOW_WID, CBkhfDlg::IDC_RSLOW_ONE,
             CBkhfDlg::IDC_RSLOW_TWO, false, true);
        d.controls.push_back({IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {90, 180, 50, 14}});
        d.controls.push_back({IDCANCEL, L"Button", L"取消", kButton, {160, 180, 50, 14}});
        table.dialogs.push_back(std::move(d));
    }
    return table;
}

// Built during static initialisation, ahead of any dialog in normal use. The dialogs derived from
// CAcUiDialog pass Module() to their base constructor, while those derived from CDialog switch to
// it in DoModal.
const platform::ResourceRegistration kStakeResources(Templates());

HWND MainWnd() {
    return adsw_acadMainWnd();
}

// Yields an empty string while there is no application info object, so callers need no null check
// of their own.
CString ProjectDir() {
    return g_pVorlAppInfo != nullptr ? CString(g_pVorlAppInfo->CurPrjDir()) : CString();
}

// Spelled out as ranges because iswalnum depends on the locale and can accept Chinese characters
// or full-width letters, which a stake code must not contain.
bool IsAsciiAlnum(wchar_t c) {
    return (c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

// The longest stake code.
constexpr int kMostCodeChars = 4;

} // namespace

// Accepts one to four ASCII letters or digits, so "K12a" passes, while "K123a" fails on length and
// "K-1" on the dash. Nothing is trimmed here, so a leading or trailing blank also makes the code
// invalid.
bool IsValidStakeCode(const CString& code) {
    if (code.IsEmpty() || code.GetLength() > kMostCodeChars) return false;
    for (int i = 0; i < code.GetLength(); ++i)
        if (!IsAsciiAlnum(code[i])) return false;
    return true;
}

// --- CDefineZhDlg ----------------------------------------------------------

IMPLEMENT_DYNAMIC(CDefineZhDlg, CAcUiDialog)

CDefineZhDlg::CDefineZhDlg(CWnd* parent) : CAcUiDialog(IDD, parent, kStakeResources.Module()) {}

void CDefineZhDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LIST, m_list);
    DDX_Text(dx, IDC_CODE, m_strCode);
    DDX_Text(dx, IDC_NAME, m_strName);
}

// Gathers the stake codes already present in the drawing from extended data on the ridge layer.
// m_codes and m_names grow together, so an index in one is the same stake in the other. A code
// carried by several entities is listed once, with the road name of the first entity met.
void CDefineZhDlg::CollectCodes() {
    // The filter asks for entities on kRidgeLayer (group 8) that carry extended data (-3) of an
    // application whose name (1001) matches JCKZH_*.
    resbuf* filter = acutBuildList(8, kRidgeLayer, -3, 1001, L"JCKZH_*", 0);
    ads_name set;
    const bool found = acedSSGet(L"X", nullptr, nullptr, filter, set) == RTNORM;
    // Released before the result is tested, so both the early return and the normal path free it.
    // When the selection fails there is no set to free.
    acutRelRb(filter);
    if (!found) return;
    std::int32_t n = 0;
    acedSSLength(set, &n);
    for (std::int32_t i = 0; i < n; ++i) {
        ads_name name;
        if (acedSSName(set, i, name) != RTNORM) continue;
        resbuf* data = KV::EntGetRb(name, L"JCKZH_*");
        CString app, road;
        // Takes the first application name (1001) and the first non-empty string (1000) after it.
        // A second 1001 starts another application's data, so the walk stops there and cannot pick
        // up a road name belonging to that one.
        for (const resbuf* rb = data; rb != nullptr; rb = rb->rbnext) {
            if (rb->restype == 1001 && app.IsEmpty()) {
                app = rb->resval.rstring;
            } else if (rb->restype == 1001) {
                break;
            } else if (rb->restype == 1000 && road.IsEmpty() && !app.IsEmpty()) {
                road = rb->resval.rstring;
            }
        }
        if (data != nullptr) acutRelRb(data);
        // An entity that yielded no data leaves app empty and is dropped here too.
        if (app.Left(5).CompareNoCase(L"JckZh") != 0) continue;
        // The code is what stands between the first underscore and the next one, if there is one:
        // "JCKZH_A1_3" gives Mid(6) = "A1_3", then "A1", and "JCKZH_A1" gives "A1" directly.
        const int bar = app.Find(L'_');
        CString code = app.Mid(bar + 1);
        if (const int next = code.Find(L'_'); next >= 0) code = code.Left(next);
        bool listed = false;
        for (INT_PTR k = 0; k < m_codes.GetSize() && !listed; ++k) listed = m_codes[k] == code;
        if (listed) continue;
        road.Trim();
        m_codes.Add(code);
        m_names.Add(road);
    }
    acedSSFree(set);
}

BOOL CDefineZhDlg::OnInitDialog() {
    // The base call runs DoDataExchange, which attaches m_list to the list control. Inserting
    // columns before it would act on a list without a window.
    CAcUiDialog::OnInitDialog();
    m_list.InsertColumn(0, L"桩号代号", LVCFMT_CENTER, 60);
    m_list.InsertColumn(1, L"道路名称", LVCFMT_CENTER, 60);
    CollectCodes();
    for (INT_PTR k = 0; k < m_codes.GetSize(); ++k) {
        const int row = m_list.InsertItem(static_cast<int>(k), m_codes[k]);
        m_list.SetItemText(row, 1, m_names[k]);
    }
    return TRUE;
}

// Checks the new stake and keeps the dialog open with a single message if anything is wrong. The
// code must satisfy the same rules as IsValidStakeCode, but each rule is tested separately here so
// that the message can name the one that failed.
void CDefineZhDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    m_strCode.Trim();
    m_strName.Trim();
    // Stays null when the input is acceptable. The order of the tests below decides which message
    // wins: an empty code is reported before an empty name, and a code that is both too long and
    // badly spelled is reported for its spelling.
    const wchar_t* refusal = nullptr;
    bool letters = true;
    for (int i = 0; i < m_strCode.GetLength(); ++i) letters = letters && IsAsciiAlnum(m_strCode[i]);
    bool duplicate = false;
    // Codes name INI keys and extended-data applications, both without case.
    for (INT_PTR k = 0; k < m_codes.GetSize(); ++k) duplicate = duplicate || m_codes[k].CompareNoCase(m_strCode) == 0;
    if (m_strCode.IsEmpty()) {
        refusal = L"桩号代号不能为空! 请重输!";
    } else if (m_strName.IsEmpty()) {
        refusal = L"道路名称不能为空! 请重输!";
    } else if (!letters) {
        refusal = L"桩号代号只能由英文字母和数字组成! 请重输!";
    } else if (m_strCode.GetLength() > kMostCodeChars) {
        refusal = L"桩号代号不能超过四个字符! 请重输!";
    } else if (duplicate) {
        refusal = L"输入的桩号代号不能与已有桩号代号重复! 请重输!";
    }
    if (refusal != nullptr) {
        KV::MsgOk(m_hWnd, refusal);
        return;
    }
    // CDialog::OnOK reads the controls into the members once more, so trimmed text left only in
    // the members would be overwritten by the untrimmed text on screen.
    UpdateData(FALSE); // the trimmed texts are what OK keeps
    CAcUiDialog::OnOK();
}

// --- CSetBgsPathDlg --------------------------------------------------------

IMPLEMENT_DYNAMIC(CSetBgsPathDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CSetBgsPathDlg, CAcUiDialog)
ON_NOTIFY(LVN_BEGINLABELEDITW, CSetBgsPathDlg::IDC_LIST, &CSetBgsPathDlg::OnBeginEdit)
ON_MESSAGE(WM_INPLACECTRLMSG, &CSetBgsPathDlg::OnInPlaceCtrl)
END_MESSAGE_MAP()

CSetBgsPathDlg::CSetBgsPathDlg(const CStringArray& codes, CWnd* parent)
    : CAcUiDialog(IDD, parent, kStakeResources.Module()) {
    // Works on its own copy, in the caller's order. Row k of the list stands for m_codes[k] from
    // here until the paths are saved.
    m_codes.Copy(codes);
}

void CSetBgsPathDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LIST, m_list);
}

BOOL CSetBgsPathDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    m_list.InsertColumn(0, L"桩号代号", LVCFMT_CENTER, 60);
    m_list.InsertColumn(1, L"设计标高文件(*.bgs)", LVCFMT_CENTER, 200);
    for (INT_PTR k = 0; k < m_codes.GetSize(); ++k) {
        const int row = m_list.InsertItem(static_cast<int>(k), m_codes[k]);
        // A file named after the code in the project folder wins, for example A1.bgs for code A1.
        // Only if there is none does the path recorded earlier for that code fill the row. Either
        // way it is just a proposal, and OnOK checks it again.
        CString path = ProjectDir() + L"\\" + m_codes[k] + L".bgs";
        if (!KV::IsExist(path)) path = ReadJunctionRoadPath(m_codes[k]);
        m_list.SetItemText(row, 1, path);
    }
    return TRUE;
}

void CSetBgsPathDlg::OnBeginEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    DebugPrintf(L"\nwParam = %d", static_cast<int>(IDC_LIST));
    // Only the path column opens an editor. The codes stay fixed, because OnOK pairs the paths
    // with m_codes by row and does not read the first column back.
    if (info->item.iSubItem == 1) m_list.ShowInPlaceEditEx(info->item.iItem, 1);
}

// Answers the button of the in-place editor with a file dialog; other notifications, and
// cancelling that dialog, change nothing.
LRESULT CSetBgsPathDlg::OnInPlaceCtrl(WPARAM code, LPARAM lParam) {
    DebugPrintf(L"\nwParam = %d", static_cast<int>(code));
    auto* info = reinterpret_cast<INPLACECTRLINFO*>(lParam);
    if (code != INPLACE_BUTTON || info == nullptr) return 0;
    CFileDialog dialog(TRUE, L"bgs", nullptr, OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                       L"设计标高数据文件(*.bgs)|*.bgs||", this);
    // The dialog structure keeps only the pointer, so this string has to be a named local that
    // lives until DoModal returns.
    const CString folder = ProjectDir();
    dialog.m_ofn.lpstrInitialDir = folder.GetString();
    if (dialog.DoModal() != IDOK) return 0;
    const CString path = dialog.GetPathName();
    // The path goes into both the cell and the open editor, so the two agree whichever is read or
    // written next.
    if (info->row >= 0) m_list.SetItemText(info->row, 1, path);
    if (info->editor != nullptr) info->editor->SetWindowText(path);
    return 0;
}

// Reports a bad row, then scrolls to it and selects it so the user sees which path is meant.
// Callers return straight afterwards, leaving the dialog open.
void CSetBgsPathDlg::Refuse(int row, const wchar_t* message) {
    KV::MsgOk(m_hWnd, message);
    m_list.SetFocus();
    m_list.EnsureVisible(row, FALSE);
    m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// All or nothing: paths are collected in a local array, and the first bad row ends the call before
// m_paths or the stored paths are touched. Rows are tested for being empty, then for the
// extension, then for existence.
void CSetBgsPathDlg::OnOK() {
    // Closes any in-place editor first, since the loop reads the cells of the list and not the
    // editor.
    m_list.DestroyInPlaceWnd();
    CStringArray paths;
    for (int row = 0; row < m_list.GetItemCount(); ++row) {
        CString path = m_list.GetItemText(row, 1);
        path.Trim();
        // The last dot decides, compared without case: "A1.BGS" passes, while "A1.bgs.txt" has the
        // extension ".txt" and is refused. A path with no dot gives -1, which is tested before Mid
        // uses it.
        const int dot = path.ReverseFind(L'.');
        if (path.IsEmpty()) {
            Refuse(row, L"标高文件的路径不能为空!!!");
            return;
        }
        if (dot < 0 || path.Mid(dot).CompareNoCase(L".bgs") != 0) {
            Refuse(row, L"标高文件文件的扩展名必须为:bgs!!!");
            return;
        }
        if (!KV::IsExist(path)) {
            Refuse(row, L"选中行对应的设计标高文件不存在!!!");
            return;
        }
        paths.Add(path);
    }
    // Every row has passed by now, so m_paths holds exactly one path per code, in the same order.
    // That pairing is what WriteJunctionRoadPaths is given.
    m_paths.Copy(paths);
    WriteJunctionRoadPaths(m_codes, m_paths);
    CAcUiDialog::OnOK();
}

// Returns false without showing anything when there are no codes, and false on cancel. In both
// cases paths is left as the caller had it; on success it is replaced by one path per code, in the
// order of codes.
bool EditRoadBgsPaths(const CStringArray& codes, CStringArray& paths) {
    if (codes.IsEmpty()) return false;
    CSetBgsPathDlg dialog(codes, CWnd::FromHandle(MainWnd()));
    if (dialog.DoModal() != IDOK) return false;
    paths.Copy(dialog.m_paths);
    return true;
}

// --- CBgJsDlg --------------------------------------------------------------

IMPLEMENT_DYNAMIC(CBgJsDlg, CDialog)

BEGIN_MESSAGE_MAP(CBgJsDlg, CDialog)
ON_BN_CLICKED(CBgJsDlg::IDC_BROWSE_BGS, &CBgJsDlg::OnBrowseBgs)
ON_BN_CLICKED(CBgJsDlg::IDC_BROWSE_SES, &CBgJsDlg::OnBrowseSes)
ON_BN_CLICKED(CBgJsDlg::IDC_BROWSE_CG, &CBgJsDlg::OnBrowseCg)
END_MESSAGE_MAP()

INT_PTR CBgJsDlg::DoModal() {
    // This class derives from plain CDialog, whose constructor takes no module, so the template is
    // found by switching the current resource module. The override is undone when the local goes
    // out of scope, after the dialog has closed.
    CAcModuleResourceOverride resources(kStakeResources.Module());
    return CDialog::DoModal();
}

// Fills the members before the window exists; the first data exchange then shows them. The folder
// and main road must be read first, because the three file paths are put together from them, such
// as folder\road.bgs. These are suggestions by name, made without checking that the files exist.
CBgJsDlg::CBgJsDlg(CWnd* parent) : CDialog(IDD, parent) {
    DL::GetCurPrjName(m_strProject);
    m_strFolder = ProjectDir();
    DL::GetMainStake(m_strMainStake);
    DL::GetMainRoad(m_strMainRoad);
    m_strBgs = m_strFolder + L"\\" + m_strMainRoad + L".bgs";
    m_strSes = m_strFolder + L"\\" + m_strMainRoad + L".ses";
    m_strCg = m_strFolder + L"\\" + m_strMainRoad + L".cg";
}

void CBgJsDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_PROJECT, m_strProject);
    DDX_Text(dx, IDC_FOLDER, m_strFolder);
    DDX_Text(dx, IDC_MAINSTAKE, m_strMainStake);
    DDX_Text(dx, IDC_MAINROAD, m_strMainRoad);
    DDX_Text(dx, IDC_BGS, m_strBgs);
    DDX_Text(dx, IDC_SES, m_strSes);
    DDX_Text(dx, IDC_CG, m_strCg);
}

// Shared by the three browse buttons. The field must be one of the members that DoDataExchange
// handles, otherwise the chosen path would not reach the screen.
void CBgJsDlg::Browse(CString& field, const wchar_t* extension, const wchar_t* filter) {
    // Saves whatever has been typed in the other edits. The UpdateData(FALSE) at the end rewrites
    // every control from the members and would otherwise discard that text.
    UpdateData(TRUE);
    CFileDialog dialog(TRUE, extension, field, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR, filter, this);
    // Browsing is pointed at the root of the projects, not at the current project's folder. As the
    // structure holds only a pointer, root must outlive DoModal.
    const CString root = g_pVorlAppInfo != nullptr ? CString(g_pVorlAppInfo->ProjRootDir()) : CString();
    dialog.m_ofn.lpstrInitialDir = root.GetString();
    if (dialog.DoModal() != IDOK) return;
    field = dialog.GetPathName();
    UpdateData(FALSE);
}

void CBgJsDlg::OnBrowseBgs() {
    Browse(m_strBgs, L"bgs", L"横断面设计标高数据文件(*.bgs)|*.bgs|所有文件 (*.*)|*.*|");
}
void CBgJsDlg::OnBrowseSes() {
    Browse(m_strSes, L"ses", L"标准土方断面数据文件(*.ses)|*.ses|所有文件 (*.*)|*.*|");
}
void CBgJsDlg::OnBrowseCg() {
    Browse(m_strCg, L"cg", L"道路超高文件(*.cg)|*.cg|所有文件 (*.*)|*.*|");
}

// --- CBkhfDlg --------------------------------------------------------------

IMPLEMENT_DYNAMIC(CBkhfDlg, CDialog)

BEGIN_MESSAGE_MAP(CBkhfDlg, CDialog)
ON_EN_CHANGE(CBkhfDlg::IDC_LFAST_LEN, &CBkhfDlg::OnLFastLen)
ON_EN_CHANGE(CBkhfDlg::IDC_LFAST_WID, &CBkhfDlg::OnLFastWid)
ON_EN_CHANGE(CBkhfDlg::IDC_LSLOW_LEN, &CBkhfDlg::OnLSlowLen)
ON_EN_CHANGE(CBkhfDlg::IDC_LSLOW_WID, &CBkhfDlg::OnLSlowWid)
END_MESSAGE_MAP()

CBkhfDlg::CBkhfDlg(CWnd* parent) : CDialog(IDD, parent) {}

INT_PTR CBkhfDlg::DoModal() {
    CAcModuleResourceOverride resources(kStakeResources.Module());
    return CDialog::DoModal();
}

void CBkhfDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_LANES, m_strLanes);
    DDX_Text(dx, IDC_WIDTHS, m_strWidths);
    DDX_Text(dx, IDC_LFAST_LEN, m_dLFastLen);
    DDX_Text(dx, IDC_LFAST_WID, m_dLFastWid);
    DDX_Text(dx, IDC_LSLOW_LEN, m_dLSlowLen);
    DDX_Text(dx, IDC_LSLOW_WID, m_dLSlowWid);
    DDX_Text(dx, IDC_RFAST_LEN, m_dRFastLen);
    DDX_Text(dx, IDC_RFAST_WID, m_dRFastWid);
    DDX_Text(dx, IDC_RSLOW_LEN, m_dRSlowLen);
    DDX_Text(dx, IDC_RSLOW_WID, m_dRSlowWid);
    // Each radio set is bound through its first button, the one carrying WS_GROUP in the template;
    // the member receives the index within the set.
    DDX_Radio(dx, IDC_LFAST_ONE, m_nLFastForm);
    DDX_Radio(dx, IDC_LSLOW_ONE, m_nLSlowForm);
    DDX_Radio(dx, IDC_RFAST_ONE, m_nRFastForm);
    DDX_Radio(dx, IDC_RSLOW_ONE, m_nRSlowForm);
}

// Opens the controls that m_nMode asks for: 2 the fast-lane ones, 3 the slow-lane ones, 4 both. In
// any other mode the template's state stands, with only the left fast length and both fast widths
// editable.
BOOL CBkhfDlg::OnInitDialog() {
    auto enable = [this](std::initializer_list<int> ids) {
        for (int id : ids)
            if (CWnd* w = GetDlgItem(id)) w->EnableWindow(TRUE);
    };
    // The slope forms are set before the base call, because that call copies the members into the
    // radio buttons. Set afterwards, they would not show until another exchange. Each set opened
    // below thus starts at single slope.
    if (m_nMode == 2 || m_nMode == 4) {
        m_nLFastForm = 0;
        m_nRFastForm = 0;
    }
    if (m_nMode == 3 || m_nMode == 4) {
        m_nLSlowForm = 0;
        m_nRSlowForm = 0;
    }
    CDialog::OnInitDialog();
    if (m_nMode == 2 || m_nMode == 4) enable({IDC_RFAST_LEN, IDC_LFAST_ONE, IDC_LFAST_TWO, IDC_RFAST_ONE, IDC_RFAST_TWO});
    if (m_nMode == 3 || m_nMode == 4)
        enable({IDC_LSLOW_ONE, IDC_LSLOW_TWO, IDC_RSLOW_ONE, IDC_RSLOW_TWO, IDC_LSLOW_LEN, IDC_LSLOW_WID, IDC_RSLOW_LEN,
                IDC_RSLOW_WID});
    return TRUE;
}

// Copies the raw text of one control to another without going through the numeric members, so a
// half-typed number such as "3." is carried over as it stands and raises no conversion message.
void CBkhfDlg::Mirror(int from, int to) {
    CString text;
    GetDlgItemText(from, text);
    SetDlgItemText(to, text);
}

// Accepts the board sizes only if each editable one is above zero and within its limit. On the
// first bad value the dialog stays open, and the message does not say which field it was.
void CBkhfDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    // The longest board and the widest.
    constexpr double kMostLength = 120.0;
    constexpr double kMostWidth = 20.0;
    // The table copies the values, so it has to be built after UpdateData has brought them in from
    // the controls.
    const struct {
        int id;
        double value;
        double most;
    } fields[] = {{IDC_LFAST_LEN, m_dLFastLen, kMostLength}, {IDC_LFAST_WID, m_dLFastWid, kMostWidth},
                  {IDC_LSLOW_LEN, m_dLSlowLen, kMostLength}, {IDC_LSLOW_WID, m_dLSlowWid, kMostWidth},
                  {IDC_RFAST_LEN, m_dRFastLen, kMostLength}, {IDC_RFAST_WID, m_dRFastWid, kMostWidth},
                  {IDC_RSLOW_LEN, m_dRSlowLen, kMostLength}, {IDC_RSLOW_WID, m_dRSlowWid, kMostWidth}};
    for (const auto& field : fields) {
        const CWnd* w = GetDlgItem(field.id);
        // Greyed fields do not apply in the current mode and may hold any number, zero included,
        // without blocking OK.
        if (w == nullptr || !w->IsWindowEnabled()) continue;
        // Written as a negated acceptance so that a NaN, for which every comparison is false, is
        // refused as well. The upper limits are inclusive: a length of 120 passes and 120.5 does
        // not, while 0 is refused.
        if (!(field.value > 0 && field.value <= field.most)) {
            KV::MsgOk(m_hWnd, L"数据不合理!");
            return;
        }
    }
    CDialog::OnOK();
}

// --- LISP ------------------------------------------------------------------

int NewStakeFn() {
    CDefineZhDlg dialog(CWnd::FromHandle(MainWnd()));
    if (dialog.DoModal() != IDOK) {
        acedRetVoid();
        return RTNORM;
    }
    resbuf* list = acutBuildList(RTSTR, dialog.m_strCode.GetString(), RTSTR, dialog.m_strName.GetString(), 0);
    acedRetList(list);
    // acedRetList does not take over the list, so it is released here once the result has been
    // set.
    acutRelRb(list);
    return RTNORM;
}

// Takes a stake code from LISP and returns the path chosen for it, or nil for a bad argument or a
// cancelled dialog.
int GetBgsPathFn() {
    const resbuf* args = acedGetArgs();
    // The order of the tests matters: rstring is meaningful only once the argument is known to
    // exist and to be a string. Further arguments are ignored.
    if (args == nullptr || args->restype != RTSTR || !IsValidStakeCode(args->resval.rstring)) {
        acutPrintf(L"\n 函数 <DlJck_GetBgsPath> 需要的第一个参数为桩号代号");
        acedRetNil();
        return RTNORM;
    }
    CStringArray codes, paths;
    codes.Add(args->resval.rstring);
    // A single code goes in, so the answer is the first path; the emptiness test guards that
    // index.
    if (!EditRoadBgsPaths(codes, paths) || paths.IsEmpty()) {
        acedRetNil();
        return RTNORM;
    }
    acedRetStr(paths[0]);
    return RTNORM;
}

} // namespace junctionwork
