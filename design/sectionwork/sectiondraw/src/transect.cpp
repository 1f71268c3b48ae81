// One stake's cross-section: the centre line (the key entity) with the job
// record, the design elevation, the elements in their order and the section
// lines record; the ground record of a stake found or interpolated.
#include "sectionwork/sectiondraw/hdmdraw.h"

#include "sectionwork/calc/sectionutil.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/sectiondata/hdmfile.h"
#include "roadcore/sectiondata/sesassembly.h"

#include "dbframe/appxdata.h"
#include "dbframe/dbutil.h"
#include "dbframe/messages.h"
#include "drafting/entcreate.h"

#include "commonkit/debugtrace.h"
#include "commonkit/message.h"

#include "db/dbents.h"
#include "db/dbmain.h"

#include <algorithm>
#include <cmath>

namespace {

// The mark of a stake without design elevation.
constexpr double kHdmNoElev = 9999;

} // namespace

bool CHdmDraw::GetNearestHdr(double stake, const HDM::CHdrDataArray& list, HDM::CHdrData& out) const {
    const int at = HDM::FindHdrData(list, stake);
    if (at < 0) {
        DebugPrintf(L"\n Unexpect get hdr data at Get NearestHdr: %f", stake);
        return false;
    }
    out = list[at];
    return true;
}

bool CHdmDraw::GetNearestEwk(double stake, const HDM::CEwkDataArray& list, HDM::CEwkData& out) const {
    const int at = HDM::FindEwkData(list, stake);
    if (at < 0) {
        DebugPrintf(L"\n Unexpect get ewk data at Get NearestEwk: %f", stake);
        return false;
    }
    out = list[at];
    return true;
}

bool CHdmDraw::FindOrInsertGround(double stake, int& index, bool& inserted) {
    inserted = false;
    index = -1;
    Bghn::BghArray& ground = elevTotal.m_groundSections;
    INT_PTR after = -1;
    for (INT_PTR i = 0; i < ground.GetSize(); ++i) {
        if (std::fabs(ground[i].m_dZh - stake) < road::kSameStake) {
            index = static_cast<int>(i);
            return true;
        }
        if (ground[i].m_dZh < stake) after = i;
    }
    if (after < 0) return false;
    Bghn::CBghData record(stake);
    if (!elevTotal.GetBgnData(stake, record)) return false;
    record.m_dZh = stake;
    ground.InsertAt(after + 1, record);
    index = static_cast<int>(after + 1);
    inserted = true;
    return true;
}

bool CHdmDraw::CentreDesignElev(double stake, double& elev, double& designElev, double& roadBedElev,
                                HDM::CSesData& section, int& lineKind) const {
    designElev = kHdmNoElev;
    if (!elevTotal.m_designElev.ZdmCalSjElev(stake, designElev, false)) designElev = kHdmNoElev;
    if (IsNoElev(designElev)) return false;
    designElev += elevTotal.m_designElev.ZdmCalDeltaY(stake);
    if (HDM::CHdmDataFile::FindSesData(elevTotal.m_designSections, section, stake) == -1) {
        DebugPrintf(L"\n Unexpect find ses data failed...");
        return false;
    }
    HDM::FindCgData(section, elevTotal.m_superelevation);
    double widenLeft = 0, widenRight = 0;
    HDM::FindJkData(section, elevTotal.m_nWidenKind, elevTotal.m_widening, widenLeft, widenRight);
    lineKind = 0;
    HDM::CalSupDesignLinePos(elevTotal.m_nDesignLinePos, elevTotal.m_superelevation, section, lineKind);
    double reference = designElev;
    if (lineKind == 11) reference += widenLeft;
    if (lineKind == 12) reference += widenRight;
    roadBedElev = reference;
    if (m_set.heightWithPavement == 1) HDM::Cal_LJ_SJBG(reference, roadBedElev, lineKind, 0, section);
    elev = reference;
    HDM::CalAixsSJBGFromDesignLine(elev, lineKind, elevTotal.m_nOnCentralDivider, section);
    return true;
}

bool CHdmDraw::DrawTransect(AcGePoint2d point, int index, HDM::CSesData& section, bool boardSize,
                            AcDbObjectId& key) {
    if (index < 0 || index >= elevTotal.m_groundSections.GetSize()) return false;
    const Bghn::CBghData ground = elevTotal.m_groundSections[index];
    const double stake = ground.m_dZh;
    m_lastStake = stake;
    HDM::CHdrData result;
    HDM::CEwkData ewk;
    if (!GetNearestHdr(stake, results, result) || !GetNearestEwk(stake, earthwork, ewk)) {
        DebugPrintf(L"\n Unexpect find hdr or ewk data failed...:%s",
                    chain.GetBCStake(stake, true).GetString());
        return false;
    }
    // A stake without design elevation or section draws nothing.
    double elev = 0, designElev = 0, roadBedElev = 0;
    int lineKind = 0;
    HDM::CSesData atStake;
    if (!CentreDesignElev(stake, elev, designElev, roadBedElev, atStake, lineKind)) return false;

    m_sectionMembers.setLogicalLength(0);
    const double h = m_set.halfCentreLength;
    auto* centre = new AcDbLine(AcGePoint3d(point.x, point.y - h, 0), AcGePoint3d(point.x, point.y + h, 0));
    centre->setLayer(hdmlayer::kCentre);
    AcDbObjectId centreId;
    if (Tarvel::addToCurrentSpaceAndClose(centre, centreId) != Acad::eOk) {
        delete centre;
        return false;
    }
    m_key = centreId;
    m_job.entityIds.append(centreId);
    m_lastKey = centreId;
    if (!WriteJobRecord(centreId, m_job)) {
        EraseCurrentSection();
        return false;
    }

    AcDbObjectId formation[2], slope[2], groundLine[2], thinned[2];
    DrawDesignLines(atStake, point, lineKind, elev, formation[0], formation[1]);
    if (m_set.allBoardNodes == 1) DrawBoardNodeSigns(atStake, point, elev);
    AcGePoint3d leftEnd(point.x, point.y, 0), rightEnd(point.x, point.y, 0), first;
    DrawSlopes(atStake, result, point.x, point.y, elev, leftEnd, rightEnd, slope[0], slope[1], 0, first);
    DrawGroundLine(ground, point, elev, leftEnd, rightEnd, 0, groundLine[0], groundLine[1], false);
    Bghn::CBghData benched = ground;
    int replacedAt = 0;
    if (benched.AddHthnData(soilReplacement, replacedAt))
        DrawGroundLine(benched, point, elev, leftEnd, rightEnd, 1, thinned[0], thinned[1], true);

    // The section lines: the stake code, the six lines, the stake, the
    // centre ground and the scales.
    double mid1 = 0, mid2 = 0;
    const bool hasFirst = ground.GetMidElev(mid1, true);
    const bool hasSecond = ground.GetMidElev(mid2, false);
    if (!hasFirst && !hasSecond) {
        CString text = L"数据错误:\n\n找不到桩号";
        text += DL::SetBCStakePrec(chain.GetBCStake(stake, true), -1, false);
        text += L"的数据\n请检查横断面自然标高数据文件(*.bghn)中该桩数据!";
        KV::MsgOk(nullptr, text.GetString());
        EraseCurrentSection();
        return false;
    }
    if (!hasFirst) mid1 = mid2;
    if (!hasSecond) mid2 = mid1;
    {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, centreId, AcDb::kForWrite) != Acad::eOk) {
            EraseCurrentSection();
            return false;
        }
        Tarvel::CAppXdata lines(kHdmLinesApp, entity->database());
        lines.setStringAt(1000, stakeCode.GetString(), 0);
        const AcDbObjectId order[6] = {slope[0], formation[0], groundLine[0],
                                       slope[1], formation[1], groundLine[1]};
        for (int i = 0; i < 6; ++i)
            lines.setStringAt(1005, Tarvel::objIdToHandleStr(order[i]).GetString(), i);
        double centreGround = ground.m_dMidElev1;
        if (ground.m_bHasMidElev2 && ground.m_dMidElev2 < centreGround) centreGround = ground.m_dMidElev2;
        lines.setRealAt(1040, stake, 0);
        lines.setRealAt(1040, centreGround, 1);
        lines.setIntegerAt(1070, m_set.xScale, 0);
        lines.setIntegerAt(1070, m_set.yScale, 1);
        lines.setIntegerAt(1070, m_set.drawingScale, 2);
        const bool written = lines.setXdata(entity) == Acad::eOk;
        entity->close();
        if (!written) {
            EraseCurrentSection();
            return false;
        }
    }
    // Label style 1: distance and elevation where each side's slope meets
    // its ground line (a side without either line has none).
    if (m_set.labelStyle == 1) {
        for (int side = 0; side < 2; ++side) {
            if (slope[side].isNull() || groundLine[side].isNull()) continue;
            AcDbPolyline* slopeLine = nullptr;
            AcDbPolyline* groundPoly = nullptr;
            if (acdbOpenObject(slopeLine, slope[side], AcDb::kForRead) != Acad::eOk) {
                EraseCurrentSection();
                return false;
            }
            if (acdbOpenObject(groundPoly, groundLine[side], AcDb::kForRead) != Acad::eOk) {
                slopeLine->close();
                EraseCurrentSection();
                return false;
            }
            AcGePoint3dArray meets;
            slopeLine->intersectWith(groundPoly, AcDb::kOnBothOperands, meets);
            AcGePoint3d start;
            slopeLine->getStartPoint(start);
            groundPoly->close();
            slopeLine->close();
            if (meets.isEmpty() || meets[0].isEqualTo(start)) continue;
            const double distance = (point.x - meets[0].x) * m_set.xScale / m_set.drawingScale;
            const double at = elev + (meets[0].y - point.y) * m_set.yScale / m_set.drawingScale;
            DrawDistElevLabel(AcGePoint2d(meets[0].x, meets[0].y), at, false, distance, false);
        }
    }

    // The centre ground's sign clears the pavement of the innermost boards.
    double clearance = 0;
    for (const HDM::CBlkDataArray* boards : {&atStake.m_LeftBlkArr, &atStake.m_RightBlkArr})
        if (!boards->IsEmpty()) clearance = std::max(clearance, (*boards)[0].m_dThick);
    AcGePoint2d sign = point;
    bool inverted = false;
    if (!DrawCentreGroundSign(ground, sign, inverted, elev, clearance)) {
        EraseCurrentSection();
        return false;
    }
    if (m_set.edgeElev == 1 && m_set.allBoardNodes == 0) DrawEdgeSigns(atStake, point, elev, lineKind);

    DrawBenching(benched, groundLine[0], groundLine[1], slope[0], slope[1], formation[0], formation[1], ewk);

    // The text block under the section, below the centre ground's sign and
    // the replaced soil.
    const double leftWidth = (point.x - leftEnd.x) / m_set.xFactor;
    const double rightWidth = (rightEnd.x - point.x) / m_set.xFactor;
    double replacedThick = 0;
    int secondThick = -1;
    const int thickAt = HDM::FindHthnData(soilReplacement, stake, secondThick);
    if (thickAt >= 0) soilReplacement[thickAt].GetMaxThick(replacedThick);
    const double below = std::max(m_set.signOffset + m_set.signOffsetSmall + m_set.textHeight,
                                  std::fabs(replacedThick) * m_set.yFactor);
    const double anchorY = sign.y - below - m_set.labelSpacing;
    // In a cut the centre ground stands above the section: the block goes
    // under the section's lowest line below it, as in a fill.
    const int blockFrom = m_sectionMembers.length();
    if (m_set.textBlockStyle == 0)
        DrawSectionTexts(ewk, atStake, point.x, anchorY, designElev, roadBedElev, mid1, leftWidth, rightWidth,
                         centreId);
    else
        DrawSectionTexts2(ewk, atStake, point.x, anchorY, designElev, roadBedElev, mid1, leftWidth,
                          rightWidth, centreId);
    LowerBelowSection(blockFrom, anchorY);

    if (m_set.boardGrade == 1 || m_set.boardGrade == 2) DrawBoardSlopeLabels(point, atStake);
    section = atStake;
    if (boardSize) {
        const double cut = std::max(0.0, std::max(mid1, mid2) - elev);
        DrawBoardDims(atStake, AcGePoint3d(point.x, point.y + cut * m_set.yFactor + 1.5 * h, 0));
    }
    key = centreId;
    m_key = AcDbObjectId::kNull;
    KV::FlushAcadGraphicsQueue();
    return true;
}
