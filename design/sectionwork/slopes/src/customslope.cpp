// The user-defined slope component.
#include "sectionwork/slopes/customslope.h"

#include "sectionwork/calc/slopefields.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ge/planegeom.h"
#include "ui/propgrid.h"
#include "xml/markupio.h"

#include <cmath>

CCustomSlope::CCustomSlope() : CSlopeModule(L"自定义", true) {}
// The assignment is what fills Segments; the base constructor alone would leave the copy without
// any. The preview lists are not copied.
CCustomSlope::CCustomSlope(const CCustomSlope& other) : CSlopeModule(other) {
    *this = other;
}
CCustomSlope& CCustomSlope::operator=(const CCustomSlope& other) {
    Segments = other.Segments;
    // The base part has to be assigned explicitly, or the target would keep its old name, flags
    // and grid.
    CSlopeModule::operator=(other);
    return *this;
}
CSlopeModule* CCustomSlope::Clone() const {
    return CloneOf(*this);
}

// Run is measured outward and gets its sign for the left side only in the sketch. Rise is signed,
// so a negative one goes down.
void CCustomSlope::AddLine(double run, double rise) {
    HDM::CustomSlp s;
    slp::IsArc(s) = false;
    slp::Dist(s) = run;
    slp::Height(s) = rise;
    Segments.push_back(s);
}

// Angles are in radians and describe the right-hand side; DrawPreview mirrors them for the left.
// The sketch uses radius and angles only, so the length must be given to agree with them.
void CCustomSlope::AddArc(double radius, double length, double startAngle, double endAngle) {
    HDM::CustomSlp s;
    slp::IsArc(s) = true;
    slp::ArcRad(s) = radius;
    slp::ArcLen(s) = length;
    slp::ArcSAng(s) = startAngle;
    slp::ArcEAng(s) = endAngle;
    Segments.push_back(s);
}

AcGePoint3d CCustomSlope::DrawPreview(const AcGePoint3d& start, int colorIndex) {
    BeginPreview();
    // p is the running joint of the chain: each segment starts at it and moves it to its own end.
    // Without segments the start point is returned unchanged.
    AcGePoint3d p = start;
    for (const HDM::CustomSlp& s : Segments) {
        if (!slp::IsArc(s)) {
            // From (10, 5), a run of 2 and a rise of 1 end at (12, 6) on the right and at (8, 6)
            // on the left.
            const AcGePoint3d e(p.x + Outward() * slp::Dist(s), p.y + slp::Height(s), p.z);
            AddPreviewPoint(p);
            AddPreviewPoint(e);
            AddPreviewLine(p, e, colorIndex);
            p = e;
            continue;
        }
        double a = slp::ArcSAng(s), b = slp::ArcEAng(s);
        if (IsLeft()) {
            // Mirroring turns an angle t into pi - t and reverses the direction of travel. Start
            // and end therefore swap, which keeps the arc counterclockwise: 0 to pi/2 becomes pi/2
            // to pi.
            a = ge::kPi - slp::ArcEAng(s);
            b = ge::kPi - slp::ArcSAng(s);
            if (a < 0) a += ge::kTwoPi;
            if (b < 0) b += ge::kTwoPi;
        }
        // The end that sits on P: the one nearer to pi on the right, the
        // farther one on the left.
        const bool aNearer = std::fabs(ge::kPi - a) < std::fabs(ge::kPi - b);
        // On a tie aNearer is false, which picks b on the right and a on the left. These are the
        // same end before and after mirroring, so both sides stay symmetrical.
        const double t = IsLeft() ? (aNearer ? b : a) : (aNearer ? a : b);
        const double r = slp::ArcRad(s);
        // t is the angle at which P lies on the circle, so the centre is one radius away in the
        // opposite direction. With P at (0, 0), radius 2 and angles pi/2 to pi on the right, t is
        // pi and the centre is (2, 0).
        const AcGePoint3d centre(p.x + r * std::cos(t + ge::kPi), p.y + r * std::sin(t + ge::kPi), p.z);
        auto* arc = new AcDbArc(centre, r, a, b);
        arc->setColorIndex(static_cast<Adesk::UInt16>(colorIndex), true);
        AcGePoint3d next;
        arc->getEndPoint(next);
        // Either end of the arc may be the one on P, and the chain goes on from the other. In the
        // example above the end point is P, so the start point (2, 2) is taken. isEqualTo compares
        // with a tolerance, which absorbs the rounding of cos and sin.
        if (next.isEqualTo(p)) arc->getStartPoint(next);
        AcDbExtents extents;
        // Must come before AddPreviewEntity: without a view that call puts the arc into the
        // drawing and closes it, after which the pointer may not be used.
        const bool hasExtents = arc->getGeomExtents(extents) == Acad::eOk;
        AddPreviewEntity(arc);
        if (hasExtents) {
            // An arc can bulge beyond its two ends, so the corners of its box are recorded
            // instead. If the extents fail, the arc is still drawn but adds no points.
            AddPreviewPoint(extents.minPoint());
            AddPreviewPoint(extents.maxPoint());
        }
        p = next;
    }
    return p;
}

void CCustomSlope::FillPropertyGrid() {
    CXTPPropertyGridItem* category = BeginGrid(false);
    if (!category) return;
    for (std::size_t i = 0; i < Segments.size(); ++i) {
        const HDM::CustomSlp& s = Segments[i];
        CString caption;
        caption.Format(L"第%d段", static_cast<int>(i) + 1);
        // The value text doubles as the segment's kind: ReadPropertyGrid compares it with 直线.
        auto* item = category->AddChildItem(new CXTPPropertyGridItem(caption, slp::IsArc(s) ? L"圆弧" : L"直线"));
        item->SetReadOnly(TRUE);
        item->Expand();
        // The order of the values is a contract with ReadPropertyGrid, which fetches them by
        // index: 0 to 3 for an arc, 0 and 1 for a line.
        if (slp::IsArc(s)) {
            slopegrid::AddValue(item, L"半径(m)", slp::ArcRad(s));
            slopegrid::AddValue(item, L"弧长(m)", slp::ArcLen(s));
            slopegrid::AddValue(item, L"起始角度(弧度)", slp::ArcSAng(s));
            slopegrid::AddValue(item, L"终止角度(弧度)", slp::ArcEAng(s));
        } else {
            slopegrid::AddValue(item, L"平距(m)", slp::Dist(s));
            slopegrid::AddValue(item, L"高程(m)", slp::Height(s));
        }
        // Runs after the values are added, so that it reaches all of them; the shape is shown in
        // the grid but not edited there.
        for (int c = 0; c < item->GetChildCount(); ++c)
            item->GetChild(c)->SetReadOnly(TRUE);
    }
    category->Expand();
}

void CCustomSlope::ReadPropertyGrid() {
    const CXTPPropertyGridItem* category = BeginReadGrid();
    if (!category) return;
    // Cleared only once a category is found; without a grid the component keeps its segments.
    Segments.clear();
    // Child 0 is the type item, so the segments start at 1.
    for (int i = 1; i < category->GetChildCount(); ++i) {
        const CXTPPropertyGridItem* item = category->GetChild(i);
        // Any other text is read as an arc. A run of -3 comes back as 3, while the rise keeps its
        // sign, so a falling line survives.
        if (item->GetValue().CompareNoCase(L"直线") == 0)
            AddLine(slopegrid::Value(item, 0, true), slopegrid::Value(item, 1, false));
        else
            AddArc(slopegrid::Value(item, 0, true), slopegrid::Value(item, 1, true), slopegrid::Value(item, 2, true),
                   slopegrid::Value(item, 3, true));
    }
}

HDM::CSlpData CCustomSlope::ToSlpData() const {
    HDM::CSlpData data;
    data.m_nComType = HDM::CSlpData::kUserDefined;
    // The record stores the opposite of the free flag; FromSlpData turns it back.
    slp::SetForced(data, !IsFree());
    for (const HDM::CustomSlp& s : Segments)
        slp::CustomSlps(data).Add(s);
    // All user-defined shapes share one type code, so the name has to travel with the record to
    // tell them apart.
    slp::CustomName(data) = GetName();
    return data;
}

void CCustomSlope::FromSlpData(const HDM::CSlpData& data) {
    SetFree(!slp::IsForced(data));
    Segments.clear();
    const HDM::CCustomSlpArray& segments = slp::CustomSlps(data);
    for (int i = 0; i < segments.GetSize(); ++i)
        Segments.push_back(segments[i]);
    SetName(slp::CustomName(data));
}

void CCustomSlope::ReadXml(XmlReader* reader) {
    Segments.clear();
    // The element's own attributes must be read first, because ReadChildren moves the reader off
    // its start.
    SetName(slopexml::Attribute(reader, L"Name"));
    SetFree(slopexml::Int(reader, L"IsFree") != 0);
    // Every element start inside counts as a segment, whatever its name. A NumberFault thrown on
    // the way leaves the segments read so far in place.
    slopexml::ReadChildren(reader, [&] {
        HDM::CustomSlp s;
        slp::IsArc(s) = slopexml::Int(reader, L"IsArc") != 0;
        slp::Dist(s) = slopexml::Real(reader, L"Dist");
        slp::Height(s) = slopexml::Real(reader, L"Height");
        slp::ArcRad(s) = slopexml::Real(reader, L"ArcRad");
        slp::ArcLen(s) = slopexml::Real(reader, L"ArcLen");
        slp::ArcSAng(s) = slopexml::Real(reader, L"ArcSAng");
        slp::ArcEAng(s) = slopexml::Real(reader, L"ArcEAng");
        Segments.push_back(s);
        return true;
    });
}

int CCustomSlope::WriteXml(XmlWriter* writer) const {
    // Opens the element that the last WriteEndElement closes; each CustomSlp must be closed within
    // its own turn, or the next would nest inside it.
    WriteXmlHead(writer);
    for (const HDM::CustomSlp& s : Segments) {
        writer->WriteStartElement(L"CustomSlp");
        // Lines and arcs write the same seven attributes, so the reader needs no case for the
        // kind.
        slopexml::WriteInt(writer, L"IsArc", slp::IsArc(s) ? 1 : 0);
        slopexml::WriteReal(writer, L"Dist", slp::Dist(s));
        slopexml::WriteReal(writer, L"Height", slp::Height(s));
        slopexml::WriteReal(writer, L"ArcRad", slp::ArcRad(s));
        slopexml::WriteReal(writer, L"ArcLen", slp::ArcLen(s));
        slopexml::WriteReal(writer, L"ArcSAng", slp::ArcSAng(s));
        slopexml::WriteReal(writer, L"ArcEAng", slp::ArcEAng(s));
        writer->WriteEndElement();
    }
    return writer->WriteEndElement();
}
