/*
 * Draws a table as separate lines and texts, cell by cell, from the style and the rows. Draw saves
 * the system variables and picks the routine for the kind; that routine first calls Prepare, which
 * fills the scaled sizes, text styles and corner that the drawing methods below it share. The rows
 * are then cut into blocks, and a block draws its head, its rows and its upright lines. Blocks and
 * cells each return the corner where their right-hand neighbour starts, so positions are carried
 * along by return values.
 */
#include "quantitytables/drawtable.h"

#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "editorkit/prompts.h"
#include "modulekit/rbchain.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/texts.h"

#include "commonkit/debugtrace.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"

#include <algorithm>

namespace {

// Sizes are paper millimetres at 1:1000.
constexpr double kReferenceScale = 1000.0;
constexpr int kDefaultDecimals = 3;
// Block gap and text margin, paper millimetres.
constexpr double kBlockGap = 10.0;
constexpr double kTextMargin = 1.0;
// The title's base above the table, in title heights.
constexpr double kTitleRise = 0.8;
// The raised part of a stacked text, in text heights.
constexpr const wchar_t* kStackedHeight = L"0.7";

// An empty or unknown name gives a null id; the stacked text then sets no style of its own.
AcDbObjectId StyleId(AcDbTextStyleTable* table, const CString& name) {
    AcDbObjectId id;
    if (!name.IsEmpty()) table->getAt(name, id);
    return id;
}

} // namespace

CRRDrawTable::CRRDrawTable() = default;
CRRDrawTable::~CRRDrawTable() = default;

// A kind other than the two, such as the initial -1, draws nothing. A cancelled corner or a failed
// Prepare just returns from the drawing routine, so the saved OSMODE and CMDECHO are still put
// back here. With OSMODE 0 the corner is picked without running object snaps, and CMDECHO 0 keeps
// the explode commands of stacked texts quiet.
void CRRDrawTable::Draw() {
    KV::UndoM();
    int snap = 0, echo = 0;
    KV::GetCADVar(L"OSMODE", snap);
    KV::GetCADVar(L"CMDECHO", echo);
    KV::SetCADVar(L"OSMODE", 0);
    KV::SetCADVar(L"CMDECHO", 0);
    if (m_kind == kQuantityTable)
        DrawQuantityTable();
    else if (m_kind == kLegendTable)
        DrawLegendTable();
    KV::FlushAcadGraphicsQueue();
    KV::SetCADVar(L"OSMODE", snap);
    KV::SetCADVar(L"CMDECHO", echo);
}

bool CRRDrawTable::Prepare() {
    int scale = 0;
    // At 1:500 the factor is 0.5, so a row height of 15 becomes 7.5 drawing units. Without a
    // usable scale the sizes count as drawing units.
    m_scale = DL::GetDrawingScale(scale) && scale > 0 ? scale / kReferenceScale : 1.0;
    if (!DL::GetDimPrec(m_decimals) || m_decimals < 0) m_decimals = kDefaultDecimals;
    if (m_style.columns.empty()) {
        acutPrintf(L"\n请选择表头项!");
        return false;
    }
    if (m_hooks.prepare && !m_hooks.prepare()) return false;
    m_row = m_style.rowHeight * m_scale;
    m_gap = kBlockGap * m_scale;
    // A damaged rows-per-block never divides the rows.
    if (m_style.rowsPerBlock < 1) m_style.split = 0;
    if (m_kind == kLegendTable) {
        // Never more blocks than rows and never fewer than one: 5 per row with 3 rows gives 3, and
        // no rows give 1, which keeps the division in DrawLegendTable from being by zero.
        m_samplesPerRow = std::max(1, std::min(m_style.samplesPerRow, static_cast<int>(m_rows.size())));
    }
    AcDbTextStyleTable* table = nullptr;
    if (acdbCurDwg() == nullptr || acdbCurDwg()->getTextStyleTable(table, AcDb::kForRead) != Acad::eOk) return false;
    m_titleStyle = StyleId(table, m_style.titleStyle);
    m_headStyle = StyleId(table, m_style.headStyle);
    m_dataStyle = StyleId(table, m_style.dataStyle);
    table->close();
    m_titleHeight = m_style.titleHeight * m_scale;
    m_headHeight = m_style.headHeight * m_scale;
    m_dataHeight = m_style.dataHeight * m_scale;
    const CString prompt = !m_cornerPrompt.IsEmpty()       ? m_cornerPrompt
                           : m_kind == kQuantityTable ? CString(L" 回车退出 / 点取工程量统计表左上角")
                                                      : CString(L" 回车退出 / 点取图例表左上角");
    Tarvel::CAcUiPrPoint corner(prompt, nullptr);
    // Enter is allowed as an answer but is not kNormal, so it ends the drawing just as a cancel
    // does.
    corner.setAllowNone(true);
    if (corner.go() != Tarvel::CAcUiPrBase::kNormal) return false;
    m_corner = corner.value();
    return true;
}

double CRRDrawTable::BlockWidth() const {
    double width = 0;
    for (const RRTableHeadCell& column : m_style.columns)
        width += column.width * m_scale;
    return width;
}

void CRRDrawTable::DrawQuantityTable() {
    if (!Prepare()) {
        DebugPrintf(L"初始化工程量表失败!");
        return;
    }
    const int rows = static_cast<int>(m_rows.size());
    const int perBlock = m_style.rowsPerBlock;
    if (m_style.split == 1 && rows > perBlock) {
        // Rounds up: 25 rows at 10 per block make 3 blocks, with the rows 0 to 9, 10 to 19 and 20
        // to 24. Prepare has switched the split off for a block size below 1, so the division
        // holds.
        const int blocks = rows / perBlock + (rows % perBlock != 0 ? 1 : 0);
        AcGePoint3d corner = m_corner;
        for (int b = 1; b <= blocks; ++b) {
            const AcGePoint3d right =
                DrawBlock(corner, b, (b - 1) * perBlock, std::min(b * perBlock, rows) - 1);
            corner = right + AcGeVector3d(m_gap, 0, 0);
        }
        return;
    }
    DrawBlock(m_corner, -1, 0, rows - 1);
}

void CRRDrawTable::DrawLegendTable() {
    if (!Prepare()) {
        DebugPrintf(L"初始化图例表失败!");
        return;
    }
    const int rows = static_cast<int>(m_rows.size());
    const int n = m_samplesPerRow;
    // The first m blocks take one row more than the others: 7 rows in 3 blocks give q = 2 and m =
    // 1, hence 3, 2 and 2 rows. The blocks touch, without the gap of the quantity table.
    const int q = rows / n, m = rows % n;
    AcGePoint3d corner = m_corner;
    int next = 0;
    for (int k = 1; k <= n && next < rows; ++k) {
        const int count = q + (k <= m ? 1 : 0);
        const int last = std::min(next + count - 1, rows - 1);
        corner = DrawBlock(corner, k, next, last);
        next = last + 1;
    }
    const int category = std::clamp(m_style.category, 0, 2);
    const CString title = m_style.title + L"_" + quantitytables::kKindNames[category];
    // After the loop the corner is the right end of the last block, so the title is centred over
    // all of them. That is why DrawBlock leaves the title out for this kind.
    DrawCellText(AcGePoint3d(m_corner.x + (corner.x - m_corner.x) / 2, m_corner.y + kTitleRise * m_titleHeight, 0),
                 title, 2, 0);
}

// Takes the top-left corner and returns the top-right one. Cells are placed by their bottom-left
// corner, so the head starts one row height down and the first data row two. A block number of 0
// or less means all rows, whatever range is passed.
AcGePoint3d CRRDrawTable::DrawBlock(const AcGePoint3d& top, int block, int first, int last) {
    const AcGePoint3d head = top - AcGeVector3d(0, m_row, 0);
    AcGePoint3d cell = head;
    for (const RRTableHeadCell& column : m_style.columns)
        cell = DrawCell(cell, column, column.caption, nullptr);
    const double width = BlockWidth();
    DrawTableLine(top, top + AcGeVector3d(width, 0, 0));
    DrawTableLine(head, head + AcGeVector3d(width, 0, 0));
    if (m_kind == kQuantityTable)
        DrawCellText(top + AcGeVector3d(width / 2, kTitleRise * m_titleHeight, 0), m_style.title, 2, 0);
    if (block <= 0) {
        first = 0;
        last = static_cast<int>(m_rows.size()) - 1;
    }
    AcGePoint3d corner = top - AcGeVector3d(0, 2 * m_row, 0);
    int drawn = 0;
    for (int i = first; i <= last; ++i, ++drawn) {
        // The sequence number comes from the index in the whole list, so with 10 rows per block
        // the second block starts at 11.
        DrawRow(corner, m_rows[static_cast<size_t>(i)], i + 1);
        corner -= AcGeVector3d(0, m_row, 0);
    }
    // One head row plus the rows drawn: with a row height of 15 and 3 rows the upright lines end
    // 60 below the top.
    const double bottom = top.y - m_row * (1 + drawn);
    DrawTableLine(top, AcGePoint3d(top.x, bottom, top.z));
    double x = top.x;
    for (const RRTableHeadCell& column : m_style.columns) {
        x += column.width * m_scale;
        DrawTableLine(AcGePoint3d(x, top.y, top.z), AcGePoint3d(x, bottom, top.z));
    }
    return top + AcGeVector3d(width, 0, 0);
}

void CRRDrawTable::DrawRow(const AcGePoint3d& corner, const RRProjectCell& row, int sequence) {
    AcGePoint3d cell = corner;
    for (const RRTableHeadCell& column : m_style.columns)
        cell = DrawCell(cell, column, CellText(row, column.key, sequence), &row);
    DrawTableLine(corner, cell);
}

AcGePoint3d CRRDrawTable::DrawCell(const AcGePoint3d& corner, const RRTableHeadCell& column, const CString& text,
                                   const RRProjectCell* row) {
    const double width = column.width * m_scale;
    // Only data rows get a sample; in the head, where row is null, this column shows its caption
    // like the others.
    if (row != nullptr && column.key.CompareNoCase(L"图例") == 0) {
        if (m_hooks.drawSample) m_hooks.drawSample(corner, width, m_row, *row);
    } else {
        DrawCellText(corner, text, row != nullptr ? 0 : 1, width);
    }
    return corner + AcGeVector3d(width, 0, 0);
}

CString CRRDrawTable::CellText(const RRProjectCell& row, const wchar_t* key, int sequence) const {
    const CString column = key;
    CString text;
    if (column.CompareNoCase(L"序号") == 0) {
        text.Format(L"%d", sequence);
    } else if (column.CompareNoCase(L"名称") == 0) {
        text = row.name;
    } else if (column.CompareNoCase(L"数量") == 0) {
        // Kind 2 shows whole numbers and cuts the fraction off, so 4.9 gives 4. Otherwise the
        // format is built first: 3 decimals make "%.3f", and 12.5 shows as 12.500. An unknown key
        // leaves the text empty.
        if (row.kind == 2) {
            text.Format(L"%d", static_cast<int>(row.quantity));
        } else {
            CString format;
            format.Format(L"%%.%df", m_decimals);
            text.Format(format, row.quantity);
        }
    } else if (column.CompareNoCase(L"单位") == 0) {
        text = row.unit;
    } else if (column.CompareNoCase(L"备注") == 0) {
        text = row.remark;
    }
    return text;
}

AcGePoint3d CRRDrawTable::CellAnchor(const AcGePoint3d& corner, int alignment, double width) const {
    const double e = kTextMargin * m_scale;
    const int column = ((alignment % 3) + 3) % 3, line = std::clamp(alignment / 3, 0, 2);
    const double dx[] = {e, width / 2, width - e};
    const double dy[] = {m_row - e, m_row / 2, e};
    return corner + AcGeVector3d(dx[column], dy[line], 0);
}

// Kind 0 is data, 1 the head and 2 the title. For a title the point is already the middle of the
// text, so width and alignment are not used.
void CRRDrawTable::DrawCellText(const AcGePoint3d& at, const CString& text, int kind, double width) {
    if (kind == 2) {
        DL::Text(text, at, m_titleHeight, DL::kMidCenter, 0, nullptr, m_titleStyle);
        return;
    }
    const bool head = kind == 1;
    const int alignment = head ? m_style.headAlign : m_style.dataAlign;
    const AcGePoint3d anchor = CellAnchor(at, alignment, width);
    if (!head && text.Find(L'^') >= 0) {
        DrawStackedText(text, anchor);
        return;
    }
    DL::Text(text, anchor, head ? m_headHeight : m_dataHeight, static_cast<DL::Justify>(alignment), 0, nullptr,
             head ? m_headStyle : m_dataStyle);
}

// Splits at the first caret: "m^2" becomes "m" followed by a raised 2 at 0.7 of the height. The
// caller has made sure that there is a caret.
void CRRDrawTable::DrawStackedText(const CString& text, const AcGePoint3d& anchor) {
    const int caret = text.Find(L'^');
    const CString before = text.Left(caret), after = text.Mid(caret + 1);
    auto* mtext = new AcDbMText;
    mtext->setLocation(anchor);
    mtext->setTextHeight(m_dataHeight);
    if (!m_dataStyle.isNull()) mtext->setTextStyle(m_dataStyle);
    mtext->setColorIndex(256);
    // Alignment codes start at 0 and attachment points at 1, so 4 becomes 5, the middle centre.
    mtext->setAttachment(static_cast<AcDbMText::AttachmentPoint>(std::clamp(m_style.dataAlign, 0, 8) + 1));
    mtext->setContents(CString(L"\\A1;{\\fTahoma|b0|i0|c0|p32;") + before + L"\\H" + kStackedHeight + L"x;\\S" +
                       after + L"^;}");
    AcDbObjectId id;
    if (KV::Append(mtext, id) != Acad::eOk) {
        // A text that was not appended does not belong to the database and has to be deleted here;
        // an appended one is closed instead, before the command explodes it into plain texts.
        delete mtext;
        return;
    }
    mtext->close();
    ads_name name = {0, 0};
    if (acdbGetAdsName(name, id) == Acad::eOk) acedCommand(RTSTR, L"_explode", RTENAME, name, RTSTR, L"", RTNONE);
}

void CRRDrawTable::DrawTableLine(const AcGePoint3d& from, const AcGePoint3d& to) {
    // A legend table has lines only when its frame setting is 1; a quantity table is drawn with
    // them regardless.
    if (m_kind == kLegendTable && m_style.frame != 1) return;
    AcDbObjectId id;
    KV::CreateLine(from, to, id);
}
