// The layout of the style preview.
#include "scheduleui/styledlg/stylepreview.h"

#include <cmath>

namespace scheduleui::stylepreview {

// Computes the counts and positions behind the style preview; nothing here draws or keeps state.
// The dialog asks how many tables and rows fit a frame, then where tables, titles and underlines
// go. Y grows upwards, so titles lie above a table's top and underlines below their text.
int CountTablesAcross(double areaWidth, double tableWidth, double spacing) {
    const double step = tableWidth + spacing;
    if (!(step > 0.0)) return 1;
    const double more = std::trunc((areaWidth - tableWidth) / step);
    return more < 0.0 ? 1 : static_cast<int>(more) + 1;
}

int RowsInFrame(double areaHeight, double headerHeight, double topMargin, double bottomMargin, double rowHeight) {
    const double free = areaHeight - (headerHeight + topMargin + bottomMargin);
    if (free <= 0.0 || !(rowHeight > 0.0)) return 0;
    const int rows = static_cast<int>(std::trunc(free / rowHeight));
    // A single fitting row counts as none: 15 free with a row height of 8 truncates to 1 and gives
    // 0.
    return rows > 1 ? rows : 0;
}

int PreviewTableRows(const TableRowRule& rule) {
    constexpr int kRowsByDataPreview = 5;
    if (!rule.inFrame) return rule.headerRows + (rule.rowsByData ? kRowsByDataPreview : rule.numRows);
    // Within a frame the five sample rows appear in the last table alone; the tables before it are
    // full.
    return rule.headerRows + (rule.rowsByData && rule.last ? kRowsByDataPreview : rule.rowsInFrame);
}

FrameRow LayOutFrameRow(int count, double tableWidth, double spacing, double centreX, double top, double titleGap,
                        double titleHeight, bool oneTitle) {
    FrameRow row;
    const double titleY = top + titleGap + titleHeight / 2.0;
    if (oneTitle) row.titles.emplace_back(centreX, titleY, 0.0);
    // Centres the row as a whole: three tables of 100 with spacing 10 span 320, so around 0 the
    // first starts at -160.
    double x = centreX - (tableWidth * count + (count - 1) * spacing) / 2.0;
    for (int i = 0; i < count; ++i) {
        row.tables.emplace_back(x, top, 0.0);
        if (!oneTitle) row.titles.emplace_back(x + tableWidth / 2.0, titleY, 0.0);
        x += tableWidth + spacing;
    }
    return row;
}

AcGePoint3d TitlePoint(const AcGePoint3d& position, double tableWidth, double titleGap, double titleHeight) {
    return {position.x + tableWidth / 2.0, position.y + titleGap + titleHeight / 2.0, position.z};
}

void UnderlineEnds(const AcGePoint3d& at, double textHeight, double textWidth, double horOver, double vertOver,
                   AcGePoint3d& from, AcGePoint3d& to) {
    const double y = at.y - (textHeight / 2.0 + vertOver);
    from.set(at.x - textWidth / 2.0 - horOver, y, at.z);
    to.set(at.x + textWidth / 2.0 + horOver, y, at.z);
}

} // namespace scheduleui::stylepreview
