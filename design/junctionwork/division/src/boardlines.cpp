// The interactive board-line commands.
#include "junctionwork/division/boardlines.h"

#include "junctionwork/division/boarddivide.h"
#include "junctionwork/division/boarddlg.h"
#include "junctionwork/model/crosswayset.h"

#include "roadcore/curvepub/curvejoin.h"
#include "roadcore/curvepub/curvesplit.h"
#include "roadcore/frame/texts.h"
#include "roadcore/frame/numbertext.h"

#include "drafting/cadvar.h"
#include "drafting/entcreate.h"

#include "base/format.h"
#include "db/adsdef.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "ed/arxdbg.h"
#include "ed/grdraw.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace junctionwork {
namespace {

// The base curves join end to end within this.
constexpr double kBaseJoin = 0.001;
// A base point this near the base copy takes a plain copy of it.
constexpr double kOnBaseCopy = 0.1;
// A base point this far from the picked board line is refused.
constexpr double kOffBaseLine = 1.0;
constexpr double kDefaultStep = 4.0;

void ErasedAll(AcDbObjectIdArray& ids) {
    KV::Erase(ids);
    ids.setLogicalLength(0);
}

void Joined(AcDbObjectIdArray& all, const AcDbObjectIdArray& left, const AcDbObjectIdArray& right,
            AcDbObjectId base) {
    all = left;
    all.append(right);
    all.append(base);
}

// The one curve the selected base curves join into (a new curve), or null.
AcDbCurve* JoinedCopy(const AcDbObjectIdArray& ids) {
    AcArray<void*> copies;
    for (AcDbObjectId id : ids) {
        AcDbCurve* curve = nullptr;
        if (acdbOpenObject(curve, id, AcDb::kForRead) != Acad::eOk) continue;
        if (auto* copy = AcDbCurve::cast(curve->clone())) copies.append(copy);
        curve->close();
    }
    CurvePub::CurvesCompositeToMulti(copies, kBaseJoin);
    if (copies.length() == 1) return static_cast<AcDbCurve*>(copies[0]);
    for (void* item : copies)
        delete static_cast<AcDbCurve*>(item);
    return nullptr;
}

bool IsLeftOf(AcDbObjectId curveId, const AcGePoint3d& point) {
    AcDbCurve* curve = nullptr;
    if (acdbOpenObject(curve, curveId, AcDb::kForRead) != Acad::eOk) return false;
    const bool left = CurvePub::IsLeftOfCurve(curve, point);
    curve->close();
    return left;
}

bool Name(AcDbObjectId id, ads_name& name) {
    return acdbGetAdsName(name, id) == Acad::eOk;
}

} // namespace

CString FormatBoardDistance(double distance) {
    return DL::FormatString(distance, 6);
}

bool CreateBoardsByOffset(AcDbObjectId boundary) {
    resbuf* filter = acutBuildList(RTDXF0, L"LINE,ARC,*POLYLINE", -4, L"<NOT", 8, kBoardLayer, -4, L"NOT>", 0);
    std::unique_ptr<AcDbCurve> joined;
    while (joined == nullptr) {
        ArxDbgSelSet set;
        if (set.userSelect(L"\n空选退出 / 选择板块划分平行基线(已有板块线不能作为基线):", nullptr, filter) !=
            ArxDbgSelSet::kSelected) {
            acutRelRb(filter);
            return false;
        }
        AcDbObjectIdArray ids;
        set.asArray(ids);
        joined.reset(JoinedCopy(ids));
        if (joined == nullptr) acutPrintf(L"\n所选基线不连续,请重选!");
    }
    acutRelRb(filter);
    MakeJunctionLayer(kBoardLayer, true);
    joined->setLayer(kBoardLayer);
    joined->setColorIndex(256);
    AcDbObjectId copyId;
    if (KV::Append(joined.get(), copyId) != Acad::eOk) return false;
    joined.release()->close();

    ads_point picked;
    if (acedGetPoint(nullptr, L"\n回车退出 / 点取板块划分基点:", picked) != RTNORM) return false;
    const AcGePoint3d P(picked[0], picked[1], picked[2]);
    AcDbObjectId baseId;
    {
        AcDbCurve* copy = nullptr;
        if (acdbOpenObject(copy, copyId, AcDb::kForRead) != Acad::eOk) return false;
        AcGePoint3d on;
        copy->getClosestPointTo(P, on, true);
        if (on.distanceTo(P) < kOnBaseCopy) {
            auto* second = AcDbCurve::cast(copy->clone());
            copy->close();
            if (second == nullptr || KV::Append(second, baseId) != Acad::eOk) {
                delete second;
                return false;
            }
            second->close();
        } else {
            copy->close();
            ads_name name;
            Name(copyId, name);
            acedCommand(RTSTR, L".offset", RTSTR, L"T", RTENAME, name, RT3DPOINT, picked, RTSTR, L"", 0);
            ads_name last;
            if (acdbEntLast(last) != RTNORM || acdbGetObjectId(baseId, last) != Acad::eOk || baseId == copyId)
                return false;
        }
    }
    KV::FlushAcadGraphicsQueue();
    KV::Erase(copyId);

    double distance = kDefaultStep;
    // Each mark keeps what both sides held when it was set, so that going
    // back to it gives the lines that the undo restored back to their side.
    std::vector<std::pair<AcDbObjectIdArray, AcDbObjectIdArray>> marks;
    AcDbObjectIdArray left, right;
    ads_name base;
    if (!Name(baseId, base)) return false;
    for (;;) {
        const CString prompt = L"\n回车结束 / 回退 U / 当前偏移距离为" + FormatBoardDistance(distance) +
                               L"m, 修改 G / 点示偏移方向和范围:";
        acedInitGet(0, L"U G");
        ads_point q;
        const int status = acedGetPoint(picked, prompt, q);
        if (status == RTNORM) {
            const AcGePoint3d Q(q[0], q[1], q[2]);
            AcDbObjectIdArray& side = IsLeftOf(baseId, Q) ? left : right;
            KV::UndoM();
            marks.emplace_back(left, right);
            ErasedAll(side);
            if (!OffsetToPoint(base, Q, distance, side)) break;
            continue;
        }
        if (status != RTKWORD) break;
        wchar_t word[64] = {0};
        acedGetInput(word, 64);
        if (CString(word).CompareNoCase(L"U") == 0) {
            if (marks.empty()) {
                acutPrintf(L"\n本次所有标注已被Undo!");
                continue;
            }
            KV::UndoB();
            left = marks.back().first;
            right = marks.back().second;
            marks.pop_back();
        } else if (CString(word).CompareNoCase(L"G") == 0) {
            double typed = 0;
            const CString ask = L"\n输入新的偏移距离<" + FormatBoardDistance(distance) + L">:";
            if (acedGetReal(ask, &typed) == RTNORM) distance = typed;
        }
    }
    AcDbObjectIdArray all;
    Joined(all, left, right, baseId);
    AskAutoTrim(boundary, all);
    return true;
}

bool CreateBoardsByPerpendicular(AcDbObjectId boundary) {
    resbuf* filter = acutBuildList(RTDXF0, L"LINE,ARC,*POLYLINE", 8, kBoardLayer, 0);
    AcDbObjectId baseId;
    for (;;) {
        CString keywords;
        AcGePoint3d at;
        const int picked = DL::mentsel(L"\n空选退出 / 选择已有板块线作为垂直基线:", keywords, filter, baseId, at);
        if (picked == 3) {
            acutRelRb(filter);
            return false;
        }
        if (picked == 2) break;
    }
    acutRelRb(filter);
    ads_name baseName;
    Name(baseId, baseName);
    acedRedraw(baseName, 3);
    AcGePoint3d Q;
    AcGeVector3d tangent;
    for (;;) {
        acedInitGet(RSG_NONULL, nullptr);
        ads_point p;
        if (acedGetPoint(nullptr, L"\n在基线上点取板块划分基点:", p) != RTNORM) {
            acedRedraw(baseName, 4);
            return false;
        }
        const AcGePoint3d point(p[0], p[1], p[2]);
        AcDbCurve* curve = nullptr;
        if (acdbOpenObject(curve, baseId, AcDb::kForRead) != Acad::eOk) return false;
        curve->getClosestPointTo(point, Q);
        curve->getFirstDeriv(Q, tangent);
        curve->close();
        if (Q.distanceTo(point) < kOffBaseLine) break;
        acutPrintf(L"\n基点不在所选基线上,请重新点取!");
    }
    AcGeVector3d n(-tangent.y, tangent.x, 0);
    n = n.isZeroLength() ? AcGeVector3d::kYAxis : n.normal();

    double spacing = kDefaultStep;
    double typed = 0;
    const int status = acedGetReal(L"\n输入垂直线间距<4.0>:", &typed);
    if (status == RTCAN) {
        acedRedraw(baseName, 4);
        return false;
    }
    if (status == RTNORM) spacing = typed;
    acedRedraw(baseName, 4);

    ads_point qPoint = {Q.x, Q.y, Q.z};
    double half = 0;
    for (;;) {
        ads_point w;
        const int rc = acedGetPoint(qPoint, L"\n点示垂直线半宽:", w);
        if (rc == RTNONE) continue;
        if (rc != RTNORM) return false;
        AcDbCurve* curve = nullptr;
        if (acdbOpenObject(curve, baseId, AcDb::kForRead) != Acad::eOk) return false;
        AcGePoint3d on;
        const AcGePoint3d W(w[0], w[1], w[2]);
        curve->getClosestPointTo(W, on, true);
        curve->close();
        half = std::max(on.distanceTo(W), spacing);
        break;
    }
    MakeJunctionLayer(kBoardLayer, true);
    auto* first = new AcDbLine(Q + n * half, Q - n * half);
    first->setLayer(kBoardLayer);
    first->setColorIndex(256);
    AcDbObjectId firstId;
    if (KV::Append(first, firstId) != Acad::eOk) {
        delete first;
        return false;
    }
    first->close();
    ads_name firstName;
    Name(firstId, firstName);
    AcDbObjectIdArray left, right;
    AcGePoint3d E;
    while (InputDivisionLine(Q, half, n, E)) {
        AcDbObjectIdArray& side = IsLeftOf(firstId, E) ? left : right;
        ErasedAll(side);
        if (!OffsetToPoint(firstName, E, spacing, side)) break;
    }
    AcDbObjectIdArray all;
    Joined(all, left, right, firstId);
    AskAutoTrim(boundary, all);
    return true;
}

} // namespace junctionwork
