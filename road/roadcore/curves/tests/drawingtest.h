// What the tests of curves in the drawing share: a drawing with the
// centre-line layer, curves read from IP file rows or laid out from
// elements, drawn there and tagged.
#pragma once

#include "alignfiletest.h"
#include "curvefixture.h"

#include "roadcore/curves/curvedata.h"
#include "roadcore/curves/curvedrawing.h"
#include "roadcore/curves/ipreader.h"

#include "drafting/oxdata.h"
#include "drafting/rbutil.h"

#include "db/dbents.h"
#include "db/dbmain.h"

#include <string>
#include <vector>

namespace curvetest {

inline constexpr double kInf = 1e8;

// The IP file rows of a curve between a start and an end straight.
inline CStringArray Alignment(const Offset& o, const std::vector<std::wstring>& rows, double endX,
                              double endY) {
    CStringArray lines = Lines({L"VORL71&K", L"-1 " + YX(o, 0, 0) + L" 100"});
    for (const std::wstring& row : rows)
        lines.Add(row.c_str());
    lines.Add((L"-2 " + YX(o, endX, endY)).c_str());
    return lines;
}

class CurvesInDrawing : public framecurves::CurveDrawingTest {
protected:
    void SetUp() override {
        framecurves::CurveDrawingTest::SetUp();
        AddLayer(L"Axis");
    }

    // The records of the rows (start straight, curves, end straight).
    static Curves Read(const CStringArray& lines) {
        Curves curves;
        CString code;
        EXPECT_TRUE(HhQx::ReadJdFile(lines, curves, true, code));
        return curves;
    }

    // A curve laid out from elements (type, R1, R2, length) from the point
    // in the direction, turning `turn`; not drawn.
    struct Piece {
        int type;
        double r1, r2, length;
    };
    static HhQx::CQxData Laid(const AcGePoint3d& start, double direction, int turn, std::vector<Piece> pieces,
                              int kind) {
        HhQx::CQxData curve;
        curve.m_spt = start;
        curve.dAng0 = direction;
        curve.k = turn;
        curve.nQxType = kind;
        curve.nJdType = 1;
        AcGePoint3d at = start;
        double heading = direction;
        for (size_t i = 0; i < pieces.size(); ++i) {
            const Piece& p = pieces[i];
            const int index = pieces.size() == 1 ? -1 : i + 1 == pieces.size() ? -2 : static_cast<int>(i) + 1;
            HhQx::CQxdy element(index, p.type, p.r1, p.r2, p.length, HhQx::Length, at, heading, turn);
            heading = element.CalcEndPt(at, heading, turn);
            at = element.ept;
            curve.m_qxdyArr.Add(element);
        }
        curve.m_ept = at;
        return curve;
    }

    // Draws the curve on "Axis" and tags it under a new number.
    static void DrawAndTag(HhQx::CQxData& curve) {
        curve.Draw(L"Axis", false);
        EXPECT_TRUE(curve.WriteExtendData(true, CString()));
    }

    // The curve application on the entity ("" without one).
    static CString CurveApp(AcDbObjectId id) {
        ads_name name;
        Name(id, name);
        CString app = HhQx::kCurveAppPattern;
        if (!KV::GetEntAppName(name, app)) app.Empty();
        return app;
    }

    // The values of the group code under the application on the entity.
    static int CountItems(AcDbObjectId id, const wchar_t* app, short code) {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
        if (entity.openStatus() != Acad::eOk) return -1;
        resbuf* data = entity->xData(app);
        int count = 0;
        for (resbuf* rb = data; rb; rb = rb->rbnext)
            count += rb->restype == code ? 1 : 0;
        acutRelRb(data);
        return count;
    }
};

} // namespace curvetest
