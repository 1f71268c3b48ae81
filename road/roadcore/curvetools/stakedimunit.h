// One stake label on the plan and the names of a road's curve points.
//
// CStakeDimUnit: a stake of a road centre line labelled in the drawing: a
// flag (short line, cross or circle) at or beside the centre line, the stake
// text and optionally the design and ground elevations, in one of the eight
// styles of CStakeDimSet (0 centred, 1 and 2 beside the centre line, 3 and 4
// off the road, 5 and 6 lead-out, 7 centred with a lead line). Every entity
// goes on the layer "VR-ZH-DIM" and carries the label's application
// ("AUTO_STK_" or "MANU_STK_" + stake code) with the style (1070), the
// continuous stake (1040) and the point name (1000); the lead line of the
// lead-out styles carries the style only.
//
// Every text reads from the bottom or the right of the sheet: a text whose
// direction would read upside down is turned by a half turn about its
// alignment point and justified from its opposite corner, so that it covers
// the same place.
//
// PPCPointDimStr: one table of curve point names ("Chinese", "English",
// "Custom") of the file PCCPointChar.xml (read and written by CStakeDim).
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/curvetools/stakedimstyle.h"

#include "db/dbid.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

#include <array>
#include <vector>

class CBrokenChain;

struct PPCPointDimStr {
    CString m_sName; // the table's name
    CString m_sQD;   // start point, "起点"
    CString m_sZD;   // end point, "终点"
    CString m_sGQD;  // common tangent point, "公切点"
    CString m_sZH;   // straight to transition, "直缓"
    CString m_sHZ;   // transition to straight, "缓直"
    CString m_sZY;   // straight to arc, "直圆"
    CString m_sYZ;   // arc to straight, "圆直"
    CString m_sYH;   // arc to transition, "圆缓"
    CString m_sHY;   // transition to arc, "缓圆"
};

// What one piece of a drawn label covers: a text's box (its characters at the
// width the host measures, as high as the text) or a flag's strip, the four
// corners counter-clockwise.
struct StakeLabelBox {
    std::array<AcGePoint3d, 4> corners;
};

class CStakeDimUnit {
public:
    static const wchar_t* const m_sLayer; // "VR-ZH-DIM"

    CStakeDimUnit() = default;
    CStakeDimUnit(const CStakeDimUnit& other) { ForOne(other); }
    CStakeDimUnit& operator=(const CStakeDimUnit& other);
    ~CStakeDimUnit() = default;
    // Stake, direction, point and both elevations zero, both texts empty.
    void InitVar();
    // Copies stake, direction, point, name, application, elevations, the
    // element, the side and the full-stake switch; the chain only when the
    // other has one. Scale, text height, reference stake and settings are
    // Dim's.
    void ForOne(const CStakeDimUnit& other);

    // Draws the label in the settings' style (a style outside 0 to 7 draws
    // nothing) at scale 1; always true.
    bool Dim(const CStakeDimSet& set, double refStake, double textHeight);
    // The boxes the label would cover if it were drawn so; nothing drawn.
    std::vector<StakeLabelBox> Footprint(const CStakeDimSet& set, double refStake, double textHeight) const;
    // Whether two boxes come closer than the gap (they overlap or lie less
    // than the gap apart).
    static bool BoxesMeet(const StakeLabelBox& a, const StakeLabelBox& b, double gap);

    // The stake text (broken-chain notation when a chain is set), with the
    // kilometre whatever the settings say when m_bFullStake is set.
    CString GetStakeDimStr() const;
    // Whether an elevation text is wanted, and that text: the design
    // elevation, then the ground elevation in parentheses.
    bool bIsBgbz() const;
    CString GetBgbzStr() const;

    // Whether the direction (mod 2π) lies in (π/2, 3π/2]: the directions the
    // readable-direction rule turns by a half turn.
    static bool AngIs23XiangXian(double angle);
    // The readable direction: in [0, π/2] or (3π/2, 2π).
    static void AngIsPi(double& angle);

    void DrawLineFlag(const AcGePoint3d& at) const;
    void DrawCrossFlag(const AcGePoint3d& at) const;
    void DrawCircle(const AcGePoint3d& at) const;
    // Tags the entity with the style, the stake and the point name.
    void SetXData(AcDbObjectId id) const;

    double m_dStake = 0;
    double m_dAng = 0;
    AcGePoint3d m_pt;
    CString m_sPointName;
    double m_dDesignElev = 0;
    double m_dGroundElev = 0;
    CString m_sAppName;
    AcDbObjectId m_idAxis;
    CBrokenChain* m_pBrokenChain = nullptr; // not owned
    double m_dScale = 1;
    double m_dTextHeight = 0;
    double m_dRefStake = 0;
    CStakeDimSet m_set;
    // The side of the centre line the styles that stand beside it (1 to 6)
    // put the label: +1 left, -1 right, 0 the style's own.
    int m_nSide = 0;
    // The stake text carries its kilometre (a road's ends).
    bool m_bFullStake = false;

private:
    bool Dim0();
    bool Dim1();
    bool Dim2();
    bool Dim3();
    bool Dim4();
    bool Dim5();
    bool Dim6();
    bool Dim7();
    // Styles 1 to 4: beside the centre line (style 1, 2) or the road edge
    // (3, 4); `side` +1 left, -1 right.
    bool DimBeside(int side, bool offRoad);
    // Styles 5 and 6.
    bool DimLeadOut(int side);
    // A text on the label's layer, tagged, turned to read from the bottom or
    // the right; null when not written (or only measured).
    AcDbObjectId Text(const CString& text, const AcGePoint3d& at, double height, int justify,
                      double rotation) const;
    // A plain line on the label's layer, tagged when `tag`.
    AcDbObjectId Line(const AcGePoint3d& from, const AcGePoint3d& to, bool tag) const;
    // A flag's strip of the width between the points.
    void AddFlag(const AcGePoint3d& from, const AcGePoint3d& to, double width) const;
    // The side a style beside the centre line takes: m_nSide when set.
    int SideOf(int styleSide) const { return m_nSide != 0 ? m_nSide : styleSide; }

    // Where the label's boxes go while it is only measured (Footprint).
    std::vector<StakeLabelBox>* m_pFootprint = nullptr;
};

#pragma GCC visibility pop
