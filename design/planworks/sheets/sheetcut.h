// The sheet cutting engine's geometry: CCutDWG cuts the road plan into
// sheets along one road, one a stake segment. This holds what both cutting
// methods share: the settings of CTDEBUG.ini, the road's largest width, each
// sheet's stake range and its two edges, the road outline between the
// stakes, the sheet rectangle turned along the road, the fences just outside
// them, the next free sheet number, and the layers switched for a cut; and
// the two cutting methods: by trimming the drawing and writing each sheet to
// a drawing file that is inserted in a frame (the drawing itself undone back
// to how it was), or by clipping copies into one anonymous block a sheet.
#pragma once
#pragma GCC visibility push(default)

#include "planworks/sheets/cutstyle.h"

#include "roadcore/frame/roadrecords.h"
#include "roadcore/model/roadstake.h"
#include "roadstore/brokenchain.h"

#include "db/dbmain.h"
#include "ge/gearrays.h"
#include "ge/vector3d.h"
#include "ge/point3d.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

#include <vector>

class CBorderManager;

namespace planworks {

// Every layer of the current drawing named in `names` (case ignored) is
// turned off when `listedOff` is set, on when not; every other layer gets
// the opposite. False when the layer table cannot be opened or walked.
bool SetLayersOff(const CStringArray& names, bool listedOff);

// Whether the path names a file, taken literally (no pattern).
bool SheetFileExists(const CString& path);
// The names joined by commas for a layer filter, each taken literally.
CString SheetLayerPattern(const CStringArray& names);
// The polygon without a closing point that repeats its first.
AcGePoint3dArray SheetOpenPolygon(const AcGePoint3dArray& points);

// A sheet's frame at the base point with its page texts and border data:
// kind 0, the stake code, the page of the count, the road name, the stake
// range in broken-chain notation and a new GUID in registry form; the
// frame's id (null when none was drawn).
AcDbObjectId DrawSheetFrame(CBorderManager& border, const AcGePoint3d& base, const StakeSeg& seg, int page,
                            int pageCount, const CString& stakeCode, const CString& roadName,
                            const CBrokenChain& chains);
// The north arrow drawing (when the file is there) inserted at the drawing
// area's upper right corner less the inset times the scale, turned by the
// rotation and scaled.
void InsertSheetNorthArrow(const CString& arrow, const AcDbExtents& area, const AcGeVector3d& inset, double scale,
                           double rotation);

class CCutDWG {
public:
    CCutDWG();
    virtual ~CCutDWG();

    void SetStakeSegs(const std::vector<StakeSeg>& segs) { m_StakeSegs = segs; }
    void SetStartPage(int page) { m_nStartPage = page; }

    // The largest total width of the road at the segments' ends (50 when
    // there is none).
    void ComputeRoadWidth();
    // The road's edges at the stake; false without a centre-line piece there
    // or without edges.
    bool GetRoadAtStake(double stake, Road& road) const;
    // Segment i's stake range: the first starts the style's first-stake
    // extension earlier and the last ends the last-stake extension later (a
    // single segment both).
    StakeSeg SheetRange(size_t i) const;
    // Segment i's edges at its start and end stakes, with the road's edges
    // taken 0.1 inside the segment.
    void MakeSheetEdges(size_t i, CutStakeDraw& start, CutStakeDraw& end) const;
    // The outline around the centre line between the stakes at the widths
    // and the centre-line points at its ends; `angle` the sheet's direction.
    bool GetOutline(const StakeSeg& range, double left, double right, AcGePoint3dArray& outline, AcGePoint3d& p1,
                    AcGePoint3d& p2, double& angle) const;
    // The outline's bounding rectangle along the sheet direction, widened
    // along the road by 0.3 road widths at both ends: lower-left,
    // lower-right, upper-right, upper-left and the first again; its centre.
    void GetSheetRect(const AcGePoint3dArray& outline, const AcGePoint3d& p1, const AcGePoint3d& p2, double angle,
                      AcGePoint3dArray& rect, AcGePoint3d& centre) const;
    // The polygon offset outward by the style's fence gap, closed again.
    AcGePoint3dArray MakeFence(const AcGePoint3dArray& polygon) const;
    // One past the largest number ending a block name whose leading letters
    // all occur in "LYKVVRCUT" (1 when none).
    int NextSheetNumber() const;

    // The trim method: each segment's plan trimmed around the road (road
    // layers to the outline, the others to the sheet rectangle), written to
    // "<project>\kvvrtemp\lykvvrcut<n>.dwg" with its edge marks and the
    // drawing undone back to its mark; then every sheet inserted in its
    // frame, stacked upward from the picked base point, and the files and
    // their unused block definitions removed. Refuses (a message, nothing
    // changed) when undo is off or a segment's mark cannot be set.
    void CutSheetsByTrim();
    // The region method: copies of the entities clipped to the outline and
    // the rectangle, with the edge marks, one anonymous block a sheet in its
    // frame with the border data; the drawing's entities stay as they were.
    void CutSheetsByRegion();

    // The road layers that are not excluded (the trim method's road pass).
    CStringArray CutRoadLayerNames() const;
    // The road layers and the excluded layers (switched off for the pass
    // over the other layers).
    CStringArray RoadAndExcludedLayerNames() const;

protected:
    // "<project>\kvvrtemp" made when missing and the file prefix in it;
    // false after "创建kvvrtemp目录失败！".
    bool MakeTempFolder();
    // Segment i trimmed out and written to the file: 1 written, -1 the
    // writing failed, 0 no outline (no sheet).
    int CutOneSheetByTrim(size_t i, const CString& file);
    // The entities crossing the fence trimmed back to the boundary (after
    // their elevation is set to 0 and the compound ones are exploded).
    void TrimOutside(const AcGePoint3dArray& boundary, const AcGePoint3dArray& fence);
    // WBLOCK of the entities about the base point; once more without block
    // references when the file is missing after the first.
    bool WriteSheetFile(const AcGePoint3d& base, const AcDbObjectIdArray& ids, const CString& file);
    void DrawDebugOutlines(const AcGePoint3dArray& outline, const AcGePoint3dArray& outlineFence,
                           const AcGePoint3dArray& rect, const AcGePoint3dArray& rectFence,
                           AcDbObjectIdArray& ids);
    // The stake marks, break symbols and width labels of segment i's edges
    // as the style asks: appended to the drawing (ids) or made (entities).
    template <class Out> void DrawSheetMarks(size_t i, Out& out) const {
        CutStakeDraw start, end;
        MakeSheetEdges(i, start, end);
        if (m_pCutStyle->m_bStakeMark) {
            m_pCutStyle->DrawStakeMarks(start, m_dRoadWidth, out);
            m_pCutStyle->DrawStakeMarks(end, m_dRoadWidth, out);
        }
        if (m_pCutStyle->m_bBreakLine) {
            m_pCutStyle->DrawBreakSymbol(start, m_dRoadWidth, out);
            m_pCutStyle->DrawBreakSymbol(end, m_dRoadWidth, out);
        }
        if (m_pCutStyle->m_bRoadWidth) {
            m_pCutStyle->DrawWidthLabels(start, true, out);
            m_pCutStyle->DrawWidthLabels(end, false, out);
        }
    }
    // Every sheet file inserted in its frame from the picked base point;
    // then the files and their unused block definitions removed.
    void InsertSheetFiles();
    // The copies of the entities clipped to the closed boundary added to
    // the list (block references inside whole, else their contents placed
    // by the reference and clipped); nothing for a boundary that makes no
    // region.
    void ClipToBoundary(const AcDbObjectIdArray& ids, const AcDbCurve* boundary, std::vector<AcDbEntity*>& ents,
                        int page, int pageCount) const;
    // A new anonymous block of the entities moved from the centre to the
    // origin (the block owns them, the list is emptied) and its reference
    // at the point, turned by the rotation.
    AcDbObjectId InsertAsAnonymousBlock(std::vector<AcDbEntity*>& ents, const AcGePoint3d& centre,
                                        const AcGePoint3d& at, double rotation) const;

public:

    CStringArray m_RoadLayers;
    CCutStyle* m_pCutStyle = nullptr;  // not owned
    CRoadStake* m_pRoadStake = nullptr; // not owned
    std::vector<StakeSeg> m_StakeSegs;
    std::vector<double> m_SheetAngles;
    CString m_strTempPrefix;
    CStringArray m_SheetFiles;
    std::vector<size_t> m_SheetSegs; // the segment each sheet file was cut from
    double m_dRoadWidth = 50;
    CString m_strRoadName;
    CBrokenChain m_BrokenChain;
    bool m_bDrawOutlines = false;
    bool m_bExplodePolylines = false;
    int m_nSelectMode = 0;
    int m_nTrimCount = 3;
    CStringArray m_ExcludedLayers;
    CString m_strAcadVer;
    int m_nStartPage = 1;
};

} // namespace planworks

#pragma GCC visibility pop
