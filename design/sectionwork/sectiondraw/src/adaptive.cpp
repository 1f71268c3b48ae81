// Sheets packed by the measured size of each section: a section wider or
// taller than the default cell narrows its sheet's grid; a sheet is drawn
// when the next section no longer fits. Frame sizes, the drawing area and
// the gap between sheets are taken in drawing units, so that sheets neither
// overlap nor spread at scales other than 1:1000.
#include "sectionwork/sectiondraw/hdmdraw.h"

#include "roadcore/frame/bordercatalog.h"
#include "roadcore/frame/bordermanager.h"
#include "roadcore/frame/layers.h"
#include "roadcore/sectiondata/groupmark.h"
#include "roadcore/sectiondata/hdmfile.h"

#include "db/dbmain.h"
#include "ed/aced.h"

#include "sheetrun.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Margins of a measured section: metres beyond the widest side and above
// the largest height.
constexpr double kHdmMeasureSideMargin = 5;
// Above and below alike: the measured height is doubled about the section's origin.
constexpr double kHdmMeasureHeightMargin = 20;
constexpr double kHdmMeasureStart = 9999999.9;
// Packed sheets: six a stack, 100 frame units apart.
constexpr int kHdmPackedPerStack = 6;
constexpr double kHdmPackedGap = 100;

// One planned sheet: its stakes in ground order, and the grid they are laid out on. rows is also
// the number of stakes in a full column.
struct HdmPackedSheet {
    std::vector<double> stakes;
    int rows = 1;
    int columns = 1;
};

} // namespace

// Measures the cell a section needs, in drawing units. The stake must have ground, design and
// result data; if one is missing, the method returns false with width and height untouched, and
// the planner skips the stake.
bool CHdmDraw::MeasureTransect(double stake, double& width, double& height) const {
    const Bghn::BghArray& ground = elevTotal.m_groundSections;
    bool found = false;
    for (INT_PTR i = 0; i < ground.GetSize() && !found; ++i)
        found = std::fabs(ground[i].m_dZh - stake) < road::kSameStake;
    if (!found) return false;
    HDM::CSesData section;
    if (HDM::CHdmDataFile::FindSesData(elevTotal.m_designSections, section, stake) == -1) return false;
    const int at = HDM::FindHdrData(results, stake);
    if (at < 0) return false;
    const HDM::CHdrData& result = results[at];
    double left = 0, right = 0, slopeLeft = 0, slopeRight = 0;
    section.GetRoadWid(left, right);
    result.Get_fp_Width(slopeLeft, slopeRight);
    // The absolute value makes a slope width add to its side whichever sign it carries.
    left += std::fabs(slopeLeft);
    right += std::fabs(slopeRight);
    // Each extreme starts at the opposite end, so the first height met replaces both.
    double highest = -kHdmMeasureStart, lowest = kHdmMeasureStart;
    for (bool side : {true, false}) {
        AcArray<AcGePoint2d> face;
        section.GetFacePtArr(AcGePoint2d(0, 0), face, side, 1, 1, false);
        // y carries on from the last face point into the outlines, whose m_dHigh values are added
        // as rises, not taken as heights. A face ending at 1.2 followed by rises of 2 and -0.5
        // gives 3.2 and 2.7.
        double y = 0;
        for (int i = 0; i < face.length(); ++i) {
            y = face[i].y;
            highest = std::max(highest, y);
            lowest = std::min(lowest, y);
        }
        const HDM::CHdrUnitArray& units = side ? result.m_leftUnits : result.m_rightUnits;
        for (INT_PTR u = 0; u < units.GetSize(); ++u)
            for (INT_PTR k = 0; k < units[u].m_outline.GetSize(); ++k) {
                y += units[u].m_outline[k].m_dHigh;
                highest = std::max(highest, y);
                lowest = std::min(lowest, y);
            }
    }
    // The section is placed by the centre of its cell, so the larger half is doubled. Sides of 12
    // and 9 give 2 * (12 + 5) = 34 before xFactor; heights from -10 to 6 give 2 * (10 + 20) = 60
    // before yFactor.
    width = 2 * (std::max(left, right) + kHdmMeasureSideMargin) * m_set.xFactor;
    height = 2 * (std::max(std::fabs(highest), std::fabs(lowest)) + kHdmMeasureHeightMargin) * m_set.yFactor;
    return true;
}

// Plans the sheets, then draws them in order. False means that the frame type could not be set or
// a sheet failed; a break by the user stops the drawing but still returns true.
bool CHdmDraw::DrawAdaptiveSheets() {
    RemoveUndrawable();
    CBorderManager border;
    if (!border.SetBorderType(static_cast<BorderType>(m_job.frameKind), true, L"")) return false;
    border.SetRoadName(roadName.GetString());
    // Measured sections are already in drawing units, so the frame has to be converted before the
    // two are compared. At a drawingScale of 500 the factor is 0.5.
    const double toDrawing = m_set.drawingScale / 1000.0;
    const double wd = (border.GetRightBottomPt().x - border.GetTopLeftPt().x) * toDrawing;
    const double hd = (border.GetTopLeftPt().y - border.GetRightBottomPt().y) * toDrawing;

    // The sheets planned before any is drawn, so that the page count is known.
    std::vector<HdmPackedSheet> sheets;
    HdmPackedSheet sheet;
    // Restores the default grid but leaves the stakes alone. Both settings are divisors below, so
    // they must be at least 1.
    auto reset = [&] {
        sheet.rows = m_set.stakesPerColumn;
        sheet.columns = m_set.columns;
    };
    reset();
    const Bghn::BghArray& ground = elevTotal.m_groundSections;
    for (INT_PTR i = 0; i < ground.GetSize(); ++i) {
        const double stake = ground[i].m_dZh;
        double w = 0, h = 0;
        if (!MeasureTransect(stake, w, h)) continue;
        // The narrowed grid stays in locals until the section is accepted; a sheet closed without
        // it keeps the grid its own stakes were planned with.
        int rows = sheet.rows, columns = sheet.columns;
        // With wd = 800 and 4 columns a cell is 200 wide; a section of 300 leaves floor(800 / 300)
        // = 2 columns. The lower limit of 1 gives a section larger than the whole area a full row
        // or column instead of a zero divisor.
        if (w > wd / columns) columns = std::max(1, static_cast<int>(std::floor(wd / w)));
        if (h > hd / rows) rows = std::max(1, static_cast<int>(std::floor(hd / h)));
        const double cellW = wd / columns, cellH = hd / rows;
        const int n = static_cast<int>(sheet.stakes.size());
        // The test applies the narrowed grid to the stakes already held plus this one. With 5
        // stakes held, 3 rows and a section that cuts the columns to 1, 6 / 3 = 2 columns of full
        // width exceed wd, so the sheet is closed.
        const bool fits = ((n + 1) / rows) * cellW <= wd && ((n + 1) % rows) * cellH <= hd;
        // An empty sheet accepts a section of whatever size. Without n > 0 an oversized one would
        // be retried for ever through --i.
        if (!fits && n > 0) {
            sheets.push_back(sheet);
            sheet.stakes.clear();
            reset();
            --i; // the same stake on the new sheet
            continue;
        }
        sheet.rows = rows;
        sheet.columns = columns;
        sheet.stakes.push_back(stake);
        const size_t capacity = static_cast<size_t>(rows) * static_cast<size_t>(columns);
        // A full sheet is closed at once, without waiting for the next section: 3 rows by 2
        // columns close at the sixth stake.
        if (sheet.stakes.size() >= capacity) {
            HdmPackedSheet next;
            next.stakes.assign(sheet.stakes.begin() + static_cast<std::ptrdiff_t>(capacity),
                               sheet.stakes.end());
            sheet.stakes.resize(capacity);
            sheets.push_back(sheet);
            sheet = next;
            reset();
        }
    }
    // The last sheet is usually only partly filled, so the loop has not closed it.
    if (!sheet.stakes.empty()) sheets.push_back(sheet);

    const int pages = static_cast<int>(sheets.size());
    bool ok = true, broken = false;
    {
        // The inner scope destroys run before the outcome is checked and ReportNotDrawn is called.
        HdmSheetRun run(static_cast<int>(ground.GetSize()) - 1);
        int drawn = 0;
        for (int k = 0; k < pages && ok && !broken; ++k) {
            const HdmPackedSheet& packed = sheets[static_cast<size_t>(k)];
            // Sheets stack upwards, and a new stack starts to the right. The eighth sheet, k = 7,
            // is in stack 7 / 6 = 1 at position 7 % 6 = 1.
            const AcGePoint3d origin(m_job.basePoint.x + (border.GetWidth() + kHdmPackedGap) *
                                                             (k / kHdmPackedPerStack) * toDrawing,
                                     m_job.basePoint.y + (border.GetHight() + kHdmPackedGap) *
                                                             (k % kHdmPackedPerStack) * toDrawing,
                                     0);
            CArray<double, double> stakes;
            for (double stake : packed.stakes)
                stakes.Add(stake);
            // drawn is passed by reference and runs on across sheets, so the progress meter does
            // not restart with each one.
            ok = DrawAdaptiveSheet(border, origin, stakes, packed.rows, packed.columns, k + 1, pages, drawn,
                                   broken);
        }
    }
    if (!ok) return false;
    ReportNotDrawn();
    return true;
}

// Draws one planned sheet and links its sections to the frame. A break sets broken and returns
// true, while a section that fails returns false at once, before the frame data and marks are
// written.
bool CHdmDraw::DrawAdaptiveSheet(CBorderManager& border, AcGePoint3d origin,
                                 const CArray<double, double>& stakes, int rows, int columns, int page,
                                 int pages, int& drawn, bool& broken) {
    if (stakes.IsEmpty()) return true;
    const INT_PTR count = stakes.GetSize();
    border.SetRoadName(roadName.GetString());
    border.SetPageIndex(page);
    border.SetTotalPage(pages);
    AcDbObjectId frame;
    AcGePoint3d centre;
    AcDbExtents area;
    AcDbObjectIdArray keys;
    for (INT_PTR n = 0; n < count; ++n) {
        // A break before a stake: the sheet is finished for the stakes on it.
        acedSetStatusBarProgressMeterPos(drawn);
        if (acedUsrBrk()) {
            broken = true;
            break;
        }
        // The frame waits for the first break check, so a break before the first stake leaves no
        // empty frame. The area and centre set here serve the later stakes too.
        if (n == 0) {
            frame = border.DrawBorder(origin);
            centre = border.GetCenterPt(origin);
            area = border.GetDrawArea(origin);
        }
        const double cellW = (area.maxPoint().x - area.minPoint().x) / columns;
        const double cellH = (area.maxPoint().y - area.minPoint().y) / rows;
        // Cells fill down a column first, from the top left. With 3 rows, n = 4 falls in column 1,
        // row 1.
        const int column = static_cast<int>(n) / rows, row = static_cast<int>(n) % rows;
        const AcGePoint2d at(area.minPoint().x + (column + 0.5) * cellW,
                             area.maxPoint().y - (row + 0.5) * cellH);
        // The lowest section of the first column: n = 2 for 5 stakes in 3 rows, n = 1 when there
        // are only 2 stakes.
        const bool lastOfFirstColumn = count > rows ? n == rows - 1 : n == count - 1;
        // Setting 2 turns boardSize on for every section, setting 1 for that lowest one alone.
        const bool boardSize = m_set.boardSize == 2 || (m_set.boardSize == 1 && lastOfFirstColumn);
        int index = -1;
        bool inserted = false;
        if (!FindOrInsertGround(stakes[n], index, inserted)) return false;
        HDM::CSesData section;
        AcDbObjectId key;
        if (!DrawTransect(at, index, section, boardSize, key)) return false;
        keys.append(key);
        ++drawn;
    }
    if (keys.isEmpty() || frame.isNull()) return true;
    // Each drawn stake adds one key, so the key count finds the last stake really drawn, even
    // after a break.
    const double first = stakes[0], last = stakes[keys.length() - 1];
    border.SetStkRange(first, last);
    // The corner marks and the frame's data share this id.
    const CString guid = DL::NewGUIDStr();
    AcDbObjectIdArray marks;
    border.DrawCornerMarks(origin, guid.GetString(), marks);
    BorderPub::SetMyBorderData(frame, 1, stakeCode.GetString(), page, pages, roadName.GetString(), first, last,
                               centre - origin, guid.GetString());
    // Done last because each section is marked with the id of its frame.
    for (int i = 0; i < keys.length(); ++i)
        HDM::MarkGroupGUID(keys[i], stakeCode.GetString(), frame, kMemberFrame);
    return true;
}
