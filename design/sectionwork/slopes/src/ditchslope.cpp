// The intercepting ditch component.
#include "sectionwork/slopes/ditchslope.h"

#include "sectionwork/calc/slopefields.h"

#include "base/winconst.h"
#include "ui/propgrid.h"
#include "xml/markupio.h"

#include <typeinfo>

namespace {
// Models a ditch as a straight extension from the slope end followed by a gutter, which is either
// rectangular or trapezoidal. Both gutter objects are kept as members, and DitchType picks the one
// in use: 0 for the rectangle, 1 for the trapezoid. The gutter object draws itself and handles its
// own grid rows and XML, while its record fields are copied here one by one. Filling and reading
// the grid must agree on row positions, and writing and reading the XML must agree on the order of
// values.
constexpr const wchar_t* kDitchByGrade = L"坡度外推";
constexpr const wchar_t* kDitchAlongGround = L"沿地面线";
} // namespace

CIntercepWatertDitch::CIntercepWatertDitch() : CSlopeModule(L"截水沟", false) {}
CIntercepWatertDitch::CIntercepWatertDitch(const CIntercepWatertDitch& other) : CSlopeModule(other) {
    *this = other;
}
// The copy constructor takes its field values from here too, so a field added to the class must be
// added to this list. Both gutters are copied, including the one not in use.
CIntercepWatertDitch& CIntercepWatertDitch::operator=(const CIntercepWatertDitch& other) {
    ExDist = other.ExDist;
    ExpandByGrade = other.ExpandByGrade;
    Grade = other.Grade;
    DitchType = other.DitchType;
    RectGutter = other.RectGutter;
    TrapeGutter = other.TrapeGutter;
    CSlopeModule::operator=(other);
    return *this;
}
CSlopeModule* CIntercepWatertDitch::Clone() const {
    return CloneOf(*this);
}

void CIntercepWatertDitch::SetValues(double exDist, double grade, bool expandByGrade, const CSlopeModule& gutter) {
    ExDist = exDist;
    Grade = grade;
    ExpandByGrade = expandByGrade;
    // The exact dynamic type is compared, so a class derived from either gutter matches neither
    // branch and leaves DitchType and both gutters as they were.
    if (typeid(gutter) == typeid(CRectGutter)) {
        DitchType = 0;
        RectGutter = static_cast<const CRectGutter&>(gutter);
    } else if (typeid(gutter) == typeid(CTrapeGutter)) {
        DitchType = 1;
        TrapeGutter = static_cast<const CTrapeGutter&>(gutter);
    }
}

const CSlopeModule& CIntercepWatertDitch::Gutter() const {
    // The casts give both branches a common type, without which the conditional would not compile.
    // The result refers to a member and lives no longer than this ditch.
    return DitchType == 0 ? static_cast<const CSlopeModule&>(RectGutter)
                          : static_cast<const CSlopeModule&>(TrapeGutter);
}

void CIntercepWatertDitch::AddGutterItems(CXTPPropertyGridItem* item) const {
    if (DitchType == 0)
        RectGutter.AddItems(item);
    else
        TrapeGutter.AddItems(item);
}

AcGePoint3d CIntercepWatertDitch::DrawPreview(const AcGePoint3d& start, int colorIndex) {
    BeginPreview();
    const AcGePoint3d p(start.x + Outward() * ExDist, start.y + ExDist * Grade, start.z);
    AddPreviewPoint(start);
    AddPreviewPoint(p);
    AddPreviewLine(start, p, colorIndex);
    // Gutter() returns a const reference, but DrawPreview changes the module it draws. The cast is
    // legal because this method is not const, so the member is not either.
    CSlopeModule& gutter = const_cast<CSlopeModule&>(Gutter());
    PassPreviewContext(gutter);
    // The gutter starts where the extension ends, and its own end becomes the end of the whole
    // ditch.
    const AcGePoint3d end = gutter.DrawPreview(p, colorIndex);
    AppendPreviewOf(gutter);
    return end;
}

void CIntercepWatertDitch::FillPropertyGrid() {
    CXTPPropertyGridItem* category = BeginGrid(true);
    if (!category) return;
    slopegrid::AddValue(category, L"外推距离(m)", ExDist);
    // The list order matters: ReadPropertyGrid takes index 0 as extension by grade.
    slopegrid::AddChoice(category, L"外推类型", ExpandByGrade ? kDitchByGrade : kDitchAlongGround,
                         {kDitchByGrade, kDitchAlongGround});
    slopegrid::AddValue(category, L"坡度(1:n)", Grade);
    const CString rect = RectGutter.GetName(), trape = TrapeGutter.GetName();
    // A type other than 0 or 1 shows as the rectangular choice.
    const int shown = DitchType == 1 ? 1 : 0;
    CXTPPropertyGridItem* type = slopegrid::AddChoice(category, L"沟类型", shown == 0 ? rect : trape,
                                                      {rect.GetString(), trape.GetString()});
    // The gutter rows hang below the type row, not below the category, so their indexes start
    // again at 0.
    AddGutterItems(type);
    category->Expand();
}

void CIntercepWatertDitch::ReadPropertyGrid() {
    const CXTPPropertyGridItem* category = BeginReadGrid();
    if (!category) return;
    // Rows are found by position, 1 to 4 in the order FillPropertyGrid adds them. A row inserted
    // there shifts the indexes here.
    ExDist = slopegrid::Value(category, 1, true);
    ExpandByGrade = slopegrid::Choice(category, 2) == 0;
    Grade = slopegrid::Value(category, 3, true);
    DitchType = slopegrid::Choice(category, 4);
    // The text of the type row, compared without regard to case, decides which gutter takes the
    // nested rows.
    const CXTPPropertyGridItem* type = category->GetChild(4);
    const CString text = type ? type->GetValue() : CString();
    if (text.CompareNoCase(RectGutter.GetName()) == 0)
        RectGutter.ReadItems(type, 0);
    else if (text.CompareNoCase(TrapeGutter.GetName()) == 0)
        TrapeGutter.ReadItems(type, 0);
}

HDM::CSlpData CIntercepWatertDitch::ToSlpData() const {
    HDM::CSlpData data;
    data.m_nComType = HDM::CSlpData::kInterceptDitch;
    slp::SetForced(data, !IsFree());
    slp::DitchExDist(data) = ExDist;
    slp::DitchGrade(data) = Grade;
    slp::DitchExpandByGrade(data) = ExpandByGrade;
    // Only the gutter in use goes into the record; the values of the other one are not stored.
    if (DitchType == 0) {
        slp::DitchIsRect(data) = true;
        slp::RectInsideH(data) = RectGutter.InsideH;
        slp::RectBottomW(data) = RectGutter.BottomW;
        slp::RectOutsideH(data) = RectGutter.OutsideH;
    } else {
        slp::DitchIsRect(data) = false;
        slp::TrapeInsideH(data) = TrapeGutter.InsideH;
        slp::TrapeBottomW(data) = TrapeGutter.BottomW;
        slp::TrapeOutsideH(data) = TrapeGutter.OutsideH;
        slp::TrapeInsideGrade(data) = TrapeGutter.InsideGrade;
        slp::TrapeOutsideGrade(data) = TrapeGutter.OutsideGrade;
    }
    return data;
}

void CIntercepWatertDitch::FromSlpData(const HDM::CSlpData& data) {
    SetFree(!slp::IsForced(data));
    ExDist = slp::DitchExDist(data);
    Grade = slp::DitchGrade(data);
    ExpandByGrade = slp::DitchExpandByGrade(data);
    // The gutter that the record does not name keeps its present values.
    if (slp::DitchIsRect(data)) {
        DitchType = 0;
        RectGutter.SetValues(slp::RectInsideH(data), slp::RectOutsideH(data), slp::RectBottomW(data));
    } else {
        DitchType = 1;
        TrapeGutter.SetValues(slp::TrapeInsideH(data), slp::TrapeOutsideH(data), slp::TrapeBottomW(data),
                              slp::TrapeInsideGrade(data), slp::TrapeOutsideGrade(data));
    }
}

void CIntercepWatertDitch::ReadXml(XmlReader* reader) {
    // Values are read by position: the free flag at 1, then the four that WriteXml writes after
    // the head, at 2 to 5. Reordering the writes would mix them up without an error.
    SetFree(slopexml::IntAt(reader, 1) != 0);
    ExDist = slopexml::RealAt(reader, 2);
    Grade = slopexml::RealAt(reader, 3);
    ExpandByGrade = slopexml::IntAt(reader, 4) != 0;
    DitchType = slopexml::IntAt(reader, 5);
    // Without this check a type of 2 would be read as a trapezoid by the conditional below.
    if (DitchType != 0 && DitchType != 1) {
        ShowSlopeMessage(L"截水沟边沟类型错误，不能大于1。", MB_ICONERROR);
        return;
    }
    CSlopeModule& gutter = DitchType == 0 ? static_cast<CSlopeModule&>(RectGutter)
                                          : static_cast<CSlopeModule&>(TrapeGutter);
    slopexml::ReadChildren(reader, [&] {
        gutter.ReadXml(reader);
        return true;
    });
}

int CIntercepWatertDitch::WriteXml(XmlWriter* writer) const {
    WriteXmlHead(writer);
    slopexml::WriteReal(writer, L"ExDist", ExDist);
    slopexml::WriteReal(writer, L"Grade", Grade);
    slopexml::WriteInt(writer, L"ExpandByGrade", ExpandByGrade ? 1 : 0);
    slopexml::WriteInt(writer, L"DitchType", DitchType);
    // Written before the element is closed, so that the gutter nests inside the ditch, where
    // ReadXml looks for it among the children.
    Gutter().WriteXml(writer);
    return writer->WriteEndElement();
}
