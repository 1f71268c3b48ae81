// The vertical curve table's sheets: the layout from the project's settings
// or the defaults, the grid with its two-level header, the cells of a page's
// rows, and the frame with its sheet box and title strip.
#include "gradeworks/profilenotes/vcurvetable.h"
#include "gradeworks/sketchlisp/textsplit.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/settingsfile.h"
#include "roadcore/frame/texts.h"

#include "commonkit/debugtrace.h"
#include "commonkit/inisetting.h"
#include "commonkit/strtools.h"
#include "drafting/cadvar.h"
#include "drafting/entcreate.h"

#include "base/hostconst.h"
#include "db/dbents.h"

#include <cmath>
#include <cwchar>
#include <limits>
#include <utility>
#include <vector>

namespace {

constexpr const wchar_t* kVCurveTableSection = L"竖曲线表";
constexpr int kVCurveTableColumns = 15;
// The columns under the group title, and those whose values stand between
// two grade points (offset by half a row).
constexpr int kVCurveGroupFirst = 5;
constexpr int kVCurveGroupEnd = 13; // one past the last
constexpr const wchar_t* kVCurveGroupTitle = L"竖曲线要素及曲线位置";
constexpr const wchar_t* kVCurveDefaultTitles[kVCurveTableColumns] = {
    L"桩  号", L"变坡点桩号", L"高程 （米）", L"纵坡 （%）", L"坡长 （米）", L"坡差（%）", L"半径（凸）", L"半径（凹）",
    L"T",      L"L",          L"E",           L"起点",       L"终点",       L"直线 段长 （米）", L"备注"};
constexpr double kVCurveFrameWidth = 0.7;
constexpr double kVCurveBoxWidth = 0.25;

// A number of the layout settings; a value that is no number is named (once)
// and the default table is drawn.
bool VCurveNumber(const CString& text, const CString& path, const CString& key, double& value) {
    value = KV::SettingNumber(text, std::numeric_limits<double>::quiet_NaN(),
                              KV::SettingPlace(path, kVCurveTableSection, key));
    return !std::isnan(value);
}

bool IsVCurveOffsetColumn(int column) { return column == 3 || column == 4 || column == 13; }

void VCurveLine(double x1, double y1, double x2, double y2) {
    AcDbObjectId id;
    KV::CreateLine(AcGePoint3d(x1, y1, 0), AcGePoint3d(x2, y2, 0), id);
}

void VCurveText(const wchar_t* text, double x, double y, double height) {
    DL::Text(text, AcGePoint3d(x, y, 0), height, DL::kMidCenter, 0, nullptr, AcDbObjectId::kNull);
}

// The host's PLINEWID, put back when the page is drawn.
class VCurvePlineWidthScope {
public:
    explicit VCurvePlineWidthScope(double width) {
        m_saved = KV::GetCADVar(L"PLINEWID", m_width) == RTNORM;
        KV::SetCADVar(L"PLINEWID", width);
    }
    ~VCurvePlineWidthScope() {
        if (m_saved) KV::SetCADVar(L"PLINEWID", m_width);
    }
    VCurvePlineWidthScope(const VCurvePlineWidthScope&) = delete;
    VCurvePlineWidthScope& operator=(const VCurvePlineWidthScope&) = delete;

private:
    double m_width = 0;
    bool m_saved = false;
};

} // namespace

void AddFramePolyline(const AcGePoint3dArray& points, double width, bool closed) {
    auto* line = new AcDbPolyline();
    for (int i = 0; i < points.length(); ++i)
        line->addVertexAt(static_cast<unsigned int>(i), AcGePoint2d(points[i].x, points[i].y));
    line->setConstantWidth(width);
    line->setClosed(closed);
    AcDbObjectId id;
    if (KV::Append(line, id) == Acad::eOk)
        line->close();
    else
        delete line;
}

CSqxTable::CSqxTable() {
    double height = 0;
    if (DL::GetTextHeight(height) && height > 0) m_dTextHeight = height;
    int scale = 0;
    m_dScale = DL::GetDrawingScale(scale) ? scale / 1000.0 : 1.0;
    if (!LoadLayoutSettings()) SetDefaultLayout();
}

void CSqxTable::CountRowsPerPage() {
    m_nRowsPerPage = m_dRowHeight > 0 ? static_cast<int>(std::floor((m_dTableHeight - m_dHeaderHeight) / m_dRowHeight)) : 0;
}

bool CSqxTable::LoadLayoutSettings() {
    CString path;
    if (!DL::CheckKvvrcfgIni(path)) return false;
    INISetting settings;
    if (!settings.SetFilePath(path)) return false;
    CStringArray keys, values;
    settings.GetAllKeysAndValues(kVCurveTableSection, keys, values);
    if (values.GetSize() < 4) return false;
    double width = 0, height = 0;
    CStringArray titles, widthTexts;
    for (int i = 0; i < keys.GetSize(); ++i) {
        CString key = keys[i];
        key.Trim();
        if (key.CompareNoCase(L"表宽度") == 0) {
            if (!VCurveNumber(values[i], path, key, width)) return false;
        } else if (key.CompareNoCase(L"表高度") == 0) {
            if (!VCurveNumber(values[i], path, key, height)) return false;
        }
        else if (key.CompareNoCase(L"表头标题") == 0)
            SplitCommaList(values[i], titles);
        else if (key.CompareNoCase(L"每列宽度") == 0)
            SplitCommaList(values[i], widthTexts);
    }
    // The grid, the header and the title strip need every column.
    if (widthTexts.GetSize() < kVCurveTableColumns || titles.GetSize() < widthTexts.GetSize()) {
        DebugPrintf(L"\n竖曲线表设置的列宽或表头标题少于%d个，使用缺省表格。", kVCurveTableColumns);
        return false;
    }
    m_dTableWidth = width * m_dScale;
    m_dTableHeight = height * m_dScale;
    m_arrTitles.RemoveAll();
    m_arrWidths.RemoveAll();
    std::vector<double> widths;
    for (int i = 0; i < widthTexts.GetSize(); ++i) {
        double columnWidth = 0;
        if (!VCurveNumber(widthTexts[i], path, L"每列宽度", columnWidth)) return false;
        widths.push_back(columnWidth);
    }
    for (int i = 0; i < widthTexts.GetSize(); ++i) {
        m_arrWidths.Add(widths[static_cast<size_t>(i)] * m_dScale);
        m_arrTitles.Add(titles[i]);
    }
    m_nColumns = static_cast<int>(m_arrWidths.GetSize());
    m_dTextHeight *= m_dScale;
    m_dHeaderHeight = 10 * m_dTextHeight;
    m_dRowHeight = 3 * m_dTextHeight;
    CountRowsPerPage();
    return true;
}

void CSqxTable::SetDefaultLayout() {
    m_dTableWidth = 350 * m_dScale;
    m_dTableHeight = 230 * m_dScale;
    // The text grows with the drawing scale, as in the settings' layout.
    m_dTextHeight *= m_dScale;
    m_dHeaderHeight = 8 * m_dTextHeight;
    m_dRowHeight = 2 * m_dTextHeight;
    const double d = m_dTableWidth / 16;
    m_arrWidths.RemoveAll();
    m_arrTitles.RemoveAll();
    for (int k = 0; k < kVCurveTableColumns; ++k) {
        m_arrWidths.Add(k == 0 ? 0.5 * d : (k == kVCurveTableColumns - 1 ? 2.5 * d : d));
        m_arrTitles.Add(kVCurveDefaultTitles[k]);
    }
    m_nColumns = kVCurveTableColumns;
    CountRowsPerPage();
}

void CSqxTable::SetRows(const CStringArray& rows) {
    m_arrRows.RemoveAll();
    m_arrRows.Append(rows);
}

void CSqxTable::GetRows(CStringArray& rows) const { rows.Append(m_arrRows); }

int CSqxTable::DrawTable() {
    DrawColumnLines();
    DrawRowLines();
    DrawHeader();
    DrawCells();
    return 1;
}

double CSqxTable::ColumnLeft(int column) const {
    double x = m_ptInsert.x;
    for (int k = 0; k < column && k < m_nColumns; ++k) x += m_arrWidths[k];
    return x;
}

bool CSqxTable::SumColumnWidths(int first, int last, double& sum) const {
    if (last < first) std::swap(first, last);
    if (first < 0 || last > m_nColumns) return false;
    sum = 0;
    for (int k = first; k < last; ++k) sum += m_arrWidths[k];
    return true;
}

void CSqxTable::DrawColumnLines() {
    const double x = m_ptInsert.x, y = m_ptInsert.y, bottom = y - m_dTableHeight;
    VCurveLine(x, y, x, bottom);
    for (int k = 0; k < m_nColumns; ++k) {
        const double top = k >= kVCurveGroupFirst && k < kVCurveGroupEnd - 1 ? y - m_dHeaderHeight / 2 : y;
        const double right = ColumnLeft(k + 1);
        VCurveLine(right, top, right, bottom);
    }
}

void CSqxTable::DrawRowLines() {
    const double x = m_ptInsert.x, y = m_ptInsert.y, hb = y - m_dHeaderHeight;
    VCurveLine(x, y, x + m_dTableWidth, y);
    VCurveLine(ColumnLeft(kVCurveGroupFirst), y - m_dHeaderHeight / 2, ColumnLeft(kVCurveGroupEnd),
               y - m_dHeaderHeight / 2);
    VCurveLine(x, hb, x + m_dTableWidth, hb);
    const struct {
        int from, to;
        double offset; // rows below the header's bottom, less one
    } segments[] = {{0, 3, 1}, {3, 5, 0.5}, {5, 13, 1}, {13, 14, 0.5}, {14, 15, 1}};
    for (int i = 0; i < m_nRowsPerPage; ++i)
        for (const auto& segment : segments) {
            const double at = hb - (i + segment.offset) * m_dRowHeight;
            VCurveLine(ColumnLeft(segment.from), at, ColumnLeft(segment.to), at);
        }
    VCurveLine(x, y - m_dTableHeight, x + m_dTableWidth, y - m_dTableHeight);
}

void CSqxTable::DrawTitleLines(const CString& title, const AcGePoint3d& centre, double cellHeight) {
    CStringArray parts;
    KV::SeparateString(title, L' ', parts, true);
    CStringArray lines;
    for (int i = 0; i < parts.GetSize(); ++i)
        if (!parts[i].IsEmpty()) lines.Add(parts[i]);
    const int n = static_cast<int>(lines.GetSize());
    if (n == 0) return;
    const double h = m_dTextHeight;
    const double gap = (cellHeight - n * h) / (n + 1);
    double at = centre.y + cellHeight / 2 - gap - h / 2;
    for (int i = 0; i < n; ++i, at -= gap + h)
        VCurveText(lines[i], centre.x, at, h);
}

void CSqxTable::DrawHeader() {
    const double y = m_ptInsert.y;
    for (int k = 0; k < m_nColumns; ++k) {
        const bool grouped = k >= kVCurveGroupFirst && k < kVCurveGroupEnd;
        const AcGePoint3d centre(ColumnLeft(k) + m_arrWidths[k] / 2,
                                 y - (grouped ? 0.75 : 0.5) * m_dHeaderHeight, 0);
        DrawTitleLines(m_arrTitles[k], centre, m_dHeaderHeight);
    }
    VCurveText(kVCurveGroupTitle, ColumnLeft(9), y - m_dHeaderHeight / 4, m_dTextHeight);
}

void CSqxTable::CellTextPoint(int column, int row, AcGePoint3d& point) const {
    double f = row + 0.5;
    if (row > 0 && IsVCurveOffsetColumn(column)) f = row;
    point.set(ColumnLeft(column) + m_arrWidths[column] / 2, m_ptInsert.y - m_dHeaderHeight - f * m_dRowHeight, 0);
}

bool CSqxTable::GetCellPoint(int column, int row, AcGePoint3d& point) const {
    if (column < 0 || column >= m_nColumns || row < 0 || row >= m_nRowsPerPage) return false;
    CellTextPoint(column, row, point);
    return true;
}

void CSqxTable::DrawCells() {
    for (int i = 0; i < m_arrRows.GetSize(); ++i) {
        CStringArray fields;
        SplitCommaList(m_arrRows[i], fields);
        for (int j = 0; j < fields.GetSize(); ++j) {
            AcGePoint3d at;
            if (!GetCellPoint(j, i, at) || fields[j].CompareNoCase(VCurveTableBlank) == 0) continue;
            VCurveText(fields[j], at.x, at.y, m_dTextHeight);
        }
    }
}

void CSqxTable::DrawPageBox(const AcGePoint3d& frameCorner, double frameWidth, double frameHeight, int page,
                            int pages, const CString& range) {
    const double cw = 0.1 * frameWidth, ch = 0.05 * frameHeight;
    const double left = frameCorner.x + frameWidth - cw, right = frameCorner.x + frameWidth, top = frameCorner.y;
    AcGePoint3dArray side;
    side.append(AcGePoint3d(left, top, 0));
    side.append(AcGePoint3d(left, top - ch, 0));
    AddFramePolyline(side, kVCurveBoxWidth, false);
    AcGePoint3dArray divider;
    divider.append(AcGePoint3d(left + cw / 2, top, 0));
    divider.append(AcGePoint3d(left + cw / 2, top - ch / 2, 0));
    AddFramePolyline(divider, kVCurveBoxWidth, false);
    VCurveLine(left, top - ch / 2, right, top - ch / 2);
    VCurveLine(left, top - ch, right, top - ch);
    CString text;
    text.Format(L"第 %d 张", page);
    VCurveText(text, left + cw / 4, top - ch / 4, m_dTextHeight);
    text.Format(L"共 %d 张", pages);
    VCurveText(text, left + 3 * cw / 4, top - ch / 4, m_dTextHeight);
    VCurveText(range, left + cw / 2, top - 3 * ch / 4, m_dTextHeight);
}

void CSqxTable::DrawTitleStrip(double left, double bottom, double frameLeft, double frameWidth) {
    const double H = m_dTableHeight;
    VCurveLine(frameLeft, bottom + 0.08 * H, frameLeft + frameWidth, bottom + 0.08 * H);
    VCurveLine(frameLeft, bottom + 0.04 * H, frameLeft + frameWidth, bottom + 0.04 * H);
    const double L = 0.0775 * frameWidth;
    const struct {
        double at;
        bool full;
        const wchar_t* upper;
        double upperAt;
        const wchar_t* lower;
        double lowerAt;
    } separators[] = {
        {0, true, L"工程名称", 0.5, L"批 准", 0.2}, {0.4, false, nullptr, 0, nullptr, 0},
        {1, true, nullptr, 0, L"审 定", 1.2},       {1.4, false, nullptr, 0, nullptr, 0},
        {2, false, nullptr, 0, L"审 核", 2.2},      {2.4, false, nullptr, 0, nullptr, 0},
        {3, false, nullptr, 0, L"工程负责", 3.2},   {3.4, false, nullptr, 0, nullptr, 0},
        {4, true, L"项目", 4.2, L"制图", 4.2},      {4.4, true, nullptr, 0, nullptr, 0},
        {5, true, nullptr, 0, L"复 核", 5.2},       {5.4, true, L"图纸内容", 5.7, nullptr, 0},
        {6, true, L"竖曲线数据表", 6.5, L"设计", 6.2}, {6.4, false, nullptr, 0, nullptr, 0},
        {7, false, nullptr, 0, L"比例", 7.2},       {7.4, true, L"设计编号", 7.7, nullptr, 0},
        {8, true, nullptr, 0, L"日 期", 8.2},       {8.4, false, nullptr, 0, nullptr, 0},
        {9, true, L"图 别", 9.2, L"图 号", 9.2},    {9.4, true, nullptr, 0, nullptr, 0},
    };
    for (const auto& separator : separators) {
        const double x = left + separator.at * L;
        VCurveLine(x, bottom, x, bottom + (separator.full ? 0.08 : 0.04) * H);
        if (separator.upper != nullptr) VCurveText(separator.upper, left + separator.upperAt * L, bottom + 0.06 * H, m_dTextHeight);
        if (separator.lower != nullptr) VCurveText(separator.lower, left + separator.lowerAt * L, bottom + 0.02 * H, m_dTextHeight);
    }
}

int CSqxTable::DrawVCurveTable(const AcGePoint3d& corner, int page, int pages, const CString& range) {
    const VCurvePlineWidthScope width(kVCurveFrameWidth);
    const double W = m_dTableWidth, H = m_dTableHeight;
    const double frameWidth = 1.086 * W, frameHeight = 1.21 * H;
    const AcGePoint3d frame(corner.x - 0.05 * W, corner.y + 0.1 * H, 0);
    const double bottom = frame.y - frameHeight;
    AcGePoint3dArray inner;
    inner.append(frame);
    inner.append(AcGePoint3d(frame.x + frameWidth, frame.y, 0));
    inner.append(AcGePoint3d(frame.x + frameWidth, bottom, 0));
    inner.append(AcGePoint3d(frame.x, bottom, 0));
    AddFramePolyline(inner, kVCurveFrameWidth, true);
    DrawPageBox(frame, frameWidth, frameHeight, page, pages, range);
    double left = 0;
    SumColumnWidths(0, 3, left);
    DrawTitleStrip(corner.x + left, bottom, frame.x, frameWidth);
    const double outerWidth = 1.2 * W, outerHeight = 1.3 * H;
    const AcGePoint3d low(frame.x - (outerWidth - frameWidth) / 2, bottom - (outerHeight - frameHeight) / 2, 0);
    AcGePoint3dArray outer;
    outer.append(low);
    outer.append(AcGePoint3d(low.x + outerWidth, low.y, 0));
    outer.append(AcGePoint3d(low.x + outerWidth, low.y + outerHeight, 0));
    outer.append(AcGePoint3d(low.x, low.y + outerHeight, 0));
    AddFramePolyline(outer, kVCurveFrameWidth, true);
    return 1;
}
