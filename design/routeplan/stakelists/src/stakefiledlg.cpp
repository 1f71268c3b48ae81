/*
 * Fills a list of a road's stakes from the sources ticked in a dialog, and saves or opens that
 * list as a file. Data moves in two steps: ReadKind loads a data file into its array and widens
 * the stake range, then Rebuild empties the list and fills it again from the arrays, the drawing
 * and the interval. New file data therefore reaches the list only at the next Rebuild. The options
 * are int members shared by the check boxes, the stored settings and Rebuild, which can itself
 * switch off a source that has no data. Start-up has a fixed order: chain, files, controls,
 * options, then the first Rebuild.
 */
#include "routeplan/stakelists/stakefiledlg.h"

#include "routeplan/stakelists/slfile.h"

#include "commonkit/fileutil.h"
#include "commonkit/inisetting.h"
#include "commonkit/strtools.h"
#include "roadcore/curves/alignfiledlg.h"
#include "roadcore/curves/ipreader.h"
#include "roadcore/frame/appinfo.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/model/roadstake.h"
#include "roadcore/sectiondata/groundline.h"
#include "roadstore/cgjkfile.h"
#include "roadstore/curprj.h"
#include "roadstore/projmanager.h"
#include "setupdesk/project/kvproject.h"

#include "base/dialogstyle.h"
#include "base/pathmap.h"
#include "base/resources.h"
#include "base/textlines.h"
#include "base/winconst.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "ui/commdlg.h"
#include "ui/dialog.h"
#include "win/files.h"
#include "win/msgbox.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>

namespace {

constexpr const wchar_t* kCaption = L"Tarvel提示";
using namespace platform::dialogstyle;
// The interval of whole stakes the box accepts.
constexpr int kMinInterval = 1;
// Upper limit for a stored interval as well as a typed one: 250000 becomes 100000 in both
// LoadOptions and Rebuild.
constexpr int kMaxInterval = 100000;
// Used when the stored interval is missing, zero or negative.
constexpr int kDefaultInterval = 20;
// Densification intervals and vertical curve radii at or below this mean none.
constexpr double kNoneBelow = 0.001;

using D = CStakeFileDlg;

// The IDC_GRIDPLACE control is not meant to be seen: it has WS_CHILD without WS_VISIBLE, and
// OnInitDialog only measures it to place the property grid.
const platform::ResourceRegistration kResources({
    .dialogs =
        {{.id = D::IDD,
          .caption = L"生成桩号列表",
          .style = kModal,
          .rect = {0, 0, 330, 260},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls = {{D::IDC_INTSTAKE, L"Button", L"整桩间距", kCheck, {7, 7, 60, 12}},
                       {D::IDC_INTERVAL, L"Edit", L"20", kChild | WS_BORDER | WS_TABSTOP, {70, 7, 40, 12}},
                       {D::IDC_SETINTERVAL, L"Button", L"设置间距", kChild | WS_TABSTOP, {114, 7, 44, 12}},
                       {D::IDC_BGZ, L"Button", L"纵断自然标高桩号", kCheck, {7, 22, 100, 12}},
                       {D::IDC_CG, L"Button", L"超高特征桩", kCheck, {7, 37, 100, 12}},
                       {D::IDC_JK, L"Button", L"加宽特征桩", kCheck, {7, 52, 100, 12}},
                       {D::IDC_BGS, L"Button", L"竖曲线特征桩", kCheck, {7, 67, 100, 12}},
                       {D::IDC_JCK, L"Button", L"交叉口桩号", kCheck, {7, 82, 100, 12}},
                       {D::IDC_ZDDATA, L"Button", L"纵断综合文件桩号", kCheck, {7, 97, 100, 12}},
                       {D::IDC_HJD, L"Button", L"平曲线特征桩", kCheck, {7, 112, 100, 12}},
                       {D::IDC_BGHN, L"Button", L"横断自然标高文件桩号", kCheck, {7, 127, 100, 12}},
                       {D::IDC_SQXJMZ, L"Button", L"竖曲线加密桩", kCheck, {7, 142, 100, 12}},
                       {D::IDC_PMDIM, L"Button", L"平面标注桩", kCheck, {7, 157, 100, 12}},
                       {D::IDC_ADDONLY, L"Button", L"仅显示手工添加的桩号", kCheck, {7, 172, 100, 12}},
                       {D::IDC_GRIDPLACE, L"Static", L"", WS_CHILD, {7, 188, 200, 60}},
                       {D::IDC_FILE, L"Edit", L"", kChild | WS_BORDER | ES_READONLY, {7, 240, 200, 12}},
                       {D::IDC_OPEN, L"Button", L"", kChild | WS_TABSTOP | BS_BITMAP, {212, 240, 14, 12}},
                       {D::IDC_SAVE, L"Button", L"", kChild | WS_TABSTOP | BS_BITMAP, {230, 240, 14, 12}},
                       {IDCANCEL, L"Button", L"退出", kChild | WS_TABSTOP, {270, 240, 50, 14}}}}},
});

// The grid item of a data file: its button asks the dialog to browse.
class CFileItem : public CXTPPropertyGridItem {
public:
    // The item keeps a bare pointer to the dialog and the index of its file kind, so the dialog
    // must live as long as the grid's items do.
    CFileItem(const wchar_t* caption, const CString& value, CStakeFileDlg* owner, int kind)
        : CXTPPropertyGridItem(caption, value), m_owner(owner), m_kind(kind) {
        SetFlags(xtpGridItemHasEdit | xtpGridItemHasExpandButton);
    }

protected:
    void OnInplaceButtonDown(CXTPPropertyGridInplaceButton*) override { m_owner->BrowseFile(m_kind); }

private:
    CStakeFileDlg* m_owner;
    int m_kind;
};

struct KindInfo {
    const wchar_t* caption;
    CProjManager::EFileType type;
    const wchar_t* ext;
    const wchar_t* filter;
};
// Indexed by file kind, so the rows must stay in the order of the kind constants. The first row
// has no filter because BrowseFile handles kJd with a dialog of its own and never gets to the
// filter.
const KindInfo kKinds[D::kFileKinds] = {
    {L"Tarvel交点文件", CProjManager::eTjd, L"tjd", L""},
    {L"超高文件", CProjManager::eCg, L"Cg", L"超高文件(*.Cg)|*.Cg|"},
    {L"加宽文件", CProjManager::eJk, L"Jk", L"加宽文件(*.Jk)|*.Jk|"},
    {L"纵断自然标高文件", CProjManager::eBgz, L"Bgz", L"纵断自然标高文件(*.Bgz)|*.Bgz|"},
    {L"纵断设计标高文件", CProjManager::eBgs, L"Bgs", L"纵断设计标高文件(*.Bgs)|*.Bgs|"},
    {L"横断自然标高文件", CProjManager::eBghn, L"Bghn", L"横断自然标高文件(*.Bghn)|*.Bghn|"},
    {L"纵断综合文件", CProjManager::eZdData, L"Zddata", L"纵断综合文件(*.Zddata)|*.Zddata|"},
};

// The options in the order they are stored.
struct StoredOption {
    // The name is the key the value is stored under, so renaming one makes an option saved earlier
    // read as 0.
    const wchar_t* name;
    int D::*member;
};
// The interval sits beside the on/off options because it is an int as well, which lets one loop
// load or save them all.
const StoredOption kStored[] = {
    {L"m_bIsUseIntStake", &D::m_bIsUseIntStake},
    {L"m_bIsUseBgz", &D::m_bIsUseBgz},
    {L"m_bIsUseCg", &D::m_bIsUseCg},
    {L"m_bIsUseJk", &D::m_bIsUseJk},
    {L"m_bIsUseBgs", &D::m_bIsUseBgs},
    {L"m_bIsUseJck", &D::m_bIsUseJck},
    {L"m_bIsUseZdData", &D::m_bIsUseZdData},
    {L"m_bIsUseHjd", &D::m_bIsUseHjd},
    {L"m_bIsUseBghn", &D::m_bIsUseBghn},
    {L"m_bIsSqxjmz", &D::m_bIsSqxjmz},
    {L"m_bIsUsePmdim", &D::m_bIsUsePmdim},
    {L"m_bIsAddOnly", &D::m_bIsAddOnly},
    {L"m_nInterGerStake", &D::m_nInterGerStake},
};

// The option boxes and their options, the only-hand-added one last.
const UINT kOptionIds[] = {D::IDC_INTSTAKE, D::IDC_BGZ,    D::IDC_CG,     D::IDC_JK,
                           D::IDC_BGS,      D::IDC_JCK,    D::IDC_ZDDATA, D::IDC_HJD,
                           D::IDC_BGHN,     D::IDC_SQXJMZ, D::IDC_PMDIM,  D::IDC_ADDONLY};

// An unreadable file and an empty one both give an empty string; DensifyInterval then finds too
// few values and returns 0.
CString FirstLineOf(const CString& path) {
    std::vector<platform::TextLine> lines;
    if (!platform::ReadTextFileLines(platform::MapPath(path.GetString()), lines) || lines.empty())
        return CString();
    return CString(lines[0].text.c_str());
}

} // namespace

// The range entry sends clicks from any button with an id of 1017 to 1197 to one handler, which
// ignores ids without an option. The three single entries stand before it, and as the first match
// wins, those buttons keep their own handlers even if their ids fall in the range.
BEGIN_MESSAGE_MAP(CStakeFileDlg, CAcUiDialog)
ON_BN_CLICKED(CStakeFileDlg::IDC_OPEN, &CStakeFileDlg::OnBtnOpen)
ON_BN_CLICKED(CStakeFileDlg::IDC_SAVE, &CStakeFileDlg::OnBtnSave)
ON_BN_CLICKED(CStakeFileDlg::IDC_SETINTERVAL, &CStakeFileDlg::OnBtnSetInterval)
ON_CONTROL_RANGE(BN_CLICKED, 1017, 1197, &CStakeFileDlg::OnClickOption)
END_MESSAGE_MAP()

CStakeFileDlg::CStakeFileDlg(CWnd* parent, HINSTANCE resources) : CAcUiDialog(IDD, parent, resources) {
    // Options are stored under this dialog name, so a changed name would start again from the
    // defaults.
    SetDialogName(L"LinetypeDesign:CStakeFileDlg");
}

CStakeFileDlg::~CStakeFileDlg() = default;

void CStakeFileDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    // The interval is bound as a control and not as a number, so odd text in the box cannot make
    // the data exchange fail; Rebuild reads the text itself.
    DDX_Control(dx, IDC_INTERVAL, m_interval);
    DDX_Text(dx, IDC_FILE, m_strFile);
    DDX_Check(dx, IDC_INTSTAKE, m_bIsUseIntStake);
    DDX_Check(dx, IDC_BGZ, m_bIsUseBgz);
    DDX_Check(dx, IDC_CG, m_bIsUseCg);
    DDX_Check(dx, IDC_JK, m_bIsUseJk);
    DDX_Check(dx, IDC_BGS, m_bIsUseBgs);
    DDX_Check(dx, IDC_JCK, m_bIsUseJck);
    DDX_Check(dx, IDC_ZDDATA, m_bIsUseZdData);
    DDX_Check(dx, IDC_HJD, m_bIsUseHjd);
    DDX_Check(dx, IDC_BGHN, m_bIsUseBghn);
    DDX_Check(dx, IDC_SQXJMZ, m_bIsSqxjmz);
    DDX_Check(dx, IDC_PMDIM, m_bIsUsePmdim);
    DDX_Check(dx, IDC_ADDONLY, m_bIsAddOnly);
}

BOOL CStakeFileDlg::PreTranslateMessage(MSG* msg) {
    // The tooltip sees mouse messages before the dialog handles them, as it needs them to notice
    // the pointer resting on a box. Messages also arrive before the tooltip window exists, hence
    // the handle test.
    if (msg->message >= WM_MOUSEFIRST && msg->message <= WM_MOUSELAST && m_tips.GetSafeHwnd())
        m_tips.RelayEvent(msg);
    return CAcUiDialog::PreTranslateMessage(msg);
}

BOOL CStakeFileDlg::OnInitDialog() {
    // The base call runs DoDataExchange, which attaches m_interval to its window; the box cannot
    // be written before that.
    CAcUiDialog::OnInitDialog();
    m_interval.SetWindowText(L"20");
    DL::GetMainStake(m_strStakeCode);
    DL::GetCurPrjDir(m_strPrjDir);
    // The chain has to be set before the files are read, since several readers in ReadKind convert
    // their stakes with it.
    m_brokenChain.SetStakeCode(m_strStakeCode);

    CRoadStake road;
    // When the road is not found, the range keeps its initial values and only the data files can
    // widen it.
    if (!m_strStakeCode.IsEmpty() && road.Set(m_strStakeCode, false)) {
        double start = 0, end = 0;
        if (road.GetStakeRange(start, end)) {
            m_dStartStake = start;
            m_dEndStake = end;
        }
    }
    for (int kind = 0; kind < kFileKinds; ++kind) {
        CString path;
        if (!m_strStakeCode.IsEmpty() &&
            CProjManager::GetFilePath(kKinds[kind].type, m_strStakeCode, path, true))
            m_paths[kind] = path;
        // With report on and browse off, a bad kCg or kJk file brings up a message while the
        // dialog opens, but a bad composite file stays quiet.
        if (!m_paths[kind].IsEmpty()) ReadKind(kind, true, false);
    }

    // Stands in for the grid's place if the placeholder control is missing.
    CRect place(0, 0, 300, 100);
    if (CWnd* holder = GetDlgItem(IDC_GRIDPLACE)) {
        // The rectangle comes in screen coordinates and must be turned into the dialog's own
        // before child windows are placed with it.
        holder->GetWindowRect(&place);
        ScreenToClient(&place);
    }
    // The offset gives the grid an id different from the placeholder's, so looking up
    // IDC_GRIDPLACE still finds the placeholder.
    if (m_grid.Create(place, this, IDC_GRIDPLACE + 1000)) {
        m_grid.SetViewDivider(0.4);
        CXTPPropertyGridItem* category = m_grid.AddCategory(L"数据文件");
        for (int kind = 0; kind < kFileKinds; ++kind)
            m_items[kind] =
                category->AddChildItem(new CFileItem(kKinds[kind].caption, m_paths[kind], this, kind));
        category->Expand();
    }
    // The list stands 8 to the right of the grid's place and is 152 wide: with place.right at 400
    // it runs from 408 to 560.
    if (m_stakeList.Create(WS_CHILD | WS_VISIBLE, CRect(place.right + 8, 8, place.right + 160, 300), this,
                           IDC_STAKELIST)) {
        m_stakeList.InitStakeListWnd(true, false);
        m_stakeList.SetStakeCode(m_strStakeCode);
    }
    if (m_tips.Create(this)) {
        m_tips.SetDelayTime(TTDT_INITIAL, 400);
        m_tips.SetDelayTime(TTDT_AUTOPOP, 16960);
        // Each box is registered with an empty text so that SetTip has a tool to update later.
        // IDC_ADDONLY is left out because no tip is ever set for it.
        for (UINT id : {IDC_JK, IDC_CG, IDC_BGHN, IDC_BGS, IDC_BGZ, IDC_JCK, IDC_ZDDATA, IDC_HJD, IDC_PMDIM,
                        IDC_SQXJMZ, IDC_INTSTAKE})
            if (CWnd* box = GetDlgItem(id)) m_tips.AddTool(box, L"");
        if (CWnd* open = GetDlgItem(IDC_OPEN)) m_tips.AddTool(open, L"打开桩号文件");
        if (CWnd* save = GetDlgItem(IDC_SAVE)) m_tips.AddTool(save, L"保存桩号文件");
    }
    // LoadOptions comes first because UpdateData copies the members to the boxes and Rebuild reads
    // the interval back from its box. Rebuild comes last because it needs the list, the tooltips
    // and the file data.
    LoadOptions();
    UpdateData(FALSE);
    EnableOptions();
    Rebuild();
    return TRUE;
}

void CStakeFileDlg::OnCancel() {
    // The template's only closing button is IDCANCEL, so leaving this way is the normal end and
    // the options are stored here. The interval stored is the one last applied by Rebuild, not
    // text typed since.
    SaveOptions();
    CAcUiDialog::OnCancel();
}

void CStakeFileDlg::LoadOptions() {
    for (const auto& option : kStored) {
        CString text;
        GetDialogData(option.name, text);
        // A missing or unreadable setting gives 0, which means off for an option and the default
        // for the interval.
        this->*option.member = KV::SettingInteger(text, 0, GetDialogKey() + L"\\" + option.name);
    }
    // Zero and negative values become 20, and large ones are cut to the maximum afterwards, so a
    // stored -5 gives 20 and not 1.
    if (m_nInterGerStake <= 0) m_nInterGerStake = kDefaultInterval;
    m_nInterGerStake = std::min(m_nInterGerStake, kMaxInterval);
    CString text;
    text.Format(L"%d", m_nInterGerStake);
    // The box must show the loaded value, since Rebuild takes the interval from the box and would
    // otherwise replace it with the "20" set earlier.
    m_interval.SetWindowText(text);
}

// Stores the members as they stand, so a source that TurnOff switched off is also off the next
// time the dialog opens.
void CStakeFileDlg::SaveOptions() {
    for (const auto& option : kStored) {
        CString text;
        text.Format(L"%d", this->*option.member);
        SetDialogData(option.name, text);
    }
}

// Gives the address of the option behind a check box, so callers can read or change it in place.
// UpdateChecks and TurnOff use the result without a null test, so every id in kOptionIds and every
// id given to TurnOff needs a case here.
int* CStakeFileDlg::OptionOf(UINT id) {
    switch (id) {
    case IDC_INTSTAKE:
        return &m_bIsUseIntStake;
    case IDC_BGZ:
        return &m_bIsUseBgz;
    case IDC_CG:
        return &m_bIsUseCg;
    case IDC_JK:
        return &m_bIsUseJk;
    case IDC_BGS:
        return &m_bIsUseBgs;
    case IDC_JCK:
        return &m_bIsUseJck;
    case IDC_ZDDATA:
        return &m_bIsUseZdData;
    case IDC_HJD:
        return &m_bIsUseHjd;
    case IDC_BGHN:
        return &m_bIsUseBghn;
    case IDC_SQXJMZ:
        return &m_bIsSqxjmz;
    case IDC_PMDIM:
        return &m_bIsUsePmdim;
    case IDC_ADDONLY:
        return &m_bIsAddOnly;
    default:
        return nullptr;
    }
}

void CStakeFileDlg::EnableOptions() {
    // The other sources are greyed out while only hand-added stakes are shown, but their values
    // are kept and come back when that option is cleared.
    const bool others = m_bIsAddOnly == 0;
    for (UINT id : kOptionIds)
        if (id != IDC_ADDONLY)
            if (CWnd* box = GetDlgItem(id)) box->EnableWindow(others);
    // The interval box needs both conditions: the other sources allowed and whole stakes switched
    // on.
    m_interval.EnableWindow(others && m_bIsUseIntStake != 0);
}

// Pushes the members to the boxes, so the members decide and a box that a click has already
// changed is put back if the option was refused.
void CStakeFileDlg::UpdateChecks() {
    for (UINT id : kOptionIds)
        CheckDlgButton(id, *OptionOf(id) ? BST_CHECKED : BST_UNCHECKED);
}

// The path can be typed into the grid as well as browsed for, so the grid's text is preferred to
// m_paths and may differ from it until OnClickOption copies it over. Before the grid has items,
// the stored path is used.
CString CStakeFileDlg::GridValue(int kind) const {
    if (!m_items[kind]) return m_paths[kind];
    CString value = m_items[kind]->GetValue();
    return value.Trim();
}

// Does nothing when the control or the tooltip window is absent, so callers need not check.
void CStakeFileDlg::SetTip(UINT id, const wchar_t* text) {
    if (CWnd* box = GetDlgItem(id); box && m_tips.GetSafeHwnd()) m_tips.UpdateTipText(text, box);
}

void CStakeFileDlg::TurnOff(UINT id, int kind, const wchar_t* noFile, const wchar_t* badFile) {
    *OptionOf(id) = 0;
    // The grid's text decides which tip fits: an empty entry means no file was chosen, a filled
    // one that the file gave no data. OnClickOption may have emptied m_paths by then but leaves
    // the grid's text, so the difference is still visible here. A kind of -1 stands for a source
    // without a file and takes noFile.
    SetTip(id, kind >= 0 && !GridValue(kind).IsEmpty() ? badFile : noFile);
}

// The range only grows: 0 to 1000 widened with 200 to 1500 becomes 0 to 1500. Replacing a file
// with a shorter one does not shrink it again.
void CStakeFileDlg::Widen(double start, double end) {
    m_dStartStake = std::min(m_dStartStake, start);
    m_dEndStake = std::max(m_dEndStake, end);
}

// Empties the array that belongs to the kind; Rebuild takes an empty array as a source without
// data.
void CStakeFileDlg::ClearKind(int kind) {
    switch (kind) {
    case kJd:
        m_qxArr.RemoveAll();
        break;
    case kCg:
        m_cgArr.RemoveAll();
        break;
    case kJk:
        m_jkArr.RemoveAll();
        break;
    case kBgz:
        m_bgzArr.RemoveAll();
        break;
    case kBgs:
        m_bgsArr.RemoveAll();
        break;
    case kBghn:
        m_bghArr.RemoveAll();
        break;
    case kZdData:
        m_formations.RemoveAll();
        break;
    default:
        break;
    }
}

// Loads the file in m_paths[kind] into its array and returns whether that worked. The array is
// emptied before the read and again after a failure, so it never holds data of an earlier file or
// half of a bad one. `report` allows the messages for kCg and kJk; the composite file's message
// needs `browse` as well.
bool CStakeFileDlg::ReadKind(int kind, bool report, bool browse) {
    ClearKind(kind);
    const CString& path = m_paths[kind];
    CString header;
    bool ok = false;
    switch (kind) {
    case kJd: {
        CString code;
        ok = HhQx::ReadJdFile(path, m_qxArr, true, code);
        if (ok && m_qxArr.GetSize() > 0) {
            // The end is the first curve's start plus the length of every element of every curve:
            // a start of 100 with elements of 50 and 30, then 20, ends at 200.
            double end = m_qxArr[0].dStartStk;
            for (INT_PTR i = 0; i < m_qxArr.GetSize(); ++i)
                for (INT_PTR j = 0; j < m_qxArr[i].m_qxdyArr.GetSize(); ++j)
                    end += m_qxArr[i].m_qxdyArr[j].L;
            Widen(m_qxArr[0].dStartStk, end);
        }
        break;
    }
    case kCg:
        ok = CgJk::ReadSupFile(path, header, m_cgArr, &m_brokenChain);
        // The range comes from the first start and the last end, so this counts on the records
        // being in stake order.
        if (ok && m_cgArr.GetSize() > 0)
            Widen(m_cgArr[0].m_startStake, m_cgArr[m_cgArr.GetSize() - 1].m_endStake);
        if (!ok && report)
            ::MessageBox(acedGetAcadFrame()->GetSafeHwnd(), L"打开超高文件错误！", kCaption,
                         MB_OK | MB_ICONERROR);
        break;
    case kJk:
        ok = CgJk::ReadWidenFile(path, header, m_jkArr, &m_brokenChain);
        if (ok && m_jkArr.GetSize() > 0)
            Widen(m_jkArr[0].m_startStake, m_jkArr[m_jkArr.GetSize() - 1].m_endStake);
        if (!ok && report)
            ::MessageBox(acedGetAcadFrame()->GetSafeHwnd(), L"打开加宽文件错误！", kCaption,
                         MB_OK | MB_ICONERROR);
        break;
    case kBgz: {
        ZDM::CZdmZrgFile file;
        ok = file.Read(path, &m_brokenChain);
        // Copied whatever the result was; after a failed read the ClearKind at the end empties the
        // array again.
        m_bgzArr.Copy(file.groundPoints);
        if (ok && m_bgzArr.GetSize() > 0) Widen(m_bgzArr[0].stake, m_bgzArr[m_bgzArr.GetSize() - 1].stake);
        break;
    }
    case kBgs: {
        ZDM::CZdmSjgFile file;
        ok = file.Read(path, &m_brokenChain);
        m_bgsArr.Copy(file.gradePoints);
        if (ok && m_bgsArr.GetSize() > 0) Widen(m_bgsArr[0].stake, m_bgsArr[m_bgsArr.GetSize() - 1].stake);
        break;
    }
    case kBghn:
        ok = Bghn::ReadBghnFile(path, m_bghArr, nullptr);
        if (ok && m_bghArr.GetSize() > 0) Widen(m_bghArr[0].m_dZh, m_bghArr[m_bghArr.GetSize() - 1].m_dZh);
        break;
    case kZdData: {
        ZDM::CXMLReadDZGZ composite;
        ok = composite.ReadFile(path, nullptr);
        if (ok) m_formations.Copy(composite.m_formations);
        if (ok && m_formations.GetSize() > 0)
            Widen(m_formations[0].m_startStake, m_formations[m_formations.GetSize() - 1].m_endStake);
        // Only a file the user has just browsed for gets this long message; OnClickOption shows a
        // shorter one of its own.
        if (!ok && report && browse)
            MessageBox(
                L"打开纵断综合文件错误。\t\t\t\t\t\t\t\t\t\t  \n\n请检查文件是否存在以及文件格式是否正确。"
                L"\t\t\t\t\t\t\t\t\t\t  "
                L"\n\n计算将会继续，但是纵断综合文件中定义的构造物所占的土方将不会被扣除。",
                kCaption, MB_OK | MB_ICONINFORMATION);
        break;
    }
    default:
        break;
    }
    if (!ok) ClearKind(kind);
    return ok;
}

// Fills the list again from every option that is on. Most blocks have the same shape: add the
// stakes, and if the source's array is empty, call TurnOff, which clears the option and explains
// why in the tip. The option members can therefore change during this call.
void CStakeFileDlg::Rebuild() {
    m_stakeList.Clear();
    // The range must be up to date first; it also bounds the whole stakes and selects the vertical
    // curves to densify.
    m_stakeList.SetStkRange(m_dStartStake, m_dEndStake);
    const CString app = L"DOZI_" + m_strStakeCode;

    if (m_bIsUseBghn) {
        for (INT_PTR i = 0; i < m_bghArr.GetSize(); ++i)
            m_stakeList.Add(m_bghArr[i].m_dZh);
        if (m_bghArr.GetSize() == 0)
            TurnOff(IDC_BGHN, kBghn, L"没有横断自然标高文件，不能计算横断自然标高桩号。\n请选择文件。",
                    L"横断自然标高文件路径错误，请检查。");
    }
    if (m_bIsUseBgs) {
        ZDM::CZdmSjgFile profile(m_bgsArr);
        const INT_PTR n = m_bgsArr.GetSize();
        for (INT_PTR i = 0; i < n; ++i) {
            m_stakeList.Add(m_bgsArr[i].stake);
            double before = 0, after = 0;
            // The first and last grade points have no neighbour on one side and so no vertical
            // curve; only their own stake goes in. An inner point at 500 with 40 before and 60
            // after adds 500, 460 and 560.
            if (i > 0 && i + 1 < n && profile.BgsGetVCurveLen(static_cast<int>(i), before, after)) {
                m_stakeList.Add(m_bgsArr[i].stake - before);
                m_stakeList.Add(m_bgsArr[i].stake + after);
            }
        }
        if (n == 0)
            TurnOff(IDC_BGS, kBgs, L"没有纵断设计标高文件，不能计算竖曲线特征桩。\n请选择文件。",
                    L"纵断设计标高文件路径错误，请检查。");
    }
    if (m_bIsUseBgz) {
        for (INT_PTR i = 0; i < m_bgzArr.GetSize(); ++i)
            m_stakeList.Add(m_bgzArr[i].stake);
        if (m_bgzArr.GetSize() == 0)
            TurnOff(IDC_BGZ, kBgz, L"没有纵断自然标高文件，不能计算纵断自然标高桩号。\n请选择文件。",
                    L"纵断自然标高文件路径错误，请检查。");
    }
    if (m_bIsUseCg) {
        for (INT_PTR i = 0; i < m_cgArr.GetSize(); ++i) {
            m_stakeList.Add(m_cgArr[i].m_startStake);
            m_stakeList.Add(m_cgArr[i].m_endStake);
        }
        if (m_cgArr.GetSize() == 0)
            TurnOff(IDC_CG, kCg, L"没有超高文件，不能计算超高特征桩。\n请选择文件。",
                    L"超高文件路径错误，请检查。");
    }
    if (m_bIsUseJk) {
        for (INT_PTR i = 0; i < m_jkArr.GetSize(); ++i) {
            m_stakeList.Add(m_jkArr[i].m_startStake);
            m_stakeList.Add(m_jkArr[i].m_endStake);
        }
        if (m_jkArr.GetSize() == 0)
            TurnOff(IDC_JK, kJk, L"没有加宽文件，不能计算加宽特征桩。\n请选择文件。",
                    L"加宽文件路径错误，请检查。");
    }
    if (m_bIsUseJck) {
        CRoadStake road;
        // Crossings come from the road itself and not from a file, so the option goes off only
        // when the road cannot be set. A road without crossings adds nothing and leaves it on.
        if (!m_strStakeCode.IsEmpty() && road.Set(m_strStakeCode, false)) {
            CArray<double, double> stakes;
            road.GetCrossZhArr(stakes);
            for (INT_PTR i = 0; i < stakes.GetSize(); ++i)
                m_stakeList.Add(stakes[i]);
        } else {
            TurnOff(IDC_JCK, -1, L"没有搜索到交叉口。", L"没有搜索到交叉口。");
        }
    }
    if (m_bIsUseZdData) {
        for (INT_PTR i = 0; i < m_formations.GetSize(); ++i) {
            m_stakeList.Add(m_formations[i].m_startStake);
            m_stakeList.Add(m_formations[i].m_endStake);
        }
        if (m_formations.GetSize() == 0)
            TurnOff(IDC_ZDDATA, kZdData, L"没有纵断综合文件，不能计算纵断综合文件桩号。\n请选择文件。",
                    L"纵断综合文件路径错误，请检查。");
    }
    if (m_bIsUseHjd) {
        CArray<double, double> stakes;
        // The drawing's centre line comes first; the intersection-point file is used only when
        // this gives no stakes.
        if (!m_strStakeCode.IsEmpty()) CRoadStake::GetPQXZhArr(app, stakes);
        if (stakes.GetSize() == 0) {
            // The main points from the intersection-point data.
            for (INT_PTR i = 0; i < m_qxArr.GetSize(); ++i) {
                double running = m_qxArr[i].dStartStk;
                const auto& elements = m_qxArr[i].m_qxdyArr;
                for (INT_PTR j = 0; j < elements.GetSize(); ++j) {
                    // Elements of type 0 only move the running stake on; the others add both their
                    // ends, and type 1 its middle too. From 100, a type 0 element of 50 and a type
                    // 1 element of 80 add 150, 190 and 230.
                    if (elements[j].nType != 0) {
                        stakes.Add(running);
                        if (elements[j].nType == 1) stakes.Add(running + elements[j].L / 2.0);
                        running += elements[j].L;
                        stakes.Add(running);
                    } else {
                        running += elements[j].L;
                    }
                }
                // The curve's end is added even when its last element is of type 0 and added
                // nothing itself.
                stakes.Add(running);
            }
        }
        // Tested after both sources, so the option goes off only if neither the drawing nor the
        // file gave a stake.
        if (stakes.GetSize() == 0) {
            TurnOff(IDC_HJD, kJd,
                    L"图中没有道路中心线，且没有Tarvel交点文件，不能计算平曲线特征桩。\n请选择文件。",
                    L"图上没有道路中心线，且Tarvel交点文件路径错误，请检查。");
        } else {
            for (INT_PTR i = 0; i < stakes.GetSize(); ++i)
                m_stakeList.Add(stakes[i]);
            // The ends of the road's range go in with the main points, but only when there are
            // main points.
            m_stakeList.Add(m_dStartStake);
            m_stakeList.Add(m_dEndStake);
        }
    }
    if (m_bIsUseIntStake) {
        CString text;
        m_interval.GetWindowText(text);
        // The box may hold anything typed: text that is no whole number keeps
        // the interval, which is kept in its range so that the stakes end.
        int interval = m_nInterGerStake;
        ui::ReadTypedInteger(text.Trim(), interval);
        interval = std::clamp(interval, kMinInterval, kMaxInterval);
        // Kept as a member so that SaveOptions stores the interval in use.
        m_nInterGerStake = interval;
        // A range whose start lies past its end gives no whole stakes; the interval has been taken
        // over all the same.
        if (m_dStartStake <= m_dEndStake) {
            CArray<double, double> stakes;
            CRoadStake::GetIntZhArr(m_dStartStake, m_dEndStake, stakes, interval, &m_brokenChain);
            for (INT_PTR i = 0; i < stakes.GetSize(); ++i)
                m_stakeList.Add(stakes[i]);
        }
    }
    if (m_bIsSqxjmz) {
        const double step = DensifyInterval();
        // Without a usable interval nothing is added, yet the option stays on, as no data file is
        // to blame.
        if (step > kNoneBelow) {
            ZDM::CZdmSjgFile profile;
            // The profile is read from its file here, so this option works without m_bgsArr having
            // been filled.
            const bool read = !m_paths[kBgs].IsEmpty() && profile.Read(m_paths[kBgs], &m_brokenChain);
            if (!read || profile.gradePoints.GetSize() == 0) {
                TurnOff(IDC_SQXJMZ, kBgs, L"没有纵断设计标高文件，不能计算竖曲线加密桩。\n请选择文件。",
                        L"纵断设计标高文件路径错误，请检查。");
            } else {
                for (INT_PTR i = 0; i < profile.gradePoints.GetSize(); ++i) {
                    const ZDM::CBgsData& point = profile.gradePoints[i];
                    // Points outside the range are passed over, and so are those with a radius
                    // under 0.001, which have no curve to densify.
                    if (point.stake < m_dStartStake || point.stake > m_dEndStake || point.radius < kNoneBelow)
                        continue;
                    // Both ends start at the point itself, so they hold a defined value whatever
                    // BgsGetRange does with them.
                    double from = point.stake, to = point.stake;
                    profile.BgsGetRange(static_cast<int>(i), from, to);
                    CArray<double, double> stakes;
                    CRoadStake::GetIntZhArr(from, to, stakes, step, &m_brokenChain);
                    for (INT_PTR j = 0; j < stakes.GetSize(); ++j)
                        m_stakeList.Add(stakes[j]);
                }
            }
        }
    }
    if (m_bIsUsePmdim) {
        CStringArray texts;
        // The labels are looked up in the drawing by stake code, so there is no file to name and
        // both tips passed to TurnOff are the same.
        if (!m_strStakeCode.IsEmpty() && CRoadStake::GetPMDimZH(m_strStakeCode, texts) &&
            texts.GetSize() > 0) {
            // The drawing's stake labels as the suite wrote them.
            for (INT_PTR i = 0; i < texts.GetSize(); ++i) {
                double stake = 0;
                // A label that is not a plain number is left out without a message.
                if (KV::ReadPlainNumber(texts[i], stake)) m_stakeList.Add(stake);
            }
        } else {
            TurnOff(IDC_PMDIM, -1, L"图中没有道路或者没有标注桩号，不能计算平面标注桩。",
                    L"图中没有道路或者没有标注桩号，不能计算平面标注桩。");
        }
    }
    // Comes after the sources, so what they added is dropped again, while the options they
    // switched off and the interval they set remain in effect.
    if (m_bIsAddOnly) {
        m_stakeList.Clear();
        m_stakeList.ShowUserAdd();
    } else {
        m_stakeList.ShowData();
    }
    // Must come last: TurnOff changes only the members, and the boxes would still show the sources
    // as ticked.
    UpdateChecks();
}

// Reads the densification interval from the first line of a settings file, looking in the user's
// folder, then the system folder, then the installation. Every failure returns 0, which Rebuild
// takes as no densification.
double CStakeFileDlg::DensifyInterval() {
    if (!g_pVorlAppInfo) return 0;
    CString user, sys;
    user.Format(L"%s\\kvvrzdbt.dat", g_pVorlAppInfo->UserSettingsDir());
    sys.Format(L"%s\\kvvrzdbt.dat", g_pVorlAppInfo->SysSettingsDir());
    CString path = KV::IsExist(user) ? user : (KV::IsExist(sys) ? sys : CString());
    if (path.IsEmpty()) {
        CString install;
        install.Format(L"%s\\sys\\kvvrzdbt.dat", g_pVorlAppInfo->Location());
        // The installed file is not read in place but copied to the system folder, where later
        // calls find it. If the copy fails there is no interval.
        if (!KV::IsExist(install) || !::CopyFile(install, sys, FALSE)) return 0;
        path = sys;
    }
    CStringArray values;
    CString line = FirstLineOf(path);
    int start = 0;
    // Tokenize sets `start` to -1 when no token is left, which ends the loop; runs of blanks and
    // tabs count as one separator.
    for (CString token = line.Tokenize(L" \t\r\n", start); start >= 0;
         token = line.Tokenize(L" \t\r\n", start))
        values.Add(token);
    // The interval is the seventh value, so a line with six values or fewer gives 0.
    if (values.GetSize() < 7) return 0;
    return KV::SettingNumber(values[6], 0, path);
}

void CStakeFileDlg::OnClickOption(UINT id) {
    int* option = OptionOf(id);
    // The message map sends a whole range of ids here, and those that are not option boxes stop at
    // this point.
    if (!option) return;
    int kind = -1;
    switch (id) {
    case IDC_CG:
        kind = kCg;
        break;
    case IDC_JK:
        kind = kJk;
        break;
    case IDC_BGZ:
        kind = kBgz;
        break;
    // Both options draw on the design profile, so a click on either reads the same file again.
    case IDC_BGS:
    case IDC_SQXJMZ:
        kind = kBgs;
        break;
    case IDC_ZDDATA:
        kind = kZdData;
        break;
    case IDC_HJD:
        kind = kJd;
        break;
    case IDC_BGHN:
        kind = kBghn;
        break;
    default:
        break;
    }
    if (id == IDC_INTSTAKE) {
        // Switching off always works; switching on first needs the road to be found in the
        // drawing, because whole stakes are laid out along it.
        if (m_bIsUseIntStake) {
            m_bIsUseIntStake = 0;
        } else {
            CRoadStake road;
            if (m_strStakeCode.IsEmpty() || !road.Set(m_strStakeCode, false)) {
                SetTip(IDC_INTSTAKE, L"图面搜索道路失败。");
                // The option was not changed, so this takes back a tick the click may have left in
                // the box.
                UpdateChecks();
                EnableOptions();
                return;
            }
            m_bIsUseIntStake = 1;
        }
        EnableOptions();
        Rebuild();
        return;
    }
    *option = *option ? 0 : 1;
    if (id == IDC_ADDONLY) {
        EnableOptions();
        Rebuild();
        return;
    }
    // Crossings and plan labels have no data file, so there is nothing to load before the list is
    // filled again.
    if (kind < 0) {
        Rebuild();
        return;
    }
    // Takes over a path typed into the grid. This happens when a box is cleared as well as when it
    // is ticked, so the file is read again either way.
    m_paths[kind] = GridValue(kind);
    if (!KV::IsExist(m_paths[kind])) {
        ClearKind(kind);
        // Only the stored path is emptied. The text stays in the grid, where TurnOff finds it
        // during Rebuild and chooses the tip for a wrong path.
        m_paths[kind].Empty();
        Rebuild();
        return;
    }
    // These two kinds show their error inside ReadKind; the composite file's message follows
    // below.
    const bool report = kind == kCg || kind == kJk;
    if (ReadKind(kind, report, false)) {
        Rebuild();
        return;
    }
    if (kind == kZdData) MessageBox(L"打开纵断综合文件错误。", kCaption, MB_OK | MB_ICONINFORMATION);
    if (kind == kBghn) return; // the list stays as it was
    *option = 0;
    // Rebuild is not run after a failed read, so the list keeps its stakes and only the box is set
    // back.
    UpdateChecks();
}

void CStakeFileDlg::OnBtnSetInterval() {
    // Rebuild reads the interval box itself, so the button has nothing to hand over.
    Rebuild();
}

void CStakeFileDlg::BrowseFile(int kind) {
    // The kind indexes m_paths, m_items and kKinds below, so a value outside them must stop here.
    if (kind < 0 || kind >= kFileKinds) return;
    if (kind == kJd) {
        CString path, code;
        CArray<HhQx::CQxData, const HhQx::CQxData&> curves;
        // This dialog returns the curves already read, so kJd needs no call to ReadKind;
        // cancelling leaves the old path and curves in place.
        if (!HhQx::FileDlgGetQxData(path, curves, code, this)) return;
        m_paths[kJd] = path;
        if (m_items[kJd]) m_items[kJd]->SetValue(path);
        m_qxArr.Copy(curves);
        if (m_qxArr.GetSize() > 0) Widen(m_qxArr[0].dStartStk, m_qxArr[m_qxArr.GetSize() - 1].GetEndStake());
        return;
    }
    CFileDialog dialog(TRUE, kKinds[kind].ext, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                       kKinds[kind].filter, this);
    // The dialog keeps only the pointer, so the string must stay unchanged until DoModal returns;
    // a member does.
    dialog.m_ofn.lpstrInitialDir = m_strPrjDir.GetString();
    if (dialog.DoModal() != IDOK) return;
    m_paths[kind] = dialog.GetPathName();
    if (m_items[kind]) m_items[kind]->SetValue(m_paths[kind]);
    // The old data goes as soon as another file is chosen, so the array cannot belong to a path
    // that is no longer shown.
    ClearKind(kind);
    if (!KV::IsExist(m_paths[kind])) {
        m_paths[kind].Empty();
        return;
    }
    // The data is loaded but the list is not filled again here; the new stakes appear at the next
    // Rebuild, for example from the interval button.
    ReadKind(kind, true, true);
}

void CStakeFileDlg::OnBtnSave() {
    const int count = m_stakeList.Count();
    // Checked before the file dialog opens, so an empty list can never overwrite an existing file.
    if (count <= 0) {
        MessageBox(L"桩号列表为空，不能保存文件！", kCaption, MB_OK | MB_ICONERROR);
        return;
    }
    routeplan::StakeArray stakes;
    // The list's own content is saved, not a fresh calculation, so stakes opened from a file are
    // written as they are listed.
    for (int i = 0; i < count; ++i)
        stakes.Add(m_stakeList.GetAt(i));
    CStringArray lines;
    routeplan::StakeListLines(stakes, m_brokenChain, lines);
    // The preset name is the stake code only when it is a plain file name.
    const CString name = routeplan::StakeCodeFileName(m_strStakeCode);
    CFileDialog dialog(FALSE, L"sl", name.IsEmpty() ? nullptr : name.GetString(),
                       OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, L"桩号文件(*.sl)|*.sl|所有文件 (*.*)|*.*|",
                       this);
    dialog.m_ofn.lpstrInitialDir = m_strPrjDir.GetString();
    if (dialog.DoModal() != IDOK) return;
    const CString path = dialog.GetPathName();
    if (!routeplan::WriteStakeListFile(path, lines)) {
        // The failure is shown in the file box instead of a path; no project entry is made for it.
        m_strFile = L" 生成失败！";
        SetDlgItemText(IDC_FILE, m_strFile);
        return;
    }
    m_strFile = path;
    SetDlgItemText(IDC_FILE, m_strFile);
    // The project's stake list path is set only when FileExist finds none, so saving a copy
    // elsewhere does not redirect the project. The saved file is added to the project either way.
    if (!CProjManager::FileExist(CProjManager::eSl, m_strStakeCode))
        CProjManager::SetFilePath(CProjManager::eSl, m_strStakeCode, path);
    DL::AddToProject(path);
}

void CStakeFileDlg::OnBtnOpen() {
    const CString name = routeplan::StakeCodeFileName(m_strStakeCode);
    CFileDialog dialog(TRUE, L"sl", name.IsEmpty() ? nullptr : name.GetString(),
                       OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, L"桩号文件(*.sl)|*.sl|", this);
    dialog.m_ofn.lpstrInitialDir = m_strPrjDir.GetString();
    if (dialog.DoModal() != IDOK) return;
    const CString path = dialog.GetPathName();
    routeplan::StakeArray stakes;
    int skipped = 0;
    // The list is cleared only after a successful read, so an unreadable file leaves the current
    // stakes as they were.
    if (!routeplan::ReadStakeListFile(path, m_brokenChain, stakes, skipped)) return;
    m_stakeList.Clear();
    // The opened stakes replace the list but leave the options alone, so the next Rebuild puts the
    // calculated stakes back in their place.
    for (INT_PTR i = 0; i < stakes.GetSize(); ++i)
        m_stakeList.Add(stakes[i]);
    // Skipped lines do not stop the file from opening; their number is printed on the command
    // line.
    if (skipped > 0) acutPrintf(L"\n桩号文件中有%d行不是本道路的桩号，已跳过。", skipped);
    m_stakeList.ShowData();
    m_strFile = path;
    SetDlgItemText(IDC_FILE, m_strFile);
}
