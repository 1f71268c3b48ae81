// The nine simple slope components.
#include "sectionwork/slopes/simpleslopes.h"

#include "sectionwork/calc/slopefields.h"

#include "base/winconst.h"
#include "db/dbhatch.h"
#include "ge/vector3d.h"
#include "ui/propgrid.h"
#include "xml/markupio.h"

namespace {

// Implements the small slope components, each of which holds a few dimensions and carries them
// between a preview sketch, the property grid, a CSlpData record and XML. Previews run from a
// start point to the returned end point, with Outward() giving the side. Grid rows are matched by
// position, so the order in which a class adds its rows binds the method that reads them. Some
// classes stand for several record types and use a flag or mode to choose both the type and the
// fields that go with it. The free state is stored inverted, as a forced flag, in records.
HDM::CSlpData SimpleSlopeRecord(HDM::CSlpData::ComType type, bool isFree) {
    HDM::CSlpData data;
    data.m_nComType = type;
    slp::SetForced(data, !isFree);
    return data;
}

// In the previews x runs across the section and y is height; z is carried over unchanged.
AcGePoint3d SimpleSlopeMove(const AcGePoint3d& p, double dx, double dy) {
    return AcGePoint3d(p.x + dx, p.y + dy, p.z);
}

} // namespace

// ---- CShoulder ----

CShoulder::CShoulder() : CSlopeModule(L"路肩", true) {}
CShoulder::CShoulder(const CShoulder& other) : CSlopeModule(other) {
    *this = other;
}
// The copy constructors in most of these classes rely on the assignment for the field values, so a
// new field must be added here or copies will miss it. The berm flag is copied too, because
// ToSlpData needs it to pick the record type.
CShoulder& CShoulder::operator=(const CShoulder& other) {
    Width = other.Width;
    Grade = other.Grade;
    m_isBerm = other.m_isBerm;
    CSlopeModule::operator=(other);
    return *this;
}
CSlopeModule* CShoulder::Clone() const {
    return CloneOf(*this);
}
void CShoulder::SetValues(double width, double grade) {
    Width = width;
    Grade = grade;
}
// The flag and the name change together, so that the component is shown as a berm and also stored
// as one.
void CShoulder::SetBerm() {
    m_isBerm = true;
    SetName(L"护坡道");
}
AcGePoint3d CShoulder::DrawPreview(const AcGePoint3d& start, int colorIndex) {
    BeginPreview();
    // Grade is a percentage, and a positive one falls away from the start. With Width 2, Grade 3
    // and Outward() at 1, the end lies 2 to the side and 2 * 3 / 100 = 0.06 lower.
    AcGePoint3d end = SimpleSlopeMove(start, Outward() * Width, -Width * Grade / 100.0);
    AddPreviewLine(start, end, colorIndex);
    AddPreviewPoint(start);
    AddPreviewPoint(end);
    return end;
}
void CShoulder::AddItems(CXTPPropertyGridItem* parent) const {
    slopegrid::AddValue(parent, L"宽度(m)", Width);
    slopegrid::AddValue(parent, L"坡度(%)", Grade);
}
// Takes the rows in the order AddItems adds them, beginning at index first. A row added in one
// method needs its counterpart at the same place in the other.
void CShoulder::ReadItems(const CXTPPropertyGridItem* parent, int first) {
    Width = slopegrid::Value(parent, first, true);
    Grade = slopegrid::Value(parent, first + 1, false);
}
void CShoulder::FillPropertyGrid() {
    if (CXTPPropertyGridItem* category = BeginGrid(false)) {
        AddItems(category);
        category->Expand();
    }
}
void CShoulder::ReadPropertyGrid() {
    // The component's own rows start at index 1 of the category.
    if (const CXTPPropertyGridItem* category = BeginReadGrid()) ReadItems(category, 1);
}
HDM::CSlpData CShoulder::ToSlpData() const {
    // One flag selects the record type here and the width and grade fields below. They have to
    // agree, since FromSlpData reads the berm fields only when the type is kBerm.
    HDM::CSlpData data = SimpleSlopeRecord(m_isBerm ? HDM::CSlpData::kBerm : HDM::CSlpData::kShoulder, IsFree());
    (m_isBerm ? slp::BermWidth(data) : slp::ShoulderWidth(data)) = Width;
    (m_isBerm ? slp::BermGrade(data) : slp::ShoulderGrade(data)) = Grade;
    return data;
}
void CShoulder::FromSlpData(const HDM::CSlpData& data) {
    SetFree(!slp::IsForced(data));
    // Any type other than kBerm is read through the shoulder fields, so the caller has to pass a
    // shoulder or berm record.
    if (slp::Type(data) == HDM::CSlpData::kBerm) {
        SetBerm();
        SetValues(slp::BermWidth(data), slp::BermGrade(data));
    } else {
        m_isBerm = false;
        SetValues(slp::ShoulderWidth(data), slp::ShoulderGrade(data));
    }
}
// Whether this is a berm is not read here, so the flag has to be settled by SetBerm, FromSlpData
// or a copy.
void CShoulder::ReadXml(XmlReader* reader) {
    SetFree(slopexml::Int(reader, L"IsFree") != 0);
    Width = slopexml::Real(reader, L"Width");
    Grade = slopexml::Real(reader, L"Grade");
}
int CShoulder::WriteXml(XmlWriter* writer) const {
    WriteXmlHead(writer);
    slopexml::WriteReal(writer, L"Width", Width);
    slopexml::WriteReal(writer, L"Grade", Grade);
    return writer->WriteEndElement();
}

// ---- CRectGutter ----

CRectGutter::CRectGutter() : CSlopeModule(L"矩形边沟", false) {}
CRectGutter::CRectGutter(const CRectGutter& other) : CSlopeModule(other) {
    *this = other;
}
// Reached by the copy constructor and also when CIntercepWatertDitch takes over a gutter, so it
// must carry the full set of dimensions.
CRectGutter& CRectGutter::operator=(const CRectGutter& other) {
    InsideH = other.InsideH;
    OutsideH = other.OutsideH;
    BottomW = other.BottomW;
    CSlopeModule::operator=(other);
    return *this;
}
CSlopeModule* CRectGutter::Clone() const {
    return CloneOf(*this);
}
// The order is inside height, outside height, bottom width, whereas the grid rows put the bottom
// width in the middle. All three are doubles, so swapped arguments compile without complaint.
void CRectGutter::SetValues(double insideH, double outsideH, double bottomW) {
    InsideH = insideH;
    OutsideH = outsideH;
    BottomW = bottomW;
}
AcGePoint3d CRectGutter::DrawPreview(const AcGePoint3d& start, int colorIndex) {
    // The two zeros are the horizontal runs of the inner and outer side, which makes both walls
    // vertical. CTrapeGutter passes real runs in the same places.
    return SketchGutter(start, 0, InsideH, BottomW, 0, OutsideH, colorIndex);
}
// Kept apart from FillPropertyGrid so that the ditch component can add the same rows below its
// gutter type row.
void CRectGutter::AddItems(CXTPPropertyGridItem* parent) const {
    slopegrid::AddValue(parent, L"内边高度(m)", InsideH);
    slopegrid::AddValue(parent, L"底边宽度(m)", BottomW);
    slopegrid::AddValue(parent, L"外边高度(m)", OutsideH);
}
// The parameter first exists because the rows have two homes: they start at 1 in the gutter's own
// category and at 0 below the type row of a ditch.
void CRectGutter::ReadItems(const CXTPPropertyGridItem* parent, int first) {
    InsideH = slopegrid::Value(parent, first, true);
    BottomW = slopegrid::Value(parent, first + 1, true);
    OutsideH = slopegrid::Value(parent, first + 2, true);
}
void CRectGutter::FillPropertyGrid() {
    if (CXTPPropertyGridItem* category = BeginGrid(false)) {
        AddItems(category);
        category->Expand();
    }
}
void CRectGutter::ReadPropertyGrid() {
    if (const CXTPPropertyGridItem* category = BeginReadGrid()) ReadItems(category, 1);
}
HDM::CSlpData CRectGutter::ToSlpData() const {
    HDM::CSlpData data = SimpleSlopeRecord(HDM::CSlpData::kRectDitch, IsFree());
    // The ditch component fills these same three fields when its gutter is rectangular; there the
    // record type is kInterceptDitch, so the type tells the two uses apart.
    slp::RectInsideH(data) = InsideH;
    slp::RectBottomW(data) = BottomW;
    slp::RectOutsideH(data) = OutsideH;
    return data;
}
void CRectGutter::FromSlpData(const HDM::CSlpData& data) {
    SetFree(!slp::IsForced(data));
    SetValues(slp::RectInsideH(data), slp::RectOutsideH(data), slp::RectBottomW(data));
}
void CRectGutter::ReadXml(XmlReader* reader) {
    // The free flag is read by position and the dimensions by name. The order of the three
    // dimensions in WriteXml therefore does not matter, but the flag has to stay at position 1.
    SetFree(slopexml::IntAt(reader, 1) != 0);
    InsideH = slopexml::Real(reader, L"InsideH");
    OutsideH = slopexml::Real(reader, L"OutsideH");
    BottomW = slopexml::Real(reader, L"BottomW");
}
int CRectGutter::WriteXml(XmlWriter* writer) const {
    WriteXmlHead(writer);
    slopexml::WriteReal(writer, L"InsideH", InsideH);
    slopexml::WriteReal(writer, L"OutsideH", OutsideH);
    slopexml::WriteReal(writer, L"BottomW", BottomW);
    return writer->WriteEndElement();
}

// ---- CTrapeGutter ----

CTrapeGutter::CTrapeGutter() : CSlopeModule(L"梯形边沟", false) {}
CTrapeGutter::CTrapeGutter(const CTrapeGutter& other) : CSlopeModule(other) {
    *this = other;
}
// The two side grades are copied along with the heights and the bottom width; without them a
// copied trapezoid would get other side runs in DrawPreview.
CTrapeGutter& CTrapeGutter::operator=(const CTrapeGutter& other) {
    InsideH = other.InsideH;
    OutsideH = other.OutsideH;
    BottomW = other.BottomW;
    InsideGrade = other.InsideGrade;
    OutsideGrade = other.OutsideGrade;
    CSlopeModule::operator=(other);
    return *this;
}
CSlopeModule* CTrapeGutter::Clone() const {
    return CloneOf(*this);
}
// The grades come last, while the grid places each grade right after its height. Five doubles in a
// row give the compiler no way to notice a mix-up.
void CTrapeGutter::SetValues(double insideH, double outsideH, double bottomW, double insideGrade,
                             double outsideGrade) {
    InsideH = insideH;
    OutsideH = outsideH;
    BottomW = bottomW;
    InsideGrade = insideGrade;
    OutsideGrade = outsideGrade;
}
AcGePoint3d CTrapeGutter::DrawPreview(const AcGePoint3d& start, int colorIndex) {
    // Grades are 1:n, so height times grade gives the horizontal run of a side. An inside height
    // of 0.6 at 1.5 runs 0.9, and an outside height of 0.4 at 1 runs 0.4; with a bottom of 0.5 the
    // three widths add up to 1.8.
    return SketchGutter(start, InsideH * InsideGrade, InsideH, BottomW, OutsideH * OutsideGrade, OutsideH,
                        colorIndex);
}
void CTrapeGutter::AddItems(CXTPPropertyGridItem* parent) const {
    slopegrid::AddValue(parent, L"内边高度(m)", InsideH);
    slopegrid::AddValue(parent, L"内边坡度(1:n)", InsideGrade);
    slopegrid::AddValue(parent, L"底边宽度(m)", BottomW);
    slopegrid::AddValue(parent, L"外边高度(m)", OutsideH);
    slopegrid::AddValue(parent, L"外边坡度(1:n)", OutsideGrade);
}
// Each grade follows its height, which gives the offsets 0 to 4 from first. As in CRectGutter,
// first is 1 for a gutter of its own and 0 inside a ditch.
void CTrapeGutter::ReadItems(const CXTPPropertyGridItem* parent, int first) {
    InsideH = slopegrid::Value(parent, first, true);
    InsideGrade = slopegrid::Value(parent, first + 1, true);
    BottomW = slopegrid::Value(parent, first + 2, true);
    OutsideH = slopegrid::Value(parent, first + 3, true);
    OutsideGrade = slopegrid::Value(parent, first + 4, true);
}
void CTrapeGutter::FillPropertyGrid() {
    if (CXTPPropertyGridItem* category = BeginGrid(false)) {
        AddItems(category);
        category->Expand();
    }
}
void CTrapeGutter::ReadPropertyGrid() {
    if (const CXTPPropertyGridItem* category = BeginReadGrid()) ReadItems(category, 1);
}
HDM::CSlpData CTrapeGutter::ToSlpData() const {
    HDM::CSlpData data = SimpleSlopeRecord(HDM::CSlpData::kTrapDitch, IsFree());
    slp::TrapeInsideH(data) = InsideH;
    slp::TrapeBottomW(data) = BottomW;
    slp::TrapeOutsideH(data) = OutsideH;
    slp::TrapeInsideGrade(data) = InsideGrade;
    slp::TrapeOutsideGrade(data) = OutsideGrade;
    return data;
}
void CTrapeGutter::FromSlpData(const HDM::CSlpData& data) {
    SetFree(!slp::IsForced(data));
    SetValues(slp::TrapeInsideH(data), slp::TrapeOutsideH(data), slp::TrapeBottomW(data),
              slp::TrapeInsideGrade(data), slp::TrapeOutsideGrade(data));
}
void CTrapeGutter::ReadXml(XmlReader* reader) {
    // Any value other than 0 counts as free. All values are looked up by name here, the flag
    // included.
    SetFree(slopexml::Int(reader, L"IsFree") != 0);
    InsideH = slopexml::Real(reader, L"InsideH");
    OutsideH = slopexml::Real(reader, L"OutsideH");
    BottomW = slopexml::Real(reader, L"BottomW");
    InsideGrade = slopexml::Real(reader, L"InsideGrade");
    OutsideGrade = slopexml::Real(reader, L"OutsideGrade");
}
int CTrapeGutter::WriteXml(XmlWriter* writer) const {
    WriteXmlHead(writer);
    slopexml::WriteReal(writer, L"InsideH", InsideH);
    slopexml::WriteReal(writer, L"OutsideH", OutsideH);
    slopexml::WriteReal(writer, L"BottomW", BottomW);
    slopexml::WriteReal(writer, L"InsideGrade", InsideGrade);
    slopexml::WriteReal(writer, L"OutsideGrade", OutsideGrade);
    return writer->WriteEndElement();
}

// ---- CLimitHight ----

CLimitHight::CLimitHight() : CSlopeModule(L"定高放坡", true) {}
CLimitHight::CLimitHight(const CLimitHight& other) : CSlopeModule(other) {
    *this = other;
}
CLimitHight& CLimitHight::operator=(const CLimitHight& other) {
    Hight = other.Hight;
    Grade = other.Grade;
    // The mode travels with the values, because it decides the preview direction and the record
    // type of the copy.
    m_mode = other.m_mode;
    CSlopeModule::operator=(other);
    return *this;
}
CSlopeModule* CLimitHight::Clone() const {
    return CloneOf(*this);
}
void CLimitHight::SetValues(double hight, double grade) {
    Hight = hight;
    Grade = grade;
}
// Mode 1 is the upward slope, 2 the downward one and 0 the fixed height slope. Other methods test
// these numbers directly, so a new mode must be handled in DrawPreview, ToSlpData and FromSlpData.
void CLimitHight::SetUpward() {
    m_mode = 1;
    SetName(L"向上放坡");
}
void CLimitHight::SetDownward() {
    m_mode = 2;
    SetName(L"向下放坡");
}
AcGePoint3d CLimitHight::DrawPreview(const AcGePoint3d& start, int colorIndex) {
    BeginPreview();
    // Hight is a size and the mode supplies the sign: only mode 2 goes down, so mode 0 is drawn
    // upward like mode 1. With Hight 2, Grade 1.5 and Outward() at 1, the end lies 3 to the side
    // and 2 up or down.
    AcGePoint3d end = SimpleSlopeMove(start, Outward() * Hight * Grade, m_mode == 2 ? -Hight : Hight);
    AddPreviewLine(start, end, colorIndex);
    AddPreviewPoint(start);
    AddPreviewPoint(end);
    return end;
}
void CLimitHight::FillPropertyGrid() {
    if (CXTPPropertyGridItem* category = BeginGrid(false)) {
        slopegrid::AddValue(category, L"高度(m)", Hight);
        slopegrid::AddValue(category, L"坡度(1:n)", Grade);
        category->Expand();
    }
}
void CLimitHight::ReadPropertyGrid() {
    if (const CXTPPropertyGridItem* category = BeginReadGrid()) {
        Hight = slopegrid::Value(category, 1, true);
        // The last argument is false only for the fixed height slope; upward and downward slopes
        // pass true.
        Grade = slopegrid::Value(category, 2, m_mode != 0);
    }
}
HDM::CSlpData CLimitHight::ToSlpData() const {
    HDM::CSlpData data;
    // Each mode has its own record type and its own pair of fields. Writing the values under
    // another type's fields would lose them, since FromSlpData picks the fields by type.
    if (m_mode == 1) {
        data = SimpleSlopeRecord(HDM::CSlpData::kUpSlope, IsFree());
        slp::UpSlopeHight(data) = Hight;
        slp::UpSlopeGrade(data) = Grade;
    } else if (m_mode == 2) {
        data = SimpleSlopeRecord(HDM::CSlpData::kDownSlope, IsFree());
        slp::DownSlopeHight(data) = Hight;
        slp::DownSlopeGrade(data) = Grade;
    } else {
        data = SimpleSlopeRecord(HDM::CSlpData::kFixedHeight, IsFree());
        slp::LimitHight(data) = Hight;
        slp::LimitGrade(data) = Grade;
    }
    return data;
}
void CLimitHight::FromSlpData(const HDM::CSlpData& data) {
    SetFree(!slp::IsForced(data));
    // The type is tested for fixed height and then for upward; whatever remains is taken as
    // downward. The caller must therefore pass one of the three types that ToSlpData produces.
    if (slp::Type(data) == HDM::CSlpData::kFixedHeight) {
        m_mode = 0;
        SetValues(slp::LimitHight(data), slp::LimitGrade(data));
    } else if (slp::Type(data) == HDM::CSlpData::kUpSlope) {
        SetUpward();
        SetValues(slp::UpSlopeHight(data), slp::UpSlopeGrade(data));
    } else {
        SetDownward();
        SetValues(slp::DownSlopeHight(data), slp::DownSlopeGrade(data));
    }
}
// The mode is not among the values read here, so reading leaves the direction as it was.
void CLimitHight::ReadXml(XmlReader* reader) {
    SetFree(slopexml::Int(reader, L"IsFree") != 0);
    Hight = slopexml::Real(reader, L"Hight");
    Grade = slopexml::Real(reader, L"Grade");
}
int CLimitHight::WriteXml(XmlWriter* writer) const {
    WriteXmlHead(writer);
    slopexml::WriteReal(writer, L"Hight", Hight);
    slopexml::WriteReal(writer, L"Grade", Grade);
    return writer->WriteEndElement();
}

// ---- CFreeSlope ----

CFreeSlope::CFreeSlope() : CSlopeModule(L"自由放坡", true) {}
CFreeSlope::CFreeSlope(const CFreeSlope& other) : CSlopeModule(other) {
    *this = other;
}
// Fill and cut grades are separate values, and both are copied whichever of them applies at the
// moment.
CFreeSlope& CFreeSlope::operator=(const CFreeSlope& other) {
    FillGrade = other.FillGrade;
    DigGrade = other.DigGrade;
    CSlopeModule::operator=(other);
    return *this;
}
CSlopeModule* CFreeSlope::Clone() const {
    return CloneOf(*this);
}
void CFreeSlope::SetValues(double fillGrade, double digGrade) {
    FillGrade = fillGrade;
    DigGrade = digGrade;
}
// With FillGrade 1.5 and Outward() at 1, the end lies 1.5 to the side, and 1 lower for fill or 1
// higher for cut.
AcGePoint3d CFreeSlope::DrawPreview(const AcGePoint3d& start, int colorIndex) {
    BeginPreview();
    // One metre of height at the fill grade, for fill and cut alike.
    AcGePoint3d end = SimpleSlopeMove(start, Outward() * FillGrade, IsFill() ? -1.0 : 1.0);
    AddPreviewLine(start, end, colorIndex);
    AddPreviewPoint(start);
    AddPreviewPoint(end);
    return end;
}
void CFreeSlope::FillPropertyGrid() {
    if (CXTPPropertyGridItem* category = BeginGrid(false)) {
        slopegrid::AddValue(category, L"填方坡度(1:n)", FillGrade);
        slopegrid::AddValue(category, L"挖方坡度(1:n)", DigGrade);
        category->Expand();
    }
}
void CFreeSlope::ReadPropertyGrid() {
    if (const CXTPPropertyGridItem* category = BeginReadGrid()) {
        // Row 1 is the fill grade and row 2 the cut grade, as FillPropertyGrid adds them. Both are
        // plain numbers, so a swap would go unnoticed.
        FillGrade = slopegrid::Value(category, 1, false);
        DigGrade = slopegrid::Value(category, 2, false);
    }
}
HDM::CSlpData CFreeSlope::ToSlpData() const {
    HDM::CSlpData data = SimpleSlopeRecord(HDM::CSlpData::kFree, IsFree());
    slp::FreeFillGrade(data) = FillGrade;
    slp::FreeDigGrade(data) = DigGrade;
    return data;
}
// Both grades are restored together, so the record does not need to say whether the slope is in
// fill or cut.
void CFreeSlope::FromSlpData(const HDM::CSlpData& data) {
    SetFree(!slp::IsForced(data));
    SetValues(slp::FreeFillGrade(data), slp::FreeDigGrade(data));
}
void CFreeSlope::ReadXml(XmlReader* reader) {
    SetFree(slopexml::Int(reader, L"IsFree") != 0);
    FillGrade = slopexml::Real(reader, L"FillGrade");
    DigGrade = slopexml::Real(reader, L"DigGrade");
}
int CFreeSlope::WriteXml(XmlWriter* writer) const {
    WriteXmlHead(writer);
    slopexml::WriteReal(writer, L"FillGrade", FillGrade);
    slopexml::WriteReal(writer, L"DigGrade", DigGrade);
    return writer->WriteEndElement();
}

// ---- CStraightUp ----

CStraightUp::CStraightUp() : CSlopeModule(L"向上直坡", true) {}
CStraightUp::CStraightUp(const CStraightUp& other) : CSlopeModule(other) {
    *this = other;
}
CStraightUp& CStraightUp::operator=(const CStraightUp& other) {
    Hight = other.Hight;
    m_isDownward = other.m_isDownward;
    CSlopeModule::operator=(other);
    return *this;
}
CSlopeModule* CStraightUp::Clone() const {
    return CloneOf(*this);
}
// Later previews go down and ToSlpData produces the downward type, because both look at this flag
// and not at the name.
void CStraightUp::SetDownward() {
    m_isDownward = true;
    SetName(L"向下直坡");
}
AcGePoint3d CStraightUp::DrawPreview(const AcGePoint3d& start, int colorIndex) {
    BeginPreview();
    // The slope is vertical, so x does not change and Outward() plays no part. With Hight 3 the
    // end lies 3 above the start, or 3 below it once the flag is set.
    AcGePoint3d end = SimpleSlopeMove(start, 0, m_isDownward ? -Hight : Hight);
    AddPreviewLine(start, end, colorIndex);
    AddPreviewPoint(start);
    AddPreviewPoint(end);
    return end;
}
void CStraightUp::FillPropertyGrid() {
    if (CXTPPropertyGridItem* category = BeginGrid(false)) {
        slopegrid::AddValue(category, L"高度(m)", Hight);
        category->Expand();
    }
}
void CStraightUp::ReadPropertyGrid() {
    if (const CXTPPropertyGridItem* category = BeginReadGrid()) Hight = slopegrid::Value(category, 1, true);
}
HDM::CSlpData CStraightUp::ToSlpData() const {
    HDM::CSlpData data =
        SimpleSlopeRecord(m_isDownward ? HDM::CSlpData::kDownStraight : HDM::CSlpData::kUpStraight, IsFree());
    (m_isDownward ? slp::StraightDownHight(data) : slp::StraightUpHight(data)) = Hight;
    return data;
}
void CStraightUp::FromSlpData(const HDM::CSlpData& data) {
    SetFree(!slp::IsForced(data));
    if (slp::Type(data) == HDM::CSlpData::kDownStraight) {
        SetDownward();
        Hight = slp::StraightDownHight(data);
    } else {
        Hight = slp::StraightUpHight(data);
    }
}
void CStraightUp::ReadXml(XmlReader* reader) {
    SetFree(slopexml::Int(reader, L"IsFree") != 0);
    Hight = slopexml::Real(reader, L"Hight");
}
int CStraightUp::WriteXml(XmlWriter* writer) const {
    WriteXmlHead(writer);
    slopexml::WriteReal(writer, L"Hight", Hight);
    return writer->WriteEndElement();
}

// ---- CLimitDist ----

CLimitDist::CLimitDist() : CSlopeModule(L"定距放坡", true) {}
CLimitDist::CLimitDist(const CLimitDist& other) : CSlopeModule(other) {
    *this = other;
}
CLimitDist& CLimitDist::operator=(const CLimitDist& other) {
    Width = other.Width;
    CSlopeModule::operator=(other);
    return *this;
}
CSlopeModule* CLimitDist::Clone() const {
    return CloneOf(*this);
}
AcGePoint3d CLimitDist::DrawPreview(const AcGePoint3d& start, int colorIndex) {
    BeginPreview();
    // The end keeps the height of the start, as only a width is known. Width is a distance, and
    // Outward() turns it to the proper side.
    AcGePoint3d end = SimpleSlopeMove(start, Outward() * Width, 0);
    AddPreviewLine(start, end, colorIndex);
    AddPreviewPoint(start);
    AddPreviewPoint(end);
    return end;
}
void CLimitDist::FillPropertyGrid() {
    if (CXTPPropertyGridItem* category = BeginGrid(false)) {
        slopegrid::AddValue(category, L"宽度(m)", Width);
        category->Expand();
    }
}
void CLimitDist::ReadPropertyGrid() {
    if (const CXTPPropertyGridItem* category = BeginReadGrid()) Width = slopegrid::Value(category, 1, true);
}
HDM::CSlpData CLimitDist::ToSlpData() const {
    HDM::CSlpData data = SimpleSlopeRecord(HDM::CSlpData::kFixedWidth, IsFree());
    slp::LimitDistWidth(data) = Width;
    return data;
}
// Reads the width field without looking at the record type, so the caller has to pass a fixed
// width record.
void CLimitDist::FromSlpData(const HDM::CSlpData& data) {
    SetFree(!slp::IsForced(data));
    Width = slp::LimitDistWidth(data);
}
void CLimitDist::ReadXml(XmlReader* reader) {
    SetFree(slopexml::Int(reader, L"IsFree") != 0);
    Width = slopexml::Real(reader, L"Width");
}
int CLimitDist::WriteXml(XmlWriter* writer) const {
    WriteXmlHead(writer);
    slopexml::WriteReal(writer, L"Width", Width);
    return writer->WriteEndElement();
}

// ---- CEarthRetainingWall ----

CEarthRetainingWall::CEarthRetainingWall() : CSlopeModule(L"挡土墙", true) {}
// There are no fields of its own to copy, so the base copy is enough and the assignment is not
// called as in the other classes.
CEarthRetainingWall::CEarthRetainingWall(const CEarthRetainingWall& other) : CSlopeModule(other) {}
CEarthRetainingWall& CEarthRetainingWall::operator=(const CEarthRetainingWall& other) {
    CSlopeModule::operator=(other);
    return *this;
}
CSlopeModule* CEarthRetainingWall::Clone() const {
    return CloneOf(*this);
}
AcGePoint3d CEarthRetainingWall::DrawPreview(const AcGePoint3d& start, int colorIndex) {
    BeginPreview();
    // Without a view nothing is drawn, and the unchanged start is returned, so the wall takes up
    // no width in the preview.
    if (!GetPreviewView()) {
        ShowSlopeMessage(L"抱歉，该组件无法绘制预览。", MB_ICONINFORMATION);
        return start;
    }
    // A rectangle 1 m wide and 2 m high beside the start, on its outer side.
    const double out = Outward();
    // From a start at (0, 0) with Outward() at 1 the corners are (0, 1), (1, 1), (1, -1) and (0,
    // -1). The fifth point returns to the first and closes the outline.
    const AcGePoint3d v0 = SimpleSlopeMove(start, 0, 1);
    const AcGePoint3d v1 = SimpleSlopeMove(v0, out, 0);
    const AcGePoint3d v2 = SimpleSlopeMove(v1, 0, -2);
    const AcGePoint3d v3 = SimpleSlopeMove(v2, -out, 0);
    const AcGePoint3d v4 = SimpleSlopeMove(v3, 0, 2);
    AcGePoint2dArray vertices;
    AcGeDoubleArray bulges;
    for (const AcGePoint3d& v : {v0, v1, v2, v3, v4}) {
        vertices.append(AcGePoint2d(v.x, v.y));
        // A bulge of 0 makes the edge that starts at this vertex straight. The loop needs one
        // bulge for each vertex, so the two arrays must grow together.
        bulges.append(0.0);
        AddPreviewPoint(v);
    }
    auto* hatch = new AcDbHatch;
    hatch->setNormal(AcGeVector3d(0, 0, 1));
    hatch->setElevation(0.0);
    // The boundary is given as plain coordinates and not taken from other entities, so there is
    // nothing for the hatch to follow.
    hatch->setAssociative(false);
    hatch->setPattern(AcDbHatch::kPreDefined, L"SOLID");
    hatch->setColorIndex(static_cast<Adesk::UInt16>(colorIndex), true);
    hatch->appendLoop(AcDbHatch::kExternal | AcDbHatch::kPolyline, vertices, bulges);
    // The fill is computed from the pattern and the loop, so this call has to come after both are
    // set.
    hatch->evaluateHatch();
    // The hatch was created with new and is not deleted here; this method does not touch it again
    // after handing it over.
    AddPreviewEntity(hatch);
    // The end is on the outer face at the height of the start, halfway up the drawn rectangle.
    return SimpleSlopeMove(start, out, 0);
}
void CEarthRetainingWall::FillPropertyGrid() {
    if (CXTPPropertyGridItem* category = BeginGrid(true)) category->Expand();
}
// Nothing is read back, because the wall adds no value rows to the grid.
void CEarthRetainingWall::ReadPropertyGrid() {}
HDM::CSlpData CEarthRetainingWall::ToSlpData() const {
    return SimpleSlopeRecord(HDM::CSlpData::kWall, IsFree());
}
void CEarthRetainingWall::FromSlpData(const HDM::CSlpData& data) {
    SetFree(!slp::IsForced(data));
}
void CEarthRetainingWall::ReadXml(XmlReader* reader) {
    SetFree(slopexml::Int(reader, L"IsFree") != 0);
}
int CEarthRetainingWall::WriteXml(XmlWriter* writer) const {
    WriteXmlHead(writer);
    return writer->WriteEndElement();
}

// ---- CRiverBank ----

namespace {
// These texts are both the options offered in the grid and the value shown as the current choice.
constexpr const wchar_t* kRiverBankByWidth = L"宽度和绝对高程";
constexpr const wchar_t* kRiverBankByGrade = L"坡度和绝对高程";
} // namespace

CRiverBank::CRiverBank() : CSlopeModule(L"河堤边坡", true) {}
CRiverBank::CRiverBank(const CRiverBank& other) : CSlopeModule(other) {
    *this = other;
}
CRiverBank& CRiverBank::operator=(const CRiverBank& other) {
    CalcByWidth = other.CalcByWidth;
    Width = other.Width;
    Grade = other.Grade;
    Elev = other.Elev;
    CSlopeModule::operator=(other);
    return *this;
}
CSlopeModule* CRiverBank::Clone() const {
    return CloneOf(*this);
}
// Width and Grade are both stored, although calcByWidth makes only one of them count in the
// preview. The other is kept, so switching the method back brings its value up again.
void CRiverBank::SetValues(bool calcByWidth, double width, double grade, double elev) {
    CalcByWidth = calcByWidth;
    Width = width;
    Grade = grade;
    Elev = elev;
}
AcGePoint3d CRiverBank::DrawPreview(const AcGePoint3d& start, int colorIndex) {
    BeginPreview();
    // A symbolic sketch that does not use Elev: the rise is fixed at 2 by width and at 1 by grade,
    // and 0.5 is added sideways. Width 3 gives an offset of 3.5, and Grade 2 gives 2.5. The added
    // 0.5 also keeps the line off the vertical when the value is 0.
    AcGePoint3d end = CalcByWidth ? SimpleSlopeMove(start, Outward() * (Width + 0.5), 2.0)
                                  : SimpleSlopeMove(start, Outward() * (Grade + 0.5), 1.0);
    AddPreviewLine(start, end, colorIndex);
    AddPreviewPoint(start);
    AddPreviewPoint(end);
    return end;
}
void CRiverBank::FillPropertyGrid() {
    if (CXTPPropertyGridItem* category = BeginGrid(false)) {
        slopegrid::AddChoice(category, L"计算方式", CalcByWidth ? kRiverBankByWidth : kRiverBankByGrade,
                             {kRiverBankByWidth, kRiverBankByGrade});
        slopegrid::AddValue(category, L"宽度(m)", Width);
        slopegrid::AddValue(category, L"坡度(1:n)", Grade);
        slopegrid::AddValue(category, L"结束点绝对标高(m)", Elev);
        category->Expand();
    }
}
void CRiverBank::ReadPropertyGrid() {
    if (const CXTPPropertyGridItem* category = BeginReadGrid()) {
        // Index 0 is calculation by width because FillPropertyGrid lists that text first. Swapping
        // the two options there would reverse the flag.
        CalcByWidth = slopegrid::Choice(category, 1) == 0;
        Width = slopegrid::Value(category, 2, true);
        Grade = slopegrid::Value(category, 3, true);
        Elev = slopegrid::Value(category, 4, false);
    }
}
HDM::CSlpData CRiverBank::ToSlpData() const {
    HDM::CSlpData data = SimpleSlopeRecord(HDM::CSlpData::kRiverBank, IsFree());
    // Width and grade are written whichever method is chosen, and the flag is stored beside them,
    // so a record restores the full state.
    slp::BankWidth(data) = Width;
    slp::BankElev(data) = Elev;
    slp::BankCalcByWidth(data) = CalcByWidth;
    slp::BankGrade(data) = Grade;
    return data;
}
void CRiverBank::FromSlpData(const HDM::CSlpData& data) {
    SetFree(!slp::IsForced(data));
    SetValues(slp::BankCalcByWidth(data), slp::BankWidth(data), slp::BankGrade(data), slp::BankElev(data));
}
void CRiverBank::ReadXml(XmlReader* reader) {
    SetFree(slopexml::Int(reader, L"IsFree") != 0);
    // WriteXml stores the flag as 1 or 0, but any value other than 0 is accepted as true.
    CalcByWidth = slopexml::Int(reader, L"CalcByWidth") != 0;
    Width = slopexml::Real(reader, L"Width");
    Grade = slopexml::Real(reader, L"Grade");
    Elev = slopexml::Real(reader, L"Elev");
}
int CRiverBank::WriteXml(XmlWriter* writer) const {
    WriteXmlHead(writer);
    slopexml::WriteInt(writer, L"CalcByWidth", CalcByWidth ? 1 : 0);
    slopexml::WriteReal(writer, L"Width", Width);
    slopexml::WriteReal(writer, L"Grade", Grade);
    slopexml::WriteReal(writer, L"Elev", Elev);
    return writer->WriteEndElement();
}
