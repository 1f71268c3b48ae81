// The haul allocation diagram of a subgrade earthwork page, drawn over its
// column "远 运 利 用\n纵向调配示意": a longitudinal haul (kind 1) as a
// bracket over its cut stretch and one over its fill stretch joined by a
// connector with an arrow at the fill and the volumes beside it; a borrow
// (kind 2) as a fill bracket with an arrow coming in from the side and the
// pit's stake; a spoil (kind 3) as a cut bracket with an arrow going out.
// Overlapping brackets go to separate lanes (3 × scale apart), line ends
// meeting at one stake are spread within half a row.
//
// Positions run in rows from the origin (the top left of the column's data
// area) downwards: page stake i (from 0) is at i + 1, a stake before the
// page at 0, one at or after the last at the stake count, one between two
// page stakes in proportion between theirs.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/frame/stakedimtext.h"
#include "roadstore/brokenchain.h"

#include "ge/adesk.h"
#include "ge/gearrays.h"
#include "ge/point3d.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

#include <vector>

namespace Tarvel {
class CStreamAcad;
}

// One allocation record of the allocation file: the cut and fill stretches
// (for a borrow the pit's range stands in the cut stretch, for a spoil the
// pile's in the fill stretch), the soil and rock volumes, a value and a
// number the diagram does not use, and the kind (1 haul, 2 borrow, 3
// spoil).
struct OneAllocationData {
    double m_cutStart = 0.0;
    double m_cutEnd = 0.0;
    double m_fillStart = 0.0;
    double m_fillEnd = 0.0;
    double m_soil = 0.0;
    double m_rock = 0.0;
    double m_value = 0.0;
    Adesk::Int32 m_number = 0;
    Adesk::Int32 m_kind = 0;
};
using OneAllocationArray = CArray<OneAllocationData, const OneAllocationData&>;

class CAllcotionMapDraw {
public:
    // A record as drawn: its positions and lane offsets.
    struct OneDrawData {
        OneAllocationData m_data;
        double m_cutTop = 0.0, m_cutBottom = 0.0;
        double m_fillTop = 0.0, m_fillBottom = 0.0;
        double m_cutX = 0.0, m_fillX = 0.0;
    };
    // One side of a record for the lanes.
    struct StakeRange {
        double m_start = 0.0, m_end = 0.0;
        int m_lane = 1;
        int m_record = 0;
        bool m_fill = false;
        bool m_placed = false;
    };

    // The stake texts of the project's settings, the broken chains of the
    // road (none for an empty code).
    explicit CAllcotionMapDraw(const wchar_t* stakeCode);
    ~CAllcotionMapDraw();

    void SetStakes(const AcGeDoubleArray& stakes) { m_stakes = stakes; }
    void SetRecords(const std::vector<OneAllocationData>& records) { m_records = records; }
    void SetRowHeight(double height) { m_rowHeight = height; }
    void SetTextHeight(double height) { m_textHeight = height; }
    void SetScale(double scale) { m_scale = scale; }
    void SetDecimals(int decimals) { m_decimals = decimals; }
    void SetIsInteger(bool integer) { m_isInteger = integer; }
    void SetColumnWidth(double width) { m_columnWidth = width; }

    // Lays the records out and draws them; false, nothing drawn, with fewer
    // than two page stakes.
    bool Draw(Tarvel::CStreamAcad* stream, const AcGePoint3d& origin);

    // The records as laid out by the last Draw.
    const std::vector<OneDrawData>& DrawRecords() const { return m_drawData; }
    // "土…" and "石…" of the volumes (0 decimals when IsInteger).
    CString VolumeText(const OneAllocationData& record) const;

private:
    void AssignLanes(std::vector<StakeRange>& sides) const;
    double Position(double stake, double laneX, bool start) const;
    double Spread(double stake, double laneX, bool start) const;
    AcGePoint3d PointAt(double position, double laneX) const;
    bool DrawBracket(Tarvel::CStreamAcad* stream, double top, double bottom, double laneX, bool fill) const;
    void DrawHaul(Tarvel::CStreamAcad* stream, const OneDrawData& record) const;
    void DrawBorrow(Tarvel::CStreamAcad* stream, const OneDrawData& record) const;
    void DrawSpoil(Tarvel::CStreamAcad* stream, const OneDrawData& record) const;
    CString StakeText(double stake) const;

    AcGeDoubleArray m_stakes;
    std::vector<OneAllocationData> m_records;
    double m_rowHeight = 0.0;
    double m_textHeight = 0.0;
    double m_scale = 1.0;
    int m_decimals = 3;
    CStakeDimBaseSet m_stakeTexts;
    CBrokenChain m_brokenChain;
    bool m_isInteger = false;
    double m_columnWidth = 0.0;
    AcGePoint3d m_origin;
    std::vector<OneDrawData> m_drawData;
};

#pragma GCC visibility pop
