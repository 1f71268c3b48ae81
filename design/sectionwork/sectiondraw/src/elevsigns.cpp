// Elevations marked on a drawn section: the sign blocks of the centre ground
// and of design elevations with their texts (label style 0), and the leader
// with the rotated elevation and distance texts (label style 1).
#include "sectionwork/sectiondraw/hdmdraw.h"

#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/dbbasics.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/texts.h"
#include "roadstore/roadtol.h"

#include "drafting/cadvar.h"

#include "commonkit/strtools.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ge/scale3d.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr const wchar_t* kHdmSignNames[4] = {L"kvevsign", L"kvevsign2", L"kvevsignsj", L"kvevsignsj2"};
// A board node's drawn points lie at its offset within this.
constexpr double kHdmNodeTol = 0.01;
// Paper millimetres of the distance-elevation label: the leader's start and
// its length beyond the text, the texts' offsets along and across it.
constexpr double kHdmLeaderStart = 4;
constexpr double kHdmLeaderBeyond = 8;
constexpr double kHdmLabelAlong = 6;
constexpr double kHdmLabelAcross = 1;

} // namespace

AcDbObjectId CHdmDraw::SignBlockId(SignBlock sign) {
    AcDbObjectId& cached = m_signBlocks[sign];
    if (!cached.isNull() && cached.isValid() && !cached.isErased()) return cached;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr) return AcDbObjectId::kNull;
    AcDbBlockTable* table = nullptr;
    if (db->getBlockTable(table, AcDb::kForRead) == Acad::eOk) {
        AcDbObjectId id;
        const bool has = table->getAt(kHdmSignNames[sign], id) == Acad::eOk;
        table->close();
        if (has) return cached = id;
    }
    if (g_pVorlAppInfo == nullptr) return AcDbObjectId::kNull;
    CString path;
    path.Format(L"%s\\%s.dwg", g_pVorlAppInfo->BlockFileDir(), kHdmSignNames[sign]);
    AcDbObjectId id;
    if (BlockPub::InsertBlockRecord(path.GetString(), kHdmSignNames[sign], id, db) != Acad::eOk)
        return AcDbObjectId::kNull;
    return cached = id;
}

void CHdmDraw::InsertSign(SignBlock sign, AcGePoint2d at) {
    const AcDbObjectId block = SignBlockId(sign);
    if (block.isNull()) return;
    auto* reference = new AcDbBlockReference(AcGePoint3d(at.x, at.y, 0), block);
    reference->setScaleFactors(AcGeScale3d(m_set.drawingScale / 1000.0));
    reference->setLayer(hdmlayer::kStructure);
    AddEntity(reference);
}

int CHdmDraw::DimDecimals() const {
    int decimals = road::kDefaultDecimals;
    if (!DL::GetDimPrec(decimals) || decimals < 0) decimals = road::kDefaultDecimals;
    return decimals;
}

CString CHdmDraw::ElevText(const wchar_t* prefix, double value) const {
    CString format;
    format.Format(L"%s%%.%df", prefix, DimDecimals());
    CString text;
    text.Format(format.GetString(), value);
    return text;
}

bool CHdmDraw::DrawCentreGroundSign(const Bghn::CBghData& ground, AcGePoint2d& point, bool& inverted,
                                    double datum, double clearance) {
    inverted = false;
    double first = 0, second = 0;
    const bool hasFirst = ground.GetMidElev(first, true);
    const bool hasSecond = ground.GetMidElev(second, false);
    if (!hasFirst && !hasSecond) return false;
    if (!hasFirst) first = second;
    const double e = first;
    inverted = datum - clearance > e;
    point.y += (e - datum) * m_set.yFactor;
    InsertSign(inverted ? kGroundSignDown : kGroundSign, point);
    const double offset = m_set.signOffset + m_set.signOffsetSmall;
    const AcGePoint2d at(point.x, inverted ? point.y - offset : point.y + offset);
    const AcDbObjectId label = DL::Text(ElevText(L"", e).GetString(), at, m_set.textHeight,
                                        inverted ? DL::kTopLeft : DL::kBottomLeft, 0, hdmlayer::kCentre);
    Mark(label);
    // Beside the centre line, clear of the ground and the design lines.
    ClearCentreLabel(label, point.x, inverted);
    return true;
}

void CHdmDraw::DrawElevSign(AcGePoint2d& point, double elev, bool inverted, double distance) {
    if (m_set.labelStyle == 1) {
        DrawDistElevLabel(point, elev, inverted, distance, false);
        return;
    }
    if (m_set.labelStyle != 0) return;
    InsertSign(inverted ? kDesignSignDown : kDesignSign, point);
    const double offset = m_set.signOffset + m_set.signOffsetSmall;
    point.y += inverted ? -offset : offset;
    CString before, style;
    KV::GetCADVar(L"textstyle", before);
    if (DL::GetTextStyle(style)) KV::SetCADVar(L"textstyle", style.GetString());
    Mark(DL::Text(ElevText(L"", elev).GetString(), point, m_set.textHeight,
                  inverted ? DL::kTopLeft : DL::kBottomLeft, 0, hdmlayer::kCentre));
    KV::SetCADVar(L"textstyle", before.GetString());
}

void CHdmDraw::DrawDistElevLabel(AcGePoint2d point, double elev, bool downward, double distance, bool skip) {
    if (skip || m_set.labelStyle == 0) return;
    const double mm = m_set.drawingScale / 1000.0;
    const CString elevText = ElevText(L"高程：", elev);
    const CString distText = ElevText(L"距离：", distance);
    double width = 0;
    DL::GetTextWidth(elevText.GetString(), m_set.textHeight / mm, width);
    const double sign = downward ? -1 : 1;
    AcDbObjectId leader;
    DrawLine(AcGePoint2d(point.x, point.y + sign * kHdmLeaderStart * mm),
             AcGePoint2d(point.x, point.y + sign * (width + kHdmLeaderBeyond) * mm), nullptr, leader);
    const double y = point.y + sign * kHdmLabelAlong * mm;
    const double up = std::numbers::pi / 2;
    Mark(DL::Text(elevText.GetString(), AcGePoint2d(point.x + kHdmLabelAcross * mm, y), m_set.textHeight,
                  downward ? DL::kTopRight : DL::kTopLeft, up, hdmlayer::kCentre));
    Mark(DL::Text(distText.GetString(), AcGePoint2d(point.x - kHdmLabelAcross * mm, y), m_set.textHeight,
                  downward ? DL::kBottomRight : DL::kBottomLeft, up, hdmlayer::kCentre));
}

void CHdmDraw::DrawBoardNodeSigns(const HDM::CSesData& section, AcGePoint2d base, double datum) {
    const bool onBase = m_set.formation == 1;
    for (bool left : {true, false}) {
        AcArray<AcGePoint2d> points;
        if (onBase)
            section.GetBasePtArr(base, points, left, m_set.xFactor, m_set.yFactor, false);
        else
            section.GetFacePtArr(base, points, left, m_set.xFactor, m_set.yFactor, false);
        for (int b = 0; b < section.GetBlkNum(left); ++b) {
            HDM::CNodeUnit mid, end;
            bool twoWay = false;
            const bool got = onBase ? section.GetBaseNode(b, mid, end, twoWay, left)
                                    : section.GetFaceNode(b, mid, end, twoWay, left);
            if (!got) continue;
            std::vector<AcGePoint2d> at;
            for (int i = 0; i < points.length(); ++i)
                if (KV::IsDoubleEQ(std::fabs(points[i].x - base.x), end.m_dDist * m_set.xFactor, kHdmNodeTol))
                    at.push_back(points[i]);
            if (at.size() == 1) {
                DrawElevSign(at[0], datum + end.m_dHigh, false, end.m_dDist);
            } else if (at.size() == 2) {
                const double lo = std::min(end.m_dHigh, end.m_dHighAfter);
                const double hi = std::max(end.m_dHigh, end.m_dHighAfter);
                if (m_set.labelStyle == 0) {
                    DrawElevSign(at[0], datum + hi, false, end.m_dDist);
                    DrawElevSign(at[1], datum + lo, true, end.m_dDist);
                } else {
                    DrawElevSign(at[0], datum + lo, false, end.m_dDist);
                }
            }
        }
    }
}

void CHdmDraw::DrawEdgeSigns(const HDM::CSesData& section, AcGePoint2d base, double datum, int lineKind) {
    const bool onBase = m_set.formation == 1;
    auto node = [&](bool left, int index, HDM::CNodeUnit& end) {
        HDM::CNodeUnit mid;
        bool twoWay = false;
        return onBase ? section.GetBaseNode(index, mid, end, twoWay, left)
                      : section.GetFaceNode(index, mid, end, twoWay, left);
    };
    for (bool left : {true, false}) {
        HDM::CNodeUnit end;
        if (!node(left, section.GetBlkNum(left) - 1, end)) continue;
        const double height = end.m_bCurb ? end.m_dHighAfter : end.m_dHigh;
        AcGePoint2d at(base.x + (left ? -1 : 1) * end.m_dDist * m_set.xFactor,
                       base.y + height * m_set.yFactor);
        DrawElevSign(at, datum + height, false, end.m_dDist);
    }
    HDM::CNodeUnit first;
    if (lineKind == 2 && node(true, 0, first)) {
        AcGePoint2d at(base.x - first.m_dDist * m_set.xFactor, base.y + first.m_dHigh * m_set.yFactor);
        DrawElevSign(at, datum + first.m_dHigh, false, first.m_dDist);
    } else {
        AcGePoint2d at = base;
        DrawElevSign(at, datum, false, 0);
    }
}
