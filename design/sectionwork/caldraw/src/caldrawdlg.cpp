// The calculate-and-draw dialog: its template, the start-up from the
// project index (sheet size, the reuse question, the stake list file) and
// the sheet size kept on leaving.
#include "sectionwork/caldraw/caldrawdlg.h"
#include "sectionwork/caldraw/calcinput.h"
#include "sectionwork/caldraw/superencryptdlg.h"
#include "sectionwork/calc/sectionutil.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/bordermanager.h"
#include "roadcore/frame/titleframes.h"
#include "roadcore/model/corecalls.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/sectiondata/hdmfile.h"
#include "roadstore/cgjkfile.h"
#include "roadstore/curprj.h"
#include "roadstore/ewkfile.h"
#include "roadstore/projmanager.h"
#include "roadstore/htmlview.h"
#include "roadstore/spdfile.h"
#include "sectionwork/benchview/transpreviewdlg.h"
#include "sectionwork/hdmedit/hdmdsgndlg.h"
#include "sectionwork/hdmedit/hdmsetdlg.h"
#include "sectionwork/hdmedit/tfjsdlg.h"
#include "sectionwork/walldesign/customwalls.h"
#include "setupdesk/project/kvproject.h"

#include "commonkit/debugtrace.h"
#include "editorkit/prompts.h"
#include "roadcore/frame/settingsfile.h"

#include "commonkit/fileutil.h"
#include "commonkit/inisetting.h"
#include "commonkit/message.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "hostui/hostwnd.h"
#include "ui/commdlg.h"
#include "ui/dialog.h"
#include "ui/menu.h"
#include "win/msgbox.h"

#include <cmath>
#include <cwchar>

namespace {

// Runs the calculate-and-draw dialog, from the project's files to computed results and drawings.
// OnInitDialog fills m_files, the stake list and the grid; grid edits, file choosers and menus
// then change those members. OnCalc checks the paths, loads the inputs through LoadInputs, hands
// them to m_engine and writes the results. The drawing and preview handlers pass PrepareDraw
// first, which may call OnCalc, and then load the written results for a CHdmDraw. Paths in m_files
// are shared state: an empty one means no file, and m_bStakeListChanged tells that m_calcStakes
// may be behind the list.
platform::ResourceTable CalDrawTemplate() {
    using Dlg = CHDMCalDrawNewDlg;
    platform::DialogTemplate d{.id = Dlg::IDD,
                               .caption = L"横断面计算绘图",
                               .style = platform::dialogstyle::kModal | WS_THICKFRAME,
                               .rect = {0, 0, 288, 327},
                               .fontName = L"宋体",
                               .fontSize = 9};
    using platform::dialogstyle::kChild;
    using platform::dialogstyle::kButton;
    // This static control only marks out a place: OnInitDialog creates the property grid over its
    // rectangle, and OnSize moves the grid along with it. The stake list is likewise created in
    // code.
    d.controls.push_back({Dlg::IDC_CALDRAW_GRID_FRAME, L"Static", L"", WS_CHILD, {4, 5, 211, 297}});
    d.controls.push_back({Dlg::IDC_CALDRAW_STAKE_GROUP, L"Button", L"桩号列表", kChild | BS_GROUPBOX, {217, 2, 67, 301}});
    d.controls.push_back({Dlg::IDC_CALDRAW_SETTINGS, L"Button", L"出图设置", kButton, {4, 306, 42, 14}});
    d.controls.push_back({Dlg::IDC_CALDRAW_SKETCH, L"Button", L"绘制草图", kButton, {47, 306, 38, 14}});
    d.controls.push_back({Dlg::IDC_CALDRAW_CALC, L"Button", L"计算", kButton, {86, 306, 42, 14}});
    d.controls.push_back({Dlg::IDC_CALDRAW_DRAW, L"Button", L"绘图", kButton, {129, 306, 42, 14}});
    d.controls.push_back({Dlg::IDC_CALDRAW_PREVIEW, L"Button", L"预览", kButton, {173, 306, 45, 14}});
    d.controls.push_back({IDCANCEL, L"Button", L"退出", kButton, {238, 306, 43, 14}});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    // The commands hang under one popup entry because ShowResultMenu and OnStakeListMenu open
    // GetSubMenu(0); without the outer level they would have no popup to track.
    table.menus.push_back({Dlg::IDR_CALDRAW_RESULT_MENU,
                           {{L"结果文件",
                             0,
                             MF_POPUP,
                             {{L"打开文件", Dlg::ID_CALDRAW_OPEN_RESULT}, {L"编辑", Dlg::ID_CALDRAW_EDIT_RESULT}}}}});
    table.menus.push_back({Dlg::IDR_CALDRAW_STAKE_MENU,
                           {{L"桩号列表",
                             0,
                             MF_POPUP,
                             {{L"添加", Dlg::ID_CALDRAW_STAKE_ADD},
                              {L"添加自然标高文件中的桩号", Dlg::ID_CALDRAW_STAKE_GROUND},
                              {L"添加纵断综合文件中的桩号", Dlg::ID_CALDRAW_STAKE_ZDDATA},
                              {L"添加超高加宽文件中的桩号", Dlg::ID_CALDRAW_STAKE_SUPERWIDEN},
                              {L"加密超高段桩号", Dlg::ID_CALDRAW_STAKE_DENSIFY},
                              {L"删除", Dlg::ID_CALDRAW_STAKE_DELETE}}}}});
    return table;
}

const platform::ResourceRegistration kCalDrawResources(CalDrawTemplate());

constexpr const wchar_t* kCalDrawTipCaption = L"Tarvel提示";

// The stake list's place inside its group box, in dialog units.
constexpr RECT kCalDrawStakeListUnits = {220, 11, 281, 300};

// A soil replacement file that does not read, with the reader's own fault
// (its line and word) after it.
CString HthnReadFault(const CString& path, const CString& error) {
    CString text = L"读取换土厚度定义数据文件" + path + L"出错！";
    if (!error.IsEmpty()) text += L"\n" + error;
    return text;
}

} // namespace

bool CalcDrawSheetSize(int sheet, int& length, int& width) {
    // On failure length and width keep their values, and callers count on this: ReadSheetSize may
    // have the default frame's sizes in them beforehand.
    if (sheet < A0 || sheet > A4) return false;
    CBorderManager border;
    if (!border.SetBorderType(static_cast<BorderType>(sheet), true, L"")) return false;
    // Y grows upwards, so the width is top minus bottom: corners at (0, 297) and (420, 0) give
    // length 420 and width 297. The cast cuts off a fraction.
    length = static_cast<int>(border.GetRightBottomPt().x - border.GetTopLeftPt().x);
    width = static_cast<int>(border.GetTopLeftPt().y - border.GetRightBottomPt().y);
    return true;
}

IMPLEMENT_DYNAMIC(CHDMCalDrawNewDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CHDMCalDrawNewDlg, CAcUiDialog)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CHDMCalDrawNewDlg::OnAcadKeepFocus)
ON_BN_CLICKED(IDC_CALDRAW_CALC, &CHDMCalDrawNewDlg::OnCalcClicked)
ON_BN_CLICKED(IDC_CALDRAW_DRAW, &CHDMCalDrawNewDlg::OnDraw)
ON_BN_CLICKED(IDC_CALDRAW_SKETCH, &CHDMCalDrawNewDlg::OnDrawSketch)
ON_BN_CLICKED(IDC_CALDRAW_SETTINGS, &CHDMCalDrawNewDlg::OnSettings)
ON_BN_CLICKED(IDC_CALDRAW_PREVIEW, &CHDMCalDrawNewDlg::OnPreview)
ON_MESSAGE(XTPWM_PROPERTYGRID_NOTIFY, &CHDMCalDrawNewDlg::OnGridNotify)
ON_COMMAND(ID_CALDRAW_OPEN_RESULT, &CHDMCalDrawNewDlg::OnOpenResultFile)
ON_COMMAND(ID_CALDRAW_EDIT_RESULT, &CHDMCalDrawNewDlg::OnEditResultFile)
ON_MESSAGE(CStakeListWnd::kContextMenuMessage, &CHDMCalDrawNewDlg::OnStakeListMenu)
ON_COMMAND(ID_CALDRAW_STAKE_ADD, &CHDMCalDrawNewDlg::OnStakeAdd)
ON_COMMAND(ID_CALDRAW_STAKE_DELETE, &CHDMCalDrawNewDlg::OnStakeDelete)
ON_COMMAND(ID_CALDRAW_STAKE_GROUND, &CHDMCalDrawNewDlg::OnAddGroundStakes)
ON_COMMAND(ID_CALDRAW_STAKE_ZDDATA, &CHDMCalDrawNewDlg::OnAddZdDataStakes)
ON_COMMAND(ID_CALDRAW_STAKE_SUPERWIDEN, &CHDMCalDrawNewDlg::OnAddSuperWidenStakes)
ON_COMMAND(ID_CALDRAW_STAKE_DENSIFY, &CHDMCalDrawNewDlg::OnDensifySuperStakes)
ON_WM_SIZE()
ON_WM_PAINT()
END_MESSAGE_MAP()

CHDMCalDrawNewDlg::CHDMCalDrawNewDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kCalDrawResources.Module()) {}

CHDMCalDrawNewDlg::~CHDMCalDrawNewDlg() = default;

LRESULT CHDMCalDrawNewDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}

void CHDMCalDrawNewDlg::ReadSheetSize() {
    CString name;
    // A name kept from an earlier session wins if it reads as A0 to A4. Otherwise the default
    // title frame supplies the name and both sizes, which stand where CalcDrawSheetSize below
    // cannot give its own.
    if (!GetDialogData(kSheetItem, name) || CalcDrawSheetNumber(name) < 0)
        DlTitleframes::GetDefaultTitleframes(name, m_nSheetLength, m_nSheetWidth);
    m_nSheet = CalcDrawSheetNumber(name);
    CalcDrawSheetSize(m_nSheet, m_nSheetLength, m_nSheetWidth);
}

bool CHDMCalDrawNewDlg::ReadBghnGround() {
    const CString& path = m_files[kSlotBgh];
    // Returning here leaves the ground already in memory untouched; only a file that exists and is
    // of the eBghn kind gets as far as the clearing. Callers that want no old ground empty the
    // array themselves first.
    if (!KV::IsExist(path) || GetGroundFileType(path) != CProjManager::eBghn) return false;
    m_roadElev.m_groundSections.RemoveAll();
    // A point that does not read is left out, named on the command line.
    ReadSectionGround(path, m_roadElev.m_groundSections, &m_chain);
    // Judged by what arrived, not by the reader's answer: a file with some unreadable points still
    // counts, one that yields no section does not.
    return !m_roadElev.m_groundSections.IsEmpty();
}

bool CHDMCalDrawNewDlg::ReadZdData(bool showMessage) {
    // Emptied ahead of the path test, so without a file, or after a failed read, no structure of
    // an earlier file remains in the calculation.
    m_structures.RemoveAll();
    m_junctions.RemoveAll();
    const CString& path = m_files[kSlotZddata];
    if (path.IsEmpty() || !DL::CoreIsExist(path)) return false;
    ZDM::CXMLReadDZGZ data;
    if (data.ReadFile(path, &m_chain)) {
        m_structures.Copy(data.m_formations);
        m_junctions.Copy(data.m_junctions);
        return true;
    }
    if (showMessage)
        ::MessageBox(GetSafeHwnd(),
                     L"打开纵断综合文件错误。\t\t\t\t\t\t\t\t\t\t  \n\n请检查文件是否存在以及文件格式是否正确。"
                     L"\t\t\t\t\t\t\t\t\t\t  \n\n计算将会继续，但是纵断综合文件中定义的构造物所占的土方将不会被扣除。",
                     kCalDrawTipCaption, MB_OK | MB_ICONINFORMATION);
    return false;
}

bool CHDMCalDrawNewDlg::LoadProjectData() {
    for (int slot : {kSlotBgs, kSlotHdm, kSlotSpd, kSlotDtq, kSlotDtqLM, kSlotCg, kSlotJk, kSlotHthn, kSlotZddata,
                     kSlotHdr, kSlotEwk})
        CProjManager::GetFilePath(CalcDrawSlotOf(slot).type, m_strStakeCode, m_files[slot], true);
    CString gx;
    // kSlotGx has no project file type, so its path is built from the stake code and taken if the
    // file is there.
    if (CRoadElevTotal::DefaultGxPath(m_strStakeCode, gx) && KV::IsExist(gx)) m_files[kSlotGx] = gx;
    CProjManager::GetFilePath(CProjManager::eWtj, m_strStakeCode, m_files[kSlotWtj], true);
    // GetFilePath's answer is kept along with the path: a gutter the project names is an input,
    // and SaveGutter writes a computed gutter only where there is none.
    m_bZbgInput = CProjManager::GetFilePath(CProjManager::eZbg, m_strStakeCode, m_files[kSlotZbg], true);
    m_bYbgInput = CProjManager::GetFilePath(CProjManager::eYbg, m_strStakeCode, m_files[kSlotYbg], true);
    if (CProjManager::GetFilePath(CProjManager::eBghn, m_strStakeCode, m_files[kSlotBgh], true)) {
        m_roadElev.m_groundSections.RemoveAll();
        ReadBghnGround();
        UpdateStakeRange();
    }
    if (DL::CoreIsExist(m_files[kSlotHdm])) {
        HDM::CHdmDataFile sections;
        if (sections.ReadSesFile(m_files[kSlotHdm], &m_chain)) m_roadElev.m_designSections.Copy(sections.m_SesArr);
    }
    if (DL::CoreIsExist(m_files[kSlotSpd])) {
        int option = 0;
        HDM::ReadSpdFile(m_files[kSlotSpd], m_spd, option);
    }
    ReadZdData(false);
    CString header;
    if (KV::IsExist(m_files[kSlotCg]) &&
        !CgJk::ReadSupFile(m_files[kSlotCg], header, m_roadElev.m_superelevation, &m_chain)) {
        KV::ShowMessage(GetSafeHwnd(), L"\n 读取超高文件" + m_files[kSlotCg] + L"出错！", L"");
        return false;
    }
    if (KV::IsExist(m_files[kSlotJk]) &&
        !CgJk::ReadWidenFile(m_files[kSlotJk], header, m_roadElev.m_widening, &m_chain)) {
        KV::ShowMessage(GetSafeHwnd(), L"\n 读取加宽文件" + m_files[kSlotJk] + L"出错！", L"");
        return false;
    }
    // The benching file is read by each calculation and drawing run, which
    // stops on a file that does not read; read here too, a damaged one
    // would be named once more for nothing.
    return true;
}

CString CHDMCalDrawNewDlg::StakeText(double stake) const {
    // Stakes are kept as continuous numbers; this is the way out to text, with the broken chain
    // worked in, and CheckDrawStakeText is the way back.
    return DL::SetBCStakePrec(m_chain.GetBCStake(stake, false), -1, false);
}

void CHDMCalDrawNewDlg::UpdateStakeRange() {
    // The range comes from the ground alone, so stakes added to the list do not widen it. Both
    // drawing stakes go back to the full range each time, which drops a range typed before.
    m_roadElev.GetMinZh_MaxZhByBghnData(m_dMinStake, m_dMaxStake);
    m_dDrawStart = m_dMinStake;
    m_dDrawEnd = m_dMaxStake;
    m_strRangeCaption = L"桩号范围: " + StakeText(m_dMinStake) + L" ~ " + StakeText(m_dMaxStake);
}

void CHDMCalDrawNewDlg::ListStakes(const StakeList& stakes) {
    for (INT_PTR i = 0; i < stakes.GetSize(); ++i) m_stakeList.Add(stakes[i]);
}

void CHDMCalDrawNewDlg::BuildDefaultStakeList() {
    StakeList stakes;
    // The list is put together from what is in memory, so the files loaded last decide it. Clear
    // below drops whatever was listed, added by hand or not. Superelevation, widening and soil
    // replacement are not among the sources.
    CollectDataStakes(m_roadElev.m_groundSections, m_roadElev.m_designSections, m_spd, m_structures, m_junctions,
                      stakes);
    m_stakeList.Clear();
    ListStakes(stakes);
    m_stakeList.ShowData();
    UpdateStakeRange();
}

void CHDMCalDrawNewDlg::AddSuperStakes() {
    StakeList stakes;
    CollectSuperStakes(m_roadElev.m_superelevation, stakes);
    ListStakes(stakes);
    UpdateStakeRange();
}

void CHDMCalDrawNewDlg::AddWidenStakes() {
    StakeList stakes;
    CollectWidenStakes(m_roadElev.m_widening, stakes);
    ListStakes(stakes);
    UpdateStakeRange();
}

void CHDMCalDrawNewDlg::AddHthnStakes(const CString& path) {
    if (path.IsEmpty() || !DL::CoreIsExist(path)) return;
    HDM::CHthnDataArray rows;
    CString error;
    if (!HDM::ReadHthnFile(path, rows, &m_chain, error)) {
        KV::ShowMessage(GetSafeHwnd(), L"\n " + HthnReadFault(path, error), L"");
        return;
    }
    StakeList stakes;
    CollectSoilStakes(rows, stakes);
    ListStakes(stakes);
    m_stakeList.ShowData();
    UpdateStakeRange();
}

void CHDMCalDrawNewDlg::AddEwkStakes(const CString& path) {
    HDM::CEwkDataArray earthwork;
    // Read before the list is cleared, so a file that does not read leaves the list as it was.
    // Here the results decide the stakes; the inputs are not consulted.
    if (!HDM::ReadEwkFile(path, earthwork)) {
        KV::ShowMessage(GetSafeHwnd(), L"\n 读取土方结果文件" + path + L"出错！", L"");
        return;
    }
    m_stakeList.Clear();
    for (INT_PTR i = 0; i < earthwork.GetSize(); ++i) m_stakeList.Add(earthwork[i].m_dStake);
    m_stakeList.ShowData();
}

void CHDMCalDrawNewDlg::BuildCalcStakes() {
    StakeList sorted;
    // The copy keeps the list's own order, and BuildCalcStakeList joins close neighbours only, so
    // the list has to hold its stakes in ascending order.
    ListedStakes(sorted);
    BuildCalcStakeList(sorted, m_dMinStake, m_dMaxStake, DL::GetDoublePrec(-1), m_calcStakes, m_bOutOfRange);
}

void CHDMCalDrawNewDlg::ListStakeFile() {
    CString path;
    if (!CProjManager::GetFilePath(CProjManager::eSl, m_strStakeCode, path, true)) return;
    StakeList stakes;
    // The list is replaced only by a file that reads and holds at least one stake; in the other
    // cases the list built before stands.
    if (!ParseStakeList(path.GetString(), stakes, &m_chain) || stakes.IsEmpty()) return;
    m_stakeList.Clear();
    for (INT_PTR i = 0; i < stakes.GetSize(); ++i) m_stakeList.Add(stakes[i]);
    // From here on RebuildStakesForInput leaves the list alone, until AddMenuStakes or
    // OnDensifySuperStakes clears the flag.
    m_bFromStakeFile = true;
}

void CHDMCalDrawNewDlg::ListedStakes(StakeList& stakes) {
    stakes.RemoveAll();
    for (int i = 0; i < m_stakeList.Count(); ++i) stakes.Add(m_stakeList.GetAt(i));
}

CalcDrawGridValues CHDMCalDrawNewDlg::GridValues() const {
    CalcDrawGridValues v;
    v.prjDir = m_strPrjDir;
    v.prjName = m_strPrjName;
    v.stakeCode = m_strStakeCode;
    v.sheet = m_nSheet;
    v.sheetLength = m_nSheetLength;
    v.sheetWidth = m_nSheetWidth;
    for (int slot = 0; slot < kSlotCount; ++slot) v.files[slot] = m_files[slot];
    v.zbgInput = m_bZbgInput;
    v.ybgInput = m_bYbgInput;
    v.rangeCaption = m_strRangeCaption;
    v.drawStart = StakeText(m_dDrawStart);
    v.drawEnd = StakeText(m_dDrawEnd);
    return v;
}

BOOL CHDMCalDrawNewDlg::OnInitDialog() {
    // The name is the key under which the dialog's data is kept, so it has to be set before
    // ReadSheetSize asks for the saved sheet.
    SetDialogName(kDialogKey);
    CAcUiDialog::OnInitDialog();
    // The number is the share of the growth in percent. With 100 pixels more width the sketch
    // button moves 20, calculate 40, draw 60, preview 80 and exit 90. A control that follows on
    // both axes has two entries.
    DLGCTLINFO anchors[] = {
        {IDC_CALDRAW_GRID_FRAME, ELASTICXY, 100}, {IDC_CALDRAW_STAKE_GROUP, MOVEX, 100},
        {IDC_CALDRAW_STAKE_GROUP, ELASTICY, 100}, {IDC_CALDRAW_STAKES, MOVEX, 100},
        {IDC_CALDRAW_STAKES, ELASTICY, 100},      {IDC_CALDRAW_SETTINGS, MOVEY, 100},
        {IDC_CALDRAW_SKETCH, MOVEX, 20},          {IDC_CALDRAW_SKETCH, MOVEY, 100},
        {IDC_CALDRAW_CALC, MOVEX, 40},            {IDC_CALDRAW_CALC, MOVEY, 100},
        {IDC_CALDRAW_DRAW, MOVEX, 60},            {IDC_CALDRAW_DRAW, MOVEY, 100},
        {IDC_CALDRAW_PREVIEW, MOVEX, 80},         {IDC_CALDRAW_PREVIEW, MOVEY, 100},
        {IDCANCEL, MOVEX, 90},                    {IDCANCEL, MOVEY, 100},
    };
    SetControlProperty(anchors, sizeof(anchors) / sizeof(anchors[0]));
    ReadSheetSize();
    m_strPrjName = g_pVorlAppInfo->CurPrjName();
    m_strPrjDir = g_pVorlAppInfo->CurPrjDir();
    DL::GetMainStake(m_strStakeCode);
    // The chain needs its stake code before LoadProjectData, which passes the chain to the file
    // readers.
    m_chain.SetStakeCode(m_strStakeCode);
    CRect place(kCalDrawStakeListUnits);
    MapDialogRect(&place);
    if (m_stakeList.Create(WS_CHILD | WS_VISIBLE, place, this, IDC_CALDRAW_STAKES)) {
        m_stakeList.InitStakeListWnd(true, true);
        m_stakeList.SetStakeCode(m_strStakeCode);
    }
    LoadProjectData();
    const auto startUpList = [this] {
        BuildDefaultStakeList();
        AddSuperStakes();
        AddWidenStakes();
        AddHthnStakes(m_files[kSlotHthn]);
    };
    // Earlier earthwork results decide where the stakes come from. Yes takes them from that file;
    // no builds them from the inputs, as when there is no such file.
    if (DL::CoreIsExist(m_files[kSlotEwk])) {
        const int answer = ::MessageBox(GetSafeHwnd(), kReuseQuestion, L"横断面计算绘图",
                                        MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL) {
            // Posted, not called, so that the closing starts after OnInitDialog has returned. It
            // goes through OnCancel, where KeepSheet writes the sheet read above.
            PostMessage(WM_CLOSE);
            return FALSE;
        }
        if (answer == IDYES) {
            AddEwkStakes(m_files[kSlotEwk]);
        } else {
            // The old results are dropped by path only; nothing is deleted on disk. With the slope
            // path empty, OnCalc calculates the slopes without asking first.
            m_files[kSlotHdr].Empty();
            m_files[kSlotEwk].Empty();
            m_files[kSlotGx].Empty();
            startUpList();
        }
    } else {
        startUpList();
    }
    UpdateData(FALSE);
    // The project's stake list file comes last and replaces either list. BuildCalcStakes has to
    // follow it, or m_calcStakes would miss the stakes of that file.
    ListStakeFile();
    BuildCalcStakes();
    if (CWnd* frame = GetDlgItem(IDC_CALDRAW_GRID_FRAME)) {
        CRect box;
        frame->GetWindowRect(&box);
        // GetWindowRect answers in screen coordinates, while a child window is placed in its
        // parent's client coordinates, hence the conversion here and in OnSize.
        ScreenToClient(&box);
        if (m_grid.Create(box, this, IDC_CALDRAW_GRID)) {
            constexpr double kCalDrawNameColumn = 0.39;
            m_grid.ShowHelp(TRUE);
            m_grid.SetViewDivider(kCalDrawNameColumn);
            FillCalcDrawGrid(m_grid, GridValues());
        }
    }
    m_stakeList.ShowData();
    return TRUE;
}

void CHDMCalDrawNewDlg::KeepSheet() {
    UpdateData(TRUE);
    CString sheet;
    // Written in the form ReadSheetSize reads back. A number of -1 is kept as A-1, which
    // CalcDrawSheetNumber refuses, so the next start takes the default frame.
    sheet.Format(L"A%d", m_nSheet);
    SetDialogData(kSheetItem, sheet);
}

void CHDMCalDrawNewDlg::OnCancel() {
    KeepSheet();
    CAcUiDialog::OnCancel();
}

void CHDMCalDrawNewDlg::FillGrid() {
    if (m_grid.GetSafeHwnd() == nullptr) return;
    CalcDrawGridValues values = GridValues();
    values.rebuildAfterCalc = m_bRebuildAfterCalc;
    FillCalcDrawGrid(m_grid, values);
}

bool CHDMCalDrawNewDlg::CheckCalcFiles() {
    UpdateData(TRUE);
    // Only a set path is asked for here; whether the file opens is found out by LoadInputs. The
    // slope parameter file is left to SetEngineSlopeInputs, as a run that keeps its slope results
    // needs none.
    const struct {
        int slot;
        const wchar_t* message;
    } required[] = {
        {kSlotBgh, L"没有横断面自然标高文件,不能计算!"},
        {kSlotBgs, L"没有设计标高文件,不能计算!"},
        {kSlotHdm, L"没有横断面定义文件,不能计算!"},
    };
    for (const auto& r : required)
        if (m_files[r.slot].IsEmpty()) {
            KV::MsgOk(GetSafeHwnd(), r.message);
            return false;
        }
    // Set again from the disk for each run: a gutter path whose file is there counts as input, so
    // the run reads it and SaveGutter leaves it as it is.
    m_bZbgInput = DL::CoreIsExist(m_files[kSlotZbg]);
    m_bYbgInput = DL::CoreIsExist(m_files[kSlotYbg]);
    return true;
}

bool CHDMCalDrawNewDlg::LoadGroundByName() {
    const CString& path = m_files[kSlotBgh];
    if (!IsKnownGroundFile(path)) {
        KV::MsgOk(GetSafeHwnd(), UnknownGroundFileMessage(path));
        return false;
    }
    const bool read = GetGroundFileType(path) == CProjManager::eBghn
                          ? ReadBghnGround()
                          : LoadGroundData(path, m_roadElev.m_groundSections, &m_chain);
    if (!read) KV::MsgOk(GetSafeHwnd(), L"打开自然标高文件错误！");
    return read;
}

bool CHDMCalDrawNewDlg::LoadCalcData() {
    return LoadInputs(false);
}

bool CHDMCalDrawNewDlg::LoadDrawData() {
    return LoadInputs(true);
}

// Loads the inputs of one run in an order the later steps need: ground, elevations, sorted
// sections, then the files checked against the sections. A drawing also reads the written results
// but leaves out the gutters and the trimming of the ground. On false the members stay as far as
// they were filled; the next call empties them again.
bool CHDMCalDrawNewDlg::LoadInputs(bool forDrawing) {
    UpdateData(TRUE);
    // Everything goes before the reading starts, or records of a file no longer chosen would enter
    // this run: soil replacement and benching, for instance, are skipped without a path and would
    // keep their old rows.
    m_roadElev.m_groundSections.RemoveAll();
    m_roadElev.m_designElev.RemoveAll();
    m_roadElev.m_designSections.RemoveAll();
    m_hdrData.RemoveAll();
    m_ewkData.RemoveAll();
    m_hthnData.RemoveAll();
    m_roadElev.m_superelevation.RemoveAll();
    m_roadElev.m_widening.RemoveAll();
    m_steps.RemoveAll();
    if (!forDrawing) {
        m_roadElev.m_leftGutter.RemoveAll();
        m_roadElev.m_rightGutter.RemoveAll();
    }
    const HWND owner = GetSafeHwnd();
    if (!LoadGroundByName()) return false;
    // A drawing refuses stakes that have no ground. A calculation makes the same call in OnCalc,
    // after the ground has been trimmed, and goes on whatever it answers.
    if (forDrawing && !GetBghDataAtStakes(m_roadElev, m_calcStakes)) {
        KV::MsgOk(owner, L"桩号列表中有桩号没有自然标高,不能绘图!");
        return false;
    }
    if (!m_roadElev.m_designElev.Read(m_files[kSlotBgs], &m_chain)) {
        KV::MsgOk(owner, L"打开设计标高文件错误！");
        return false;
    }
    const struct {
        int slot;
        ZDM::CZdmSjgFile* points;
        bool* input;
        const wchar_t* message;
    } gutters[] = {
        {kSlotZbg, &m_roadElev.m_leftGutter, &m_bZbgInput, L"打开左侧边沟文件错误！"},
        {kSlotYbg, &m_roadElev.m_rightGutter, &m_bYbgInput, L"打开右侧边沟文件错误！"},
    };
    // Each row ties a gutter file to its member, its flag and its message. A gutter without a file
    // is passed over and its flag stays as CheckCalcFiles left it; a file that is there must read.
    for (const auto& g : gutters) {
        if (forDrawing) break;
        if (m_files[g.slot].IsEmpty() || !KV::IsExist(m_files[g.slot])) continue;
        if (!g.points->Read(m_files[g.slot], &m_chain)) {
            KV::MsgOk(owner, g.message);
            return false;
        }
        *g.input = true;
    }
    HDM::CHdmDataFile sections;
    // Standard sections without a section leave the ground nothing to be
    // measured against: refused like a file that does not read.
    if (!sections.ReadSesFile(m_files[kSlotHdm], &m_chain) ||
        (sections.m_SesArr.IsEmpty() && !m_roadElev.m_groundSections.IsEmpty())) {
        CString text;
        text.Format(L"打开标准断面文件%s错误！", m_files[kSlotHdm].GetString());
        KV::MsgOk(owner, text);
        return false;
    }
    // The sections are sorted before they are copied because the trimming below takes the first
    // and the last of them as the ends of the road.
    if (!sections.SesArrSort(nullptr, true)) {
        ::MessageBox(owner, L"不能排序", L"", MB_OK);
        return false;
    }
    m_roadElev.m_designSections.Copy(sections.m_SesArr);
    if (forDrawing) {
        HDM::ReadHdrFile(m_files[kSlotHdr], m_hdrData);
        // The reader reports a file that does not read.
        if (!HDM::ReadEwkFile(m_files[kSlotEwk], m_ewkData)) return false;
    }
    // The soil replacement file as the widening file below: one that does
    // not read stops the load, named by its line and word, rather than the
    // earthwork calculated without the replacement the project holds.
    if (DL::CoreIsExist(m_files[kSlotHthn])) {
        CString error;
        if (!HDM::ReadHthnFile(m_files[kSlotHthn], m_hthnData, &m_chain, error)) {
            m_hthnData.RemoveAll();
            KV::MsgOk(owner, HthnReadFault(m_files[kSlotHthn], error));
            return false;
        }
    }
    // Superelevation and widening: a file that does not read stops the
    // load; records that do not fit the sections are ignored for this run.
    const auto readBlocks = [&](int slot, auto& blocks, auto reader, bool (CRoadElevTotal::*fits)() const,
                                const wchar_t* failed, const wchar_t* ignored) {
        if (m_files[slot].IsEmpty()) return true;
        CString header;
        if (!reader(m_files[slot], header, blocks, &m_chain)) {
            KV::MsgOk(owner, failed);
            return false;
        }
        // The test sits in m_roadElev and needs the design sections, so it may not be asked before
        // those are loaded. On a drawing the records are dropped without a message.
        if (!(m_roadElev.*fits)()) {
            if (!forDrawing) KV::MsgOk(owner, ignored);
            blocks.RemoveAll();
        }
        return true;
    };
    if (!readBlocks(kSlotCg, m_roadElev.m_superelevation, CgJk::ReadSupFile, &CRoadElevTotal::CgFileIsValid,
                    L"打开超高文件错误！", L"提示：横断面文件和超高文件的板块个数不相同，超高文件将会被忽略。") ||
        !readBlocks(kSlotJk, m_roadElev.m_widening, CgJk::ReadWidenFile, &CRoadElevTotal::JkFileIsValid,
                    L"打开加宽文件错误！", L"提示：横断面文件和加宽文件的板块个数不相同，加宽文件将会被忽略。"))
        return false;
    // A benching file that does not read (its reader names it) stops the
    // run, as the soil replacement file does, rather than calculate the
    // earthwork without the benching the project holds.
    const auto readBenching = [&] {
        return m_files[kSlotWtj].IsEmpty() || HDM::ReadWtjFile(m_files[kSlotWtj], m_steps, &m_chain);
    };
    // A drawing ends here: it neither trims the ground nor touches the stake list, and ReadZdData
    // stays silent.
    if (forDrawing) {
        ReadZdData(false);
        return readBenching();
    }
    StakeList removed;
    const INT_PTR sectionCount = m_roadElev.m_designSections.GetSize();
    const double step = DL::GetDoublePrec(-1);
    // Without sections there is no range, and the count test keeps [0] and [count - 1] from being
    // read. Sections from 0 to 1000 with a tolerance of 0.01 drop ground at 1000.02 and keep
    // 1000.005.
    const bool anyRemoved =
        sectionCount > 0 &&
        RemoveGroundOutsideSections(m_roadElev.m_groundSections, m_roadElev.m_designSections[0].m_dStake,
                                    m_roadElev.m_designSections[sectionCount - 1].m_dStake, step, removed);
    if (anyRemoved) {
        ::MessageBox(owner, FormatOutOfRangeMessage(removed, m_chain), kCalDrawTipCaption,
                     MB_OK | MB_ICONINFORMATION);
        // A ground stake taken out also leaves the stake list. It is matched within the tolerance,
        // as the two values may come from different files, and Remove gets the listed value
        // itself. The inner loop ends after one hit, when the count has changed.
        for (INT_PTR i = 0; i < removed.GetSize(); ++i)
            for (int k = 0; k < m_stakeList.Count(); ++k) {
                const double listed = m_stakeList.GetAt(k);
                if (std::fabs(listed - removed[i]) <= step) {
                    m_stakeList.Remove(listed);
                    break;
                }
            }
        m_bStakeListChanged = true;
    }
    // The message is wanted here, because the calculation goes on without taking the volume of the
    // structures off the earthwork.
    ReadZdData(true);
    if (!readBenching()) return false;
    if (anyRemoved) Bghn::BghArrSort(m_roadElev.m_groundSections);
    m_stakeList.ShowData();
    return true;
}

void CHDMCalDrawNewDlg::SetEngineInputs() {
    // Hands over what LoadCalcData read, so it comes after the load and after GetBghDataAtStakes
    // has worked on m_roadElev. Computed gutters are taken from m_engine.elevTotal afterwards, not
    // from m_roadElev.
    m_engine.chain.SetStakeCode(m_strStakeCode);
    m_engine.elevTotal = m_roadElev;
    m_engine.soilReplacement.Copy(m_hthnData);
    m_engine.formations.Copy(m_structures);
    m_engine.junctions.Copy(m_junctions);
    m_engine.parentWindow = GetSafeHwnd();
    m_engine.benching.Copy(m_steps);
    m_engine.hasLeftGutterGrade = m_bZbgInput;
    m_engine.hasRightGutterGrade = m_bYbgInput;
}

bool CHDMCalDrawNewDlg::SetEngineSlopeInputs(int& slopeFlag) {
    if (m_files[kSlotSpd].IsEmpty()) {
        KV::MsgOk(GetSafeHwnd(), L"没有边坡参数定义文件,不能计算!");
        return false;
    }
    slopeFlag = 1;
    if (!HDM::ReadSpdFile(m_files[kSlotSpd], m_spd, slopeFlag)) return false;
    // The wall data of this run's files only: a road without wall files
    // lays no wall after one with them.
    int wallMode = CHdmCal::kNoWallData;
    m_wallHeader = Dtq::CDtqFileData();
    m_walls.RemoveAll();
    m_wallResult1 = Dtq::CLiMianResult();
    m_wallResult2 = Dtq::CLiMianResult();
    if (KV::IsExist(m_files[kSlotDtq]) && Dtq::ReadDtqFile(m_files[kSlotDtq], m_wallHeader, m_walls))
        wallMode = CHdmCal::kWallDefinitions;
    // Wall elevations win over wall definitions where both files are there. The file is read
    // twice, once with true and once with false, for the results handed on as the left and the
    // right wall.
    if (KV::IsExist(m_files[kSlotDtqLM])) {
        Dtq::ReadDtqLiMianFile(m_files[kSlotDtqLM], m_wallResult1, true, true);
        Dtq::ReadDtqLiMianFile(m_files[kSlotDtqLM], m_wallResult2, false, true);
        wallMode = CHdmCal::kWallElevations;
    }
    m_engine.slopeParams = m_spd;
    m_engine.defaultWall = m_wallHeader;
    m_engine.walls.Copy(m_walls);
    m_engine.leftWallResult = m_wallResult1;
    m_engine.rightWallResult = m_wallResult2;
    m_engine.wallDataMode = wallMode;
    return true;
}

bool CHDMCalDrawNewDlg::SaveGutter(bool hasInput, CProjManager::EFileType type, ZDM::CZdmSjgFile& points,
                                   CString& path, const wchar_t* side) {
    // A gutter that was input must not be written over by the run that read it, and a run that
    // computed no points has nothing to write; both count as success.
    if (hasInput || points.gradePoints.IsEmpty()) return true;
    CString target;
    CProjManager::GetFilePath(type, m_strStakeCode, target, false);
    // The argument is the engine's own array, so points on one straight grade are gone for the
    // earthwork that follows too, not just in the file.
    RemoveCollinearPoints(points);
    if (!target.IsEmpty() && !roadstore::MayChangeIndexedFile(target, false)) return false;
    if (target.IsEmpty() || !points.Save(target, &m_chain)) {
        KV::MsgOk(GetSafeHwnd(), L"保存" + CString(side) + L"边沟文件" + target + L"失败！");
        return false;
    }
    path = target;
    return true;
}

void CHDMCalDrawNewDlg::ShowEngineNotes() {
    if (m_engine.notes.IsEmpty()) return;
    CString text = L"下列桩号的计算有问题:";
    for (INT_PTR i = 0; i < m_engine.notes.GetSize(); ++i)
        text += L"\n桩号" + StakeText(m_engine.notes[i].stake) + L":" + m_engine.notes[i].reason;
    ::MessageBox(GetSafeHwnd(), text, kCalDrawTipCaption, MB_OK | MB_ICONINFORMATION);
}

bool CHDMCalDrawNewDlg::SaveCalcBasis() {
    CalcBasis basis;
    // The order is that of the entries in CalcBasis: paths[0] is the ground, paths[1] the design
    // elevations and so on. A changed order would put paths under the wrong entries. The slope and
    // earthwork results are left out.
    const int slots[CalcBasis::kEntryCount] = {kSlotBgh, kSlotBgs,  kSlotHdm,     kSlotSpd, kSlotDtq,
                                               kSlotDtqLM, kSlotCg, kSlotJk,      kSlotHthn, kSlotZddata,
                                               kSlotWtj, kSlotZbg,  kSlotYbg};
    for (int entry = 0; entry < CalcBasis::kEntryCount; ++entry) basis.paths[entry] = m_files[slots[entry]];
    return WriteCalcBasis(m_strStakeCode, basis);
}

void CHDMCalDrawNewDlg::OnCalcClicked() {
    OnCalc();
}

// The whole calculation, in steps that build on one another: load, ground at the stakes, slopes,
// gutters, pipe condition file, earthwork. Files are written as the steps succeed, but are added
// to the project only at the end, so an early return adds none. True means that the run came to
// its end, and PrepareDraw goes on only then.
bool CHDMCalDrawNewDlg::OnCalc() {
    const HWND owner = GetSafeHwnd();
    UpdateData(TRUE);
    // Every name of a result is built from the stake code: a code that is no
    // plain file name would write outside the project folder.
    CString gxPath;
    if (!CRoadElevTotal::DefaultGxPath(m_strStakeCode, gxPath)) {
        KV::MsgOk(owner, L"道路编码" + m_strStakeCode + L"不能用作文件名,不能计算!");
        return false;
    }
    if (!CheckCalcFiles() || !LoadCalcData()) return false;
    // m_calcStakes is taken over from the last build unless the list has changed; the trimming in
    // LoadInputs sets the flag too, hence the place after the load.
    if (m_bStakeListChanged) BuildCalcStakes();
    if (m_bOutOfRange)
        ::MessageBox(owner, L"桩号列表中存在超出范围的桩号\n程序将忽略这些桩号，计算将继续。", kCalDrawTipCaption,
                     MB_OK | MB_ICONINFORMATION);
    // Has to come before SetEngineInputs, which passes m_roadElev on: the engine would otherwise
    // get the ground without this step.
    GetBghDataAtStakes(m_roadElev, m_calcStakes);
    bool recalcSlopes = true;
    // Only an existing slope file raises the question. Without one there is nothing to keep, and
    // the slopes are calculated.
    if (!m_files[kSlotHdr].IsEmpty() && KV::IsExist(m_files[kSlotHdr])) {
        CString question;
        question.Format(L"重新计算放坡结果文件 <%s> 吗(Y/N)?", m_files[kSlotHdr].GetString());
        recalcSlopes = KV::MsgYesNo(owner, question);
    }
    m_engine.notes.RemoveAll();
    SetEngineInputs();
    // The files of this run, added to the project once everything is written.
    CStringArray written;
    if (recalcSlopes) {
        int slopeFlag = 1;
        if (!SetEngineSlopeInputs(slopeFlag)) return false;
        HDM::CHdrDataArray results;
        if (!m_engine.CalHdrData(results, slopeFlag != 0, true, false, nullptr)) {
            KV::MsgOk(owner, L"放坡计算失败,没有写入任何结果文件!");
            ShowEngineNotes();
            return false;
        }
        // A path whose file is there is written back to the same place; in the other cases the
        // project gives the path.
        if (m_files[kSlotHdr].IsEmpty() || !DL::CoreIsExist(m_files[kSlotHdr]))
            CProjManager::GetFilePath(CProjManager::eHdr, m_strStakeCode, m_files[kSlotHdr], false);
        m_hdrData.RemoveAll();
        m_hdrData.Append(results);
        // A file the index names outside the project only when the designer
        // says so; the writer reports its own failure.
        if (!roadstore::MayChangeIndexedFile(m_files[kSlotHdr], false) ||
            !HDM::WriteHdrFile(m_files[kSlotHdr], m_hdrData))
            return false;
        written.Add(m_files[kSlotHdr]);
        if (!SaveGutter(m_bZbgInput, CProjManager::eZbg, m_engine.elevTotal.m_leftGutter, m_files[kSlotZbg],
                        L"左侧") ||
            !SaveGutter(m_bYbgInput, CProjManager::eYbg, m_engine.elevTotal.m_rightGutter, m_files[kSlotYbg],
                        L"右侧"))
            return false;
    } else if (!m_files[kSlotHdr].IsEmpty() && KV::IsExist(m_files[kSlotHdr])) {
        // Keeping the old slopes means reading them: LoadInputs emptied m_hdrData for a
        // calculation and did not fill it again.
        m_hdrData.RemoveAll();
        HDM::ReadHdrFile(m_files[kSlotHdr], m_hdrData);
    }
    // Both ways meet here: new or reread, the slope results must be in the engine before
    // CalcAllStakes.
    m_engine.results.RemoveAll();
    m_engine.results.Append(m_hdrData);
    bool writeGx = true;
    if (!m_files[kSlotGx].IsEmpty() && DL::CoreIsExist(m_files[kSlotGx])) {
        CString question;
        question.Format(L"管线条件文件%s已存在，要覆盖吗(Y/N)?", m_files[kSlotGx].GetString());
        writeGx = KV::MsgYesNo(owner, question);
    } else {
        // The name built at the start. The file is not put into written, as it has no project file
        // type.
        m_files[kSlotGx] = gxPath;
    }
    if (writeGx &&
        !CRoadElevTotal::SaveRoadElevTotalFile(
            m_files[kSlotGx], m_roadElev.m_designSections, m_roadElev.m_groundSections,
            m_roadElev.m_designElev.gradePoints, m_roadElev.m_superelevation, m_roadElev.m_widening,
            m_roadElev.m_nDesignLinePos, m_roadElev.m_nWidenKind, m_roadElev.m_nOnCentralDivider)) {
        KV::MsgOk(owner, L"保存管线条件文件" + m_files[kSlotGx] + L"失败！");
        return false;
    }
    if (m_hdrData.IsEmpty()) {
        KV::MsgOk(owner, L"放坡结果不存在！");
        return false;
    }
    HDM::CEwkDataArray earthwork;
    bool finished = true;
    if (m_engine.CalcAllStakes(earthwork, true, nullptr)) {
        bool writeEwk = true;
        if (!m_files[kSlotEwk].IsEmpty() && KV::IsExist(m_files[kSlotEwk])) {
            CString question;
            question.Format(L"重新计算土方结果文件 <%s> 吗(Y/N)?", m_files[kSlotEwk].GetString());
            writeEwk = KV::MsgYesNo(owner, question);
        } else {
            CProjManager::GetFilePath(CProjManager::eEwk, m_strStakeCode, m_files[kSlotEwk], false);
        }
        if (writeEwk) {
            m_ewkData.RemoveAll();
            m_ewkData.Append(earthwork);
            if (!roadstore::MayChangeIndexedFile(m_files[kSlotEwk], false) ||
                !HDM::WriteEwkFile(m_files[kSlotEwk], m_ewkData))
                return false;
            written.Add(m_files[kSlotEwk]);
        } else {
            // Refusing to overwrite leaves the new volumes unwritten, and the run counts as
            // unfinished: a drawing would read the old file.
            finished = false;
        }
    } else {
        DebugPrintf(L"\n Unexpect cal ewk data failed...");
    }
    // A run broken off by a failed write does not get this far, and none of its files is added.
    for (INT_PTR i = 0; i < written.GetSize(); ++i) DL::AddToProject(written[i]);
    ShowEngineNotes();
    if (!finished) return false;
    // Written only along with new results: a basis recorded without them would describe inputs the
    // kept results were not made from.
    if (!written.IsEmpty() && !SaveCalcBasis())
        KV::MsgOk(owner, L"记录横断面计算依据失败,动态更新将不能判断计算结果是否过时!");
    // The flag is up for this one refill, where it blanks the input rows of gutters the run
    // computed itself, and goes down at once.
    m_bRebuildAfterCalc = true;
    FillGrid();
    m_bRebuildAfterCalc = false;
    m_bStakeListChanged = false;
    return true;
}

bool CHDMCalDrawNewDlg::CheckDrawFiles() {
    DrawPaths paths;
    paths.ground = m_files[kSlotBgh];
    paths.designElev = m_files[kSlotBgs];
    paths.sections = m_files[kSlotHdm];
    paths.slopeResults = m_files[kSlotHdr];
    paths.earthwork = m_files[kSlotEwk];
    const CString message = CheckDrawPaths(paths);
    if (message.IsEmpty()) return true;
    KV::MsgOk(GetSafeHwnd(), message);
    return false;
}

bool CHDMCalDrawNewDlg::PrepareDraw() {
    // Kept here because a drawing closes the dialog by EndDialog, which does not pass OnCancel.
    KeepSheet();
    if (m_dDrawStart > m_dDrawEnd) {
        KV::ShowMessage(GetSafeHwnd(), L"起始桩号必须小于结束桩号!", L"");
        return false;
    }
    // The parts are tried from left to right: an unchanged list asks nothing, a No goes on to draw
    // the results on file, and a Yes draws only if OnCalc came to its end.
    if (m_bStakeListChanged &&
        KV::MsgBox(GetSafeHwnd(), L"绘制桩号列表改变了要重新进行计算吗?", MB_YESNO | MB_ICONQUESTION) == IDYES &&
        !OnCalc())
        return false; // stale results are not drawn
    return CheckDrawFiles() && LoadDrawData();
}

bool CHDMCalDrawNewDlg::FillDrawJob(bool sketch, CHdmDraw& engine, BatchUnit& job, bool pick) {
    // In the order of HdmSourceFiles::paths, which is not that of CalcBasis: here the slope and
    // earthwork results come fifth and sixth. The two tables cannot be exchanged.
    const int slots[HdmSourceFiles::kPathCount] = {kSlotBgh, kSlotBgs, kSlotHdm, kSlotSpd,  kSlotHdr,
                                                   kSlotEwk, kSlotCg,  kSlotJk,  kSlotHthn, kSlotWtj,
                                                   kSlotZbg, kSlotYbg, kSlotZddata};
    for (int i = 0; i < HdmSourceFiles::kPathCount; ++i) job.sources.paths[i] = m_files[slots[i]];
    job.NewGroupId();
    job.stakeRange.Set(m_dDrawStart, m_dDrawEnd);
    job.mode = sketch ? BatchUnit::kColumns : BatchUnit::kSheets;
    job.frameKind = m_nSheet;
    // The one way to fail is a pick given up at the prompt. The preview passes false, as it asks
    // for no base point.
    if (pick) {
        Tarvel::CAcUiPrPoint prompt(sketch ? L"点取第一幅图的绘制基点" : L"点取第一幅图的左下角点", nullptr);
        if (prompt.go() != Tarvel::CAcUiPrBase::kNormal) return false;
        job.basePoint = prompt.value();
    }
    CString roadName;
    DL::GetRoadName(m_strStakeCode, roadName);
    engine.elementOption = m_bDrawOption;
    engine.roadName = roadName;
    engine.stakeCode = m_strStakeCode;
    engine.chain.SetStakeCode(m_strStakeCode);
    engine.elevTotal = m_roadElev;
    engine.results.Copy(m_hdrData);
    engine.earthwork.Copy(m_ewkData);
    engine.soilReplacement.Copy(m_hthnData);
    engine.benching.Copy(m_steps);
    engine.junctions.Copy(m_junctions);
    engine.formations.Copy(m_structures);
    return true;
}

bool CHDMCalDrawNewDlg::RunDrawJob(CHdmDraw& engine, const BatchUnit& job) {
    return job.mode == BatchUnit::kSheets ? engine.DrawBatch(job) : engine.DrawInColumns(job);
}

void CHDMCalDrawNewDlg::DrawRun(bool sketch) {
    if (!PrepareDraw()) return;
    // The dialog has to be out of the way before a point is picked in the drawing. The modal loop
    // ends only after this handler returns, so the members read by FillDrawJob are still there. A
    // pick given up leaves the dialog closed.
    EndDialog(IDOK);
    CHdmDraw engine;
    BatchUnit job;
    if (!FillDrawJob(sketch, engine, job, true)) return;
    if (!sketch)
        job.adaptive = KV::SettingInteger(DL::GetIniVal(L"自适应出图", L"", L"横断面出图设置"), 0,
                                          KV::SettingPlace(L"kvvrcfg.ini", L"横断面出图设置", L"自适应出图")) != 0;
    RunDrawJob(engine, job);
}

void CHDMCalDrawNewDlg::OnDraw() {
    DrawRun(false);
}

void CHDMCalDrawNewDlg::OnDrawSketch() {
    DrawRun(true);
}

void CHDMCalDrawNewDlg::OnSettings() {
    EditHdmDrawingSettings();
}

bool CHDMCalDrawNewDlg::RunPreview(CHdmDraw& engine, CString& wtjPath) {
    // The preview holds the engine by pointer, so the engine must live until DoModal returns. The
    // path is asked for after OK alone; leaving the preview another way gives false.
    CTransPreViewDlg preview(&engine, wtjPath, this);
    if (preview.DoModal() != IDOK) return false;
    return preview.GetWtjFilePath(wtjPath);
}

void CHDMCalDrawNewDlg::OnPreview() {
    if (!PrepareDraw()) return;
    CHdmDraw engine;
    BatchUnit job;
    if (!FillDrawJob(true, engine, job, false)) {
        DebugPrintf(L"\nUnexpect init data failed...");
        return;
    }
    // A copy, so that the comparison below can tell a new benching file from the one in use,
    // letter case aside. The slot, the grid row and the project follow only for a new path.
    CString path = m_files[kSlotWtj];
    if (!RunPreview(engine, path) || path.IsEmpty() || path.CompareNoCase(m_files[kSlotWtj]) == 0) return;
    m_files[kSlotWtj] = path;
    if (m_grid.GetSafeHwnd() != nullptr)
        if (CXTPPropertyGridItem* item = m_grid.FindItem(CalcDrawInputId(kSlotWtj))) item->SetValue(path);
    DL::AddToProject(path);
    if (!CProjManager::FileExist(CProjManager::eWtj, m_strStakeCode))
        CProjManager::SetFilePath(CProjManager::eWtj, m_strStakeCode, path);
}

bool CHDMCalDrawNewDlg::CheckDrawStake(const CString& text, double& target) {
    m_chain.SetStakeCode(m_strStakeCode);
    double stake = 0;
    // The check works on a local stake, and target is written only on acceptance. GridValueChanged
    // relies on it: after a refusal it puts the text of the unchanged target back.
    const DrawStakeCheck check =
        CheckDrawStakeText(text, m_chain, m_dMinStake, m_dMaxStake, DL::GetDoublePrec(-1), stake);
    if (check == DrawStakeCheck::kAccepted) {
        target = stake;
        return true;
    }
    CString tip;
    if (check == DrawStakeCheck::kNotInChain)
        tip.Format(L"受断链影响，桩号 %s 不存在", text.GetString());
    else
        tip.Format(L"桩号 %s 超出允许的%s", text.GetString(), m_strRangeCaption.GetString());
    constexpr UINT kCalDrawTipIcon = 64;
    constexpr int kCalDrawTipMilliseconds = 4000;
    DL::ShowToolTip(&m_grid, kCalDrawTipCaption, tip, kCalDrawTipIcon, kCalDrawTipMilliseconds);
    return false;
}

void CHDMCalDrawNewDlg::RecordSlotFile(int type, const CString& path) {
    const auto fileType = static_cast<CProjManager::EFileType>(type);
    // The first file of a kind goes into the index; an entry the road has already is left as it
    // is. An emptied row does not remove an entry either.
    if (path.IsEmpty() || CProjManager::FileExist(fileType, m_strStakeCode)) return;
    CProjManager::SetFilePath(fileType, m_strStakeCode, path);
    DL::AddToProject(path);
}

void CHDMCalDrawNewDlg::GridValueChanged(CXTPPropertyGridItem& item) {
    const UINT id = item.GetID();
    const CString value = item.GetValue();
    if (id == kGridSheet) {
        m_nSheet = CalcDrawSheetNumber(value);
        CalcDrawSheetSize(m_nSheet, m_nSheetLength, m_nSheetWidth);
        if (CXTPPropertyGridItem* length = m_grid.FindItem(kGridSheetLength))
            length->SetValue(FormatInt(m_nSheetLength));
        if (CXTPPropertyGridItem* width = m_grid.FindItem(kGridSheetWidth)) width->SetValue(FormatInt(m_nSheetWidth));
    } else if (id == kGridSheetLength || id == kGridSheetWidth) {
        ui::TypedInteger(&m_grid, value, id == kGridSheetLength ? m_nSheetLength : m_nSheetWidth);
    } else if (id >= CalcDrawInputId(kSlotBgh) && id <= CalcDrawInputId(kSlotYbg)) {
        // The distance from the first input id is used as the slot itself. That holds while
        // kSlotBgh is 0 and the input ids run on without a gap in slot order.
        const int slot = static_cast<int>(id - CalcDrawInputId(kSlotBgh));
        m_files[slot] = value;
        // The ground is recorded under the kind its name gives; no file is
        // read here.
        const int type = slot == kSlotBgh ? GetGroundFileType(value) : CalcDrawSlotOf(slot).type;
        if (slot != kSlotBgh || type == CProjManager::eBghn || type == CProjManager::eBgz)
            RecordSlotFile(type, value);
    } else if (id >= kGridSlopeResults && id <= kGridRightGutterOutput) {
        // In the order of the grid ids from kGridSlopeResults to kGridRightGutterOutput; a new
        // result row needs its place here as well. The gutter rows write to the same slots as
        // their input rows.
        static constexpr int kResultSlots[] = {kSlotHdr, kSlotEwk, kSlotGx, kSlotZbg, kSlotYbg};
        m_files[kResultSlots[id - kGridSlopeResults]] = value;
    } else if (id == kGridDrawStart || id == kGridDrawEnd) {
        double& target = id == kGridDrawStart ? m_dDrawStart : m_dDrawEnd;
        if (!CheckDrawStake(value, target)) item.SetValue(StakeText(target));
    }
}

LRESULT CHDMCalDrawNewDlg::OnGridNotify(WPARAM code, LPARAM lParam) {
    // The grid sends its own codes, and CalcDrawFileItem sends kCalcDrawButtonPressed through the
    // same message; wParam tells them apart, and lParam is the item for both codes handled here.
    auto* item = reinterpret_cast<CXTPPropertyGridItem*>(lParam);
    if (item == nullptr) return 0;
    if (code == XTP_PGN_ITEMVALUE_CHANGED) {
        GridValueChanged(*item);
        return 0;
    }
    if (code != kCalcDrawButtonPressed) return 0;
    const UINT id = item->GetID();
    // Slope, earthwork and pipe results can be chosen or edited, so their button brings up a menu.
    // The two gutter result rows go straight to the chooser, like the input rows.
    if (id >= kGridSlopeResults && id <= kGridElevBasis) {
        ShowResultMenu(*item);
        return 0;
    }
    int slot = -1;
    if (id >= CalcDrawInputId(kSlotBgh) && id <= CalcDrawInputId(kSlotYbg))
        slot = static_cast<int>(id - CalcDrawInputId(kSlotBgh));
    else if (id == kGridLeftGutterOutput || id == kGridRightGutterOutput)
        slot = id == kGridLeftGutterOutput ? kSlotZbg : kSlotYbg;
    if (slot < 0) return 0;
    ChooseSlotFile(slot);
    item->SetValue(m_files[slot]);
    return 0;
}

namespace {

// The result-file menu's files in the order of its slot number.
constexpr int kCalDrawResultSlots[] = {kSlotHdr, kSlotEwk, kSlotGx};

// A slot's chooser: its default extension and filter.
struct CalDrawChooser {
    const wchar_t* extension;
    const wchar_t* filter;
};
// Indexed by slot, so the rows stand in the same order as kCalcDrawSlots. The extension is what
// the chooser adds to a name typed without one; the filter is pairs of text and pattern parted by
// bars.
constexpr CalDrawChooser kCalDrawChoosers[kSlotCount] = {
    {L"bghn", L"横断、纵断自然标高数据文件(*.bghn,*.bgz)|*.bghn;*.bgz|Excel文件(*.xls)|*.xls|"},
    {L"bgs", L"横断面设计标高数据文件(*.bgs)|*.bgs|Excel文件(*.xls)|*.xls|"},
    {L"ses", L"标准土方断面数据文件(*.hdm)|*.hdm|Excel文件(*.xls)|*.xls|"},
    {L"spd", L"边坡参数定义文件(*.spd)|*.spd|"},
    {L"dtq", L"挡土墙定义文件(*.dtq)|*.dtq|"},
    {L"dtqLM", L"挡土墙立面结果文件(*.dtqLM)|*.dtqLM|"},
    {L"cg", L"超高数据文件(*.cg)|*.cg|Excel文件(*.xls)|*.xls|"},
    {L"jk", L"加宽数据文件(*.jk)|*.jk|Excel文件(*.xls)|*.xls|"},
    {L"hthn", L"换土层厚度定义文件(*.hth,*.hthn)|*.hth;*.hthn|Excel文件(*.xls)|*.xls|"},
    {L"ZdData", L"纵断综合数据文件(*.ZdData)|*.ZdData|"},
    {L"wtj", L"挖台阶文件(*.wtj)|*.wtj|"},
    {L"zbg", L"左侧边沟文件(*.zbg)|*.zbg|"},
    {L"ybg", L"右侧边沟文件(*.ybg)|*.ybg|"},
    {L"hdr", L"放坡结果数据文件(*.hdr)|*.hdr|"},
    {L"ewk", L"土方结果文件(*.ewk)|*.ewk|Excel文件(*.xls)|*.xls|"},
    {L"gx", L"管线条件文件(*.gx)|*.gx|"},
};

} // namespace

void CHDMCalDrawNewDlg::ShowResultMenu(CXTPPropertyGridItem& item) {
    // Remembered because the menu command that follows carries no row: OnOpenResultFile and
    // OnEditResultFile read it. 0 is slopes, 1 earthwork, 2 the pipe condition file.
    m_nResultSlot = static_cast<int>(item.GetID() - kGridSlopeResults);
    CAcModuleResourceOverride resources(kCalDrawResources.Module());
    CMenu menu;
    if (!menu.LoadMenu(IDR_CALDRAW_RESULT_MENU)) return;
    // The grid lays out no item rectangles: the menu opens at the grid's
    // right upper corner.
    CRect box;
    m_grid.GetWindowRect(&box);
    if (CMenu* popup = menu.GetSubMenu(0)) popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, box.right, box.top, this);
    menu.DestroyMenu();
}

void CHDMCalDrawNewDlg::RebuildStakesForInput() {
    // A list that came from the project's stake file is not rebuilt when an input changes.
    // Otherwise the list is made anew, which also drops stakes added by hand, and the mark makes
    // the next drawing offer to calculate.
    if (m_bFromStakeFile) return;
    BuildDefaultStakeList();
    BuildCalcStakes();
    m_bStakeListChanged = true;
}

void CHDMCalDrawNewDlg::ChooseSlotFile(int slot) {
    if (slot < 0 || slot >= kSlotCount) return;
    UpdateData(TRUE);
    CString folder;
    if (slot == kSlotHthn) {
        if (!DL::GetCurPrjDir(folder)) {
            KV::MsgOk(GetSafeHwnd(), L"取工作路径错误！");
            return;
        }
    } else if (g_pVorlAppInfo != nullptr) {
        folder = g_pVorlAppInfo->CurPrjDir();
    }
    const CalDrawChooser& chooser = kCalDrawChoosers[slot];
    CFileDialog dialog(TRUE, chooser.extension, m_files[slot], OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY,
                       chooser.filter, this);
    // The dialog structure keeps a pointer to the text of folder, so folder must outlive DoModal.
    dialog.m_ofn.lpstrInitialDir = folder;
    if (dialog.DoModal() != IDOK) return;
    const CString path = dialog.GetPathName();
    // The choice is kept even if the reading below fails; a run reads its inputs again in
    // LoadInputs and decides then.
    m_files[slot] = path;
    if (slot == kSlotBgh) {
        // The ground is read by its kind and recorded under it.
        UpdateData(FALSE);
        // With no file, or with a kind that is neither eBghn nor eBgz, the path stays chosen, but
        // nothing is recorded and the stake list stays as it was.
        if (!DL::CoreIsExist(path)) return;
        m_roadElev.m_groundSections.RemoveAll();
        const int type = GetGroundFileType(path);
        if (type == CProjManager::eBghn) {
            ReadBghnGround();
        } else if (type == CProjManager::eBgz) {
            LoadGroundData(path, m_roadElev.m_groundSections, &m_chain);
        } else {
            return;
        }
        RecordSlotFile(type, path);
        RebuildStakesForInput();
        return;
    }
    if (slot != kSlotGx) RecordSlotFile(CalcDrawSlotOf(slot).type, path);
    CString header;
    if (slot == kSlotHdm && DL::CoreIsExist(path)) {
        HDM::CHdmDataFile sections;
        if (sections.ReadSesFile(path, &m_chain)) m_roadElev.m_designSections.Copy(sections.m_SesArr);
        RebuildStakesForInput();
    } else if (slot == kSlotSpd && DL::CoreIsExist(path)) {
        int option = 0;
        HDM::ReadSpdFile(path, m_spd, option);
        RebuildStakesForInput();
    } else if (slot == kSlotCg) {
        UpdateData(FALSE);
        // No rebuild follows for superelevation and widening, as BuildDefaultStakeList does not
        // use them. Their stakes are added through OnAddSuperWidenStakes.
        if (!CgJk::ReadSupFile(path, header, m_roadElev.m_superelevation, &m_chain))
            KV::ShowMessage(GetSafeHwnd(), L"\n 读取超高文件" + path + L"出错！", L"");
    } else if (slot == kSlotJk) {
        UpdateData(FALSE);
        if (!CgJk::ReadWidenFile(path, header, m_roadElev.m_widening, &m_chain))
            KV::ShowMessage(GetSafeHwnd(), L"\n 读取加宽文件" + path + L"出错！", L"");
    } else if (slot == kSlotZddata) {
        ReadZdData(true);
        RebuildStakesForInput();
    } else if (slot == kSlotWtj && !path.IsEmpty()) {
        HDM::ReadWtjFile(path, m_steps, &m_chain);
    }
    UpdateData(FALSE);
}

void CHDMCalDrawNewDlg::OnOpenResultFile() {
    if (m_nResultSlot < 0 || m_nResultSlot > 2) return;
    const int slot = kCalDrawResultSlots[m_nResultSlot];
    ChooseSlotFile(slot);
    if (m_grid.GetSafeHwnd() != nullptr)
        if (CXTPPropertyGridItem* item = m_grid.FindItem(static_cast<UINT>(kGridSlopeResults + m_nResultSlot)))
            item->SetValue(m_files[slot]);
}

void CHDMCalDrawNewDlg::OnEditResultFile() {
    // A missing file is said over the main window.
    const auto missing = [](const CString& path, const wchar_t* message) {
        if (!path.IsEmpty() && KV::IsExist(path)) return false;
        KV::MsgOk(adsw_acadMainWnd(), message);
        return true;
    };
    if (m_nResultSlot != 0) UpdateData(TRUE);
    if (m_nResultSlot == 0) {
        const CString path = m_files[kSlotHdr];
        if (missing(path, L"放坡结果文件不存在！")) return;
        CHdmDraw engine;
        // Has to run before the copies below: it fills m_roadElev, m_hdrData and m_hthnData anew
        // from the files.
        LoadDrawData(); // the editor opens on what did read
        engine.stakeCode = m_strStakeCode;
        engine.chain.SetStakeCode(m_strStakeCode);
        engine.elevTotal = m_roadElev;
        engine.results.Copy(m_hdrData);
        engine.soilReplacement.Copy(m_hthnData);
        CHdmDsgnDlg editor(this);
        editor.m_records.Copy(m_hdrData);
        editor.m_BC.SetStakeCode(m_strStakeCode);
        editor.m_strPath = path;
        editor.m_strStakeCode = m_strStakeCode;
        // The editor keeps a pointer to engine, which is declared ahead of it and so outlives it.
        // The records are copies: m_hdrData itself does not follow the editing, and LoadDrawData
        // reads the file again for a drawing.
        editor.m_pDraw = &engine;
        editor.DoModal();
    } else if (m_nResultSlot == 1) {
        if (missing(m_files[kSlotEwk], L"土方结果文件不存在！")) return;
        HDM::ReadEwkFile(m_files[kSlotEwk], m_ewkData);
        CTfjsDlg editor(this);
        editor.m_records.Copy(m_ewkData);
        editor.m_bSaved = TRUE;
        editor.m_BC.SetStakeCode(m_strStakeCode);
        editor.m_strStakeCode = m_strStakeCode;
        editor.DoModal();
    } else if (m_nResultSlot == 2) {
        if (missing(m_files[kSlotGx], L"管线文件不存在！")) return;
        if (OpenInNotepad(m_files[kSlotGx]) != 0)
            KV::MsgBox(GetSafeHwnd(), L"打开管线条件文件失败!!!", MB_OK | MB_ICONEXCLAMATION);
    }
}

LRESULT CHDMCalDrawNewDlg::OnStakeListMenu(WPARAM x, LPARAM y) {
    CAcModuleResourceOverride resources(kCalDrawResources.Module());
    CMenu menu;
    if (!menu.LoadMenu(IDR_CALDRAW_STAKE_MENU)) return 0;
    // The coordinates go to TrackPopupMenu as they come, so the list has to send them as screen
    // coordinates.
    if (CMenu* popup = menu.GetSubMenu(0))
        popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, static_cast<int>(x), static_cast<int>(y), this);
    menu.DestroyMenu();
    return 0;
}

void CHDMCalDrawNewDlg::AddMenuStakes(const StakeList& stakes) {
    ListStakes(stakes);
    UpdateStakeRange();
    m_stakeList.ShowData();
    // Clearing the flag gives the list back to the inputs: the next RebuildStakesForInput replaces
    // it, and the stakes added here go unless the default list holds them too.
    m_bFromStakeFile = false;
}

void CHDMCalDrawNewDlg::OnStakeAdd() {
    m_stakeList.Add();
    m_bStakeListChanged = true;
}

void CHDMCalDrawNewDlg::OnStakeDelete() {
    m_stakeList.OnBtnDelClick();
    m_bStakeListChanged = true;
}

void CHDMCalDrawNewDlg::OnAddGroundStakes() {
    // The answer is not needed: if nothing could be read, the stakes come from the ground already
    // in memory.
    ReadBghnGround();
    StakeList stakes;
    CollectDataStakes(m_roadElev.m_groundSections, {}, {}, {}, {}, stakes);
    AddMenuStakes(stakes);
    m_bStakeListChanged = true;
}

void CHDMCalDrawNewDlg::OnAddZdDataStakes() {
    StakeList stakes;
    CollectDataStakes({}, {}, {}, m_structures, m_junctions, stakes);
    AddMenuStakes(stakes);
    m_bStakeListChanged = true;
}

void CHDMCalDrawNewDlg::OnAddSuperWidenStakes() {
    StakeList stakes;
    CollectSuperStakes(m_roadElev.m_superelevation, stakes);
    CollectWidenStakes(m_roadElev.m_widening, stakes);
    // Marked only if something is added, so that a road without superelevation and widening is not
    // asked to calculate again.
    if (!stakes.IsEmpty()) m_bStakeListChanged = true;
    AddMenuStakes(stakes);
}

void CHDMCalDrawNewDlg::OnDensifySuperStakes() {
    CSuperEncryptDlg densify(this);
    densify.SetSuperData(m_roadElev.m_superelevation);
    StakeList stakes;
    // After a cancel the array stays empty and nothing is added. UpdateStakeRange is not called on
    // this path, so a typed drawing range survives.
    if (densify.DoModal() == IDOK) densify.GetEncryptStakes(stakes);
    ListStakes(stakes);
    m_stakeList.ShowData();
    m_bFromStakeFile = false;
    m_bStakeListChanged = true;
}

BOOL CHDMCalDrawNewDlg::PreTranslateMessage(MSG* msg) {
    const bool enter = msg->message == WM_KEYDOWN && msg->wParam == VK_RETURN;
    // A left click or Enter in the list counts as a change, whether or not a stake was altered.
    // Cursor and rectangle are both in screen coordinates. The message itself goes on to the base
    // class.
    if ((enter || msg->message == WM_LBUTTONDOWN) && m_stakeList.GetSafeHwnd() != nullptr) {
        CRect box;
        m_stakeList.GetWindowRect(&box);
        POINT cursor{};
        ::GetCursorPos(&cursor);
        // Typing in the list's own fields is for the list wherever the
        // cursor is.
        const bool forList = msg->hwnd == m_stakeList.GetSafeHwnd() ||
                             (msg->hwnd != nullptr && ::IsChild(m_stakeList.GetSafeHwnd(), msg->hwnd));
        if (box.PtInRect(cursor) || forList) m_bStakeListChanged = true;
    }
    return CAcUiDialog::PreTranslateMessage(msg);
}

void CHDMCalDrawNewDlg::OnSize(UINT type, int cx, int cy) {
    // The base class comes first: it moves the frame by the anchors, and the grid is then laid
    // over the new rectangle. A size that arrives before OnInitDialog has created the grid is let
    // pass by the test below.
    CAcUiDialog::OnSize(type, cx, cy);
    CWnd* frame = GetDlgItem(IDC_CALDRAW_GRID_FRAME);
    if (m_grid.GetSafeHwnd() == nullptr || frame == nullptr) return;
    CRect box;
    frame->GetWindowRect(&box);
    ScreenToClient(&box);
    m_grid.MoveWindow(&box);
}

void CHDMCalDrawNewDlg::OnPaint() {
    // The grid has no window until OnInitDialog has created it, and a start that was cancelled
    // closes without one.
    if (m_grid.GetSafeHwnd() != nullptr) m_grid.RedrawControl();
    CAcUiDialog::OnPaint();
}
