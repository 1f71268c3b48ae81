// ic_zyy, ic_zyz, ic_yzy and ic_yyy: the three elements picked (plain lines
// and circles, or two transition curves of a drawn road with the elements
// they join), checked, the two initial transitions worked out, then the
// hand-over. Z is a straight line, Y a circle or arc. Enter or Esc at any
// prompt ends the call with nothing changed.
#include "combinations.h"
#include "handlers.h"
#include "shell.h"

#include "rampwork/curvemethod/combinationsolve.h"

#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "drafting/rbutil.h"
#include "drafting/settings.h"
#include "modulekit/rbchain.h"
#include "roadcore/curves/centreline.h"
#include "roadcore/curves/curveconstruct.h"
#include "roadcore/curves/curveformulas.h"
#include "roadcore/frame/layers.h"
#include "roadcore/frame/texts.h"
#include "roadstore/roadtol.h"

#include "hostui/hostwnd.h"

#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbsubent.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "win/msgbox.h"

#include <algorithm>
#include <vector>

namespace rampwork::shell {
namespace {

constexpr const wchar_t* kCaption = L"Tarvel提示";
constexpr const wchar_t* kSameCircle = L"\n提示：两次选择的是同一个圆,请重新选取。";
constexpr const wchar_t* kSameLine = L"\n 两次选择的是同一根直线，请重新选择。";
constexpr const wchar_t* kSecondCirclePrompt = L"\n请选择第二个弧或圆 <回车退出>";
constexpr const wchar_t* kThirdCirclePrompt = L"\n请选择第三个弧或圆 <回车退出>";
constexpr const wchar_t* kLinePrompt = L"\n请选择直线 <回车退出>";
constexpr const wchar_t* kUnreadable = L"\n提示：无法提取曲线信息，请重新选择。";
constexpr const wchar_t* kNotLineArc = L"\n提示：所选曲线不是直缓形曲线，请重新选择。";
constexpr const wchar_t* kSameCurve = L"\n提示：选中的是同一根曲线，请重新选择。";

// What each combination picks: 'Z' a line, 'Y' an arc or circle.
struct ComboRules {
    const char* shape;
    const wchar_t* firstPrompt;
    const wchar_t* firstFilter;
    const wchar_t* prompts[3]; // of elements 2 and 3 in element mode
};

const ComboRules& RulesOf(Combination combination) {
    static const ComboRules kRules[4] = {
        {"ZYY", L"\n请选择直线或第一段缓和曲线 <回车退出>:", L"*POLYLINE,LINE",
         {nullptr, kSecondCirclePrompt, kThirdCirclePrompt}},
        {"ZYZ", L"\n请选择直线或第一段缓和曲线 <回车退出>:", L"*POLYLINE,LINE",
         {nullptr, kSecondCirclePrompt, kLinePrompt}},
        {"YZY", L"\n请选择圆、圆弧或第一段缓和曲线 <回车退出>:", L"*POLYLINE,ARC,CIRCLE",
         {nullptr, kLinePrompt, kSecondCirclePrompt}},
        {"YYY", L"\n请选择圆、圆弧或第一段缓和曲线 <回车退出>:", L"*POLYLINE,ARC,CIRCLE",
         {nullptr, kSecondCirclePrompt, kThirdCirclePrompt}},
    };
    return kRules[static_cast<int>(combination)];
}

// The entities highlighted by the picks, all unhighlighted when it goes.
class Highlights {
public:
    void Add(AcDbObjectId id) {
        KV::Highlight(id, AcDbFullSubentPath(), 0);
        m_ids.push_back(id);
    }
    // Taken over from a pick that highlighted it itself.
    void Adopt(AcDbObjectId id) { m_ids.push_back(id); }
    void Remove(AcDbObjectId id) {
        const auto at = std::find(m_ids.begin(), m_ids.end(), id);
        if (at == m_ids.end()) return;
        m_ids.erase(at);
        if (std::find(m_ids.begin(), m_ids.end(), id) == m_ids.end())
            KV::Unhighlight(id, AcDbFullSubentPath(), 0);
    }
    ~Highlights() {
        for (const AcDbObjectId& id : m_ids)
            KV::Unhighlight(id, AcDbFullSubentPath(), 0);
    }

private:
    std::vector<AcDbObjectId> m_ids;
};

bool ReadLine(AcDbObjectId id, PickedElement& element) {
    AcDbLine* line = nullptr;
    if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk) return false;
    element.id = id;
    element.circle = false;
    element.start = line->startPoint();
    element.end = line->endPoint();
    line->close();
    return true;
}

bool ReadCircle(AcDbObjectId id, PickedElement& element) {
    element.id = id;
    element.circle = true;
    return HhqxGlobe::GetArcBjYx(id, element.radius, element.centre);
}

// Element mode: elements 2 and 3 by their prompts; the same entity twice is
// asked again. False when the user quits or an element cannot be read.
bool PickElements(const ComboRules& rules, PickedElement (&elements)[3], Highlights& highlights) {
    for (int i = 1; i < 3; ++i) {
        for (;;) {
            ads_name entity = {0, 0};
            ads_point pick = {0, 0, 0};
            const bool circle = rules.shape[i] == 'Y';
            if (!(circle ? HhqxGlobe::Sel_ArcORCircle(entity, pick, rules.prompts[i])
                         : HhqxGlobe::Sel_Line(entity, pick, rules.prompts[i])))
                return false;
            AcDbObjectId id;
            if (acdbGetObjectId(id, entity) != Acad::eOk) return false;
            highlights.Adopt(id);
            bool twice = false;
            for (int j = 0; j < i; ++j)
                twice = twice || (elements[j].id == id && elements[j].circle == circle);
            if (twice) {
                acutPrintf(circle ? kSameCircle : kSameLine);
                highlights.Remove(id); // still highlighted as the earlier element
                continue;
            }
            if (!(circle ? ReadCircle(id, elements[i]) : ReadLine(id, elements[i]))) return false;
            break;
        }
    }
    return true;
}

bool LineArcTransition(const PickedElement& circle, const PickedElement& line, int mode, HhQx::CQxData& curve) {
    double length = 0;
    CString message;
    if (HhqxGlobe::CalcZHQxData(circle.centre, line.start, line.end, length, circle.radius, mode, curve, message))
        return true;
    acutPrintf(L"\n%s", message.GetString());
    return false;
}

// The two initial transitions of element mode.
bool InitialTransitions(Combination combination, const PickedElement (&e)[3], HhQx::CQxData& curve1,
                        HhQx::CQxData& curve2) {
    switch (combination) {
    case Combination::kZyy:
        return LineArcTransition(e[1], e[0], 1, curve1) && ArcArcTransition(e[1], e[2], curve2);
    case Combination::kZyz:
        return LineArcTransition(e[1], e[0], 1, curve1) && LineArcTransition(e[1], e[2], -1, curve2);
    case Combination::kYzy: {
        const bool sameSide = HhqxGlobe::ArePtsSameSideOfLine(e[1].start, e[1].end, e[0].centre, e[2].centre);
        return LineArcTransition(e[0], e[1], 1, curve1) && LineArcTransition(e[2], e[1], sameSide ? -1 : 1, curve2);
    }
    case Combination::kYyy:
        return ArcArcTransition(e[0], e[1], curve1) && ArcArcTransition(e[1], e[2], curve2);
    }
    return false;
}

// ---- road mode --------------------------------------------------------

// A picked transition curve of a road and the elements it joins.
struct RoadCurve {
    AcDbObjectId id;
    HhQx::CQxData curve;
    PickedElement line, arc;      // a line–arc curve
    PickedElement startArc, endArc; // an arc–arc curve
};

const wchar_t* Ordinal(int which) {
    return which == 0 ? L"第一段" : L"第二段";
}

void PrintNotFound(const wchar_t* what, int which, const wchar_t* where) {
    acutPrintf(L"\n提示：没有搜索到与%s曲线%s相连的%s，无法继续设计，请重试。", Ordinal(which), where, what);
}

bool FindArc(const HhQx::CQxData& curve, bool atEnd, PickedElement& arc) {
    arc = PickedElement{};
    arc.circle = true;
    return HhqxGlobe::SearchQxConnectArc(curve, arc.id, arc.radius, arc.centre, atEnd);
}

// The line and the arc a line–arc curve joins, the curve turned to run from
// the line to the arc. False (printed) when one is missing: the design
// cannot go on.
bool JoinLineArc(RoadCurve& road, int which) {
    AcDbObjectId entry, exit;
    HhqxGlobe::SearchLineConnectQX(road.curve, entry, exit);
    const AcDbObjectId line = !entry.isNull() ? entry : exit;
    if (line.isNull()) {
        PrintNotFound(L"直线", which, L"");
        return false;
    }
    AcDbLine* entity = nullptr;
    const Acad::ErrorStatus es = acdbOpenObject(entity, line, AcDb::kForRead);
    if (es != Acad::eOk) {
        acutPrintf(L"\n提示：程序错误，无法继续。错误代码：%d", static_cast<int>(es));
        return false;
    }
    entity->close();
    ReadLine(line, road.line);
    if (!FindArc(road.curve, true, road.arc) && !FindArc(road.curve, false, road.arc)) {
        PrintNotFound(L"圆弧", which, L"");
        return false;
    }
    const HhQx::CQxdy& first = road.curve.m_qxdyArr[0];
    if (first.R2 > first.R1) road.curve.Reverse(); // it ran from the arc to the line
    return true;
}

// The arcs at the start and the end of an arc–arc curve.
bool JoinArcArc(RoadCurve& road, int which) {
    if (!FindArc(road.curve, false, road.startArc)) {
        PrintNotFound(L"圆弧", which, L"起点");
        return false;
    }
    if (!FindArc(road.curve, true, road.endArc)) {
        PrintNotFound(L"圆弧", which, L"终点");
        return false;
    }
    return true;
}

bool IsPolyline(const AcDbEntity* entity) {
    return entity->isKindOf(AcDbPolyline::desc()) || entity->isKindOf(AcDb2dPolyline::desc());
}

// The second road curve: picked until one fits the first; false when the
// user quits or the design cannot go on.
bool PickSecondRoadCurve(Combination combination, const RoadCurve& first, RoadCurve& second,
                         Highlights& highlights) {
    const bool wantLineArc = combination == Combination::kZyz || combination == Combination::kYzy;
    const modulekit::RbChain filter(acutBuildList(RTDXF0, L"*POLYLINE", RTNONE));
    for (;;) {
        CString keywords;
        AcGePoint3d pick;
        const int rc = DL::mentsel(L"\n请选择第二段缓和曲线 <回车退出>:", keywords, filter.get(), second.id, pick);
        if (rc == 3 || rc == 4) return false;
        if (rc != 2) {
            acutPrintf(L"\n提示：没有选中指定类型的实体，请重新选择。");
            continue;
        }
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, second.id, AcDb::kForRead) != Acad::eOk) return false;
        const bool polyline = IsPolyline(entity);
        entity->close();
        highlights.Add(second.id);
        auto refuse = [&](const wchar_t* message) {
            acutPrintf(message);
            highlights.Remove(second.id);
        };
        if (!polyline) {
            refuse(L"\n提示：选择错误，请重新选择。");
            continue;
        }
        second.curve = HhQx::CQxData();
        if (!second.curve.GetQxData(second.id, true) || second.curve.m_qxdyArr.GetSize() == 0) {
            refuse(kUnreadable);
            continue;
        }
        const bool lineArc = second.curve.nQxType == 6;
        if (wantLineArc && !lineArc) {
            refuse(kNotLineArc);
            continue;
        }
        if (!wantLineArc && lineArc) {
            refuse(combination == Combination::kZyy
                       ? L"\n提示：所选第二段曲线是直缓形曲线，请选择卵形、C型或者S型曲线。"
                       : L"\n提示：所选曲线是直缓形曲线，请选择卵形、C型或者S型曲线。");
            continue;
        }
        if (combination != Combination::kZyy &&
            KV::IsPointEQ(second.curve.m_spt, first.curve.m_spt, road::kSamePoint)) {
            refuse(kSameCurve);
            continue;
        }
        HhqxGlobe::PutCurveInView(second.curve);
        switch (combination) {
        case Combination::kZyy:
            if (!FindArc(second.curve, false, second.startArc)) {
                PrintNotFound(L"圆弧", 1, L"起点");
                return false;
            }
            if (second.startArc.id != first.arc.id) {
                refuse(L"\n提示：所选的两段曲线没有和同一个圆弧相连，请重新选择。");
                continue;
            }
            if (!FindArc(second.curve, true, second.endArc)) {
                PrintNotFound(L"圆弧", 1, L"终点");
                return false;
            }
            return true;
        case Combination::kZyz:
        case Combination::kYzy:
            if (!JoinLineArc(second, 1)) return false;
            if (combination == Combination::kZyz && second.arc.id != first.arc.id) {
                refuse(L"\n 提示：所选的两段曲线没有和同一段圆弧相连，请重新选择。");
                continue;
            }
            if (combination == Combination::kYzy && second.line.id != first.line.id) {
                refuse(L"\n提示：所选的两段曲线没有和同一段直线相连，请重新选择。");
                continue;
            }
            return true;
        case Combination::kYyy:
            if (!JoinArcArc(second, 1)) return false;
            if (second.startArc.id != first.endArc.id) {
                refuse(L"\n提示：所选的两段曲线没有和同一个圆弧相连，请重新选择。");
                continue;
            }
            return true;
        }
        return false;
    }
}

bool HasPiece(const HhQx::CQxData& curve, AcDbObjectId id) {
    for (INT_PTR i = 0; i < curve.m_qxdyArr.GetSize(); ++i)
        if (curve.m_qxdyArr[i].entId == id) return true;
    return false;
}

void AddPieces(const HhQx::CQxData& curve, AcDbObjectIdArray& pieces) {
    for (INT_PTR i = 0; i < curve.m_qxdyArr.GetSize(); ++i)
        if (!curve.m_qxdyArr[i].entId.isNull()) pieces.append(curve.m_qxdyArr[i].entId);
}

// The staked road of the first curve: its other curves, its first piece and
// start stake, and the road name of the picked curves.
void ReadRoadContext(const RoadCurve& first, const RoadCurve& second, RoadContext& road) {
    road.roadMode = true;
    AddPieces(first.curve, road.pieces);
    AddPieces(second.curve, road.pieces);
    ads_name name;
    if (acdbGetAdsName(name, first.id) != Acad::eOk) return;
    CString app = L"DOZI_*";
    if (!KV::GetEntAppName(name, app)) return;
    road.stakeApp = app;
    if (!HhQx::GetQxDataArr_DefineZh(first.id, road.curves, app) || road.curves.GetSize() == 0) return;
    if (road.curves[0].m_qxdyArr.GetSize() > 0) road.firstPiece = road.curves[0].m_qxdyArr[0].entId;
    road.startStake = road.curves[0].dStartStk;
    INT_PTR index1 = -1, index2 = -1;
    for (INT_PTR c = 0; c < road.curves.GetSize(); ++c) {
        for (const RoadCurve* picked : {&first, &second}) {
            if (!HasPiece(road.curves[c], picked->id)) continue;
            (picked == &first ? index1 : index2) = c;
            CString roadName;
            if (KV::EntGetData(picked->id, 1000, roadName, L"VORLZYXX")) road.roadName = roadName;
        }
    }
    if (index1 < 0 || index2 < 0 || index1 == index2) return;
    road.curves.RemoveAt(std::max(index1, index2));
    road.curves.RemoveAt(std::min(index1, index2));
}

// The elements of road mode from the two curves.
void RoadElements(Combination combination, const RoadCurve& first, const RoadCurve& second,
                  PickedElement (&elements)[3]) {
    switch (combination) {
    case Combination::kZyy:
        elements[0] = first.line, elements[1] = first.arc, elements[2] = second.endArc;
        break;
    case Combination::kZyz:
        elements[0] = first.line, elements[1] = first.arc, elements[2] = second.line;
        break;
    case Combination::kYzy:
        elements[0] = first.arc, elements[1] = first.line, elements[2] = second.arc;
        break;
    case Combination::kYyy:
        elements[0] = first.startArc, elements[1] = first.endArc, elements[2] = second.endArc;
        break;
    }
}

// ---- the handler ------------------------------------------------------

enum class FirstPick { kQuit, kElement, kRoad };

int RunCombination(Combination combination) {
    KV::UndoM();
    DrawingBracket bracket;
    const ComboRules& rules = RulesOf(combination);
    Highlights highlights;
    PickedElement elements[3];
    HhQx::CQxData curve1, curve2;
    RoadContext road;
    RoadCurve first, second;

    const modulekit::RbChain filter(acutBuildList(RTDXF0, rules.firstFilter, RTNONE));
    FirstPick kind = FirstPick::kQuit;
    for (;;) {
        CString keywords;
        AcGePoint3d pick;
        AcDbObjectId id;
        const int rc = DL::mentsel(rules.firstPrompt, keywords, filter.get(), id, pick);
        if (rc == 3 || rc == 4) return RTERROR;
        if (rc != 2) continue;
        AcDbCurve* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return RTERROR;
        const bool line = entity->isKindOf(AcDbLine::desc());
        const bool circle = entity->isKindOf(AcDbArc::desc()) || entity->isKindOf(AcDbCircle::desc());
        entity->close();
        highlights.Add(id);
        if (line || circle) {
            if (!(line ? ReadLine(id, elements[0]) : ReadCircle(id, elements[0]))) return RTERROR;
            kind = FirstPick::kElement;
            break;
        }
        first = RoadCurve{};
        first.id = id;
        if (!first.curve.GetQxData(id, true) || first.curve.m_qxdyArr.GetSize() == 0) {
            acutPrintf(kUnreadable);
            highlights.Remove(id);
            continue;
        }
        const bool lineArc = first.curve.nQxType == 6;
        if (combination != Combination::kYyy && !lineArc) {
            acutPrintf(kNotLineArc);
            highlights.Remove(id);
            continue;
        }
        if (combination == Combination::kYyy && lineArc) {
            acutPrintf(L"\n提示：所选曲线是直缓形曲线，请选择卵形、C型或者S型曲线。");
            highlights.Remove(id);
            continue;
        }
        kind = FirstPick::kRoad;
        break;
    }

    if (kind == FirstPick::kElement) {
        if (!PickElements(rules, elements, highlights)) return RTERROR;
        if (!HhqxGlobe::IsSamePlane(elements[0].id, elements[1].id) ||
            !HhqxGlobe::IsSamePlane(elements[0].id, elements[2].id)) {
            MessageBox(adsw_acadMainWnd(), L"所选的三个实体不在同一个平面上，无法进行设计。", kCaption, MB_ICONSTOP);
            return RTERROR;
        }
        highlights.Remove(elements[0].id);
        if (!InitialTransitions(combination, elements, curve1, curve2)) return RTERROR;
    } else {
        HhqxGlobe::PutCurveInView(first.curve);
        if (combination == Combination::kYyy ? !JoinArcArc(first, 0) : !JoinLineArc(first, 0)) return RTERROR;
        if (!PickSecondRoadCurve(combination, first, second, highlights)) return RTERROR;
        RoadElements(combination, first, second, elements);
        ReadRoadContext(first, second, road);
        curve1 = first.curve;
        curve2 = second.curve;
    }
    return HandOverCombination(combination, elements, curve1, curve2, road);
}

} // namespace

char ArcArcKind(const AcGePoint3d& centre1, double radius1, const AcGePoint3d& centre2, double radius2) {
    switch (curvemethod::CirclePosition(centre1, radius1, centre2, radius2)) {
    case curvemethod::CirclePair::kApart:
        return 'S';
    case curvemethod::CirclePair::kNested:
        return 'L';
    default:
        return 'C';
    }
}

bool ArcArcTransition(const PickedElement& circle1, const PickedElement& circle2, HhQx::CQxData& curve) {
    CString message;
    bool done = false;
    switch (ArcArcKind(circle1.centre, circle1.radius, circle2.centre, circle2.radius)) {
    case 'S':
        done = HhqxGlobe::CalcYYSQxData(circle1.centre, circle2.centre, circle1.radius, circle2.radius, 1.0, 0, 1,
                                        curve, message, false);
        break;
    case 'L': {
        double A = 0;
        done = HhqxGlobe::CalcYYLQxData(circle1.centre, circle2.centre, circle1.radius, circle2.radius, A, 1, curve,
                                        message, false);
        break;
    }
    default:
        done = HhqxGlobe::CalcYYCQxData(circle1.centre, circle2.centre, circle1.radius, circle2.radius, 1.0, 0, 1,
                                        curve, message, false);
        break;
    }
    if (!done) acutPrintf(L"\n%s", message.GetString());
    return done;
}

int ZyyFn() {
    return RunCombination(Combination::kZyy);
}

int ZyzFn() {
    return RunCombination(Combination::kZyz);
}

int YzyFn() {
    return RunCombination(Combination::kYzy);
}

int YyyFn() {
    return RunCombination(Combination::kYyy);
}

} // namespace rampwork::shell
