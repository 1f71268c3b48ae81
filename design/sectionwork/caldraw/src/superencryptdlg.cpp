// The superelevation stake densification: the interval edit bounded by the
// shortest record, and the stakes inside every record.
#include "sectionwork/caldraw/superencryptdlg.h"

#include "roadcore/frame/drawsettings.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ui/dialog.h"

#include <algorithm>
#include <cwchar>

namespace {

// Asks for one interval and turns it into stakes inside the superelevation records. The caller
// hands over the records through SetSuperData before the dialog runs; OnInitDialog derives the
// upper limit from them, OnOK parses the edit's text against that limit, fills m_stakes and
// closes, and GetEncryptStakes then copies the result out. The three free functions hold the rules
// and touch no window, so they work on plain values.
constexpr double kSuperIntervalDefault = 10;

platform::ResourceTable SuperEncryptTemplate() {
    using Dlg = CSuperEncryptDlg;
    platform::DialogTemplate d{.id = Dlg::IDD,
                               .caption = L"超高段桩号加密间距",
                               .style = platform::dialogstyle::kModal,
                               .rect = {0, 0, 144, 57},
                               .fontName = L"宋体",
                               .fontSize = 9};
    using platform::dialogstyle::kButton;
    using platform::dialogstyle::kChild;
    using platform::dialogstyle::kEdit;
    d.controls.push_back({0xFFFF, L"Static", L"间距:", kChild, {10, 12, 24, 8}});
    d.controls.push_back({Dlg::IDC_SUPER_INTERVAL, L"Edit", L"",
                          kEdit, {36, 10, 72, 14}});
    d.controls.push_back({0xFFFF, L"Static", L"(m)", kChild, {112, 12, 20, 8}});
    d.controls.push_back({IDOK, L"Button", L"确定", kButton | BS_DEFPUSHBUTTON, {18, 36, 50, 14}});
    d.controls.push_back({IDCANCEL, L"Button", L"取消", kButton, {76, 36, 50, 14}});
    platform::ResourceTable table;
    table.dialogs.push_back(std::move(d));
    return table;
}

// Registered during static initialisation; the constructor takes its Module() when the caller
// passes no resource instance.
const platform::ResourceRegistration kSuperEncryptResources(SuperEncryptTemplate());

} // namespace

bool DensifySuperStakes(const CgJk::RoadSuperArray& records, double interval, double step,
                        CArray<double, double>& stakes) {
    // The negated comparison refuses a NaN too. A zero interval would never advance the loop
    // below.
    if (!(interval >= kMinSuperInterval)) return false;
    for (INT_PTR i = 0; i < records.GetSize(); ++i) {
        const CgJk::RoadSuper& record = records[i];
        // A record from 0 to 40 at interval 10 gives 10, 20 and 30; at 40 nothing remains, so the
        // end is not added. The step margin also drops a sum that rounding leaves just short of
        // the end.
        for (double s = record.m_startStake + interval; record.m_endStake - s > step; s += interval)
            stakes.Add(s);
    }
    return true;
}

bool ParseSuperInterval(const CString& text, double maxInterval, double step, double& interval) {
    CString trimmed = text;
    trimmed.Trim();
    if (trimmed.IsEmpty()) return false;
    double value = 0;
    if (!ui::ReadTypedNumber(trimmed, value)) return false;
    // With a limit of 25 and a step of 0.001, 25.0005 passes and 25.002 fails. The caller's
    // interval is written only after this check.
    if (!(value >= kMinSuperInterval) || value > maxInterval + step) return false;
    interval = value;
    return true;
}

double ShortestSuperLength(const CgJk::RoadSuperArray& records) {
    double shortest = kMaxSuperInterval;
    for (INT_PTR i = 0; i < records.GetSize(); ++i)
        shortest = std::min(shortest, records[i].m_endStake - records[i].m_startStake);
    return shortest;
}

IMPLEMENT_DYNAMIC(CSuperEncryptDlg, CAcUiDialog)

BEGIN_MESSAGE_MAP(CSuperEncryptDlg, CAcUiDialog)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CSuperEncryptDlg::OnAcadKeepFocus)
END_MESSAGE_MAP()

CSuperEncryptDlg::CSuperEncryptDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kSuperEncryptResources.Module()) {}

CSuperEncryptDlg::~CSuperEncryptDlg() = default;

void CSuperEncryptDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_SUPER_INTERVAL, m_interval);
}

BOOL CSuperEncryptDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    // Without records the dialog stays open after the message, but OnOK returns at once, which
    // leaves Cancel to close it.
    if (m_records == nullptr) {
        MessageBox(L"没有设置超高数据", L"Tarvel提示", MB_OK);
        return TRUE;
    }
    // Must come before SetInputFloat, and OnOK checks against the same value.
    m_maxInterval = ShortestSuperLength(*m_records);
    m_interval.SetInputFloat(kSuperIntervalDefault, kMinSuperInterval, m_maxInterval, 0, 1, L"");
    double def = 0, low = 0, high = 0;
    if (m_interval.GetAllValue(def, low, high)) m_interval.SetWindowValue(def);
    return TRUE;
}

void CSuperEncryptDlg::OnOK() {
    if (m_records == nullptr) return;
    double interval = 0;
    CString text;
    m_interval.GetWindowText(text);
    const double step = DL::GetDoublePrec(-1);
    if (!ParseSuperInterval(text, m_maxInterval, step, interval)) {
        CString range;
        range.Format(L"间距应在 %.3f 到 %.3f 之间", kMinSuperInterval, m_maxInterval);
        MessageBox(range, L"Tarvel提示", MB_OK | MB_ICONINFORMATION);
        m_interval.SetFocus();
        return;
    }
    // DensifySuperStakes appends, so stakes of an earlier OK have to go first. Its result needs no
    // check, because ParseSuperInterval has already held the interval to the same minimum.
    m_stakes.RemoveAll();
    DensifySuperStakes(*m_records, interval, step, m_stakes);
    EndDialog(IDOK);
}

// TRUE asks AutoCAD to leave the keyboard focus with the dialog.
LRESULT CSuperEncryptDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}
