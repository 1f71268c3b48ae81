// The vertical curve data table of one set of design data.
#include "gradeworks/designdlg/vcurvedatadlg.h"

#include "commonkit/strtools.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numlists.h"

#include "base/crt.h"
#include "base/resources.h"
#include "base/winconst.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace gradeworks::designdlg {

namespace {

// A radius within this of 0 has no curve for the road surface.
constexpr double kCurveDataNoCurve = 0.1;
// A radius that exceeds the largest fitting one by more than this is
// limited to it.
constexpr double kCurveDataRadiusExcess = 0.0001;
// The grades an end row shows: ratios within ±100 (this tolerance).
constexpr double kCurveDataMostGrade = 100;
constexpr double kCurveDataGradeTol = 0.00001;

platform::ResourceTable CurveDataTemplate() {
    platform::DialogTemplate d{.id = CVCurveDataDialog::IDD,
                               .caption = L"竖曲线数据",
                               .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
                               .rect = {0, 0, 420, 200},
                               .fontName = L"宋体",
                               .fontSize = 9};
    d.controls.push_back({CVCurveDataDialog::IDC_DATA_LIST, L"SysListView32", L"",
                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL |
                              LVS_SHOWSELALWAYS,
                          {7, 7, 406, 186}});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

const platform::ResourceRegistration kCurveDataResources(CurveDataTemplate());

} // namespace

IMPLEMENT_DYNAMIC(CVCurveDataDialog, CAcUiDialog)

CVCurveDataDialog::CVCurveDataDialog(CWnd* parent) : CAcUiDialog(IDD, parent, kCurveDataResources.Module()) {}

void CVCurveDataDialog::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_DATA_LIST, m_list);
}

BOOL CVCurveDataDialog::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP | LVS_EX_GRIDLINES);
    const std::array<std::pair<const wchar_t*, int>, 11> columns{{{L"桩号", 60},
                                                                   {L"变坡点标高", 75},
                                                                   {L"路面标高", 65},
                                                                   {L"竖曲线半径", 75},
                                                                   {L"前直线长", 65},
                                                                   {L"前坡度", 55},
                                                                   {L"后直线长", 65},
                                                                   {L"后坡度", 55},
                                                                   {L"外距", 50},
                                                                   {L"切线长", 55},
                                                                   {L"竖曲线长", 65}}};
    for (int i = 0; i < static_cast<int>(columns.size()); ++i)
        m_list.InsertColumn(i, columns[i].first, LVCFMT_LEFT, columns[i].second, i);
    for (int i = 0; i < m_sjgFile.gradePoints.GetSize(); ++i)
        FillRow(i);
    return TRUE;
}

void CVCurveDataDialog::FillRow(int index) {
    ZDM::CBgsDataArray& points = m_sjgFile.gradePoints;
    const int count = static_cast<int>(points.GetSize());
    if (index < 0 || index >= count) return;
    auto number = [this](double value) { return DL::ConvertDoubleToString(value, m_nPrec); };
    // A grade cell: empty when the grade is not known (and in an end row
    // beyond ±100 as a ratio).
    auto grade = [&number](bool known, double ratio) { return known ? number(ratio * 100) : CString(); };
    auto endGrade = [&grade](bool known, double ratio) {
        return grade(known && std::fabs(ratio) <= kCurveDataMostGrade + kCurveDataGradeTol, ratio);
    };
    const double stake = _wtof(number(points[index].stake).GetString());
    m_list.InsertItem(index, DL::SetBCStakePrec(m_bc.GetBCStake(stake, false), -1, false));
    m_list.SetItemText(index, 1, number(points[index].elevation));
    double before = 0, after = 0, ratio = 0;
    if (index == 0 || index == count - 1) {
        if (count < 2) return;
        const int neighbour = index == 0 ? 1 : count - 2;
        const bool lengths = m_sjgFile.BgsGetPreSuccLen(neighbour, before, after);
        if (index == 0) {
            if (lengths) m_list.SetItemText(index, 6, number(before));
            const bool known = m_sjgFile.BgsGetPreSlp(neighbour, ratio);
            m_list.SetItemText(index, 7, endGrade(known, ratio));
        } else {
            if (lengths) m_list.SetItemText(index, 4, number(after));
            const bool known = m_sjgFile.BgsGetSuccSlp(neighbour, ratio);
            m_list.SetItemText(index, 5, endGrade(known, ratio));
        }
        return;
    }
    double most = 0, e = 0, t = 0;
    if (!m_sjgFile.ZdmGetMaxRET(index, most, e, t)) {
        points[index].radius = 0;
    } else if (std::fabs(points[index].radius) - std::fabs(most) > kCurveDataRadiusExcess) {
        points[index].radius = most;
    }
    const ZDM::CBgsData point = points[index];
    double surface = point.elevation;
    if (!KV::IsDoubleEQ(point.radius, 0, kCurveDataNoCurve)) {
        double line = point.elevation, ordinate = 0;
        m_sjgFile.ZdmCalSjElev(point.stake, line, false);
        m_sjgFile.BgsGetDeltaY(index, 0, ordinate);
        const double onCurve = line + ordinate;
        const double lineOff = std::fabs(line - point.elevation);
        const double curveOff = std::fabs(onCurve - point.elevation);
        surface = lineOff > curveOff ? line : curveOff > lineOff ? onCurve : std::max(line, onCurve);
    }
    m_list.SetItemText(index, 2, number(surface));
    m_list.SetItemText(index, 3, number(std::fabs(point.radius)));
    m_sjgFile.BgsGetPreSuccLen(index, before, after);
    m_list.SetItemText(index, 4, number(before));
    bool known = m_sjgFile.BgsGetPreSlp(index, ratio);
    m_list.SetItemText(index, 5, grade(known, ratio));
    m_list.SetItemText(index, 6, number(after));
    known = m_sjgFile.BgsGetSuccSlp(index, ratio);
    m_list.SetItemText(index, 7, grade(known, ratio));
    double r = 0;
    e = t = 0;
    if (m_sjgFile.ZdmGetRET(index, r, e, t)) {
        m_list.SetItemText(index, 8, number(std::fabs(e)));
        m_list.SetItemText(index, 9, number(std::fabs(t)));
    }
    double half = 0, otherHalf = 0;
    if (!m_sjgFile.BgsGetVCurveLen(index, half, otherHalf)) half = otherHalf = 0;
    m_list.SetItemText(index, 10, number(std::fabs(half + otherHalf)));
}

} // namespace gradeworks::designdlg
