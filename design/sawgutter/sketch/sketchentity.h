// Gully and watershed symbols: a gully is a rectangle 4 wide and 1 high
// standing on its point (colour 4), a watershed a circle of radius 1 round
// its point (colour 5). On the plan a symbol stands beside the road's centre
// line and carries "ZZC_PLANEAPP": linked handle, "{", stake code, second
// linked handle, "}", distance from the centre line, elevation.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

#include "base/hostconst.h"

#include <vector>

class CRoadStake;

namespace sawgutter {

inline constexpr const wchar_t* kPlaneApp = L"ZZC_PLANEAPP";
// Kinds of a point.
inline constexpr int kWatershed = 0;
inline constexpr int kGully = 1;

class CZZCSketchEntity {
public:
    CZZCSketchEntity() = default;
    virtual ~CZZCSketchEntity();
    CZZCSketchEntity(const CZZCSketchEntity&) = delete;
    CZZCSketchEntity& operator=(const CZZCSketchEntity&) = delete;

    // Erases the earlier symbol, computes the position and draws the gully or
    // watershed symbol into model space; null when it could not be made.
    virtual AcDbObjectId Draw();
    virtual void WriteXdata() = 0;
    virtual bool ReadXdata() = 0;
    // Erases the symbol and forgets it.
    virtual Acad::ErrorStatus Erase();
    virtual bool CalcPosition() = 0;

    void SetEntityId(AcDbObjectId id) { m_idEntity = id; }
    AcDbObjectId GetEntityId() const { return m_idEntity; }
    void SetKind(int kind) { m_nKind = kind; }
    int GetKind() const { return m_nKind; }
    void SetStake(double stake) { m_dStake = stake; }
    double GetStake() const { return m_dStake; }
    void SetElevation(double elevation) { m_dElevation = elevation; }
    double GetElevation() const { return m_dElevation; }
    const AcGePoint3d& GetPosition() const { return m_ptPosition; }

protected:
    AcDbObjectId m_idEntity;
    int m_nKind = kGully;
    AcGePoint3d m_ptPosition;
    double m_dStake = 0;
    double m_dElevation = 0;
    AcDbObjectId m_idFirstLinked;
    CString m_strAppName;
};

class CEntityOnPlane : public CZZCSketchEntity {
public:
    CEntityOnPlane();
    ~CEntityOnPlane() override;

    // The base's symbol; a gully turned about its position by the road
    // angle + pi/2 (- pi/2 when reversed).
    AcDbObjectId Draw() override;
    // "ZZC_PLANEAPP" onto the symbol; nothing when it does not open.
    void WriteXdata() override;
    // Kind and position of a circle (watershed) or block reference (gully)
    // and its "ZZC_PLANEAPP" items; false for other entities and for data
    // with items missing.
    bool ReadXdata() override;
    // The centre-line point at the stake moved by the distance square to the
    // road (left for a negative one); false, at the origin, when the road or
    // its direction there is not to be had, or the stake lies beyond the
    // road's ends.
    bool CalcPosition() override;
    // The stake of the symbol's point on the road; false when the symbol does
    // not open or the road cannot place the point (traced).
    bool GetStakeOnRoad(const CRoadStake* road, double& stake) const;

    void SetStakeCode(const CString& code) { m_strStakeCode = code; }
    const CString& GetStakeCode() const { return m_strStakeCode; }
    void SetAxisOffset(double offset) { m_dAxisOffset = offset; }
    double GetAxisOffset() const { return m_dAxisOffset; }
    void SetReversed(bool reversed) { m_bReversed = reversed; }
    double GetRoadAngle() const { return m_dRoadAngle; }
    AcDbObjectId GetFirstLinkedId() const { return m_idFirstLinked; }
    AcDbObjectId GetSecondLinkedId() const { return m_idSecondLinked; }

private:
    AcDbObjectId m_idSecondLinked;
    CString m_strStakeCode;
    double m_dAxisOffset = 0;
    double m_dRoadAngle = 0;
    bool m_bReversed = false;
};

// The point and kind of a gully or watershed symbol: a circle gives kind 0
// and its centre; a gully rectangle (lightweight polyline) kind 1 and its
// start point less (2, 0, 0); a block reference kind 1 and its insertion
// point. False when the entity does not open and for any other entity.
bool CalcEntDrawPoint(AcDbObjectId id, int& kind, AcGePoint3d& point);

// The label the plan drawing writes beside a plan symbol (its leader and
// texts) carries "ZZC_PLANELABEL": the stake code, the kind of the point and
// the symbol's point.
inline constexpr const wchar_t* kPlaneLabelApp = L"ZZC_PLANELABEL";
void TagPlanLabel(AcDbObjectId id, const CString& stakeCode, int kind, const AcGePoint3d& point);

// Erases the plan symbols of the kind of the road with the stake code that
// stand at one of the points, with their labels: a gully the layout placed
// and the plan drawing placed again at its stake is one gully, drawn and
// labelled once.
void ErasePlanSymbolsAt(const CString& stakeCode, int kind, const std::vector<AcGePoint3d>& points);

} // namespace sawgutter

#pragma GCC visibility pop
