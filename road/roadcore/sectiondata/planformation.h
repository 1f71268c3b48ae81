// Structures of a road's profile data (bridges, separated crossings,
// culverts, box passages) drawn as symbols on the road plan: a centre line
// across the road, the outline by structure type and a label with a leader,
// grouped, on the layer "PP-DL-GLQ". The centre line carries the structure
// and the drawing factors in the extended data of "FormationData": list
// 20000 (90, then 1 once the factors are stored), list 20001 (type, span
// text, bottom elevation, skew angle in degrees, label, centre stake,
// display parameters, stake code) and list 20002 (the factors; base point
// and label point as world positions).
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/zddata.h"

#include "db/dbid.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

class AcDbObject;
class CRoadStake;
struct CStakeRange;

namespace ZDM {

inline constexpr const wchar_t* kFormationLayer = L"PP-DL-GLQ";
inline constexpr const wchar_t* kFormationApp = L"FormationData";

// What the redraw after a road changed asks of the dynamic update.
class CFormationUpdate {
public:
    virtual ~CFormationUpdate() = default;
    virtual bool BackUpDwg() = 0;
    virtual void SetTipMsg(const wchar_t* text) = 0;
    // Kind 0 is an ordinary message.
    virtual void AddUpdateLog(int kind, const wchar_t* text) = 0;
    // The stake range the update covers.
    virtual CStakeRange GetStakeRange() const = 0;
};

class CDrawFormation {
public:
    struct DrawFactor {
        AcGePoint3d basePoint; // the centre line's point at the structure's stake
        double angle = 0;      // radians; the axis adds the drawing's angle argument
        double textHeight = 2.5;
        double scale = 1; // drawing scale / 1000
        double lengthL = 10;
        double widthW = 1;
        double lengthD = 2;
        double lengthH = 3;
        bool useSpans = true;
        bool widthsGiven = false;
        double leftWidth = 0;
        double rightWidth = 0;
        AcGePoint3d labelPoint; // where the leader bends
    };

    CDrawFormation() = default;
    CDrawFormation(const CDrawFormation&) = default;
    CDrawFormation& operator=(const CDrawFormation&) = default;
    virtual ~CDrawFormation() = default;

    // Draws the structure with the factors, the axis at `angle` plus the
    // argument; interactive drawing asks for the label point unless it is
    // given. A structure that cannot be drawn whole leaves nothing behind.
    bool DrawPMFormation(const FormationData& formation, const DrawFactor& factors, bool interactive,
                         double axisAngle);
    // Erases the drawn structures of the road (within the range when one is
    // given) with their groups; true when one was found.
    bool DeleteOldEntitys(const CString& stakeCode, const CStakeRange* range);

    // The stake code is the road's (the record keeps none).
    static bool WriteFormationDataToXdata(AcDbObjectId id, const FormationData& formation,
                                          const wchar_t* stakeCode = L"");
    static bool WriteFormationDataToXdata(AcDbObject* object, const FormationData& formation,
                                          const wchar_t* stakeCode = L"");
    static bool ReadFormationDataFromXdata(AcDbObjectId id, FormationData& formation);
    static bool ReadFormationDataFromXdata(const AcDbObject* object, FormationData& formation);
    bool WriteExDataToXdata(AcDbObjectId id, const DrawFactor& factors);
    bool ReadExDataFromXdata(AcDbObjectId id, DrawFactor& factors);
    bool ReadExDataFromXdata(const AcDbObject* object, DrawFactor& factors);

    bool labelPositionGiven = false;
    FormationData data;
    DrawFactor factor;
    CString roadCode; // the road's stake code, written with the structure

protected:
    bool DrawCenterLine(double axis, AcDbObjectIdArray& ids, AcGePoint3d& p1, AcGePoint3d& p2);
    bool DrawOutline(double axis, const AcGePoint3d& p1, const AcGePoint3d& p2, AcDbObjectIdArray& ids);
    bool DimPMFormation(bool interactive, AcDbObjectId centreLine, AcDbObjectIdArray& ids);
    // The structure's length before scaling.
    double StructureLength() const;
};

// The factors of the settings (section "平面绘制桥涵" of kvvrcfg.ini) and of
// the drawing's scale and text height; true.
bool GetConstDrawFac(CDrawFormation::DrawFactor& factors);
// Base point, angle and road widths at the structure's centre stake; false
// when the stake cannot be placed on the road.
bool GetCurrentDrawFac(const FormationData& formation, const CRoadStake& road,
                       CDrawFormation::DrawFactor& factors);
// Redraws the road's structures within the update's range; false when none
// was drawn there or the road's data do not read.
bool UpdateRoadDim(const CString& stakeCode, CFormationUpdate& update);

} // namespace ZDM

#pragma GCC visibility pop
