/*
 * Runs the cross-section form dialog: a list of stakes, and for the selected stake a table of
 * boards with a picture. Each form is stored under the row's stake text and its flag, 0 for the
 * first row with a stake and 1 for a repeated one. m_curSes is the working copy: ListToSes fills
 * it from the table, SesToList shows it, StoreCurSes puts it back under m_strCurStake. Code that
 * replaces rows or stored forms must store the shown form first if it is to be kept, then empty
 * m_strCurStake, or SelectStakeRow would write the old table over the new data.
 */
#include "routeplan/sectionforms/formdialog.h"

#include "routeplan/sectionforms/boarddefaults.h"
#include "routeplan/sectionforms/crossrangerows.h"
#include "routeplan/sectionforms/formroad.h"
#include "routeplan/sectionforms/roadpreview.h"
#include "routeplan/stakelists/slfile.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/model/stationjig.h"
#include "roadcore/sectiondata/boardtypes.h"
#include "roadcore/sectiondata/hdmfile.h"
#include "roadcore/sectiondata/transectionextract.h"
#include "roadcore/update/dynupdate.h"

#include "roadstore/projmanager.h"
#include "roadstore/superedit.h"

#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"

#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ed/aced.h"
#include "ui/commdlg.h"
#include "ui/dialog.h"
#include "ui/menu.h"
#include "win/msgbox.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace {

constexpr const wchar_t* kCaption = L"Tarvel提示";
constexpr const wchar_t* kDialogName = L"LinetypeDesign:CHdmXsDlg";
using namespace platform::dialogstyle;
constexpr DWORD kCellClickEdits = 5;
// ShowRange uses these two limits when there is no road, so that range checks let ordinary stakes
// pass.
constexpr double kNoStart = -99999999.0;
constexpr double kNoEnd = 99999999.0;
constexpr const wchar_t* kExtractFailed = L"自动提取横断发生错误，请检查道路实体!";
constexpr const wchar_t* kBdmFilter = L"标准横断面数据文件(*.bdm)|*.bdm|";
constexpr const wchar_t* kBdmName = L"bzhd001.bdm";
using Dlg = CHdmXsDlg;

// The template order matters to DDX_Radio: WS_GROUP on 扣除 starts the group counted as 0, 1, 2 in
// m_radioCross, and WS_GROUP on 左板块 ends it. Without the second one the side buttons would be
// counted as choices 3 and 4. The side buttons start disabled and are switched on by SesToList or
// OnSymmetric when the form is not symmetric.
const platform::ResourceRegistration kResources({
    .dialogs =
        {{.id = Dlg::IDD,
          .caption = L"横断面形式",
          .style = kModal,
          .rect = {0, 0, 436, 314},
          .fontName = L"宋体",
          .fontSize = 9,
          .controls =
              {{Dlg::IDC_STAKE_CODE, L"Edit", L"", kChild | WS_BORDER | ES_READONLY, {50, 7, 60, 14}},
               {Dlg::IDC_STAKE_RANGE, L"Edit", L"", kChild | WS_BORDER | ES_READONLY, {160, 7, 120, 14}},
               {Dlg::IDC_CROSS_CUT,
                L"Button",
                L"扣除",
                kChild | BS_AUTORADIOBUTTON | WS_GROUP,
                {7, 26, 40, 10}},
               {Dlg::IDC_CROSS_SAME, L"Button", L"同道路段", kChild | BS_AUTORADIOBUTTON, {50, 26, 50, 10}},
               {Dlg::IDC_CROSS_SAMPLE, L"Button", L"采样", kChild | BS_AUTORADIOBUTTON, {105, 26, 40, 10}},
               {Dlg::IDC_CROSS_SET, L"Button", L"设置...", kChild | WS_TABSTOP, {150, 24, 40, 14}},
               {Dlg::IDC_STAKE_LIST,
                L"SysListView32",
                L"",
                kChild | LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP,
                {7, 42, 130, 200}},
               {Dlg::IDC_OPEN_STAKES, L"Button", L"打开桩号文件", kChild | WS_TABSTOP, {7, 246, 62, 14}},
               {Dlg::IDC_PICK_STAKES, L"Button", L"图面点取桩号", kChild | WS_TABSTOP, {72, 246, 62, 14}},
               {Dlg::IDC_LAYOUT,
                L"ComboBox",
                L"",
                kChild | CBS_DROPDOWNLIST | WS_TABSTOP,
                {190, 42, 80, 100}},
               {Dlg::IDC_IMPORT_BK, L"Button", L"导入", kChild | WS_TABSTOP, {275, 42, 35, 14}},
               {Dlg::IDC_EXPORT_BK, L"Button", L"导出", kChild | WS_TABSTOP, {312, 42, 35, 14}},
               {Dlg::IDC_DEFAULTS, L"Button", L"缺省数据设置...", kChild | WS_TABSTOP, {350, 42, 78, 14}},
               {Dlg::IDC_LEFT_SIDE,
                L"Button",
                L"左板块",
                kChild | BS_AUTORADIOBUTTON | WS_GROUP | WS_DISABLED,
                {145, 62, 40, 10}},
               {Dlg::IDC_RIGHT_SIDE,
                L"Button",
                L"右板块",
                kChild | BS_AUTORADIOBUTTON | WS_DISABLED,
                {190, 62, 40, 10}},
               {Dlg::IDC_SYMMETRIC, L"Button", L"左右对称", kChild | BS_AUTOCHECKBOX, {240, 62, 50, 10}},
               {Dlg::IDC_BOARD_LIST,
                L"SysListView32",
                L"",
                kChild | LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP,
                {145, 76, 283, 90}},
               {Dlg::IDC_PICTURE, L"Static", L"", kChild | WS_BORDER, {145, 170, 283, 70}},
               {Dlg::IDC_HDM_PATH, L"Edit", L"", kChild | WS_BORDER | ES_AUTOHSCROLL, {145, 250, 200, 14}},
               {Dlg::IDC_HDM_BROWSE, L"Button", L"...", kChild | WS_TABSTOP, {348, 250, 16, 14}},
               {Dlg::IDC_UPDATE, L"Button", L"关联更新", kChild | BS_AUTOCHECKBOX, {368, 252, 40, 10}},
               {Dlg::IDC_UPDATE_SET, L"Button", L"设置", kChild | WS_TABSTOP, {408, 250, 22, 14}},
               {Dlg::IDC_EXTRACT_LIST, L"Button", L"批量提取", kChild | WS_TABSTOP, {7, 293, 45, 14}},
               {Dlg::IDC_EXTRACT_AUTO, L"Button", L"自动提取", kChild | WS_TABSTOP, {55, 293, 45, 14}},
               {Dlg::IDC_EXTRACT_PART, L"Button", L"局部提取", kChild | WS_TABSTOP, {103, 293, 45, 14}},
               {Dlg::IDC_PREVIEW, L"Button", L"预览", kChild | WS_TABSTOP, {151, 293, 45, 14}},
               {Dlg::IDC_SAVE, L"Button", L"保存", kChild | WS_TABSTOP, {280, 293, 45, 14}},
               {Dlg::IDC_READ, L"Button", L"读入", kChild | WS_TABSTOP, {328, 293, 45, 14}},
               {IDCANCEL, L"Button", L"退出", kChild | WS_TABSTOP, {376, 293, 45, 14}}}}},
});

// The board table's columns: full mode, and short mode.
struct Column {
    const wchar_t* name;
    int width;
};
// The column numbers are repeated in SetBoardRow, BoardRowCells, ListToSes and OnBoardEndEdit.
// Short mode drops layer thickness and kerb width, which moves kerb height from column 6 to 4 and
// widening from column 7 to 5.
const Column kFullColumns[] = {{L"板块类型", 60}, {L"宽度m", 50},   {L"坡度%", 50},   {L"坡型", 50},
                               {L"层厚m", 50},    {L"道牙宽m", 65}, {L"道牙高m", 65}, {L"加宽", 50}};
const Column kShortColumns[] = {{L"板块类型", 60}, {L"宽度m", 50},   {L"坡度%", 50},
                                {L"坡型", 50},     {L"道牙高m", 65}, {L"加宽", 50}};

// The table is also where ListToSes reads values from, so these three decimals limit what is
// stored: a width of 3.7504 becomes 3.750 once its form has been shown.
CString Number(double value) {
    CString text;
    text.Format(L"%.3f", value);
    return text;
}

// The length test comes first, so a path shorter than the ending is simply no match.
bool EndsWithNoCase(const CString& text, const wchar_t* tail) {
    const int n = static_cast<int>(wcslen(tail));
    return text.GetLength() >= n && text.Right(n).CompareNoCase(tail) == 0;
}

CString ProjectFolder() {
    return g_pVorlAppInfo != nullptr ? CString(g_pVorlAppInfo->CurPrjDir()) : CString();
}

// An extraction for the dialog's road, ranges and default boards.
class FormExtract : public CTransectionExtract {
public:
    // Hands over the dialog's present junction ranges and default boards, so the object has to be
    // made after those were last changed.
    explicit FormExtract(const CHdmXsForms& forms) : CTransectionExtract(forms.m_strStakeCode) {
        SetCrossData(forms.m_arrCross);
        SetDefaultBlockData(forms.m_arrDefBlk);
        SetShowProgress(true);
    }
};

} // namespace

// Refuses empty names, the two dot names, control characters, and the separators and wildcards of
// Windows paths. InitSesData depends on it: a stake code such as "..\a" would otherwise lead out
// of the project folder when it is put into a path.
bool IsPlainFileName(const CString& name) {
    if (name.IsEmpty() || name == L"." || name == L"..") return false;
    for (int i = 0; i < name.GetLength(); ++i) {
        const wchar_t c = name[i];
        if (c < 0x20 || wcschr(L"\\/:*?\"<>|", c) != nullptr) return false;
    }
    return true;
}

// Looks at the text behind the last dot. "road" becomes "road.hdm", "road.HDM" stays as it is, and
// "road.txt" becomes "road.txt.hdm", since another ending is kept and not replaced. A dot in a
// folder name does no harm: for "v1.2\road" the tail is "2\road", so the ending is added.
CString HdmSavePath(const CString& text) {
    CString path = text;
    path.Trim();
    const int dot = path.ReverseFind(L'.');
    if (dot < 0 || path.Mid(dot + 1).CompareNoCase(L"hdm") != 0) path += L".hdm";
    return path;
}

BEGIN_MESSAGE_MAP(CHdmXsDlg, CAcUiDialog)
ON_WM_CONTEXTMENU()
ON_NOTIFY(LVN_ENDLABELEDIT, IDC_STAKE_LIST, &CHdmXsDlg::OnStakeEndEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, IDC_BOARD_LIST, &CHdmXsDlg::OnBoardEndEdit)
ON_BN_CLICKED(IDC_SAVE, &CHdmXsDlg::OnSave)
ON_BN_CLICKED(IDC_READ, &CHdmXsDlg::OnRead)
ON_BN_CLICKED(IDC_PREVIEW, &CHdmXsDlg::OnPreview)
ON_BN_CLICKED(IDC_SYMMETRIC, &CHdmXsDlg::OnSymmetric)
ON_CBN_SELCHANGE(IDC_LAYOUT, &CHdmXsDlg::OnLayout)
ON_BN_CLICKED(IDC_CROSS_SET, &CHdmXsDlg::OnCrossRanges)
ON_BN_CLICKED(IDC_CROSS_CUT, &CHdmXsDlg::OnCrossMode)
ON_BN_CLICKED(IDC_CROSS_SAME, &CHdmXsDlg::OnCrossMode)
ON_BN_CLICKED(IDC_CROSS_SAMPLE, &CHdmXsDlg::OnCrossMode)
ON_BN_CLICKED(IDC_DEFAULTS, &CHdmXsDlg::OnDefaults)
ON_BN_CLICKED(IDC_EXPORT_BK, &CHdmXsDlg::ExportBkFile)
ON_BN_CLICKED(IDC_IMPORT_BK, &CHdmXsDlg::ImportBkFile)
ON_BN_CLICKED(IDC_HDM_BROWSE, &CHdmXsDlg::OnBrowseHdm)
ON_BN_CLICKED(IDC_UPDATE, &CHdmXsDlg::OnUpdateCheck)
ON_BN_CLICKED(IDC_UPDATE_SET, &CHdmXsDlg::OnUpdateSettings)
ON_BN_CLICKED(IDC_EXTRACT_AUTO, &CHdmXsDlg::OnAutoExtract)
ON_BN_CLICKED(IDC_EXTRACT_LIST, &CHdmXsDlg::OnExtractList)
ON_BN_CLICKED(IDC_EXTRACT_PART, &CHdmXsDlg::OnExtractStretch)
ON_BN_CLICKED(IDC_PICK_STAKES, &CHdmXsDlg::OnPickStakes)
ON_BN_CLICKED(IDC_OPEN_STAKES, &CHdmXsDlg::OnOpenStakeFile)
END_MESSAGE_MAP()

CHdmXsDlg::CHdmXsDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources), m_dynUpdate(std::make_unique<CDynUpdate>()) {}

// Defined here, where dynupdate.h is included, because the unique_ptr needs the complete
// CDynUpdate type to delete it.
CHdmXsDlg::~CHdmXsDlg() = default;

// The side buttons and the layout box are not exchanged here. OnCommand and OnLayout read them
// directly, and SesToList sets the layout box and the symmetry check, so UpdateData does not move
// the board side.
void CHdmXsDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_STAKE_LIST, m_listStake);
    DDX_Control(dx, IDC_BOARD_LIST, m_listBoard);
    DDX_Control(dx, IDC_PICTURE, m_picture);
    DDX_Text(dx, IDC_HDM_PATH, m_strHdmField);
    DDX_Check(dx, IDC_SYMMETRIC, m_bSymmetric);
    DDX_Check(dx, IDC_UPDATE, m_bCheckUpdata);
    DDX_Radio(dx, IDC_CROSS_CUT, m_radioCross);
}

// --- opening ----------------------------------------------------------------

BOOL CHdmXsDlg::OnInitDialog() {
    SetDialogName(kDialogName);
    CAcUiDialog::OnInitDialog();
    DWORD stored = 0;
    // A stored value above 2 matches none of the three radio buttons and is ignored. This has to
    // precede InitCrossRanges, which copies the mode into each range.
    if (GetDialogData(L"m_radioCross", stored) && stored <= 2) m_radioCross = static_cast<int>(stored);
    if (GetDialogData(L"m_bCheckUpdata", stored)) m_bCheckUpdata = stored != 0 ? 1 : 0;
    // Picking stakes and extracting forms from the list or automatically work on the drawn road,
    // so these buttons need at least one road entity.
    const bool road = m_roadEnt[0] != 0 || m_roadEnt[1] != 0;
    for (int id : {IDC_PICK_STAKES, IDC_EXTRACT_LIST, IDC_EXTRACT_AUTO})
        if (CWnd* w = GetDlgItem(id)) w->EnableWindow(road);
    m_dynUpdate->GetDynUpdateContent(CDynUpdate::eBiaoZhunHengDuan, m_strStakeCode);
    // The list columns.
    m_listStake.SetKVListCtrlStyle(kCellClickEdits);
    m_listStake.SetExtendedStyle(m_listStake.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_listStake.EnableSort(0);
    m_listStake.InsertColumn(0, L"桩号", LVCFMT_LEFT, 70);
    m_listStake.InsertColumn(1, L"突变", LVCFMT_LEFT, 50);
    // Column 1 is worked out by NormalizeStakeList from repeated stakes and is therefore closed to
    // typing.
    m_listStake.m_noEditCols.Add(1);
    m_listBoard.SetKVListCtrlStyle(kCellClickEdits);
    m_listBoard.SetExtendedStyle(m_listBoard.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_listBoard.EnableSort(0);
    // The columns must exist before a form is shown, because SetBoardRow writes cells by column
    // number.
    SetBoardColumns();
    if (auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_LAYOUT)))
        for (const wchar_t* name : kHdmLayoutNames)
            combo->AddString(name);
    // The defaults are read first, because the standard layouts are read with them.
    RoadPub::GetDefaultBlkValue(m_arrDefBlk);
    RoadPub::ReadDefaultBKXS(m_arrStdSes, m_arrDefBlk);
    if (!m_strStakeCode.IsEmpty()) {
        m_bStakeReady = m_roadStake.Set(m_strStakeCode, false);
        // StakeText and the conversions back to continuous stakes use these chains, so the code
        // must be set before a row is filled. m_roadStake carries chains of its own, which get the
        // same code.
        m_brokenChain.SetStakeCode(m_strStakeCode);
        m_roadStake.m_brokenChain.SetStakeCode(m_strStakeCode);
        SetDlgItemText(IDC_STAKE_CODE, m_strStakeCode);
    }
    // Comes before InitSesData so that the ranges stored in an .hdm file can replace the ones made
    // from the road's crossings.
    InitCrossRanges();
    if (!m_bOpenSes && !m_bOpenHdm) InitSesData();
    // The rows that InitSesData made from the road's ends are not selected yet, and the first
    // row's form has to be loaded into the table.
    if (m_listStake.GetItemCount() > 0) SelectStakeRow(0);
    ShowRange();
    CString path;
    if (!m_strStakeCode.IsEmpty() &&
        CProjManager::GetFilePath(CProjManager::eHdm, m_strStakeCode, path, false))
        m_strHdmField = path;
    // Moves the path and the switches to the controls; it follows InitSesData because that may
    // change m_radioCross and m_bSymmetric.
    UpdateData(FALSE);
    if (m_bOpenSes) {
        HDM::CSesDataArray forms;
        if (EndsWithNoCase(m_strSesPath, L".ses") && ReadOldSesFile(m_strSesPath, forms)) {
            FillStakeList(forms);
            m_nSesResult = 0;
        } else {
            // The caller reads the failure from the result field. The close is posted, not sent,
            // so the dialog ends after its initialisation has returned.
            m_nSesResult = -1;
            PostMessage(WM_CLOSE);
        }
    } else if (!m_bOpenHdm) {
        // Without a road there is no project file to choose, nothing to update and nothing to
        // preview, so these controls are switched off.
        if (m_strStakeCode.IsEmpty())
            for (int id : {IDC_HDM_BROWSE, IDC_UPDATE, IDC_UPDATE_SET, IDC_EXTRACT_PART, IDC_PREVIEW})
                if (CWnd* w = GetDlgItem(id)) w->EnableWindow(FALSE);
        if (CWnd* w = GetDlgItem(IDC_UPDATE_SET))
            w->EnableWindow(m_bCheckUpdata && !m_strStakeCode.IsEmpty());
    } else {
        HDM::CHdmDataFile file;
        if (EndsWithNoCase(m_strHdmPath, L".hdm") && file.ReadSesFile(m_strHdmPath, &m_brokenChain) &&
            file.SesArrSort(&m_brokenChain, true)) {
            // With two or more forms, the first and last stake of the sorted file become the
            // allowed range, which later stake edits are checked against. A file with a single
            // form would give a range of zero length, so the range stays as it was.
            if (file.m_SesArr.GetSize() >= 2) {
                m_dStartStake = file.m_SesArr[0].m_dStake;
                m_dEndStake = file.m_SesArr[file.m_SesArr.GetSize() - 1].m_dStake;
                ShowRange();
            }
            FillStakeList(file.m_SesArr);
            m_nHdmResult = 0;
        } else {
            m_nHdmResult = -1;
            PostMessage(WM_CLOSE);
        }
    }
    return TRUE;
}

// Does more than show the range: without a stake code it also sets the two limits to kNoStart and
// kNoEnd, so CheckStakeRange and EditStakeText depend on it having run.
void CHdmXsDlg::ShowRange() {
    CString text = L" ～ ";
    if (m_strStakeCode.IsEmpty()) {
        m_dStartStake = kNoStart;
        m_dEndStake = kNoEnd;
    } else {
        text.Format(L"%s～%s", StakeText(m_dStartStake).GetString(), StakeText(m_dEndStake).GetString());
    }
    SetDlgItemText(IDC_STAKE_RANGE, text);
}

void CHdmXsDlg::InitCrossRanges() {
    // Crossings come from the road, so without a road that could be set the array stays as the
    // caller left it.
    if (!m_bStakeReady) return;
    CArray<double, double> stakes;
    m_roadStake.GetCrossZhArr(stakes);
    std::vector<double> sorted(stakes.GetData(), stakes.GetData() + stakes.GetSize());
    std::sort(sorted.begin(), sorted.end());
    for (double stake : sorted) {
        ZDM::JckData range;
        range.m_centerStake = stake;
        // Each crossing starts with 50 to both sides: one at stake 300 covers 250 to 350. The user
        // can change this in the range dialog.
        range.m_frontDist = 50;
        range.m_backDist = 50;
        range.m_mode = m_radioCross;
        m_arrCross.Add(range);
    }
}

// Takes the first source there is: the project's .hdm file, else the old .ses archive beside it,
// else the two ends of the road. A source that exists but cannot be read ends the search with an
// empty list; the next one is not tried in its place.
void CHdmXsDlg::InitSesData() {
    if (m_strStakeCode.IsEmpty()) {
        m_bSymmetric = 1;
        return;
    }
    CString hdm;
    if (!CProjManager::GetFilePath(CProjManager::eHdm, m_strStakeCode, hdm, false)) hdm.Empty();
    const CString folder = g_pVorlAppInfo != nullptr ? g_pVorlAppInfo->CurPrjDir() : L"";
    // The code names a file of the project folder only when it is a plain
    // file name.
    CString ses;
    if (IsPlainFileName(m_strStakeCode))
        ses.Format(L"%s\\%s.ses", folder.GetString(), m_strStakeCode.GetString());
    // GetFilePath may name a file that is not on disk yet. The name is kept, since the archive
    // branch below writes the converted forms to it.
    if (!hdm.IsEmpty() && KV::IsExist(hdm)) {
        HDM::CHdmDataFile file;
        if (!file.ReadSesFile(hdm, &m_brokenChain)) return;
        file.SesArrSort(nullptr, true);
        // A file without ranges leaves the ones from InitCrossRanges in place. Otherwise the mode
        // of the first range sets the radio buttons for the whole set.
        if (file.m_CrossArr.GetSize() > 0) {
            m_arrCross.Copy(file.m_CrossArr);
            m_radioCross = file.m_CrossArr[0].m_mode;
        }
        // Short mode has no cells for layer thickness and kerb width, so they are cleared before
        // the forms are stored.
        if (m_bShortBoard) ClearShortFields(file.m_SesArr);
        FillStakeList(file.m_SesArr);
    } else if (!ses.IsEmpty() && KV::IsExist(ses)) {
        HDM::CSesDataArray forms;
        if (!ReadOldSesFile(ses, forms)) return;
        if (m_bShortBoard) ClearShortFields(forms);
        FillStakeList(forms);
        // The old archive is converted once; only a written file is recorded.
        HDM::CHdmDataFile file;
        file.m_strRoadCode = m_strStakeCode;
        file.m_SesArr.Copy(forms);
        if (!hdm.IsEmpty() && !WriteHdmFile(hdm, file)) DebugPrintf(L"\nUnexpect write hdm failed:%s", hdm);
    } else {
        // The road's two ends, their forms as drawn where the drawing has them.
        const double prec = DL::GetDoublePrec(-1);
        AcDbObjectIdArray segments;
        FormRoadSegments(m_strStakeCode, segments);
        for (double stake : {m_dStartStake, m_dEndStake}) {
            // A remainder close to 0 is made exactly 0, because the text built from it becomes the
            // row's label and the key of its form.
            if (std::abs(stake) < prec) stake = 0;
            const CString text = StakeText(stake);
            const int row = m_listStake.InsertItem(m_listStake.GetItemCount(), text);
            m_listStake.SetItemText(row, 1, L"否");
            m_listStake.SetItemData(row, 0);
            HDM::CSesData form;
            // An end where no form is found in the drawing still has its row, but no stored form;
            // LoadCurSes then shows an empty board table.
            if (DrawnFormAtStake(*this, stake, segments, form)) StoreStakeForm(0, text, form);
        }
    }
}

// --- the board table ----------------------------------------------------------

void CHdmXsDlg::SetBoardColumns() {
    // Deletes the first column until that fails, which removes whatever columns there were, so the
    // function can be called again after m_bShortBoard changes.
    while (m_listBoard.DeleteColumn(0)) {
    }
    int i = 0;
    if (m_bShortBoard) {
        for (const Column& c : kShortColumns)
            m_listBoard.InsertColumn(i++, c.name, LVCFMT_LEFT, c.width);
    } else {
        for (const Column& c : kFullColumns)
            m_listBoard.InsertColumn(i++, c.name, LVCFMT_LEFT, c.width);
    }
}

// The row must exist already. The texts written here are read back by ListToSes, so the words for
// slope form and widening have to be the same in both.
void CHdmXsDlg::SetBoardRow(int row, const HDM::CBlkData& board) {
    m_listBoard.SetItemText(row, 0, RoadPub::GetBkName(board.m_nType));
    m_listBoard.SetItemText(row, 1, Number(board.m_dWidth));
    m_listBoard.SetItemText(row, 2, Number(board.m_dCrossSlope));
    m_listBoard.SetItemText(row, 3, board.m_bTwoWay ? L"双坡" : L"单坡");
    const wchar_t* widen = board.m_nWiden != 0 ? L"是" : L"否";
    if (m_bShortBoard) {
        m_listBoard.SetItemText(row, 4, Number(board.m_dCurbHeight));
        m_listBoard.SetItemText(row, 5, widen);
        return;
    }
    m_listBoard.SetItemText(row, 4, Number(board.m_dThick));
    m_listBoard.SetItemText(row, 5, Number(board.m_dCurbWidth));
    m_listBoard.SetItemText(row, 6, Number(board.m_dCurbHeight));
    m_listBoard.SetItemText(row, 7, widen);
}

void CHdmXsDlg::BoardRowCells(int row, CStringArray& cells) {
    cells.RemoveAll();
    // Must match the lengths of kShortColumns and kFullColumns; ExportBkFile passes the cells on
    // in this order.
    const int columns = m_bShortBoard ? 6 : 8;
    for (int c = 0; c < columns; ++c)
        cells.Add(m_listBoard.GetItemText(row, c));
}

// Reads the table into the form. A symmetric form gets the same boards on both sides; otherwise
// only the side named by m_nSide is replaced and the other keeps what `form` held. Callers must
// therefore pass a form whose hidden side is right, which is why they pass m_curSes. The stake of
// the form is not touched.
void CHdmXsDlg::ListToSes(HDM::CSesData& form) {
    form.m_nSymmetric = m_bSymmetric;
    HDM::CBlkDataArray boards;
    // The list's numbers (written by the dialog, an edit only once it reads:
    // OnBoardEndEdit).
    const auto cell = [this](int row, int column) {
        double value = 0;
        ui::ReadTypedNumber(m_listBoard.GetItemText(row, column), value);
        return value;
    };
    for (int row = 0; row < m_listBoard.GetItemCount(); ++row) {
        HDM::CBlkData board;
        board.m_nType = RoadPub::GetBkLx(m_listBoard.GetItemText(row, 0));
        board.m_dWidth = cell(row, 1);
        board.m_dCrossSlope = cell(row, 2);
        // Anything but 单坡 counts as two-way here, an empty cell included.
        board.m_bTwoWay = m_listBoard.GetItemText(row, 3) != L"单坡";
        if (m_bShortBoard) {
            // Short mode has no cells for these two, so a form that passes through the short table
            // comes back with both at 0.
            board.m_dThick = 0;
            board.m_dCurbWidth = 0;
            board.m_dCurbHeight = cell(row, 4);
            board.m_nWiden = m_listBoard.GetItemText(row, 5) == L"是" ? 1 : 0;
        } else {
            board.m_dThick = cell(row, 4);
            board.m_dCurbWidth = cell(row, 5);
            board.m_dCurbHeight = cell(row, 6);
            board.m_nWiden = m_listBoard.GetItemText(row, 7) == L"是" ? 1 : 0;
        }
        boards.Add(board);
    }
    if (m_bSymmetric) {
        form.m_LeftBlkArr.Copy(boards);
        form.m_RightBlkArr.Copy(boards);
    } else if (m_nSide == 0) {
        form.m_LeftBlkArr.Copy(boards);
    } else {
        form.m_RightBlkArr.Copy(boards);
    }
    // The layout index is derived from the boards, so adding or changing a board can change the
    // layout shown for the form.
    form.m_nRoadType = RoadPub::GetBklxIndex(form);
}

// Shows a form and also takes over its symmetry and layout into the dialog's own fields. The
// symmetry has to be set before the side is chosen: a symmetric form shows its left boards
// whatever m_nSide says. The closing RefreshPicture reads the table back into m_curSes, so after
// this call m_curSes holds the values as rounded in the cells.
void CHdmXsDlg::SesToList(const HDM::CSesData& form) {
    m_listBoard.DeleteAllItems();
    m_nLayoutType = form.m_nRoadType;
    m_bSymmetric = form.m_nSymmetric != 0 ? 1 : 0;
    if (CWnd* w = GetDlgItem(IDC_LEFT_SIDE)) w->EnableWindow(!m_bSymmetric);
    if (CWnd* w = GetDlgItem(IDC_RIGHT_SIDE)) w->EnableWindow(!m_bSymmetric);
    const HDM::CBlkDataArray& boards = m_bSymmetric || m_nSide == 0 ? form.m_LeftBlkArr : form.m_RightBlkArr;
    for (INT_PTR i = 0; i < boards.GetSize(); ++i) {
        const int row = m_listBoard.InsertItem(m_listBoard.GetItemCount(), L"");
        SetBoardRow(row, boards[i]);
    }
    CheckDlgButton(IDC_SYMMETRIC, m_bSymmetric ? BST_CHECKED : BST_UNCHECKED);
    if (auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_LAYOUT))) combo->SetCurSel(m_nLayoutType);
    RefreshPicture();
}

// Reads the table first, so the picture shows the cells as they stand and m_curSes is brought up
// to date. The stored form does not change; that takes StoreCurSes.
void CHdmXsDlg::RefreshPicture() {
    ListToSes(m_curSes);
    m_picture.SetSesRoadData(m_curSes);
    if (m_picture.GetSafeHwnd() != nullptr) m_picture.Invalidate();
}

// Refreshes m_curSes in any case but stores it only when a stake is current. An empty
// m_strCurStake is thus the way to stop the table from being written back.
void CHdmXsDlg::StoreCurSes() {
    ListToSes(m_curSes);
    if (m_strCurStake.IsEmpty()) return;
    StoreStakeForm(m_nCurStakeFlag, m_strCurStake, m_curSes);
}

// Fills an empty side from the form one row up; a form with boards on both sides is left alone.
// With flag 0 both sides can be filled. With flag 1 one side at most is taken: if both are empty
// and `upper` has left boards, the left is copied and the right stays empty.
void CHdmXsDlg::InheritHalves(HDM::CSesData& form, const HDM::CSesData& upper, int flag) {
    const bool leftEmpty = form.m_LeftBlkArr.GetSize() == 0, rightEmpty = form.m_RightBlkArr.GetSize() == 0;
    if (!leftEmpty && !rightEmpty) return;
    // A side that was empty or borrowed need not equal the other, so the form stops being
    // symmetric, even when `upper` has nothing to give.
    form.m_nSymmetric = 0;
    if (flag == 0) {
        if (leftEmpty && upper.m_LeftBlkArr.GetSize() > 0) form.m_LeftBlkArr.Copy(upper.m_LeftBlkArr);
        if (rightEmpty && upper.m_RightBlkArr.GetSize() > 0) form.m_RightBlkArr.Copy(upper.m_RightBlkArr);
    } else if (leftEmpty && upper.m_LeftBlkArr.GetSize() > 0) {
        form.m_LeftBlkArr.Copy(upper.m_LeftBlkArr);
    } else if (rightEmpty) {
        form.m_RightBlkArr.Copy(upper.m_RightBlkArr);
    }
}

// Reads the form stored for the current stake, filling an empty side from the row above.
// m_strCurStake and m_nCurStakeFlag must be set and the row selected before the call. Without a
// stored form only the boards are cleared; the other fields of `form` keep their values.
void CHdmXsDlg::LoadCurSes(HDM::CSesData& form) {
    const HDM::CSesData* stored = FindStakeForm(m_nCurStakeFlag, m_strCurStake);
    if (stored == nullptr) {
        form.m_LeftBlkArr.RemoveAll();
        form.m_RightBlkArr.RemoveAll();
        return;
    }
    form = *stored;
    const int row = m_listStake.GetNextItem(-1, LVNI_SELECTED);
    if (row > 0) {
        // For a repeated stake the row above is normally the first row with the same stake. Only
        // that one row is looked at, not the rows further up.
        if (const HDM::CSesData* upper = FindStakeForm(GetStakeRowFlag(row - 1), GetStakeRowText(row - 1)))
            InheritHalves(form, *upper, m_nCurStakeFlag);
    }
    form.m_nRoadType = RoadPub::GetBklxIndex(form);
}

// Fills a row that already exists with a likely next board. The first row is a 快车道. Under a lane
// or sidewalk comes a 绿化带; under a 绿化带 comes a 人行道 if the row above that was one, else a 快车道. So
// three new rows in an empty table give 快车道, 绿化带, 快车道. Under other kinds, or under a blank one,
// the kind stays blank.
void CHdmXsDlg::NewBoardRow(int row) {
    auto kindAt = [this](int r) { return r >= 0 ? m_listBoard.GetItemText(r, 0) : CString(); };
    CString kind;
    if (row == 0) {
        kind = L"快车道";
    } else {
        const CString above = kindAt(row - 1);
        const int type = above.IsEmpty() ? HDM::kShoulder : RoadPub::GetBkLx(above);
        if (type == HDM::kFastLane || type == HDM::kSlowLane || type == HDM::kSidewalk)
            kind = L"绿化带";
        else if (type == HDM::kGreenBelt)
            kind = kindAt(row - 2) == L"人行道" ? L"人行道" : L"快车道";
    }
    HDM::CBlkData board;
    board.m_dCrossSlope = -1.5;
    board.m_dThick = 0.5;
    board.m_dCurbWidth = 0;
    board.m_dCurbHeight = 0.18;
    // A blank kind borrows the shoulder's default values; the cell itself is emptied again after
    // SetBoardRow has written the name.
    const int type = kind.IsEmpty() ? HDM::kShoulder : RoadPub::GetBkLx(kind);
    // Looks the defaults up by kind, not by position. If the kind is not among them, the fixed
    // values set above remain.
    for (INT_PTR i = 0; i < m_arrDefBlk.GetSize(); ++i)
        if (m_arrDefBlk[i].m_nType == type) {
            board = m_arrDefBlk[i];
            break;
        }
    // Taking over the default board replaced these fields too, so kind and width are set after it.
    board.m_nType = type;
    board.m_dWidth = 3;
    SetBoardRow(row, board);
    if (kind.IsEmpty()) m_listBoard.SetItemText(row, 0, L"");
    m_listBoard.SetItemText(row, 1, L"3");
    m_listBoard.EnsureVisible(row, FALSE);
    m_listBoard.SetItemState(-1, 0, LVIS_SELECTED);
    m_listBoard.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// Takes an edited cell, fills in the defaults when the kind was changed, and stores the form under
// the selected stake at once. A refused number returns before the cell is written, so ListToSes
// finds in the number columns only texts that could be read.
void CHdmXsDlg::OnBoardEndEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    if (row < 0 || row >= m_listBoard.GetItemCount() || info->item.pszText == nullptr) return;
    // A number column takes a number only (the typed rule).
    const bool number = column == 1 || column == 2 || column == 4 || (!m_bShortBoard && (column == 5 || column == 6));
    double typed = 0;
    if (number && !ui::TypedNumber(&m_listBoard, info->item.pszText, typed)) return;
    m_listBoard.SetItemText(row, column, info->item.pszText);
    if (column == 0) {
        const int type = RoadPub::GetBkLx(info->item.pszText);
        // The defaults are read by position here: kind 1 is element 0, kind 2 element 1. The array
        // must therefore stay in the order of the kinds. A kind outside it changes the name and
        // leaves the row's other cells.
        if (type >= 1 && type <= m_arrDefBlk.GetSize()) {
            HDM::CBlkData board = m_arrDefBlk[type - 1];
            board.m_nType = type;
            ui::ReadTypedNumber(m_listBoard.GetItemText(row, 1), board.m_dWidth);
            // SetBoardRow rewrites the whole row, so the width text is kept and put back as typed:
            // "3" stays "3" and does not become "3.000".
            const CString width = m_listBoard.GetItemText(row, 1);
            SetBoardRow(row, board);
            m_listBoard.SetItemText(row, 0, info->item.pszText);
            m_listBoard.SetItemText(row, 1, width);
        }
    }
    RefreshPicture();
    const int stake = m_listStake.GetNextItem(-1, LVNI_SELECTED);
    if (stake < 0) return;
    // The current stake is taken from the selection before storing, so the edited form goes under
    // the row that is selected now, even if m_strCurStake had been emptied.
    m_strCurStake = GetStakeRowText(stake);
    m_nCurStakeFlag = GetStakeRowFlag(stake);
    StoreCurSes();
}

// --- the stake list -----------------------------------------------------------

int CHdmXsDlg::GetStakeRowCount() const {
    return const_cast<CKVListCtrl&>(m_listStake).GetItemCount();
}

// The trimmed text is one half of the key to the stored forms; reading the cell directly could
// give a key with spaces that finds nothing.
CString CHdmXsDlg::GetStakeRowText(int row) const {
    CString text = const_cast<CKVListCtrl&>(m_listStake).GetItemText(row, 0);
    text.Trim();
    return text;
}

// The item data holds the flag that picks the map, and column 1 merely shows it. Code that adds or
// relabels a row has to set both.
int CHdmXsDlg::GetStakeRowFlag(int row) const {
    return static_cast<int>(const_cast<CKVListCtrl&>(m_listStake).GetItemData(row)) != 0 ? 1 : 0;
}

CString CHdmXsDlg::StakeText(double stake) const {
    // Gives the form of text used for rows and as key, so a stake must go through here before it
    // is compared with a row's text.
    return DL::SetBCStakePrec(m_brokenChain.GetBCStake(stake, false), -1, false);
}

// Rebuilds the list in road order, sets the flags and moves blank rows to the end. The stored
// forms are not touched, so a caller that changed stakes has to bring the maps into line itself.
// The old selection is found again by text and flag, and selected without loading a form.
void CHdmXsDlg::NormalizeStakeList() {
    std::vector<CString> texts;
    int removed = 0;
    for (int row = 0; row < m_listStake.GetItemCount(); ++row) {
        CString text = m_listStake.GetItemText(row, 0);
        text.Trim();
        if (text.IsEmpty())
            ++removed;
        else
            texts.push_back(text);
    }
    // Continuous stakes put the chains in road order.
    std::vector<double> stakes;
    for (const CString& text : texts)
        stakes.push_back(m_brokenChain.GetRealStake(text, false));
    std::vector<std::size_t> order(texts.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // The sort is stable, so rows with the same stake keep their order and it stays clear which of
    // them is the first.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return stakes[a] < stakes[b]; });
    const int selected = m_listStake.GetNextItem(-1, LVNI_SELECTED);
    const CString selectedText = selected >= 0 ? GetStakeRowText(selected) : CString();
    const int selectedFlag = selected >= 0 ? GetStakeRowFlag(selected) : 0;
    // While this is set SelectStakeRow returns at once, so changes to the selection during the
    // rebuild cannot store or load a form.
    m_selecting = true;
    m_listStake.DeleteAllItems();
    std::vector<CString> seen;
    int reselect = -1;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const CString& text = texts[order[k]];
        // Rows 0, 100, 100, 200 get 否, 否, 是, 否: the first row with a text has flag 0 and a later
        // one with the same text flag 1. The comparison is by text, so two texts for one stake
        // would not count as repeated.
        const bool repeated = std::find(seen.begin(), seen.end(), text) != seen.end();
        seen.push_back(text);
        const int row = m_listStake.InsertItem(m_listStake.GetItemCount(), text);
        m_listStake.SetItemText(row, 1, repeated ? L"是" : L"否");
        m_listStake.SetItemData(row, repeated ? 1 : 0);
        if (reselect < 0 && text == selectedText && (repeated ? 1 : 0) == selectedFlag) reselect = row;
    }
    for (int i = 0; i < removed; ++i) {
        const int row = m_listStake.InsertItem(m_listStake.GetItemCount(), L"");
        m_listStake.SetItemData(row, 0);
    }
    if (reselect >= 0)
        m_listStake.SetItemState(reselect, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_selecting = false;
    m_listStake.SetFocus();
}

// The rows are made and normalised first and the forms stored after that, because text and flag of
// the finished rows are the keys.
void CHdmXsDlg::FillStakeList(const HDM::CSesDataArray& forms) {
    m_selecting = true;
    m_listStake.DeleteAllItems();
    for (INT_PTR i = 0; i < forms.GetSize(); ++i) {
        const int row = m_listStake.InsertItem(m_listStake.GetItemCount(), StakeText(forms[i].m_dStake));
        m_listStake.SetItemData(row, 0);
    }
    m_selecting = false;
    NormalizeStakeList();
    LoadStakeMaps(forms, true);
}

void CHdmXsDlg::LoadStakeMaps(const HDM::CSesDataArray& forms, bool select) {
    FreeStakeMaps();
    // Row and form are paired by position: row 3 gets forms[3]. The forms must therefore come in
    // the order that NormalizeStakeList gives the rows, which is ascending along the road. Blank
    // rows stand at the end and so do not shift the pairs.
    for (int row = 0; row < GetStakeRowCount() && row < forms.GetSize(); ++row)
        StoreStakeForm(GetStakeRowFlag(row), GetStakeRowText(row), forms[row]);
    // Must be empty before a row is selected; otherwise SelectStakeRow would store the table shown
    // so far into the maps just filled.
    m_strCurStake.Empty();
    if (select && GetStakeRowCount() > 0) {
        SelectStakeRow(0);
        m_listStake.SetFocus();
    }
}

void CHdmXsDlg::ShowCurrent() {
    LoadCurSes(m_curSes);
    SesToList(m_curSes);
}

// Changes the current stake: stores the old form, moves the selection, then loads and shows the
// new form. The order matters, because StoreCurSes still needs the old key and the old table. A
// row outside the list clears the selection and leaves no stake current, while the table keeps its
// last content.
void CHdmXsDlg::SelectStakeRow(int row) {
    if (m_selecting) return;
    // The form shown so far goes back under its row, unless that row was
    // just deleted.
    if (!m_strCurStake.IsEmpty() &&
        (m_strCurStake != m_strLastDeleted || m_nCurStakeFlag != m_nLastDeletedFlag))
        StoreCurSes();
    m_strLastDeleted.Empty();
    m_selecting = true;
    m_listStake.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    if (row >= 0 && row < GetStakeRowCount())
        m_listStake.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_selecting = false;
    if (row < 0 || row >= GetStakeRowCount()) {
        m_strCurStake.Empty();
        return;
    }
    m_strCurStake = GetStakeRowText(row);
    m_nCurStakeFlag = GetStakeRowFlag(row);
    ShowCurrent();
}

// Gives a row a new stake and takes its form along. It returns false, with nothing changed, when
// the text is empty, not on the chains or outside the road's range. Otherwise the form is removed
// under the old key, the list is sorted and flagged again, and the form is stored under the new
// key. The new key cannot be known before the sort, since the flag depends on the other rows.
bool CHdmXsDlg::EditStakeText(int row, const CString& typed) {
    if (row < 0 || row >= GetStakeRowCount()) return false;
    CString text = typed;
    text.Trim();
    const CString oldText = GetStakeRowText(row);
    const int oldFlag = GetStakeRowFlag(row);
    if (text.IsEmpty() || !m_brokenChain.IsHaveStake(text)) return false;
    double stake = 0;
    if (!m_brokenChain.GetRealStake(text, stake, false)) return false;
    const double prec = DL::GetDoublePrec(-1);
    if (stake < m_dStartStake - prec || stake > m_dEndStake + prec) return false;
    // Old and new stake are compared with three decimals, so 100 and 100.0004 count as the same.
    // Then only the text is shown afresh and the form stays where it is. A blank row has an empty
    // old text and so always counts as changed.
    CString editOld, editNew;
    if (!oldText.IsEmpty()) editOld.Format(L"%.3f", m_brokenChain.GetRealStake(oldText, false));
    editNew.Format(L"%.3f", stake);
    // The row's form goes with the row: the table when the row is the
    // current one, else the form stored under its text.
    const int selected = m_listStake.GetNextItem(-1, LVNI_SELECTED);
    if (selected == row && !m_strCurStake.IsEmpty()) StoreCurSes();
    // For a row without a stored form, such as a new blank one, the boards now in the table become
    // its form.
    ListToSes(m_curSes);
    const CString shown = StakeText(stake);
    m_listStake.SetItemText(row, 0, shown);
    if (editOld == editNew) return true;
    if (!oldText.IsEmpty()) {
        HDM::CSesData* stored = nullptr;
        if (StakeMap(oldFlag).Lookup(oldText, stored) && stored != nullptr) {
            // The value is copied before the delete. The map holds owning pointers, so removing
            // the key alone would not free the form.
            m_curSes = *stored;
            delete stored;
        }
        StakeMap(oldFlag).RemoveKey(oldText);
    }
    // The old key has just been removed; were it still current, the next StoreCurSes would create
    // it again.
    m_strCurStake.Empty();
    NormalizeStakeList();
    int now = -1;
    // The search keeps the last match. If 200 is changed to an existing 100, the rows read 100 否
    // and 100 是, and the moved form belongs to the second of them.
    for (int r = 0; r < GetStakeRowCount(); ++r)
        if (GetStakeRowText(r) == shown) now = r;
    if (now < 0) return true;
    if (now > 0)
        if (const HDM::CSesData* upper = FindStakeForm(GetStakeRowFlag(now - 1), GetStakeRowText(now - 1)))
            InheritHalves(m_curSes, *upper, GetStakeRowFlag(now));
    m_curSes.m_nRoadType = RoadPub::GetBklxIndex(m_curSes);
    m_curSes.m_dStake = stake;
    m_strCurStake = shown;
    m_nCurStakeFlag = GetStakeRowFlag(now);
    StoreStakeForm(m_nCurStakeFlag, m_strCurStake, m_curSes);
    // The form is already in m_curSes, so the row is selected under the guard and shown directly.
    // Going through SelectStakeRow would store and load it once more.
    m_selecting = true;
    m_listStake.SetItemState(-1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    m_listStake.SetItemState(now, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_selecting = false;
    m_listStake.EnsureVisible(now, FALSE);
    SesToList(m_curSes);
    return true;
}

void CHdmXsDlg::OnStakeEndEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    // Only the stake column is taken, and a null text means that the edit was cancelled.
    if (info->item.iSubItem != 0 || info->item.pszText == nullptr) return;
    EditStakeText(info->item.iItem, info->item.pszText);
}

void CHdmXsDlg::DeleteStakeRows() {
    std::vector<int> rows;
    for (int row = m_listStake.GetNextItem(-1, LVNI_SELECTED); row >= 0;
         row = m_listStake.GetNextItem(row, LVNI_SELECTED))
        rows.push_back(row);
    // Runs from the bottom up, because deleting a row moves the ones below it. With rows 1 and 3
    // chosen, deleting 1 first would turn 3 into 2.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        const CString text = GetStakeRowText(*it);
        const int flag = GetStakeRowFlag(*it);
        if (HDM::CSesData* stored = nullptr; StakeMap(flag).Lookup(text, stored)) {
            // The map owns the form through a plain pointer, so it is deleted before its key is
            // removed.
            delete stored;
            StakeMap(flag).RemoveKey(text);
        }
        m_strLastDeleted = text;
        m_nLastDeletedFlag = flag;
        m_listStake.DeleteItem(*it);
    }
    // Nothing of the deleted rows goes back into the maps.
    if (!rows.empty()) m_strCurStake.Empty();
    m_strLastDeleted.Empty();
}

// Copies what is stored, not the table. Only the boards of both sides are taken; the stake is left
// out, because PasteForm gives each target its own.
void CHdmXsDlg::CopyForm() {
    const int row = m_listStake.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) return;
    const HDM::CSesData* stored = FindStakeForm(GetStakeRowFlag(row), GetStakeRowText(row));
    m_clipSes = HDM::CSesData();
    if (stored == nullptr) return;
    m_clipSes.m_LeftBlkArr.Copy(stored->m_LeftBlkArr);
    m_clipSes.m_RightBlkArr.Copy(stored->m_RightBlkArr);
    m_clipSes.m_nSymmetric = 0;
    m_clipSes.m_nRoadType = RoadPub::GetBklxIndex(m_clipSes);
    m_bClipFull = true;
}

void CHdmXsDlg::PasteForm() {
    if (!m_bClipFull) return;
    // Saves the shown form first, since its row may not be among the rows pasted to.
    StoreCurSes();
    std::vector<int> rows;
    for (int row = m_listStake.GetNextItem(-1, LVNI_SELECTED); row >= 0;
         row = m_listStake.GetNextItem(row, LVNI_SELECTED))
        rows.push_back(row);
    for (int row : rows) {
        const CString text = GetStakeRowText(row);
        // A blank row has no stake and so no key to store a form under.
        if (text.IsEmpty()) continue;
        HDM::CSesData form(m_clipSes);
        form.m_dStake = m_brokenChain.GetRealStake(text, false);
        StoreStakeForm(GetStakeRowFlag(row), text, form);
    }
    if (rows.empty()) return;
    // Emptied before the selection: the table still shows the form from before the paste, and
    // SelectStakeRow would otherwise store it over the pasted one.
    m_strCurStake.Empty();
    SelectStakeRow(rows.front());
}

void CHdmXsDlg::SameStandardForm() {
    CFileDialog dlg(TRUE, L"bdm", kBdmName, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, kBdmFilter, this);
    const CString folder = ProjectFolder();
    dlg.m_ofn.lpstrInitialDir = folder.GetString();
    if (dlg.DoModal() != IDOK) return;
    // The file is read into a local form before anything is stored, so a cancelled dialog or an
    // unreadable file leaves the stakes as they are.
    HDM::CSesData form;
    if (!ReadBdmFile(dlg.GetPathName(), form)) {
        DebugPrintf(L"\nUnexpect read standard data failed...");
        return;
    }
    StoreCurSes();
    std::vector<int> rows;
    for (int row = m_listStake.GetNextItem(-1, LVNI_SELECTED); row >= 0;
         row = m_listStake.GetNextItem(row, LVNI_SELECTED))
        rows.push_back(row);
    for (int row : rows) {
        const CString text = GetStakeRowText(row);
        if (text.IsEmpty()) continue;
        const int flag = GetStakeRowFlag(row);
        if (FindStakeForm(flag, text) == nullptr) DebugPrintf(L"\nUnexpect get map data failed...");
        // Each row gets its own copy with its own stake; rows without a stored form get one as
        // well.
        HDM::CSesData copy(form);
        copy.m_dStake = m_brokenChain.GetRealStake(text, false);
        StoreStakeForm(flag, text, copy);
    }
    if (rows.empty()) return;
    m_strCurStake.Empty();
    SelectStakeRow(rows.front());
}

void CHdmXsDlg::SetStandardForm() {
    const int row = m_listStake.GetNextItem(-1, LVNI_SELECTED);
    if (row < 0) return;
    const HDM::CSesData* stored = FindStakeForm(GetStakeRowFlag(row), GetStakeRowText(row));
    if (stored == nullptr) {
        DebugPrintf(L"\nUnexpect get data failed...");
        return;
    }
    // A copy, so that the write after the file dialog does not depend on a pointer into the map.
    const HDM::CSesData form(*stored);
    CFileDialog dlg(FALSE, L"bdm", kBdmName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kBdmFilter, this);
    const CString folder = ProjectFolder();
    dlg.m_ofn.lpstrInitialDir = folder.GetString();
    if (dlg.DoModal() != IDOK) return;
    WriteBdmFile(dlg.GetPathName(), form);
}

// Stops at the first row outside the range, selects it for the user and returns false. Blank rows
// are passed over. The limits are widened by the precision, so an end stake that differs by
// rounding still passes.
bool CHdmXsDlg::CheckStakeRange(bool report) {
    const double prec = DL::GetDoublePrec(-1);
    for (int row = 0; row < GetStakeRowCount(); ++row) {
        const CString text = GetStakeRowText(row);
        if (text.IsEmpty()) continue;
        const double stake = m_brokenChain.GetRealStake(text, false);
        if (stake >= m_dStartStake - prec && stake <= m_dEndStake + prec) continue;
        m_listStake.SetFocus();
        SelectStakeRow(row);
        if (report) {
            CString message;
            message.Format(L"桩号(%s)超出了桩号范围!!!", text.GetString());
            ::MessageBox(GetSafeHwnd(), message, kCaption, MB_OK | MB_ICONINFORMATION);
        }
        return false;
    }
    return true;
}

// --- the switches ---------------------------------------------------------------

void CHdmXsDlg::OnSymmetric() {
    m_bSymmetric = IsDlgButtonChecked(IDC_SYMMETRIC) == BST_CHECKED ? 1 : 0;
    if (CWnd* w = GetDlgItem(IDC_LEFT_SIDE)) w->EnableWindow(!m_bSymmetric);
    if (CWnd* w = GetDlgItem(IDC_RIGHT_SIDE)) w->EnableWindow(!m_bSymmetric);
    if (m_bSymmetric) {
        // An empty side is filled from the other one. If both have boards the left side wins,
        // because SesToList shows the left of a symmetric form and ListToSes then writes the table
        // to both: left with 3 boards and right with 2 become 3 and 3.
        if (m_curSes.m_LeftBlkArr.GetSize() == 0 && m_curSes.m_RightBlkArr.GetSize() > 0)
            m_curSes.m_LeftBlkArr.Copy(m_curSes.m_RightBlkArr);
        else if (m_curSes.m_RightBlkArr.GetSize() == 0 && m_curSes.m_LeftBlkArr.GetSize() > 0)
            m_curSes.m_RightBlkArr.Copy(m_curSes.m_LeftBlkArr);
        m_curSes.m_nSymmetric = 1;
        SesToList(m_curSes);
        const int row = m_listStake.GetNextItem(-1, LVNI_SELECTED);
        // The selected row is made current before storing, so the change reaches the maps at once.
        // Clearing the check does not store here; the form is stored with the next StoreCurSes.
        m_strCurStake = row >= 0 ? GetStakeRowText(row) : CString();
        m_nCurStakeFlag = row >= 0 ? GetStakeRowFlag(row) : 0;
        if (!m_strCurStake.IsEmpty()) StoreCurSes();
    }
    RefreshPicture();
}

void CHdmXsDlg::OnSide(int side) {
    // Must run while m_nSide still names the old side, because ListToSes writes the table to that
    // side. After the switch the left boards would land on the right.
    ListToSes(m_curSes);
    m_nSide = side == 0 ? 0 : 1;
    SesToList(m_curSes);
}

void CHdmXsDlg::OnLayout() {
    auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_LAYOUT));
    const int index = combo != nullptr ? combo->GetCurSel() : -1;
    // A layout the standard file does not hold leaves the form as it is.
    if (index < 0 || index >= m_arrStdSes.GetSize()) return;
    const HDM::CSesData& layout = m_arrStdSes[index];
    // A symmetric form takes the whole layout and gets its own stake back afterwards, since the
    // copy brings the layout's stake along. Otherwise only the side on show is replaced.
    if (m_bSymmetric) {
        const double stake = m_curSes.m_dStake;
        m_curSes = layout;
        m_curSes.m_dStake = stake;
    } else if (m_nSide == 0) {
        m_curSes.m_LeftBlkArr.Copy(layout.m_LeftBlkArr);
    } else {
        m_curSes.m_RightBlkArr.Copy(layout.m_RightBlkArr);
    }
    m_curSes.m_nRoadType = index;
    m_curSes.m_nSymmetric = m_bSymmetric;
    SesToList(m_curSes);
}

// --- the context menu -------------------------------------------------------------

void CHdmXsDlg::OnContextMenu(CWnd* wnd, CPoint) {
    // Notes in m_nMenuList which list was clicked, 0 for boards and 1 for stakes. OnCommand sees
    // only a command id and depends on this to choose the list.
    if (wnd == nullptr) return;
    CKVListCtrl* list = nullptr;
    if (wnd->GetSafeHwnd() == m_listBoard.GetSafeHwnd()) {
        m_nMenuList = 0;
        list = &m_listBoard;
    } else if (wnd->GetSafeHwnd() == m_listStake.GetSafeHwnd()) {
        m_nMenuList = 1;
        list = &m_listStake;
    } else {
        return;
    }
    CMenu menu;
    if (!menu.LoadMenu(IDR_MENU)) return;
    CMenu* popup = menu.GetSubMenu(0);
    if (popup == nullptr) return;
    const int selected = list->GetNextItem(-1, LVNI_SELECTED);
    const int last = list->GetItemCount() - 1;
    auto grey = [popup](UINT id, bool off) {
        popup->EnableMenuItem(id, MF_BYCOMMAND | (off ? MF_GRAYED : MF_ENABLED));
    };
    grey(ID_ROW_INSERT, selected < 0);
    grey(ID_ROW_DELETE, selected < 0);
    // "At most 0" joins two cases, no selection (-1) and the top row (0).
    grey(ID_ROW_UP, selected <= 0);
    grey(ID_ROW_TOP, selected <= 0);
    grey(ID_ROW_DOWN, selected < 0 || selected == last);
    grey(ID_ROW_BOTTOM, selected < 0 || selected == last);
    if (m_nMenuList == 0) {
        // Copy and paste work on whole forms, so they are greyed for the board list, and OnCommand
        // ignores them there too.
        grey(ID_ROW_COPY, true);
        grey(ID_ROW_PASTE, true);
    } else {
        popup->ModifyMenu(ID_ROW_COPY, MF_BYCOMMAND | MF_STRING, ID_ROW_COPY, L"复制断面");
        popup->ModifyMenu(ID_ROW_PASTE, MF_BYCOMMAND | MF_STRING, ID_ROW_PASTE, L"粘贴断面");
        grey(ID_ROW_COPY, selected < 0);
        grey(ID_ROW_PASTE, selected < 0 || !m_bClipFull);
        // The standard forms follow the paste, between separators.
        int at = popup->GetMenuItemCount();
        // Finds the position behind the paste entry by its id; without such an entry the new ones
        // go to the end. The inserts below count up from it, which keeps them in the order
        // written.
        for (int i = 0; i < popup->GetMenuItemCount(); ++i)
            if (popup->GetMenuItemID(i) == ID_ROW_PASTE) at = i + 1;
        popup->InsertMenu(at, MF_BYPOSITION | MF_SEPARATOR);
        popup->InsertMenu(at + 1, MF_BYPOSITION | MF_STRING, ID_ROW_SAME_STD, L"同标准断面");
        popup->InsertMenu(at + 2, MF_BYPOSITION | MF_STRING, ID_ROW_SET_STD, L"设为标准断面");
        popup->InsertMenu(at + 3, MF_BYPOSITION | MF_SEPARATOR);
        grey(ID_ROW_SAME_STD, selected < 0);
        // One form becomes the standard, so exactly one row must be selected.
        grey(ID_ROW_SET_STD, selected < 0 || list->GetSelectedCount() > 1);
    }
    CPoint cursor;
    GetCursorPos(&cursor);
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, cursor.x, cursor.y, this);
}

// Handles the two side buttons, which have no message map entry, and the row commands. The latter
// are recognised by range, so the ids from ID_ROW_NEW to ID_ROW_SET_STD must be consecutive, with
// the two standard commands inside the range.
BOOL CHdmXsDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT command = LOWORD(wParam);
    if (command == IDC_LEFT_SIDE || command == IDC_RIGHT_SIDE) {
        OnSide(command == IDC_LEFT_SIDE ? 0 : 1);
        return TRUE;
    }
    if (command < ID_ROW_NEW || command > ID_ROW_SET_STD) return CAcUiDialog::OnCommand(wParam, lParam);
    CKVListCtrl& list = m_nMenuList == 0 ? m_listBoard : m_listStake;
    const bool boards = m_nMenuList == 0;
    switch (command) {
    case ID_ROW_NEW: {
        const int row = list.InsertItem(list.GetItemCount(), L"");
        if (boards) {
            NewBoardRow(row);
        } else {
            list.SetItemData(row, 0);
            list.SetItemText(row, 1, L"否");
        }
        break;
    }
    case ID_ROW_INSERT: {
        const int row = list.InsItem(-1);
        if (boards && row >= 0) NewBoardRow(row);
        // An inserted row has no stake yet, so its flag starts at 0; NormalizeStakeList sets the
        // final one when a stake is typed.
        if (!boards && row >= 0) list.SetItemData(row, 0);
        break;
    }
    case ID_ROW_DELETE:
        if (boards)
            list.DelItem(-1);
        else
            DeleteStakeRows();
        break;
    case ID_ROW_UP:
        list.UpItem(-1);
        break;
    case ID_ROW_DOWN:
        list.DownItem(-1);
        break;
    case ID_ROW_TOP:
        list.TopItem(-1);
        break;
    case ID_ROW_BOTTOM:
        list.EndItem(-1);
        break;
    case ID_ROW_CLEAR:
        if (boards) {
            list.DeleteAllItems();
        } else {
            // Selects all rows and lets DeleteStakeRows remove them, so that the stored forms are
            // freed too. DeleteAllItems would clear the rows alone.
            list.SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED);
            DeleteStakeRows();
        }
        break;
    case ID_ROW_COPY:
        if (!boards) CopyForm();
        break;
    case ID_ROW_PASTE:
        if (!boards) PasteForm();
        break;
    case ID_ROW_SAME_STD:
        if (!boards) SameStandardForm();
        break;
    case ID_ROW_SET_STD:
        if (!boards) SetStandardForm();
        break;
    default:
        break;
    }
    // Brings m_curSes and the picture in line with the changed rows. The form is stored later,
    // when another stake is selected or an action calls StoreCurSes.
    if (boards) RefreshPicture();
    return TRUE;
}

// --- ranges, defaults and board files ----------------------------------------------

void CHdmXsDlg::OnCrossRanges() {
    // The radio buttons are read first, since m_radioCross decides which columns the range dialog
    // shows and which mode its typed ranges get.
    UpdateData(TRUE);
    CHdmXsCrossRangeDlg dlg(this);
    dlg.SetData(m_strStakeCode, m_dStartStake, m_dEndStake, m_arrCross, m_radioCross);
    if (dlg.DoModal() != IDOK) return;
    dlg.GetData(m_arrCross);
}

void CHdmXsDlg::OnCrossMode() {
    // The mode is held in each range as well as in m_radioCross, so a click has to change both.
    UpdateData(TRUE);
    for (INT_PTR i = 0; i < m_arrCross.GetSize(); ++i)
        m_arrCross[i].m_mode = m_radioCross;
}

void CHdmXsDlg::OnDefaults() {
    CSetBlickValueDlg dlg(this);
    // The dialog works on a copy, so cancelling leaves the defaults alone. New defaults affect
    // boards added or changed in kind from now on, not the forms already stored.
    dlg.m_arrBlk.Copy(m_arrDefBlk);
    if (dlg.DoModal() != IDOK) return;
    m_arrDefBlk.Copy(dlg.m_arrBlk);
}

void CHdmXsDlg::ExportBkFile() {
    const CString folder = g_pVorlAppInfo != nullptr ? g_pVorlAppInfo->CurPrjDir() : L"";
    CFileDialog dlg(FALSE, L"bk", m_strStakeCode, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                    L"板块定义文件(*.bk)|*.bk|", this);
    // Points into `folder`, which has to outlive DoModal.
    dlg.m_ofn.lpstrInitialDir = folder.GetString();
    if (dlg.DoModal() != IDOK) return;
    CStringArray lines;
    // Exports the table as shown, that is one side of the current form, in the column set of the
    // present mode.
    for (int row = 0; row < m_listBoard.GetItemCount(); ++row) {
        CStringArray cells;
        BoardRowCells(row, cells);
        lines.Add(BkRowToLine(cells, m_bShortBoard));
    }
    WriteBkLines(dlg.GetPathName(), lines);
}

void CHdmXsDlg::ImportBkFile() {
    const CString folder = g_pVorlAppInfo != nullptr ? g_pVorlAppInfo->CurPrjDir() : L"";
    CFileDialog dlg(TRUE, L"bk", m_strStakeCode, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
                    L"板块定义文件(*.bk)|*.bk|", this);
    dlg.m_ofn.lpstrInitialDir = folder.GetString();
    if (dlg.DoModal() != IDOK) return;
    CStringArray lines;
    if (!ReadBkLines(dlg.GetPathName(), lines)) return;
    // The table is emptied only after the file was read, so a cancelled dialog or an unreadable
    // file keeps the boards.
    m_listBoard.DeleteAllItems();
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        CStringArray cells;
        BkLineToRow(lines[i], m_bShortBoard, cells);
        const int row =
            m_listBoard.InsertItem(m_listBoard.GetItemCount(), cells.GetSize() > 0 ? cells[0] : CString());
        for (INT_PTR c = 1; c < cells.GetSize(); ++c)
            m_listBoard.SetItemText(row, static_cast<int>(c), cells[c]);
    }
    // Takes the imported boards into m_curSes; in a form that is not symmetric they go to the side
    // on show.
    RefreshPicture();
}

void CHdmXsDlg::OnBrowseHdm() {
    UpdateData(TRUE);
    const CString folder = g_pVorlAppInfo != nullptr ? g_pVorlAppInfo->CurPrjDir() : L"";
    CFileDialog dlg(TRUE, L"hdm", nullptr, OFN_HIDEREADONLY, L"标准土方断面数据文件(*.hdm)|*.hdm|", this);
    dlg.m_ofn.lpstrTitle = L"打开横断面形式数据文件";
    dlg.m_ofn.lpstrInitialDir = folder.GetString();
    if (dlg.DoModal() != IDOK) return;
    // Only the path in the box changes. The chosen file is not read here; OnSave writes to this
    // path.
    m_strHdmField = dlg.GetPathName();
    UpdateData(FALSE);
}

void CHdmXsDlg::OnUpdateCheck() {
    UpdateData(TRUE);
    if (CWnd* w = GetDlgItem(IDC_UPDATE_SET)) w->EnableWindow(m_bCheckUpdata != 0);
}

void CHdmXsDlg::OnUpdateSettings() {
    m_dynUpdate->ShowDynUpdateUI(this);
}

// --- the road drawn on the plan --------------------------------------------------------

void CHdmXsDlg::OnAutoExtract() {
    // The shown form is stored first, so nothing typed is lost if the extraction fails or is
    // cancelled. BeginEditorCommand hands the input to the drawing editor, and
    // CompleteEditorCommand has to run on success and failure alike before a message box or the
    // lists are used.
    StoreCurSes();
    BeginEditorCommand();
    FormExtract extract(*this);
    HDM::CSesDataArray forms;
    const bool done = extract.AutoExtract(forms, true);
    CompleteEditorCommand();
    if (done) {
        // The rows and forms are about to be replaced, so the table of the former stake must not
        // be stored again.
        m_strCurStake.Empty();
        FillStakeList(forms);
        return;
    }
    // A cancel by the user is no error: no message appears and the list stays as it was.
    if (extract.IsUserCancel()) return;
    DebugPrintf(L"\nUnexpect auto Extract hdm data failed...");
    ::MessageBox(GetSafeHwnd(), kExtractFailed, kCaption, MB_OK | MB_ICONERROR);
}

void CHdmXsDlg::OnExtractList() {
    StoreCurSes();
    CArray<double, double> stakes;
    for (int row = 0; row < GetStakeRowCount(); ++row) {
        const CString text = GetStakeRowText(row);
        // Continuous stakes are passed on, in list order. A stake with two rows goes in twice, and
        // blank rows are left out.
        if (!text.IsEmpty()) stakes.Add(m_brokenChain.GetRealStake(text, false));
    }
    BeginEditorCommand();
    FormExtract extract(*this);
    HDM::CSesDataArray forms;
    const bool done = extract.ExtractStakeList(stakes, forms, true, false);
    CompleteEditorCommand();
    if (done) {
        m_strCurStake.Empty();
        FillStakeList(forms);
        return;
    }
    DebugPrintf(L"\nUnexpect Extract stake list failed...");
    ::MessageBox(GetSafeHwnd(), kExtractFailed, kCaption, MB_OK | MB_ICONERROR);
}

void CHdmXsDlg::OnExtractStretch() {
    StoreCurSes();
    HDM::CHdmDataFile file;
    // The present forms are gathered before the editor gets the input, because the extracted
    // stretch is merged into them and does not replace the whole list.
    if (!BuildHdmFile(file, true)) {
        DebugPrintf(L"\n get data error");
        return;
    }
    BeginEditorCommand();
    FormExtract extract(*this);
    HDM::CSesDataArray forms;
    const bool done = extract.ExtractPart(forms, nullptr);
    CompleteEditorCommand();
    if (!done) {
        if (extract.IsUserCancel()) return;
        DebugPrintf(L"\nUnexpect Extract part hdm data failed...");
        ::MessageBox(GetSafeHwnd(), L"提取道路局部横断发生错误，请检查道路实体!", kCaption,
                     MB_OK | MB_ICONERROR);
        return;
    }
    // Puts the extracted forms into the gathered file object. The dialog changes only after this
    // has succeeded; until then its rows and stored forms are untouched.
    if (!file.RefreshPart(forms, false, HDM::CSesData())) {
        DebugPrintf(L"\nUnexpect error happen when extract part...");
        return;
    }
    m_strCurStake.Empty();
    FillStakeList(file.m_SesArr);
}

void CHdmXsDlg::OnPickStakes() {
    // The jig works along the road's stakes, so without a road that could be set there is nothing
    // to pick on.
    if (!m_bStakeReady) return;
    StoreCurSes();
    const double prec = DL::GetDoublePrec(-1);
    CString last;
    BeginEditorCommand();
    GetStationJig jig(&m_roadStake, false);
    double stake = 0;
    while (jig.GetStation(stake, L"\n拾取需要提取横断面形式的桩号:")) {
        bool known = false;
        for (int row = 0; row < GetStakeRowCount() && !known; ++row) {
            const CString text = GetStakeRowText(row);
            // A pick within the precision of an existing row is skipped, so picking does not
            // create a repeated stake. Rows added earlier in this loop are in the list already and
            // are compared too.
            known = !text.IsEmpty() && std::abs(m_brokenChain.GetRealStake(text, false) - stake) <= prec;
        }
        if (known) continue;
        last = StakeText(stake);
        const int row = m_listStake.InsertItem(m_listStake.GetItemCount(), last);
        m_listStake.SetItemText(row, 1, L"否");
        m_listStake.SetItemData(row, 0);
        // The editor has the input at this point, so the picked stake is echoed on the command
        // line.
        acutPrintf(L"\n%s", last.GetString());
    }
    CompleteEditorCommand();
    // Nothing new was picked, so the order of the list and its selection need no change.
    if (last.IsEmpty()) return;
    // The picked rows go into stake order; the last one picked is selected.
    m_strCurStake.Empty();
    // The rows were added at the end in the order they were picked. The sort moves them, which is
    // why the last pick is found again by its text and not by its row number.
    NormalizeStakeList();
    for (int row = 0; row < GetStakeRowCount(); ++row)
        if (GetStakeRowText(row) == last) {
            SelectStakeRow(row);
            break;
        }
}

void CHdmXsDlg::OnOpenStakeFile() {
    CFileDialog dlg(TRUE, L"sl", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, L"桩号文件(*.sl)|*.sl|",
                    this);
    const CString folder = ProjectFolder();
    dlg.m_ofn.lpstrInitialDir = folder.GetString();
    if (dlg.DoModal() != IDOK) return;
    routeplan::StakeArray stakes;
    int skipped = 0;
    // A file that gives no stake of the road leaves the rows as they are.
    if (!routeplan::ReadStakeListFile(dlg.GetPathName(), m_brokenChain, stakes, skipped)) {
        ::MessageBox(GetSafeHwnd(), L"读取桩号文件失败!", kCaption, MB_OK | MB_ICONERROR);
        return;
    }
    if (stakes.GetSize() == 0) {
        ::MessageBox(GetSafeHwnd(), L"桩号文件中没有本道路的桩号!", kCaption, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Storing the shown form comes after the file has proved usable. The maps are not emptied
    // here, so a stake that was in the list before and is also in the file finds its form again.
    StoreCurSes();
    m_strCurStake.Empty();
    m_selecting = true;
    m_listStake.DeleteAllItems();
    for (INT_PTR i = 0; i < stakes.GetSize(); ++i) {
        const int row = m_listStake.InsertItem(m_listStake.GetItemCount(), StakeText(stakes[i]));
        m_listStake.SetItemText(row, 1, L"否");
        m_listStake.SetItemData(row, 0);
    }
    m_selecting = false;
    NormalizeStakeList();
    // The fresh rows have no current form, so selecting the first one loads it without storing
    // anything.
    if (GetStakeRowCount() > 0) SelectStakeRow(0);
}

// --- files ----------------------------------------------------------------------------

void CHdmXsDlg::OnRead() {
    const CString folder = g_pVorlAppInfo != nullptr ? g_pVorlAppInfo->CurPrjDir() : L"";
    CFileDialog dlg(
        TRUE, L"ses", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST,
        L"标准土方断面数据文件(*.hdm)|*.hdm|标准土方断面数据文件(*.ses)|*.ses|Excel文件(*.xls)|*.xls|", this);
    dlg.m_ofn.lpstrTitle = L"打开横断面形式数据文件";
    dlg.m_ofn.lpstrInitialDir = folder.GetString();
    if (dlg.DoModal() != IDOK) return;
    const CString path = dlg.GetPathName();
    HDM::CSesDataArray forms;
    if (EndsWithNoCase(path, L".ses")) {
        // Each failed read returns before the list or the ranges are changed.
        if (!ReadOldSesFile(path, forms)) return;
    } else {
        HDM::CHdmDataFile file;
        if (!file.ReadSesFile(path, &m_brokenChain) || !file.SesArrSort(nullptr, true)) return;
        // The file's ranges replace the present ones even when it has none. The mode follows only
        // if there is a first range to take it from.
        m_arrCross.Copy(file.m_CrossArr);
        if (file.m_CrossArr.GetSize() > 0) {
            m_radioCross = file.m_CrossArr[0].m_mode;
            // The button is found by adding the mode to the first id, so the three ids must be
            // consecutive and in the order of the modes.
            CheckRadioButton(IDC_CROSS_CUT, IDC_CROSS_SAMPLE, IDC_CROSS_CUT + m_radioCross);
        }
        forms.Copy(file.m_SesArr);
    }
    if (m_bShortBoard) ClearShortFields(forms);
    // The forms shown so far are given up here without being stored; the file's forms take their
    // place.
    m_strCurStake.Empty();
    FillStakeList(forms);
}

void CHdmXsDlg::OnSave() {
    UpdateData(TRUE);
    const CString path = HdmSavePath(m_strHdmField);
    // The range check comes before StoreCurSes and may itself change the selection: it leaves the
    // offending row selected for the user to correct.
    if (!CheckStakeRange(true)) return;
    StoreCurSes();
    HDM::CHdmDataFile file;
    if (!BuildHdmFile(file, true)) {
        DebugPrintf(L"\n Unexpect error happen when save to file...");
        return;
    }
    // A file that was not written is reported and nothing starts.
    if (!WriteHdmFile(path, file)) {
        CString message;
        message.Format(L"写横断面形式数据文件失败:%s", path.GetString());
        ::MessageBox(GetSafeHwnd(), message, kCaption, MB_OK | MB_ICONERROR);
        return;
    }
    // The form file is written by now, so a failure to write the ranges is only traced and does
    // not stop the save.
    if (!m_strStakeCode.IsEmpty() && !WriteCrossRanges())
        DebugPrintf(L"\nUnexpect write ranges failed:%s", m_strStakeCode);
    SetDialogData(L"m_radioCross", static_cast<DWORD>(m_radioCross));
    SetDialogData(L"m_bCheckUpdata", static_cast<DWORD>(m_bCheckUpdata));
    EndDialog(IDOK);
    // Starts the linked update only after the file was written, since each failure above returns
    // earlier.
    if (m_bCheckUpdata && !m_strStakeCode.IsEmpty())
        m_dynUpdate->UpDate(L"动态更新" + CDynUpdate::GetFunctionType(CDynUpdate::eBiaoZhunHengDuan));
}

void CHdmXsDlg::OnOK() {
    // Remembers the two switches and closes the dialog. The form file is written by OnSave, not
    // here.
    UpdateData(TRUE);
    SetDialogData(L"m_radioCross", static_cast<DWORD>(m_radioCross));
    SetDialogData(L"m_bCheckUpdata", static_cast<DWORD>(m_bCheckUpdata));
    EndDialog(IDOK);
}

void CHdmXsDlg::OnPreview() {
    // The preview is built from the stored forms, so the table has to be stored first or its
    // latest changes would not appear.
    StoreCurSes();
    HDM::CHdmDataFile file;
    if (!BuildHdmFile(file, true)) {
        DebugPrintf(L"\n Error at create entity");
        ::MessageBox(GetSafeHwnd(), L"预览失败，请检查横断数据。", kCaption, MB_OK);
        return;
    }
    RoadPreview::ShowRoadPreview(m_roadStake, file, GetSafeHwnd());
}

// --- the openers --------------------------------------------------------------------------

int OpenHdmFormDialog(const CString& path) {
    CHdmXsDlg dlg(nullptr);
    dlg.m_bOpenHdm = 1;
    dlg.m_strHdmPath = path;
    CString code;
    // The road is looked up by the file's path. If that gives no code, the main road's code is
    // used, so the stakes in the file are read with that road's chains.
    if (!CProjManager::GetStakeCode(path, code) || code.IsEmpty()) DL::GetMainStake(code);
    dlg.m_strStakeCode = code;
    dlg.DoModal();
    // OnInitDialog sets the result: 0 when the file was read and sorted, -1 when it was not.
    return dlg.m_nHdmResult;
}

// No stake code is set, so the dialog opens without a road: the range is unlimited and stakes are
// read without a road's chains. The result is 0 when the archive was read, else -1.
int OpenSesFormDialog(const CString& path) {
    CHdmXsDlg dlg(nullptr);
    dlg.m_bOpenSes = 1;
    dlg.m_strSesPath = path;
    dlg.DoModal();
    return dlg.m_nSesResult;
}
