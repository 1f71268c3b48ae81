/*
 * Lays out a table of text cells and merged blocks and draws it as AcDbLine and AcDbText entities.
 * Filling through SetBodyData measures the cells, and CompleteBody builds the width and height
 * tables, from which GetHVSpecOffset derives row and column positions. Both tables start with a
 * zero entry for the outer edge, so the finished m_colCount and m_rowCount count grid lines, one
 * more than the columns or rows. Alignments and changed sizes belong after filling, which sets
 * them anew. DrawTableBodyInCAD comes last, and the corner getters, DrawXLine and DrawYLine report
 * false until it has run.
 */
#include "drafting/drawtable.h"

#include "drafting/arxtrace.h"
#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "drafting/layerinfo.h"
#include "drafting/settings.h"

#include "commonkit/strtools.h"
#include "db/adsdef.h"
#include "db/dbents.h"
#include "ed/aced.h"
#include "ge/point3d.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <utility>
#include <vector>

namespace {

// The values index kAlignCodes and are stored in m_align, so both lists must keep the same order.
// kRM must also stay the highest, because GetColAlign uses it as the upper bound of valid codes.
enum Align : DWORD { kLB = 0, kLM = 1, kMM = 2, kRM = 3 };

const wchar_t* const kAlignCodes[] = {L"LB", L"LM", L"MM", L"RM"};

// The code of an alignment text, or -1 when it is none of the four.
int AlignCode(const CString& text) {
    for (int i = 0; i < 4; ++i)
        if (text.CompareNoCase(kAlignCodes[i]) == 0) return i;
    return -1;
}

// Reads the node without a null test, so callers pass a real node; IsInteger does accept null.
bool IsNumber(const resbuf* rb) {
    return rb->restype == RTREAL || rb->restype == RTSHORT || rb->restype == RTLONG;
}

// The last return reads rlong for whatever is neither real nor short, so call this after IsNumber
// has accepted the node.
double NumberOf(const resbuf* rb) {
    if (rb->restype == RTREAL) return rb->resval.rreal;
    if (rb->restype == RTSHORT) return rb->resval.rint;
    return rb->resval.rlong;
}

bool IsInteger(const resbuf* rb) {
    return rb && (rb->restype == RTSHORT || rb->restype == RTLONG);
}

int IntegerOf(const resbuf* rb) {
    return rb->restype == RTSHORT ? rb->resval.rint : rb->resval.rlong;
}

// A chain of reals, entry 0 included; null for an empty table.
resbuf* RealList(const CArray<double, double>& table) {
    // The tail pointer appends in constant time; the first node goes into head instead. Nothing
    // here keeps the chain, so it belongs to the caller, who releases it with acutRelRb.
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    for (INT_PTR i = 0; i < table.GetSize(); ++i) {
        resbuf* rb = acutNewRb(RTREAL);
        rb->resval.rreal = table[i];
        (tail ? tail->rbnext : head) = rb;
        tail = rb;
    }
    return head;
}

// Writes the numbers of the list, as absolute values, into entries 1, 2, ...
// as far as the table reaches.
void WriteFromEntryOne(const resbuf* list, CArray<double, double>& table) {
    // Entry 0 is the zero-sized outer edge and must stay as it is. With the table 0, 1, 1 and the
    // list 10, "x", -5 the result is 0, 10, 5: the text is passed over without using up an entry.
    INT_PTR entry = 1;
    for (const resbuf* rb = list; rb && entry < table.GetSize(); rb = rb->rbnext) {
        if (!IsNumber(rb)) continue;
        table[entry++] = std::fabs(NumberOf(rb));
    }
}

double Sum(const CArray<double, double>& table) {
    double sum = 0;
    for (INT_PTR i = 0; i < table.GetSize(); ++i)
        sum += table[i];
    return sum;
}

// Fitted-height search: heights go up in steps of this much, and at most
// this many steps are walked from the estimate.
constexpr double kFitStep = 0.01;
constexpr int kFitMaxSteps = 10000;

} // namespace

DrawTableInCAD::DrawTableInCAD() {
    InitTable();
}

DrawTableInCAD::~DrawTableInCAD() = default;

// Negative values mark settings as not given: the body line count then follows the data,
// m_textEHigh replaces no height, and DrawBlock derives its sizes from the block itself.
void DrawTableInCAD::InitTable() {
    m_textXOffset = 1;
    m_textYOffset = 1;
    m_widthFactor = KV::GetTextWidthFactor();
    m_layer.Empty();
    m_drawLine = true;
    m_bodyLineCount = -1;
    m_bodyRowHigh = 4;
    m_textHigh = 1.5;
    m_textEHigh = -1;
    m_textCHigh = -1;
    m_textHighCESca = 1.3;
    m_textCESca = 0.8;
    m_vTextDist = -1;
    m_vTextHigh = -1;
    m_hTextVDist = -1;
    m_hTextHigh = -1;
    m_body.RemoveAll();
    m_colCount = 0;
    m_rowCount = 0;
    m_colWidth.RemoveAll();
    m_rowHeight.RemoveAll();
    m_rowMid.RemoveAll();
    m_rowLine.RemoveAll();
    m_colLeft.RemoveAll();
    m_colMid.RemoveAll();
    m_colRight.RemoveAll();
    m_align.RemoveAll();
    m_blocks.RemoveAll();
    m_totalWidth = 0;
    m_totalHeight = 0;
    for (int i = 0; i < 3; ++i)
        m_lt[i] = m_lb[i] = m_rt[i] = m_rb[i] = 0;
    m_drawn = false;
}

// ---- settings ---------------------------------------------------------------

void DrawTableInCAD::SetBodyTextXOffset(double offset) {
    // The offset is read twice: CompleteBody adds it to both sides of a column, and drawing insets
    // the text by it. Changing it between the two moves the texts but leaves the column widths
    // alone.
    m_textXOffset = offset;
}
double DrawTableInCAD::GetBodyTextXOffset() const {
    return m_textXOffset;
}
void DrawTableInCAD::SetBodyTextYOffset(double offset) {
    m_textYOffset = offset;
}
double DrawTableInCAD::GetBodyTextYOffset() const {
    return m_textYOffset;
}
void DrawTableInCAD::SetTextWidthFactor(double factor) {
    // A factor not above KV::ZERO() brings back the default instead of being stored.
    m_widthFactor = factor > KV::ZERO() ? factor : KV::GetTextWidthFactor();
}
double DrawTableInCAD::GetTextWidthFactor() const {
    return m_widthFactor;
}
void DrawTableInCAD::SetBodyLayerName(const wchar_t* name) {
    m_layer = name ? name : L"";
}
CString DrawTableInCAD::GetBodyLayerName() const {
    return m_layer;
}
void DrawTableInCAD::SetDrawLine(bool draw) {
    m_drawLine = draw;
}
void DrawTableInCAD::SetBodyLineCount(int count) {
    // Read by CompleteBody, so it has to be set before SetBodyData to have an effect.
    m_bodyLineCount = count;
}
int DrawTableInCAD::GetBodyLineCount() const {
    return m_bodyLineCount;
}
void DrawTableInCAD::SetBodyRowHigh(double height) {
    // Heights of zero or less are ignored and the former one stays. Rows take the value over in
    // CompleteBody, so later calls leave a filled table unchanged.
    if (height > 0) m_bodyRowHigh = height;
}
void DrawTableInCAD::SetBodyTextHigh(double height) {
    // A negative height means 0.4 of the row height. Column widths are measured with this height,
    // so set it before filling.
    m_textHigh = height;
}
void DrawTableInCAD::SetBodyTextEHigh(double height) {
    // From 0 upwards this replaces the height passed to GetAdjustTextHigh; a negative value
    // switches that off.
    m_textEHigh = height;
}
double DrawTableInCAD::GetBodyTextEHigh(double) const {
    return m_textEHigh;
}
void DrawTableInCAD::SetBodyTextCHigh(double height) {
    m_textCHigh = height;
}
double DrawTableInCAD::GetBodyTextCHigh() const {
    return m_textCHigh;
}
void DrawTableInCAD::SetBodyTextHighCESca(double scale) {
    m_textHighCESca = scale;
}
double DrawTableInCAD::GetBodyTextHighCESca() const {
    return m_textHighCESca;
}
double DrawTableInCAD::SetBodyTextCESca(double scale) {
    m_textCESca = std::clamp(scale, 0.0, 1.0);
    return m_textCESca;
}
void DrawTableInCAD::SetBodyVTextDist(double distance) {
    // Zero or less lets DrawBlock spread the characters evenly over the height of the block.
    m_vTextDist = distance;
}
void DrawTableInCAD::SetBodyVTextHigh(double height) {
    m_vTextHigh = height;
}
void DrawTableInCAD::SetBodyHTextVDist(double distance) {
    m_hTextVDist = distance;
}
void DrawTableInCAD::SetBodyHTextHigh(double height) {
    m_hTextHigh = height;
}

// ---- measuring ----------------------------------------------------------------

double DrawTableInCAD::GetTextWidth(const wchar_t* text, double height) const {
    double width = 0;
    // A failed measurement counts as width 0, so such a cell does not widen its column.
    if (!KV::GetTextWidth(text, height, width, -1)) return 0;
    return width;
}

// Measuring and drawing of cells both go through here, which keeps the column widths in step with
// the height the texts really get.
double DrawTableInCAD::GetAdjustTextHigh(const wchar_t* text, double height) const {
    if (text == nullptr || *text == 0) return height;
    if (m_textEHigh >= 0) {
        DebugARXPrintf(L"\n **** 按西文！ %f", m_textEHigh);
        height = m_textEHigh;
    }
    DebugARXPrintf(L"\n ****  [GetAdjustTextHigh] 高 %f 串%s ", height, text);
    return height;
}

// The first height, in steps of 0.01, at which the text plus the two X
// offsets is as wide as `width`. Text widths grow in proportion to the
// height, so the walk starts next to the proportional estimate and is
// bounded; a text that cannot reach the width (empty, or held at the
// western height) keeps the height it would be drawn with.
double DrawTableInCAD::GetFitTextWidth(const wchar_t* text, double width) const {
    if (text == nullptr || *text == 0) return m_textEHigh >= 0 ? m_textEHigh : kFitStep;
    if (m_textEHigh >= 0) return m_textEHigh;
    auto reaches = [&](int step) {
        double h = step * kFitStep;
        return GetTextWidth(text, GetAdjustTextHigh(text, h)) + 2 * m_textXOffset >= width;
    };
    double unit = GetTextWidth(text, 1.0);
    int step = 1;
    if (unit > 0) {
        // With a width of 20, an offset of 1 and a text 2 wide at height 1, the estimate is (20 -
        // 2) / 2 / 0.01, about step 900 or height 9.
        double estimate = (width - 2 * m_textXOffset) / unit / kFitStep;
        // The cap keeps the cast within the range of int when the unit width is tiny.
        if (estimate > 1) step = static_cast<int>(std::min(estimate, 1e8));
    }
    // Walking down first and then up lands on the smallest sufficient step whether the estimate
    // was too high or too low. Stopping at step 1 keeps the height above zero.
    for (int n = 0; n < kFitMaxSteps && step > 1 && reaches(step - 1); ++n)
        --step;
    for (int n = 0; n < kFitMaxSteps && !reaches(step); ++n)
        ++step;
    return step * kFitStep;
}

void DrawTableInCAD::SplWordToArray(const wchar_t* text, CStringArray& out) {
    out.RemoveAll();
    if (text == nullptr) return;
    for (const wchar_t* c = text; *c; ++c)
        out.Add(CString(*c, 1));
}

// Both ends are inclusive and clamped to the array. If from lies beyond to after that, the result
// is empty.
CString DrawTableInCAD::GetStringPart(const CStringArray& items, int from, int to) {
    CString part;
    if (items.IsEmpty()) return part;
    from = std::max(from, 0);
    to = std::min(to, static_cast<int>(items.GetSize()) - 1);
    for (int i = from; i <= to; ++i)
        part += items[i];
    return part;
}

// Unlike WriteFromEntryOne, this keeps the sign of the numbers and replaces the whole array.
void DrawTableInCAD::GetListToArray(const resbuf* list, CArray<double, double>& values) {
    values.RemoveAll();
    for (const resbuf* rb = list; rb; rb = rb->rbnext)
        if (IsNumber(rb)) values.Add(NumberOf(rb));
}

double DrawTableInCAD::GetSegSum(const CArray<double, double>& table, int last, int first) {
    if (table.IsEmpty()) return 0;
    last = std::min(last, static_cast<int>(table.GetSize()) - 1);
    first = std::max(first, 0);
    double sum = 0;
    for (int i = first; i <= last; ++i)
        sum += table[i];
    return sum;
}

// ---- filling ----------------------------------------------------------------

void DrawTableInCAD::MeasureCell(int position, const CString& text) {
    // A negative text height falls back to a share of the row height: a row of 4 gives 1.6.
    double height = m_textHigh >= 0 ? m_textHigh : 0.4 * m_bodyRowHigh;
    double width = GetTextWidth(text, GetAdjustTextHigh(text, height));
    DebugARXPrintf(L"\n ****  [SetBodyData] 字高 %f   宽  %f  文本： %s", height, width, text.GetString());
    // Appending works because positions arrive without gaps: a cell is measured after the cells to
    // its left, so position is at most the current size.
    if (position < m_colWidth.GetSize())
        m_colWidth[position] = std::max(m_colWidth[position], width);
    else
        m_colWidth.Add(std::max(width, 0.0));
}

// Reads the rows from a flat result buffer list in which RTLE closes a row. The opening RTLB and
// unknown types are passed over, so the nodes RTLB, "A", 5, RTLE give one row with the cells A and
// 5. Rows are appended to m_body and widths collected from position 0, so it expects the state
// that InitTable leaves. A null list changes nothing.
void DrawTableInCAD::SetBodyData(const resbuf* list) {
    if (list == nullptr) return;
    m_colCount = 0;
    m_rowCount = 0;
    // Holds the cell count of each row kept; CompleteBody takes the largest as the number of
    // columns.
    CArray<int, int> counts;
    C1Line line;
    for (const resbuf* rb = list; rb; rb = rb->rbnext) {
        CString cell;
        switch (rb->restype) {
        case RTSTR:
            cell = rb->resval.rstring ? rb->resval.rstring : L"";
            break;
        case RTSHORT:
        case RTLONG:
            cell.Format(L"%d", IntegerOf(rb));
            break;
        case RTREAL:
            cell.Format(L"%.3f", rb->resval.rreal);
            break;
        case RTLE:
            // An RTLE with no cells before it, as at the end of the outer list, adds no row.
            if (!line.IsEmpty()) {
                counts.Add(static_cast<int>(line.GetSize()));
                m_body.Add(line);
                ++m_rowCount;
                line.RemoveAll();
            }
            continue;
        case RT3DPOINT: {
            // A point forms a complete row of its own with x, y and z as cells. Cells collected
            // before it without a closing RTLE are dropped.
            line.RemoveAll();
            for (int k = 0; k < 3; ++k) {
                CString value;
                value.Format(L"%.3f", rb->resval.rpoint[k]);
                MeasureCell(k, value);
                line.Add(value);
            }
            counts.Add(3);
            m_body.Add(line);
            ++m_rowCount;
            line.RemoveAll();
            continue;
        }
        default:
            continue;
        }
        MeasureCell(static_cast<int>(line.GetSize()), cell);
        line.Add(cell);
    }
    CompleteBody(counts);
}

void DrawTableInCAD::SetBodyData(const CArray<C1Line, C1Line&>& lines) {
    CArray<int, int> counts;
    m_colCount = 0;
    // Empty lines count as rows here, whereas the list overload leaves them out.
    m_rowCount = static_cast<int>(lines.GetSize());
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        const C1Line& line = lines[i];
        for (INT_PTR k = 0; k < line.GetSize(); ++k)
            MeasureCell(static_cast<int>(k), line[k]);
        counts.Add(static_cast<int>(line.GetSize()));
        C1Line copy = line;
        m_body.Add(copy);
    }
    CompleteBody(counts);
}

void DrawTableInCAD::CompleteBody(const CArray<int, int>& counts) {
    for (INT_PTR i = 0; i < counts.GetSize(); ++i)
        m_colCount = std::max(m_colCount, counts[i]);
    // Cells of a row dropped before it closed widened no real column.
    if (m_colWidth.GetSize() > m_colCount) m_colWidth.SetSize(m_colCount);
    // Measured widths are bare text widths; the offset is added once for each side. Widths 10 and
    // 20 with an offset of 1 become 12 and 22.
    for (INT_PTR i = 0; i < m_colWidth.GetSize(); ++i)
        m_colWidth[i] += 2 * m_textXOffset;
    // A given line count overrules the data: a larger one leaves empty rows at the end, and a
    // smaller one leaves the surplus lines undrawn.
    if (m_bodyLineCount > 0) m_rowCount = m_bodyLineCount;
    m_rowHeight.RemoveAll();
    // Entry 0 is the outer edge, so row i of the body has its height in entry i + 1.
    m_rowHeight.Add(0);
    for (int i = 0; i < m_rowCount; ++i)
        m_rowHeight.Add(m_bodyRowHigh);
    // From here on the count means horizontal grid lines: two rows give 3.
    ++m_rowCount;
    // m_align has no entry for the edge and is indexed by the column itself. It is reset here, so
    // SetColAlign has to follow the filling.
    m_align.RemoveAll();
    for (int i = 0; i < m_colCount; ++i)
        m_align.Add(kLB);
    // This has to come after the offsets are added, or the edge would get a width too. The widths
    // 12 and 22 become 0, 12, 22, with a total of 34.
    m_colWidth.InsertAt(0, 0.0);
    ++m_colCount;
    m_totalWidth = Sum(m_colWidth);
    m_totalHeight = Sum(m_rowHeight);
    GetHVSpecOffset();
}

void DrawTableInCAD::GetHVSpecOffset() {
    m_rowMid.RemoveAll();
    m_rowLine.RemoveAll();
    m_rowMid.Add(0);
    m_rowLine.Add(0);
    for (int k = 1; k < m_rowHeight.GetSize(); ++k) {
        double before = GetSegSum(m_rowHeight, k - 1);
        m_rowMid.Add(before + m_rowHeight[k] / 2);
        m_rowLine.Add(before + m_rowHeight[k]);
    }
    m_colLeft.RemoveAll();
    m_colMid.RemoveAll();
    m_colRight.RemoveAll();
    for (int k = 1; k < m_colWidth.GetSize(); ++k) {
        double before = GetSegSum(m_colWidth, k - 1);
        m_colLeft.Add(before);
        m_colMid.Add(before + m_colWidth[k] / 2);
        m_colRight.Add(before + m_colWidth[k]);
    }
}

// A closing RTLE ends the list early, and the remaining columns keep their alignment. A list that
// simply runs out before the last column is rejected like an unknown code. Codes accepted before
// the failure stay in force.
bool DrawTableInCAD::SetColAlign(const resbuf* list) {
    const resbuf* rb = list;
    while (rb && rb->restype == RTLB)
        rb = rb->rbnext;
    // One less than m_colCount, which includes the left edge; m_align has just this many entries.
    int columns = m_colCount - 1;
    for (int i = 0; i < columns; ++i, rb = rb ? rb->rbnext : nullptr) {
        if (rb && rb->restype == RTLE) return true;
        int code = rb && rb->restype == RTSTR && rb->resval.rstring ? AlignCode(rb->resval.rstring) : -1;
        if (code < 0) {
            acutPrintf(L"\n 第 %d 个为无效对齐方式!", i);
            return false;
        }
        m_align[i] = static_cast<DWORD>(code);
    }
    return true;
}

bool DrawTableInCAD::SetColAlign(const CStringArray& codes) {
    // A short array is accepted and leaves the remaining columns unchanged; surplus codes are
    // ignored.
    int count = std::min(m_colCount - 1, static_cast<int>(codes.GetSize()));
    for (int i = 0; i < count; ++i) {
        // An empty text selects LM, which differs from the LB that filling sets.
        int code = codes[i].IsEmpty() ? static_cast<int>(kLM) : AlignCode(codes[i]);
        if (code < 0) {
            CString text;
            text.Format(L"第 %d 个为无效对齐方式!", i);
            KV::ShowMessage(text, L"");
            return false;
        }
        m_align[i] = static_cast<DWORD>(code);
    }
    return true;
}

// The caller owns the returned chain and releases it with acutRelRb; it is null while no column
// exists.
resbuf* DrawTableInCAD::GetColAlign() const {
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    for (INT_PTR i = 0; i < m_align.GetSize(); ++i) {
        DWORD code = m_align[i];
        resbuf* rb = acutNewRb(RTSTR);
        // The string has to be a copy made by acutNewString, because releasing the chain frees it
        // as well.
        rb->resval.rstring = acutNewString(code <= kRM ? kAlignCodes[code] : L"Er");
        (tail ? tail->rbnext : head) = rb;
        tail = rb;
    }
    return head;
}

void DrawTableInCAD::SetBodyColWidthTable(const resbuf* list) {
    // The list starts with the first real column, as entry 0 is left out. Totals and cached
    // positions depend on the widths, so they are renewed straight after.
    WriteFromEntryOne(list, m_colWidth);
    m_totalWidth = Sum(m_colWidth);
    m_totalHeight = Sum(m_rowHeight);
    GetHVSpecOffset();
}

void DrawTableInCAD::SetBodyRowHighTable(const resbuf* list) {
    // Rows work like columns here: the first number goes to entry 1, the first real row.
    WriteFromEntryOne(list, m_rowHeight);
    m_totalWidth = Sum(m_colWidth);
    m_totalHeight = Sum(m_rowHeight);
    GetHVSpecOffset();
}

bool DrawTableInCAD::SetBodyColWidthTable(const CArray<double, double>& widths) {
    if (m_colWidth.IsEmpty()) return false;
    // This overload writes from entry 0, the edge, and takes the values as they are. An array
    // fetched with GetBodyColWidthTable can thus be altered and passed back without shifting it.
    INT_PTR count = std::min({widths.GetSize(), m_colWidth.GetSize(), static_cast<INT_PTR>(m_colCount)});
    for (INT_PTR i = 0; i < count; ++i)
        m_colWidth[i] = widths[i];
    m_totalWidth = Sum(m_colWidth);
    m_totalHeight = Sum(m_rowHeight);
    GetHVSpecOffset();
    return true;
}

bool DrawTableInCAD::SetBodyColWidthTable(int index, double width) {
    // Index 0 is the edge, so the first real column has index 1.
    if (index < 0 || index >= m_colWidth.GetSize()) return false;
    m_colWidth[index] = width;
    m_totalWidth = Sum(m_colWidth);
    m_totalHeight = Sum(m_rowHeight);
    GetHVSpecOffset();
    return true;
}

bool DrawTableInCAD::GetBodyColWidthTable(CArray<double, double>& widths) const {
    // Entry 0 is copied too; without a filled body the result is false and the target stays
    // untouched.
    if (m_colWidth.IsEmpty()) return false;
    widths.Copy(m_colWidth);
    return true;
}

bool DrawTableInCAD::GetBodyColWidthTable(int index, double& width) const {
    if (index < 0 || index >= m_colWidth.GetSize()) return false;
    width = m_colWidth[index];
    return true;
}

resbuf* DrawTableInCAD::GetBodyColWidthTable() const {
    return RealList(m_colWidth);
}

resbuf* DrawTableInCAD::GetBodyRowHighTable() const {
    return RealList(m_rowHeight);
}

// Replaces the blocks by those found in the list: row, column, text, row, column, then an optional
// marker. A null list keeps the present ones.
void DrawTableInCAD::SetSpecBlock(const resbuf* list) {
    if (list == nullptr) return;
    m_blocks.RemoveAll();
    for (const resbuf* rb = list; rb; rb = rb->rbnext) {
        const resbuf* a = rb;
        const resbuf* b = a->rbnext;
        const resbuf* text = b ? b->rbnext : nullptr;
        const resbuf* c = text ? text->rbnext : nullptr;
        const resbuf* d = c ? c->rbnext : nullptr;
        // When the five nodes do not fit the pattern, the scan moves on by a single node, which is
        // how it steps over the parentheses between blocks.
        if (!IsInteger(a) || !IsInteger(b) || !text || text->restype != RTSTR || !IsInteger(c) ||
            !IsInteger(d))
            continue;
        SPECBLOCK block;
        block.nFirstRow = IntegerOf(a);
        block.nFirstCol = IntegerOf(b);
        const wchar_t* s = text->resval.rstring ? text->resval.rstring : L"";
        std::wcsncpy(block.text, s, 1023);
        // wcsncpy writes no terminator when the text has 1023 or more characters, so it is set
        // here.
        block.text[1023] = 0;
        block.nLastRow = IntegerOf(c);
        block.nLastCol = IntegerOf(d);
        const resbuf* after = d->rbnext;
        rb = d;
        // The mere presence of a further node makes the text horizontal; its value is not looked
        // at. For (0 0 "A" 1 3 T) nVertical becomes 0, without the T it becomes 1. Blocks need
        // parentheses around them, or the first number of the next block would be taken as the
        // marker.
        if (after && after->restype != RTLB && after->restype != RTLE && after->restype != RTDOTE) {
            block.nVertical = 0;
            rb = after;
        } else {
            block.nVertical = 1;
        }
        m_blocks.Add(block);
    }
}

void DrawTableInCAD::SetBodyDrawPt(const double point[3]) {
    // Both left corners get the point because the drawing direction is not known yet. Drawing
    // keeps the one it starts from and recomputes the other.
    for (int i = 0; i < 3; ++i)
        m_lt[i] = m_lb[i] = point[i];
}

// ---- drawing ----------------------------------------------------------------

void DrawTableInCAD::AlongTable(bool fromTop, double dx, double d, double point[3]) const {
    // The distance d runs away from the anchor, down from the top or up from the bottom. From an
    // anchor at (100, 50), dx 12 and d 4 lead to (112, 46) or (112, 54).
    const double* anchor = fromTop ? m_lt : m_lb;
    point[0] = anchor[0] + dx;
    point[1] = anchor[1] + (fromTop ? -d : d);
    point[2] = anchor[2];
}

void DrawTableInCAD::InSpecBlock(bool horizontal, int line, CArray<int, int>& pieces) const {
    int last = horizontal ? m_colCount - 1 : m_rowCount - 1;
    std::vector<std::pair<int, int>> skips;
    for (INT_PTR i = 0; i < m_blocks.GetSize(); ++i) {
        const SPECBLOCK& b = m_blocks[i];
        int lo = horizontal ? std::min(b.nFirstRow, b.nLastRow) : std::min(b.nFirstCol, b.nLastCol);
        int hi = horizontal ? std::max(b.nFirstRow, b.nLastRow) : std::max(b.nFirstCol, b.nLastCol);
        // The comparison is strict, so lines on the border of a block are drawn in full.
        if (!(lo < line && line < hi)) continue;
        int from = horizontal ? std::min(b.nFirstCol, b.nLastCol) : std::min(b.nFirstRow, b.nLastRow);
        int to = horizontal ? std::max(b.nFirstCol, b.nLastCol) : std::max(b.nFirstRow, b.nLastRow);
        // Blocks may reach beyond the grid; clamping keeps the pairs within existing lines.
        skips.emplace_back(std::clamp(from, 0, last), std::clamp(to, 0, last));
    }
    // Sorted by start, overlapping gaps can be merged in a single pass.
    std::sort(skips.begin(), skips.end());
    pieces.RemoveAll();
    int at = 0;
    for (const auto& [from, to] : skips) {
        if (from > at) {
            pieces.Add(at);
            pieces.Add(from);
        }
        // The maximum matters for nested gaps: after 0 to 4, a gap from 1 to 2 must not pull the
        // position back.
        at = std::max(at, to);
    }
    if (last > at) {
        pieces.Add(at);
        pieces.Add(last);
    }
}

void DrawTableInCAD::DrawHVLine(bool horizontal, int line, int from, int to, bool fromTop) {
    double start[3];
    if (horizontal) {
        AlongTable(fromTop, GetSegSum(m_colWidth, from), GetSegSum(m_rowHeight, line), start);
        double length = GetSegSum(m_colWidth, to, from + 1);
        if (length < KV::ZERO()) return;
        CreateLine(start, length, true);
    } else {
        AlongTable(fromTop, GetSegSum(m_colWidth, line), GetSegSum(m_rowHeight, from), start);
        double length = GetSegSum(m_rowHeight, to, from + 1);
        if (length < KV::ZERO()) return;
        double end[3];
        // The end goes through AlongTable as well, since a vertical line runs down or up depending
        // on the anchor.
        AlongTable(fromTop, GetSegSum(m_colWidth, line), GetSegSum(m_rowHeight, to), end);
        CreateLine(start, end);
    }
}

void DrawTableInCAD::GotoXYLT(const SPECBLOCK& block, bool fromTop, double point[3]) const {
    int firstCol = std::min(block.nFirstCol, block.nLastCol);
    // Row numbers grow away from the anchor, so when drawing from the bottom the upper edge is the
    // larger number.
    int topRow =
        fromTop ? std::min(block.nFirstRow, block.nLastRow) : std::max(block.nFirstRow, block.nLastRow);
    AlongTable(fromTop, GetSegSum(m_colWidth, firstCol), GetSegSum(m_rowHeight, topRow), point);
}

void DrawTableInCAD::DrawTableBodyInCAD(bool fromTop) {
    // Without a filled body nothing is drawn and m_drawn keeps its value.
    if (m_colWidth.IsEmpty()) return;
    if (!m_layer.IsEmpty()) {
        layerInfo layer(m_layer, true);
    }

    // The anchor corner stays and the other three follow from the totals, which must therefore
    // match the current width and height tables.
    if (fromTop) {
        m_lb[0] = m_lt[0];
        m_lb[1] = m_lt[1] - m_totalHeight;
        m_lb[2] = m_lt[2];
    } else {
        m_lt[0] = m_lb[0];
        m_lt[1] = m_lb[1] + m_totalHeight;
        m_lt[2] = m_lb[2];
    }
    m_rt[0] = m_lt[0] + m_totalWidth;
    m_rt[1] = m_lt[1];
    m_rt[2] = m_lt[2];
    m_rb[0] = m_lb[0] + m_totalWidth;
    m_rb[1] = m_lb[1];
    m_rb[2] = m_lb[2];

    if (m_drawLine) {
        CArray<int, int> pieces;
        for (int i = 0; i < m_rowCount; ++i) {
            InSpecBlock(true, i, pieces);
            for (INT_PTR p = 0; p + 1 < pieces.GetSize(); p += 2)
                DrawHVLine(true, i, pieces[p], pieces[p + 1], fromTop);
        }
        for (int i = 0; i < m_colCount; ++i) {
            InSpecBlock(false, i, pieces);
            for (INT_PTR p = 0; p + 1 < pieces.GetSize(); p += 2)
                DrawHVLine(false, i, pieces[p], pieces[p + 1], fromTop);
        }
    }

    // Cell texts; lines beyond the rows and cells beyond the columns have no
    // place in the grid and are left out.
    int rows = std::min(static_cast<int>(m_body.GetSize()), m_rowCount - 1);
    if (m_body.GetSize() > rows)
        DebugARXPrintf(L"\n ****  [DrawTableBodyInCAD] %d 行超出表格，未画",
                       static_cast<int>(m_body.GetSize()) - rows);
    for (int i = 0; i < rows; ++i) {
        const C1Line& line = m_body[i];
        double rowHeight = m_rowHeight[i + 1];
        double height = m_textHigh >= 0 ? m_textHigh : 0.4 * rowHeight;
        int cells = std::min(static_cast<int>(line.GetSize()), static_cast<int>(m_align.GetSize()));
        for (int k = 0; k < cells; ++k) {
            DWORD code = m_align[k];
            double point[3];
            int horizontal = AcDb::kTextLeft;
            int vertical = AcDb::kTextVertMid;
            switch (code) {
            case kLB: {
                // Both forms put the baseline m_textYOffset above the lower edge of the cell. For
                // the second row with heights of 4 and an offset of 1, that is 8 - 1 = 7 below the
                // top anchor, or 4 + 1 = 5 above the bottom one.
                double lower = fromTop ? m_rowLine[i + 1] - m_textYOffset : m_rowLine[i] + m_textYOffset;
                AlongTable(fromTop, m_colLeft[k] + m_textXOffset, lower, point);
                vertical = AcDb::kTextBase;
                break;
            }
            case kLM:
                AlongTable(fromTop, m_colLeft[k] + m_textXOffset, m_rowMid[i + 1], point);
                break;
            case kMM:
                AlongTable(fromTop, m_colMid[k], m_rowMid[i + 1], point);
                horizontal = AcDb::kTextCenter;
                break;
            default:
                AlongTable(fromTop, m_colRight[k] - m_textXOffset, m_rowMid[i + 1], point);
                horizontal = AcDb::kTextRight;
                break;
            }
            CreateText(point, line[k], GetAdjustTextHigh(line[k], height), horizontal, vertical);
        }
    }

    // Cells under a block have been drawn like the others, so their texts must be empty in the
    // data to leave the block clear.
    for (INT_PTR i = 0; i < m_blocks.GetSize(); ++i)
        DrawBlock(m_blocks[i], fromTop);
    m_drawn = true;
}

void DrawTableInCAD::DrawBlock(const SPECBLOCK& block, bool fromTop) {
    // The two corners of a block may come in either order. They are grid line numbers, so a block
    // over the first two columns runs from 0 to 2.
    int c1 = std::min(block.nFirstCol, block.nLastCol), c2 = std::max(block.nFirstCol, block.nLastCol);
    int r1 = std::min(block.nFirstRow, block.nLastRow), r2 = std::max(block.nFirstRow, block.nLastRow);
    double w = GetSegSum(m_colWidth, c2, c1 + 1);
    double h = GetSegSum(m_rowHeight, r2, r1 + 1);
    double topLeft[3];
    GotoXYLT(block, fromTop, topLeft);

    if (block.nVertical != 0) {
        CStringArray chars;
        SplWordToArray(block.text, chars);
        int n = static_cast<int>(chars.GetSize());
        if (n == 0) return;
        double height = m_vTextHigh > 0 ? m_vTextHigh : w / 2;
        // The n characters need n + 1 gaps: a height of 20 and 4 characters give a distance of 4.
        double d = m_vTextDist > 0 ? m_vTextDist : h / (n + 1);
        double x = topLeft[0] + w / 2;
        // With a set distance the spare height goes above the text. For height 20, distance 3 and
        // 4 characters, 5 is left over, so they sit 8, 11, 14 and 17 below the top. If the text
        // needs more than the block has, it starts at the top edge and runs on downwards.
        double y = topLeft[1] - std::max(0.0, h - d * (n + 1));
        for (int j = 0; j < n; ++j) {
            y -= d;
            double point[3] = {x, y, topLeft[2]};
            CreateText(point, chars[j], height, AcDb::kTextCenter, AcDb::kTextVertMid);
        }
        return;
    }

    // Wrapped lines need both their height and their line distance; with
    // only one of them set, the block falls back to one fitted text.
    if (m_hTextVDist > 0 && m_hTextHigh > 0) {
        CString text = block.text;
        text.TrimRight(L"\r\n");
        // Exactly one trailing break makes the loop below store the last line too.
        text += L"\r\n";
        double room = w - 2 * m_textXOffset;
        double adjusted = GetAdjustTextHigh(text, m_hTextHigh);
        CStringArray pieces;
        CString line;
        for (int i = 0; i < text.GetLength(); ++i) {
            wchar_t c = text[i];
            if (c == L'\r' || c == L'\n') {
                // The test keeps the pair \r\n from producing an empty piece; blank lines in the
                // text vanish for the same reason.
                if (!line.IsEmpty()) pieces.Add(line);
                line.Empty();
                continue;
            }
            line += c;
            // The line is closed after the character that exceeds the room, and that character
            // stays on it.
            if (GetTextWidth(line, adjusted) > room) {
                pieces.Add(line);
                line.Empty();
            }
        }
        double x = topLeft[0] + m_textXOffset;
        // The loop adds no further lead, so with a distance of 2 the tops of the lines lie 4, 6
        // and 8 below the block's upper edge.
        double y = topLeft[1] - 2 * m_hTextVDist;
        for (INT_PTR j = 0; j < pieces.GetSize(); ++j) {
            double point[3] = {x, y - j * m_hTextVDist, topLeft[2]};
            CreateText(point, pieces[j], m_hTextHigh, AcDb::kTextLeft, AcDb::kTextTop);
        }
        return;
    }

    if (block.text[0] == 0) return;
    // The fitted height follows from the block's width alone; its height just sets the centre.
    double centre[3] = {topLeft[0] + w / 2, topLeft[1] - h / 2, topLeft[2]};
    CreateText(centre, block.text, GetFitTextWidth(block.text, w), AcDb::kTextCenter, AcDb::kTextVertMid);
}

bool DrawTableInCAD::DrawXLine(int line, bool fromTop) {
    if (!m_drawn) return false;
    line = std::max(line, 0);
    if (line > m_rowCount) return false;
    DrawHVLine(true, std::min(line, m_rowCount - 1), 0, m_colCount - 1, fromTop);
    return true;
}

// The same limits hold as in DrawXLine, counted over the vertical lines.
bool DrawTableInCAD::DrawYLine(int line, bool fromTop) {
    if (!m_drawn) return false;
    line = std::max(line, 0);
    if (line > m_colCount) return false;
    DrawHVLine(false, std::min(line, m_colCount - 1), 0, m_rowCount - 1, fromTop);
    return true;
}

namespace {
// Before the first drawing the corners are not all computed, so the result is false and point
// stays untouched.
bool CopyCorner(bool drawn, const double corner[3], double point[3]) {
    if (!drawn) return false;
    for (int i = 0; i < 3; ++i)
        point[i] = corner[i];
    return true;
}
} // namespace

bool DrawTableInCAD::GetBodyLT(double point[3]) const {
    return CopyCorner(m_drawn, m_lt, point);
}
bool DrawTableInCAD::GetBodyLB(double point[3]) const {
    return CopyCorner(m_drawn, m_lb, point);
}
bool DrawTableInCAD::GetBodyRT(double point[3]) const {
    return CopyCorner(m_drawn, m_rt, point);
}
bool DrawTableInCAD::GetBodyRB(double point[3]) const {
    return CopyCorner(m_drawn, m_rb, point);
}

// ---- entities -----------------------------------------------------------------

void DrawTableInCAD::CreateLine(const double start[3], const double end[3]) {
    auto* line = new AcDbLine(AcGePoint3d(start[0], start[1], start[2]), AcGePoint3d(end[0], end[1], end[2]));
    AcDbObjectId id;
    // Until the append succeeds the line belongs to this method, which must delete it on failure.
    // Afterwards the database owns it, and it is closed rather than deleted.
    if (KV::Append(line, id) != Acad::eOk) {
        delete line;
        return;
    }
    if (!m_layer.IsEmpty()) line->setLayer(m_layer);
    line->close();
}

void DrawTableInCAD::CreateLine(double x1, double y1, double x2, double y2) {
    const double start[3] = {x1, y1, 0}, end[3] = {x2, y2, 0};
    CreateLine(start, end);
}

void DrawTableInCAD::CreateLine(const double start[3], double length, bool horizontal) {
    double end[3] = {start[0], start[1], start[2]};
    // The length runs along the positive axis, to the right or upwards; a negative one goes the
    // other way.
    end[horizontal ? 0 : 1] += length;
    CreateLine(start, end);
}

void DrawTableInCAD::CreateText(const double point[3], const wchar_t* text, double height, int horizontalMode,
                                int verticalMode) {
    auto* entity = new AcDbText();
    AcDbObjectId id;
    // Appending comes first because setDatabaseDefaults below needs the entity's database, which a
    // new entity does not have yet.
    if (KV::Append(entity, id) != Acad::eOk) {
        delete entity;
        return;
    }
    AcGePoint3d p(point[0], point[1], point[2]);
    entity->setDatabaseDefaults(entity->database());
    entity->setTextString(text ? text : L"");
    entity->setWidthFactor(m_widthFactor);
    if (!m_layer.IsEmpty()) entity->setLayer(m_layer);
    entity->setHeight(height);
    entity->setHorizontalMode(static_cast<AcDb::TextHorzMode>(horizontalMode));
    entity->setVerticalMode(static_cast<AcDb::TextVertMode>(verticalMode));
    // AutoCAD places left baseline text by its position and the other alignments by the alignment
    // point. Setting both to the same point serves whatever modes the caller passes.
    entity->setPosition(p);
    entity->setAlignmentPoint(p);
    entity->close();
}
