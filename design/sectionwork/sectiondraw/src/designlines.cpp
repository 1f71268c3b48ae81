// The shared element makers of a drawn section (lines, polylines, texts,
// the group entry) and its design lines: surface, formation, extension
// lines and the dividers of the pavement structure.
#include "sectionwork/sectiondraw/hdmdraw.h"

#include "roadcore/frame/texts.h"
#include "roadcore/sectiondata/groupmark.h"

#include "dbframe/dbutil.h"
#include "drafting/settings.h"

#include "commonkit/debugtrace.h"
#include "commonkit/strtools.h"

#include "db/dbents.h"
#include "db/dbmain.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Steps and rises of the design lines below this are none.
constexpr double kHdmStepTol = 0.0001;
// A surface point and its formation partner stand on one vertical within this.
constexpr double kHdmDividerTol = 0.01;
// Colour index of the layer's colour.
constexpr int kHdmByLayer = 256;

} // namespace

void CHdmDraw::Mark(AcDbObjectId entity, int kind) {
    if (entity.isNull()) return;
    m_sectionMembers.append(entity);
    if (!m_key.isNull()) HDM::MarkGroupGUID(m_key, stakeCode.GetString(), entity, kind);
}

AcDbObjectId CHdmDraw::AddEntity(AcDbEntity* entity, int kind) {
    AcDbObjectId id;
    if (Tarvel::addToCurrentSpaceAndClose(entity, id) != Acad::eOk) {
        delete entity;
        return AcDbObjectId::kNull;
    }
    Mark(id, kind);
    return id;
}

AcDbObjectId CHdmDraw::Label(const CString& text, AcGePoint2d point, int justify, double rotation) {
    const AcDbObjectId id =
        DL::Text(text.GetString(), point, m_set.textHeight, static_cast<DL::Justify>(justify), rotation);
    Mark(id);
    return id;
}

void CHdmDraw::EraseCurrentSection() {
    for (int i = m_sectionMembers.length() - 1; i >= 0; --i) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, m_sectionMembers[i], AcDb::kForWrite) != Acad::eOk) continue;
        entity->erase();
        entity->close();
    }
    m_sectionMembers.setLogicalLength(0);
    if (m_key.isNull()) return;
    AcDbEntity* key = nullptr;
    if (acdbOpenObject(key, m_key, AcDb::kForWrite) == Acad::eOk) {
        key->erase();
        key->close();
    }
    const int at = m_job.entityIds.findFrom(m_key);
    if (at >= 0) m_job.entityIds.removeAt(at);
    if (m_lastKey == m_key) m_lastKey = AcDbObjectId::kNull;
    m_key = AcDbObjectId::kNull;
}

void CHdmDraw::DrawLine(AcGePoint2d p1, AcGePoint2d p2, const wchar_t* layer, AcDbObjectId& id) {
    if (KV::IsPointEQ(p1, p2, -1.0)) return;
    auto* line = new AcDbLine(AcGePoint3d(p1.x, p1.y, 0), AcGePoint3d(p2.x, p2.y, 0));
    if (layer != nullptr) line->setLayer(layer);
    const AcDbObjectId made = AddEntity(line);
    if (!made.isNull()) id = made;
}

void CHdmDraw::DrawPolyline(AcDbObjectId& id, AcArray<AcGePoint2d> points, CString layer, int colour) {
    if (points.length() < 2) return;
    auto* polyline = new AcDbPolyline();
    for (int i = 0; i < points.length(); ++i)
        polyline->addVertexAt(static_cast<unsigned>(i), points[i]);
    polyline->setLayer(layer.GetString());
    polyline->setColorIndex(static_cast<Adesk::UInt16>(colour));
    const AcDbObjectId made = AddEntity(polyline);
    if (!made.isNull()) id = made;
}

void CHdmDraw::RemoveDuplicatePoints(AcArray<AcGePoint2d>& points) {
    for (int i = 0; i < points.length(); ++i) {
        for (int j = i + 1; j < points.length();) {
            if (KV::IsPointEQ(points[i], points[j], -1.0))
                points.removeAt(j);
            else
                ++j;
        }
    }
}

void CHdmDraw::DrawDesignLines(const HDM::CSesData& section, AcGePoint2d base, int lineKind, double datum,
                               AcDbObjectId& leftFormation, AcDbObjectId& rightFormation) {
    (void)datum; // the base point stands at the datum elevation
    const double xf = m_set.xFactor, yf = m_set.yFactor;
    if (lineKind == 0 && elevTotal.m_nOnCentralDivider == 0) {
        for (bool left : {true, false}) {
            AcArray<AcGePoint2d> extension;
            section.GetKcdExtendPtArr(base, extension, left, xf, yf);
            AcDbObjectId id;
            if (extension.length() == 2) DrawPolyline(id, extension, hdmlayer::kExtension, kHdmByLayer);
        }
    }
    for (bool left : {true, false}) {
        AcArray<AcGePoint2d> formation;
        section.GetBasePtArr(base, formation, left, xf, yf, false);
        RemoveDuplicatePoints(formation);
        AcArray<AcGePoint2d> surface;
        section.GetFacePtArr(base, surface, left, xf, yf, false);
        if (!elementOption)
            DrawPolyline(left ? leftFormation : rightFormation, formation, hdmlayer::kFormation, kHdmByLayer);
        AcDbObjectId surfaceId;
        DrawPolyline(surfaceId, surface, hdmlayer::kSurface, kHdmByLayer);
        if (elementOption || formation.isEmpty() || surface.isEmpty()) continue;
        AcDbObjectId edge;
        DrawLine(formation.last(), surface.last(), hdmlayer::kStructure, edge);
        // The dividers pair surface and formation points by index: the
        // formation as built, before its repeats were dropped.
        AcArray<AcGePoint2d> paired;
        section.GetBasePtArr(base, paired, left, xf, yf, false);
        DrawStructureDividers(surface, paired, left);
    }
}

void CHdmDraw::DrawStructureDividers(const AcArray<AcGePoint2d>& surface,
                                     const AcArray<AcGePoint2d>& formation, bool left) {
    const int n = std::min(surface.length(), formation.length());
    for (int i = left ? 1 : 0; i <= n - 2; ++i) {
        AcDbObjectId id;
        if (std::fabs(surface[i + 1].x - surface[i].x) >= kHdmStepTol) {
            if (KV::IsDoubleEQ(surface[i].x, formation[i].x, kHdmDividerTol))
                DrawLine(surface[i], formation[i], hdmlayer::kStructure, id);
            else
                DebugPrintf(L"\nUnexpect no same point");
            continue;
        }
        // A vertical step (a kerb face) starts at i.
        const AcGePoint2d s = surface[i + 1].y - surface[i].y > kHdmStepTol ? surface[i] : surface[i + 1];
        AcGePoint2d f = formation[i], t = formation[i];
        const AcGeVector2d run = formation[i + 1] - formation[i];
        if (!run.isZeroLength()) {
            double a = run.angle();
            if (a < 0) a += 2 * std::numbers::pi;
            const double fromHorizontal = std::min(std::fabs(a), std::fabs(std::numbers::pi - a));
            const double fromVertical = std::min(std::fabs(a - std::numbers::pi / 2), std::numbers::pi / 2);
            if (fromVertical < fromHorizontal) {
                if (formation[i + 1].y - formation[i].y > kHdmStepTol) {
                    f = formation[i];
                    t = formation[i + 1];
                } else {
                    f = formation[i + 1];
                    t = formation[i];
                }
            } else {
                f = std::fabs(formation[i].x - s.x) < std::fabs(formation[i + 1].x - s.x) ? formation[i]
                                                                                          : formation[i + 1];
                t = f;
            }
        }
        if (t.y - s.y < -kHdmStepTol && KV::IsDoubleEQ(s.x, f.x, kHdmDividerTol))
            DrawLine(s, f, hdmlayer::kStructure, id);
        ++i; // the step's second point has no divider of its own
    }
}
