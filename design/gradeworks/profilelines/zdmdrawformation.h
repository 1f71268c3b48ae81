// The structures drawer of the profile: bridges, separated crossings,
// interchanges, culverts and passages of a road's composite data drawn into
// a profile sheet on "纵断_构造物" (each with its span and stake label), and
// the marks of the roads joined at the design's start and end on
// "纵断_标注". The profile drawing owns one per run; LISP works the
// module's one (StructuresDrawer).
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/frame/stakedimtext.h"
#include "roadcore/sectiondata/groundline.h"
#include "roadcore/sectiondata/profiledata.h"
#include "roadstore/zddata.h"

#include "db/dbid.h"
#include "ge/gearrays.h"
#include "ge/point3d.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

class AcDbEntity;
class CBrokenChain;

namespace gradeworks {

inline constexpr const wchar_t* kStructuresLayer = L"纵断_构造物";
inline constexpr const wchar_t* kProfileNotesLayer = L"纵断_标注";

class CZdmDrawFormation {
public:
    CZdmDrawFormation() = default;
    // Copies the base point, range, scales, ruler bottom, both elevation
    // files and the structures; the target keeps its layer, colours, ruler
    // height, design range, scale factor, text height, joins, stake label
    // settings, broken chain and design line.
    CZdmDrawFormation(const CZdmDrawFormation& other);
    CZdmDrawFormation& operator=(const CZdmDrawFormation& other);
    virtual ~CZdmDrawFormation() = default;

    // The design elevations: false (nothing taken) when the file does not
    // read or holds no grade point; the design range becomes the first and
    // last grade point's stakes. Read with m_pBrokenChain.
    bool SetDesignFile(const ZDM::CZdmSjgFile& design);
    bool ReadDesignFile(const CString& path);
    bool SetGroundFile(const ZDM::CZdmZrgFile& ground);
    // False when the file does not read.
    bool ReadGroundFile(const CString& path);
    void SetFormationData(const CArray<ZDM::FormationData, const ZDM::FormationData&>& structures,
                          const CArray<ZDM::JoinData, const ZDM::JoinData&>& joins);
    // Drawing units per metre of stake and of elevation.
    void SetScale(double horizontal, double vertical);
    void SetStakeRange(double start, double end);
    void SetRulerBottom(double elevation);
    // The drawing position of (range start, ruler bottom).
    void SetBasePoint(const AcGePoint3d& point);
    // The sheet's design line the decks follow (the null id: the polyline
    // on "纵断_设计线" at a bridge's start is looked for).
    void SetDesignLine(AcDbObjectId line) { m_designLine = line; }

    // The sheet's structures and join marks; the ids made are appended. True
    // when at least one structure record was taken.
    bool Draw(AcDbObjectIdArray& ids);

    double m_dRulerHeight = 0;             // metres
    const CBrokenChain* m_pBrokenChain = nullptr; // not owned; none from LISP

private:
    struct Spans;
    enum class Source { kDesign, kGround };
    // The profile point of the stake (clamped to the range); false when the
    // elevation cannot be had.
    bool ProfilePoint(double stake, Source source, AcGePoint3d& point) const;
    double X(double stake) const;
    double Y(double elevation) const;
    AcDbObjectId Add(AcDbEntity* entity, unsigned short colour, AcDbObjectIdArray& ids) const;
    void AddLine(const AcGePoint3d& from, const AcGePoint3d& to, AcDbObjectIdArray& ids) const;
    void AddPolyline(const AcGePoint3dArray& points, unsigned short colour, AcDbObjectIdArray& ids) const;
    void AddEllipse(const AcGePoint3d& centre, double halfX, double halfY, AcDbObjectIdArray& ids) const;
    void DrawJoinMarks(AcDbObjectIdArray& ids) const;
    void DrawJoinMark(const ZDM::JoinData& join, bool atStart, AcDbObjectIdArray& ids) const;
    bool Takes(double start, double end) const;
    void DrawStructure(const ZDM::FormationData& record, const Spans& spans, AcDbObjectIdArray& ids) const;
    void DrawBridge(const ZDM::FormationData& record, const Spans& spans, bool singlePiers,
                    AcDbObjectIdArray& ids) const;
    bool FindDesignLine(const AcGePoint3d& at, AcDbObjectId& line) const;
    void DrawPier(double stake, double depth, AcDbObjectIdArray& ids) const;
    void DrawCrossing(const ZDM::FormationData& record, const Spans& spans, AcDbObjectIdArray& ids) const;
    void DrawCulvert(const ZDM::FormationData& record, const Spans& spans, AcDbObjectIdArray& ids) const;
    void DrawLabel(const ZDM::FormationData& record, double offset, AcDbObjectIdArray& ids) const;
    bool InLabelRange(double stake) const;

    CString m_strLayer = kStructuresLayer;
    unsigned short m_nColour = 4;
    unsigned short m_nLeaderColour = 5;
    unsigned short m_nTextColour = 1;
    AcGePoint3d m_ptBase;
    double m_dStartStake = 0;
    double m_dEndStake = 0;
    double m_dDesignStart = 0;
    double m_dDesignEnd = 0;
    double m_dHScale = 1;
    double m_dVScale = 1;
    double m_dK = 1;
    double m_dRulerBottom = 0;
    double m_dTextHeight = 0;
    ZDM::CZdmSjgFile m_design;
    ZDM::CZdmZrgFile m_ground;
    CArray<ZDM::FormationData, const ZDM::FormationData&> m_structures;
    CArray<ZDM::JoinData, const ZDM::JoinData&> m_joins;
    CStakeDimBaseSet m_StakeDimSet;
    AcDbObjectId m_designLine;
};

// The module's drawer that LISP works, and its steps: made afresh (every
// member), the two elevation files read, the composite data's structures
// and joins taken, the scales, the sheet's placement, the drawing.
CZdmDrawFormation& StructuresDrawer();
void ResetStructuresDrawer();
bool ReadStructuresGround(const CString& path);
bool ReadStructuresDesign(const CString& path);
void SetStructuresData(const ZDM::CXMLReadDZGZ& data);
void SetStructuresScale(double horizontal, double vertical);
void PlaceStructures(const AcGePoint3d& base, double rulerBottom, double startStake, double endStake,
                     double rulerHeight);
bool DrawStructures(AcDbObjectIdArray& ids);

} // namespace gradeworks

#pragma GCC visibility pop
