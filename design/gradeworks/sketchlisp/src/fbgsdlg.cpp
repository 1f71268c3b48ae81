/*
 * Turns the lines of a raw text file into grade points and saves them as a design elevation file.
 * The members hold both paths and the message text, and UpdateData carries them to and from the
 * controls, so a handler reads the boxes back before it changes a member and shows it. Convert
 * drives the work: it checks the paths, passes each non-blank line to ReadRawLine, saves the
 * points on the broken chain of the target's road, and lists the refused line numbers in a log in
 * the project folder.
 */
#include "gradeworks/sketchlisp/fbgsdlg.h"
#include "gradeworks/sketchlisp/textsplit.h"

#include "gradeworks/elevations/projectfile.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/model/roadlookup.h"
#include "roadstore/brokenchain.h"
#include "roadstore/projmanager.h"

#include "commonkit/fileutil.h"
#include "commonkit/message.h"
#include "commonkit/strtools.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ui/commdlg.h"

#include <cwchar>

namespace {

constexpr DWORD kFBgsModal = platform::dialogstyle::kModal;
constexpr DWORD kFBgsChild = platform::dialogstyle::kChild;
constexpr DWORD kFBgsEdit = platform::dialogstyle::kEdit;
constexpr DWORD kFBgsButton = platform::dialogstyle::kButton;

// No control here bears IDOK: IDC_CONVERT is the default button and OnOK calls Convert too, so
// Enter converts and leaves the dialog open, while IDCANCEL closes it.
const platform::ResourceRegistration kFBgsDialogResources({
    .dialogs = {{.id = CFBgsDlg::IDD,
                 .caption = L"由数据文件转化设计中高",
                 .style = kFBgsModal,
                 .rect = {0, 0, 260, 200},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {{CFBgsDlg::IDC_CHOOSE_SOURCE, L"Button", L"源 文 件：", kFBgsButton, {7, 7, 50, 14}},
                              {CFBgsDlg::IDC_SOURCE, L"Edit", L"", kFBgsEdit, {60, 7, 193, 14}},
                              {CFBgsDlg::IDC_CHOOSE_TARGET, L"Button", L"目标文件：", kFBgsButton, {7, 25, 50, 14}},
                              {CFBgsDlg::IDC_TARGET, L"Edit", L"", kFBgsEdit, {60, 25, 193, 14}},
                              {0xffff, L"Button", L"转化信息", kFBgsChild | BS_GROUPBOX, {7, 44, 246, 128}},
                              {CFBgsDlg::IDC_MESSAGES, L"Edit", L"",
                               kFBgsEdit | ES_MULTILINE | ES_READONLY | WS_VSCROLL, {13, 55, 234, 112}},
                              {CFBgsDlg::IDC_CONVERT, L"Button", L"转  化", kFBgsButton | BS_DEFPUSHBUTTON,
                               {77, 179, 50, 14}},
                              {CFBgsDlg::IDC_HELP_TEXT, L"Button", L"说  明", kFBgsButton, {140, 179, 50, 14}},
                              {IDCANCEL, L"Button", L"退  出", kFBgsButton, {203, 179, 50, 14}}}}},
});

constexpr const wchar_t* kFBgsLogName = L"kvvrbgs.msg";

} // namespace

BEGIN_MESSAGE_MAP(CFBgsDlg, CDialog)
ON_BN_CLICKED(CFBgsDlg::IDC_CHOOSE_SOURCE, &CFBgsDlg::OnChooseSource)
ON_BN_CLICKED(CFBgsDlg::IDC_CHOOSE_TARGET, &CFBgsDlg::OnChooseTarget)
ON_BN_CLICKED(CFBgsDlg::IDC_HELP_TEXT, &CFBgsDlg::OnShowHelp)
ON_BN_CLICKED(CFBgsDlg::IDC_CONVERT, &CFBgsDlg::Convert)
END_MESSAGE_MAP()

CFBgsDlg::CFBgsDlg(CWnd* parent) : CDialog(IDD, parent) {}

void CFBgsDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_SOURCE, m_strSource);
    DDX_Text(dx, IDC_TARGET, m_strTarget);
    DDX_Text(dx, IDC_MESSAGES, m_strMessages);
}

BOOL CFBgsDlg::OnInitDialog() {
    if (g_pVorlAppInfo != nullptr) m_strProjectFolder = g_pVorlAppInfo->CurPrjDir();
    CString mainCode;
    // The main road's registered file is proposed as the target; if the lookup finds none, the box
    // starts empty and Convert will ask for a name.
    if (DL::GetMainStake(mainCode) && !CProjManager::GetFilePath(CProjManager::eBgs, mainCode, m_strTarget, false))
        m_strTarget.Empty();
    m_strMessages = L"\r\n 请选择原始数据文件(源文件)!";
    CDialog::OnInitDialog();
    UpdateData(FALSE);
    return TRUE;
}

// The boxes are read first because the closing UpdateData(FALSE) rewrites all three; without that,
// a target typed by hand would be lost when a source is picked.
void CFBgsDlg::OnChooseSource() {
    UpdateData(TRUE);
    CFileDialog dialog(TRUE, nullptr, L"*.*", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR,
                       L"设计中高原始文件 (*.*)|*.*||", this);
    dialog.m_ofn.lpstrInitialDir = m_strProjectFolder.GetString();
    if (dialog.DoModal() != IDOK) return;
    m_strSource = dialog.GetPathName();
    UpdateData(FALSE);
}

// This is an open dialog without the must-exist flag, so the name of a file still to be made is
// accepted, and .bgs is added to a name typed without an extension. The overwrite question is left
// to Convert.
void CFBgsDlg::OnChooseTarget() {
    UpdateData(TRUE);
    CFileDialog dialog(TRUE, L"bgs", L"*.bgs", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR,
                       L"设计中高目标文件 (*.bgs)|*.bgs||", this);
    dialog.m_ofn.lpstrInitialDir = m_strProjectFolder.GetString();
    if (dialog.DoModal() != IDOK) return;
    m_strTarget = dialog.GetPathName();
    UpdateData(FALSE);
}

void CFBgsDlg::OnShowHelp() {
    UpdateData(TRUE);
    m_strMessages = L" 说明：";
    for (const wchar_t* piece :
         {L"\r\n 1. 数据文件的每一行代表一个变坡点.", L"\r\n 2. 每行数据的第一个数是变坡点桩号，",
          L"\r\n    第二个数是标高，第三个数是竖曲线半径，", L"\r\n    各个数之间至少用一个空格隔开.",
          L"\r\n 3. 如果没有竖曲线第三个数字可以没有.", L"\r\n **** 文件格式样本 ******", L"\r\n 0.0  123.12",
          L"\r\n 500  124.71 3000", L"\r\n 1000 125.12 3000", L"\r\n 2000 123.43"})
        m_strMessages += piece;
    UpdateData(FALSE);
}

// Writes `point` only when the whole line is usable, so a refused line leaves the caller's value
// untouched. "1000 125.12 3000" becomes "1000,125.12,3000" and gives a radius of 3000; "2000
// 123.43" keeps the radius 0, meaning no vertical curve. A third item that is no number refuses
// the line, and items after the third are ignored.
bool CFBgsDlg::ReadRawLine(const CString& line, ZDM::CBgsData& point) {
    // Blanks and tabs separate items as commas do: the help above shows
    // blank-separated lines.
    CString text = line;
    text.Replace(L' ', L',');
    text.Replace(L'\t', L',');
    CStringArray items;
    SplitCommaList(text, items);
    double stake = 0, elevation = 0, radius = 0;
    if (items.GetSize() < 2 || !KV::ReadPlainNumber(items[0], stake) || !KV::ReadPlainNumber(items[1], elevation))
        return false;
    if (items.GetSize() > 2 && !KV::ReadPlainNumber(items[2], radius)) return false;
    point = ZDM::CBgsData(stake, elevation, radius);
    return true;
}

// The questions and the reading of the source come before anything is written, so each early
// return up to there leaves the target and the log as they were. Points and refused lines are both
// cleared first, since the members survive from one conversion to the next.
void CFBgsDlg::Convert() {
    UpdateData(TRUE);
    m_strSource.Trim();
    m_strTarget.Trim();
    if (m_strSource.IsEmpty()) {
        KV::MsgOk(GetSafeHwnd(), L"请输入源文件名!");
        return;
    }
    if (m_strTarget.IsEmpty()) {
        KV::MsgOk(GetSafeHwnd(), L"请输入目标文件名!");
        return;
    }
    if (KV::IsExist(m_strTarget) && !KV::MsgYesNo(GetSafeHwnd(), L"目标文件已经存在，要覆盖吗?", true)) return;
    CStringArray lines;
    if (!KV::IsExist(m_strSource) ||
        KV::ReadTextFileToStringArray2(m_strSource, lines, false, nullptr, nullptr) != KV::FO_OK) {
        KV::MsgOk(GetSafeHwnd(), L"打开源文件失败! 请确认源文件是否存在");
        return;
    }
    m_invalidLines.RemoveAll();
    m_points.RemoveAll();
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        CString line = lines[i];
        line.Trim();
        // Blank lines are skipped without being reported, yet they still count in the numbering,
        // as i runs over the raw lines: with a blank second line and a bad third one, the number
        // reported is 3, the line a text editor shows.
        if (line.IsEmpty()) continue;
        ZDM::CBgsData point;
        if (ReadRawLine(line, point))
            m_points.gradePoints.Add(point);
        else
            m_invalidLines.Add(static_cast<int>(i + 1));
    }
    // The target's road, the main road when the index names none.
    CString stakeCode;
    if (!CProjManager::GetStakeCode(m_strTarget, stakeCode)) DL::GetMainStake(stakeCode);
    CBrokenChain chain;
    chain.SetStakeCode(stakeCode);
    // Without a single usable line Save is not called, so an existing target keeps its contents.
    if (m_points.gradePoints.GetSize() > 0) {
        // Asked before Save, because the newly written file could itself change the answer.
        const bool recorded = CProjManager::FileExist(CProjManager::eBgs, stakeCode);
        if (!m_points.Save(m_strTarget, &chain)) {
            KV::MsgOk(GetSafeHwnd(), L"创建文件失败!");
            return;
        }
        // A road that already had its file keeps that registration; only a road without one gets
        // the target recorded and added to the project.
        if (!recorded) {
            CProjManager::SetFilePath(CProjManager::eBgs, stakeCode, m_strTarget);
            AddSavedFileToProject(m_strTarget);
        }
    }
    m_strMessages = L"\r\n 数据转化完成!";
    if (m_invalidLines.GetSize() > 0) {
        CString count;
        count.Format(L"%d", static_cast<int>(m_invalidLines.GetSize()));
        m_strMessages += L"\r\n\r\n 其中有<" + count + L">行数据无效!";
        m_strMessages += L"\r\n\r\n 请打开临时文件<" + m_strProjectFolder + L"\\" + kFBgsLogName + L">察看.";
        CStringArray log;
        log.Add(L" 以下为程序忽略的无效行:");
        for (INT_PTR i = 0; i < m_invalidLines.GetSize(); ++i) {
            CString number;
            number.Format(L"%d", m_invalidLines[i]);
            log.Add(number);
        }
        KV::WriteStringArrayToTextFile(m_strProjectFolder + L"\\" + kFBgsLogName, log, false);
    }
    UpdateData(FALSE);
}
