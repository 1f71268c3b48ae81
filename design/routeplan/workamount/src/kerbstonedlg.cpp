/*
 * Lets the user give each kerb stone kind a table name and a material, then draws the result as a
 * table on an A3 frame. OnInitDialog fills the list from m_arrItemName and adds the tree pit kind;
 * OnOK reads the list back into the member arrays, closes the dialog and calls DrawKerbTable. The
 * drawing works from the members alone. Names, materials and lengths are matched by index, so
 * their order must not change between the caller and the table.
 */
#include "routeplan/workamount/kerbstonedlg.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/entityhelpers.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/numlists.h"
#include "roadcore/frame/texts.h"
#include "roadcore/frame/titleframes.h"

#include "roadstore/superedit.h"

#include "commonkit/debugtrace.h"
#include "commonkit/folders.h"
#include "commonkit/inisetting.h"
#include "commonkit/strtools.h"
#include "drafting/cadvar.h"
#include "drafting/layerinfo.h"
#include "modulekit/rbchain.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "base/winconst.h"
#include "db/adsdef.h"
#include "ed/aced.h"
#include "ge/scale3d.h"
#include "ui/dialog.h"

#include <cwchar>
#include <utility>

namespace {

constexpr DWORD kEditStyle = 5;
using namespace platform::dialogstyle;
constexpr const wchar_t* kTreePit = L"树池石";
// An A3 sheet lying on its side, in millimetres.
constexpr double kSheetWidth = 420, kSheetHeight = 297;
constexpr int kLengthDecimals = 3;

const platform::ResourceRegistration kResources({
    .dialogs =
        {{.id = CKerbStoneSetDlg::IDD,
          .caption = L"路缘石种类设置",
          .style = kModal,
          .rect = {0, 0, 172, 88},
          .fontName = L"MS Shell Dlg",
          .fontSize = 8,
          .controls = {{CKerbStoneSetDlg::IDC_KINDS,
                        L"SysListView32",
                        L"",
                        kChild | LVS_REPORT | WS_BORDER | WS_TABSTOP,
                        {7, 7, 158, 54}},
                       {IDOK, L"Button", L"确定", kChild | BS_DEFPUSHBUTTON | WS_TABSTOP, {58, 67, 50, 14}},
                       {IDCANCEL, L"Button", L"取消", kChild | WS_TABSTOP, {115, 67, 50, 14}}}}},
});

// The sheet layer, current: by the drawing standard, or plain when the
// standard does not know it.
void SheetLayer() {
    if (!DL::MakeLayer(L"PP-PM-TK", true)) layerInfo(L"PP-PM-TK", true).SetCurLayer();
}

} // namespace

BEGIN_MESSAGE_MAP(CKerbStoneSetDlg, CAcUiDialog)
ON_NOTIFY(LVN_BEGINLABELEDIT, IDC_KINDS, &CKerbStoneSetDlg::OnBeginEdit)
ON_NOTIFY(LVN_ENDLABELEDIT, IDC_KINDS, &CKerbStoneSetDlg::OnEndEdit)
END_MESSAGE_MAP()

CKerbStoneSetDlg::CKerbStoneSetDlg(CWnd* parent, HINSTANCE resources) : CAcUiDialog(IDD, parent, resources) {
    for (double w : {80.0, 50.0, 50.0, 50.0, 50.0})
        m_arrColWidth.Add(w);
}

void CKerbStoneSetDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_KINDS, m_listKind);
}

BOOL CKerbStoneSetDlg::OnInitDialog() {
    CAcUiDialog::OnInitDialog();
    m_listKind.SetKVListCtrlStyle(kEditStyle);
    m_listKind.SetExtendedStyle(m_listKind.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_listKind.EnableSort(0);
    m_listKind.InsertColumn(0, L"类别", LVCFMT_CENTER, 80);
    m_listKind.InsertColumn(1, L"出表名称", LVCFMT_CENTER, 80);
    m_listKind.InsertColumn(2, L"材料", LVCFMT_CENTER, 60);
    // The tree pit kind comes last, so it doesn't shift the indexes of m_arrItemLen, which is not
    // extended here. With three calculated kinds it becomes row 3 and is drawn without a length.
    m_arrItemName.Add(kTreePit);
    for (int i = 0; i < m_arrItemName.GetSize(); ++i) {
        const int row = m_listKind.InsertItem(i, m_arrItemName[i]);
        // The kind's own name is the proposed table name; the material starts blank.
        m_listKind.SetItemText(row, 1, m_arrItemName[i]);
    }
    return TRUE;
}

void CKerbStoneSetDlg::OnBeginEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    if (info->item.iSubItem == 0) return; // the kind keeps its name
    const CString text = m_listKind.GetItemText(info->item.iItem, info->item.iSubItem);
    if (CSuperEdit* edit = m_listKind.ShowInPlaceEdit(info->item.iItem, info->item.iSubItem, text))
        edit->SetSel(0, -1);
}

void CKerbStoneSetDlg::OnEndEdit(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    const int row = info->item.iItem, column = info->item.iSubItem;
    // A null text means that the edit was cancelled, so the cell keeps its content. An empty text
    // is accepted and clears it.
    if (row < 0 || row >= m_listKind.GetItemCount() || column == 0 || info->item.pszText == nullptr) return;
    m_listKind.SetItemText(row, column, info->item.pszText);
}

void CKerbStoneSetDlg::OnOK() {
    m_arrMaterial.RemoveAll();
    // From here on the array holds the table names from column 1 in place of the kind names, still
    // in list order.
    m_arrItemName.RemoveAll();
    for (int i = 0; i < m_listKind.GetItemCount(); ++i) {
        m_arrMaterial.Add(m_listKind.GetItemText(i, 2));
        m_arrItemName.Add(m_listKind.GetItemText(i, 1));
    }
    m_arrColWidth.RemoveAll();
    for (double w : {80.0, 50.0, 50.0, 50.0, 50.0})
        m_arrColWidth.Add(w);
    m_dRowHeight = 15;
    m_dHeadHeight = 15;
    m_nTableRows = 4;
    // The dialog is ended first because DrawKerbTable asks for a point in the drawing.
    EndDialog(IDOK);
    DrawKerbTable();
}

void CKerbStoneSetDlg::DrawKerbTable() {
    KV::UndoM();
    ads_point picked;
    // Giving up here leaves nothing to undo, as OSMODE and the current layer have not been touched
    // yet.
    if (acedGetPoint(nullptr, L"\n 指定图框的左下角点:", picked) != RTNORM) return;
    int scale = 1000;
    if (!DL::GetDrawingScale(scale)) scale = 1000;
    // Sizes are given for a scale of 1000. A drawing scale of 500 makes the factor 0.5 and the
    // text height 2.5.
    m_dScale = scale / 1000.0;
    m_dTextHeight = 5 * m_dScale;
    int osmode = 0;
    KV::GetCADVar(L"OSMODE", osmode);
    // Running object snaps could pull computed points onto nearby geometry. The user's value is
    // put back at the end, so a return added below this line must restore it too.
    KV::SetCADVar(L"OSMODE", 0);

    const CString setting = DlTitleframes::GetTitleframesSetting(L"A3");
    // The same frame kind goes to the drawing call and to the centre lookup, which must agree on
    // the frame's layout.
    const int kind = KV::SettingInteger(KV::GetWordFromStr(setting, 5, L' '), 0, L"图框设置A3");
    SheetLayer();
    modulekit::RbChain frame(DlTitleframes::DrawTitleframes(AcGePoint2d(picked[0], picked[1]), kSheetWidth,
                                                            kSheetHeight, 0, kind, false));
    AcGePoint3d centre, upper, lower;
    DlTitleframes::GetTitleframesCenterPt(frame.get(), kind, centre, upper, lower);
    // The frame drawer leaves its own layer current; templates and texts go
    // to the frame's sheet layer.
    SheetLayer();

    CString folder;
    KV::GetInstallDir(folder);
    folder += L"Commres\\Block\\PLNWA\\";
    const AcGeScale3d size(m_dScale, m_dScale, 1);
    // The two templates sit at equal distances above and below the frame's centre. With centre.y
    // at 150 and upper.y at 280, the heading goes to 215 and the table to 85.
    const AcGePoint3d heading(centre.x, (centre.y + upper.y) / 2, 0);
    const AcGePoint3d table(centre.x, centre.y - (upper.y - centre.y) / 2, 0);
    for (const auto& [file, at] : {std::pair{L"bl_lmmjb.dwg", heading}, std::pair{L"bl_lyscdb.dwg", table}}) {
        AcDbObjectId id;
        // A template that can't be inserted is only logged; the other one and the texts are still
        // drawn.
        if (DL::InsertBlock(folder + file, at, 0, size, id) != Acad::eOk)
            DebugPrintf(L"\n插入表格模板失败: %s", static_cast<const wchar_t*>(folder + file));
    }

    double width = 0;
    for (int i = 0; i < m_arrColWidth.GetSize(); ++i)
        width += m_arrColWidth[i];
    const double s = m_dScale;
    // The table is taken to be centred on its insertion point. The widths add up to 280, so at
    // factor 1 the left edge lies 140 to the left of it.
    const double left = table.x - s * width / 2;
    // This is the upper edge of the first row below the head. Four rows and the head, 15 each,
    // make 75; half of that less the head puts the edge 22.5 above the insertion point at factor
    // 1.
    const double top = table.y + s * ((m_nTableRows * m_dRowHeight + m_dHeadHeight) / 2 - m_dHeadHeight);
    double centres[4] = {};
    // Each centre is half of both neighbouring widths away from the last: 40, 105, 155 and 205
    // from the left edge at factor 1. They serve name, material, unit and length; the fifth column
    // gets no text.
    centres[0] = left + s * m_arrColWidth[0] / 2;
    for (int c = 1; c < 4; ++c)
        centres[c] = centres[c - 1] + s * (m_arrColWidth[c - 1] + m_arrColWidth[c]) / 2;
    // Writes a text in the middle of its cell, or nothing if it is empty. At factor 1, row 0 lies
    // 15 above the insertion point and row 3 lies 30 below it.
    auto put = [&](int column, int row, const CString& text) {
        if (text.IsEmpty()) return;
        const AcGePoint3d at(centres[column], top - s * m_dRowHeight * (row + 0.5), 0);
        DL::Text(text, at, m_dTextHeight, DL::kMidCenter, 0);
    };
    for (int i = 0; i < m_arrItemName.GetSize(); ++i) {
        put(0, i, m_arrItemName[i]);
        put(2, i, L"米");
    }
    for (int i = 0; i < m_arrMaterial.GetSize(); ++i)
        put(1, i, m_arrMaterial[i]);
    // Bounded by its own array, which can be shorter than the names; rows without a calculated
    // length keep that cell blank.
    for (int i = 0; i < m_arrItemLen.GetSize(); ++i)
        put(3, i, DL::ConvertDoubleToString(m_arrItemLen[i], kLengthDecimals));
    KV::SetCADVar(L"OSMODE", osmode);
}
