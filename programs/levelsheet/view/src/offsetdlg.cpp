/*
 * Moves the centre line of the cross sections in a ground file by a signed distance and puts the
 * result into the editor's data. LoadGroundFile fills m_data and m_chain from the chosen file and
 * proposes its whole stake range. OnOK checks the inputs against both, builds a complete new array
 * with OffsetSection re-measuring the sections in range, and then replaces the editor's sections.
 * OffsetSection asks GroundElevationAt for the ground under the new centre and at the outer edge.
 * Left is negative and right is positive, for the points as well as for the offset.
 */
#include "levelsheet/view/offsetdlg.h"

#include "levelsheet/doc/handoff.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "commonkit/fileutil.h"
#include "commonkit/message.h"
#include "roadstore/roadtol.h"
#include "ui/commdlg.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace platform::dialogstyle;

// The farthest the centre line moves (metres).
constexpr double kMostOffset = 20;
// New offsets this close to the centre line fall on it.
constexpr double kOnCentre = 0.0001;
// Two point distances this close give no slope.
constexpr double kSameDistance = 0.00001;

// Registered during static initialisation under the same IDD that the constructor hands to
// CDialog. WS_GROUP on the slope button opens the radio group and WS_GROUP on the OK button closes
// it, so the group holds the two extension choices.
const platform::ResourceRegistration kOffsetResources({
    .dialogs = {{.id = CHdmOffsetDlg::IDD,
                 .caption = L"横断中线偏移",
                 .style = kModal | DS_SETFONT,
                 .rect = {0, 0, 260, 150},
                 .fontName = L"MS Shell Dlg",
                 .fontSize = 8,
                 .controls = {
                     {0xFFFF, L"Button", L"设置", kGroup, {7, 7, 246, 112}},
                     {0xFFFF, L"Static", L"横断面自然标高文件:", kChild, {14, 20, 80, 10}},
                     {CHdmOffsetDlg::IDC_FILE, L"Edit", L"", kEdit | WS_GROUP, {96, 18, 130, 12}},
                     {CHdmOffsetDlg::IDC_BROWSE, L"Button", L"...", kButton, {230, 18, 18, 12}},
                     {0xFFFF, L"Static", L"开始桩号:", kChild, {14, 36, 80, 10}},
                     {CHdmOffsetDlg::IDC_START, L"Edit", L"", kEdit | WS_GROUP, {96, 34, 80, 12}},
                     {0xFFFF, L"Static", L"结束桩号:", kChild, {14, 52, 80, 10}},
                     {CHdmOffsetDlg::IDC_END, L"Edit", L"", kEdit | WS_GROUP, {96, 50, 80, 12}},
                     {0xFFFF, L"Static", L"中线偏移距离:", kChild, {14, 68, 80, 10}},
                     {CHdmOffsetDlg::IDC_OFFSET, L"Edit", L"", kEdit | WS_GROUP, {96, 66, 60, 12}},
                     {0xFFFF, L"Static", L"米", kChild, {160, 68, 12, 10}},
                     {0xFFFF, L"Static", L"(注意: 负值表示向左侧偏移, 正值表示向右侧偏移)", kChild, {14, 82, 230, 10}},
                     {0xFFFF, L"Static", L"地面线延伸方式:", kChild, {14, 100, 70, 10}},
                     {CHdmOffsetDlg::IDC_EXTEND_SLOPE, L"Button", L"原地面线坡度延伸", kRadio | WS_GROUP,
                      {86, 99, 80, 10}},
                     {CHdmOffsetDlg::IDC_EXTEND_LEVEL, L"Button", L"水平延伸", kRadio, {170, 99, 60, 10}},
                     {IDOK, L"Button", L"偏移", kButton | BS_DEFPUSHBUTTON | WS_GROUP, {140, 128, 50, 14}},
                     {IDCANCEL, L"Button", L"退出", kButton, {200, 128, 50, 14}},
                 }}},
});

// Left points negative, right points positive, whatever sign they were
// stored with.
void SignSides(Bghn::OneHDMData& section) {
    for (Bghn::PingJu_GaoChen& p : section.LeftArr)
        p.PingJu = -std::fabs(p.PingJu);
    for (Bghn::PingJu_GaoChen& p : section.RightArr)
        p.PingJu = std::fabs(p.PingJu);
}

} // namespace

BEGIN_MESSAGE_MAP(CHdmOffsetDlg, CDialog)
ON_BN_CLICKED(CHdmOffsetDlg::IDC_BROWSE, &CHdmOffsetDlg::OnBrowse)
END_MESSAGE_MAP()

CHdmOffsetDlg::CHdmOffsetDlg(levelsheet::GroundEditor& editor, CWnd* parent)
    : CDialog(IDD, parent), m_editor(editor) {}

// DDX_Radio numbers the buttons from the first of the group: m_nExtend is 0 for extending along
// the slope and 1 for extending level, the value GroundElevationAt tests for.
void CHdmOffsetDlg::DoDataExchange(CDataExchange* dx) {
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_START, m_editStart);
    DDX_Control(dx, IDC_END, m_editEnd);
    DDX_Control(dx, IDC_OFFSET, m_editOffset);
    DDX_Control(dx, IDC_FILE, m_editFile);
    DDX_Text(dx, IDC_START, m_strStart);
    DDX_Text(dx, IDC_END, m_strEnd);
    DDX_Text(dx, IDC_OFFSET, m_dOffset);
    DDX_Text(dx, IDC_FILE, m_strFile);
    DDX_Radio(dx, IDC_EXTEND_SLOPE, m_nExtend);
}

// The base call comes first because its data exchange attaches m_editOffset to its control, which
// SetInputFloat needs. The members set afterwards reach the boxes with the second UpdateData.
BOOL CHdmOffsetDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_nExtend = 0;
    if (!m_editor.curPath.IsEmpty()) {
        m_strFile = m_editor.curPath;
        LoadGroundFile();
    }
    m_editOffset.SetInputFloat(0, -kMostOffset, kMostOffset, FALSE, TRUE, nullptr);
    UpdateData(FALSE);
    return TRUE;
}

// Changes members only; the caller has to run UpdateData(FALSE) to show the new stakes.
void CHdmOffsetDlg::LoadGroundFile() {
    m_data.InitFromBghnFile(m_strFile, nullptr);
    double least = 0, most = 0;
    m_data.GetMinZh_MaxZh(least, most);
    // A new object, so that no breaks of a previously chosen file stay behind.
    m_chain = CBrokenChain();
    m_chain.ReadBCFile(levelsheet::ChainFileFor(m_strFile));
    m_strStart = m_chain.GetBCStake(least, false);
    m_strEnd = m_chain.GetBCStake(most, false);
}

void CHdmOffsetDlg::OnBrowse() {
    // Fetches what the user has typed so far, since UpdateData(FALSE) at the end rewrites all the
    // boxes and would otherwise put back an old offset.
    UpdateData(TRUE);
    CFileDialog dialog(TRUE, L"bghn", m_strFile.IsEmpty() ? nullptr : m_strFile.GetString(),
                       OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                       L"横断面自然标高文件(*.bghn)|*.bghn|Excel文件(.xls)|*.xls||");
    if (!g_strPrjFolder.IsEmpty()) dialog.m_ofn.lpstrInitialDir = g_strPrjFolder.GetString();
    if (dialog.DoModal() != IDOK) return;
    m_strFile = dialog.GetPathName();
    if (KV::IsExist(m_strFile)) LoadGroundFile();
    UpdateData(FALSE);
}

// Ground elevation at signed distance x from the old centre, on the side x points to. It walks the
// points outward, keeping the previous one in d0 and z0, and interpolates in the first span that
// reaches x. The points must therefore run from the centre outward. A side without points gives
// nullopt.
std::optional<double> CHdmOffsetDlg::GroundElevationAt(const Bghn::OneHDMData& section, double x) const {
    const bool left = x < 0;
    const Bghn::PingJuArray& side = left ? section.LeftArr : section.RightArr;
    if (side.GetSize() == 0) return std::nullopt;
    const double at = std::fabs(x);
    double d0 = 0;
    // The centre serves as the previous point of the first span. The right side takes its own
    // centre elevation, which can differ from the left one.
    double z0 = left ? section.MidElev1 : section.RightCentreElev();
    auto between = [&](double d, double z) {
        // Two points at practically the same distance would divide by almost zero; the inner
        // elevation is taken instead.
        if (std::fabs(d - d0) < kSameDistance) return z0;
        return ((at - d0) * z + (d - at) * z0) / (d - d0);
    };
    for (INT_PTR i = 0; i < side.GetSize(); ++i) {
        const double d = std::fabs(side[i].PingJu);
        const double z = side[i].GaoCheng;
        if (std::fabs(at - d) < road::kSameStake) return z;
        if (at < d) return between(d, z);
        // Beyond the last point the same formula extrapolates the last span. With points 5/104.8
        // and 10/104.1, a distance of 12 gives (7 * 104.1 - 2 * 104.8) / 5 = 103.82; the level
        // choice gives 104.1.
        if (i == side.GetSize() - 1) return m_nExtend == 1 ? z : between(d, z);
        d0 = d;
        z0 = z;
    }
    return std::nullopt;
}

// Re-measures one section from a centre line moved by m_dOffset. Result is written only on
// success, so after false it still holds what the caller put there.
bool CHdmOffsetDlg::OffsetSection(const Bghn::OneHDMData& original, Bghn::OneHDMData& result) const {
    Bghn::OneHDMData source = original;
    SignSides(source);
    const double D = m_dOffset;
    // The side toward which the line moves keeps its width.
    // A point on the centre line (the one a file gives an empty side) is no
    // ground point of the side.
    const Bghn::PingJuArray& far = D < 0 ? source.LeftArr : source.RightArr;
    // Outer keeps the sign of its side. It stays 0 if the side is empty or has points on the
    // centre line only, and the section is then refused.
    double outer = 0;
    for (const Bghn::PingJu_GaoChen& p : far)
        if (std::fabs(p.PingJu) > std::fabs(outer)) outer = p.PingJu;
    if (std::fabs(outer) < road::kSameStake) return false;
    const std::optional<double> centre = GroundElevationAt(source, D);
    // Outer is the edge as measured from the new centre, so on the old ground it lies at outer +
    // D, beyond the last point. With the edge at -10 and D = -2 that is -12, hence the extension
    // choice.
    const std::optional<double> edge = GroundElevationAt(source, outer + D);
    if (!centre || !edge) return false;

    Bghn::OneHDMData moved = source;
    Bghn::PingJuArray left, right;
    for (const Bghn::PingJu_GaoChen& p : source.LeftArr) {
        // With D = -2 a left point at -5 comes to -3 and stays left, while one at -1 comes to 1
        // and changes sides.
        const double offset = p.PingJu - D;
        if (std::fabs(offset) < kOnCentre) continue;
        if (offset > 0)
            right.Add(p); // its new offset comes with the right side's
        else
            left.Add(Bghn::PingJu_GaoChen(offset, p.GaoCheng));
    }
    for (const Bghn::PingJu_GaoChen& p : source.RightArr)
        right.Add(p);
    // The points in right still carry their old distances, including those taken over from the
    // left, so D is subtracted here once for all of them.
    Bghn::PingJuArray rightMoved;
    for (const Bghn::PingJu_GaoChen& p : right) {
        const double offset = p.PingJu - D;
        if (offset < 0)
            left.Add(Bghn::PingJu_GaoChen(offset, p.GaoCheng));
        else if (offset >= kOnCentre)
            rightMoved.Add(Bghn::PingJu_GaoChen(offset, p.GaoCheng));
    }
    moved.MidElev1 = *centre;
    // The old centre becomes an ordinary ground point at -D: for D = -2 it lies 2 m to the right
    // of the new line.
    if (D < 0)
        rightMoved.Add(Bghn::PingJu_GaoChen(-D, source.MidElev1));
    else
        left.Add(Bghn::PingJu_GaoChen(-D, source.MidElev1));
    if (outer < 0)
        left.Add(Bghn::PingJu_GaoChen(outer, *edge));
    else
        rightMoved.Add(Bghn::PingJu_GaoChen(outer, *edge));
    Bghn::OneHDMData::SortP_GArr(left, false);
    Bghn::OneHDMData::SortP_GArr(rightMoved, false);
    // The left side is turned round so that it too runs from the centre outward.
    std::reverse(left.begin(), left.end());
    moved.LeftArr = left;
    moved.RightArr = rightMoved;
    result = moved;
    return true;
}

void CHdmOffsetDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    auto refuse = [this](const wchar_t* message) { KV::ShowMessage(GetSafeHwnd(), message, L""); };
    if (m_strFile.IsEmpty() || !KV::IsExist(m_strFile)) return refuse(L"请选择横断面自然标高文件!");
    CString start = m_strStart, end = m_strEnd;
    start.Trim(L' ');
    end.Trim(L' ');
    if (!m_chain.GetRealStake(start, m_dStart, false)) return refuse(L"开始桩号输入错误!请重新输入");
    if (!m_chain.GetRealStake(end, m_dEnd, false)) return refuse(L"结束桩号输入错误!请重新输入");
    double least = 0, most = 0;
    m_data.GetMinZh_MaxZh(least, most);
    const auto outside = [&](double stake) {
        // The stakes have been through text and back, so the ends of the range are compared with a
        // tolerance.
        return stake < least - road::kSameStake || stake > most + road::kSameStake;
    };
    if (outside(m_dStart)) return refuse(L"开始桩号超出道路桩号范围!");
    if (outside(m_dEnd)) return refuse(L"结束桩号超出道路桩号范围!");
    if (m_dStart > m_dEnd) return refuse(L"开始桩号不能大于结束桩号!");
    if (std::fabs(m_dStart - m_dEnd) < road::kSameStake) return refuse(L"开始桩号与结束桩号相同,不能进行偏移!");
    if (std::fabs(m_dOffset) < kOnCentre) return refuse(L"偏移距离太小,无法完成偏移操作!");

    // Collected apart from the editor's data, which stays untouched until all sections are done.
    Bghn::HDMDataArray result;
    m_nSkipped = 0;
    for (int i = 0; i < m_data.GetSize(); ++i) {
        const Bghn::OneHDMData& section = m_data[i];
        const bool inRange = section.Zh > m_dStart - road::kSameStake && section.Zh < m_dEnd + road::kSameStake;
        // Starts as a copy, so sections out of range or skipped go into the result unchanged.
        Bghn::OneHDMData out = section;
        if (inRange && !OffsetSection(section, out)) ++m_nSkipped;
        result.Add(out);
    }
    m_editor.data.Purge();
    m_editor.data.SetElevMode(Bghn::JueDuiGaoCheng);
    for (int i = 0; i < result.GetSize(); ++i)
        m_editor.data.Add(result[i]);
    if (m_editor.curPath.IsEmpty()) m_editor.chain = m_chain;
    if (m_editor.refresh) m_editor.refresh();
    if (m_nSkipped > 0) {
        CString message;
        message.Format(L"有%d个断面在偏移一侧没有地面点, 未作偏移。", m_nSkipped);
        KV::ShowMessage(GetSafeHwnd(), message, L"!");
    }
    EndDialog(IDOK);
}

namespace levelsheet {

// Returns true only if the user agreed to the replacement and the dialog ended with OK.
bool RunCentreLineOffset(GroundEditor& editor, const std::function<bool()>& save) {
    if (!ConfirmReplace(editor, save)) return false;
    CHdmOffsetDlg dialog(editor);
    return dialog.DoModal() == IDOK;
}

} // namespace levelsheet
