// One page of one schedule: paging, layout in the frame, the table format
// from the style, filing and the further pages.
#include "schedules/pages/tablepage.h"

#include "pageframe.h"

#include "schedules/tableentity/tableentity.h"
#include "schedules/tablepub/tablepub.h"

#include "dbframe/explodestream.h"
#include "dbframe/stream.h"

#include "roadcore/frame/drawsettings.h"
#include "roadstore/projmanager.h"

#include "base/guid.h"
#include "db/dbents.h"
#include "db/dbfiler.h"
#include "db/dbmain.h"
#include "ge/matrix3d.h"

#include <algorithm>
#include <cmath>

// The class macro names its base without a namespace.
using Tarvel::CCivilEntity;
// Lays out, draws and files one page of a schedule, with the tables, titles, frame and page texts
// found on it. The row capacity of a table gives the number of tables, that gives the pages, and
// PageLayout gathers these counts and the positions for Draw, TablesOnPage and GetHighLightArea.
// Sizes from the style are multiplied by the draw scale, so the style, the frame and the scale
// must be set before anything is measured. After the rows change, Invalidate reloads them and
// RerefshShow adds further pages, updates this one or erases it. The filing methods read and write
// one fixed field order.
IMPLEMENT_DYNCREATE(CBaseTableEntity, CCivilEntity)

struct CBaseTableEntity::Layout {
    int perTable = 0;      // records per table
    int tables = 0;        // tables of the schedule
    int perFrame = 1;      // tables side by side in one frame
    // PageLayout sets this to perFrame for a page past the end too; TablesOnPage is the count that
    // drops to 0 there.
    int onPage = 0;        // tables on this page
    double width = 0.0;    // of one table, drawn
    double gap = 0.0;      // between tables, drawn
    AcGePoint3d first;     // insertion point of the page's first table
};

CBaseTableEntity::CBaseTableEntity() : m_textStyle(DL::GetTextStyleID()) {
    // A fresh key for each page object. DwgOutFields does not write it and CopyPageSettings does
    // not copy it, so it ties together what one object draws and is no lasting identity.
    CoCreateGuid(&m_pageKey);
}

CBaseTableEntity::~CBaseTableEntity() {
    // The page owns its style, whether it came from SetDefStyle or was made while reading a
    // drawing.
    delete m_style;
}

CString CBaseTableEntity::AppName() const {
    return GetAppName();
}

CString CBaseTableEntity::SubEntityAppName() const {
    return L"classCBaseTableEntitySubEntity";
}

CString CBaseTableEntity::GetAppName() {
    return L"classCBaseTableEntity";
}

CString CBaseTableEntity::GetFullAppName() {
    // This repeats the strings of GetAppName and SubEntityAppName joined by a comma, so the three
    // must change together.
    return L"classCBaseTableEntity,classCBaseTableEntitySubEntity";
}

Acad::ErrorStatus CBaseTableEntity::SetPosPt(const AcGePoint3d& point) {
    // This setter and those below store the value and nothing else; the layout is worked out again
    // at the next Draw.
    m_position = point;
    return Acad::eOk;
}

Acad::ErrorStatus CBaseTableEntity::SetTableType(TableType type) {
    // The present m_style is left as it is. The type decides the style made by SetDefStyle or
    // DwgInFields and whether a record takes two rows.
    m_tableType = type;
    return Acad::eOk;
}

Acad::ErrorStatus CBaseTableEntity::SetBorderData(const CBorderData& data) {
    m_border = data;
    return Acad::eOk;
}

Acad::ErrorStatus CBaseTableEntity::SetStyleId(const GUID& id) {
    m_styleId = id;
    return Acad::eOk;
}

Acad::ErrorStatus CBaseTableEntity::SetDrawBorder(bool draw) {
    m_drawBorder = draw;
    return Acad::eOk;
}

Acad::ErrorStatus CBaseTableEntity::SetCurPage(int page) {
    // Counted from 0: DrawPage prints it plus one, and the first table of a framed page is this
    // number times the tables per frame.
    m_curPage = page;
    return Acad::eOk;
}

Acad::ErrorStatus CBaseTableEntity::SetTotalPage(int pages) {
    m_totalPages = pages;
    return Acad::eOk;
}

Acad::ErrorStatus CBaseTableEntity::SetInOneSpace(bool one) {
    m_inOneSpace = one;
    return Acad::eOk;
}

Acad::ErrorStatus CBaseTableEntity::SetDrawScale(double scale) {
    m_drawScale = scale;
    return Acad::eOk;
}

Acad::ErrorStatus CBaseTableEntity::transformBy(const AcGeMatrix3d& xform) {
    // Moves the points kept by this class, the insertion point and the frame data, so that table
    // and frame stay together. The draw scale is not touched, so a scaling matrix does not alter
    // the row heights.
    m_position.transformBy(xform);
    m_border.TransFormBy(xform);
    return Acad::eOk;
}

Acad::ErrorStatus CBaseTableEntity::TransformBy(const AcGeMatrix3d& xform) {
    transformBy(xform);
    return CCivilEntity::TransformBy(xform);
}

Acad::ErrorStatus CBaseTableEntity::GetTransformedCopy(const AcGeMatrix3d&, AcDbEntity*&) {
    return Acad::eNotApplicable;
}

Acad::ErrorStatus CBaseTableEntity::GetGripPoints(AcGePoint3dArray& points, AcDbIntArray&, AcDbIntArray&) {
    // The insertion point is the one grip this method adds, which is why MoveGripPointsAt can
    // ignore the indices and move the whole page.
    points.append(m_position);
    return Acad::eOk;
}

Acad::ErrorStatus CBaseTableEntity::MoveGripPointsAt(const AcDbIntArray&, const AcGeVector3d& offset) {
    return TransformBy(AcGeMatrix3d::translation(offset));
}

// Takes ownership of the style passed in. Null without create keeps the current style; null with
// create replaces it by a new one for the table type.
void CBaseTableEntity::SetDefStyle(CTableStyle* style, bool create) {
    if (style == nullptr) {
        if (!create) return;
        style = CTableStyle::CreateTableStyle(m_tableType);
    }
    // Setting the style the page already holds must stop here, or the delete below would free the
    // object about to be kept.
    if (style == m_style) return;
    delete m_style;
    m_style = style;
}

CString CBaseTableEntity::GetAbsFilePath() const {
    return CProjManager::ConvertToAbsolutePath(m_filePath, false);
}

// --- paging -------------------------------------------------------------

bool CBaseTableEntity::IsTwoRowKind(TableType type) {
    // These are the kinds whose records take two table rows. GetOneDataRows and the paging calls
    // in TablePub both depend on this answer, so a new two-row kind has to be added here.
    switch (type) {
    case kEwkTable:
    case kLandStkTable:
    case kSlopeAreaTable:
    case kSlopeWorksTable:
    case kSubgradeEwkTable:
    case kVCurveTable:
    case kCtrlPntTable:
        return true;
    default:
        return false;
    }
}

bool CBaseTableEntity::UnitDataCount(const CTableStyle& style, const CBorderData* frame, double scale,
                                     int& perTable, bool* styleRows) {
    // Without a frame the style's own row count is used. With one, the height left under the
    // header and margins is divided by the row height: an area 250 high, a header of 30, margins
    // of 10 and 10 and rows of 8 at scale 1 leave 200, so 25 rows.
    int rows = style.NumRows();
    bool fallback = frame == nullptr;
    if (frame != nullptr) {
        const CBorderSet& margins = style.BorderSet(frame->borderType);
        const double room = frame->drawArea.maxPoint().y - frame->drawArea.minPoint().y -
                            (style.GetHeaderRowHeight() + margins.UpDist + margins.DownDist) * scale;
        const double row = style.RowHeight() * scale;
        // A zero row height or no room gives 0 instead of a division by zero or a negative count.
        const double fits = room > 0.0 && row > 0.0 ? std::floor(room / row) : 0.0;
        // Not even one data row: the style's count, so the table is drawn.
        if (fits >= 1.0) rows = fits < 65536.0 ? static_cast<int>(fits) : 65536;
        else fallback = true;
    }
    // Set only when a frame was given but could not decide the count; using the style's rows
    // because there is no frame does not set it.
    if (styleRows != nullptr) *styleRows = frame != nullptr && fallback;
    perTable = rows;
    // perTable is filled in even on failure. A count under 2 makes CalcUnitDataCount fail, and
    // with it PageLayout, so Draw then draws nothing.
    return rows >= 2;
}

bool CBaseTableEntity::CalcUnitDataCount(int& perTable) {
    if (m_style == nullptr) return false;
    // The frame limits the rows only while it is drawn; otherwise the border data is ignored, even
    // if it is set.
    return UnitDataCount(*m_style, m_drawBorder ? &m_border : nullptr, m_drawScale, perTable);
}

bool CBaseTableEntity::CalcTblCount(int& tables) {
    int perTable = 0;
    if (!CalcUnitDataCount(perTable)) return false;
    tables = TablePub::CalcTblCount(GetDataCount(), perTable, IsTwoRowKind(m_tableType));
    return true;
}

bool CBaseTableEntity::GetTableItemRange(int table, int& first, int& last) {
    int perTable = 0;
    if (!CalcUnitDataCount(perTable)) return false;
    // Both ends are inclusive record indexes, so a table holds last - first + 1 records. The
    // two-row flag must match the one given in CalcTblCount, or the ranges and the number of
    // tables would disagree.
    return TablePub::GetStartEndItem(GetDataCount(), perTable, table, first, last, IsTwoRowKind(m_tableType));
}

double CBaseTableEntity::GetTblEntWidth() {
    return m_style != nullptr ? m_style->GetTotalWidth() * m_drawScale : 0.0;
}

int CBaseTableEntity::GetTblCountInBorder() {
    if (!m_drawBorder || m_style == nullptr) return 1;
    const double area = m_border.drawArea.maxPoint().x - m_border.drawArea.minPoint().x;
    const double width = GetTblEntWidth();
    // n tables need n widths but only n - 1 gaps, so one width is taken off first and the rest
    // divided by width plus gap. An area of 380 with tables of 90 and gaps of 5 gives floor(290 /
    // 95) = 3, plus 1 is 4 tables, which take 375.
    const double step = width + m_style->BorderSet(m_border.borderType).TableDist * m_drawScale;
    if (step <= 0.0) return 1;
    const double more = std::floor((area - width) / step);
    // A table wider than the area still counts as one, and the cap makes 256 the highest result.
    // The result is never below 1, which RerefshShow needs because it divides by it.
    return more < 0.0 ? 1 : static_cast<int>(std::min(more, 255.0)) + 1;
}

int CBaseTableEntity::GetOneDataRows() {
    return IsTwoRowKind(m_tableType) ? 2 : 1;
}

int CBaseTableEntity::GetTableRows(int table, int perTable) {
    if (m_style == nullptr) return 0;
    const int header = m_style->GetHeaderRows();
    // A style that sizes its tables by data gets rows for the records present: with 3 header rows
    // and records 10 to 14 of a two-row kind that is 3 + 2 * 5 = 13. Otherwise the table keeps its
    // full capacity and its unused rows stay empty. If the range cannot be found, the header alone
    // remains.
    if (m_style->RowsByData()) {
        int first = 0, last = -1;
        if (!GetTableItemRange(table, first, last)) return header;
        return header + GetOneDataRows() * (last - first + 1);
    }
    return header + GetOneDataRows() * (m_drawBorder ? perTable : m_style->NumRows());
}

int CBaseTableEntity::GetDataCount() {
    // The base class has no records of its own; a kind with rows supplies their number, on which
    // paging and highlighting depend.
    return 0;
}

CString CBaseTableEntity::CADAngleStr(const CString& text) {
    CString result = text;
    // %%d is the control code that drawing text shows as a degree sign.
    result.Replace(L"°", L"%%d");
    return result;
}

CString CBaseTableEntity::GetTitle() {
    return m_style != nullptr ? m_style->Title() : CString();
}

CString CBaseTableEntity::GetItemName(CTableItem* item, int) {
    return item != nullptr ? item->Name() : CString();
}

CString CBaseTableEntity::GetStkRange(int, int) {
    // An empty text makes DrawStkRange draw nothing, so a kind without stakes needs no special
    // case.
    return CString();
}

bool CBaseTableEntity::DrawTableEnt(Tarvel::CStreamAcad*, int, int, const AcGePoint3d&) {
    // Draws no table; Draw still adds the titles, frame and page texts around the place.
    return true;
}

// --- formatting a table -------------------------------------------------

void CBaseTableEntity::ModifyTblEntByStyle(CTableEntity* table, int rows, int columns) {
    if (m_style == nullptr || table == nullptr) return;
    CTableStyle& style = *m_style;
    const double s = m_drawScale;
    // The size comes first, since the cell calls below address rows and columns up to these
    // counts.
    if (table->numRows() != rows) table->setNumRows(rows);
    if (table->numColumns() != columns) table->setNumColumns(columns);
    table->setRowHeight(style.RowHeight() * s);
    table->setBorderLn(style.BorderLn());
    table->setDataHorzLn(style.DataHorzLn());
    table->setDataVertLn(style.DataVertLn());
    table->setHeaderLn(style.HeaderLn());
    // The margins are scaled from the values the table holds now, not from the style, so format a
    // table once: a second call would multiply them by the scale again.
    table->setHorzCellMargin(table->horzCellMargin() * s);
    table->setVertCellMargin(table->vertCellMargin() * s);
    table->SetTextStyleId(m_textStyle);
    const int header = style.GetHeaderRows();
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
            table->setTextHeight(row, column, (row < header ? style.HerderTextH() : style.DataTextH()) * s);
    if (CTableItem* root = style.GetData(); root != nullptr) {
        // Walks the heading items after the root, which itself gets no cell. An item without a
        // place in the header is passed over.
        for (CTableItem* item = root->GetNextItem(); item != nullptr; item = item->GetNextItem()) {
            item->AdjustMergeCol();
            int top = 0, left = 0, bottom = 0, right = 0;
            if (!style.GetHeaderPlace(item, top, left, bottom, right)) continue;
            // An item may stand for several neighbouring columns, and its whole block is then
            // repeated one column further on for each. An item at column 4 with 3 columns fills
            // columns 4, 5 and 6, and GetItemName gets k = 0, 1 and 2 to name them.
            const int span = std::max(1, item->Columns());
            for (int k = 0; k < span; ++k) {
                const int from = left + k, to = right + k;
                // A style may describe more columns than the caller asked for; headings beyond the
                // table's last column are dropped and a wide one is cut at it.
                if (from >= columns) break;
                table->mergeCells(top, bottom, from, std::min(to, columns - 1));
                table->setTextString(top, from, GetItemName(item, k));
                table->setTextColor(top, from, item->m_titleColor);
                // One tall data cell: from the first data row (below the
                // column numbers when the style shows them).
                if (item->m_mergeCol != 0 && item->ChildrenCount() == 0 && header < rows)
                    table->mergeCells(header, rows - 1, from, from);
            }
        }
    }
    for (int column = 0; column < columns; ++column) {
        // Widths and cell colours come from the item at the foot of the column. A column without
        // one keeps the width and colours the table already had.
        const CTableItem* leaf = style.GetColumnData(column);
        if (leaf == nullptr) continue;
        table->setColumnWidth(column, leaf->m_width * s);
        for (int row = 0; row < rows; ++row) {
            const bool inHeader = row < header;
            table->setIsHeader(row, column, inHeader);
            table->setTextColor(row, column, inHeader ? leaf->m_titleColor : leaf->m_dataColor);
        }
        // The last header row carries the column numbers, counted from 1. It is written after the
        // headings so that the number is what remains in that cell.
        if (style.ShowColumIndex() && header > 0)
            table->setTextString(header - 1, column, TablePub::FormatString(column + 1.0, 0, false));
    }
}

// --- drawing ------------------------------------------------------------

bool CBaseTableEntity::PageLayout(Layout& layout) {
    // The kind's own count: a kind paged by kilometre runs has more tables
    // than its rows taken as one run.
    if (m_style == nullptr || !CalcUnitDataCount(layout.perTable) || !CalcTblCount(layout.tables)) return false;
    layout.width = GetTblEntWidth();
    // Without a frame a page is a single table at the insertion point, and m_curPage is directly
    // the index of that table.
    if (!m_drawBorder) {
        layout.perFrame = 1;
        layout.onPage = 1;
        layout.first = m_position;
        return true;
    }
    const double s = m_drawScale;
    const CBorderSet& margins = m_style->BorderSet(m_border.borderType);
    layout.perFrame = GetTblCountInBorder();
    layout.gap = margins.TableDist * s;
    // Tables on the pages before this one. With 7 tables and 3 to a frame, page index 2 has 6
    // before it and holds 7 - 6 = 1, while page index 1 is full with 3.
    const int before = layout.perFrame * m_curPage;
    layout.onPage = before < layout.tables && layout.tables < before + layout.perFrame ? layout.tables - before
                                                                                        : layout.perFrame;
    // The tables present are centred as a group on the frame: 3 tables of 90 with gaps of 5 span
    // 280, so the first starts 140 left of the centre. A part-filled last page is therefore
    // centred too.
    const double span = layout.onPage * layout.width + (layout.onPage - 1) * layout.gap;
    layout.first = AcGePoint3d(m_border.centerPt.x - span / 2.0, m_border.drawArea.maxPoint().y - margins.UpDist * s,
                               m_position.z);
    return true;
}

int CBaseTableEntity::TablesOnPage() {
    Layout layout;
    if (!PageLayout(layout)) return 0;
    const int before = m_drawBorder ? layout.perFrame * m_curPage : m_curPage;
    // Clamped because the page may lie past the end: 7 tables at 3 to a frame leave 7 - 9 = -2 for
    // page index 3, which becomes 0.
    return std::clamp(layout.tables - before, 0, layout.perFrame);
}

Acad::ErrorStatus CBaseTableEntity::Draw(Tarvel::CStreamAcad* stream) {
    // Having nothing to draw is no error: without a style, or with a layout that cannot be worked
    // out, the entity is simply blank.
    if (m_style == nullptr || stream == nullptr) return Acad::eOk;
    Layout layout;
    if (!PageLayout(layout)) return Acad::eOk;
    auto* exploding = Tarvel::CStreamExplode::cast(stream);
    // A group is opened only when the stream is an exploding one, and the result is kept so that
    // the end of Draw closes just a group that was really opened.
    const bool grouped = exploding != nullptr && exploding->BeginGroup() == Acad::eOk;
    const double s = m_drawScale;
    // The title point is the middle of the text, so half its height is added to the gap above the
    // table: a gap of 8 and a title 6 high put the centre 11 above the table's top edge.
    const double gap = m_style->IsOneRowHeight() ? m_style->RowHeight() * s : m_style->TitleUpDist() * s;
    const double halfTitle = m_style->TitleTextH() * s / 2.0;
    if (!m_drawBorder) {
        stream->PushSelectionMarker(kTableMarker);
        DrawTableEnt(stream, m_curPage, layout.perTable, m_position);
        stream->PopSelectionMarker();
        DrawTitle(stream, AcGePoint3d(m_position.x + layout.width / 2.0, m_position.y + gap + halfTitle, m_position.z));
    } else {
        // The -1 values mean no range found yet, and the stake range at the end is drawn only when
        // both ends were set.
        int pageFirst = -1, pageLast = -1, unused = 0;
        AcGePoint3d at = layout.first;
        for (int i = 0; i < layout.perFrame; ++i) {
            const int u = i + layout.perFrame * m_curPage;
            if (u >= layout.tables) break;
            if (i == 0) GetTableItemRange(u, pageFirst, unused);
            // The last record shown comes from the schedule's last table or from the frame's last
            // place, whichever is reached first. On a part-filled page it is the former.
            if (u == layout.tables - 1 || i == layout.perFrame - 1) GetTableItemRange(u, unused, pageLast);
            // Each table gets its own marker, so a selection can tell which of the tables side by
            // side was picked. Every push needs its pop before the next part is drawn.
            stream->PushSelectionMarker(kTableMarker + i);
            DrawTableEnt(stream, u, layout.perTable, at);
            stream->PopSelectionMarker();
            if (!m_style->DrawOneTitle())
                DrawTitle(stream, AcGePoint3d(at.x + layout.width / 2.0, at.y + gap + halfTitle, at.z));
            at.x += layout.width + layout.gap;
        }
        if (m_style->DrawOneTitle()) {
            // The shared title is centred on the frame and not on a table, at the same height
            // above the tables as separate titles would have.
            const double top = m_border.drawArea.maxPoint().y - m_style->BorderSet(m_border.borderType).UpDist * s;
            DrawTitle(stream, AcGePoint3d(m_border.centerPt.x, top + gap + halfTitle, m_position.z));
        }
        // Without a frame block neither the frame nor the page numbers are drawn; the stake range
        // below does not depend on it.
        if (!m_border.blockRecId.isNull()) {
            stream->PushSelectionMarker(kFrameMarker);
            schedules::pages::DrawFrameBlock(stream, m_border, s, m_stakeCode, m_curPage, m_totalPages, m_startStake,
                                             m_endStake, TablePub::GUIDToStr(m_pageKey));
            stream->PopSelectionMarker();
            DrawPage(stream);
        }
        if (pageFirst >= 0 && pageLast >= 0) DrawStkRange(stream, GetStkRange(pageFirst, pageLast));
    }
    if (grouped) exploding->PopGroup();
    return Acad::eOk;
}

namespace {

// A centred single-line text of the page in its text style.
AcDbText* MakeSchedulePageText(const AcGePoint3d& at, const wchar_t* text, double height, AcDbObjectId style,
                               const AcCmColor& color) {
    // The caller owns the returned text and deletes it after passing it to the stream.
    auto* entity = new AcDbText(at, text, style, height, 0.0);
    entity->setDatabaseDefaults();
    if (!style.isNull()) entity->setTextStyle(style);
    entity->setHeight(height);
    // A text that is not left-aligned on its baseline is placed by its alignment point, so that
    // point has to be set as well as the position. adjustAlignment comes last because it works
    // from the height, style and modes set before it.
    entity->setHorizontalMode(AcDb::kTextCenter);
    entity->setVerticalMode(AcDb::kTextVertMid);
    entity->setAlignmentPoint(at);
    entity->setColor(color);
    entity->adjustAlignment();
    return entity;
}

} // namespace

void CBaseTableEntity::DrawTitle(Tarvel::CStreamAcad* stream, const AcGePoint3d& centre) {
    if (m_style == nullptr) return;
    const double s = m_drawScale;
    const double height = m_style->TitleTextH() * s;
    stream->PushSelectionMarker(kTitleMarker);
    stream->PushColor(m_style->TitleTextColor());
    AcDbText* title = MakeSchedulePageText(centre, GetTitle(), height, m_textStyle, m_style->TitleTextColor());
    AcDbExtents extents;
    // The extents are taken while the text still exists, as the underline needs its real width
    // after the text has been deleted.
    const bool measured = title->getGeomExtents(extents) == Acad::eOk;
    stream->Entity(title);
    delete title;
    stream->PopColor();
    stream->PopSelectionMarker();
    if (!m_style->DrawUnderLine()) return;
    // If the text could not be measured, both ends fall on the centre and the underline is just
    // the overhang on either side.
    const double left = measured ? extents.minPoint().x : centre.x, right = measured ? extents.maxPoint().x : centre.x;
    // The line lies half a text height plus the style's distance below the centre: a height of 6
    // and a distance of 1 put it 4 below.
    const double y = centre.y - (height / 2.0 + m_style->UnderLineVertOver() * s);
    const double over = m_style->UnderLineHorOver() * s;
    stream->PushSelectionMarker(kUnderLineMarker);
    stream->PushColor(m_style->UnderLineColor());
    AcArray<AcGePoint3d> line;
    line.append(AcGePoint3d(left - over, y, centre.z));
    line.append(AcGePoint3d(right + over, y, centre.z));
    stream->Polyline(line, false, 0, m_style->UnderLineWidth() * s);
    stream->PopColor();
    stream->PopSelectionMarker();
}

void CBaseTableEntity::DrawPage(Tarvel::CStreamAcad* stream) {
    if (m_style == nullptr) return;
    const double height = 2.5 * m_drawScale;
    const CString key = TablePub::GUIDToStr(m_pageKey);
    stream->PushSelectionMarker(kPageTextMarker);
    stream->PushColor(m_style->Layer().Color);
    CString text;
    text.Format(L"第 %d 页", m_curPage + 1);
    AcDbText* page = MakeSchedulePageText(m_border.pageIndexPt, text, height, m_textStyle, m_style->TitleTextColor());
    // The tag is put on before the text goes to the stream, because the text is deleted straight
    // afterwards.
    schedules::pages::TagPageText(page, key, 3);
    stream->Entity(page);
    delete page;
    text.Format(L"共 %d 页", m_totalPages);
    AcDbText* total = MakeSchedulePageText(m_border.totalPagePt, text, height, m_textStyle, m_style->TitleTextColor());
    schedules::pages::TagPageText(total, key, 2);
    stream->Entity(total);
    delete total;
    stream->PopColor();
    stream->PopSelectionMarker();
}

void CBaseTableEntity::DrawStkRange(Tarvel::CStreamAcad* stream, const CString& text) {
    // Kinds that give no stake range end here, before any colour is pushed.
    if (text.IsEmpty() || m_style == nullptr) return;
    stream->PushColor(m_style->Layer().Color);
    AcDbText* range =
        MakeSchedulePageText(m_border.stkRangePt, text, 2.5 * m_drawScale, m_textStyle, m_style->TitleTextColor());
    range->setWidthFactor(0.8);
    schedules::pages::TagPageText(range, TablePub::GUIDToStr(m_pageKey), 1);
    stream->Entity(range);
    delete range;
    stream->PopColor();
}

// --- pages --------------------------------------------------------------

AcDbObjectId CBaseTableEntity::CreateAddedTable(AcGePoint3d, int) {
    // The base class cannot make a further page and answers with a null id, which RerefshShow
    // leaves out of its list.
    return AcDbObjectId();
}

AcDbObjectId CBaseTableEntity::AddToThisSpaceAndClose(CBaseTableEntity* page) {
    if (page == nullptr) return AcDbObjectId();
    // The new page goes into this page's database; a page that is not in one yet falls back to the
    // working database.
    AcDbDatabase* db = GetDatabase() != nullptr ? GetDatabase() : acdbHostApplicationServices()->workingDatabase();
    // On failure the page is not deleted here, and the null id tells the caller that it was not
    // added.
    if (page->AddToDatabase(db) != Acad::eOk) return AcDbObjectId();
    // The id is read before Close, since the pointer must not be used once the object is closed.
    const AcDbObjectId id = page->GetObjectId();
    page->Close();
    return id;
}

void CBaseTableEntity::CopyPageSettings(CBaseTableEntity& page, const AcGePoint3d& position, int pageIndex) const {
    page.SetStyleId(m_styleId);
    page.SetPosPt(position);
    page.SetPosition(position);
    page.SetDrawBorder(m_drawBorder);
    CBorderData border = m_border;
    // The frame moves by the same offset as the page, so it keeps its place around the tables: a
    // page placed 400 further right has its frame 400 further right. The table type and the style
    // object are not copied here.
    border.TransFormBy(AcGeMatrix3d::translation(position - m_position));
    page.SetBorderData(border);
    page.SetCurPage(pageIndex);
    page.SetTotalPage(m_totalPages);
    page.SetInOneSpace(m_inOneSpace);
    page.SetDrawScale(m_drawScale);
    page.SetTextStyleId(m_textStyle);
    page.SetId(m_dataId);
    page.SetStakeCode(m_stakeCode);
    page.SetPrjName(m_projectName);
    page.SetOwnerName(m_ownerName);
    page.SetFilePath(m_filePath);
    page.SetStartStake(m_startStake);
    page.SetEndStake(m_endStake);
    page.SetStakeArr(m_stakes);
}

bool CBaseTableEntity::Invalidate() {
    // If the rows cannot be read again, the page and its page count stay as they were.
    if (!ReGetData()) return false;
    RerefshShow(nullptr);
    return true;
}

void CBaseTableEntity::RerefshShow(AcDbObjectIdArray* added) {
    int tables = 0;
    // A failed count is treated as no tables, which leads to the erase at the end for a page in a
    // database.
    if (!CalcTblCount(tables)) tables = 0;
    const int perFrame = GetTblCountInBorder();
    // Rounds up: 7 tables at 3 to a frame give (7 + 2) / 3 = 3 pages.
    const int pages = (tables + perFrame - 1) / perFrame;
    // Worked out before m_totalPages is overwritten. Only the page that was last adds the new
    // ones; otherwise every page refreshed would add its own copies.
    const bool wasLast = m_totalPages == m_curPage + 1;
    const int before = m_totalPages;
    // Stored before any page is created, because CopyPageSettings hands this total on to the new
    // pages.
    m_totalPages = pages;
    if (wasLast && pages > before) {
        const double step = m_drawBorder ? m_border.width * m_drawScale +
                                               (m_style != nullptr ? m_style->BorderSet(m_border.borderType).TableDist
                                                                   : 0.0) * m_drawScale
                                         : GetTblEntWidth() + (m_style != nullptr ? m_style->TableDist() : 0.0) *
                                                                  m_drawScale;
        // New pages continue to the right of this one, one frame or table width plus the gap
        // apart.
        AcGePoint3d at = m_position;
        for (int page = m_curPage + 1; page < pages; ++page) {
            at.x += step;
            const AcDbObjectId id = CreateAddedTable(at, page);
            if (added != nullptr && !id.isNull()) added->append(id);
        }
    }
    // A page outside a database has its counts brought up to date but has no stored entity to
    // redraw or erase.
    if (GetObjectId().isNull()) return;
    // The page stays while at least one table falls on it. With 4 tables at 3 to a frame, page
    // index 1 stays as 3 < 4, but with 3 tables it goes. With no tables even page 0 is erased.
    if (perFrame * m_curPage < tables) {
        if (IsOpenForWrite()) UpdateEntitySet();
    } else {
        Erase();
    }
}

// --- filing -------------------------------------------------------------

Acad::ErrorStatus CBaseTableEntity::ReadString(AcDbDwgFiler* filer, CString& text) {
    return TablePub::ReadFilerString(filer, text);
}

Acad::ErrorStatus CBaseTableEntity::ReadStringArray(AcDbDwgFiler* filer, CStringArray& texts) {
    // Emptied first, so that reading into a used array replaces its contents. After an error it
    // holds the texts read up to that point.
    texts.RemoveAll();
    Adesk::Int32 count = 0;
    if (Acad::ErrorStatus es = filer->readInt32(&count); es != Acad::eOk) return es;
    for (Adesk::Int32 i = 0; i < count; ++i) {
        CString text;
        if (Acad::ErrorStatus es = ReadString(filer, text); es != Acad::eOk) return es;
        texts.Add(text);
    }
    return filer->filerStatus();
}

Acad::ErrorStatus CBaseTableEntity::WriteStringArray(AcDbDwgFiler* filer, const CStringArray& texts) {
    // The count goes first, as ReadStringArray uses it to know how many texts follow.
    if (Acad::ErrorStatus es = filer->writeInt32(static_cast<Adesk::Int32>(texts.GetSize())); es != Acad::eOk)
        return es;
    for (INT_PTR i = 0; i < texts.GetSize(); ++i)
        if (Acad::ErrorStatus es = filer->writeString(static_cast<const wchar_t*>(texts[i])); es != Acad::eOk)
            return es;
    return filer->filerStatus();
}

Acad::ErrorStatus CBaseTableEntity::DwgOutFields(AcDbDwgFiler* filer) const {
    if (filer == nullptr) return Acad::eNullObjectPointer;
    if (Acad::ErrorStatus es = CCivilEntity::DwgOutFields(filer); es != Acad::eOk) return es;
    // The version leads this class's own fields. DwgInFields reads them in exactly this order, so
    // a new field needs a higher version here and a test of it there, or older drawings would be
    // read out of step.
    filer->writeUInt32(kCurrentVersion);
    filer->writeInt32(m_tableType);
    filer->writeBool(m_drawBorder);
    filer->writePoint3d(m_position);
    filer->writeInt32(m_totalPages);
    filer->writeInt32(m_curPage);
    if (Acad::ErrorStatus es = m_border.DwgOutFields(filer); es != Acad::eOk) return es;
    filer->writeBool(m_inOneSpace);
    filer->writeDouble(m_drawScale);
    filer->writeString(static_cast<const wchar_t*>(TablePub::GUIDToStr(m_dataId)));
    filer->writeString(static_cast<const wchar_t*>(TablePub::GUIDToStr(m_styleId)));
    filer->writeHardPointerId(AcDbHardPointerId(m_textStyle));
    filer->writeString(static_cast<const wchar_t*>(m_filePath));
    filer->writeString(static_cast<const wchar_t*>(m_stakeCode));
    filer->writeString(static_cast<const wchar_t*>(m_projectName));
    filer->writeString(static_cast<const wchar_t*>(m_ownerName));
    filer->writeDouble(m_startStake);
    filer->writeDouble(m_endStake);
    filer->writeInt32(m_stakes.length());
    for (int i = 0; i < m_stakes.length(); ++i) filer->writeDouble(m_stakes[i]);
    if (Acad::ErrorStatus es = filer->filerStatus(); es != Acad::eOk) return es;
    if (m_style != nullptr) {
        if (Acad::ErrorStatus es = m_style->DwgOutFields(filer); es != Acad::eOk) return es;
    } else {
        // The reader always expects a style at the end, so a page without one writes a default
        // style in its place.
        CTableStyle plain;
        if (Acad::ErrorStatus es = plain.DwgOutFields(filer); es != Acad::eOk) return es;
    }
    return filer->filerStatus();
}

Acad::ErrorStatus CBaseTableEntity::DwgInFields(AcDbDwgFiler* filer) {
    if (filer == nullptr) return Acad::eNullObjectPointer;
    if (Acad::ErrorStatus es = CCivilEntity::DwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = filer->readUInt32(&version); es != Acad::eOk) return es;
    // Data of a newer version is left unread, before any member of this class changes, and the
    // drawing keeps the object as a proxy.
    if (version > kCurrentVersion) return Acad::eMakeMeProxy;
    Adesk::Int32 type = 0, total = 0, current = 0, count = 0;
    filer->readInt32(&type);
    filer->readBool(&m_drawBorder);
    filer->readPoint3d(&m_position);
    filer->readInt32(&total);
    if (Acad::ErrorStatus es = filer->readInt32(&current); es != Acad::eOk) return es;
    // The numbers go through locals of the filer's type and reach the members only after the last
    // of these reads has succeeded.
    m_tableType = static_cast<TableType>(type);
    m_totalPages = total;
    m_curPage = current;
    if (Acad::ErrorStatus es = m_border.DwgInFields(filer); es != Acad::eOk) return es;
    filer->readBool(&m_inOneSpace);
    filer->readDouble(&m_drawScale);
    CString dataId, styleId;
    ReadString(filer, dataId);
    if (Acad::ErrorStatus es = ReadString(filer, styleId); es != Acad::eOk) return es;
    TablePub::StrToGUID(dataId, m_dataId);
    TablePub::StrToGUID(styleId, m_styleId);
    AcDbHardPointerId textStyle;
    filer->readHardPointerId(&textStyle);
    m_textStyle = textStyle;
    ReadString(filer, m_filePath);
    ReadString(filer, m_stakeCode);
    if (Acad::ErrorStatus es = ReadString(filer, m_projectName); es != Acad::eOk) return es;
    // The owner's name is filed from version 2 on. For version 1 nothing may be read here, or the
    // stakes after it would be misread; the member keeps its value.
    if (version >= 2)
        if (Acad::ErrorStatus es = ReadString(filer, m_ownerName); es != Acad::eOk) return es;
    filer->readDouble(&m_startStake);
    filer->readDouble(&m_endStake);
    if (Acad::ErrorStatus es = filer->readInt32(&count); es != Acad::eOk) return es;
    // Reading can happen on an object already in use, so the old stakes are dropped before the new
    // ones are appended.
    m_stakes.setLogicalLength(0);
    for (Adesk::Int32 i = 0; i < count; ++i) {
        double stake = 0.0;
        if (Acad::ErrorStatus es = filer->readDouble(&stake); es != Acad::eOk) return es;
        m_stakes.append(stake);
    }
    // An existing style object is reused. Otherwise one is made from the table type, which has to
    // have been read by now, and a plain style stands in when the type yields none, so there is
    // always an object to read into.
    if (m_style == nullptr) m_style = CTableStyle::CreateTableStyle(m_tableType);
    if (m_style == nullptr) m_style = new CTableStyle;
    if (Acad::ErrorStatus es = m_style->DwgInFields(filer); es != Acad::eOk) return es;
    return filer->filerStatus();
}

CString CBaseTableEntity::DataKey() const {
    // The rows are stored apart from the entity under this text. StoreRows and LoadRows both use
    // it, so pages with the same data id share one set of rows.
    return TablePub::GUIDToStr(m_dataId);
}

AcDbDatabase* CBaseTableEntity::PageDatabase(AcDbDwgFiler* filer) const {
    // While being filed the entity may not belong to a database yet, so the filer's is tried next
    // and the working one last.
    if (GetDatabase() != nullptr) return GetDatabase();
    if (filer != nullptr && filer->database() != nullptr) return filer->database();
    return acdbHostApplicationServices()->workingDatabase();
}

void CBaseTableEntity::StoreRows(const CTblDataObject& rows, AcDbDwgFiler* filer) const {
    UpdateRcd(DataKey(), &rows, PageDatabase(filer));
}

bool CBaseTableEntity::LoadRows(CTblDataObject& rows, AcDbDwgFiler* filer) const {
    return GetFormRcd(DataKey(), &rows, PageDatabase(filer)) == Acad::eOk;
}

// --- highlight of changed records ------------------------------------------

bool CBaseTableEntity::GetInternelArea(const CDynUpdateStakeRange& range, CUIntArray& pairs) {
    pairs.RemoveAll();
    const int records = GetDataCount();
    // The result is a flat list of inclusive index pairs, first and last. An unrestricted range
    // gives a single pair over all records.
    if (!range.m_restricted) {
        if (records < 1) return false;
        pairs.Add(0);
        pairs.Add(static_cast<UINT>(records - 1));
        return true;
    }
    // A record can be tested only if its stake is known, so records beyond the stake list are left
    // out.
    const int known = std::min(records, m_stakes.length());
    for (int i = 0; i < known; ++i) {
        if (!range.IsInRange(m_stakes[i])) continue;
        // Neighbouring matches are joined into one run: if stakes 1, 2 and 4 of five are in range,
        // the list is 1, 2, 4, 4. The search then goes on behind the run.
        int last = i;
        while (last + 1 < known && range.IsInRange(m_stakes[last + 1])) ++last;
        pairs.Add(static_cast<UINT>(i));
        pairs.Add(static_cast<UINT>(last));
        i = last;
    }
    return pairs.GetSize() > 0;
}

bool CBaseTableEntity::GetShowStake(const CUIntArray& pairs, int table, int, CUIntArray& out) {
    out.RemoveAll();
    int first = 0, last = -1;
    if (!GetTableItemRange(table, first, last) || last < first) return false;
    for (INT_PTR i = 0; i + 1 < pairs.GetSize(); i += 2) {
        // Each run is cut to the records of this table and made relative to its first one: for a
        // table of records 20 to 29, the run 25 to 34 becomes 5 to 9. A run wholly outside gives a
        // > b and is skipped.
        const int a = std::max(static_cast<int>(pairs[i]), first);
        const int b = std::min(static_cast<int>(pairs[i + 1]), last);
        if (a > b) continue;
        out.Add(static_cast<UINT>(a - first));
        out.Add(static_cast<UINT>(b - first));
    }
    return out.GetSize() > 0;
}

bool CBaseTableEntity::GetHighLightArea(const CDynUpdateStakeRange& range, AcGePoint3dArray& corners) {
    if (m_style == nullptr) return false;
    CUIntArray pairs;
    if (!GetInternelArea(range, pairs)) return false;
    Layout layout;
    if (!PageLayout(layout)) return false;
    const double row = m_style->RowHeight() * m_drawScale;
    const double header = m_style->GetHeaderRowHeight() * m_drawScale;
    // Steps through the tables with the same start and spacing as Draw, so the areas lie on the
    // drawn rows; a change to one must be made in the other.
    AcGePoint3d at = layout.first;
    for (int i = 0; i < layout.perFrame; ++i) {
        const int table = m_drawBorder ? i + layout.perFrame * m_curPage : m_curPage;
        if (table >= layout.tables) break;
        CUIntArray shown;
        if (GetShowStake(pairs, table, layout.perTable, shown)) {
            const double top = at.y - header;
            for (INT_PTR k = 0; k + 1 < shown.GetSize(); k += 2) {
                // Two opposite corners per run, upper left then lower right. The + 1 takes in the
                // last row itself: with the data starting at 276 and rows of 8, rows 5 to 9 reach
                // from 236 down to 196.
                corners.append(AcGePoint3d(at.x, top - static_cast<int>(shown[k]) * row, at.z));
                corners.append(
                    AcGePoint3d(at.x + layout.width, top - (static_cast<int>(shown[k + 1]) + 1) * row, at.z));
            }
        }
        if (!m_drawBorder) break;
        at.x += layout.width + layout.gap;
    }
    // True means that the schedule has matching records; corners can still be without additions
    // when none of them falls on this page.
    return true;
}
