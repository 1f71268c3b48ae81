// The roadbed protection table ("路基防护"): station by station both sides'
// slope height and slope ratio, and between two stations the distance and,
// per side and protection type ("植草", "网格护坡", "护面墙", "挡土墙"), the
// slope face of the type's height range. Drawn into A3 frames from left to
// right, each with the header drawing "bl_ljfhgclb.dwg" (grid and headings)
// of the installation's Commres\Block\FENDO at its centre; sixteen rows a
// frame and a sums row, a frame's last row repeated as the next one's first.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/ewkfile.h"

#include "ge/point3d.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

#include <vector>

namespace sectionwork {

// One slope height range of a side (m from the foot of the slope) and the
// type protecting it.
struct hpDefine {
    CString type;
    double start = 0;
    double end = 0;
};
using hpDefineArray = CArray<hpDefine, const hpDefine&>;

// One row: a stake with both sides' height (signed) and ratio, and the
// interval that ends there (a start row: that begins there): its distance
// and one area a range of each side.
struct hpTableUnit {
    double stake = 0;
    double leftHeight = 0, rightHeight = 0;
    double leftRatio = 0, rightRatio = 0;
    double distance = 0;
    CArray<double, double> leftAreas, rightAreas;

    hpTableUnit() = default;
    hpTableUnit(const hpTableUnit& other) { *this = other; }
    hpTableUnit& operator=(const hpTableUnit& other);
};
using hpTableUnitArray = CArray<hpTableUnit, const hpTableUnit&>;

class CLjfhTable {
public:
    static constexpr const wchar_t* kTypes[] = {L"植草", L"网格护坡", L"护面墙", L"挡土墙"};
    static constexpr int kRowsPerFrame = 17; // the last one for the sums
    static constexpr double kHeaderHeight = 30;
    static constexpr double kRowHeight = 8;
    static constexpr const wchar_t* kHeaderDrawing = L"Commres\\Block\\FENDO\\bl_ljfhgclb.dwg";

    CLjfhTable();

    // The rows of [start, end]; false, with the stake named on the command
    // line, when a row cannot be computed.
    bool BuildRows();
    // Builds the rows and draws the frames from a picked corner; false when
    // nothing was drawn.
    bool Draw();
    // The frames from the lower-left corner of the first, the header drawing
    // at `header`; false, with a message, when a frame cannot be drawn.
    bool DrawFrames(const AcGePoint3d& corner, const CString& header, int kind);
    // The header drawing and the rows from `first` in the frame of that
    // centre.
    void DrawFrameTable(const AcGePoint3d& centre, const CString& header, int first) const;
    // The first row of each frame for that many rows.
    static std::vector<int> FrameFirstRows(int rows);
    // The side's height (signed sum of the height differences) and width
    // (sum of the horizontal widths) of the components that carry slope
    // face; false for a side without components.
    static bool SideHeightAndWidth(const HDM::CEwkDMDataArray& components, double& height, double& width);

    HDM::CEwkDataArray m_stations;
    hpDefineArray m_left, m_right;
    hpTableUnitArray m_rows;
    double m_dStart = 0, m_dEnd = 0;
    CArray<double, double> m_widths;
    double m_dScale = 1;      // the drawing's scale / 1000
    double m_dTextHeight = 2.5; // at the scale

private:
    bool BuildRecordRow(const HDM::CEwkData& earlier, const HDM::CEwkData& later, hpTableUnit& row) const;
    bool SideValues(const HDM::CEwkDMDataArray& earlier, const HDM::CEwkDMDataArray& later, double distance,
                    bool left, hpTableUnit& row) const;
    // The row at a stake between two stations with the interval from it to
    // the next station (`startFlag`) or from the station before; false when
    // the stake is a station's or outside them (`failed` when it could not
    // be computed).
    bool BuildPartialRow(double stake, hpTableUnit& row, bool startFlag, bool& failed) const;
    // The areas of the ranges over [x1, x2] inside the interval of a and b.
    bool SpanAreas(const HDM::CEwkData& a, const HDM::CEwkData& b, double x1, double x2, bool left,
                   CArray<double, double>& areas) const;
    bool InterpolateHeight(const HDM::CEwkDMDataArray& earlier, const HDM::CEwkDMDataArray& later, double stake,
                           double s1, double s2, double& height, double& ratio) const;
    void DrawFrameRows(const AcGePoint3d& corner, int first) const;
    // The centre of column k at the height y.
    AcGePoint3d ColumnPoint(const AcGePoint3d& corner, int column, double y) const;
    void CellText(const CString& text, const AcGePoint3d& at) const;
};

} // namespace sectionwork

#pragma GCC visibility pop
