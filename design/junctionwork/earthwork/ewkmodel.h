// The junction earthwork area: a copy of a junction's boundary on
// "PP-TF-BJ" with its number mark, the corner points and the triangulated
// net inside it, and the corners' natural ground elevations. An area's
// entities carry "@" under its application "A%d".
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ge/acarray.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

class AcDbEntity;

namespace junctionwork {

inline constexpr const wchar_t* kEwkBoundaryLayer = L"PP-TF-BJ";
inline constexpr const wchar_t* kEwkMarkLayer = L"PP-TF-BH";
inline constexpr const wchar_t* kEwkCornerLayer = L"PP-TF-PT";
inline constexpr const wchar_t* kEwkNetLayer = L"PP-TF-WG";
inline constexpr const wchar_t* kEwkZeroLineLayer = L"PP-TF-0L";
inline constexpr const wchar_t* kEwkLabelLayer = L"PP-TF-TFBZ";
inline constexpr const wchar_t* kEwkSlopeLayer = L"PP-TF-BP";
inline constexpr const wchar_t* kSurveyPointLayer = L"PP-DX-PT";
inline constexpr const wchar_t* kEwkNumberApp = L"WGBH";
inline constexpr const wchar_t* kNaturalElevApp = L"ZRBG";
inline constexpr const wchar_t* kDesignElevApp = L"SJBG";
inline constexpr const wchar_t* kEwkSlopeCutApp = L"BPWf";
inline constexpr const wchar_t* kEwkSlopeFillApp = L"BPTf";
// An elevation that could not be found.
inline constexpr double kNoElevation = 9999;

class CCrosswayEarthwork {
public:
    explicit CCrosswayEarthwork(AcDbObjectId boundary);
    virtual ~CCrosswayEarthwork();

    bool BuildCornerPositions();
    bool CreateCornerPoints();
    // The corner points and the net; false when the corners or the
    // triangulation cannot be made.
    bool CreateNet();

    AcDbObjectId m_idBoundary;
    double m_dGridStep = 8.0;
    AcGePoint3dArray m_arrCorners{0, 8};
    CString m_strApp;
};

// The area application of the entity ("A%d" holding "@"); false when none.
bool GetEwkAreaApp(const AcDbEntity* entity, CString& app);
bool IsInEwkArea(const AcDbEntity* entity, const CString& app);
// The junction boundary the area was defined on (by the junction handle
// under its application); null when it is gone or was never stored.
AcDbObjectId GetEwkJunction(AcDbObjectId boundary);
// The earthwork boundary to work on; false with a message when none.
bool SelectEarthworkBoundary(AcDbObjectId& boundary);
// The area's entities of the type on the layer (those crossing the
// boundary's extents that carry its application).
void GetEwkAreaEntities(AcDbObjectId boundary, const wchar_t* layer, const wchar_t* types, AcDbObjectIdArray& ids);
// Natural ground elevations ("ZRBG") of the area's corners from the survey
// points on "PP-DX-PT": all of them, or those without one; `failed` counts
// the corners outside the survey (9999 and a mark).
bool CalcEwkCornerGroundElev(AcDbObjectId boundary, int& failed, bool all);
// The corner's "SJBG" (design) or "ZRBG", 9999 when it has none.
double GetEwkCornerElev(AcDbObjectId corner, bool design);
// One real under the application (replacing what it held).
bool SetEwkValue(AcDbObjectId entity, const wchar_t* app, double value);
bool GetEwkValue(const AcDbEntity* entity, const wchar_t* app, double& value);

// The area's own entities erased.
void EraseEwkNet(AcDbObjectId boundary);
void EraseEwkZeroLines(AcDbObjectId boundary);
void EraseEwkLabels(AcDbObjectId boundary);
void EraseEwkCornerPoints(AcDbObjectId boundary);
void EraseEwkSlopeDrawing(AcDbObjectId boundary);

// "dljcktf_definebj", "dljcktf_netprocess".
int DefineEwkBoundaryFn();
int EwkNetProcessFn();

} // namespace junctionwork

#pragma GCC visibility pop
