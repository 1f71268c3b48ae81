// The area measurement's command loop, its boundary and label drags, and
// the boundaries found by "kv_bpoly".
#include "cutfill/areas/mjjs.h"

#include "roadcore/frame/drawsettings.h"
#include "roadstore/roadtol.h"

#include "commonkit/strtools.h"
#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "modulekit/rbchain.h"

#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/entdata.h"
#include "ed/aced.h"
#include "ge/getol.h"

#include <memory>

namespace cutfill {
namespace {

// A sample within this of the previous one changes nothing.
constexpr double kSameSample = road::kSamePoint;
// The floating label's height, a share of the view's height.
constexpr double kFloatingTextShare = 0.03;

// Gives 0 when the curve cannot be opened or has no area, so callers need only one test for
// nothing measured.
double AreaOf(AcDbObjectId id) {
    AcDbCurve* curve = nullptr;
    if (acdbOpenObject(curve, id, AcDb::kForRead) != Acad::eOk) return 0;
    double area = 0;
    if (curve->getArea(area) != Acad::eOk) area = 0;
    curve->close();
    return area;
}

// "kv_bpoly" with the point (and the selection): the boundary it made.
bool Boundary(const ads_point at, const ads_name* objects, ads_name boundary) {
    // The selection set goes in as an extra RTPICKS argument only when the caller has one;
    // otherwise the call carries the point alone.
    modulekit::RbChain call(objects != nullptr
                                ? acutBuildList(RTSTR, L"kv_bpoly", RTPOINT, at, RTPICKS, *objects, 0)
                                : acutBuildList(RTSTR, L"kv_bpoly", RTPOINT, at, 0));
    resbuf* answer = nullptr;
    if (acedInvoke(call.get(), &answer) != RTNORM) return false;
    modulekit::RbChain owned(answer);
    // Anything but an entity name as the first result counts as no boundary found. The name is
    // copied out before the result chain goes out of scope.
    if (owned == nullptr || owned->restype != RTENAME) return false;
    ads_name_set(owned->resval.rlname, boundary);
    return true;
}

} // namespace

CMjjs::CMjjs() {
    // The view height is read once here, so zooming during the command does not resize the
    // floating label.
    KV::GetCADVar(L"viewsize", m_viewSize);
    DL::GetTextHeight(m_textHeight);
    DL::GetDimPrec(m_precision);
}

CMjjs::~CMjjs() {
    freeText();
}

void CMjjs::startText() {
    // Drops any earlier text first, so starting twice in a row leaks nothing. The text is never
    // added to the database, which is why this class deletes it itself.
    freeText();
    m_text = new AcDbText(AcGePoint3d::kOrigin, L"", DL::GetTextStyleID());
}

void CMjjs::freeText() {
    delete m_text;
    m_text = nullptr;
}

AcEdJig::DragStatus CMjjs::sampler() {
    // Null responses are accepted so that Enter can end a drag: its status is not kNormal, and the
    // callers take that as "no more points".
    setUserInputControls(
        static_cast<UserInputControls>(kAccept3dCoordinates | kDontUpdateLastPoint | kNullResponseAccepted));
    AcGePoint3d point;
    // A boundary drag passes m_base so that the rubber band runs from the last vertex; a label has
    // no such anchor.
    const DragStatus status = m_labelMode ? acquirePoint(point) : acquirePoint(point, m_base);
    if (status != kNormal) return status;
    // m_current still holds the point of an earlier drag until the first sample arrives. Without
    // the flag, a pick close to that old point would be taken as no change.
    if (m_haveSample && point.distanceTo(m_current) < kSameSample) return kNoChange;
    m_current = point;
    m_haveSample = true;
    return kNormal;
}

bool CMjjs::update() {
    if (m_labelMode && m_text != nullptr) {
        // Only label drags fill the text; while a boundary is traced it stays empty. A view 200
        // units high gives a floating height of 200 × 0.03 = 6.
        m_text->setTextString(m_labelText);
        m_text->setHeight(m_viewSize * kFloatingTextShare);
        m_text->setPosition(m_current);
    }
    return true;
}

AcDbEntity* CMjjs::entity() const {
    return m_text;
}

bool CMjjs::measure(const AcGePoint3d& start) {
    m_labelMode = false;
    m_haveSample = false;
    startText();
    m_base = start;
    m_vertices.assign(1, start);
    m_polyline = AcDbObjectId::kNull;
    setDispPromptText(L"\n 请确定下一点:");
    DragStatus status = drag();
    if (status != kNormal) {
        freeText();
        return false;
    }
    // The polyline is made only once a second point exists, so a start that is dropped leaves
    // nothing in the drawing.
    auto* line = new AcDbPolyline();
    line->addVertexAt(0, AcGePoint2d(start.x, start.y), 0, -1, -1);
    line->addVertexAt(1, AcGePoint2d(m_current.x, m_current.y), 0, -1, -1);
    // A polyline that was not appended has no database to own it and is deleted here.
    if (KV::Append(line, m_polyline) != Acad::eOk) {
        delete line;
        freeText();
        return false;
    }
    // Closed between drags, so that each new vertex can open it for write again.
    line->close();
    m_base = m_current;
    // Every accepted point becomes a vertex and the next rubber band's base; any other status,
    // Enter included, ends the tracing.
    for (;;) {
        status = drag();
        if (status != kNormal) break;
        AcDbPolyline* open = nullptr;
        if (acdbOpenObject(open, m_polyline, AcDb::kForWrite) == Acad::eOk) {
            open->addVertexAt(open->numVerts(), AcGePoint2d(m_current.x, m_current.y), 0, -1, -1);
            open->close();
        }
        m_base = m_current;
    }
    AcDbPolyline* open = nullptr;
    if (acdbOpenObject(open, m_polyline, AcDb::kForWrite) == Acad::eOk) {
        // The outline is closed by repeating the start as a last vertex, before the area is read.
        // Four picks of a 10 × 10 square give five vertices and an area of 100. The polyline stays
        // in the drawing.
        open->addVertexAt(open->numVerts(), AcGePoint2d(start.x, start.y), 0, -1, -1);
        open->close();
    }
    m_area = AreaOf(m_polyline);
    freeText();
    return true;
}

void CMjjs::label() {
    m_labelMode = true;
    m_haveSample = false;
    startText();
    // Uses whatever m_area holds at the call, so run() copies the total into it for the closing
    // label.
    m_labelText = (m_totalLabel ? CString(L"总") : CString()) + L"面积:" +
                  KV::FloatToStr(m_area, m_precision) + L"平方米";
    setDispPromptText(L"\n 左键标注，右键不标注");
    // Without a picked point no text is created, yet the callers count the area all the same:
    // declining a label does not decline the area.
    if (drag() == kNormal) {
        AcDbObjectId id;
        if (KV::CreateText(m_current, m_labelText, id, 1.0)) {
            AcDbText* text = nullptr;
            if (acdbOpenObject(text, id, AcDb::kForWrite) == Acad::eOk) {
                // A text height of 0 or less leaves the created text's height as it is.
                if (m_textHeight > 0) text->setHeight(m_textHeight);
                text->close();
            }
        }
    }
    freeText();
    m_labelMode = false;
}

void CMjjs::accept_boundary(const ads_name boundary) {
    AcDbObjectId id;
    if (acdbGetObjectId(id, boundary) != Acad::eOk) return;
    m_area = AreaOf(id);
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) == Acad::eOk) {
        // The prompt below refers to the dashed outline, so the highlight has to come before it.
        entity->highlight();
        entity->close();
    }
    if (m_area <= 0) return;
    acedInitGet(0, L"Y N");
    wchar_t answer[512] = {};
    const int rc = acedGetKword(L"\n变虚的线是边界线吗(y/n)?<y>:", answer, 512);
    // Enter means yes, as the prompt's default says; N or a cancelled prompt adds nothing to the
    // total.
    if (rc == RTNONE || (rc == RTNORM && std::wstring(answer) == L"Y")) {
        label();
        m_total += m_area;
        acutPrintf(L"\n总面积:%.3f平方米", m_total);
    }
    KV::Erase(id);
}

void CMjjs::run() {
    // The total starts from zero on each run, even on an object used before.
    m_area = m_total = 0;
    int blipmode = 0, cmdecho = 0;
    // Each variable is put back at the end only if its old value could be read here.
    const bool hadBlip = KV::GetCADVar(L"blipmode", blipmode) == RTNORM;
    const bool hadEcho = KV::GetCADVar(L"cmdecho", cmdecho) == RTNORM;
    KV::SetCADVar(L"blipmode", 0);
    KV::SetCADVar(L"cmdecho", 0);
    acedInitGet(0, L"H Y X E");
    wchar_t keyword[512] = {};
    const int rc =
        acedGetKword(L"\n退出E /点围边界H /选图素构造边界线X /<闭合域内任一点找边界线>:", keyword, 512);
    // Stays empty for Enter and for a cancelled prompt; rc tells the two apart below.
    const std::wstring chosen = rc == RTNORM ? keyword : L"";
    if (rc == RTNONE) {
        ads_point at;
        while (acedGetPoint(nullptr, L"\n回车结束 / 点取要计算各范围内点:", at) == RTNORM) {
            m_area = 0;
            ads_name boundary;
            if (Boundary(at, nullptr, boundary)) accept_boundary(boundary);
        }
    } else if (chosen == L"H") {
        ads_point at;
        while (acedGetPoint(nullptr, L"\n回车退出 / 起点:", at) == RTNORM) {
            m_area = 0;
            // A dropped boundary skips both label and total and asks for a new start.
            if (!measure(AcGePoint3d(at[0], at[1], at[2]))) continue;
            label();
            m_total += m_area;
            acutPrintf(L"\n总面积:%.3f平方米", m_total);
        }
    } else if (chosen == L"X") {
        ads_name objects;
        while (acedSSGet(nullptr, nullptr, nullptr, nullptr, objects) == RTNORM) {
            m_area = 0;
            ads_point at;
            if (acedGetPoint(nullptr, L"\n点取闭合区域内任一点:", at) == RTNORM) {
                ads_name boundary;
                if (Boundary(at, &objects, boundary)) accept_boundary(boundary);
            }
            // Freed on every turn, also when no point was picked, because the next acedSSGet makes
            // a new set.
            acedSSFree(objects);
        }
    }
    const bool measured = rc == RTNONE || chosen == L"H" || chosen == L"X" || chosen == L"Y";
    // Y measures nothing, so its total is 0 and the question is skipped.
    if (measured && m_total > 0) {
        acedInitGet(0, L" E");
        wchar_t last[512] = {};
        const int rcLast = acedGetKword(L"\n E退出不标注总面积／回车标注总面积", last, 512);
        // Only the keyword E declines; any other answer goes on to the label, where the user can
        // still refuse to pick a place.
        if (!(rcLast == RTNORM && std::wstring(last) == L"E")) {
            // Areas of 100 and 25 leave 125 here, labelled with the total's prefix while the flag
            // is set.
            m_area = m_total;
            m_totalLabel = true;
            label();
            m_totalLabel = false;
        }
    }
    if (hadBlip) KV::SetCADVar(L"blipmode", blipmode);
    if (hadEcho) KV::SetCADVar(L"cmdecho", cmdecho);
}

} // namespace cutfill
