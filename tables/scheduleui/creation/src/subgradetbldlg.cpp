// The subgrade design table dialog, the stakes such a table lists, the
// range of a standard cross-section file and the command "SubgradeTbl".
#include "scheduleui/creation/subgradetbldlg.h"

#include "scheduleui/creation/commands.h"
#include "scheduleui/creation/creationflow.h"

#include "schedules/generators/subgradegen.h"

#include "setupdesk/project/kvproject.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numlists.h"
#include "roadcore/frame/texts.h"
#include "roadcore/curves/ipreader.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/model/roadstake.h"
#include "roadcore/sectiondata/hdmfile.h"
#include "roadstore/curprj.h"
#include "roadstore/projmanager.h"

#include "commonkit/message.h"
#include "drafting/rbutil.h"
#include "modulekit/rbchain.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "ui/commdlg.h"

#include <cmath>
#include <vector>

namespace {

namespace style = platform::dialogstyle;

// The seven files: label, default extension, filter, project file type,
// and the texts of a file left empty (null: optional) or not there.
struct SubgradeDataFile {
    const wchar_t* label;
    const wchar_t* extension;
    // Pairs of a description and a pattern separated by bars, the form CFileDialog takes.
    const wchar_t* filter;
    // Used to find the road's default file and to tell whether the project already has one of this
    // kind.
    CProjManager::EFileType type;
    // Null makes the file optional: CheckFiles then passes over an empty box.
    const wchar_t* empty;
    // Only the start of the message; CheckFiles adds the path and the rest of the sentence. It is
    // needed for optional files too, since one that is named must exist.
    const wchar_t* missing;
};

// The position in this table is the file's index everywhere: in m_strFiles, in the ids counted
// from IDC_GROUND_FILE and IDC_GROUND_BROWSE, and in the list of generator fields in
// SubgradeTblCommand. Moving a row means changing all of them. The first four files are required,
// the last three optional.
const SubgradeDataFile kSubgradeDataFiles[CSubgradeTblDlg::kDataFiles] = {
    {L"*纵断自然标高文件:", L"bgz", L"纵断自然标高文件(*.bgz)|*.bgz|Excel文件(*.xls)|*.xls|",
     CProjManager::eBgz, L"没有指定纵断自然标高文件。", L"指定的纵断自然标高文件：\n"},
    {L"*纵断设计标高文件:", L"bgs", L"纵断设计标高文件(*.bgs)|*.bgs|Excel文件(*.xls)|*.xls|",
     CProjManager::eBgs, L"没有指定纵断设计标高文件。", L"指定的纵断设计标高文件：\n"},
    {L"*放坡结果文件:", L"hdr", L"放坡结果文件(*.hdr)|*.hdr|", CProjManager::eHdr, L"没有指定放坡结果文件。",
     L"指定的放坡结果文件：\n"},
    {L"*标准土方断面文件:", L"hdm", L"横断面文件(*.hdm)|*.hdm|Excel文件(*.xls)|*.xls|", CProjManager::eHdm,
     L"没有指定横断面文件。", L"指定的横断面文件：\n"},
    {L"超高文件:", L"cg", L"超高文件(*.cg)|*.cg|Excel文件(*.xls)|*.xls|", CProjManager::eCg, nullptr,
     L"指定的超高文件：\n"},
    {L"加宽文件:", L"jk", L"加宽文件(*.jk)|*.jk|Excel文件(*.xls)|*.xls|", CProjManager::eJk, nullptr,
     L"指定的加宽文件：\n"},
    {L"Tarvel交点文件:", L"tjd", L"Tarvel交点文件(*.tjd)|*.tjd|", CProjManager::eTjd, nullptr,
     L"指定的Tarvel交点文件：\n"},
};

// Puts the controls together in tab order: the road and range, then one row for each data file,
// then the thickness, the output and the closing buttons.
std::vector<platform::DialogControlTemplate> SubgradeTblControls() {
    using D = CSubgradeTblDlg;
    std::vector<platform::DialogControlTemplate> controls = {
        {D::IDC_PICK_ROAD, L"Button", L"选择道路", style::kButton, {7, 7, 50, 14}},
        {0xffff, L"Static", L"桩号代号:", style::kChild, {62, 9, 40, 10}},
        {D::IDC_STAKE_CODE, L"Edit", L"", style::kEdit | ES_READONLY, {102, 7, 60, 14}},
        {0xffff, L"Static", L"道路名称:", style::kChild, {168, 9, 40, 10}},
        {D::IDC_ROAD_NAME, L"Edit", L"", style::kEdit | ES_READONLY, {208, 7, 80, 14}},
        {0xffff, L"Static", L"桩号范围:", style::kChild, {7, 27, 40, 10}},
        {D::IDC_START, L"Edit", L"", style::kEdit, {50, 25, 70, 14}},
        {0xffff, L"Static", L"~", style::kChild, {124, 27, 8, 10}},
        {D::IDC_END, L"Edit", L"", style::kEdit, {134, 25, 70, 14}},
    };
    for (int i = 0; i < D::kDataFiles; ++i) {
        // Rows lie 18 units apart. Row 3, the sections file, is at 45 + 54 = 99 with its label at
        // 101; the last row, 6, is at 153 and ends at 167, clear of the thickness row at 173.
        const short y = static_cast<short>(45 + 18 * i);
        controls.push_back({0xffff,
                            L"Static",
                            kSubgradeDataFiles[i].label,
                            style::kChild,
                            {7, static_cast<short>(y + 2), 76, 10}});
        // The ids are counted up from the first one, so each block of kDataFiles ids has to stay
        // free for these rows.
        controls.push_back(
            {static_cast<UINT>(D::IDC_GROUND_FILE + i), L"Edit", L"", style::kEdit, {84, y, 180, 14}});
        controls.push_back({static_cast<UINT>(D::IDC_GROUND_BROWSE + i),
                            L"Button",
                            L"",
                            style::kButton | BS_BITMAP,
                            {268, y, 16, 14}});
    }
    // The five output buttons form one group, from the WS_GROUP on model space to the one on the
    // border check box, and read as 0 to 4. The frame box is sorted by text, so a position in it
    // need not be the frame type; the dialog therefore asks SelectedFrameType instead of using the
    // index.
    const std::vector<platform::DialogControlTemplate> rest = {
        {0xffff, L"Static", L"结构层厚度:", style::kChild, {7, 175, 50, 10}},
        {D::IDC_THICKNESS, L"Edit", L"", style::kEdit, {58, 173, 50, 14}},
        {D::IDC_THICKNESS_FROM_SECTIONS,
         L"Button",
         L"标准土方断面文件中提取",
         style::kCheck,
         {116, 175, 110, 10}},
        {0xffff, L"Button", L"输出方式", style::kChild | BS_GROUPBOX, {7, 192, 282, 56}},
        {0xffff, L"Static", L"AutoCAD出图：", style::kChild, {14, 204, 56, 10}},
        {0xffff, L"Static", L"Office出图：", style::kChild, {14, 216, 56, 10}},
        {D::IDC_MODEL, L"Button", L"模型空间", style::kRadio | WS_GROUP, {72, 204, 50, 10}},
        {D::IDC_SINGLE_LAYOUT, L"Button", L"单布局空间", style::kRadio, {124, 204, 50, 10}},
        {D::IDC_LAYOUTS, L"Button", L"多布局空间", style::kRadio, {176, 204, 50, 10}},
        {D::IDC_WORD, L"Button", L"Word 格式", style::kRadio, {72, 216, 50, 10}},
        {D::IDC_EXCEL, L"Button", L"Excel 格式", style::kRadio, {124, 216, 50, 10}},
        {D::IDC_DRAW_BORDER, L"Button", L"绘制图框", style::kCheck | WS_GROUP, {14, 232, 50, 10}},
        {D::IDC_FRAME, L"ComboBox", L"", style::kDropList | CBS_SORT, {70, 230, 50, 80}},
        {D::IDC_STYLE, L"Button", L"出图设置", style::kButton, {176, 230, 50, 14}},
        {IDOK, L"Button", L"绘制", style::kButton | BS_DEFPUSHBUTTON, {300, 214, 50, 14}},
        {IDCANCEL, L"Button", L"取消", style::kButton, {300, 232, 50, 14}},
    };
    controls.insert(controls.end(), rest.begin(), rest.end());
    return controls;
}

// Built when the module starts, and the template takes its labels from kSubgradeDataFiles at that
// moment, so the table has to be defined above it.
const platform::ResourceRegistration kSubgradeTblResources({
    .dialogs = {{.id = CSubgradeTblDlg::IDD,
                 .caption = L"路基设计表",
                 .style = style::kModal,
                 .rect = {0, 0, 360, 256},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = SubgradeTblControls()}},
});

// Where the stake list window lies on the template (dialog units).
constexpr RECT kSubgradeStakeListRect = {296, 7, 352, 206};

// In the order of the radio buttons, so that a position equals m_nDrawType.
const scheduleui::OutputGroupIds kSubgradeOutputGroup{
    {CSubgradeTblDlg::IDC_MODEL, CSubgradeTblDlg::IDC_SINGLE_LAYOUT, CSubgradeTblDlg::IDC_LAYOUTS,
     CSubgradeTblDlg::IDC_WORD, CSubgradeTblDlg::IDC_EXCEL},
    CSubgradeTblDlg::IDC_DRAW_BORDER,
    CSubgradeTblDlg::IDC_FRAME,
    CSubgradeTblDlg::IDC_STYLE};

constexpr const wchar_t* kSubgradeTblName = L"VORL::CSubgradeTblDlg";

// A value that was never stored leaves the argument alone, so callers pass in the default. The
// cast brings back negative numbers: -1 is stored as 0xFFFFFFFF and read as -1 again.
void ReadSubgradeValue(const CSubgradeTblDlg& dialog, const wchar_t* name, int& value) {
    DWORD stored = 0;
    if (dialog.GetDialogData(name, stored)) value = static_cast<int>(stored);
}

// The file's sections read and sorted; false after its message.
bool ReadSortedSections(const CString& path, const CBrokenChain& chain, HDM::CHdmDataFile& file) {
    CString message;
    if (!scheduleui::IsDataFile(path) || !file.ReadSesFile(path, &chain)) {
        message.Format(L"打开标准断面文件%s错误!", path.GetString());
        KV::MsgOk(adsw_acadMainWnd(), message);
        return false;
    }
    // GetSesStkRange takes the first and last section as the range, which holds only for sorted
    // sections, so a failed sort counts as a failed read.
    if (!file.SesArrSort(nullptr, true)) {
        message.Format(L"标准断面文件%s数据定义有错误!", path.GetString());
        KV::MsgOk(adsw_acadMainWnd(), message);
        return false;
    }
    return true;
}

} // namespace

namespace scheduleui {

// Adds to what the array already holds and does not clear it. On failure the array is unchanged
// and the user has seen the message.
bool ReadSesDataArr(const CString& path, const CBrokenChain& chain, HDM::CSesDataArray& sections) {
    HDM::CHdmDataFile file;
    if (!ReadSortedSections(path, chain, file)) return false;
    sections.Append(file.m_SesArr);
    return true;
}

bool GetSesStkRange(double& first, double& last, const CString& path, const CBrokenChain& chain) {
    HDM::CHdmDataFile file;
    if (!ReadSortedSections(path, chain, file)) return false;
    // A file without a station gives no range.
    if (file.m_SesArr.IsEmpty()) return false;
    // With the sections sorted, the ends are simply the outer elements: stations 0, 20 and 35.5
    // give 0 and 35.5. On each failure above, both arguments keep the values the caller had.
    first = file.m_SesArr[0].m_dStake;
    last = file.m_SesArr[file.m_SesArr.GetSize() - 1].m_dStake;
    return true;
}

// Gathers stakes from the road's range, its alignment data and its sections file into one array,
// then sorts it. The array is added to, not emptied, and the result is true in every case, even
// when a source gave nothing.
bool GetSubgradeStkArr(const CString& stakeCode, CArray<double, double>& stakes) {
    double start = 0.0, end = 0.0;
    CRoadStake road(stakeCode, false);
    // A road without a range counts as 0 to 0, and both ends are still added.
    if (!road.GetStakeRange(start, end)) start = end = 0.0;
    stakes.Add(start);
    stakes.Add(end);
    CRoadStake::GetIntZhArr(start, end, stakes, nullptr);
    // The application name is the stake code behind "DOZI_", the same form OnPickRoad takes apart
    // when a centre line is picked.
    const CString app = L"DOZI_" + stakeCode;
    CRoadStake::GetPQXZhArr(app, stakes);
    // These two come in arrays of their own and are joined to the rest afterwards.
    CArray<double, double> gradePoints, curveEnds;
    CRoadStake::GetSqxZhArr(app, gradePoints, curveEnds);
    stakes.Append(gradePoints);
    stakes.Append(curveEnds);
    CRoadStake::GetCGZhArr(app, stakes);
    CRoadStake::GetJKZhArr(app, stakes, true);
    // The ends of the composite profile's structures and junctions added,
    // the stakes inside them dropped.
    const CString code = UsableStakeCode(stakeCode);
    // Filtering comes before the sections file is read, so the stations added below are not
    // subject to it and stay in the list even inside a structure.
    if (!code.IsEmpty()) CDrawSubgradeTable::FilterStkArr(stakes, code, true);
    CString sections;
    if (code.IsEmpty() || !CProjManager::GetFilePath(CProjManager::eHdm, code, sections, true))
        sections.Empty();
    CBrokenChain chain;
    // The chains are passed on to the reader of the sections, so they need the road's code before
    // the file is opened.
    chain.SetStakeCode(code);
    HDM::CSesDataArray stations;
    // A sections file that cannot be read has shown its message by now; the list is then made
    // without its stations.
    if (ReadSesDataArr(sections, chain, stations))
        for (INT_PTR i = 0; i < stations.GetSize(); ++i)
            stakes.Add(stations[i].m_dStake);
    // Must be last, since every source above only appends its stakes behind the others.
    DL::SortDoubleArray(stakes, DL::GetDoublePrec(-1));
    return true;
}

} // namespace scheduleui

// In the map below the range of browse buttons ends at the first id + 6, one less than the number
// of data files, so it has to grow with kSubgradeDataFiles. All seven buttons reach OnBrowse,
// which finds the file from the id.
IMPLEMENT_DYNAMIC(CSubgradeTblDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CSubgradeTblDlg, CAcUiDialog)
ON_BN_CLICKED(CSubgradeTblDlg::IDC_PICK_ROAD, &CSubgradeTblDlg::OnPickRoad)
ON_CONTROL_RANGE(BN_CLICKED, CSubgradeTblDlg::IDC_GROUND_BROWSE, CSubgradeTblDlg::IDC_GROUND_BROWSE + 6,
                 &CSubgradeTblDlg::OnBrowse)
ON_BN_CLICKED(CSubgradeTblDlg::IDC_THICKNESS_FROM_SECTIONS, &CSubgradeTblDlg::OnThicknessFromSections)
ON_BN_CLICKED(CSubgradeTblDlg::IDC_MODEL, &CSubgradeTblDlg::OnOutputChanged)
ON_BN_CLICKED(CSubgradeTblDlg::IDC_SINGLE_LAYOUT, &CSubgradeTblDlg::OnOutputChanged)
ON_BN_CLICKED(CSubgradeTblDlg::IDC_LAYOUTS, &CSubgradeTblDlg::OnOutputChanged)
ON_BN_CLICKED(CSubgradeTblDlg::IDC_WORD, &CSubgradeTblDlg::OnOutputChanged)
ON_BN_CLICKED(CSubgradeTblDlg::IDC_EXCEL, &CSubgradeTblDlg::OnOutputChanged)
ON_BN_CLICKED(CSubgradeTblDlg::IDC_DRAW_BORDER, &CSubgradeTblDlg::OnOutputChanged)
ON_CBN_SELCHANGE(CSubgradeTblDlg::IDC_FRAME, &CSubgradeTblDlg::OnFrameChanged)
ON_BN_CLICKED(CSubgradeTblDlg::IDC_STYLE, &CSubgradeTblDlg::OnStyle)
END_MESSAGE_MAP()

CSubgradeTblDlg::CSubgradeTblDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kSubgradeTblResources.Module()) {}

// The thickness box is bound twice, once as a control for its input limits and once for its value.
// If its text is not a number, UpdateData returns FALSE, which OnOK checks. The frame type is not
// exchanged here.
void CSubgradeTblDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_FRAME, m_cbFrame);
    DDX_Control(dx, IDC_THICKNESS, m_editThickness);
    DDX_Text(dx, IDC_STAKE_CODE, m_strStakeCode);
    DDX_Text(dx, IDC_ROAD_NAME, m_strRoadName);
    DDX_Text(dx, IDC_START, m_strStartStake);
    DDX_Text(dx, IDC_END, m_strEndStake);
    for (int i = 0; i < kDataFiles; ++i)
        DDX_Text(dx, IDC_GROUND_FILE + i, m_strFiles[i]);
    DDX_Text(dx, IDC_THICKNESS, m_dThickness);
    DDX_Check(dx, IDC_THICKNESS_FROM_SECTIONS, m_bThicknessFromSections);
    DDX_Radio(dx, IDC_MODEL, m_nDrawType);
    DDX_Check(dx, IDC_DRAW_BORDER, m_bDrawBorder);
}

// Replaces all seven paths, typed ones as well, with the files the project has for the current
// road. A path becomes empty if there is no code, the project knows no such file, or the file is
// not there. Only the members change; the caller shows them with UpdateData(FALSE).
void CSubgradeTblDlg::FillDefaultFiles() {
    const CString code = scheduleui::UsableStakeCode(m_strStakeCode);
    for (int i = 0; i < kDataFiles; ++i) {
        CString path;
        if (code.IsEmpty() || !CProjManager::GetFilePath(kSubgradeDataFiles[i].type, code, path, true) ||
            !scheduleui::IsDataFile(path))
            path.Empty();
        m_strFiles[i] = path;
    }
}

// Writes the range as text with the broken chains, so the chains must already belong to the
// current road. The boxes change only at the caller's UpdateData(FALSE).
void CSubgradeTblDlg::ShowRange() {
    m_strStartStake = scheduleui::ChainStakeText(m_BrokenChain, m_dFirstStake);
    m_strEndStake = scheduleui::ChainStakeText(m_BrokenChain, m_dLastStake);
}

void CSubgradeTblDlg::RangeFromSections() {
    // The result is not used: a failed read leaves both ends as they were, and the old range is
    // shown again.
    scheduleui::GetSesStkRange(m_dFirstStake, m_dLastStake, m_strFiles[kSections], m_BrokenChain);
    ShowRange();
}

// Does nothing while the list has no window. The road and the range are set before the stakes are
// added, and ShowData comes last to show them. The section stations come from the road's file in
// the project, not from the path in the dialog.
void CSubgradeTblDlg::FillStakeList(const CString& stakeCode) {
    if (m_stakeList.GetSafeHwnd() == nullptr) return;
    m_stakeList.Clear();
    m_stakeList.SetStakeCode(stakeCode);
    m_stakeList.SetStkRange(m_dFirstStake, m_dLastStake);
    CArray<double, double> stakes;
    scheduleui::GetSubgradeStkArr(stakeCode, stakes);
    for (INT_PTR i = 0; i < stakes.GetSize(); ++i)
        m_stakeList.Add(stakes[i]);
    m_stakeList.ShowData();
}

BOOL CSubgradeTblDlg::OnInitDialog() {
    SetDialogName(kSubgradeTblName);
    CAcUiDialog::OnInitDialog();
    m_editThickness.SetInputFloat(0.46, 0.0, 9999.0, 0, 0, L"");
    m_strStakeCode = scheduleui::UsableStakeCode(m_strStakeCode);
    // The chains are set before RangeFromSections, which reads the sections and writes the range
    // with them.
    m_BrokenChain.SetStakeCode(m_strStakeCode);
    if (!DL::GetCurPrjDir(m_strPrjDir)) m_strPrjDir.Empty();
    // Has to come before RangeFromSections, which opens the sections path filled in here.
    FillDefaultFiles();
    int drawBorder = m_bDrawBorder;
    ReadSubgradeValue(*this, L"DrawBorder", drawBorder);
    m_bDrawBorder = drawBorder != 0 ? TRUE : FALSE;
    ReadSubgradeValue(*this, L"BorderType", m_nBorderType);
    scheduleui::FillFrameList(m_cbFrame, m_nBorderType);
    if (m_cbFrame.GetCurSel() < 0) m_cbFrame.SetCurSel(0);
    ReadSubgradeValue(*this, L"DrawType", m_nDrawType);
    // Only 0 to 4 has an output button, so another stored value becomes model space.
    if (m_nDrawType < 0 || m_nDrawType > 4) m_nDrawType = 0;
    scheduleui::ApplyOutputRule(*this, kSubgradeOutputGroup, m_nDrawType, m_bDrawBorder != FALSE,
                                scheduleui::FrameListRule::kByFlagAlone);
    // Gives the range that FillStakeList passes to the list and the texts that UpdateData(FALSE)
    // shows, so it comes before both.
    RangeFromSections();
    CRect area(kSubgradeStakeListRect);
    // The rectangle is in dialog units like the template, but Create wants pixels; the result
    // depends on the dialog's font.
    MapDialogRect(&area);
    // The list is not on the template but created here as a child window. It is filled only if
    // both steps succeed; otherwise the dialog opens with the list empty.
    if (m_stakeList.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, area, this, IDC_STAKE_LIST) &&
        m_stakeList.InitStakeListWnd(true, true) == 1)
        FillStakeList(m_strStakeCode);
    UpdateData(FALSE);
    // The thickness can be typed only when it is not to be taken from the sections;
    // OnThicknessFromSections keeps to the same rule after a click.
    if (CWnd* thickness = GetDlgItem(IDC_THICKNESS))
        thickness->EnableWindow(m_bThicknessFromSections == FALSE);
    return TRUE;
}

void CSubgradeTblDlg::GetStakeListInRange(CArray<double, double>& stakes) {
    // The list's stakes outlive its window: the command reads them after
    // the dialog closed.
    const int count = m_stakeList.Count();
    for (int i = 0; i < count; ++i) {
        const double stake = m_stakeList.GetAt(i);
        // Stakes up to 0.01 outside the range still count, so an end stake is not lost to
        // rounding: a range of 100 to 200 takes 99.995 and 200.005 but not 200.02. After OK the
        // range is the one the user typed.
        if (stake >= m_dFirstStake - 0.01 && stake <= m_dLastStake + 0.01) stakes.Add(stake);
    }
}

// Hands control to the drawing so the user can pick a centre line or take the main road, then
// brings the files, chains, range and stake list into line with the code. What follows the loop
// also runs when the loop ended without a choice.
void CSubgradeTblDlg::OnPickRoad() {
    UpdateData(TRUE);
    BeginEditorCommand();
    const CString kept = m_strStakeCode;
    // Lets through only lines, arcs and polylines on layer "Axis" that carry extended data of an
    // application named DOZI*. RTDXF0 stands for group code 0 because a plain 0 ends the list.
    modulekit::RbChain filter(
        acutBuildList(RTDXF0, L"LINE,ARC,*POLYLINE", 8, L"Axis", -3, 1001, L"DOZI*", 0));
    // Asks again until a road is found or the result is 4. A break inside a case leaves only the
    // switch, so while asking is still true the prompt returns.
    for (bool asking = true; asking;) {
        CString keywords;
        ads_name entity = {0, 0};
        ads_point point;
        switch (DL::mentsel(L"\n 回车主道路 / 点取定义过桩号的道路中心线:", keywords, filter.get(), entity,
                            point)) {
        case 2: {
            CString app = L"DOZI_*";
            // The prefix "DOZI_" has five characters: "DOZI_A" gives the code "A", while a name of
            // five characters or fewer holds no code and the prompt is repeated.
            if (!KV::GetEntAppName(entity, app) || app.GetLength() <= 5) break;
            m_strStakeCode = scheduleui::UsableStakeCode(app.Mid(5));
            AcDbObjectId id;
            if (acdbGetObjectId(id, entity) == Acad::eOk) DL::GetRoadName(id, m_strRoadName);
            asking = false;
            break;
        }
        case 3: {
            CString code;
            DL::GetMainStake(code);
            code = scheduleui::UsableStakeCode(code);
            // With no main road the user is told so and asked again; the code held so far is not
            // touched.
            if (code.IsEmpty()) {
                acutPrintf(L"\n 提示：当前工程没有定义主道路,请重选。");
                break;
            }
            m_strStakeCode = code;
            DL::GetMainRoad(m_strRoadName);
            asking = false;
            break;
        }
        // Ends the loop and keeps the road as it was.
        case 4:
            asking = false;
            break;
        case 0:
            acutPrintf(L"\n 提示：请选择已定义过桩号的中心线。");
            break;
        default:
            break;
        }
    }
    CompleteEditorCommand();
    FillDefaultFiles();
    // Set before ShowRange, which writes the new stakes with these chains.
    m_BrokenChain.SetStakeCode(m_strStakeCode);
    double first = 0.0, last = 0.0;
    CRoadStake road(m_strStakeCode, false);
    if (!m_strStakeCode.IsEmpty() && road.GetStakeRange(first, last)) {
        m_dFirstStake = first;
        m_dLastStake = last;
        ShowRange();
    } else {
        // Without a known range the limits are opened so wide that no stake falls outside them.
        // ShowRange is not called here, so the huge numbers do not appear in the boxes.
        m_dFirstStake = -1e30;
        m_dLastStake = 1e30;
    }
    // Gathering the stakes reads the road's data again, so it is done only when the code has
    // changed, upper and lower case being equal. The new range must be set by now, because
    // FillStakeList hands it to the list.
    if (m_strStakeCode.CompareNoCase(kept) != 0) FillStakeList(m_strStakeCode);
    UpdateData(FALSE);
}

void CSubgradeTblDlg::OnBrowse(UINT id) {
    // The button's distance from the first browse id is the index of the file: the fourth button
    // gives 3, the sections file.
    const int index = static_cast<int>(id) - IDC_GROUND_BROWSE;
    if (index < 0 || index >= kDataFiles) return;
    UpdateData(TRUE);
    const SubgradeDataFile& kind = kSubgradeDataFiles[index];
    CFileDialog files(TRUE, kind.extension, m_strStakeCode,
                      OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_FILEMUSTEXIST, kind.filter, this);
    // Only the pointer is kept; the member string outlives the dialog, so it stays valid.
    files.m_ofn.lpstrInitialDir = m_strPrjDir.GetString();
    if (files.DoModal() != IDOK) return;
    m_strFiles[index] = files.GetPathName();
    const CString code = scheduleui::UsableStakeCode(m_strStakeCode);
    // The file is added to the project only if the road has no code or no file of this kind there
    // yet; a file already registered is not replaced by the choice.
    if (code.IsEmpty() || !CProjManager::FileExist(kind.type, code)) DL::AddToProject(m_strFiles[index]);
    // The sections file alone sets the stake range; the other files leave it as it is.
    if (index == kSections) RangeFromSections();
    UpdateData(FALSE);
}

void CSubgradeTblDlg::OnThicknessFromSections() {
    UpdateData(TRUE);
    if (CWnd* thickness = GetDlgItem(IDC_THICKNESS))
        thickness->EnableWindow(m_bThicknessFromSections == FALSE);
}

void CSubgradeTblDlg::OnOutputChanged() {
    UpdateData(TRUE);
    scheduleui::ApplyOutputRule(*this, kSubgradeOutputGroup, m_nDrawType, m_bDrawBorder != FALSE,
                                scheduleui::FrameListRule::kByFlagAlone);
}

void CSubgradeTblDlg::OnFrameChanged() {
    m_nBorderType = scheduleui::SelectedFrameType(m_cbFrame, m_nBorderType);
}

void CSubgradeTblDlg::OnStyle() {
    scheduleui::EditKindStyle(kSubgradeTable, this);
}

// Stops at the first file at fault, so the user sees one message at a time. An empty box is
// accepted only for the optional files, but a path that is given must exist for each of the seven.
bool CSubgradeTblDlg::CheckFiles() {
    for (int i = 0; i < kDataFiles; ++i) {
        const SubgradeDataFile& kind = kSubgradeDataFiles[i];
        const CString& path = m_strFiles[i];
        CString message;
        if (path.IsEmpty()) {
            if (kind.empty == nullptr) continue;
            message = kind.empty;
        } else if (!scheduleui::IsDataFile(path)) {
            // The first part is made a CString so that + joins texts; two plain pointers could not
            // be added.
            message = CString(kind.missing) + path + L"\n不存在，请检查。";
        } else {
            continue;
        }
        MessageBox(message, scheduleui::kTipTitle, MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return true;
}

void CSubgradeTblDlg::OnOK() {
    // The output settings are kept also when a check below fails.
    const BOOL read = UpdateData(TRUE);
    m_nBorderType = scheduleui::SelectedFrameType(m_cbFrame, m_nBorderType);
    SetDialogData(L"DrawBorder", static_cast<DWORD>(m_bDrawBorder != FALSE ? 1 : 0));
    SetDialogData(L"BorderType", static_cast<DWORD>(m_nBorderType));
    SetDialogData(L"DrawType", static_cast<DWORD>(m_nDrawType));
    // The settings are stored by now, but an entry that could not be read, such as a thickness
    // that is no number, keeps the dialog open.
    if (!read) return;
    double start = 0.0, end = 0.0;
    // The typed ends go into local variables, and the old range serves as input to the check. The
    // members change only once it has passed, so a wrong entry does not spoil the range.
    if (!scheduleui::CheckTypedStakeRange(*this, m_BrokenChain, m_strStartStake, m_strEndStake, m_dFirstStake,
                                          m_dLastStake, {IDC_START, IDC_END, IDC_END}, start, end))
        return;
    m_dFirstStake = start;
    m_dLastStake = end;
    if (!CheckFiles()) return;
    m_nBorderType = scheduleui::SelectedFrameType(m_cbFrame, m_nBorderType);
    // Becomes 1 only if both ends agree with the road's own range within the drawing precision; a
    // range cut short at one end, or a road without a range, leaves 0. The command passes it on as
    // m_bIsTotalAxis.
    m_bWholeRoad = 0;
    double roadStart = 0.0, roadEnd = 0.0;
    CRoadStake road(m_strStakeCode, false);
    const double precision = DL::GetDoublePrec(-1);
    if (!m_strStakeCode.IsEmpty() && road.GetStakeRange(roadStart, roadEnd) &&
        std::abs(roadStart - m_dFirstStake) <= precision && std::abs(roadEnd - m_dLastStake) <= precision)
        m_bWholeRoad = 1;
    CAcUiDialog::OnOK();
}

namespace scheduleui {
namespace {

// Whether the road's file of the type is there to be taken when the
// dialog names none.
bool ProjectFileExists(CProjManager::EFileType type, const CString& stakeCode) {
    CString path;
    // Without a code the project is not asked at all. The path is made absolute before the test so
    // that it does not depend on the current folder.
    return !stakeCode.IsEmpty() && CProjManager::GetFilePath(type, stakeCode, path, true) &&
           IsDataFile(CProjManager::ConvertToAbsolutePath(path, true));
}

// Whether the intersection point file is there and reads.
bool IntersectionPointsRead(const CString& path) {
    if (!IsDataFile(path)) return false;
    HhQx::QxDataArray curves;
    CString stakeCode;
    // Only whether the file reads matters here; the curves and the code are dropped.
    return HhQx::ReadJdFile(path, curves, true, stakeCode);
}

} // namespace

// Runs the dialog for the main road, takes the chosen stakes and settings from it, and draws the
// table. Nothing is drawn or opened for undo when the dialog is cancelled.
void SubgradeTblCommand() {
    CString stakeCode;
    CString roadName;
    DL::GetMainStake(stakeCode);
    DL::GetMainRoad(roadName);
    // Makes this module's resources the current ones until the function returns, so it has to
    // stand before the dialog is created.
    CAcModuleResourceOverride resources(kSubgradeTblResources.Module());
    CSubgradeTblDlg dialog(acedGetAcadFrame());
    dialog.m_strStakeCode = stakeCode;
    dialog.m_strRoadName = roadName;
    if (dialog.DoModal() != IDOK) return;
    CArray<double, double> stakes;
    // Needs the range OnOK has stored, so it can only be called after the dialog returned IDOK.
    dialog.GetStakeListInRange(stakes);

    CreationUndoGroup undo;
    CDrawSubgradeTable generator(dialog.m_strStakeCode);
    FillCommonFields(generator, kSubgradeTable, dialog.m_nDrawType, dialog.m_nBorderType,
                     dialog.m_bDrawBorder != FALSE);
    generator.SetStakeList(stakes);
    generator.SetStakeRange(dialog.m_dFirstStake, dialog.m_dLastStake);
    generator.m_dTick = dialog.m_dThickness;
    // Same order as kSubgradeDataFiles: index 0 goes to the ground file, 3 to the sections file, 6
    // to the intersection points. A swap here would give the generator a file of the wrong kind
    // without any error from the compiler.
    CString* const files[CSubgradeTblDlg::kDataFiles] = {
        &generator.m_strGroundFile, &generator.m_strDesignFile, &generator.m_strSlopeFile, &generator.m_strSectionFile,
        &generator.m_strSuperFile,  &generator.m_strWidenFile,  &generator.m_strIPFile};
    for (int i = 0; i < CSubgradeTblDlg::kDataFiles; ++i)
        *files[i] = CProjManager::ConvertToRelativePath(dialog.m_strFiles[i]);
    // Without a file of its own the table takes the road's, when there is
    // one; with neither it has none.
    const CString code = UsableStakeCode(dialog.m_strStakeCode);
    // 1 only if the box is empty and the project has no file either. A path in the box gives 0,
    // and so does an empty box when the road has a file in the project. The widening below follows
    // the same rule.
    generator.m_bNoSuper = dialog.m_strFiles[CSubgradeTblDlg::kSuper].IsEmpty() &&
                                   !ProjectFileExists(CProjManager::eCg, code)
                               ? 1
                               : 0;
    generator.m_bNoWiden = dialog.m_strFiles[CSubgradeTblDlg::kWiden].IsEmpty() &&
                                   !ProjectFileExists(CProjManager::eJk, code)
                               ? 1
                               : 0;
    // The file is optional, so an empty path that is no data file, or one that does not read,
    // simply gives false and the table is drawn without a message.
    generator.m_bByPqxFile = IntersectionPointsRead(dialog.m_strFiles[CSubgradeTblDlg::kJd]);
    generator.m_bIsTotalAxis = dialog.m_bWholeRoad != 0;
    generator.m_bCheckFileGet = dialog.m_bThicknessFromSections != FALSE;
    generator.DrawTable();
}

} // namespace scheduleui
