// Intersection-point labels on the plan: the tangent polygon of a road's
// curves from the first curve's start over every intersection point to the
// last curve's end, a small circle and a text at each vertex ("QD" at the
// start, "ZD" at the end, prefix and running number at an intersection
// point), and on request the two tangent lines through each intersection
// point. Every label entity lies on "互通式立交标注_交点" and carries the
// handle of its curve element ("ICDIM_INTERPT_JD", 1000); the element gets
// its number ("ICDIM_INTERPT", 1070).
//
// Calling order: construct, SetDimStyle, SetQxData, optionally DelOldDim,
// then Dim; or construct, DelOldDim and RealTimeDim.
//
// CadStyle: the suite's dimension style "KvDim" and text styles by name,
// made in the working drawing when missing and never changed afterwards.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/curves/curvecollect.h"
#include "roadcore/curves/curvedata.h"

#include "db/dbid.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

inline constexpr const wchar_t* kInterPtLayer = L"互通式立交标注_交点";
// The link of a label entity to its curve element.
inline constexpr const wchar_t* kInterPtLinkApp = L"ICDIM_INTERPT_JD";
// The number written on a curve element.
inline constexpr const wchar_t* kInterPtNumberApp = L"ICDIM_INTERPT";

class CDimPCurveInterPoint {
public:
    // One vertex of the tangent polygon.
    struct Pt_Type {
        AcGePoint3d pt;
        AcDbObjectId id;       // the curve element; null when the curve has none
        bool bInterPt = false; // numbered as an intersection point
    };
    using PtArray = CArray<Pt_Type, const Pt_Type&>;

    // Text height from the drawing's scale and text height (1000 and 2.5
    // when the drawing has none).
    CDimPCurveInterPoint();

    void SetDimStyle(const wchar_t* prefix, int startNumber, bool drawTangents);
    void SetQxData(const HhQx::CurveArray& curves);
    // Labels the curves. The mode and points have no effect. False when the
    // list yields fewer than two vertices (nothing drawn).
    bool Dim(int mode, AcGePoint3d, AcGePoint3d);
    // Erases the labels linked to each curve's last element; true when one
    // was erased.
    bool DelOldDim(const HhQx::CurveArray& curves);
    // Labels the curves with prefix, first number (plus the offset) and
    // tangent switch of the project's settings; erases nothing.
    bool RealTimeDim(const HhQx::CurveArray& curves, int numberOffset, AcGePoint3d, AcGePoint3d, AcDbObjectId,
                     AcDbObjectId);

protected:
    // The vertices before the end vertex, in road order.
    void CollectInterPts(PtArray& pts);
    // The crossing of the two tangents through the points at the directions;
    // false (out unchanged) when they are parallel.
    bool CalcInterPt(double angle1, AcGePoint3d pt1, double angle2, AcGePoint3d pt2, AcGePoint3d& out);
    // Drops the vertices inside a straight run; marks real turns as
    // intersection points. First and last vertex stay.
    void CheckInterPts(PtArray& pts);
    // number −1 "QD", −2 "ZD", else prefix and number.
    void DrawInterPt(AcGePoint3d pt, int number, AcDbObjectId element, CString app);
    void WriteQxHandleToDim(AcDbObjectId element, AcDbObjectId label, CString app);
    // Erases the listed entities whose link equals the handle (case
    // ignored) and takes them off the list.
    bool DelDim(CString handle, CString app, AcDbObjectIdArray& ids);

    CString m_sPrefix;
    int m_nStartNumber = 1;
    bool m_bDrawTangents = true;
    HhQx::CurveArray m_qxArr;
    double m_dTextHeight = 2.5;
};

namespace CadStyle {
// The dimension style "KvDim", made when missing; null when the table does
// not open.
AcDbObjectId GetDimStyle();
// The text style of the name, made when missing ("txt", "hztxt", width
// 0.7); null for a null or empty name or when the table does not open.
AcDbObjectId GetTextStyleID(const wchar_t* name);
} // namespace CadStyle

#pragma GCC visibility pop
