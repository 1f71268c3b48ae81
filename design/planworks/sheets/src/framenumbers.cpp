// Numbering sheet view frames (framenumbers.h).
#include "planworks/sheets/framenumbers.h"

#include "roadcore/curvepub/curvesplit.h"
#include "roadcore/frame/blinker.h"
#include "roadcore/frame/cadview.h"
#include "roadcore/frame/texts.h"
#include "roadstore/superedit.h"

#include "commonkit/debugtrace.h"
#include "commonkit/strtools.h"
#include "modulekit/rbchain.h"

#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ge/point2d.h"
#include "hostui/hostwnd.h"
#include "ui/dialog.h"
#include "win/msgbox.h"

#include <algorithm>
#include <cwchar>

namespace planworks {
namespace {

// Gives sheet view frames their numbers through a dialog that lists each frame by handle and
// number. The user types numbers into the list or picks a line; FrameDistanceAlong then measures
// where each frame meets that line, and SortAndNumberFrames turns the distances into 1, 2, 3 and
// so on. The records of the last picked line are kept, so reversing the order needs no new pick.
// Numbers live in the list's cells until OnOK checks them as a whole and writes them to the
// frames, and the handle text in column 0 is what leads from a row back to its frame.
constexpr double kFrameNumberMax = 100000;
// Divisor that turns a frame's paper size times its scale into drawing units, as in
// FrameDistanceAlong.
constexpr double kFramePaperToDrawing = 1000.0;

const platform::ResourceRegistration kFrameNumberResources({
    .dialogs = {{.id = CFrameBHDlg::IDD,
                 .caption = L"裁图框编号",
                 .style = platform::dialogstyle::kModal,
                 .rect = {0, 0, 230, 170},
                 .fontName = L"MS Shell Dlg",
                 .fontSize = 9,
                 .controls = {{CFrameBHDlg::IDC_FRAMES,
                               L"SysListView32",
                               L"",
                               platform::dialogstyle::kChild | LVS_REPORT | WS_BORDER | WS_TABSTOP,
                               {8, 8, 140, 154}},
                              {0xFFFF,
                               L"Button",
                               L"沿线编号",
                               platform::dialogstyle::kChild | BS_GROUPBOX,
                               {156, 6, 66, 60}},
                              {CFrameBHDlg::IDC_ALONG_LINE,
                               L"Button",
                               L"沿线编号",
                               platform::dialogstyle::kChild | WS_TABSTOP,
                               {162, 18, 54, 14}},
                              {CFrameBHDlg::IDC_REVERSE,
                               L"Button",
                               L"编号反向",
                               platform::dialogstyle::kChild | BS_AUTOCHECKBOX | WS_TABSTOP,
                               {162, 36, 54, 10}},
                              {CFrameBHDlg::IDC_PREVIEW,
                               L"Button",
                               L"预览顺序",
                               platform::dialogstyle::kChild | WS_TABSTOP,
                               {162, 48, 54, 14}},
                              {CFrameBHDlg::IDC_VIEW,
                               L"Button",
                               L"视区缩放",
                               platform::dialogstyle::kChild | WS_TABSTOP,
                               {162, 76, 54, 14}},
                              {IDOK,
                               L"Button",
                               L"确定",
                               platform::dialogstyle::kChild | BS_DEFPUSHBUTTON | WS_TABSTOP,
                               {162, 128, 54, 14}},
                              {IDCANCEL,
                               L"Button",
                               L"取消",
                               platform::dialogstyle::kChild | WS_TABSTOP,
                               {162, 148, 54, 14}}}}},
});

CString FrameHandle(AcDbObjectId id) {
    if (id.isNull()) return CString();
    // A handle is a 64-bit value written in hex, at most 16 digits, so 32 characters leave ample
    // room for the terminator.
    wchar_t text[32] = {};
    id.handle().getIntoAsciiBuffer(text, 32);
    return text;
}

// Reverse of FrameHandle. Empty text, a handle unknown to the drawing and a failed lookup all come
// back as the null id, so callers have a single case to test.
AcDbObjectId FrameOfHandle(const CString& handle) {
    if (handle.IsEmpty()) return AcDbObjectId::kNull;
    ads_name name;
    AcDbObjectId id;
    if (acdbHandEnt(handle, name) != RTNORM || acdbGetObjectId(id, name) != Acad::eOk) return AcDbObjectId::kNull;
    return id;
}

} // namespace

// Gives the distance along the line at which it first meets the frame's outline, measured in
// drawing units from the line's start. Returns false, with dist left as it was, when the two do
// not meet or no meeting point can be measured.
bool FrameDistanceAlong(const AcDbCurve& line, const Tarvel::CCivilDbViewFrame& frame, double& dist) {
    AcGePoint3d start;
    if (line.getStartPoint(start) != Acad::eOk) return false;
    const double s = frame.GetScale() / kFramePaperToDrawing;
    const double w = frame.GetWidth() * s, h = frame.GetHeight() * s;
    AcGeVector3d x = frame.GetDirection();
    // The frame is treated as flat: the direction loses its height and is brought back to unit
    // length, so the sides below come out at w and h. y is x turned by 90 degrees to the left.
    x.z = 0;
    x.normalize();
    const AcGeVector3d y(-x.y, x.x, 0);
    const AcGePoint3d l = frame.GetLowerLeftPoint();
    AcDbPolyline rectangle;
    unsigned int index = 0;
    // The first corner is repeated at the end, so the still open polyline already has all four
    // sides for the intersection. It is marked closed afterwards, for the inside test further
    // down.
    for (const AcGePoint3d& corner : {l, l + y * h, l + y * h + x * w, l + x * w, l})
        rectangle.addVertexAt(index++, AcGePoint2d(corner.x, corner.y));
    AcGePoint3dArray points;
    line.intersectWith(&rectangle, AcDb::kOnBothOperands, points);
    rectangle.setClosed(true);
    if (points.isEmpty()) return false;
    bool found = false;
    for (int i = 0; i < points.length(); ++i) {
        double along = 0;
        if (line.getDistAtPoint(points[i], along) != Acad::eOk) continue;
        // Intersection points come in no promised order, so the smallest distance is searched for:
        // points at 320 and 120 give 120, the place where the line enters.
        if (!found || along < dist) dist = along;
        found = true;
    }
    if (!found) return false;
    // A single crossing with the line's start inside means the line only leaves this frame, so the
    // distance found is the exit. Taking off one frame width estimates the entry: an exit at 120
    // with width 200 gives -80. Without this, a neighbouring frame entered at 120 would tie with
    // it. A negative distance is therefore normal for the first frame.
    if (points.length() == 1 && CurvePub::IsInsideCurve(&rectangle, start) == 1) dist -= w;
    return true;
}

// Reorders the records themselves and numbers them from 1 in either direction. Distances -80, 120
// and 320 get 1, 2 and 3; reversed, 320 gets 1 and -80 gets 3. The sort is stable, so frames at
// equal distances keep the order they had before the call.
void SortAndNumberFrames(std::vector<Frame_BH>& records, int reverse) {
    for (Frame_BH& r : records)
        r.m_bReverse = reverse;
    std::stable_sort(records.begin(), records.end(), [reverse](const Frame_BH& a, const Frame_BH& b) {
        return reverse != 0 ? a.m_dDist > b.m_dDist : a.m_dDist < b.m_dDist;
    });
    int number = 1;
    for (Frame_BH& r : records)
        r.m_nNumber = number++;
}

// Returns the first number, trimmed, that occurs again later in the list, or an empty string when
// there is none: "3", "5", "3" returns "3" from the first and third entries.
CString RepeatedFrameNumber(const std::vector<CString>& numbers) {
    for (size_t i = 0; i < numbers.size(); ++i) {
        CString a = numbers[i];
        a.Trim();
        for (size_t j = i + 1; j < numbers.size(); ++j) {
            CString b = numbers[j];
            b.Trim();
            int x = 0, y = 0;
            // The && binds tighter than the ?:, so values are compared only if both texts read as
            // integers; otherwise the texts are compared without regard to case. Two spellings of
            // the same integer thus count as a repeat.
            const bool same = ui::ReadTypedInteger(a, x) && ui::ReadTypedInteger(b, y) ? x == y : a.CompareNoCase(b) == 0;
            if (same) return a;
        }
    }
    return CString();
}

BEGIN_MESSAGE_MAP(CFrameBHDlg, CAcUiDialog)
ON_BN_CLICKED(IDC_ALONG_LINE, &CFrameBHDlg::OnAlongLine)
ON_BN_CLICKED(IDC_REVERSE, &CFrameBHDlg::OnReverse)
ON_BN_CLICKED(IDC_VIEW, &CFrameBHDlg::OnView)
ON_NOTIFY(LVN_BEGINLABELEDIT, IDC_FRAMES, &CFrameBHDlg::OnBeginEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, IDC_FRAMES, &CFrameBHDlg::OnEndEdit)
ON_NOTIFY(NM_CLICK, IDC_FRAMES, &CFrameBHDlg::OnClickList)
END_MESSAGE_MAP()

CFrameBHDlg::CFrameBHDlg(CWnd* parent, HINSTANCE resources) : CAcUiDialog(IDD, parent, resources) {}

CFrameBHDlg::~CFrameBHDlg() = default;

BOOL CFrameBHDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    m_listFrames.SubclassDlgItem(IDC_FRAMES, this);
    // Reversing has nothing to work on until OnAlongLine has collected records, and it is enabled
    // there.
    GetDlgItem(IDC_REVERSE)->EnableWindow(FALSE);
    GetDlgItem(IDC_PREVIEW)->EnableWindow(FALSE);
    FillList();
    return TRUE;
}

void CFrameBHDlg::FillList() {
    m_listFrames.SetExtendedStyle(m_listFrames.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_listFrames.EnableSort(0);
    m_listFrames.InsertColumn(0, L"图框句柄", LVCFMT_LEFT, 70);
    m_listFrames.InsertColumn(1, L"编号", LVCFMT_LEFT, 50);
    // The handle column is barred from editing because OnOK, ShowFrame and ShowNumbers find the
    // frame or its row by that text.
    m_listFrames.m_noEditCols.Add(0);
    for (int i = 0; i < m_FrameIds.length(); ++i) {
        AcDbObjectPointer<Tarvel::CCivilDbViewFrame> frame(m_FrameIds[i], AcDb::kForRead);
        // Frames that cannot be opened get no row, so a row index is not an index into m_FrameIds.
        // Go through the handle instead.
        if (frame.openStatus() != Acad::eOk) continue;
        CString number;
        number.Format(L"%d", frame->GetNumber());
        const int row = m_listFrames.InsertItem(m_listFrames.GetItemCount(), FrameHandle(m_FrameIds[i]));
        m_listFrames.SetItemText(row, 1, number);
    }
}

void CFrameBHDlg::OnBeginEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    if (info->item.iSubItem != 1) return;
    const CString text = m_listFrames.GetItemText(info->item.iItem, 1);
    // The in-place editor may come back null, and is set up only when there is one.
    if (CSuperEdit* edit = m_listFrames.ShowInPlaceEdit(info->item.iItem, 1, text))
        edit->SetInputFloat(0, 0, kFrameNumberMax, 0, 1, nullptr);
}

void CFrameBHDlg::OnEndEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem;
    if (row < 0 || row >= m_listFrames.GetItemCount() || info->item.iSubItem != 1) return;
    // The text pointer is null when the edit was abandoned; empty text stands in for it so that
    // the check below has a string to look at.
    const CString text = info->item.pszText != nullptr ? info->item.pszText : L"";
    // The result of 0 tells the control not to store the text itself, so the cell is written here.
    // Text that is no integer leaves the old number standing.
    if (KV::IsInt(text)) m_listFrames.SetItemText(row, 1, text);
}

void CFrameBHDlg::OnClickList(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* item = reinterpret_cast<NMITEMACTIVATE*>(header);
    // Only a click on the handle shows the frame, which leaves the number column free for editing;
    // iItem is -1 for a click below the last row.
    if (item->iSubItem == 0 && item->iItem >= 0) ShowFrame(item->iItem);
}

// Makes the clicked frame blink and brings it to the middle of the view without changing the zoom.
void CFrameBHDlg::ShowFrame(int row) {
    const AcDbObjectId id = FrameOfHandle(m_listFrames.GetItemText(row, 0));
    if (id.isNull()) return;
    AcDbExtents extents;
    {
        // The inner block closes the frame before the blinking and the pan command start, so it is
        // not held open while the editor works.
        AcDbObjectPointer<Tarvel::CCivilDbViewFrame> frame(id, AcDb::kForRead);
        if (frame.openStatus() != Acad::eOk || frame->getGeomExtents(extents) != Acad::eOk) return;
    }
    // Stops the previous blinking first, so that clicking from row to row leaves just the latest
    // frame blinking. It goes on until the next click or until the dialog is closed through OnOK
    // or OnCancel.
    KVStopAllTwinkle(nullptr);
    ads_name name;
    if (acdbGetAdsName(name, id) == Acad::eOk) KVTwinkle(name, 0, kTwinkleForever);
    ads_point lo, hi;
    CadView::screenpt(lo, hi);
    const ads_point from = {(extents.minPoint().x + extents.maxPoint().x) / 2,
                            (extents.minPoint().y + extents.maxPoint().y) / 2, 0};
    const ads_point to = {(lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2, 0};
    // Pans by the vector from the frame's centre to the view's centre: a frame centred at (500,
    // 300) in a view centred at (100, 100) shifts the picture by (-400, -200).
    acedCommand(RTSTR, L"-pan", RTPOINT, from, RTPOINT, to, RTNONE);
}

void CFrameBHDlg::OnView() {
    BeginEditorCommand();
    ads_point at;
    // The point itself is not used. The prompt merely keeps the editor active so the user can zoom
    // and pan; any answer, Esc included, brings the dialog back.
    acedGetPoint(nullptr, L"\n请使用鼠标或者视区工具调整视区", at);
    CompleteEditorCommand();
}

void CFrameBHDlg::OnAlongLine() {
    BeginEditorCommand();
    const modulekit::RbChain filter(acutBuildList(RTDXF0, L"Line,*Polyline", 0));
    AcDbObjectId line;
    // Asks until a line is picked (2) or the user gives up (1 or 4); other results print a message
    // and ask again. Giving up returns early and so leaves the earlier records and numbers in
    // place. Both ways out call CompleteEditorCommand.
    for (;;) {
        CString keywords;
        AcGePoint3d at;
        const int rc = DL::mentsel(L"\n 选择沿线实体", keywords, filter.get(), line, at);
        if (rc == 2) break;
        if (rc == 4 || rc == 1) {
            CompleteEditorCommand();
            return;
        }
        acutPrintf(L"\n 没选中沿线实体,请重选!");
    }
    CompleteEditorCommand();
    GetDlgItem(IDC_REVERSE)->EnableWindow(TRUE);
    // CollectFrames appends, so frames measured along a line picked earlier have to go first or
    // they would be numbered twice.
    m_records.clear();
    CollectFrames(line);
}

void CFrameBHDlg::CollectFrames(AcDbObjectId lineId) {
    AcDbObjectPointer<AcDbCurve> line(lineId, AcDb::kForRead);
    if (line.openStatus() != Acad::eOk) return;
    for (int i = 0; i < m_FrameIds.length(); ++i) {
        AcDbObjectPointer<Tarvel::CCivilDbViewFrame> frame(m_FrameIds[i], AcDb::kForRead);
        if (frame.openStatus() != Acad::eOk) {
            DebugPrintf(L"\n打开裁图框失败!");
            continue;
        }
        Frame_BH record;
        // Frames the line does not meet get no record and so no new number; their cells in the
        // list keep what they showed before.
        if (!FrameDistanceAlong(*line.object(), *frame.object(), record.m_dDist)) continue;
        record.m_idFrame = m_FrameIds[i];
        record.m_bReverse = m_nReverse;
        m_records.push_back(record);
    }
    SortAndNumberFrames(m_records, m_nReverse);
    DebugPrintf(L"\n\n---start---");
    for (const Frame_BH& r : m_records)
        DebugPrintf(L"\n[%s,%d,%.3f,%d]", FrameHandle(r.m_idFrame).GetString(), r.m_nNumber, r.m_dDist, r.m_bReverse);
    DebugPrintf(L"\n---end---");
    ShowNumbers();
}

void CFrameBHDlg::OnReverse() {
    m_nReverse = IsDlgButtonChecked(IDC_REVERSE) == BST_CHECKED ? 1 : 0;
    // The stored distances do not depend on the direction, so sorting them again is enough.
    SortAndNumberFrames(m_records, m_nReverse);
    ShowNumbers();
}

// Copies the records' numbers into the rows with the same handle. The records are sorted by
// distance while the rows keep their own order, hence the search for each record. The drawing is
// not changed here.
void CFrameBHDlg::ShowNumbers() {
    for (const Frame_BH& r : m_records) {
        const CString handle = FrameHandle(r.m_idFrame);
        if (handle.IsEmpty()) return;
        for (int row = 0; row < m_listFrames.GetItemCount(); ++row) {
            if (m_listFrames.GetItemText(row, 0).CompareNoCase(handle) != 0) continue;
            CString number;
            number.Format(L"%d", r.m_nNumber);
            m_listFrames.SetItemText(row, 1, number);
            break;
        }
    }
}

void CFrameBHDlg::OnCancel() {
    // Blinking was started without an end, so it has to be stopped here too. The frames need no
    // undoing, as they are written only in OnOK.
    KVStopAllTwinkle(nullptr);
    CAcUiDialog::OnCancel();
}

// Works in two passes, checking each row before the first frame is written, so a bad or repeated
// number leaves the drawing unchanged.
void CFrameBHDlg::OnOK() {
    std::vector<CString> numbers;
    std::vector<int> values;
    for (int row = 0; row < m_listFrames.GetItemCount(); ++row) {
        // A frame's number is a whole number: any other keeps the dialog open.
        int value = 0;
        if (!ui::CellInteger(m_listFrames, row, 1, value)) return;
        numbers.push_back(m_listFrames.GetItemText(row, 1));
        values.push_back(value);
    }
    // Covers rows not numbered along the line as well. Two frames placed by hand both start at 0,
    // for example, and are refused here until one gets another number.
    const CString repeated = RepeatedFrameNumber(numbers);
    if (!repeated.IsEmpty()) {
        CString text;
        text.Format(L"编号不能重复!\n重复编号:%s", repeated.GetString());
        MessageBox(text, L"Tarvel提示", MB_OK | MB_ICONINFORMATION);
        return;
    }
    KVStopAllTwinkle(nullptr);
    for (int row = 0; row < m_listFrames.GetItemCount(); ++row) {
        const CString handle = m_listFrames.GetItemText(row, 0);
        const AcDbObjectId id = FrameOfHandle(handle);
        AcDbObjectPointer<Tarvel::CCivilDbViewFrame> frame(id, AcDb::kForWrite);
        // A frame that has been erased or cannot be opened for writing is reported to the trace
        // and skipped; the remaining frames still get their numbers.
        if (id.isNull() || frame.openStatus() != Acad::eOk) {
            DebugPrintf(L"\n图框编号失败，句柄：%s", handle.GetString());
            continue;
        }
        // values has one entry per row in row order, which holds because the list does not change
        // between the two passes.
        frame->SetNumber(values[static_cast<size_t>(row)]);
    }
    CAcUiDialog::OnOK();
}

} // namespace planworks
