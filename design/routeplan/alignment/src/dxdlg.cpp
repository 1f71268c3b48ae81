// The automatic alignment dialog: its template, the IP table and its
// editing, the settings, and the IP files.
#include "routeplan/alignment/dxdlg.h"

#include "commonkit/fileutil.h"
#include "commonkit/message.h"
#include "commonkit/strtools.h"
#include "roadcore/curves/curvedata.h"
#include "roadcore/curves/ipreader.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/numbertext.h"
#include "roadcore/model/roadlookup.h"
#include "roadstore/curprj.h"
#include "roadstore/projmanager.h"
#include "roadstore/roadtol.h"
#include "setupdesk/project/kvproject.h"

#include "base/crt.h"
#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "ge/acutgeom.h"
#include "ge/planegeom.h"
#include "ge/point3d.h"
#include "ui/commdlg.h"
#include "ui/dialog.h"
#include "win/msgbox.h"
#include "win/process.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

using namespace platform::dialogstyle;
constexpr DWORD kEditStyle = 5; // a click on a cell asks the owner for an editor
constexpr const wchar_t* kFilter = L"Tarvel交点文件(*.tjd)|*.tjd|老格式定线文件(*.rcd)|*.rcd|";
constexpr const wchar_t* kLogName = L"vrjdlog.txt";
constexpr double kInfiniteRadius = 100000000;
// A point's radius is listed when above this (no radius is stored as 0).
constexpr double kShownRadius = 0.000001;
constexpr int kMostDecimals = 6;

// The namespace-scope object holds the dialog template and supplies the module the constructor
// falls back on when it is given no resource handle. The exit button uses IDCANCEL, so pressing it
// runs OnCancel, which stores the settings.
const platform::ResourceRegistration
    kResources(
        {
            .dialogs =
                {{.id = CDxdlg::IDD,
                  .caption = L"自动定线",
                  .style = kModal,
                  .rect = {0, 0, 400, 250},
                  .fontName = L"宋体",
                  .fontSize = 9,
                  .controls =
                      {
                          {CDxdlg::IDC_LIST,
                           L"SysListView32",
                           L"",
                           kChild | LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP,
                           {7, 7, 300, 200}},
                          {CDxdlg::IDC_TABLE_TOOLS,
                           L"Button",
                           L"交点数据编辑",
                           kChild | BS_OWNERDRAW,
                           {7, 212, 120, 14}},
                          {0xFFFF, L"Static", L"交点编号前缀", kChild, {315, 7, 60, 10}},
                          {CDxdlg::IDC_PREFIX,
                           L"Edit",
                           L"",
                           kChild | WS_BORDER | WS_TABSTOP,
                           {315, 19, 78, 12}},
                          {0xFFFF, L"Static", L"共线容许误差(度 分 秒)", kChild, {315, 36, 80, 10}},
                          {CDxdlg::IDC_DEGREES,
                           L"Edit",
                           L"",
                           kChild | WS_BORDER | WS_TABSTOP,
                           {315, 48, 24, 12}},
                          {CDxdlg::IDC_MINUTES,
                           L"Edit",
                           L"",
                           kChild | WS_BORDER | WS_TABSTOP,
                           {342, 48, 24, 12}},
                          {CDxdlg::IDC_SECONDS,
                           L"Edit",
                           L"",
                           kChild | WS_BORDER | WS_TABSTOP,
                           {369, 48, 24, 12}},
                          {CDxdlg::IDC_READ, L"Button", L"读取", kChild | WS_TABSTOP, {315, 70, 78, 14}},
                          {CDxdlg::IDC_SAVE, L"Button", L"保存", kChild | WS_TABSTOP, {315, 88, 78, 14}},
                          {CDxdlg::IDC_DRAW, L"Button", L"绘制", kChild | WS_TABSTOP, {315, 106, 78, 14}},
                          {CDxdlg::IDC_PREVIEW, L"Button", L"预览", kChild | WS_TABSTOP, {315, 124, 78, 14}},
                          {CDxdlg::IDC_PICK, L"Button", L"图面提取", kChild | WS_TABSTOP, {315, 142, 78, 14}},
                          {CDxdlg::IDC_SEARCH_ALONG,
                           L"Button",
                           L"沿线搜索",
                           kChild | WS_TABSTOP,
                           {315, 160, 78, 14}},
                          {CDxdlg::IDC_DYNAMIC_DRAW,
                           L"Button",
                           L"动态绘制",
                           kChild | WS_TABSTOP,
                           {315, 178, 78, 14}},
                          {IDCANCEL, L"Button", L"保存设置/退出", kChild | WS_TABSTOP, {315, 212, 78, 14}},
                      }}},
        });

void DefaultLogOpener(const wchar_t* path) {
    ShellExecuteW(nullptr, L"open", path, nullptr, nullptr, SW_SHOWNORMAL);
}

// This pointer is never null: it starts with the default, and SetLogOpener puts the default back
// for null. ConvertLines therefore calls it without a test.
routeplan::alignment::LogOpener g_logOpener = DefaultLogOpener;

// "%f" with trailing zeros, then a trailing point, removed.
CString Trimmed(double value) {
    CString text;
    text.Format(L"%f", value);
    // Zeros must go before the point: 300.000000 becomes "300." and then "300", while 1500.250000
    // stops at "1500.25". A value of 0 ends as "0", because the point shields the leading digit
    // from the first trim.
    text.TrimRight(L'0');
    text.TrimRight(L'.');
    return text;
}

// The comparison ignores case. OnRead and OnSave treat every other extension, or none, as an IP
// file.
bool IsRcd(const CString& path) {
    return KV::GetFileExt(path).CompareNoCase(L"rcd") == 0;
}

HWND Owner(CWnd* dialog) {
    return dialog->GetSafeHwnd();
}

} // namespace

namespace routeplan::alignment {

LogOpener SetLogOpener(LogOpener opener) {
    LogOpener previous = g_logOpener;
    g_logOpener = opener != nullptr ? opener : DefaultLogOpener;
    return previous;
}

} // namespace routeplan::alignment

// The drawing handlers are virtual, and a call through a pointer to a virtual member still
// dispatches to the override. A derived dialog can thus replace OnDraw or OnPreview without map
// entries of its own.
BEGIN_MESSAGE_MAP(CDxdlg, CAcUiDialog)
ON_MESSAGE(CDxdlg::kTableCommandMessage, &CDxdlg::OnTableCommand)
ON_NOTIFY(LVN_BEGINLABELEDIT, IDC_LIST, &CDxdlg::OnBeginLabelEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, IDC_LIST, &CDxdlg::OnEndLabelEdit)
ON_NOTIFY(LVN_COLUMNCLICK, IDC_LIST, &CDxdlg::OnColumnClick)
ON_BN_CLICKED(IDC_READ, &CDxdlg::OnRead)
ON_BN_CLICKED(IDC_SAVE, &CDxdlg::OnSave)
ON_BN_CLICKED(IDC_DRAW, &CDxdlg::OnDraw)
ON_BN_CLICKED(IDC_PREVIEW, &CDxdlg::OnPreview)
ON_BN_CLICKED(IDC_PICK, &CDxdlg::OnPickFromDrawing)
ON_BN_CLICKED(IDC_SEARCH_ALONG, &CDxdlg::OnSearchAlong)
ON_BN_CLICKED(IDC_DYNAMIC_DRAW, &CDxdlg::OnDynamicDraw)
END_MESSAGE_MAP()

CDxdlg::CDxdlg(CWnd* parent, HINSTANCE resources)
    : CAcUiDialog(IDD, parent, resources != nullptr ? resources : kResources.Module()) {}

void CDxdlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_LIST, m_list);
    DDX_Control(dx, IDC_PREFIX, m_editPrefix);
    DDX_Control(dx, IDC_DEGREES, m_editDegrees);
    DDX_Control(dx, IDC_MINUTES, m_editMinutes);
    DDX_Control(dx, IDC_SECONDS, m_editSeconds);
    DDX_Text(dx, IDC_PREFIX, m_strPrefix);
    DDX_Text(dx, IDC_DEGREES, m_nDegrees);
    DDX_Text(dx, IDC_MINUTES, m_nMinutes);
    DDX_Text(dx, IDC_SECONDS, m_nSeconds);
}

BOOL CDxdlg::OnInitDialog() {
    // The base call runs the first data exchange, which attaches m_list and the edit members to
    // their windows. Nothing below may touch these controls before it.
    CAcUiDialog::OnInitDialog();
    m_editDegrees.SetInputInt(0, 0, 1, 0, 1, nullptr);
    m_editMinutes.SetInputInt(0, 0, 60, 0, 1, nullptr);
    m_editSeconds.SetInputInt(30, 0, 60, 0, 1, nullptr);
    m_list.SetKVListCtrlStyle(kEditStyle);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_list.EnableSort(0);
    m_list.InsertColumn(0, L"交点编号", LVCFMT_LEFT, 75);
    m_list.InsertColumn(1, L"测量纵坐标 X", LVCFMT_LEFT, 89);
    m_list.InsertColumn(2, L"测量横坐标 Y", LVCFMT_LEFT, 89);
    m_list.InsertColumn(3, L"  转角半径", LVCFMT_LEFT, 89);
    // The folder must be known before ReadStartFile runs, because ConvertLines writes its log of
    // invalid lines there. The columns must exist by then too, since the start file fills the
    // table.
    DL::GetCurPrjDir(m_strFolder);
    LoadSettings();
    // The close is posted rather than carried out here, so that initialisation finishes before the
    // dialog goes away. ReadStartFile has then set m_nReadStatus to -1, by which the caller can
    // tell this case from an ordinary exit.
    if (m_bStart && !ReadStartFile(m_strStartPath)) PostMessage(WM_CLOSE);
    if (m_tip.Create(this, TTS_ALWAYSTIP)) {
        m_tip.Activate(TRUE);
        m_tip.SetDelayTime(TTDT_AUTOPOP, 10000);
        m_tip.SetMaxTipWidth(150);
        m_tip.AddTool(&m_list, L"单击右键进行操作");
    }
    RenumberRows();
    return TRUE;
}

BOOL CDxdlg::PreTranslateMessage(MSG* msg) {
    // Messages can arrive before the tooltip window is created, or after its creation failed, so
    // the handle is tested first. The tooltip needs the relayed mouse messages to know when to
    // appear.
    if (m_tip.GetSafeHwnd() != nullptr) m_tip.RelayEvent(msg);
    return CAcUiDialog::PreTranslateMessage(msg);
}

void CDxdlg::OnCancel() {
    // The settings are taken from the edit controls, so they must be saved before the base class
    // ends the dialog and its windows disappear.
    SaveSettings();
    CAcUiDialog::OnCancel();
}

void CDxdlg::LoadSettings() {
    const AutoRouteSettings settings = autoroute::ReadSettings();
    m_strPrefix = settings.prefix;
    m_nDegrees = settings.degrees;
    m_nMinutes = settings.minutes;
    m_nSeconds = settings.seconds;
    UpdateData(FALSE);
}

void CDxdlg::SaveSettings() {
    UpdateData(TRUE);
    AutoRouteSettings settings;
    settings.prefix = m_strPrefix;
    settings.degrees = m_nDegrees;
    settings.minutes = m_nMinutes;
    settings.seconds = m_nSeconds;
    autoroute::WriteSettings(settings);
}

void CDxdlg::RenumberRows() {
    for (int i = 0; i < m_list.GetItemCount(); ++i) {
        CString number;
        number.Format(L"%d", i + 1);
        m_list.SetItemText(i, 0, number);
    }
}

void CDxdlg::RemoveEmptyRows() {
    UpdateData(TRUE);
    // Going from the last row to the first keeps the indices of the unvisited rows unchanged when
    // a row is deleted. An empty radius does not remove a row, as it only means that the IP has no
    // curve radius.
    for (int i = m_list.GetItemCount() - 1; i >= 0; --i)
        if (m_list.GetItemText(i, 1).IsEmpty() || m_list.GetItemText(i, 2).IsEmpty()) m_list.DeleteItem(i);
    RenumberRows();
    UpdateData(FALSE);
}

double CDxdlg::CellValue(int row, int column) const {
    double value = 0;
    ui::ReadTypedNumber(m_list.GetItemText(row, column), value);
    return value;
}

// Points are appended, so whatever the caller's array already holds stays in front. A cell with
// "0" gives hasRadius true and radius 0, whereas an empty cell gives hasRadius false.
void CDxdlg::TableToPoints(PtAngArray& points) {
    for (int i = 0; i < m_list.GetItemCount(); ++i) {
        Pt_Ang point;
        point.x = CellValue(i, 1);
        point.y = CellValue(i, 2);
        const CString radius = m_list.GetItemText(i, 3);
        point.hasRadius = !radius.IsEmpty();
        point.radius = CellValue(i, 3);
        points.Add(point);
    }
}

void CDxdlg::PointsToTable(const PtAngArray& points) {
    m_list.DeleteAllItems();
    for (INT_PTR i = 0; i < points.GetSize(); ++i) {
        CString number;
        // This zero-based number is only provisional; RenumberRows replaces it with 1, 2, 3 and so
        // on after the loop.
        number.Format(L"%d", static_cast<int>(i));
        const int row = m_list.InsertItem(m_list.GetItemCount(), number);
        m_list.SetItemText(row, 1, Trimmed(points[i].x));
        m_list.SetItemText(row, 2, Trimmed(points[i].y));
        if (points[i].hasRadius) m_list.SetItemText(row, 3, Trimmed(points[i].radius));
    }
    RenumberRows();
}

LRESULT CDxdlg::OnTableCommand(WPARAM button, LPARAM) {
    UpdateData(TRUE);
    const int selected = m_list.GetSelectionMark();
    switch (button) {
    case 0:
        m_list.InsertItem(m_list.GetItemCount(), L"");
        break;
    case 1:
        if (selected < 0) {
            KV::MsgOk(Owner(this), L"请先选择后再删除!");
            return 0;
        }
        // The first row actually selected takes precedence over the selection mark, which can
        // point to another row when several are selected. The mark serves only when no row is
        // selected.
        m_list.DelItem(m_list.GetNextItem(-1, LVNI_SELECTED) >= 0 ? m_list.GetNextItem(-1, LVNI_SELECTED)
                                                                  : selected);
        break;
    case 2:
        if (selected >= 0) m_list.UpItem(selected);
        break;
    case 3:
        if (selected >= 0) m_list.DownItem(selected);
        break;
    default:
        break;
    }
    RenumberRows();
    return 0;
}

void CDxdlg::OnBeginLabelEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    // Only X, Y and the radius get an editor. The row number in column 0 is managed by
    // RenumberRows.
    if (column < 1 || column > 3) return;
    const CString text = m_list.GetItemText(row, column);
    CSuperEdit* edit = m_list.ShowInPlaceEdit(row, column, text);
    if (edit == nullptr) return;
    edit->SetInputFloat(0, static_cast<float>(-1e20), static_cast<float>(1e20), 0, 1, nullptr);
    // The cell's text is put in after the input rules are set, and selecting all of it lets the
    // first key typed replace the old value.
    edit->SetWindowText(text);
    edit->SetSel(0, -1);
}

void CDxdlg::OnEndLabelEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    // The list control passes a null text when the edit was cancelled; the cell then keeps its
    // content.
    if (info->item.pszText == nullptr || row < 0 || row >= m_list.GetItemCount()) return;
    const CString typed = info->item.pszText;
    // A number, the IP's number a whole one; the radius may be left empty.
    int ip = 0;
    double value = 0;
    // Column 0 has to read as an integer. In column 3 a blank text skips the number test and is
    // stored, which clears the radius. Every other entry must read as a number, otherwise the
    // handler returns and the old cell text stays.
    if (column == 0 ? !ui::TypedInteger(&m_list, typed, ip)
                    : !(column == 3 && CString(typed).Trim().IsEmpty()) && !ui::TypedNumber(&m_list, typed, value))
        return;
    m_list.SetItemText(row, column, typed);
    if (column != 0) return;
    // The number is written again from its parsed value, so the cell holds its plain decimal form.
    CString number;
    number.Format(L"%d", ip);
    m_list.SetItemText(row, 0, number);
}

// Header clicks do nothing: the row order is the order of the IPs along the road, and sorting by a
// column would change the alignment.
void CDxdlg::OnColumnClick(NMHDR*, LRESULT* result) {
    *result = 0;
}

// ---------------------------------------------------------------------------
// Files

void CDxdlg::BuildIpFileLines(CStringArray& lines, const wchar_t* roadName) {
    const int n = m_list.GetItemCount();
    // The first and the last line each need the direction of a leg, so at least two points are
    // required. With fewer, the array is left as it was, without even the header.
    if (n < 2) return;
    CString name = roadName != nullptr ? CString(roadName) : CString();
    if (roadName == nullptr) DL::GetMainStake(name);
    CString header;
    header.Format(L"VORL80&%s", name.GetString());
    lines.Add(header);

    // Each IP in drawing coordinates, and the texts its row writes.
    struct Ip {
        AcGePoint3d at;
        CString first, second; // drawing y and x
    };
    std::vector<Ip> ips;
    for (int i = 0; i < n; ++i) {
        const CString xText = m_list.GetItemText(i, 1), yText = m_list.GetItemText(i, 2);
        const double survey[3] = {CellValue(i, 1), CellValue(i, 2), 0};
        double drawing[3] = {0, 0, 0};
        // The last argument chooses the way of the conversion: 1 goes from survey to drawing, and
        // 0, used in FillFromCurveUnits, goes back.
        DL::TransCoord(survey, drawing, 1);
        Ip ip;
        ip.at.set(drawing[0], drawing[1], 0);
        // Without a stored relation the conversion only exchanges X and Y:
        // the texts go out as typed.
        if (drawing[0] == survey[1] && drawing[1] == survey[0]) {
            ip.first = xText;
            ip.second = yText;
        } else {
            ip.first.Format(L"%f", drawing[1]);
            ip.second.Format(L"%f", drawing[0]);
        }
        ips.push_back(ip);
    }
    const auto direction = [&](int from, int to) {
        const double a[3] = {ips[from].at.x, ips[from].at.y, 0};
        const double b[3] = {ips[to].at.x, ips[to].at.y, 0};
        return acutAngle(a, b);
    };
    CString line;
    // The radius cells of the first and the last row are not used, since no curve can lie at an
    // end of the road.
    line.Format(L"-1 %s %s %f %f", ips[0].first.GetString(), ips[0].second.GetString(), 0.0, direction(0, 1));
    lines.Add(line);
    for (int i = 1; i + 1 < n; ++i) {
        const double radius = CellValue(i, 3);
        // An empty radius cell reads as 0 and so takes the angle point branch. A radius of 300
        // gives, after the two coordinates, 100000000.000000 0.000000 300.000000 0.000000
        // 100000000.000000.
        if (radius >= road::kSameRadius) {
            line.Format(L"1 %s %s %f %f %f %f %f", ips[i].first.GetString(), ips[i].second.GetString(),
                        kInfiniteRadius, 0.0, radius, 0.0, kInfiniteRadius);
        } else {
            // An angle point: its direction onwards.
            line.Format(L"0 %s %s %f", ips[i].first.GetString(), ips[i].second.GetString(),
                        direction(i, i + 1));
        }
        lines.Add(line);
    }
    // The last point has no leg onwards, so its line repeats the direction in which the last leg
    // arrives.
    line.Format(L"-2 %s %s %f", ips[n - 1].first.GetString(), ips[n - 1].second.GetString(),
                direction(n - 2, n - 1));
    lines.Add(line);
}

bool CDxdlg::ConvertLines(const CStringArray& lines) {
    m_list.DeleteAllItems();
    CStringArray log;
    int invalid = 0;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        if (lines[i].IsEmpty()) continue;
        CStringArray fields;
        const int count = KVOLD::DisSpaceString(lines[i], fields);
        // Lines with more than four fields are passed over without a log entry, unlike those that
        // fail the tests below.
        if (count > 4) continue;
        // A line needs a name, X and Y, with an optional radius; the name is not tested as a
        // number. "JD1 3000 500 200" becomes a row with radius 200, "JD1 3000 500" one with an
        // empty radius cell, and "JD1 3000" is logged.
        bool valid = count >= 3;
        for (int f = 1; valid && f < count; ++f)
            valid = KV::IsNum(fields[f]);
        if (!valid) {
            CString entry;
            entry.Format(L"行号：%d，原始数据：%s", static_cast<int>(i) + 1, lines[i].GetString());
            log.InsertAt(0, entry);
            ++invalid;
            continue;
        }
        const int row = m_list.InsertItem(m_list.GetItemCount(), fields[0]);
        for (int f = 1; f < count; ++f)
            m_list.SetItemText(row, f, fields[f]);
    }
    UpdateData(FALSE);
    if (invalid > 0) {
        CString count;
        count.Format(L"\n本次转换共有 %d 行数据无效！", invalid);
        // The heading is also inserted at the front, hence in reverse. The finished file starts
        // with the title, then the count, the caption of the list, an empty line and the entries.
        log.InsertAt(0, CString());
        log.InsertAt(0, L"以下为程序忽略的无效行：");
        log.InsertAt(0, count);
        log.InsertAt(0, L"\n交点文件提取交点测量坐标错误信息");
        const CString path = m_strFolder + L"\\" + kLogName;
        KV::WriteStringArrayToTextFile(path, log, false);
        CString question;
        question.Format(L"数据转化完成！其中有 %d 行数据无效！\n是否立即查看错误日志文件vrjdlog.txt？",
                        invalid);
        if (KV::MsgYesNo(Owner(this), question, true)) g_logOpener(path);
    }
    // The names read into column 0 do not survive this call; they only hold the first field's
    // place in the line.
    RenumberRows();
    return true;
}

bool CDxdlg::ReadStartFile(const wchar_t* path) {
    CStringArray lines;
    if (KV::ReadTextFileToStringArray(path, lines, true, nullptr, nullptr) != 0) {
        m_nReadStatus = -1;
        return false;
    }
    return ConvertLines(lines);
}

void CDxdlg::OnRead() {
    UpdateData(TRUE);
    CString code;
    DL::GetMainStake(code);
    CFileDialog dialog(TRUE, L"tjd", code + L".tjd", OFN_HIDEREADONLY | OFN_NOCHANGEDIR, kFilter, this);
    dialog.m_ofn.lpstrInitialDir = m_strFolder;
    if (dialog.DoModal() != IDOK) return;
    const CString path = dialog.GetPathName();
    if (!IsRcd(path)) {
        CArray<HhQx::CQxData, const HhQx::CQxData&> units;
        CString stake;
        // A file that yields no units counts as unreadable too. The table is cleared only in
        // FillFromCurveUnits, so after a failure the user still has the previous rows.
        if (!HhQx::ReadJdFile(path, units, true, stake) || units.GetSize() == 0) {
            KV::MsgOk(Owner(this), L"不能正确读取文件!");
            return;
        }
        FillFromCurveUnits(units);
        return;
    }
    CStringArray lines;
    if (KV::ReadTextFileToStringArray(path, lines, true, nullptr, nullptr) != 0) {
        KV::MsgOk(Owner(this), L"打开文件失败!");
        return;
    }
    ConvertLines(lines);
}

void CDxdlg::OnSave() {
    // Rows without X or Y must go first, because their cells would read as 0 and add a false point
    // at the origin to the tests and to the file.
    RemoveEmptyRows();
    if (m_list.GetItemCount() < 2) {
        KV::MsgOk(Owner(this), L"应至少有两个交点!!!");
        return;
    }
    PtAngArray points;
    TableToPoints(points);
    const double tolerance = GetCollinearTolerance();
    for (INT_PTR i = 1; i + 1 < points.GetSize(); ++i) {
        const double a[3] = {points[i - 1].x, points[i - 1].y, 0}, b[3] = {points[i].x, points[i].y, 0},
                     c[3] = {points[i + 1].x, points[i + 1].y, 0};
        if (!IsCollinearDirection(acutAngle(a, b), acutAngle(b, c), tolerance)) continue;
        // The question comes once, at the first collinear triple. Yes removes the middle points,
        // refills the table and returns without saving, so that the user sees the new numbering
        // and saves again. No leaves the loop and saves all points as they are.
        if (KV::MsgYesNo(Owner(this), L"有三点共线的情况,是否忽略中间交点并重新编号?", false)) {
            RemoveCollinearIps(points);
            PointsToTable(points);
            return;
        }
        break;
    }
    // These are the lines of the old format, with the four cell texts of a row separated by
    // blanks, for example "2 3000 500 200". ConvertLines takes the same field order when reading.
    CStringArray oldLines;
    for (int i = 0; i < m_list.GetItemCount(); ++i)
        oldLines.Add(m_list.GetItemText(i, 0) + L" " + m_list.GetItemText(i, 1) + L" " +
                     m_list.GetItemText(i, 2) + L" " + m_list.GetItemText(i, 3));

    CString code;
    DL::GetMainStake(code);
    CFileDialog dialog(FALSE, L"tjd", code, OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR, kFilter, this);
    dialog.m_ofn.lpstrInitialDir = m_strFolder;
    if (dialog.DoModal() != IDOK) return;
    const CString path = dialog.GetPathName();
    const bool ipFile = !IsRcd(path);
    CStringArray lines;
    if (ipFile)
        BuildIpFileLines(lines, code);
    else
        lines.Copy(oldLines);
    if (KV::WriteStringArrayToTextFile(path, lines, false) != 0) {
        KV::MsgOk(Owner(this), L"错误,数据不能存入文件,请查找原因!");
        return;
    }
    // The path is recorded only while the project has no IP file for this stake code, so saving a
    // further copy elsewhere does not redirect the existing record.
    if (ipFile && !CProjManager::FileExist(CProjManager::eTjd, code))
        CProjManager::SetFilePath(CProjManager::eTjd, code, path);
    KV::MsgOk(Owner(this), L"数据已经存入文件 <" + path + L"> 中!");
    DL::AddToProject(path);
}

void CDxdlg::FillFromCurveUnits(CArray<HhQx::CQxData, const HhQx::CQxData&>& units) {
    m_list.DeleteAllItems();
    int decimals = road::kDefaultDecimals;
    // The default is assigned again after a failure so that the result does not depend on what the
    // call left in the variable.
    if (!DL::GetDimPrec(decimals)) decimals = road::kDefaultDecimals;
    // One decimal finer than the displayed precision: with 3 decimals this is 0.0001. It serves
    // below as the tolerance in radians for comparing directions.
    const double tolerance = std::pow(10.0, -(decimals + 1));
    using ge::kTwoPi;

    std::vector<AcGePoint3d> points;
    std::vector<double> radii;
    AcGePoint3d last(0, 0, 0);
    double endDirection = 0;
    const auto toSurvey = [](const AcGePoint3d& p) {
        const double in[3] = {p.x, p.y, p.z};
        double out[3] = {0, 0, 0};
        DL::TransCoord(in, out, 0);
        return AcGePoint3d(out[0], out[1], out[2]);
    };
    // Looks through all points collected so far, not just the last, so a start or end point that
    // coincides with an earlier one is not listed twice.
    const auto listed = [&](const AcGePoint3d& p) {
        for (const AcGePoint3d& q : points)
            if (q.isEqualTo(p)) return true;
        return false;
    };
    const auto add = [&](const AcGePoint3d& p, double radius) {
        points.push_back(p);
        radii.push_back(radius);
        last = p;
    };
    for (INT_PTR k = 0; k < units.GetSize(); ++k) {
        HhQx::CQxData& unit = units[k];
        const double s = unit.dAng0;
        // The unit starts in another direction than the one before it ended, so the joint is
        // itself a corner. Directions differing by half a turn do not count as a turn. Adding a
        // full turn before fmod makes small negative angles positive.
        const bool turns = !KV::IsDoubleEQ(std::fmod(endDirection + kTwoPi, kTwoPi),
                                           std::fmod(s + kTwoPi, kTwoPi), tolerance) &&
                           !KV::IsDoubleEQ(std::fabs(endDirection - s), ge::kPi, tolerance);
        const AcGePoint3d start = toSurvey(unit.m_spt);
        if (k == 0 || unit.nQxType == 12 || turns) {
            // For the first unit the comparison with last is skipped, because last still holds its
            // initial (0, 0, 0) and a road starting at the origin would lose its first point.
            if ((k == 0 || !start.isEqualTo(last)) && !listed(start)) add(start, 0);
        }
        if (unit.nQxType != 0) {
            if (unit.nQxType == 7 || unit.nQxType == 8 || unit.nJdType == 2) {
                add(toSurvey(unit.m_jd1), 0);
                add(toSurvey(unit.m_jd2), 0);
            } else if (unit.nJdType == 1) {
                double radius = 0;
                // The table has a single radius column, so a radius is taken only from a unit made
                // of one element of type 1. Other units are listed with 0, which leaves the cell
                // empty.
                if (unit.m_qxdyArr.GetSize() == 1 && unit.m_qxdyArr[0].nType == 1)
                    radius = unit.m_qxdyArr[0].R1;
                add(toSurvey(unit.m_jd), radius);
            }
        }
        // Ends inside the road are normally left out, since the next unit continues from there; a
        // corner at the joint is added as that unit's start.
        if (k + 1 == units.GetSize() || unit.nQxType == 12) {
            const AcGePoint3d end = toSurvey(unit.m_ept);
            if (!end.isEqualTo(last) && !listed(end)) add(end, 0);
        }
        // Set only after the unit has been handled, because the turn test of the next pass
        // compares that unit's start with this direction.
        endDirection = unit.CalcEndAngle();
    }
    std::vector<std::pair<double, double>> xy;
    for (const AcGePoint3d& p : points)
        xy.emplace_back(p.x, p.y);
    const std::vector<int> middles = autoroute::CollinearMiddles(xy, GetCollinearTolerance());
    // Points and radii are parallel arrays, so each index is erased from both, from the back, to
    // keep every radius with its own point.
    for (auto it = middles.rbegin(); it != middles.rend(); ++it) {
        points.erase(points.begin() + *it);
        radii.erase(radii.begin() + *it);
    }
    for (size_t i = 0; i < points.size(); ++i) {
        CString number;
        number.Format(L"%d", m_list.GetItemCount() + 1);
        const int row = m_list.InsertItem(m_list.GetItemCount(), number);
        m_list.SetItemText(row, 1, DL::ConvertToStr(points[i].x, decimals, kMostDecimals));
        m_list.SetItemText(row, 2, DL::ConvertToStr(points[i].y, decimals, kMostDecimals));
        if (radii[i] > kShownRadius)
            m_list.SetItemText(row, 3, DL::ConvertToStr(radii[i], decimals, kMostDecimals));
    }
}
