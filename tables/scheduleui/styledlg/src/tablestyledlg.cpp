// The table style dialog: the working copy, the pages, OK and Apply into the
// style library, the preview's place and its drawing.
#include "scheduleui/styledlg/tablestyledlg.h"

#include "scheduleui/styledlg/stylepreview.h"

#include "schedules/styles/tablestyles.h"
#include "schedules/tablepub/tablepub.h"

#include "roadcore/frame/bordermanager.h"
#include "roadcore/frame/drawsettings.h"

#include "base/dialogstyle.h"
#include "base/resources.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "ed/acgsentity.h"
#include "hostui/hostwnd.h"

#include <algorithm>

namespace scheduleui {

namespace {

namespace style = platform::dialogstyle;

// Edits a working copy of a table style on three tab pages and draws that copy in a preview.
// OnInitDialog makes the copy, gives the same pointer to the pages and notes where the controls
// stand, so that the preview can be folded away and brought back. OK and Apply both go through
// SaveWorkingStyle into the style library; Cancel saves nothing further. DrawPreview rebuilds its
// entities from the copy on each run. The dialog owns the style passed in as well as the copy, and
// frees both when its window is destroyed or, failing that, in its destructor.
const platform::ResourceRegistration kTableStyleDlgResources({
    .dialogs = {{.id = CTableStyleDlg::IDD,
                 .caption = L"表格样式",
                 .style = style::kModal,
                 .rect = {0, 0, 304, 369},
                 .fontName = L"宋体",
                 .fontSize = 9,
                 .controls = {{IDOK, L"Button", L"确定", style::kButton | BS_DEFPUSHBUTTON, {144, 351, 50, 14}},
                              {IDCANCEL, L"Button", L"取消", style::kButton, {197, 351, 50, 14}},
                              {CTableStyleDlg::IDC_APPLY, L"Button", L"应用(&A)", style::kButton, {250, 351, 50, 14}},
                              {CTableStyleDlg::IDC_TOGGLE_PREVIEW, L"Button", L"隐藏图示", style::kButton,
                               {5, 351, 50, 14}},
                              {CTableStyleDlg::IDC_TAB, L"SysTabControl32", L"", style::kChild | WS_TABSTOP,
                               {5, 5, 294, 211}},
                              {CTableStyleDlg::IDC_PREVIEW, L"Static", L"", style::kChild | SS_BLACKFRAME,
                               {5, 219, 294, 128}},
                              {CTableStyleDlg::IDC_LAYOUT, L"Static", L"", style::kChild | SS_BLACKFRAME,
                               {5, 5, 294, 234}}}}},
});

// The name under which the preview's visibility is kept between sessions of the dialog.
// OnInitDialog reads it and OnOK writes it, so a toggle followed by Cancel is not remembered.
constexpr const wchar_t* kShowPreviewValue = L"m_bShowPreview";
// The host's message that asks whether a dialog keeps the focus.
constexpr UINT kKeepFocusMessage = 0x7101;

// The drawing's layer of the name, null when it has none: the preview
// creates no layer.
AcDbObjectId ExistingLayer(const CString& name) {
    AcDbObjectId id;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbLayerTable* layers = nullptr;
    // The tests run left to right and the table is opened last, so this return leaves nothing
    // open.
    if (db == nullptr || name.IsEmpty() || db->getLayerTable(layers, AcDb::kForRead) != Acad::eOk) return id;
    if (layers->getAt(name.GetString(), id) != Acad::eOk) id = AcDbObjectId();
    // An opened table must be closed again, or a later open for writing would be refused.
    layers->close();
    return id;
}

// The rectangle of a child in the dialog's client coordinates.
CRect ClientRectOf(CWnd& dialog, CWnd* child) {
    // A missing child gives an empty rectangle. Window rectangles come in screen coordinates,
    // while moving a child needs those of the dialog's client area.
    CRect rect;
    if (child == nullptr) return rect;
    child->GetWindowRect(&rect);
    dialog.ScreenToClient(&rect);
    return rect;
}

} // namespace

IMPLEMENT_DYNAMIC(CTableStyleDlg, CAcUiTabMainDialog)

BEGIN_MESSAGE_MAP(CTableStyleDlg, CAcUiTabMainDialog)
ON_MESSAGE(kKeepFocusMessage, &CTableStyleDlg::OnKeepFocus)
ON_BN_CLICKED(CTableStyleDlg::IDC_TOGGLE_PREVIEW, &CTableStyleDlg::OnTogglePreview)
ON_BN_CLICKED(CTableStyleDlg::IDC_APPLY, &CTableStyleDlg::OnApply)
ON_NOTIFY(TCN_SELCHANGE, CTableStyleDlg::IDC_TAB, &CTableStyleDlg::OnTabChange)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CTableStyleDlg::CTableStyleDlg(CTableStyle* style, CWnd* parent, HINSTANCE resources)
    : CAcUiTabMainDialog(IDD, parent, resources != nullptr ? resources : kTableStyleDlgResources.Module()),
      m_pStyle(style) {}

// After OnDestroy both pointers are null and the deletes do nothing. The style given to the
// constructor must therefore come from the heap, and the caller must not delete it.
CTableStyleDlg::~CTableStyleDlg() {
    // A dialog that never made its window still owns the style.
    delete m_pWorkStyle;
    delete m_pStyle;
}

void CTableStyleDlg::DoDataExchange(CDataExchange* dx) {
    CAcUiTabMainDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_TAB, m_tabCtrl);
    DDX_Control(dx, IDC_PREVIEW, m_preview);
}

LRESULT CTableStyleDlg::OnKeepFocus(WPARAM, LPARAM) {
    return TRUE;
}

// Returns at once when the copy exists, so a second call keeps the edits made in it. It fails when
// there is no input style or no style object can be made for its table type.
bool CTableStyleDlg::MakeWorkingStyle() {
    if (m_pWorkStyle != nullptr) return true;
    if (m_pStyle == nullptr) return false;
    // The kind's own style class, with the input's settings and columns.
    m_pWorkStyle = CTableStyle::CreateTableStyle(m_pStyle->GetTableType());
    if (m_pWorkStyle == nullptr) return false;
    m_pWorkStyle->SetBaseData(m_pStyle);
    return true;
}

BOOL CTableStyleDlg::OnInitDialog() {
    SetDialogName(L"scheduleui::CTableStyleDlg");
    CAcUiTabMainDialog::OnInitDialog();
    ModifyStyleEx(WS_EX_CONTEXTHELP, 0);
    // Destroying the window runs OnDestroy, which also frees the input style. No page has been
    // added at this point.
    if (!MakeWorkingStyle()) {
        DestroyWindow();
        return FALSE;
    }
    SetWindowText(L"表格样式 - " + m_pWorkStyle->Name());
    // The pages get the copy before AddTab, since a page's OnInitDialog loads its fields from it
    // and the text page loads nothing from a null style. Sharing one pointer lets a change on a
    // page show in the next preview.
    m_dataPage.SetStyle(m_pWorkStyle);
    m_infoPage.SetStyle(m_pWorkStyle);
    m_borderPage.SetStyle(m_pWorkStyle);
    SetAcadTabPointer(&m_tabs);
    // Pages and tab headings are two separate lists. Both must use the same indexes, because
    // OnTabChange passes the heading's index straight to SetActiveTab.
    AddTab(kColumnsPage, L"数据内容", CDataPage::IDD, &m_dataPage);
    AddTab(kTextPage, L"文本设置", CInfoSetPage::IDD, &m_infoPage);
    AddTab(kFramePage, L"图框设置", CBorderSetPage::IDD, &m_borderPage);
    m_tabCtrl.InsertItem(kColumnsPage, L"数据内容");
    m_tabCtrl.InsertItem(kTextPage, L"文本设置");
    m_tabCtrl.InsertItem(kFramePage, L"图框设置");
    SetActiveTab(kColumnsPage);
    m_tabCtrl.SetCurSel(kColumnsPage);

    // Taken once, while the controls stand as the template placed them. LayoutPreview works from
    // these rectangles and not from current positions, so repeated toggling does not add up
    // shifts.
    m_rcLayout = ClientRectOf(*this, GetDlgItem(IDC_LAYOUT));
    m_rcOk = ClientRectOf(*this, GetDlgItem(IDOK));
    m_rcCancel = ClientRectOf(*this, GetDlgItem(IDCANCEL));
    m_rcApply = ClientRectOf(*this, GetDlgItem(IDC_APPLY));
    m_rcToggle = ClientRectOf(*this, GetDlgItem(IDC_TOGGLE_PREVIEW));
    GetWindowRect(&m_rcDialog);
    if (CWnd* parent = GetParent()) parent->ScreenToClient(&m_rcDialog);
    // The layout frame is just a measuring mark; its rectangle has been read, so it can go.
    GetDlgItem(IDC_LAYOUT)->ShowWindow(SW_HIDE);

    DWORD shown = 0;
    // The preview starts hidden when no value is stored or the stored one is not 1.
    m_bShowPreview = GetDialogData(kShowPreviewValue, shown) && shown == 1;
    m_preview.EnableOrbit(0);
    LayoutPreview();
    DrawPreview();
    return TRUE;
}

void CTableStyleDlg::OnTabChange(NMHDR*, LRESULT* result) {
    // A page that may not be left keeps its tab.
    if (!SetActiveTab(m_tabCtrl.GetCurSel())) m_tabCtrl.SetCurSel(GetActiveTab());
    if (result) *result = 0;
}

void CTableStyleDlg::LayoutPreview() {
    m_preview.ShowWindow(m_bShowPreview ? SW_SHOW : SW_HIDE);
    // The caption names what the next click does, not the present state.
    SetDlgItemText(IDC_TOGGLE_PREVIEW, m_bShowPreview ? L"隐藏图示" : L"显示图示");
    const int shift = m_bShowPreview ? 0 : m_rcLayout.bottom - m_rcDialog.bottom;
    CRect dialog = m_rcDialog;
    // The lower edge and the buttons move by the same amount, which keeps the buttons at their
    // distance from that edge. With the preview shown the shift is 0 and everything returns to its
    // recorded place.
    dialog.bottom += shift;
    MoveWindow(&dialog);
    const std::pair<int, const CRect*> buttons[] = {
        {IDOK, &m_rcOk}, {IDC_TOGGLE_PREVIEW, &m_rcToggle}, {IDCANCEL, &m_rcCancel}, {IDC_APPLY, &m_rcApply}};
    for (const auto& [id, rect] : buttons) {
        CRect moved = *rect;
        moved.OffsetRect(0, shift);
        if (CWnd* button = GetDlgItem(id)) button->MoveWindow(&moved);
    }
}

// Drawing is skipped while the preview is hidden, so showing it needs a fresh drawing that takes
// in the edits made meanwhile.
void CTableStyleDlg::OnTogglePreview() {
    m_bShowPreview = !m_bShowPreview;
    LayoutPreview();
    DrawPreview();
}

bool CTableStyleDlg::SaveWorkingStyle() {
    // The columns are checked before a page writes anything, so a refused check leaves the working
    // copy untouched by this call.
    if (!m_dataPage.CheckColumns()) return false;
    m_infoPage.SaveToStyle();
    m_dataPage.SaveToStyle();
    if (CTableStyles::GetInstance()->SaveStyle(m_pWorkStyle, false)) return true;
    CString message;
    message.Format(L"表格样式无法保存到样式库文件 %s ，请检查该文件是否可写！",
                   CTableStyles::LibraryPath().GetString());
    MessageBox(message, kStyleTipTitle, MB_OK | MB_ICONWARNING);
    return false;
}

void CTableStyleDlg::OnOK() {
    // A failed save keeps the dialog open with the edits still in the working copy.
    if (!SaveWorkingStyle()) return;
    SetDialogData(kShowPreviewValue, static_cast<DWORD>(m_bShowPreview ? 1 : 0));
    CAcUiTabMainDialog::OnOK();
}

// The result is not needed: a failed library write has shown its message, and the dialog stays
// open either way.
void CTableStyleDlg::OnApply() {
    SaveWorkingStyle();
}

void CTableStyleDlg::OnDestroy() {
    CAcUiTabMainDialog::OnDestroy();
    // The drawables were built on the entities in the list, so they must leave the preview before
    // the list is cleared.
    m_preview.Clear();
    m_previewEntities.clear();
    delete m_pStyle;
    delete m_pWorkStyle;
    // Null pointers keep the destructor from deleting twice and make DrawPreview return early.
    m_pStyle = nullptr;
    m_pWorkStyle = nullptr;
}

// ---------------------------------------------------------------------------
// The preview

void CTableStyleDlg::ShowEntity(AcDbEntity* entity) {
    AcDbExtents extents;
    // An entity without extents, such as an empty text, is still shown but does not widen the area
    // to zoom to.
    if (entity->getGeomExtents(extents) == Acad::eOk) m_extents.addExt(extents);
    // The entities are not added to the drawing database. The list holds them for as long as their
    // drawables are in use.
    m_previewEntities.emplace_back(entity);
    m_preview.AddOwnedDrawable(new acgs::EntityDrawable(entity));
}

void CTableStyleDlg::ShowRectangle(const AcGePoint3d& low, const AcGePoint3d& high) {
    auto* outline = new AcDbPolyline();
    outline->setDatabaseDefaults();
    const AcGePoint2d corners[] = {{low.x, low.y}, {high.x, low.y}, {high.x, high.y}, {low.x, high.y}};
    unsigned int index = 0;
    for (const AcGePoint2d& corner : corners)
        outline->addVertexAt(index++, corner);
    outline->setClosed(true);
    ShowEntity(outline);
}

int CTableStyleDlg::RowsInFrame() const {
    // Values 0 to 4 stand for a frame; anything else means the table is drawn without one.
    const int frame = m_pWorkStyle->DrawBorder();
    if (frame < 0 || frame > 4) return 1;
    CBorderManager border;
    border.SetBorderType(static_cast<BorderType>(frame), false, L"");
    const AcDbExtents area = border.GetDrawArea(AcGePoint3d::kOrigin);
    const CBorderSet& margins = m_pWorkStyle->BorderSet(frame);
    // With a draw area 250 high, a header of 30, margins of 10 and 10 and rows of 8, 200 remain
    // free and 25 rows fit.
    return scheduleui::stylepreview::RowsInFrame(area.maxPoint().y - area.minPoint().y,
                                                 m_pWorkStyle->GetHeaderRowHeight(), margins.UpDist,
                                                 margins.DownDist, m_pWorkStyle->RowHeight());
}

void CTableStyleDlg::DrawPreview() {
    if (!m_bShowPreview || m_pWorkStyle == nullptr) return;
    namespace preview = scheduleui::stylepreview;
    m_preview.Clear();
    m_previewEntities.clear();
    // Starts as a single point at the origin, so the zoom takes in the origin as well as what is
    // drawn.
    m_extents.set(AcGePoint3d::kOrigin, AcGePoint3d::kOrigin);
    CTableStyle& style = *m_pWorkStyle;
    const double width = style.GetTotalWidth();
    const double height = style.TitleTextH();
    // The gap between table and title: with a row height of 8 and a distance of 3 it is 8 in
    // one-row mode and 3 otherwise.
    const double gap = style.IsOneRowHeight() ? style.RowHeight() : style.TitleUpDist();
    const int frame = style.DrawBorder();
    if (frame < 0 || frame > 4) {
        DrawTitle(preview::TitlePoint(AcGePoint3d::kOrigin, width, gap, height));
        DrawTable(AcGePoint3d::kOrigin, false, false);
    } else {
        const CBorderSet margins = style.BorderSet(frame);
        // The frame's geometry only: defining its block would bring the
        // frame drawing's layers into the drawing.
        CBorderManager border;
        border.SetBorderType(static_cast<BorderType>(frame), false, L"");
        // Lowers the frame by its own height, so its top edge lies at y = 0: a height of 297 gives
        // a base of -297.
        const AcGePoint3d base(0.0, -border.GetHight(), 0.0);
        const AcDbExtents area = border.GetDrawArea(base);
        ShowRectangle(base, base + AcGeVector3d(border.GetWidth(), border.GetHight(), 0.0));
        ShowRectangle(area.minPoint(), area.maxPoint());
        const AcDbExtents origin = border.GetDrawArea(AcGePoint3d::kOrigin);
        // With an area 390 wide, tables of 120 and a spacing of 10, (390 - 120) / 130 truncates to
        // 2, and one more makes 3 tables, which take up 380.
        const int across = preview::CountTablesAcross(origin.maxPoint().x - origin.minPoint().x, width,
                                                      margins.TableDist);
        const AcGePoint3d centre = border.GetCenterPt(base);
        const preview::FrameRow row =
            preview::LayOutFrameRow(across, width, margins.TableDist, centre.x, area.maxPoint().y - margins.UpDist,
                                    gap, height, style.DrawOneTitle() != 0);
        for (const AcGePoint3d& title : row.titles)
            DrawTitle(title);
        // The last table has to be marked, because with rows by data it shows the sample rows
        // instead of a full frame.
        for (std::size_t i = 0; i < row.tables.size(); ++i)
            DrawTable(row.tables[i], i + 1 == row.tables.size(), true);
    }
    // Zooms on the first visible drawing and not again, so later edits keep the view the user has
    // set.
    if (m_bFirstDraw) {
        ZoomPreview();
        m_bFirstDraw = false;
    }
    m_preview.Invalidate(TRUE);
}

void CTableStyleDlg::DrawTitle(const AcGePoint3d& at) {
    CTableStyle& style = *m_pWorkStyle;
    const AcDbObjectId layer = ExistingLayer(style.Layer().Name);
    auto* text = new AcDbText();
    text->setDatabaseDefaults();
    text->setTextStyle(DL::GetTextStyleID());
    text->setHorizontalMode(AcDb::kTextCenter);
    text->setVerticalMode(AcDb::kTextVertMid);
    text->setPosition(at);
    text->setAlignmentPoint(at);
    text->setHeight(style.TitleTextH());
    text->setTextString(style.Title().GetString());
    text->setColor(style.TitleTextColor());
    // A text justified other than left takes its place from the alignment point. As this one is in
    // no database, it is given the working one to compute its position, and this must come before
    // the extents are measured.
    text->adjustAlignment(acdbHostApplicationServices()->workingDatabase());
    if (layer.isValid()) text->setLayer(layer);
    AcDbExtents extents;
    // The underline depends on the measured width. When measuring fails the width is 0 and just
    // the two overhangs are left.
    const double textWidth =
        text->getGeomExtents(extents) == Acad::eOk ? extents.maxPoint().x - extents.minPoint().x : 0.0;
    ShowEntity(text);
    if (!style.DrawUnderLine()) return;
    AcGePoint3d from, to;
    // For a text 40 wide and 5 high with offsets 2 and 1, the line is 44 long and lies 3.5 below
    // the text's middle.
    scheduleui::stylepreview::UnderlineEnds(at, style.TitleTextH(), textWidth, style.UnderLineHorOver(),
                                            style.UnderLineVertOver(), from, to);
    auto* line = new AcDbPolyline();
    line->setDatabaseDefaults();
    line->addVertexAt(0, AcGePoint2d(from.x, from.y));
    line->addVertexAt(1, AcGePoint2d(to.x, to.y));
    line->setWidthsAt(0, style.UnderLineWidth(), style.UnderLineWidth());
    line->setWidthsAt(1, style.UnderLineWidth(), style.UnderLineWidth());
    line->setColor(style.UnderLineColor());
    if (layer.isValid()) line->setLayer(layer);
    ShowEntity(line);
}

CTableEntity* CTableStyleDlg::DrawTable(const AcGePoint3d& position, bool last, bool inFrame) {
    CTableStyle& style = *m_pWorkStyle;
    const int columns = style.GetColumns();
    // Without columns there is no table to build; the title is still drawn by the caller.
    // Otherwise the returned table stays with the preview's list and must not be deleted by the
    // caller.
    if (columns <= 0) return nullptr;
    const int header = style.GetHeaderRows();
    scheduleui::stylepreview::TableRowRule rule;
    rule.headerRows = header;
    rule.numRows = style.NumRows();
    rule.rowsByData = style.RowsByData() != 0;
    rule.inFrame = inFrame;
    rule.last = last;
    rule.rowsInFrame = inFrame ? RowsInFrame() : 0;
    // Header rows are included: 2 header rows and 5 sample rows give 7. When no data row fits,
    // rows equals header, which is why the merges below test rows > header.
    const int rows = scheduleui::stylepreview::PreviewTableRows(rule);
    auto* table = new CTableEntity(rows, columns);
    table->setDatabaseDefaults();
    table->setRowHeight(style.RowHeight());
    table->setBorderLn(style.BorderLn());
    table->setDataHorzLn(style.DataHorzLn());
    table->setDataVertLn(style.DataVertLn());
    table->setHeaderLn(style.HeaderLn());
    table->setPosition(position);
    // The walk starts at the item after the one GetData returns, so that first item gets no header
    // cell.
    for (CTableItem* item = style.GetData() != nullptr ? style.GetData()->GetNextItem() : nullptr; item != nullptr;
         item = item->GetNextItem()) {
        item->AdjustMergeCol();
        int top = 0, left = 0, bottom = 0, right = 0;
        if (!style.GetHeaderPlace(item, top, left, bottom, right)) continue;
        // The argument order differs between the two calls: GetHeaderPlace fills top, left,
        // bottom, right, while mergeCells takes both rows first and then both columns.
        table->mergeCells(top, bottom, left, right);
        table->setTextString(top, left, item->Name().GetString());
        // An item without children that has m_mergeCol set gets one cell running down all its data
        // rows.
        if (item->m_mergeCol != 0 && item->ChildrenCount() == 0 && rows > header)
            table->mergeCells(header, rows - 1, left, left);
        table->setTextColor(top, left, item->m_titleColor);
    }
    // The style's layer when the drawing has it, else the current layer.
    if (const AcDbObjectId layer = ExistingLayer(style.Layer().Name); layer.isValid()) table->setLayer(layer);
    table->SetTextStyleId(DL::GetTextStyleID());
    for (int column = 0; column < columns; ++column) {
        if (const CTableItem* item = style.GetColumnData(column)) table->setColumnWidth(column, item->GetWidth());
        for (int row = 0; row < header && row < rows; ++row) {
            table->setIsHeader(row, column, true);
            table->setTextHeight(row, column, style.HerderTextH());
        }
        // The last header row takes the column numbers, counted from 1: with 3 header rows they go
        // into row 2, and column 0 gets 1.
        if (style.ShowColumIndex() && header > 0)
            table->setTextString(header - 1, column, TablePub::FormatString(column + 1.0, 0, false));
    }
    if (style.GetTableType() == kSubgradeTable) {
        // The two sub-columns of the plan curve strip share one data area.
        constexpr int kSubColumn = 101, kCurveStrip = 3;
        // Stops one short of the last column, because a merge also takes in column + 1.
        for (int column = 0; column + 1 < table->numColumns(); ++column) {
            const CTableItem* item = style.GetColumnData(column);
            if (item == nullptr || item->m_type != kSubColumn || item->GetParent() == nullptr ||
                item->GetParent()->m_type != kCurveStrip)
                continue;
            // The left item of a pair finds its partner through GetNextItem; the merge then covers
            // the data rows of both columns.
            const CTableItem* next = item->GetNextItem();
            if (next != nullptr && next->m_type == kSubColumn && rows > header)
                table->mergeCells(header, rows - 1, column, column + 1);
        }
    }
    // Comes last, so that the extents are measured on the finished table.
    ShowEntity(table);
    return table;
}

void CTableStyleDlg::ZoomPreview() {
    AcGsView* view = m_preview.GetView();
    if (view == nullptr) return;
    constexpr double kMargin = 10.0;
    // Leaves a margin of 10 on each side: extents from (0, -297) to (420, 0) give a view 440 by
    // 317 around (210, -148.5).
    const AcGePoint3d low = m_extents.minPoint() - AcGeVector3d(kMargin, kMargin, 0.0);
    const AcGePoint3d high = m_extents.maxPoint() + AcGeVector3d(kMargin, kMargin, 0.0);
    const AcGePoint3d centre = low + (high - low) / 2.0;
    // A plan view of the extents.
    view->setView(centre + AcGeVector3d::kZAxis * 0.8, centre, AcGeVector3d::kYAxis, high.x - low.x, high.y - low.y,
                  AcGsView::kParallel);
    view->invalidate();
    view->update();
}

void StyleTestCommand() {
    // Makes this module's resources current until the command returns, so it must outlive the
    // dialog.
    CAcModuleResourceOverride resources(kTableStyleDlgResources.Module());
    CTableStyle* style = CTableStyles::GetInstance()->ReloadStyle(kEwkTable);
    if (style == nullptr) {
        acutPrintf(L"\n样式不存在");
        return;
    }
    // The dialog takes over the style and deletes it, so the command does not.
    CTableStyleDlg dialog(style, acedGetAcadFrame());
    dialog.DoModal();
}

} // namespace scheduleui
