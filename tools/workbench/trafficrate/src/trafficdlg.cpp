// The traffic-rate dialog: the four direction records and their shared
// movements, the 24 stored settings, the blinking preview, and the drawing
// at the point the user gives.
#include "workbench/trafficrate/trafficrate.h"
#include "commonkit/inisetting.h"

#include "commonkit/strtools.h"

#include "base/crt.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ed/aced.h"
#include "ui/gdi.h"

#include <cwchar>

namespace {

// Names the dialog's stored settings. Its address also tells the constructor which module holds
// the resources when the caller passes none.
constexpr const wchar_t* kDialogName = L"CTrafficRateDrawingDlg";
// The direction part of the setting keys, as in Data_EW_INALL, by direction code. A changed part
// no longer finds the values stored under the old key.
constexpr const wchar_t* kKeyParts[kTrafficDirections] = {L"EW", L"WE", L"SN", L"NS"};
// The entries of the direction list. The selected index is used directly as the direction code, so
// this order and the order of the codes must agree.
constexpr const wchar_t* kDirectionTexts[kTrafficDirections] = {L"东西", L"西东", L"南北", L"北南"};
constexpr const wchar_t* kEntering[kTrafficDirections] = {L"东", L"西", L"南", L"北"};
constexpr double kFirstTotal = 6000;
constexpr double kFirstTurning = 400;
using namespace traffic;
// The position of an id here is its item number: 0 total in, 1 left out, 2 right out, 3 left in, 4
// right in. The second index of kOverlays and the numbers in OnValueFocus follow the same order.
const int kEditIds[] = {CTrafficRateDrawingDlg::IDC_TOTAL_IN, CTrafficRateDrawingDlg::IDC_LEFT_OUT,
                        CTrafficRateDrawingDlg::IDC_RIGHT_OUT, CTrafficRateDrawingDlg::IDC_LEFT_IN,
                        CTrafficRateDrawingDlg::IDC_RIGHT_IN};

// The movements: an outflow of one direction is an inflow of another.
struct Shared {
    int from;
    bool rightOut; // else left out
    int to;
    bool rightIn; // else left in
};
// Eight rows for eight turning movements; each outflow and each inflow stands in exactly one row.
// StoreDirection relies on this, since a second row for the same value would let two partners
// overwrite each other.
const Shared kShared[] = {
    {kEW, false, kNS, false}, {kEW, true, kSN, true}, {kSN, false, kEW, false}, {kNS, true, kEW, true},
    {kWE, false, kSN, false}, {kWE, true, kNS, true}, {kNS, false, kWE, false}, {kSN, true, kWE, true},
};

// Returns a reference, so that the same helper reads the value on one side of a shared movement
// and writes it on the other.
double& Out(TrafficRecord& r, bool right) {
    return right ? r.rightOut : r.leftOut;
}
double& In(TrafficRecord& r, bool right) {
    return right ? r.rightIn : r.leftIn;
}

// The preview's colours.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0);
constexpr COLORREF kYellow = RGB(255, 255, 0);
constexpr COLORREF kCyan = RGB(0, 255, 255);
constexpr COLORREF kLightYellow = RGB(255, 255, 128);
constexpr COLORREF kBlack = RGB(0, 0, 0);
// The pen colour of the pointer lines, by direction code; the texts carry their own colours.
const COLORREF kDirectionColours[kTrafficDirections] = {kRed, kGreen, kYellow, kRed};

// One text of the preview, placed in pixels of the picture window. The value field counts only
// where text is null.
struct OverlayText {
    const wchar_t* text; // null: the item's value label
    int x, y;
    COLORREF colour;
    int value; // which label: 0 total in, 1 total out, 2 left out, 3 right out, 4 left in, 5 right in
};
// The drawing loops go by the two counts, not by the array sizes. Item 0 has four texts and two
// pointer lines, the turning items three texts and one line. A line is held as x1, y1, x2, y2.
struct Overlay {
    OverlayText texts[4];
    int textCount;
    int lines[2][4];
    int lineCount;
};

// An unscoped enum, so its names can stand in the int field of OverlayText. These numbers are not
// the item numbers: total out has a label of its own but shares item 0 with total in.
enum Label { kIn = 0, kOut, kLO, kRO, kLI, kRI };

// By direction and item: the side names, the labels and the pointer lines.
const Overlay kOverlays[kTrafficDirections][5] = {
    {{{{L"西", 35, 96, kRed, 0},
       {L"东", 230, 96, kRed, 0},
       {nullptr, 195, 28, kRed, kIn},
       {nullptr, 7, 28, kRed, kOut}},
      4,
      {{226, 50, 241, 105}, {33, 50, 33, 105}},
      2},
     {{{L"南", 103, 205, kCyan, 0}, {L"东", 230, 96, kRed, 0}, {nullptr, 195, 228, kRed, kLO}},
      3,
      {{226, 220, 153, 145}},
      1},
     {{{L"北", 164, 33, kLightYellow, 0}, {L"东", 230, 96, kRed, 0}, {nullptr, 195, 28, kRed, kRO}},
      3,
      {{226, 50, 199, 78}},
      1},
     {{{L"南", 165, 205, kLightYellow, 0}, {L"西", 35, 96, kRed, 0}, {nullptr, 10, 228, kRed, kLI}},
      3,
      {{44, 220, 117, 139}},
      1},
     {{{L"北", 103, 33, kCyan, 0}, {L"西", 35, 96, kRed, 0}, {nullptr, 7, 28, kRed, kRI}},
      3,
      {{33, 50, 81, 76}},
      1}},
    {{{{L"西", 35, 149, kGreen, 0},
       {L"东", 230, 149, kGreen, 0},
       {nullptr, 7, 28, kGreen, kIn},
       {nullptr, 195, 28, kGreen, kOut}},
      4,
      {{33, 50, 33, 155}, {226, 50, 241, 155}},
      2},
     {{{L"西", 35, 149, kGreen, 0}, {L"北", 164, 33, kLightYellow, 0}, {nullptr, 7, 28, kLightYellow, kLO}},
      3,
      {{33, 50, 117, 123}},
      1},
     {{{L"南", 103, 205, kCyan, 0}, {L"西", 35, 149, kGreen, 0}, {nullptr, 10, 228, kGreen, kRO}},
      3,
      {{44, 220, 79, 181}},
      1},
     {{{L"北", 103, 33, kCyan, 0}, {L"东", 230, 149, kGreen, 0}, {nullptr, 195, 28, kGreen, kLI}},
      3,
      {{226, 50, 150, 115}},
      1},
     {{{L"南", 165, 205, kLightYellow, 0}, {L"东", 230, 149, kGreen, 0}, {nullptr, 195, 228, kGreen, kRI}},
      3,
      {{226, 220, 199, 185}},
      1}},
    {{{{L"南", 165, 205, kYellow, 0},
       {L"北", 164, 33, kYellow, 0},
       {nullptr, 195, 228, kYellow, kIn},
       {nullptr, 195, 28, kYellow, kOut}},
      4,
      {{226, 220, 175, 210}, {226, 50, 175, 34}},
      2},
     {{{L"西", 35, 149, kGreen, 0},
       {L"南", 165, 205, kLightYellow, 0},
       {nullptr, 10, 228, kLightYellow, kLO}},
      3,
      {{44, 220, 121, 141}},
      1},
     {{{L"南", 165, 205, kYellow, 0}, {L"东", 230, 149, kGreen, 0}, {nullptr, 195, 228, kGreen, kRO}},
      3,
      {{226, 220, 198, 184}},
      1},
     {{{L"北", 164, 33, kCyan, 0}, {L"西", 35, 149, kGreen, 0}, {nullptr, 7, 28, kGreen, kLI}},
      3,
      {{33, 50, 123, 117}},
      1},
     {{{L"北", 164, 33, kLightYellow, 0}, {L"东", 230, 96, kRed, 0}, {nullptr, 195, 28, kRed, kRI}},
      3,
      {{226, 50, 199, 77}},
      1}},
    {{{{L"南", 103, 205, kLightYellow, 0},
       {L"北", 103, 33, kLightYellow, 0},
       {nullptr, 7, 28, kLightYellow, kIn},
       {nullptr, 10, 228, kLightYellow, kOut}},
      4,
      {{80, 33, 110, 33}, {44, 220, 113, 200}},
      2},
     {{{L"北", 103, 33, kCyan, 0}, {L"东", 230, 149, kGreen, 0}, {nullptr, 195, 28, kGreen, kLO}},
      3,
      {{226, 50, 150, 115}},
      1},
     {{{L"北", 103, 33, kCyan, 0}, {L"西", 35, 96, kRed, 0}, {nullptr, 7, 28, kRed, kRO}},
      3,
      {{33, 50, 81, 76}},
      1},
     {{{L"南", 103, 205, kCyan, 0}, {L"东", 230, 96, kRed, 0}, {nullptr, 195, 228, kRed, kLI}},
      3,
      {{226, 220, 153, 145}},
      1},
     {{{L"南", 103, 205, kCyan, 0}, {L"西", 35, 149, kGreen, 0}, {nullptr, 10, 228, kGreen, kRI}},
      3,
      {{44, 220, 79, 181}},
      1}},
};

CString LabelText(const TrafficRecord& r, int which) {
    CString text;
    switch (which) {
    case kIn:
        text.Format(L"总流入:%.0f", r.totalIn);
        break;
    case kOut:
        // Worked out afresh from the record instead of taken from its totalOut field, so the label
        // fits the other values even if that field is behind.
        text.Format(L"总流出:%.0f", r.WorkedOut());
        break;
    case kLO:
        text.Format(L"左侧流出:%.0f", r.leftOut);
        break;
    case kRO:
        text.Format(L"右侧流出:%.0f", r.rightOut);
        break;
    case kLI:
        text.Format(L"左侧流入:%.0f", r.leftIn);
        break;
    default:
        text.Format(L"右侧流入:%.0f", r.rightIn);
        break;
    }
    return text;
}

} // namespace

// Puts one direction's record in place and carries its turning volumes over to the partner
// directions, so both ends of a movement hold the same number. The last direction stored wins. A
// code outside the four directions changes nothing.
void StoreDirection(TrafficRecords& records, const TrafficRecord& values) {
    if (values.code < 0 || values.code >= kTrafficDirections) return;
    records[static_cast<size_t>(values.code)] = values;
    for (const Shared& s : kShared) {
        // A direction is the source in two rows of kShared and the target in two others, so both
        // tests are needed. Storing EW with 500 left out sets left in of NS to 500; storing NS
        // later with 450 left in sets the EW value back to 450.
        if (s.from == values.code)
            In(records[static_cast<size_t>(s.to)], s.rightIn) =
                Out(records[static_cast<size_t>(s.from)], s.rightOut);
        if (s.to == values.code)
            Out(records[static_cast<size_t>(s.from)], s.rightOut) =
                In(records[static_cast<size_t>(s.to)], s.rightIn);
    }
    // All totals are renewed, as the partners' inflows may have changed too. This also replaces
    // the totalOut passed in. With 6000 in, 400 for each turn and EW left out raised to 500, EW
    // gets 5900 and NS 6100.
    for (TrafficRecord& r : records)
        r.totalOut = r.WorkedOut();
}

// ---------------------------------------------------------------------------
// The preview

BEGIN_MESSAGE_MAP(CShowTrafficRatePicture, CStatic)
ON_WM_PAINT()
ON_WM_TIMER()
END_MESSAGE_MAP()

int& CShowTrafficRatePicture::Phase() {
    // One counter for all preview windows, kept after a dialog closes; a newly opened dialog goes
    // on from the phase where the last one stopped.
    static int phase = 0;
    return phase;
}

void CShowTrafficRatePicture::SetRecord(const TrafficRecord& record, int item) {
    m_record = record;
    m_item = item;
    // Before the control has a window the values are only kept. Afterwards the message runs
    // OnPaint before SetRecord returns, which also starts the timer interval again. The phase is
    // left as it is.
    if (m_hWnd != nullptr) SendMessage(WM_PAINT);
}

// Composes the plain junction picture off screen and copies it over in one step, which avoids
// flicker. The overlay is not part of it; OnTimer adds that on a later tick.
void CShowTrafficRatePicture::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap canvas;
    canvas.CreateCompatibleBitmap(&dc, client.Width(), client.Height());
    CBitmap* before = memory.SelectObject(&canvas);
    memory.FillSolidRect(&client, kBlack);
    CBitmap junction;
    // If the bitmap can't be loaded, the black ground stays and the overlay is still drawn on it.
    if (junction.LoadBitmap(IDB_JUNCTION)) {
        CDC picture;
        picture.CreateCompatibleDC(&dc);
        CBitmap* old = picture.SelectObject(&junction);
        const CSize size = junction.GetBitmapDimension();
        memory.BitBlt(0, 0, size.cx, size.cy, &picture, 0, 0, SRCCOPY);
        picture.SelectObject(old);
    }
    dc.BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // The canvas must be out of the memory context before both are destroyed, because a bitmap
    // still selected into a context can't be deleted.
    memory.SelectObject(before);
    // Stopping and setting the timer again makes a full interval pass between a paint and the next
    // tick.
    KillTimer(kTimer);
    SetTimer(kTimer, kTimerElapse);
}

void CShowTrafficRatePicture::OnTimer(UINT_PTR id) {
    if (id != kTimer) {
        CStatic::OnTimer(id);
        return;
    }
    int& phase = Phase();
    // The overlay is drawn on kOverlayTicks ticks in a row; the tick after them sets the counter
    // to 0 and goes to OnPaint instead. That tick draws no overlay, which makes the blinking.
    if (phase == kOverlayTicks) {
        phase = 0;
        SendMessage(WM_PAINT);
        return;
    }
    CClientDC dc(this);
    DrawOverlay(dc);
    ++phase;
}

void CShowTrafficRatePicture::DrawOverlay(CDC& dc) const {
    // Both values index kOverlays directly, so anything outside codes 0 to 3 or items 0 to 4 has
    // to stop here.
    if (m_record.code < 0 || m_record.code >= kTrafficDirections || m_item < 0 || m_item > 4) return;
    const Overlay& o = kOverlays[m_record.code][m_item];
    dc.SetBkColor(kBlack);
    // With an opaque black ground each text covers what stood in its place, so drawing it again on
    // the next tick does not thicken the letters.
    dc.SetBkMode(OPAQUE);
    for (int i = 0; i < o.textCount; ++i) {
        const OverlayText& t = o.texts[i];
        dc.SetTextColor(t.colour);
        dc.TextOut(t.x, t.y, t.text != nullptr ? CString(t.text) : LabelText(m_record, t.value));
    }
    CPen pen(PS_SOLID, 1, kDirectionColours[m_record.code]);
    CPen* old = dc.SelectObject(&pen);
    for (int i = 0; i < o.lineCount; ++i) {
        dc.MoveTo(o.lines[i][0], o.lines[i][1]);
        dc.LineTo(o.lines[i][2], o.lines[i][3]);
    }
    // The pen is a local object and must be deselected before it is destroyed at the end of the
    // method.
    dc.SelectObject(old);
}

// ---------------------------------------------------------------------------
// The dialog

BEGIN_MESSAGE_MAP(CTrafficRateDrawingDlg, CAcUiDialog)
ON_MESSAGE(WM_ACAD_KEEPFOCUS, &CTrafficRateDrawingDlg::OnAcadKeepFocus)
ON_CBN_SELCHANGE(CTrafficRateDrawingDlg::IDC_DIRECTION, &CTrafficRateDrawingDlg::OnDirectionChanged)
ON_CONTROL_RANGE(EN_CHANGE, CTrafficRateDrawingDlg::IDC_TOTAL_IN, CTrafficRateDrawingDlg::IDC_RIGHT_IN,
                 &CTrafficRateDrawingDlg::OnValueChanged)
ON_EN_CHANGE(CTrafficRateDrawingDlg::IDC_TOTAL_OUT, &CTrafficRateDrawingDlg::OnTotalOutChanged)
ON_CONTROL_RANGE(EN_SETFOCUS, CTrafficRateDrawingDlg::IDC_TOTAL_IN, CTrafficRateDrawingDlg::IDC_TOTAL_OUT,
                 &CTrafficRateDrawingDlg::OnValueFocus)
END_MESSAGE_MAP()

CTrafficRateDrawingDlg::CTrafficRateDrawingDlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : platform::ModuleFromAddress(&kDialogName)) {
    SetDialogName(kDialogName);
}

LRESULT CTrafficRateDrawingDlg::OnAcadKeepFocus(WPARAM, LPARAM) {
    // A TRUE answer keeps the keyboard focus in the dialog; otherwise AutoCAD may take it back
    // while the user is typing.
    return TRUE;
}

void CTrafficRateDrawingDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_DIRECTION, m_comDirection);
    DDX_Control(dx, IDC_PICTURE, m_picture);
    DDX_Text(dx, IDC_TOTAL_IN, m_dTotalIn);
    DDX_Text(dx, IDC_LEFT_OUT, m_dLeftOut);
    DDX_Text(dx, IDC_RIGHT_OUT, m_dRightOut);
    DDX_Text(dx, IDC_LEFT_IN, m_dLeftIn);
    DDX_Text(dx, IDC_RIGHT_IN, m_dRightIn);
    DDX_Text(dx, IDC_TOTAL_OUT, m_dTotalOut);
    DDX_Text(dx, IDC_PER_THOUSAND, m_dPerThousand);
    DDX_Text(dx, IDC_HALF_WIDTH, m_dHalfWidth);
}

BOOL CTrafficRateDrawingDlg::OnInitDialog() {
    // The base class writes the members into the edits, and that sends change notices before the
    // records are loaded. The flag makes the handlers ignore them.
    m_showing = true;
    CAcUiDialog::OnInitDialog();
    for (const wchar_t* text : kDirectionTexts)
        m_comDirection.AddString(text);
    LoadRecords();
    m_comDirection.SetCurSel(kEW);
    m_picture.SetRecord(m_records[kEW], 0);
    m_showing = false;
    // Selecting an entry by code sends no selection notice, so the edits have to be filled by this
    // call. It comes last because it needs the list, the selection and the records.
    ShowDirection();
    return TRUE;
}

void CTrafficRateDrawingDlg::LoadRecords() {
    CString first;
    const CString key = CString(L"Data_") + kKeyParts[kEW] + L"_INALL";
    // This one key decides whether anything was stored before. If it is missing or empty, every
    // direction gets the defaults and the other keys are not read.
    if (!GetDialogData(key, first) || first.IsEmpty()) {
        for (const int code : {kEW, kWE, kNS, kSN}) {
            TrafficRecord r{code,          kFirstTotal,   kFirstTurning, kFirstTurning,
                            kFirstTurning, kFirstTurning, kFirstTotal};
            StoreDirection(m_records, r);
        }
        return;
    }
    // Each record read overrides the shared values of those before it. If EW stored 500 left out
    // but NS stored 400 left in, NS comes later and both end at 400.
    for (int code = 0; code < kTrafficDirections; ++code) {
        auto read = [this, code](const wchar_t* item) {
            CString value;
            const CString key = CString(L"Data_") + kKeyParts[code] + L"_" + item;
            GetDialogData(key, value);
            return KV::SettingNumber(value, 0.0, key);
        };
        TrafficRecord r;
        r.code = code;
        r.totalIn = read(L"INALL");
        r.leftOut = read(L"LEFTOUT");
        r.rightOut = read(L"RIGHTOUT");
        r.leftIn = read(L"LEFTIN");
        r.rightIn = read(L"RIGHTIN");
        // Read for a complete record only; StoreDirection replaces it with the worked-out total.
        r.totalOut = read(L"OUTALL");
        StoreDirection(m_records, r);
    }
}

// Writes six values for each of the four directions, rounded to three decimals, so 6000 is stored
// as 6000.000. OnOK is the only caller, which is why a cancelled dialog leaves the old settings
// alone.
void CTrafficRateDrawingDlg::SaveRecords() {
    for (int code = 0; code < kTrafficDirections; ++code) {
        const TrafficRecord& r = m_records[static_cast<size_t>(code)];
        const std::pair<const wchar_t*, double> items[] = {
            {L"INALL", r.totalIn},   {L"LEFTIN", r.leftIn},     {L"RIGHTIN", r.rightIn},
            {L"LEFTOUT", r.leftOut}, {L"RIGHTOUT", r.rightOut}, {L"OUTALL", r.totalOut}};
        for (const auto& [item, value] : items) {
            CString text;
            text.Format(L"%.3f", value);
            SetDialogData(CString(L"Data_") + kKeyParts[code] + L"_" + item, text);
        }
    }
}

void CTrafficRateDrawingDlg::ShowDirection() {
    const int code = m_comDirection.GetCurSel();
    if (code < 0 || code >= kTrafficDirections) return;
    SetDlgItemText(IDC_GROUP, kEntering[code]);
    const TrafficRecord& r = m_records[static_cast<size_t>(code)];
    m_picture.SetRecord(r, 0);
    m_dTotalIn = r.totalIn;
    m_dLeftOut = r.leftOut;
    m_dRightOut = r.rightOut;
    m_dLeftIn = r.leftIn;
    m_dRightIn = r.rightIn;
    m_dTotalOut = r.totalOut;
    // Filling the edits sends change notices. Without the flag OnValueChanged would take them for
    // typing and store a half-filled set of values.
    m_showing = true;
    UpdateData(FALSE);
    m_showing = false;
}

// Hands the current record and the item to the preview. It must come after any StoreDirection
// call, or the blinking label shows the old number.
void CTrafficRateDrawingDlg::Highlight(int item) {
    const int code = m_comDirection.GetCurSel();
    if (code >= 0 && code < kTrafficDirections) {
        SetDlgItemText(IDC_GROUP, kEntering[code]);
        m_picture.SetRecord(m_records[static_cast<size_t>(code)], item);
    } else {
        m_picture.SendMessage(WM_PAINT);
    }
}

// Lets OnValueChanged find out quietly whether the five value edits can be read. UpdateData on an
// empty or half-typed number would open a message box in the middle of typing.
bool CTrafficRateDrawingDlg::EditsHoldNumbers() const {
    for (const int id : kEditIds) {
        CString text;
        GetDlgItemText(id, text);
        text.Trim();
        if (text.IsEmpty() || !KV::IsNum(text)) return false;
    }
    return true;
}

void CTrafficRateDrawingDlg::OnDirectionChanged() {
    ShowDirection();
}

void CTrafficRateDrawingDlg::OnValueChanged(UINT id) {
    if (m_showing) return;
    int item = 0;
    for (int i = 0; i < static_cast<int>(std::size(kEditIds)); ++i)
        if (kEditIds[i] == static_cast<int>(id)) item = i;
    // Changed: only while every edit holds a number (a cleared edit or a
    // lone minus sign stores nothing and asks nothing while the user types).
    if (EditsHoldNumbers()) {
        const int code = m_comDirection.GetCurSel();
        // UpdateData(FALSE) below rewrites the edits and would call this handler again from within
        // itself; the flag stops that.
        m_showing = true;
        UpdateData(TRUE);
        if (code >= 0 && code < kTrafficDirections) {
            // The total out starts at 0 and is worked out on the next line, so the edit shows the
            // same figure that StoreDirection puts into the record.
            TrafficRecord r{code, m_dTotalIn, m_dLeftOut, m_dRightOut, m_dLeftIn, m_dRightIn, 0};
            r.totalOut = r.WorkedOut();
            StoreDirection(m_records, r);
            m_dTotalOut = r.totalOut;
        }
        UpdateData(FALSE);
        m_showing = false;
    }
    Highlight(item);
}

void CTrafficRateDrawingDlg::OnTotalOutChanged() {
    if (m_showing) return;
    // The total out is a result: text typed here moves the preview to item 0 but never reaches the
    // records.
    Highlight(0);
}

void CTrafficRateDrawingDlg::OnValueFocus(UINT id) {
    switch (id) {
    case IDC_LEFT_OUT:
        Highlight(1);
        break;
    case IDC_RIGHT_OUT:
        Highlight(2);
        break;
    case IDC_LEFT_IN:
        Highlight(3);
        break;
    case IDC_RIGHT_IN:
        Highlight(4);
        break;
    // Total in and total out share overlay 0, which shows both figures.
    default:
        Highlight(0);
        break;
    }
}

void CTrafficRateDrawingDlg::OnOK() {
    // Reads the width settings for the diagram and keeps the dialog open if an edit can't be read.
    // The volumes are already in m_records, put there by OnValueChanged.
    if (!UpdateData(TRUE)) return;
    // The dialog is ended before the point is asked for, so that it doesn't cover the drawing. The
    // object and its members live on until DoModal returns to the caller, so they can still be
    // used below.
    CAcUiDialog::OnOK();
    const CTrafficRateDiagram diagram(m_records, m_dPerThousand, m_dHalfWidth);
    ads_point point;
    if (acedGetPoint(nullptr, L"\n请选择插入点:", point) == RTNORM)
        diagram.Draw(AcGePoint3d(point[0], point[1], point[2]));
    // Stands outside the point test on purpose of the stored values: they are kept even when the
    // user cancels the point and nothing is drawn.
    SaveRecords();
}

namespace workbench {

INT_PTR RunTrafficRate() {
    CTrafficRateDrawingDlg dialog(nullptr, nullptr);
    return dialog.DoModal();
}

} // namespace workbench
