// The design line of a sketch as far as its records go: the drawn grade
// change points, reference points and plan curve feature stakes, kept in
// the records "VSD_GCPDATA", "VSD_REFPOINTDATA" and "VSD_PCCSTKDATA" on the
// sketch's ruler polyline, and handed to the sketch as grade data and
// reference points.
#pragma once
#pragma GCC visibility push(default)

#include "gradeworks/sketch/sketchmap.h"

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

using GcpDrawList = CArray<GcpDrawRecord, const GcpDrawRecord&>;
using FeatureStakeList = CArray<FeatureStakeRecord, const FeatureStakeRecord&>;

class CVSDesignLine {
public:
    CVSDesignLine() = default;
    virtual ~CVSDesignLine() = default;

    // The sketch the line belongs to (not owned).
    void SetSketch(CVSectionSketchMap* sketch) { m_pSketch = sketch; }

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
