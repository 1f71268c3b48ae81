// Scarp break lines: pairs of lightweight polylines on "PP-DX-DKXZ", a top
// line (坎顶) and a bottom line (坎底), each with one elevation a vertex in
// its "ZRDK" data (reals 0 … n−1, then the kind, the role and the partner's
// handle). CBreakLineBuilder holds the five ways of defining a pair and the
// steps they share; CBreakLineEnt and CBreakLineJig drag a copy of a line
// for the slope kind's free placement; EditBreakLine re-enters the
// elevations of one line of a pair.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "db/dbmain.h"
#include "ed/jig.h"
#include "ge/point3d.h"

#include <vector>

namespace cutfill {

inline constexpr const wchar_t* kBreakLineLayer = L"PP-DX-DKXZ";
inline constexpr const wchar_t* kBreakLineApp = L"ZRDK";
inline constexpr const wchar_t* kVerticalScarp = L"竖直陡坎";
inline constexpr const wchar_t* kSlopeScarp = L"坡度陡坎";
inline constexpr const wchar_t* kScarpTop = L"坎顶";
inline constexpr const wchar_t* kScarpBottom = L"坎底";
// How far a vertical scarp's bottom line runs beside its top line.
inline constexpr double kVerticalScarpGap = 0.00001;

class CBreakLineBuilder {
public:
    bool DefineVerticalByElevations();
    bool DefineVerticalByHeight(bool topGiven);
    bool DefineSlopeByLines();
    bool DefineSlopeByGrade(bool topGiven);

    // Asks one elevation a vertex (the stored one, else the vertex's z, on
    // Enter; "A" one value for all); false on a cancel or a line that is no
    // lightweight polyline.
    bool InputVertexElevations(AcDbObjectId line, std::vector<double>& out, bool top);
    // Writes the reals (one a vertex: those beyond the line's vertex count
    // go), the layer and the mean as the polyline's elevation.
    bool StoreElevations(AcDbObjectId line, const std::vector<double>& values);
    // The kind, the role and the partner's handle on both lines.
    bool TagPair(AcDbObjectId top, AcDbObjectId bottom, int kind);
    // A copy of the source `distance` beside it, to its right when
    // `rightSide`, appended to model space.
    bool MakeNearCopy(AcDbObjectId source, AcDbObjectId& copy, bool rightSide, double distance);
    // A copy of the source through `through`, vertex by vertex at the
    // source's distance from it, appended to model space.
    bool MakeOffsetCopy(AcDbObjectId source, const AcGePoint3d& through, AcDbObjectId& copy);

private:
    // Picks a polyline until one is picked (true) or the user cancels.
    bool PickLoop(const wchar_t* prompt, AcDbObjectId& line);
    // True when `line` is a lightweight polyline; an old-style one says so.
    bool IsLightweight(AcDbObjectId line);
    // Asks the high side; true with whether it lies left of the line.
    bool HighSide(AcDbObjectId line, bool& onLeft);
};

// The dragged copy of a line: never in a drawing.
class CBreakLineEnt : public AcDbEntity {
public:
    explicit CBreakLineEnt(AcDbObjectId source) : m_source(source) {}
    ~CBreakLineEnt() override;
    bool worldDraw(AcGiWorldDraw* mode) override;

    void setBasePoint(const AcGePoint3d& point) { m_base = point; }
    void setCurrentPoint(const AcGePoint3d& point) { m_current = point; }
    const AcGePoint3d& basePoint() const { return m_base; }
    const AcGePoint3d& currentPoint() const { return m_current; }
    // The source moved by current − base, appended to model space.
    bool MakeTranslatedCopy(AcDbObjectId& copy);

private:
    AcGePoint3d m_base;
    AcGePoint3d m_current;
    AcDbObjectId m_source;
};

class CBreakLineJig : public AcEdJig {
public:
    explicit CBreakLineJig(CBreakLineEnt* entity) : m_entity(entity) {}
    ~CBreakLineJig() override;
    DragStatus sampler() override;
    bool update() override;
    AcDbEntity* entity() const override;

private:
    CBreakLineEnt* m_entity;
};

// EditBreakLine's work.
void EditBreakLine();

} // namespace cutfill

#pragma GCC visibility pop
