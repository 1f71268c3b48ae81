// Retaining-wall elevation results of a road side: the elevation sketch's
// data, the wall's offset from the centre line by stake and the wall
// segments, each with its wall at both ends and its expansion joints; and
// the project's result file (.DtqLM) holding the left and the right side.
//
// File (archive form, no class tags): int 100, the left side, the right
// side. A side: int designed flag; the sketch (int top and bottom ruler
// elevation, double start and end stake, int count and x y z triples of the
// design line, the same of the natural line); int count and (stake,
// distance) pairs; int count and segments. A segment: double start and end
// stake; int count and the joint stakes; the start wall and the end wall in
// Dtq::CDtq's own form.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/dtq.h"

#include "db/dbid.h"
#include "ge/point2d.h"
#include "ge/point3d.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"
#include "mfc/object.h"

class CArchive;

namespace Dtq {

// One piece of a centre line: 0 line, 1 arc, 2 polyline, -1 no data.
class CAxisCurve : public CObject {
    DECLARE_SERIAL(CAxisCurve)
public:
    CAxisCurve() = default;
    CAxisCurve(const CAxisCurve& other);
    CAxisCurve& operator=(const CAxisCurve& other);
    ~CAxisCurve() override = default;
    void Serialize(CArchive& ar) override;

    void SetType(int type) { m_nType = type; }
    int Type() const { return m_nType; }
    AcGePoint2dArray& PtArr() { return m_ptArr; }
    void PrintData() const;

    int m_nType = -1;
    AcGePoint2dArray m_ptArr;
};

using CAxisCurveArray = CArray<CAxisCurve, const CAxisCurve&>;

class CAxisCurveGroup : public CObject {
    DECLARE_SERIAL(CAxisCurveGroup)
public:
    CAxisCurveGroup() = default;
    CAxisCurveGroup(const CAxisCurveGroup& other);
    CAxisCurveGroup& operator=(const CAxisCurveGroup& other);
    ~CAxisCurveGroup() override = default;
    void Serialize(CArchive& ar) override;

    CAxisCurveArray& Group() { return m_group; }
    // One open polyline through every point of every piece, in model space.
    void Draw();
    void PrintData() const;

    CAxisCurveArray m_group;
};

// The elevation sketch: ruler elevations, stake range, and the design (1)
// and natural (2) lines at the wall's insertion points (x stake, y
// elevation, unscaled).
class CCaoTuData : public CObject {
    DECLARE_SERIAL(CCaoTuData)
public:
    CCaoTuData() = default;
    CCaoTuData(const CCaoTuData& other);
    CCaoTuData& operator=(const CCaoTuData& other);
    ~CCaoTuData() override = default;
    void Serialize(CArchive& ar) override;

    double GetSZh() const { return m_dSZh; }
    void SetSZh(double stake) { m_dSZh = stake; }
    double GetEZh() const { return m_dEZh; }
    void SetEZh(double stake) { m_dEZh = stake; }
    long GetTopRuleH() const { return m_lTopRuleH; }
    void SetTopRuleH(long h) { m_lTopRuleH = h; }
    long GetBottomRuleH() const { return m_lBottomRuleH; }
    void SetBottomRuleH(long h) { m_lBottomRuleH = h; }
    const AcGePoint3dArray& GetLine1() const { return m_arrLine1; }
    void SetLine1(const AcGePoint3dArray& line) { m_arrLine1 = line; }
    const AcGePoint3dArray& GetLine2() const { return m_arrLine2; }
    void SetLine2(const AcGePoint3dArray& line) { m_arrLine2 = line; }
    void PrintData() const;

    long m_lTopRuleH = 0;
    long m_lBottomRuleH = 0;
    double m_dSZh = 0;
    double m_dEZh = 0;
    AcGePoint3dArray m_arrLine1;
    AcGePoint3dArray m_arrLine2;
};

// One wall segment of the elevation.
class CLiMianData : public CObject {
    DECLARE_SERIAL(CLiMianData)
public:
    CLiMianData() = default;
    CLiMianData(const CLiMianData& other);
    CLiMianData& operator=(const CLiMianData& other);
    ~CLiMianData() override = default;
    void Serialize(CArchive& ar) override;

    // Stakes and both walls from the elevation entity within the sketch
    // m_idCaoTu; false (nothing changed) when either does not open, the
    // segment is empty or reversed, or it leaves the sketch's stake range.
    bool UpDataFromID(AcDbObjectId idLiMian);
    // The corners in the sketch: p1 start bottom, p2 start top, p3 end
    // bottom, p4 end top, each side from where the design line meets the
    // stake's vertical and the wall's height (times the scale) and
    // embedment. A side the design line does not meet keeps the points
    // passed in before the heights apply; nothing changes when the sketch
    // does not open or has no lines.
    void GetVertex(double scale, AcGePoint3d& p1, AcGePoint3d& p2, AcGePoint3d& p3, AcGePoint3d& p4) const;
    // The three heights of the start and of the end wall, times the scale.
    void GetHn(double scale, double& s1, double& s2, double& s3, double& e1, double& e2, double& e3) const;
    // Joint stakes every `spacing` after the start up to the end; none for a
    // spacing of 0 or less.
    void InitSSFZhArr(double spacing);
    void PrintData() const;

    double m_dSZh = 0;
    double m_dEZh = 0;
    CDtq m_StartDtq;
    CDtq m_EndDtq;
    CArray<double, double> m_arrSSFZh;
    AcDbObjectId m_idLiMian; // not stored
    AcDbObjectId m_idCaoTu;  // not stored
};

using CLiMianDataArray = CArray<CLiMianData, const CLiMianData&>;

// The elevation design of one road side.
class CLiMianResult : public CObject {
    DECLARE_SERIAL(CLiMianResult)
public:
    CLiMianResult() = default;
    CLiMianResult(const CLiMianResult& other);
    CLiMianResult& operator=(const CLiMianResult& other);
    ~CLiMianResult() override = default;
    void Serialize(CArchive& ar) override;

    void SetZh_Dist(const AcGePoint2dArray& offsets) { m_arrZhDist = offsets; }
    double GetSZh() const { return m_CaoTu.GetSZh(); }
    void SetSZh(double stake) { m_CaoTu.SetSZh(stake); }
    double GetEZh() const { return m_CaoTu.GetEZh(); }
    void SetEZh(double stake) { m_CaoTu.SetEZh(stake); }
    long GetTopRuleH() const { return m_CaoTu.GetTopRuleH(); }
    void SetTopRuleH(long h) { m_CaoTu.SetTopRuleH(h); }
    long GetBottomRuleH() const { return m_CaoTu.GetBottomRuleH(); }
    void SetBottomRuleH(long h) { m_CaoTu.SetBottomRuleH(h); }
    const AcGePoint3dArray& GetLine1() const { return m_CaoTu.GetLine1(); }
    void SetLine1(const AcGePoint3dArray& line) { m_CaoTu.SetLine1(line); }
    const AcGePoint3dArray& GetLine2() const { return m_CaoTu.GetLine2(); }
    void SetLine2(const AcGePoint3dArray& line) { m_CaoTu.SetLine2(line); }

    // Segments by start stake ascending.
    void SortLiMianData();
    // Joint stakes for the segments that have none. Segments that follow on
    // one another (one's end the next one's start within the drawing
    // precision) are one wall: its joints run every `spacing` from the
    // wall's start up to its end, and one more stands where the wall's
    // height changes (the start of a segment whose end wall is of another
    // height than its start wall, inside the wall). Each joint goes to the
    // segment that ends at or past it; segments that have joints keep
    // them. Nothing for a spacing of 0 or less.
    void InitSSFZhArr(double spacing);
    // The wall at the stake: a segment's start or end wall at its ends
    // (within the drawing precision), between them the end wall with the
    // height interpolated; the first segment in order decides. False when
    // this side has no design or no segment holds the stake.
    bool GetDtq(double stake, CDtq& wall) const;
    void PrintData() const;

    AcGePoint2dArray m_arrZhDist;
    CCaoTuData m_CaoTu;
    CLiMianDataArray m_arrLiMian;
    int m_bDesigned = 0;
};

// Reads the side (left when `left`) of the result file. A missing, refused or
// damaged file keeps `result`, gives false and, when asked, shows
// "打开挡土墙立面数据文件错误!".
bool ReadDtqLiMianFile(const CString& path, CLiMianResult& result, bool left, bool showMessage);
// Writes the side, keeping the other side as stored (its segments emptied
// with `clearOther`). A file that exists but does not read is not written
// over. Written through a temporary file; false when nothing was written.
bool WriteDtqLiMianFile(const CString& path, CLiMianResult& result, bool left, bool clearOther);

} // namespace Dtq

#pragma GCC visibility pop
