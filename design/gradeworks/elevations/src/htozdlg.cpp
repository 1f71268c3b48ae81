/*
 * Reduces each cross-section to its stake and centre elevation and writes the results as the lines
 * of a profile file. The dialog starts from the main road's registered paths, and the choose
 * buttons or typing replace them. Convert does the work: it checks both names, reads the source by
 * its ending as an archive or as text, collects the output lines and writes them in one go. Both
 * branches write stakes through the same broken chains, set from the stake code in the dialog. The
 * target is registered and added to the project after the write has succeeded.
 */
#include "gradeworks/elevations/htozdlg.h"
#include "gradeworks/elevations/projectfile.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/model/roadlookup.h"
#include "roadstore/groundmodel.h"
#include "roadstore/projmanager.h"

#include "commonkit/fileutil.h"
#include "commonkit/message.h"
#include "commonkit/strtools.h"
#include "drafting/cadvar.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "mfc/archive.h"
#include "mfc/exceptions.h"
#include "mfc/file.h"
#include "ui/commdlg.h"
#include "win/msgbox.h"

#include <cwchar>
#include <cwctype>

namespace {

constexpr DWORD kHtozModal = platform::dialogstyle::kModal;
constexpr DWORD kHtozChild = platform::dialogstyle::kChild;
constexpr DWORD kHtozEdit = platform::dialogstyle::kEdit;
constexpr DWORD kHtozButton = platform::dialogstyle::kButton;

// The edit and button ids match those in DoDataExchange and the message map. The two 0xffff
// controls are fixed texts that no code refers to.
const platform::ResourceRegistration kHtozDialogResources({
    .dialogs = {{.id = CHtozDlg::IDD,
                 .caption = L"横断自然标高生成纵断自然标高文件",
                 .style = kHtozModal,
                 .rect = {0, 0, 260, 110},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {{0xffff, L"Button", L"选择源文件和目标文件", kHtozChild | BS_GROUPBOX, {7, 7, 246, 56}},
                              {CHtozDlg::IDC_CHOOSE_SOURCE, L"Button", L"源 文 件：", kHtozButton, {13, 20, 50, 14}},
                              {CHtozDlg::IDC_SOURCE, L"Edit", L"", kHtozEdit, {66, 20, 181, 14}},
                              {CHtozDlg::IDC_CHOOSE_TARGET, L"Button", L"目标文件：", kHtozButton, {13, 40, 50, 14}},
                              {CHtozDlg::IDC_TARGET, L"Edit", L"", kHtozEdit, {66, 40, 181, 14}},
                              {0xffff, L"Static", L"主桩号代号：", kHtozChild, {7, 72, 50, 10}},
                              {CHtozDlg::IDC_STAKE_CODE, L"Edit", L"", kHtozEdit, {60, 70, 60, 14}},
                              {CHtozDlg::IDC_CONVERT, L"Button", L"转  化", kHtozButton | BS_DEFPUSHBUTTON,
                               {140, 89, 50, 14}},
                              {IDCANCEL, L"Button", L"退  出", kHtozButton, {203, 89, 50, 14}}}}},
});

// A typed stake text as the chains take it: "K" marks dropped, "1+200"
// (kilometres and metres, after the chain letters) as 1200.
bool HtozStakeOfText(CString text, const CBrokenChain& chain, double& station) {
    text.Trim();
    // Strips the leading marks, so "K1+200" goes on as "1+200".
    text.TrimLeft(L'K');
    text.TrimLeft(L'k');
    const int plus = text.Find(L'+');
    // A text without a plus, or starting with one, goes to the chains as it is.
    if (plus > 0) {
        const CString head = text.Left(plus);
        int letters = 0;
        while (letters < head.GetLength() && std::iswalpha(head[letters]))
            ++letters;
        // The letters before the kilometres name the chain, less the K that ends them. "AK1+200"
        // has the head "AK1" and two letters; "AK" becomes "A", 1 and 200 give 1200, and the
        // chains are asked for "A1200".
        CString prefix = head.Left(letters);
        prefix.TrimRight(L'K');
        prefix.TrimRight(L'k');
        const CString kilometres = head.Mid(letters);
        const CString metres = text.Mid(plus + 1);
        double km = 0, m = 0;
        // Both parts must be plain numbers, otherwise the stake is refused and TextSourceLine
        // drops its line.
        if (!KV::ReadPlainNumber(kilometres, km) || !KV::ReadPlainNumber(metres, m)) return false;
        // %.15g keeps the decimals and adds no zeros: "1+200.5" becomes 1200.5.
        text.Format(L"%s%.15g", prefix.GetString(), km * 1000 + m);
    }
    return chain.GetRealStake(text, station, true);
}

CString HtozStakeText(double station, const CBrokenChain& chain) {
    return DL::SetBCStakePrec(chain.GetBCStake(station, false), -1, false);
}

bool HtozEndsWith(const CString& path, const wchar_t* ending) {
    const int n = static_cast<int>(wcslen(ending));
    return path.GetLength() >= n && path.Right(n).CompareNoCase(ending) == 0;
}

// The archive's sections sorted by stake, each one's points sorted; false
// when it cannot be opened or its counts run past its bytes.
bool HtozReadArchive(const CString& path, Bghn::BghArray& sections) {
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::typeBinary | CFile::shareDenyWrite)) return false;
    try {
        CArchive ar(&file, CArchive::load);
        // The archive opens with an integer that is read just to get past it.
        int unused = 0;
        ar >> unused;
        // Stake, two centre elevations, two flags and two point counts.
        const int count = ar.ReadIntCount(3 * 8 + 4 * 4);
        sections.SetSize(count);
        for (int i = 0; i < count; ++i) {
            sections[i].Serialize(ar);
            sections[i].Sort();
        }
        ar.Close();
    } catch (CException* e) {
        // MFC exceptions caught by pointer have to be deleted by the handler. The sections read so
        // far are dropped, so the caller gets the whole archive or nothing.
        e->Delete();
        sections.RemoveAll();
        return false;
    }
    Bghn::BghArrSort(sections);
    return true;
}

void HtozNotice(CWnd* owner, const CString& text) {
    ::MessageBox(owner->GetSafeHwnd(), text, L"Tarvel提示", MB_OK | MB_ICONINFORMATION);
}

} // namespace

BEGIN_MESSAGE_MAP(CHtozDlg, CDialog)
ON_BN_CLICKED(CHtozDlg::IDC_CHOOSE_SOURCE, &CHtozDlg::OnChooseSource)
ON_BN_CLICKED(CHtozDlg::IDC_CHOOSE_TARGET, &CHtozDlg::OnChooseTarget)
ON_BN_CLICKED(CHtozDlg::IDC_CONVERT, &CHtozDlg::Convert)
END_MESSAGE_MAP()

CHtozDlg::CHtozDlg(CWnd* parent) : CDialog(IDD, parent) {}

void CHtozDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_STAKE_CODE, m_strStakeCode);
    DDX_Text(dx, IDC_SOURCE, m_strSource);
    DDX_Text(dx, IDC_TARGET, m_strTarget);
}

BOOL CHtozDlg::OnInitDialog() {
    if (g_pVorlAppInfo != nullptr) m_strProjectFolder = g_pVorlAppInfo->CurPrjDir();
    CString mainCode;
    // Without a main road the fields keep what the caller put in them.
    if (DL::GetMainStake(mainCode)) {
        m_strStakeCode = mainCode;
        if (!CProjManager::GetFilePath(CProjManager::eBghn, mainCode, m_strSource, false)) m_strSource.Empty();
        if (!CProjManager::GetFilePath(CProjManager::eBgz, mainCode, m_strTarget, false)) m_strTarget.Empty();
    }
    // The base call moves the members into the controls, so the defaults are set before it.
    CDialog::OnInitDialog();
    UpdateData(FALSE);
    return TRUE;
}

void CHtozDlg::OnChooseSource() {
    // Takes in what has been typed in the other fields; without it the UpdateData(FALSE) below
    // would overwrite them with older values.
    UpdateData(TRUE);
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                       L"横断自然标高文件(*.bghn)|*.bghn|横断自然标高文件 (*.bgh)|*.bgh|", this);
    dialog.m_ofn.lpstrInitialDir = m_strProjectFolder.GetString();
    if (dialog.DoModal() != IDOK) return;
    m_strSource = dialog.GetPathName();
    UpdateData(FALSE);
}

void CHtozDlg::OnChooseTarget() {
    UpdateData(TRUE);
    // An open dialog, but without OFN_FILEMUSTEXIST, so a target that does not exist yet can be
    // typed.
    CFileDialog dialog(TRUE, L"bgz", L"*.bgz", OFN_HIDEREADONLY | OFN_NOCHANGEDIR,
                       L"纵断面自然标高文件 (*.bgz)|*.bgz||", this);
    dialog.m_ofn.lpstrInitialDir = m_strProjectFolder.GetString();
    if (dialog.DoModal() != IDOK) return;
    m_strTarget = dialog.GetPathName();
    UpdateData(FALSE);
}

CString CHtozDlg::TextSourceLine(const CString& line, const CBrokenChain& chain) {
    CString text = line;
    text.TrimLeft(L'K');
    text.TrimLeft(L'k');
    CStringArray fields;
    // A usable line has at least three fields: the stake, the centre elevation and something after
    // them. Shorter lines give an empty result, which Convert leaves out.
    if (KVOLD::DisSpaceString(text, fields) <= 2 || fields.GetSize() <= 2) return CString();
    double station = 0;
    if (!HtozStakeOfText(fields[0], chain, station)) return CString();
    CString out = L"(" + HtozStakeText(station, chain);
    const CString& elevations = fields[1];
    const int open = elevations.Find(L'(');
    // A second elevation stands in brackets behind the first: "12.50(12.10)" gives "12.50 12.10",
    // and a plain "12.50" is passed on unchanged. The elevations are copied as text, so their
    // decimals stay as the source wrote them.
    if (open >= 0) {
        CString second = elevations.Mid(open + 1);
        second.Remove(L' ');
        second.TrimLeft(L'(');
        second.TrimRight(L')');
        out += L" " + elevations.Left(open) + L" " + second;
    } else {
        out += L" " + elevations;
    }
    return out + L")";
}

void CHtozDlg::Convert() {
    UpdateData(TRUE);
    if (m_strSource.IsEmpty()) {
        KV::ShowMessage(L"源文件不能为空!", L"");
        return;
    }
    if (m_strTarget.IsEmpty()) {
        KV::ShowMessage(L"目标文件不能为空!", L"");
        return;
    }
    CBrokenChain chain;
    // Set from the code typed in the dialog, which need not be the main road's.
    chain.SetStakeCode(m_strStakeCode);
    const CString source =
        CProjManager::ConvertToAbsolutePath(CProjManager::GetFileNameExt(m_strSource, CProjManager::eBghn), false);
    const CString target =
        CProjManager::ConvertToAbsolutePath(CProjManager::GetFileNameExt(m_strTarget, CProjManager::eBgz), false);
    if (source.IsEmpty() || !KV::IsExist(source)) {
        HtozNotice(this, L"指定的源文件:" + m_strSource + L"不存在，请重新选择。");
        return;
    }
    // The two endings cannot be confused: the last four characters of "a.bghn" are "bghn", not
    // ".bgh".
    const bool archive = HtozEndsWith(source, L".bgh");
    if (!archive && !HtozEndsWith(source, L"bghn")) {
        HtozNotice(this, L"指定的文件不是横断面自然标高文件，请重新选择。");
        return;
    }
    CStringArray lines;
    if (archive) {
        Bghn::BghArray sections;
        if (!HtozReadArchive(source, sections)) {
            KV::MsgOk(GetSafeHwnd(), L"打开横断面自然标高文件错误！");
            return;
        }
        for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
            double elevation = 0;
            // A section that yields no centre elevation gives no line.
            if (!sections[i].GetMidElev(elevation, true)) continue;
            CString line;
            // The archive holds numbers, so three decimals are set here; the text branch keeps the
            // source's own digits.
            line.Format(L"(%s %.3f)", HtozStakeText(sections[i].m_dZh, chain).GetString(), elevation);
            lines.Add(line);
        }
    } else {
        CStringArray sourceLines;
        if (KV::ReadTextFileToStringArray(source, sourceLines, true, nullptr, nullptr) != KV::FO_OK) {
            KV::MsgOk(GetSafeHwnd(), L"打开横断面自然标高文件错误！");
            return;
        }
        for (INT_PTR i = 0; i < sourceLines.GetSize(); ++i) {
            const CString line = TextSourceLine(sourceLines[i], chain);
            if (!line.IsEmpty()) lines.Add(line);
        }
    }
    // Asked before the write: a target on the road's default path is then
    // recorded too.
    const bool recorded = CProjManager::FileExist(CProjManager::eBgz, m_strStakeCode);
    if (KV::WriteStringArrayToTextFile(target, lines, false) != KV::FO_OK) {
        KV::MsgOk(GetSafeHwnd(), L"创建文件失败!");
        return;
    }
    if (!recorded) CProjManager::SetFilePath(CProjManager::eBgz, m_strStakeCode, target);
    AddSavedFileToProject(target);
    KV::MsgOk(GetSafeHwnd(), L"数据转化完成!");
}
