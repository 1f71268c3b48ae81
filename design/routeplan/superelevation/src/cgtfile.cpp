// The superelevation diagram file: inputs, the values of every row, the
// lines and the file, and the dialog that drives them.
#include "routeplan/superelevation/cgtfile.h"
#include "routeplan/superelevation/cgtlisp.h"

#include "commonkit/debugtrace.h"
#include "commonkit/fileutil.h"
#include "commonkit/inisetting.h"
#include "commonkit/message.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/settingsfile.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/model/roadstake.h"
#include "roadcore/sectiondata/hdmfile.h"
#include "roadcore/sectiondata/sesassembly.h"
#include "roadstore/cgjkfile.h"
#include "roadstore/curprj.h"
#include "roadstore/dltools.h"
#include "roadstore/excelbase.h"
#include "roadstore/projmanager.h"
#include "roadstore/roadtol.h"
#include "roadstore/sheetarray.h"
#include "setupdesk/project/kvproject.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "ui/commdlg.h"
#include "win/msgbox.h"
#include "win/process.h"

#include <cmath>
#include <cwchar>

namespace {

using namespace platform::dialogstyle;
// Labels that never change share this id, so they can't be addressed singly; a label that receives
// text at run time needs an id of its own, as the stake code and road name have.
constexpr UINT kStatic = static_cast<UINT>(IDC_STATIC);
constexpr DWORD kLabel = kChild | SS_LEFT;
// For boxes that show a value through the data exchange but must not be typed into: the rotation
// mode and the output path.
constexpr DWORD kReadOnly = kEdit | ES_READONLY;

using Dlg = CNewCgTFileDlg;

// A star in a button caption marks an input that LoadInputs insists on; the widening file has none
// because its box may stay empty.
const platform::ResourceRegistration kResources({
    .dialogs = {{.id = Dlg::IDD,
                 .caption = L"生成超高图文件",
                 .style = kModal,
                 .rect = {0, 0, 260, 150},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {{Dlg::IDC_ROTATE, L"Edit", L"", kReadOnly, {8, 6, 244, 13}},
                              {kStatic, L"Static", L"桩号代号：", kLabel, {8, 24, 40, 10}},
                              {Dlg::IDC_STAKECODE, L"Static", L"", kLabel, {50, 24, 70, 10}},
                              {kStatic, L"Static", L"道路名称：", kLabel, {128, 24, 40, 10}},
                              {Dlg::IDC_ROADNAME, L"Static", L"", kLabel, {170, 24, 82, 10}},
                              {Dlg::IDC_HDM_BROWSE, L"Button", L"*横断面文件", kButton, {8, 40, 56, 14}},
                              {Dlg::IDC_HDM, L"Edit", L"", kEdit, {68, 40, 184, 13}},
                              {Dlg::IDC_CG_BROWSE, L"Button", L"*超高文件", kButton, {8, 58, 56, 14}},
                              {Dlg::IDC_CG, L"Edit", L"", kEdit, {68, 58, 184, 13}},
                              {Dlg::IDC_JK_BROWSE, L"Button", L"加宽文件", kButton, {8, 76, 56, 14}},
                              {Dlg::IDC_JK, L"Edit", L"", kEdit, {68, 76, 184, 13}},
                              {kStatic, L"Static", L"超高图文件：", kLabel, {8, 96, 56, 10}},
                              {Dlg::IDC_CGT, L"Edit", L"", kReadOnly, {68, 94, 184, 13}},
                              {Dlg::IDC_VIEW, L"Button", L"查看", kButton, {8, 126, 50, 14}},
                              {Dlg::IDC_GENERATE, L"Button", L"生成超高图文件", kButton, {64, 126, 70, 14}},
                              {Dlg::IDC_UPDATE, L"Button", L"更新纵断图", kButton, {140, 126, 56, 14}},
                              {Dlg::IDC_CLOSE, L"Button", L"取消", kButton, {202, 126, 50, 14}}}}},
});

constexpr const wchar_t* kCaption = L"Tarvel提示";
constexpr const wchar_t* kUnit = L"NewCgTFileDlg";
// Slopes are held in percent, so 2 stands for a fall of 0.02 per unit of width.
constexpr double kPercent = 0.01;
constexpr int kStakeWidth = 12;
constexpr int kValueWidth = 9;

// The box has no owner window. The return value is the button pressed, which GenerateFile needs
// for its overwrite question.
int Box(const wchar_t* text, UINT style) {
    return ::MessageBox(nullptr, text, kCaption, style);
}

bool IsCarriageway(const HDM::CBlkData& board) {
    return board.IsTypeCxd();
}

// Returns the lowest index that is a carriageway, or -1 when there is none, so callers must test
// the result before using it as an index.
int FirstCarriageway(const HDM::CBlkDataArray& boards) {
    for (int i = 0; i < boards.GetSize(); ++i)
        if (IsCarriageway(boards[i])) return i;
    return -1;
}

// Searches from the top index down. The index has to be signed: an empty array starts it at -1,
// the loop is skipped and -1 comes back.
int LastCarriageway(const HDM::CBlkDataArray& boards) {
    for (int i = static_cast<int>(boards.GetSize()) - 1; i >= 0; --i)
        if (IsCarriageway(boards[i])) return i;
    return -1;
}

// Lower-casing lets callers compare with lower-case literals whatever the case of the path:
// "A.CGT" with a count of 4 gives ".cgt". A path shorter than the count comes back whole.
CString Ending(const CString& path, int count) {
    CString end = path.Right(count);
    end.MakeLower();
    return end;
}

} // namespace

BEGIN_MESSAGE_MAP(CNewCgTFileDlg, CAcUiDialog)
ON_BN_CLICKED(CNewCgTFileDlg::IDC_HDM_BROWSE, &CNewCgTFileDlg::OnBrowseHdm)
ON_BN_CLICKED(CNewCgTFileDlg::IDC_CG_BROWSE, &CNewCgTFileDlg::OnBrowseCg)
ON_BN_CLICKED(CNewCgTFileDlg::IDC_JK_BROWSE, &CNewCgTFileDlg::OnBrowseJk)
ON_BN_CLICKED(CNewCgTFileDlg::IDC_GENERATE, &CNewCgTFileDlg::OnGenerate)
ON_BN_CLICKED(CNewCgTFileDlg::IDC_VIEW, &CNewCgTFileDlg::OnView)
ON_BN_CLICKED(CNewCgTFileDlg::IDC_UPDATE, &CNewCgTFileDlg::OnUpdate)
ON_BN_CLICKED(CNewCgTFileDlg::IDC_CLOSE, &CNewCgTFileDlg::OnClose)
END_MESSAGE_MAP()

CNewCgTFileDlg::CNewCgTFileDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kResources.Module()) {}

// Sets only members, not controls; the data exchange shows them afterwards. It also prepares
// m_chain and m_dynUpdate, which the later steps rely on.
void CNewCgTFileDlg::InitData() {
    DL::GetCurPrj(m_strPrjDir);
    CString ini;
    // -1 means the rotation mode is unknown. The dialog still opens with an empty mode text, but
    // CalcRows refuses to work.
    m_nRotateMode = -1;
    if (DL::CheckKvvrcfgIni(ini)) {
        m_nRotateMode = KV::SettingInteger(DL::GetIniVal(L"设计高程线", L"0", L"设计高程线位置"), -1,
                                           KV::SettingPlace(ini, L"设计高程线位置", L"设计高程线"));
    }
    // The position in this table is the mode number, and CalcRows branches on the same numbers: 0
    // road centre line, 1 inner carriageway edge, 2 median edge. Keep the two in step.
    static const wchar_t* const kTexts[] = {L"超高旋转方式：绕路基中线", L"超高旋转方式：绕内侧行车道边缘",
                                            L"超高旋转方式：绕中分带边缘"};
    m_strRotate = m_nRotateMode >= 0 && m_nRotateMode <= 2 ? kTexts[m_nRotateMode] : L"";

    CString name, code;
    if (DL::GetMainRoad(name) && DL::GetMainStake(code) && !name.IsEmpty() && !code.IsEmpty()) {
        m_strRoadName = name;
        m_strStakeCode = code;
        // Widening is optional: only an existing file is proposed.
        CProjManager::GetFilePath(CProjManager::eJk, code, m_strJkPath, true);
        // These paths are proposed even if no file is there: LoadInputs checks the two inputs
        // itself, and the output may not have been generated yet.
        CProjManager::GetFilePath(CProjManager::eHdm, code, m_strHdmPath, false);
        CProjManager::GetFilePath(CProjManager::eCg, code, m_strCgPath, false);
        CProjManager::GetFilePath(CProjManager::eCgt, code, m_strCgtPath, false);
        // Readers and messages convert stakes through m_chain, so it needs the stake code before
        // LoadInputs runs.
        m_chain.SetStakeCode(code);
    } else {
        Box(L"没有定义主桩号！", MB_OK);
        m_strRoadName = L"超高图";
        m_strStakeCode = L"超高图";
    }
    // Has to follow the choice of stake code above, since the content is looked up by it.
    m_dynUpdate.GetDynUpdateContent(CDynUpdate::eChaoGaoTu, m_strStakeCode);
}

// Refills the three input arrays from the files. False means the user has been told and the arrays
// may be empty or incomplete, so nothing should be calculated from them.
bool CNewCgTFileDlg::LoadInputs() {
    // The members themselves are trimmed, so the boxes show the trimmed paths after the next
    // exchange.
    m_strHdmPath.Trim();
    m_strCgPath.Trim();
    m_strJkPath.Trim();
    if (!KV::IsExist(m_strHdmPath)) {
        Box(L"横断面文件不存在，请手工选择！", MB_OK);
        return false;
    }
    if (!KV::IsExist(m_strCgPath)) {
        Box(L"超高文件不存在，请手工选择！", MB_OK);
        return false;
    }
    // The dialog can generate more than once; without clearing, rows of an earlier run could
    // remain beside the new ones.
    m_supArr.RemoveAll();
    m_widArr.RemoveAll();
    m_sesArr.RemoveAll();
    CString header;
    if (!CgJk::ReadSupFile(m_strCgPath, header, m_supArr, &m_chain)) {
        KV::MsgOk(nullptr, L"打开超高文件错误！");
        return false;
    }
    HDM::CHdmDataFile hdm;
    CString text;
    if (!hdm.ReadSesFile(m_strHdmPath, &m_chain)) {
        text.Format(L"打开标准断面文件%s错误！", m_strHdmPath.GetString());
        KV::MsgOk(nullptr, text);
        return false;
    }
    if (!hdm.SesArrSort(&m_chain, false)) {
        text.Format(L"标准断面文件%s数据定义有错误!", m_strHdmPath.GetString());
        KV::MsgOk(nullptr, text);
        return false;
    }
    // The reader object is local, so its sections are copied into the member for CalcRows.
    m_sesArr.Copy(hdm.m_SesArr);
    if (!DL::GetWidenType(m_nWidenType)) m_nWidenType = 0;
    // An empty path is valid and leaves m_widArr empty, which makes CalcRows skip widening. A path
    // that is given but can't be read stops the run.
    if (!m_strJkPath.IsEmpty() && !CgJk::ReadWidenFile(m_strJkPath, header, m_widArr, &m_chain)) {
        KV::MsgOk(nullptr, L"打开加宽文件错误!");
        return false;
    }
    return true;
}

// Always returns false, so a caller can report and leave in one statement. The trace text goes to
// the debug output only; the user sees the stake and a general message.
bool CNewCgTFileDlg::StopRow(double stake, const wchar_t* trace) {
    if (trace != nullptr) DebugPrintf(L" \n消息： %s,文件 %s ,行 %d!", trace, kUnit, __LINE__);
    CString text;
    text.Format(L"桩号%s处横断面不能超高,未生成超高图文件", m_chain.GetBCStake(stake, true).GetString());
    Box(text, MB_OK | MB_ICONINFORMATION);
    return false;
}

// Fills m_drawing of each row inside the road with two slopes and three heights. For each row it
// finds the section at that stake, applies superelevation, then widening, and reads the
// carriageway edge heights. The first row that fails ends the whole run, so GenerateFile never
// writes a partial diagram.
bool CNewCgTFileDlg::CalcRows() {
    if (m_nRotateMode < 0 || m_nRotateMode > 2) {
        DebugPrintf(L"超高旋转方式%d不明", m_nRotateMode);
        return false;
    }
    for (int c = 0; c < m_supArr.GetSize(); ++c) {
        CgJk::RoadSuper& curve = m_supArr[c];
        const int side = curve.m_axisPos;
        // Only rotation about the inner edge depends on the side of the curve, 1 for left and 2
        // for right; the other modes accept any value here.
        if (m_nRotateMode == 1 && side != 1 && side != 2) {
            CString text;
            text.Format(L"超高文件第%d个弯道的超高旋转方向不明,未生成超高图文件", c + 1);
            Box(text, MB_OK | MB_ICONINFORMATION);
            return false;
        }
        for (int r = 0; r < curve.m_rows.GetSize(); ++r) {
            CgJk::Superelevation& row = curve.m_rows[r];
            // BuildLines applies the same test, so a row skipped here, whose drawing values are
            // not calculated, is never written.
            if (!InsideRoad(row.m_stake)) continue;
            HDM::CSesData ses;
            if (HDM::CHdmDataFile::FindSesData(m_sesArr, ses, row.m_stake) < 0)
                return StopRow(row.m_stake, nullptr);
            HDM::FindCgData(ses, m_supArr);
            // Copied after superelevation but before widening, so that the difference in width
            // between the two sections further down is the widening alone.
            const HDM::CSesData standard(ses);
            double leftRise = 0, rightRise = 0;
            if (m_widArr.GetSize() > 0) HDM::FindJkData(ses, m_nWidenType, m_widArr, leftRise, rightRise);
            // Looked up only once widening has been applied, because the indexes are used on the
            // widened section.
            m_idxL = FirstCarriageway(ses.m_LeftBlkArr);
            m_idxR = FirstCarriageway(ses.m_RightBlkArr);
            if (m_idxL < 0 || m_idxR < 0) return StopRow(row.m_stake, L"GetRoadSuper()内有一侧没有车道");
            if (ses.m_LeftBlkArr[m_idxL].m_bTwoWay || ses.m_RightBlkArr[m_idxR].m_bTwoWay)
                return StopRow(row.m_stake, L"双坡不超高");
            // Slopes are stored per board and read by board index: a carriageway at index 1 needs
            // at least two slopes in the row.
            if (m_idxL >= row.m_leftSlopes.GetSize() || m_idxR >= row.m_rightSlopes.GetSize())
                return StopRow(row.m_stake, L"超高数据的板块数少于横断面");
            CgJk::SuperDwaring& out = row.m_drawing;
            out.m_leftSlope = row.m_leftSlopes[m_idxL];
            out.m_rightSlope = row.m_rightSlopes[m_idxR];
            HDM::CNodeUnit mid, end;
            bool twoWay = false;
            // The last argument picks the side, true for left and false for right. Only the end
            // node's height is used, so mid and end can be reused for the second call.
            if (!ses.GetFaceNode(m_idxL, mid, end, twoWay, true)) return StopRow(row.m_stake, nullptr);
            const double a = end.m_dHigh;
            if (!ses.GetFaceNode(m_idxR, mid, end, twoWay, false)) return StopRow(row.m_stake, nullptr);
            const double b = end.m_dHigh;
            // The section heights are already relative to the centre line, so they are taken over
            // unchanged with the centre at zero.
            if (m_nRotateMode == 0) {
                out.m_centerHeight = 0;
                out.m_leftHeight = a;
                out.m_rightHeight = b;
                continue;
            }
            double axis = 0, drop = 0;
            if (m_nRotateMode == 1) {
                const bool left = side == 1;
                axis = left ? a : b;
                // The widened inner carriageway's edge drops by its widening
                // times its slope, as in the design.
                const HDM::CBlkDataArray& inner = left ? ses.m_LeftBlkArr : ses.m_RightBlkArr;
                const HDM::CBlkDataArray& plain = left ? standard.m_LeftBlkArr : standard.m_RightBlkArr;
                // The drop applies only if the first and last carriageway on the inner side are
                // the same board, that is, if there is just one. Otherwise it stays zero. The size
                // test guards the index into the unwidened section.
                const int idxW = LastCarriageway(inner);
                if (idxW >= 0 && idxW == (left ? m_idxL : m_idxR) && idxW < plain.GetSize()) {
                    // A board widened from 3.5 to 4.25 at a slope of 4 percent gives 0.75 * 4 *
                    // 0.01 = 0.03. The absolute value keeps the drop positive for either sign of
                    // slope.
                    const double d = inner[idxW].m_dWidth - plain[idxW].m_dWidth;
                    drop = std::fabs(d * inner[idxW].m_dCrossSlope * kPercent);
                }
            } else {
                // The median edge is taken from the first board on the right; with no board there
                // the axis stays at zero, and no drop is applied in this mode.
                axis = ses.m_RightBlkArr.GetSize() > 0 ? ses.m_RightBlkArr[0].m_dCurbHeight : 0;
            }
            // All three heights are shifted alike, so their differences are kept. With the left
            // side inner, a = -0.14, b = 0.14 and drop = 0.03, the centre becomes 0.11, the left
            // edge -0.03 and the right edge 0.25.
            out.m_centerHeight = -axis - drop;
            out.m_leftHeight = a - axis - drop;
            out.m_rightHeight = b - axis - drop;
        }
    }
    return true;
}

// The range counts only while m_bRoadKnown is true. If the road can't be read, no row is cut or
// left out.
void CNewCgTFileDlg::FindRoadEnds() {
    CRoadStake road;
    m_bRoadKnown = !m_strStakeCode.IsEmpty() && road.Set(m_strStakeCode, false) &&
                   road.GetStakeRange(m_dRoadStart, m_dRoadEnd);
}

// Adds a row at a road end that falls between two rows of a curve, so the diagram still reaches
// that end when the row beyond it is left out. It must run before CalcRows, as the new row carries
// slopes but no drawing values.
void CNewCgTFileDlg::CutRowsAtTheRoadEnds() {
    if (!m_bRoadKnown) return;
    for (int c = 0; c < m_supArr.GetSize(); ++c) {
        CgJk::SuperelevationArray& rows = m_supArr[c].m_rows;
        // The ends are handled one after the other on the same array. Rows at 100 and 200 with a
        // road from 120 to 180 become 100, 120, 180, 200.
        for (const double end : {m_dRoadStart, m_dRoadEnd}) {
            for (int r = 0; r + 1 < rows.GetSize(); ++r) {
                const CgJk::Superelevation& a = rows[r];
                const CgJk::Superelevation& b = rows[r + 1];
                // Both rows must lie clear of the end by more than the tolerance. A row already at
                // the end therefore gets no duplicate, and the division below can't be by zero.
                if (!(a.m_stake < end - road::kSameStake && b.m_stake > end + road::kSameStake)) continue;
                // The slopes a section at the end takes: linear by stake
                // between the rows either side.
                const double k = (end - a.m_stake) / (b.m_stake - a.m_stake);
                CgJk::Superelevation cut;
                cut.m_stake = end;
                for (const bool left : {true, false}) {
                    const CgJk::DoubleArray& from = left ? a.m_leftSlopes : a.m_rightSlopes;
                    const CgJk::DoubleArray& to = left ? b.m_leftSlopes : b.m_rightSlopes;
                    CgJk::DoubleArray& slopes = left ? cut.m_leftSlopes : cut.m_rightSlopes;
                    // Runs to the shorter of the two lists, so the new row may have fewer slopes
                    // than one neighbour. Slopes of -2 at stake 100 and 4 at 200 give 1 at 150.
                    for (int i = 0; i < from.GetSize() && i < to.GetSize(); ++i)
                        slopes.Add(from[i] + k * (to[i] - from[i]));
                }
                // Inserting can move the array's storage and leave a and b dangling, so the loop
                // is left at once. Position r + 1 keeps the rows in stake order.
                rows.InsertAt(r + 1, cut);
                break;
            }
        }
    }
}

// Both ends belong to the road, widened by the tolerance so that rounding doesn't lose a row lying
// exactly on one. An unknown road contains every stake.
bool CNewCgTFileDlg::InsideRoad(double stake) const {
    return !m_bRoadKnown || (stake >= m_dRoadStart - road::kSameStake && stake <= m_dRoadEnd + road::kSameStake);
}

// Collects the stakes of all curves into a single message instead of one box per row, and says
// nothing when no row was left out.
void CNewCgTFileDlg::TellRowsBeyondTheRoad() const {
    CString stakes;
    for (int c = 0; c < m_supArr.GetSize(); ++c)
        for (int r = 0; r < m_supArr[c].m_rows.GetSize(); ++r) {
            const double stake = m_supArr[c].m_rows[r].m_stake;
            if (InsideRoad(stake)) continue;
            if (!stakes.IsEmpty()) stakes += L"、";
            stakes += m_chain.GetBCStake(stake, true);
        }
    if (stakes.IsEmpty()) return;
    CString text;
    text.Format(L"超高文件中桩号%s在道路%s~%s之外，未写入超高图文件", stakes.GetString(),
                m_chain.GetBCStake(m_dRoadStart, true).GetString(), m_chain.GetBCStake(m_dRoadEnd, true).GetString());
    Box(text, MB_OK | MB_ICONINFORMATION);
}

// Writes a heading line with the stake code, then one line per row inside the road, curve by
// curve. The values must have been calculated by CalcRows first.
void CNewCgTFileDlg::BuildLines(CStringArray& lines) const {
    lines.RemoveAll();
    lines.Add(L"VORL40&" + m_strStakeCode);
    for (int c = 0; c < m_supArr.GetSize(); ++c)
        for (int r = 0; r < m_supArr[c].m_rows.GetSize(); ++r) {
            const CgJk::Superelevation& row = m_supArr[c].m_rows[r];
            if (!InsideRoad(row.m_stake)) continue;
            const CgJk::SuperDwaring& d = row.m_drawing;
            CString line = DL::str_Format(
                kStakeWidth, DL::SetBCStakePrec(m_chain.GetBCStake(row.m_stake, false), -1, false));
            // The order of this list is the column order in the file.
            for (double v :
                 {d.m_leftSlope, d.m_rightSlope, d.m_centerHeight, d.m_leftHeight, d.m_rightHeight}) {
                CString field;
                // The leading space keeps a blank before the number; 0.0304 becomes " 0.030".
                field.Format(L" %.3f", v);
                line += DL::str_Format(kValueWidth, field);
            }
            lines.Add(line);
        }
}

// The order is fixed: the road ends are needed for cutting, cutting for the values, and the values
// for the lines. The output path is examined last, so a failure in the inputs or the calculation
// leaves an existing file untouched.
bool CNewCgTFileDlg::GenerateFile() {
    if (!LoadInputs()) return false;
    FindRoadEnds();
    CutRowsAtTheRoadEnds();
    if (!CalcRows()) return false;
    // Told only after the calculation has succeeded, since the message speaks of rows left out of
    // the diagram.
    TellRowsBeyondTheRoad();
    CStringArray lines;
    BuildLines(lines);
    CString path = m_strCgtPath;
    path.Trim();
    const CString end4 = Ending(path, 4);
    CString text;
    if (end4 == L".cgt") {
        if (KV::IsExist(path)) {
            if (Box(L"超高图文件已经存在，是否覆盖？", MB_YESNO) != IDYES) return false;
        }
        if (!roadstore::MayChangeIndexedFile(path, false)) return false;
        if (!DL::WriteStringArrayToTextFile(path, lines, false)) {
            text.Format(L"写超高图文件%s失败", path.GetString());
            Box(text, MB_OK | MB_ICONINFORMATION);
            return false;
        }
        // The path is recorded only if the project has no diagram file for this stake code, so an
        // existing entry is not replaced.
        if (!CProjManager::FileExist(CProjManager::eCgt, m_strStakeCode))
            CProjManager::SetFilePath(CProjManager::eCgt, m_strStakeCode, path);
        DL::AddToProject(path);
        return true;
    }
    // Four characters hold the dot of ".xls" but not that of ".xlsx", hence the second literal
    // without one.
    if (end4 == L".xls" || end4 == L"xlsx") {
        if (!roadstore::MayChangeIndexedFile(path, false)) return false;
        if (!DL::WriteStringArrayToExcel(L"超高图", path, lines)) {
            text.Format(L"写超高图文件%s失败", path.GetString());
            Box(text, MB_OK | MB_ICONINFORMATION);
            return false;
        }
        return true;
    }
    Box(L"指定的超高图文件扩展名不正确", MB_OK | MB_ICONINFORMATION);
    return false;
}

void CNewCgTFileDlg::ViewFile() {
    CString path = m_strCgtPath;
    path.Trim();
    if (Ending(path, 3) == L"cgt") {
        // The quotes keep a path with spaces together as one argument.
        const CString quoted = L"\"" + path + L"\"";
        ShellExecute(nullptr, L"open", L"wordpad", quoted, nullptr, SW_SHOW);
        return;
    }
    if (Ending(path, 3) == L"xls" || Ending(path, 4) == L"xlsx") {
        if (!KV::IsExist(path)) {
            CString text;
            text.Format(L"文件 %s 不存在,请检查", path.GetString());
            Box(text, MB_OK | MB_ICONERROR);
            return;
        }
        CExcelBase excel;
        if (!excel.RunExcel(true)) return; // the driver has said why
        try {
            excel.OpenWorkbook(path, false);
            // Excel is shown only once the workbook has opened. If either call throws, Excel is
            // told to exit, and Release follows on both ways out.
            excel.SetVisable(true);
        } catch (const _com_error&) {
            Box(L"无法获取Excel程序指针!", MB_OK | MB_ICONERROR);
            excel.ExitExcel();
        }
        excel.Release();
        return;
    }
    m_strCgtPath = L"请先生成超高图文件!";
}

// Works on the content that InitData loaded for the stake code and doesn't depend on a file having
// been generated in this session.
void CNewCgTFileDlg::UpdateDependents() {
    m_dynUpdate.UpDate(L"生成超高图");
}

BOOL CNewCgTFileDlg::OnInitDialog() {
    // Must come first: the base class call runs the data exchange that copies the members into the
    // controls.
    InitData();
    CAcUiDialog::OnInitDialog();
    return TRUE;
}

void CNewCgTFileDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Text(dx, IDC_ROTATE, m_strRotate);
    DDX_Text(dx, IDC_STAKECODE, m_strStakeCode);
    DDX_Text(dx, IDC_ROADNAME, m_strRoadName);
    DDX_Text(dx, IDC_HDM, m_strHdmPath);
    DDX_Text(dx, IDC_CG, m_strCgPath);
    DDX_Text(dx, IDC_JK, m_strJkPath);
    DDX_Text(dx, IDC_CGT, m_strCgtPath);
}

void CNewCgTFileDlg::Browse(CString& path, const wchar_t* filter, const wchar_t* extension) {
    // Takes over what has been typed in all the boxes. Without it the exchange at the end would
    // overwrite unsaved typing with old member values.
    UpdateData(TRUE);
    CFileDialog dialog(TRUE, extension, nullptr, OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY,
                       filter, this);
    if (dialog.DoModal() != IDOK) return;
    // The reference is to one of the path members, so the exchange that follows shows the choice.
    // Cancelling leaves the member as it was.
    path = dialog.GetPathName();
    UpdateData(FALSE);
}

void CNewCgTFileDlg::OnBrowseHdm() {
    Browse(m_strHdmPath, L"横断面设计标高数据文件(*.hdm)|*.hdm|Excel文件(*.xls)|*.xls|", L"hdm");
}

void CNewCgTFileDlg::OnBrowseCg() {
    Browse(m_strCgPath, L"道路超高文件(*.cg)|*.cg|Excel文件(*.xls)|*.xls|", L"cg");
}

void CNewCgTFileDlg::OnBrowseJk() {
    Browse(m_strJkPath, L"道路加宽文件(*.jk)|*.jk|Excel文件(*.xls)|*.xls|", L"jk");
}

void CNewCgTFileDlg::OnGenerate() {
    // The generation works on members only, so typed paths must be fetched first; the second
    // exchange shows the trimmed ones.
    UpdateData(TRUE);
    GenerateFile();
    UpdateData(FALSE);
}

void CNewCgTFileDlg::OnView() {
    UpdateData(TRUE);
    ViewFile();
    UpdateData(FALSE);
}

void CNewCgTFileDlg::OnUpdate() {
    UpdateDependents();
}

void CNewCgTFileDlg::OnClose() {
    EndDialog(IDCANCEL);
}

// The resource override has to live as long as the modal dialog, so it is declared first and ends
// when the function returns. The dialog's result is ignored and the LISP caller gets nil however
// it was closed.
int NewCgtFileFn() {
    CAcModuleResourceOverride resources(kResources.Module());
    CNewCgTFileDlg dialog(acedGetAcadFrame(), kResources.Module());
    dialog.DoModal();
    return acedRetNil();
}
