// The design line of a sketch as far as its records go: the drawn grade
// change points, reference points and plan curve feature stakes, kept in
// the records "VSD_GCPDATA", "VSD_REFPOINTDATA" and "VSD_PCCSTKDATA" on the
// sketch's ruler polyline, and handed to the sketch as grade data and
// reference points.
#pragma once
#pragma GCC visibility push(default)

#include "gradeworks/sketch/sketchmap.h"

#include <functional>
#include <vector>

namespace gradeworks::sketch {

// One grade change point as drawn: its stake, ground elevation (0 where the
// ground gives none), design elevation, curve radius, and the ids of its
// marker circle, curve, curve end marks and the grade labels before and
// after it (null where none).
struct GcpDrawRecord {
    double m_dStake = 0;
    double m_dGroundElev = 0;
    double m_dDesignElev = 0;
    double m_dRadius = 0;
    AcDbObjectId m_idMarker;
    AcDbObjectId m_idCurve;
    AcDbObjectId m_idCurveStart;
    AcDbObjectId m_idCurveEnd;
    AcDbObjectId m_idPreGrade;
    AcDbObjectId m_idSuccGrade;
};

// One drawn plan curve feature stake: the continuous stake, its label text
// and tick line.
struct FeatureStakeRecord {
    double m_dStake = 0;
    AcDbObjectId m_idText;
    AcDbObjectId m_idTick;
};

// One plan curve feature point to label: its stake, its point on the
// grade line and its name ("ZH", "HY", "QZ" ...).
struct FeatureStakeLabel {
    double m_dStake = 0;
    AcGePoint3d m_ptOnGrade;
    CString m_strName;
};

using GcpDrawList = CArray<GcpDrawRecord, const GcpDrawRecord&>;
using FeatureStakeList = CArray<FeatureStakeRecord, const FeatureStakeRecord&>;

// The plan curves' feature points to label, in order. Elements make one
// curve while one ends where the next starts (within the stake precision).
// An element's start is "ZY" or "ZH" (an arc or a spiral) first in its
// curve, "HY" or "HH" after a spiral, "GQ" or "YH" after an arc; an arc's
// middle is "QZ"; the curve's end "YZ" or "HZ". `onGrade` gives a stake's
// point on the grade line: an element whose start has none gets no label,
// a middle or end without one is left out.
std::vector<FeatureStakeLabel> CurveFeatureLabels(const EntStakeArray& elements,
                                                  const std::function<bool(double, AcGePoint3d&)>& onGrade);

struct PullGradeHooks;

class CVSDesignLine {
public:
    CVSDesignLine() = default;
    virtual ~CVSDesignLine() = default;

    // The sketch the line belongs to (not owned); every drawing operation
    // needs it.
    void SetSketch(CVSectionSketchMap* sketch) { m_pSketch = sketch; }
    // The drawing point of the sketch's start stake and lowest elevation:
    // the sketch's base point plus (10, 0, 0).
    void SetBasePoint(const AcGePoint3d& base) { m_ptBase = base; }
    void SetGroundLine(const ZDM::CZdmZrgFile& ground) { m_zrgFile = ground; }
    void SetGradeFile(const ZDM::CZdmSjgFile& grades) { m_sjgFile = grades; }
    const ZDM::CZdmSjgFile& GetGradeFile() const { return m_sjgFile; }
    void SetRefPoints(const RefPointList& points) { m_arrRefPoint.Copy(points); }
    void SetEntStakes(const EntStakeArray& stakes) { m_arrEntStake.Copy(stakes); }
    void GetEntStakes(EntStakeArray& stakes) const { stakes.Copy(m_arrEntStake); }

    // The point of the straight grade line (curves left out) at a stake;
    // false outside the grade change points.
    bool StakeToPt(double stake, AcGePoint3d& point) const;
    // The drawing point of a profile position; always true.
    bool StakeElevToPt(double stake, double elevation, AcGePoint3d& point) const;

    // The grade line between two stakes as a polyline of its own (on the
    // design layer, by block, tagged, not kept): the grade line's points at
    // the two stakes where they lie inside it and the grade change points
    // between them. False with fewer than two grade change points or when
    // the polyline cannot be made.
    bool DrawClipped(double fromStake, double toStake);

    // The whole design line drawn (polyline, grade change points, labels,
    // feature stakes) and its records written onto the sketch; true.
    bool Draw();
    // After the grade line changed: the radii limited around the point
    // (every interior point for -1), everything but the feature stakes
    // drawn anew, the feature stakes moved, the records written and the
    // reference point labels rewritten.
    void Refresh(int index);

    // The design line polyline through the grade change points: the
    // sketch's own, emptied and refilled, or a new one (layer
    // "纵草图-设计线", colour 2) whose id the sketch keeps. False with fewer
    // than two points, or (a message on the command line) when the sketch's
    // line does not open or no polyline can be made.
    bool UpdatePolyline();
    // The grade change points' markers, vertical curves and curve end marks,
    // drawn anew and recorded in stake order. The end points' radii become
    // 0, a negative radius counts as its magnitude, a curve that cannot be
    // drawn (its tangent under 2) gets radius 0; the sketch takes the radii.
    void DrawGcps();
    // A grade and length label at the middle of every segment of some
    // length, linked to the records of its two points.
    void DrawGradeLabels();
    // Erases the entities of the drawn grade change points; the records
    // stay.
    void EraseGcpEntities();
    // Each reference point's label shows the design elevation at its stake
    // (curves included) less the reference elevation, rewritten when it
    // differs by more than 0.0001 or the difference is about zero. Nothing
    // without data.
    void UpdateRefPointLabels(const ZDM::CZdmSjgFile* data);

    // The feature stakes of the plan curves (elements that touch make one
    // curve), each a vertical label 5 above the grade line and a tick from
    // 5 below to 40 above it; the list is emptied first (the caller erases
    // what was drawn).
    void DrawFeatureStakes();
    // The recorded feature stakes moved to the grade line; one outside it,
    // or whose text or line does not open, stays (a trace).
    void UpdateFeatureStakes();
    // Erases the feature stakes' texts and ticks; the list stays.
    void EraseFeatureStakes();

    // The vertical curve of an interior point dragged (vcurvedrag.h) and,
    // on success, its radius taken, its curve polyline and end marks drawn
    // anew and "VSD_GCPDATA" written; the grade line and its labels stay.
    // The reference point labels end up showing the line's data. False (a
    // message on the command line) for an end point or one without a drawn
    // record, and for a refused or cancelled drag.
    bool DesignVCurve(int index, CWnd* owner, const VCurveRowShow& showRow);

    // One pull of a grade change point (gradepull.h) on the sketch's line:
    // the line and its data read from the sketch, the point picked (not in
    // the reference point mode), the drag run; a changed grade line is
    // taken by the sketch, the pulled point's stake label moved, the
    // marker put on it, the line drawn anew with its records and the stake
    // band relabelled around it. False, and nothing changed, without
    // readable records, with fewer than two points, without a pick and for
    // a cancelled or refused drag (the reference point labels then show the
    // line's data again).
    bool Drag(const PullGradeHooks& hooks);
    // A point asked for with the prompt and keywords, Enter allowed; true
    // only for a point.
    bool GetPickPoint(const wchar_t* prompt, const wchar_t* keywords, AcGePoint3d& point) const;
    // The point a pick at (stake, elevation) hits: the first point at or
    // before its stake (within the stake precision), the last at or beyond
    // its stake, else the first point within 9 stake units and 9 / vertical
    // scale in elevation; `next` −1 then. Else the segment (index, next)
    // holding the stake. Both −1 with fewer than two points.
    void FindGcp(double stake, double elevation, int& index, int& next) const;
    // "<name> 挖深:…,原地面高 …" or "<name> 填高:…" of point `index` of the
    // data on the sketch's ground; empty when either elevation is missing.
    CString FillCutTip(const ZDM::CZdmSjgFile& data, int index, const CString& name) const;
    // The drawn point records, the reference points and the ground line.
    const GcpDrawList& GcpRecords() const { return m_arrGcp; }
    const RefPointList& RefPoints() const { return m_arrRefPoint; }
    const ZDM::CZdmZrgFile& GroundLine() const { return m_zrgFile; }

    // The radius of an interior grade change point of the data cut to the
    // largest its neighbours leave room for (0 without room); false, and
    // no change, for the first and the last point.
    bool LimitRadius(int index, ZDM::CZdmSjgFile& data) const;
    // The radii of the point and its interior neighbours limited (the
    // neighbours first); false with fewer than three points.
    bool LimitRadiiAround(int index, ZDM::CZdmSjgFile& data) const;

    // The three records; an empty list leaves its stored record.
    void WriteGcpData(const AcDbObjectId& owner) const;
    void WriteData(const AcDbObjectId& owner) const;
    // False when the owner is null or holds no "VSD_GCPDATA", and for a
    // damaged record (its message shown, the list kept). The grade change
    // and reference points come back in stake order.
    bool ReadGcpData(const AcDbObjectId& owner);
    // The grade change points, then (kept when absent) the reference points
    // and the feature stakes.
    bool ReadData(const AcDbObjectId& owner);

    // With at least two drawn grade change points, the data's points become
    // one per record (stake, design elevation, radius).
    void GcpRecordsToGrades(ZDM::CZdmSjgFile& data) const;
    // One reference point per record (stake, reference elevation).
    void GetRfdData(ZDM::CRfdDataArray& points) const;

protected:
    void AddFeatureLabel(const FeatureStakeLabel& label);

    AcGePoint3d m_ptBase;
    GcpDrawList m_arrGcp;
    RefPointList m_arrRefPoint;
    FeatureStakeList m_arrFeatureStake;
    EntStakeArray m_arrEntStake;
    CVSectionSketchMap* m_pSketch = nullptr;
    ZDM::CZdmZrgFile m_zrgFile;
    ZDM::CZdmSjgFile m_sjgFile;
};

} // namespace gradeworks::sketch

#pragma GCC visibility pop
