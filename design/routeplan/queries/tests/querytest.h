// What the curve query tests share: a drawing with the centre-line layer,
// roads laid out from IP file rows at survey coordinates, drawn, tagged and
// staked, the query functions registered for LISP, and LISP results read
// back as trees.
#pragma once

#include "routeplan/queries/querylisp.h"

#include "roadcore/curves/curvedata.h"
#include "roadcore/curves/ipreader.h"
#include "roadcore/frame/drawsettings.h"

#include "testkit/drawing.h"

#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "mfc/collections.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace querytest {

inline constexpr double kEast = 500000.25;
inline constexpr double kNorth = 3000000.75;

using Curves = CArray<HhQx::CQxData, const HhQx::CQxData&>;

// "Y X" of the point (x, y) from the survey offset.
inline std::wstring YX(double x, double y) {
    CString t;
    t.Format(L"%.6f %.6f", kNorth + y, kEast + x);
    return t.GetString();
}

inline AcGePoint3d At(double x, double y) {
    return AcGePoint3d(kEast + x, kNorth + y, 0);
}

// A LISP value: a number, a text, a point, nil or a list.
struct Value {
    int type = RTNIL; // RTNIL, RTREAL (ints too), RTSTR, RTPOINT, RTLB for a list
    double number = 0;
    std::wstring text;
    AcGePoint3d point;
    std::vector<Value> items;
    const Value& operator[](size_t i) const { return items.at(i); }
    bool IsNil() const { return type == RTNIL || (type == RTLB && items.empty()); }
};

inline Value Parse(const resbuf*& rb) {
    Value v;
    if (rb == nullptr) return v;
    switch (rb->restype) {
    case RTLB:
        v.type = RTLB;
        rb = rb->rbnext;
        while (rb != nullptr && rb->restype != RTLE)
            v.items.push_back(Parse(rb));
        if (rb != nullptr) rb = rb->rbnext;
        return v;
    case RTREAL:
        v.type = RTREAL;
        v.number = rb->resval.rreal;
        break;
    case RTSHORT:
        v.type = RTREAL;
        v.number = rb->resval.rint;
        break;
    case RTLONG:
        v.type = RTREAL;
        v.number = rb->resval.rlong;
        break;
    case RTSTR:
        v.type = RTSTR;
        v.text = rb->resval.rstring;
        break;
    case RTPOINT:
    case RT3DPOINT: {
        // A list of two or three reals reads back as a point: its items are
        // the reals.
        v.type = RTPOINT;
        v.point = AcGePoint3d(rb->resval.rpoint[0], rb->resval.rpoint[1], 0);
        for (int i = 0; i < (rb->restype == RTPOINT ? 2 : 3); ++i) {
            Value n;
            n.type = RTREAL;
            n.number = rb->resval.rpoint[i];
            v.items.push_back(n);
        }
        break;
    }
    default:
        break;
    }
    rb = rb->rbnext;
    return v;
}

class QueryTest : public suitetest::DrawingTest {
protected:
    void SetUp() override {
        suitetest::DrawingTest::SetUp();
        AcDbLayerTable* layers = nullptr;
        ASSERT_EQ(Db()->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
        auto* layer = new AcDbLayerTableRecord();
        layer->setName(L"Axis");
        EXPECT_EQ(layers->add(layer), Acad::eOk);
        layer->close();
        layers->close();
        DL::SetDimPrec(3);
        const struct {
            const wchar_t* name;
            int (*handler)();
        } functions[] = {{L"getqxcs", GetQxcsFn},
                         {L"routeplan_getqxjd", GetQxjdFn},
                         {L"get_pqxtzd", GetPqxtzdFn},
                         {L"pqxb_list", PqxbListFn}};
        short code = kFirstCode;
        for (const auto& f : functions) {
            ASSERT_EQ(acedDefun(f.name, code), RTNORM);
            ASSERT_EQ(acedRegFunc(f.handler, code), RTNORM);
            ++code;
        }
    }
    void TearDown() override {
        for (short code = kFirstCode; code < kFirstCode + 4; ++code)
            acedRegFunc(nullptr, code);
        suitetest::DrawingTest::TearDown();
    }

    // The records of IP rows between a start row at (0, 0) with stake 0
    // and an end row.
    static Curves Road(const std::vector<std::wstring>& rows, double endX, double endY) {
        CStringArray lines;
        lines.Add(L"VORL80&K");
        lines.Add((L"-1 " + YX(0, 0) + L" 0").c_str());
        for (const std::wstring& row : rows)
            lines.Add(row.c_str());
        lines.Add((L"-2 " + YX(endX, endY)).c_str());
        Curves curves;
        CString code;
        EXPECT_TRUE(HhQx::ReadJdFile(lines, curves, true, code));
        return curves;
    }

    // Draws the records on "Axis", tags the curves and stakes every entity
    // under "DOZI_" and the code.
    static void Draw(Curves& curves, const wchar_t* code = L"K") {
        CString app;
        app.Format(L"DOZI_%s", code);
        for (INT_PTR i = 0; i < curves.GetSize(); ++i) {
            curves[i].Draw(L"Axis", false);
            if (curves[i].nQxType != 0) {
                EXPECT_TRUE(curves[i].WriteExtendData(true, CString()));
            }
            double end = 0;
            EXPECT_TRUE(curves[i].WriteStakeData(app, curves[i].dStartStk, end, 1));
        }
    }

    // The value of the LISP expression, through a variable.
    Value Call(const std::wstring& expression) {
        std::wstring printed, error;
        suitetest::EvalLisp(L"(setq qt_result nil)", &printed, &error);
        suitetest::EvalLisp(L"(setq qt_result " + expression + L")", &printed, &error);
        resbuf* rb = nullptr;
        Value v;
        if (acedGetSym(L"qt_result", &rb) == RTNORM && rb != nullptr) {
            const resbuf* at = rb;
            v = Parse(at);
        }
        acutRelRb(rb);
        return v;
    }

    // The entity as the LISP variable e.
    static void SetEntity(AcDbObjectId id, const wchar_t* name = L"e") {
        resbuf rb{};
        rb.restype = RTENAME;
        ASSERT_EQ(acdbGetAdsName(rb.resval.rlname, id), Acad::eOk);
        ASSERT_EQ(acedPutSym(name, &rb), RTNORM);
    }

    static constexpr short kFirstCode = 7540;
};

} // namespace querytest
