// The kerb top line pane (kerbpane.h).
#include "sawgutter/dialogs/kerbpane.h"
#include "sawgutter/sketch/gutterops.h"
#include "sawgutter/sketch/sketchmap.h"

#include "roadcore/sectiondata/profiledata.h"
#include "roadstore/brokenchain.h"
#include "roadstore/curprj.h"
#include "roadstore/dltools.h"

#include "commonkit/strtools.h"
#include "dbframe/dbutil.h"
#include "drafting/cadvar.h"
#include "drafting/entcreate.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "win/msgbox.h"
#include "ui/dialog.h"

#include <algorithm>
#include <cwchar>
#include <new>

namespace sawgutter {

namespace {

using Pane = CEditKerbTopLineDockPane;
CEditKerbTopLineDockPane* g_pane = nullptr;
constexpr UINT kPaneBarId = 0xE8F0;
constexpr int kMargin = 5;
constexpr int kBelowBar = 8;

void PaneBox(const wchar_t* text) {
    ::MessageBox(adsw_acadMainWnd(), text, L"Tarvel提示", MB_OK | MB_ICONINFORMATION);
}

CString CellText(double value) {
    CString text;
    text.Format(L"%.3f", value);
    return DL::TrimRight0(text);
}

bool CellValue(const CString& text, double& value) {
    return ui::ReadTypedNumber(text, value);
}

} // namespace

Pane::CEditKerbTopLineDockPane(AcDbObjectId ruler, const CString& stakeCode) : m_idRuler(ruler), m_strStakeCode(stakeCode) {}

Pane::~CEditKerbTopLineDockPane() = default;

BOOL Pane::Create(CWnd* parent) {
    if (!CAcUiDockControlBar::Create(parent, L"编辑缘石顶线", kPaneBarId, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                     RECT{0, 0, 250, 200}))
        return FALSE;
    EnableDocking(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT);
    SetDockedSide(CBRS_ALIGN_LEFT);
    SetWindowText(L"编辑缘石顶线");
    const UINT buttons[] = {ID_ADD_ROW, ID_DELETE_ROW, ID_READ_BGS, ID_SAVE_BGS, ID_DRAW};
    if (m_toolBar.Create(this, this, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS, AFX_IDW_TOOLBAR))
        m_toolBar.SetButtons(buttons, 5);
    m_table.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                   CRect(kMargin, 30, 240, 190), this, IDC_TABLE);
    m_table.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_table.EnableSort(0);
    m_table.InsertColumn(0, L"桩号", LVCFMT_LEFT, 66);
    m_table.InsertColumn(1, L"高程", LVCFMT_LEFT, 66);
    m_table.InsertColumn(2, L"与中心线距离", LVCFMT_LEFT, 98);
    return Refill();
}

void Pane::SizeChanged(CRect* rect, BOOL, int) {
    if (rect == nullptr || m_table.GetSafeHwnd() == nullptr) return;
    CRect bar;
    if (m_toolBar.GetSafeHwnd() != nullptr) m_toolBar.GetClientRect(&bar);
    const CRect r = *rect;
    m_table.MoveWindow(r.left + kMargin, r.top + bar.Height() + kBelowBar, r.Width() - 2 * kMargin,
                       r.bottom - kMargin - (r.top + bar.Height() + kBelowBar));
    const int width = r.Width() - 2 * kMargin;
    m_table.SetColumnWidth(0, width * 2 / 7);
    m_table.SetColumnWidth(1, width * 2 / 7);
    m_table.SetColumnWidth(2, width * 3 / 7);
}

bool Pane::Refill() {
    CZZCSketchMap sketch;
    sketch.SetRulerId(m_idRuler);
    if (!sketch.ReadSketchParam()) {
        PaneBox(L"\n没有找到草图或草图中没有数据。请先选择草图或者布置街沟。");
        return false;
    }
    AcDbObjectIdArray lines;
    if (!sketch.FindKerbLines(lines)) {
        PaneBox(L"\n没有找到缘石顶线。请检查草图确保缘石顶线存在。");
        return false;
    }
    std::vector<ZDM::StakeAndDist> pairs;
    sketch.ReadAxisDist(pairs);
    m_table.DeleteAllItems();
    for (int i = 0; i < lines.length(); ++i) {
        AcDbPolyline* line = nullptr;
        const Acad::ErrorStatus es = acdbOpenObject(line, lines[i], AcDb::kForRead);
        if (es == Acad::eNotThatKindOfClass) {
            acutPrintf(L"\n提示：第%d段缘石顶线不是多段线（或者是二维、三维多段线），不能处理。", i + 1);
            continue;
        }
        if (es != Acad::eOk) {
            acutPrintf(L"\n提示：打开第%d段缘石顶线失败，错误代码：%d", i + 1, static_cast<int>(es));
            continue;
        }
        for (unsigned int v = 0; v < line->numVerts(); ++v) {
            AcGePoint3d point;
            line->getPointAt(v, point);
            const double stake = sketch.XToStake(point);
            const int row = m_table.InsertItem(m_table.GetItemCount(), CellText(stake));
            m_table.SetItemText(row, 1, CellText(sketch.YToElevation(point)));
            m_table.SetItemText(row, 2, CellText(AxisDistanceAt(stake, pairs)));
        }
        line->close();
    }
    return true;
}

void Pane::AddRow() {
    int selected = -1;
    for (int i = 0; i < m_table.GetItemCount(); ++i)
        if (m_table.GetItemState(i, LVIS_SELECTED) != 0) selected = i;
    const int row = selected >= 0 ? selected + 1 : m_table.GetItemCount();
    m_table.InsertItem(row, L"");
    m_table.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_table.EnsureVisible(row, FALSE);
    m_table.ShowInPlaceEdit(row, 0, L"");
}

void Pane::DeleteRow() {
    m_table.EndEdit();
    for (int i = 0; i < m_table.GetItemCount(); ++i)
        if (m_table.GetItemState(i, LVIS_SELECTED) != 0) {
            m_table.DelItem(i);
            return;
        }
}

std::vector<Pane::Row> Pane::SortedRows() {
    m_table.EndEdit();
    std::vector<Row> rows;
    for (int i = 0; i < m_table.GetItemCount(); ++i) {
        Row row{};
        if (!CellValue(m_table.GetItemText(i, 0), row.stake)) continue;
        row.hasElevation = CellValue(m_table.GetItemText(i, 1), row.elevation);
        row.hasDistance = CellValue(m_table.GetItemText(i, 2), row.distance);
        rows.push_back(row);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.stake < b.stake; });
    // The table shows them in that order.
    m_table.DeleteAllItems();
    for (const Row& row : rows) {
        const int at = m_table.InsertItem(m_table.GetItemCount(), CellText(row.stake));
        m_table.SetItemText(at, 1, row.hasElevation ? CellText(row.elevation) : CString());
        m_table.SetItemText(at, 2, row.hasDistance ? CellText(row.distance) : CString());
    }
    return rows;
}

void Pane::ReadBgs() {
    CString folder;
    DL::GetCurPrjDir(folder);
    CString path;
    if (KV::GetFileD(L"纵断面设计标高文件(*.bgs)", folder + L"\\" + m_strStakeCode + L".bgs", L"bgs", 0, path) != 1)
        return;
    CBrokenChain chains;
    chains.SetStakeCode(m_strStakeCode);
    ZDM::CZdmSjgFile file;
    if (!file.Read(path, &chains) || file.gradePoints.IsEmpty()) {
        acutPrintf(L"\n读取纵断设计标高文件%s失败。", path.GetString());
        return;
    }
    m_table.DeleteAllItems();
    for (INT_PTR i = 0; i < file.gradePoints.GetSize(); ++i) {
        const int row = m_table.InsertItem(m_table.GetItemCount(), CellText(file.gradePoints[i].stake));
        m_table.SetItemText(row, 1, CellText(file.gradePoints[i].elevation));
    }
}

void Pane::SaveBgs() {
    ZDM::CZdmSjgFile file;
    for (const Row& row : SortedRows())
        if (row.hasElevation) file.gradePoints.Add(ZDM::CBgsData(row.stake, row.elevation, 0));
    if (file.gradePoints.GetSize() < 2) {
        PaneBox(L"请至少输入两行数据。");
        return;
    }
    CString folder;
    DL::GetCurPrjDir(folder);
    CString path;
    if (KV::GetFileD(L"纵断面设计标高文件(*.bgs)", folder + L"\\" + m_strStakeCode + L".bgs", L"bgs", 1, path) != 1)
        return;
    CBrokenChain chains;
    chains.SetStakeCode(m_strStakeCode);
    if (!file.Save(path, &chains)) acutPrintf(L"\n保存纵断设计标高文件%s失败。", path.GetString());
}

void Pane::Draw() {
    AcAxDocLock lock;
    if (lock.lockStatus() != Acad::eOk) {
        PaneBox(L"无法进行图面操作，请重试。");
        return;
    }
    CZZCSketchMap sketch;
    sketch.SetRulerId(m_idRuler);
    if (!sketch.ReadSketchParam()) {
        PaneBox(L"请先绘制草图或者选择草图。");
        return;
    }
    std::vector<ZDM::StakeAndDist> present;
    sketch.ReadAxisDist(present);
    const std::vector<Row> rows = SortedRows();
    AcGePoint2dArray points;
    std::vector<ZDM::StakeAndDist> pairs;
    for (const Row& row : rows) {
        // A row without an elevation is not drawn; one without a distance
        // keeps the distance the sketch has at its stake.
        if (!row.hasElevation) continue;
        const AcGePoint3d at = sketch.ToDrawingPoint(row.stake, row.elevation);
        points.append(AcGePoint2d(at.x, at.y));
        pairs.emplace_back(row.stake, row.hasDistance ? row.distance : AxisDistanceAt(row.stake, present));
    }
    if (points.length() < 2) {
        PaneBox(L"请至少输入两行数据。");
        return;
    }
    AcDbObjectIdArray old;
    sketch.FindKerbLines(old);
    Tarvel::eraseEntities(old);
    auto* line = new AcDbPolyline();
    for (int i = 0; i < points.length(); ++i)
        line->addVertexAt(static_cast<unsigned int>(i), points[i]);
    line->setLayer(kKerbLayer);
    AcDbObjectId id;
    if (KV::Append(line, id) == Acad::eOk) {
        line->close();
        sketch.TagWithRuler(id);
    } else {
        delete line;
    }
    sketch.WriteAxisDist(pairs);
    KV::FlushAcadGraphicsQueue();
}

BOOL Pane::OnCommand(WPARAM wParam, LPARAM lParam) {
    switch (LOWORD(wParam)) {
    case ID_ADD_ROW: AddRow(); return TRUE;
    case ID_DELETE_ROW: DeleteRow(); return TRUE;
    case ID_READ_BGS: ReadBgs(); return TRUE;
    case ID_SAVE_BGS: SaveBgs(); return TRUE;
    case ID_DRAW: Draw(); return TRUE;
    default: return CAcUiDockControlBar::OnCommand(wParam, lParam);
    }
}

bool OpenKerbPane(AcDbObjectId ruler, const CString& stakeCode) {
    CloseKerbPane();
    g_pane = new (std::nothrow) CEditKerbTopLineDockPane(ruler, stakeCode);
    if (g_pane == nullptr) {
        ::MessageBox(adsw_acadMainWnd(), L"系统资源不足，不能创建面板！", L"Tarvel提示", MB_OK | MB_TASKMODAL);
        return false;
    }
    if (!g_pane->Create(acedGetAcadFrame())) {
        CloseKerbPane();
        return false;
    }
    g_pane->ShowWindow(SW_SHOW);
    return true;
}

void CloseKerbPane() {
    CEditKerbTopLineDockPane* pane = g_pane;
    g_pane = nullptr;
    if (pane == nullptr) return;
    if (pane->GetSafeHwnd() != nullptr) pane->DestroyWindow();
    delete pane;
}

CEditKerbTopLineDockPane* KerbPane() {
    return g_pane;
}

} // namespace sawgutter
