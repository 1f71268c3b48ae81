// Graphs and section views: scales and conversions, the anchor of the
// position, the bands, the sections shown and their ranges, relations,
// listing and filing; and the bands' own fields.
#include "sitemodel/base/createbyname.h"
#include "sitemodel/base/filing.h"
#include "sitemodel/model/graph.h"
#include "sitemodel/model/sampleline.h"
#include "sitemodel/model/section.h"

#include "dbframe/objrefs.h"

#include "db/dbfiler.h"
#include "ed/aced.h"

#include <algorithm>
#include <cmath>
#include <memory>

using Tarvel::CCivilObject;

// Keeps the state of a graph and of its section view, and converts between ground metres and
// drawing units for the code that draws them. A graph owns its bands as plain heap objects and
// files each one behind its class name. A section view hangs off a sample line: Update takes the
// offsets from that line and the elevations from the listed sections, and the conversions then
// work from these stored ranges. In a section view the origin and the position differ by a shift
// that depends on the anchor mode, so setting one recomputes the other. Each reader must follow
// its writer field for field, base class first.
IMPLEMENT_SERIAL(CCivilBand, CCivilObject, CCivilBand::kVersion)
IMPLEMENT_SERIAL(CCivilBandSectionData, CCivilBand, CCivilBandSectionData::kVersion)

namespace {

// How far a picked point may lie outside a view's ranges and still hit it.
constexpr double kHitSlack = 1e-6;
// A grid height within this of a whole number of intervals is not rounded
// up by another one.
constexpr double kWholeRows = 1e-3;
// The elevation range of a view whose sections have no vertices.
constexpr double kEmptyLow = 0.0, kEmptyHigh = 20.0;

} // namespace

// --- bands -----------------------------------------------------------------------------------

Acad::ErrorStatus CCivilBand::SetOffset(double offset) {
    // The offset is in drawing units, down from the grid corner, while the band's other sizes are
    // paper millimetres. CCivilDbGraph::Draw sets it from its running depth just before it draws
    // the band, so a value set elsewhere lasts until then.
    m_offset = offset;
    return Acad::eOk;
}
Acad::ErrorStatus CCivilBand::SetHeight(double height) {
    // Paper millimetres; the drawing code and GetBandsHeight convert the height with
    // PaperToDrawing.
    m_height = height;
    return Acad::eOk;
}
Acad::ErrorStatus CCivilBand::SetGap(double gap) {
    // The vertical space above this band. It pushes this band and those after it further down.
    m_gap = gap;
    return Acad::eOk;
}
Acad::ErrorStatus CCivilBand::SetTitleGap(double gap) {
    // The horizontal space between the grid's left edge and the title box, which stands to the
    // left of the grid.
    m_titleGap = gap;
    return Acad::eOk;
}
Acad::ErrorStatus CCivilBand::SetTitleWidth(double width) {
    m_titleWidth = width;
    return Acad::eOk;
}
Acad::ErrorStatus CCivilBand::SetTitle(const wchar_t* title) {
    // A null title becomes an empty one, for which Draw leaves the title box without text.
    m_title = title != nullptr ? title : L"";
    return Acad::eOk;
}

Acad::ErrorStatus CCivilBand::ReadFields(AcDbDwgFiler* filer) {
    // Reads the band's own part, which starts with its own version number. The caller must already
    // have read the CCivilObject part, or the filer stands at the wrong place.
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = sitemodel::ReadVersion(filer, kVersion, version); es != Acad::eOk) return es;
    AcDbHardPointerId style;
    filer->readHardPointerId(&style);
    // The numbers go straight into the members, while style and title wait in locals until the
    // filer's status is known. After a failed read the numbers may thus have changed;
    // CCivilDbGraph::dwgInFields discards such a band.
    filer->readDouble(&m_offset);
    filer->readDouble(&m_height);
    filer->readDouble(&m_gap);
    filer->readDouble(&m_titleGap);
    filer->readDouble(&m_titleWidth);
    AcString title;
    filer->readString(title);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    m_style = style;
    m_title = title.kwszPtr();
    return Acad::eOk;
}

Acad::ErrorStatus CCivilBand::DwgInFieldsNoVersion(AcDbDwgFiler* filer) {
    // Serves graphs filed as version 1. The difference from DwgInFields lies in the CCivilObject
    // call alone: ReadFields expects the band's own version number in both cases.
    if (Acad::ErrorStatus es = Tarvel::CCivilObject::DwgInFieldsNoVersion(filer); es != Acad::eOk) return es;
    return ReadFields(filer);
}

Acad::ErrorStatus CCivilBand::DwgInFields(AcDbDwgFiler* filer) {
    if (Acad::ErrorStatus es = Tarvel::CCivilObject::DwgInFields(filer); es != Acad::eOk) return es;
    return ReadFields(filer);
}

Acad::ErrorStatus CCivilBand::DwgOutFields(AcDbDwgFiler* filer) const {
    if (Acad::ErrorStatus es = Tarvel::CCivilObject::DwgOutFields(filer); es != Acad::eOk) return es;
    sitemodel::WriteVersion(filer, kVersion);
    // A hard pointer keeps the style from being purged while the band refers to it.
    filer->writeHardPointerId(AcDbHardPointerId(m_style));
    // The order must match the reads in ReadFields, since the stream carries values without names.
    for (double v : {m_offset, m_height, m_gap, m_titleGap, m_titleWidth})
        filer->writeDouble(v);
    filer->writeString(AcString(m_title.GetString()));
    return filer->filerStatus();
}

Acad::ErrorStatus CCivilBandSectionData::ReadIds(AcDbDwgFiler* filer, Adesk::UInt32 current) {
    // Reads what follows the band's fields. Both ids are assigned after the status check, so a
    // failed read leaves the old pair intact.
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = sitemodel::ReadVersion(filer, current, version); es != Acad::eOk) return es;
    AcDbHardPointerId section, reference;
    filer->readHardPointerId(&section);
    filer->readHardPointerId(&reference);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    m_section = section;
    m_reference = reference;
    return Acad::eOk;
}

Acad::ErrorStatus CCivilBandSectionData::DwgInFieldsNoVersion(AcDbDwgFiler* filer) {
    if (Acad::ErrorStatus es = CCivilBand::DwgInFieldsNoVersion(filer); es != Acad::eOk) return es;
    // Hands ReadVersion a fixed 1 where DwgInFields hands it kVersion, so raising kVersion leaves
    // this call as it is.
    return ReadIds(filer, 1);
}

Acad::ErrorStatus CCivilBandSectionData::DwgInFields(AcDbDwgFiler* filer) {
    if (Acad::ErrorStatus es = CCivilBand::DwgInFields(filer); es != Acad::eOk) return es;
    return ReadIds(filer, kVersion);
}

Acad::ErrorStatus CCivilBandSectionData::DwgOutFields(AcDbDwgFiler* filer) const {
    // The band's fields come first, in the same order in which both readers call the base class
    // before ReadIds.
    if (Acad::ErrorStatus es = CCivilBand::DwgOutFields(filer); es != Acad::eOk) return es;
    sitemodel::WriteVersion(filer, kVersion);
    filer->writeHardPointerId(AcDbHardPointerId(m_section));
    filer->writeHardPointerId(AcDbHardPointerId(m_reference));
    return filer->filerStatus();
}

namespace sitemodel {

void AllowBandClasses() {
    // CCivilBand is also the base that CCivilDbGraph::dwgInFields hands to ReadObjectByName, so a
    // new band class that is filed with a graph belongs in this list too.
    const CRuntimeClass* base = RUNTIME_CLASS(CCivilBand);
    AllowClass(base, L"CCivilBand");
    AllowClass(base, L"CCivilBandSectionData");
}

} // namespace sitemodel

// --- the graph -------------------------------------------------------------------------------

CCivilDbGraph::~CCivilDbGraph() {
    // Bands are not database objects, so nothing but the graph frees them.
    DeleteBands();
}

void CCivilDbGraph::DeleteBands() {
    for (CCivilBand* band : m_bands)
        delete band;
    // Without the reset the array would keep pointers to deleted bands, and the next call, from
    // SetBands, dwgInFields or the destructor, would delete them a second time.
    m_bands.setLogicalLength(0);
}

AcGePoint3d CCivilDbGraph::GetOrigin() const {
    assertReadEnabled();
    return m_origin;
}

Acad::ErrorStatus CCivilDbGraph::SetOrigin(const AcGePoint3d& origin) {
    assertWriteEnabled();
    // Here origin and position are stored independently of each other; the section view has its
    // own setters that keep the two in step.
    m_origin = origin;
    return Acad::eOk;
}

AcGePoint3d CCivilDbGraph::GetPosition() const {
    assertReadEnabled();
    return m_position;
}

Acad::ErrorStatus CCivilDbGraph::SetPosition(const AcGePoint3d& position) {
    assertWriteEnabled();
    m_position = position;
    return Acad::eOk;
}

#define SITEMODEL_GRAPH_VALUE(TYPE, NAME, MEMBER)                                                              \
    TYPE CCivilDbGraph::Get##NAME() const {                                                                 \
        assertReadEnabled();                                                                               \
        return MEMBER;                                                                                     \
    }                                                                                                      \
    Acad::ErrorStatus CCivilDbGraph::Set##NAME(TYPE value) {                                               \
        assertWriteEnabled();                                                                              \
        MEMBER = value;                                                                                    \
        return Acad::eOk;                                                                                  \
    }
// Both scales and the unit factor are divisors in the conversions below, so they must be non-zero
// before a point is converted. Setting a scale or the anchor mode leaves the stored origin and
// position as they are.
SITEMODEL_GRAPH_VALUE(int, AnchorMode, m_anchorMode)
SITEMODEL_GRAPH_VALUE(double, UnitFactor, m_unitFactor)
SITEMODEL_GRAPH_VALUE(int, HorizontalScale, m_horizontalScale)
SITEMODEL_GRAPH_VALUE(int, VerticalScale, m_verticalScale)
#undef SITEMODEL_GRAPH_VALUE

double CCivilDbGraph::ToDrawingX(double metres) const {
    // Ground metres are divided by the scale and multiplied by the drawing units per paper metre.
    // At scale 100 and unit factor 1000, 50 m become 50 / 100 * 1000 = 500 units. The argument is
    // a double, so the integer scale causes no integer division.
    return metres / m_horizontalScale * m_unitFactor;
}
double CCivilDbGraph::ToDrawingY(double metres) const {
    return metres / m_verticalScale * m_unitFactor;
}
double CCivilDbGraph::FromDrawingX(double x) const {
    // The exact inverse of ToDrawingX: 100 * 500 / 1000 gives the 50 m back. A change to one of
    // the pair needs the same change in the other, or picked points no longer match drawn ones.
    return m_horizontalScale * x / m_unitFactor;
}
double CCivilDbGraph::FromDrawingY(double y) const {
    return m_verticalScale * y / m_unitFactor;
}
double CCivilDbGraph::PaperToDrawing(double millimetres) const {
    // Paper sizes ignore both scales: 5 mm are 5 units at unit factor 1000 and 0.005 units at unit
    // factor 1.
    return m_unitFactor / 1000.0 * millimetres;
}

Acad::ErrorStatus CCivilDbGraph::AddBand(CCivilBand* band) {
    if (band == nullptr) return Acad::eNullObjectPointer;
    if (m_bands.length() >= kMaxBands) return Acad::eInvalidInput;
    assertWriteEnabled();
    // The graph takes over the pointer itself, not a clone, and deletes it later. The caller must
    // not delete it or add it twice. On an error return the band still belongs to the caller.
    m_bands.append(band);
    return Acad::eOk;
}

void CCivilDbGraph::GetBands(AcArray<CCivilBand*>& bands) const {
    assertReadEnabled();
    // Hands out clones that the caller must delete. They are appended, so bands already in the
    // caller's array stay there.
    for (const CCivilBand* band : m_bands)
        bands.append(band->Clone());
}

Acad::ErrorStatus CCivilDbGraph::SetBands(const AcArray<CCivilBand*>& bands) {
    // Tested before DeleteBands, so a list that is too long leaves the present bands untouched.
    if (bands.length() > kMaxBands) return Acad::eInvalidInput;
    assertWriteEnabled();
    DeleteBands();
    // The graph stores clones and the caller keeps its own objects. Null entries are skipped, so
    // GetBandCount can end up below the length of the list.
    for (const CCivilBand* band : bands)
        if (band != nullptr) m_bands.append(band->Clone());
    return Acad::eOk;
}

int CCivilDbGraph::GetBandCount() const {
    assertReadEnabled();
    return m_bands.length();
}

AcGePoint3d CCivilDbGraph::GetGridCorner() const {
    // The base class describes an empty grid: corner at the world origin, elevations 0 and width
    // 0. With such sizes CCivilDbGraph::Draw returns before it draws.
    return AcGePoint3d::kOrigin;
}
double CCivilDbGraph::GetMinElevation() const {
    return 0.0;
}
double CCivilDbGraph::GetMaxElevation() const {
    return 0.0;
}
double CCivilDbGraph::GetGridWidth() const {
    return 0.0;
}
double CCivilDbGraph::GetGridHeight() const {
    // Elevations from 7 to 27 m at scale 100 and unit factor 1000 give (27 - 7) / 100 * 1000 = 200
    // units.
    return ToDrawingY(GetMaxElevation() - GetMinElevation());
}
double CCivilDbGraph::GetBandsHeight() const {
    assertReadEnabled();
    // Summed in millimetres and converted once at the end. Two bands with gap 5 and height 15 give
    // 40 mm, the same depth that Draw reaches after its last band.
    double sum = 0.0;
    for (const CCivilBand* band : m_bands)
        sum += band->GetGap() + band->GetHeight();
    return PaperToDrawing(sum);
}
double CCivilDbGraph::GetBandTitleWidth() const {
    assertReadEnabled();
    // Gap and width are compared as a sum, since a narrow title with a wide gap may reach further
    // left than a wide title close to the grid. Without bands the result is 0.
    double widest = 0.0;
    for (const CCivilBand* band : m_bands)
        widest = std::max(widest, band->GetTitleGap() + band->GetTitleWidth());
    return PaperToDrawing(widest);
}
AcGePoint3d CCivilDbGraph::GetGridStart() const {
    // The point from which Draw lays out its grid lines in both directions. The section view
    // answers its origin instead, so that one vertical line falls on offset 0.
    return GetGridCorner();
}
CString CCivilDbGraph::GetLeftTitle() const {
    return CString();
}
CString CCivilDbGraph::GetRightTitle() const {
    return CString();
}
CString CCivilDbGraph::GetTopTitle() const {
    return CString();
}
CString CCivilDbGraph::GetBottomTitle() const {
    return CString();
}

Acad::ErrorStatus CCivilDbGraph::TransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& copy) const {
    assertReadEnabled();
    copy = nullptr;
    // A matrix that scales unevenly or skews yields no copy: the result is eOk with copy left
    // null, so a caller must test the pointer as well as the status.
    if (!xform.isUniScaledOrtho()) return Acad::eOk;
    auto* graph = new CCivilDbGraph;
    graph->SetName(GetName());
    graph->SetDescription(GetDescription());
    graph->SetStyleId(GetStyleId());
    graph->m_horizontalScale = m_horizontalScale;
    graph->m_verticalScale = m_verticalScale;
    graph->m_unitFactor = m_unitFactor;
    graph->m_anchorMode = m_anchorMode;
    graph->m_origin = m_origin;
    // The copy needs bands of its own, because each graph deletes its bands when it is destroyed.
    for (const CCivilBand* band : m_bands)
        graph->m_bands.append(band->Clone());
    // Of the copied state only the position goes through the matrix; scales and unit factor are
    // carried over unchanged, even for a matrix that scales.
    graph->SetPosition(AcGePoint3d(m_position).transformBy(xform));
    // The copy is a new object in no database yet, and the caller becomes its owner.
    copy = graph;
    return Acad::eOk;
}

Acad::ErrorStatus CCivilDbGraph::getGripPoints(AcGePoint3dArray& points, AcDbIntArray&, AcDbIntArray&) const {
    assertReadEnabled();
    points.append(m_origin);
    return Acad::eOk;
}

Acad::ErrorStatus CCivilDbGraph::transformBy(const AcGeMatrix3d& xform) {
    assertWriteEnabled();
    // Moves the insertion point and nothing else: a rotation or a scaling in the matrix does not
    // turn or resize the graph.
    return SetPosition(AcGePoint3d(m_position).transformBy(xform));
}

Acad::ErrorStatus CCivilDbGraph::CollectReferences(Tarvel::CObjReferenceMap& references) const {
    assertReadEnabled();
    const Acad::ErrorStatus es = CCivilDbEntity::CollectReferences(references);
    // Band styles are reported in mode 1 alone; in other modes the base class's answer stands as
    // it is.
    if (references.GetMode() != 1) return es;
    for (const CCivilBand* band : m_bands)
        if (!band->GetStyleId().isNull())
            references.AddReferenceInfo(new Tarvel::CObjReferenceInfo(band->GetStyleId(), 1, 1));
    return es;
}

Acad::ErrorStatus CCivilDbGraph::dwgOutFields(AcDbDwgFiler* filer) const {
    assertReadEnabled();
    if (Acad::ErrorStatus es = CCivilDbEntity::dwgOutFields(filer); es != Acad::eOk) return es;
    sitemodel::WriteVersion(filer, kCurrentVersionNumber);
    filer->writeDouble(m_unitFactor);
    filer->writePoint3d(m_origin);
    filer->writePoint3d(m_position);
    // The anchor mode takes 16 bits and the scales 32, so the reader needs variables of just these
    // widths before it can fill the int members.
    filer->writeInt16(static_cast<Adesk::Int16>(m_anchorMode));
    filer->writeInt32(m_horizontalScale);
    filer->writeInt32(m_verticalScale);
    filer->writeUInt16(static_cast<Adesk::UInt16>(m_bands.length()));
    for (const CCivilBand* band : m_bands) {
        // The class name stands before the fields because the reader must create a band of the
        // right class before it can let that band read itself.
        sitemodel::WriteClassName(filer, band);
        band->DwgOutFields(filer);
    }
    return filer->filerStatus();
}

Acad::ErrorStatus CCivilDbGraph::dwgInFields(AcDbDwgFiler* filer) {
    assertWriteEnabled();
    if (Acad::ErrorStatus es = CCivilDbEntity::dwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = sitemodel::ReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    // Filing in can run on an object that already has content, as in undo. Without this the bands
    // read below would be added to the old ones.
    DeleteBands();
    // An unknown version leaves the remaining fields unread and the graph without bands; the
    // answer is then whatever status the filer has.
    if (version != 1 && version != 2) return filer->filerStatus();
    Adesk::Int16 anchor = 0;
    Adesk::Int32 horizontal = 0, vertical = 0;
    Adesk::UInt16 count = 0;
    filer->readDouble(&m_unitFactor);
    filer->readPoint3d(&m_origin);
    filer->readPoint3d(&m_position);
    filer->readInt16(&anchor);
    filer->readInt32(&horizontal);
    filer->readInt32(&vertical);
    // One check serves the whole group of reads, since a filer keeps an earlier error. The three
    // integers reach the members only after it.
    if (Acad::ErrorStatus es = filer->readUInt16(&count); es != Acad::eOk) return es;
    m_anchorMode = anchor;
    m_horizontalScale = horizontal;
    m_verticalScale = vertical;
    // Weighs the count against the filer before the loop, at kMinStringBytes for each band, since
    // a band starts with its class name. A count that does not fit is refused before a band is
    // created.
    if (!sitemodel::CountFits(filer, count, sitemodel::kMinStringBytes)) return Acad::eInvalidInput;
    for (Adesk::UInt16 i = 0; i < count; ++i) {
        CObject* made = nullptr;
        if (Acad::ErrorStatus es = sitemodel::ReadObjectByName(filer, RUNTIME_CLASS(CCivilBand), made);
            es != Acad::eOk)
            return es;
        // The pointer owns the band until the array takes it, so a band whose fields fail to read
        // is deleted on return. The cast relies on ReadObjectByName having been given CCivilBand
        // as the base.
        std::unique_ptr<CCivilBand> band(static_cast<CCivilBand*>(made));
        // Version 1 and 2 differ in how the bands were filed, and the graph's version is what
        // decides between the two readers.
        const Acad::ErrorStatus es = version == 1 ? band->DwgInFieldsNoVersion(filer) : band->DwgInFields(filer);
        if (es != Acad::eOk) return es;
        m_bands.append(band.release());
    }
    return filer->filerStatus();
}

// --- the section view ------------------------------------------------------------------------------

CCivilDbGraphCrossSection::CCivilDbGraphCrossSection() {
    // Mode 3 makes AnchorShift 0, so origin and position coincide in a new view.
    m_anchorMode = 3;
}

CCivilDbGraphCrossSection::CCivilDbGraphCrossSection(const AcDbObjectId& sampleLine)
    : m_sampleLine(sampleLine), m_bottomTitle(L"断面视图") {
    m_anchorMode = 3;
}

AcDbObjectId CCivilDbGraphCrossSection::GetSampleLineId() const {
    assertReadEnabled();
    return m_sampleLine;
}

Acad::ErrorStatus CCivilDbGraphCrossSection::SetSampleLineId(const AcDbObjectId& id) {
    assertWriteEnabled();
    m_sampleLine = id;
    return Acad::eOk;
}

const AcDbObjectIdArray& CCivilDbGraphCrossSection::GetSectionIds() const {
    assertReadEnabled();
    // A reference to the view's own array, not a copy, so AddSection and RemoveSection change it
    // under a caller that is looping over it.
    return m_sections;
}

Acad::ErrorStatus CCivilDbGraphCrossSection::AddSection(const AcDbObjectId& id) {
    // The section stores this view's object id, which the view has only once it is in a database.
    if (database() == nullptr) return Acad::eNoDatabase;
    const bool listed = m_sections.contains(id);
    // A section that is already listed passes even when the list is full, since it takes no new
    // place.
    if (!listed && m_sections.length() >= kMaxIds) return Acad::eInvalidInput;
    CCivilDbSection* section = nullptr;
    if (Acad::ErrorStatus es = acdbOpenObject(section, id, AcDb::kForWrite); es != Acad::eOk) return es;
    // The link runs both ways, and the section's side is made first. If it fails, the id is not
    // listed here. For a listed section the call renews the section's side without adding a
    // duplicate.
    const Acad::ErrorStatus es = section->AddSectionView(objectId());
    section->close();
    if (es != Acad::eOk) return es;
    if (!listed) {
        assertWriteEnabled();
        m_sections.append(id);
    }
    return Acad::eOk;
}

Acad::ErrorStatus CCivilDbGraphCrossSection::AddSections(const AcDbObjectIdArray& ids) {
    // The status of the single calls is dropped, so an id that cannot be added does not stop those
    // after it, and the result is eOk in either case.
    for (const AcDbObjectId& id : ids)
        AddSection(id);
    return Acad::eOk;
}

Acad::ErrorStatus CCivilDbGraphCrossSection::RemoveSection(const AcDbObjectId& id) {
    if (database() == nullptr) return Acad::eNoDatabase;
    CCivilDbSection* section = nullptr;
    if (Acad::ErrorStatus es = acdbOpenObject(section, id, AcDb::kForWrite); es != Acad::eOk) return es;
    // The reverse of AddSection in the same order: the id leaves the list after the section has
    // let go of the view. A section that cannot be opened therefore stays listed.
    const Acad::ErrorStatus es = section->RemoveSectionView(objectId());
    section->close();
    if (es != Acad::eOk) return es;
    assertWriteEnabled();
    m_sections.remove(id);
    return Acad::eOk;
}

Acad::ErrorStatus CCivilDbGraphCrossSection::AddSectionPair(const AcDbObjectId& first, const AcDbObjectId& second) {
    // A pair with a null half is ignored without an error, so eOk does not prove that a pair was
    // stored.
    if (first.isNull() || second.isNull()) return Acad::eOk;
    if (m_pairFirsts.length() >= kMaxIds) return Acad::eInvalidInput;
    assertWriteEnabled();
    // The two arrays belong together by index: entry i of one goes with entry i of the other. Both
    // must grow in the same step, which is why one length test covers both.
    m_pairFirsts.append(first);
    m_pairSeconds.append(second);
    return Acad::eOk;
}

#define SITEMODEL_VIEW_VALUE(TYPE, NAME, MEMBER)                                                               \
    TYPE CCivilDbGraphCrossSection::Get##NAME() const {                                                     \
        assertReadEnabled();                                                                               \
        return MEMBER;                                                                                     \
    }                                                                                                      \
    Acad::ErrorStatus CCivilDbGraphCrossSection::Set##NAME(TYPE value) {                                   \
        assertWriteEnabled();                                                                              \
        MEMBER = value;                                                                                    \
        return Acad::eOk;                                                                                  \
    }
SITEMODEL_VIEW_VALUE(double, MinOffset, m_minOffset)
SITEMODEL_VIEW_VALUE(double, MaxOffset, m_maxOffset)
#undef SITEMODEL_VIEW_VALUE

#define SITEMODEL_VIEW_TITLE(NAME, MEMBER)                                                                     \
    CString CCivilDbGraphCrossSection::Get##NAME() const {                                                  \
        assertReadEnabled();                                                                               \
        return MEMBER;                                                                                     \
    }                                                                                                      \
    Acad::ErrorStatus CCivilDbGraphCrossSection::Set##NAME(const wchar_t* title) {                         \
        assertWriteEnabled();                                                                              \
        MEMBER = title != nullptr ? title : L"";                                                           \
        return Acad::eOk;                                                                                  \
    }
SITEMODEL_VIEW_TITLE(TopTitle, m_topTitle)
SITEMODEL_VIEW_TITLE(BottomTitle, m_bottomTitle)
SITEMODEL_VIEW_TITLE(LeftTitle, m_leftTitle)
SITEMODEL_VIEW_TITLE(RightTitle, m_rightTitle)
#undef SITEMODEL_VIEW_TITLE

double CCivilDbGraphCrossSection::AnchorShift() const {
    // The position sits on the grid's left edge in mode 1, on its right edge in mode 2 and at
    // offset 0 otherwise. With a least offset of -20 m at scale 100 and unit factor 1000 the shift
    // in mode 1 is -200 units.
    if (m_anchorMode == 1) return ToDrawingX(m_minOffset);
    if (m_anchorMode == 2) return ToDrawingX(m_maxOffset);
    return 0.0;
}

Acad::ErrorStatus CCivilDbGraphCrossSection::SetOrigin(const AcGePoint3d& origin) {
    assertWriteEnabled();
    m_origin = origin;
    // The position follows from the origin here and the origin from the position in SetPosition,
    // with opposite signs. Both use the offsets, scale and anchor mode in force at the time of the
    // call.
    m_position = origin + AcGeVector3d::kXAxis * AnchorShift();
    return Acad::eOk;
}

Acad::ErrorStatus CCivilDbGraphCrossSection::SetPosition(const AcGePoint3d& position) {
    assertWriteEnabled();
    m_position = position;
    m_origin = position - AcGeVector3d::kXAxis * AnchorShift();
    return Acad::eOk;
}

AcGePoint3d CCivilDbGraphCrossSection::GetGridCorner() const {
    assertReadEnabled();
    // The origin marks offset 0 at the least elevation, so the corner lies left of it for a
    // negative least offset and right of it for a positive one.
    return m_origin + AcGeVector3d::kXAxis * ToDrawingX(m_minOffset);
}

double CCivilDbGraphCrossSection::GetMinElevation() const {
    assertReadEnabled();
    return m_minElevation;
}

double CCivilDbGraphCrossSection::GetMaxElevation() const {
    assertReadEnabled();
    return m_maxElevation;
}

double CCivilDbGraphCrossSection::GetGridWidth() const {
    assertReadEnabled();
    return ToDrawingX(m_maxOffset - m_minOffset);
}

AcGePoint3d CCivilDbGraphCrossSection::GetGridStart() const {
    assertReadEnabled();
    return m_origin;
}

AcGePoint3d CCivilDbGraphCrossSection::ToDrawingPoint(double offset, double elevation) const {
    assertReadEnabled();
    // Offsets count from 0 but elevations from the view's least elevation: with a minimum of 7, a
    // point at elevation 12 is drawn 5 m, converted, above the origin.
    return m_origin + AcGeVector3d::kXAxis * ToDrawingX(offset) +
           AcGeVector3d::kYAxis * ToDrawingY(elevation - m_minElevation);
}

void CCivilDbGraphCrossSection::FromDrawingPoint(const AcGePoint3d& point, double& offset, double& elevation) const {
    assertReadEnabled();
    offset = FromDrawingX(point.x - m_origin.x);
    // Undoes ToDrawingPoint, which is why the least elevation is added after the conversion. The
    // point's z plays no part.
    elevation = FromDrawingY(point.y - m_origin.y) + m_minElevation;
}

bool CCivilDbGraphCrossSection::HitTest(const AcGePoint3d& point, double& offset, double& elevation) const {
    // Worked out in locals, so that the caller's variables keep their values on a miss.
    double o = 0.0, e = 0.0;
    FromDrawingPoint(point, o, e);
    // The slack is compared after conversion, so it is in ground units and does not vary with the
    // drawing scale.
    if (o < m_minOffset - kHitSlack || o > m_maxOffset + kHitSlack) return false;
    if (e < m_minElevation - kHitSlack || e > m_maxElevation + kHitSlack) return false;
    offset = o;
    elevation = e;
    return true;
}

AcRxClass* CCivilDbGraphCrossSection::GetStyleClass() const {
    return CCivilDbGraphStyleCrossSection::desc();
}

CString CCivilDbGraphCrossSection::GetName() const {
    CString name;
    CCivilDbSampleLine* line = nullptr;
    // The name is made from the sample line's number on each call. A line that cannot be opened
    // gives an empty name, not an error.
    if (acdbOpenObject(line, m_sampleLine, AcDb::kForRead) != Acad::eOk) return name;
    name.Format(L"断面图%d", static_cast<int>(line->GetNumber()));
    line->close();
    return name;
}

int CCivilDbGraphCrossSection::Update() {
    // Without sections the view keeps its present title, offsets and elevations.
    if (m_sections.isEmpty()) return Acad::eOk;
    CCivilDbSampleLine* line = nullptr;
    if (Acad::ErrorStatus es = acdbOpenObject(line, m_sampleLine, AcDb::kForRead); es != Acad::eOk) return es;
    assertWriteEnabled();
    const unsigned number = line->GetNumber();
    // Replaces whatever right title was set before. The trailing \P is a paragraph break in
    // multiline text; TitleSize does not count a line after it.
    m_rightTitle.Format(L"断面图: %u-%u\\P", number, number);
    // The left length is a distance, so it is negated to become an offset: lengths 20 and 30 give
    // the range -20 to 30.
    m_minOffset = -line->GetLeftLength();
    m_maxOffset = line->GetRightLength();
    line->close();
    bool any = false;
    double low = 0.0, high = 0.0;
    for (const AcDbObjectId& id : m_sections) {
        CCivilDbSection* section = nullptr;
        // A section that cannot be opened is passed over and the rest still count. One without
        // vertices has no elevations to offer and must not widen the range.
        if (acdbOpenObject(section, id, AcDb::kForRead) != Acad::eOk) continue;
        if (!section->GetVertices().isEmpty()) {
            // The first section with vertices sets the range and later ones extend it; starting
            // from the zeros above would pull 0 into ranges that lie wholly above or below it.
            low = any ? std::min(low, section->GetMinElevation()) : section->GetMinElevation();
            high = any ? std::max(high, section->GetMaxElevation()) : section->GetMaxElevation();
            any = true;
        }
        section->close();
    }
    if (!any) {
        low = kEmptyLow;
        high = kEmptyHigh;
    }
    // Stored before the style is opened, so that a missing style or grid interval still leaves the
    // plain range of the sections.
    m_minElevation = low;
    m_maxElevation = high;
    CCivilDbGraphStyle* style = nullptr;
    if (Acad::ErrorStatus es = acdbOpenObject(style, GetStyleId(), AcDb::kForRead); es != Acad::eOk) return es;
    const double g = style->GetGridInterval();
    const double above = style->GetRowsAbove(), below = style->GetRowsBelow();
    style->close();
    // Without a grid interval there are no rows to add or round to.
    if (!(g > 0.0)) return Acad::eOk;
    // Takes the rows below off and rounds down to a whole metre. With low 12.3, one row below and
    // interval 5 the result is floor(7.3) = 7.
    m_minElevation = std::floor(low - below * g);
    double u = above * g + (high - m_minElevation);
    // Measured from the rounded minimum, the height becomes a whole number of intervals. With high
    // 18.7 and one row above it is 5 + 11.7 = 16.7, the remainder 1.7 exceeds the tolerance, and
    // the height grows to 5 + 3 * 5 = 20, so the maximum is 27.
    if (std::fmod(u, g) > kWholeRows) u = g + std::floor(u / g) * g;
    m_maxElevation = m_minElevation + u;
    return Acad::eOk;
}

void CCivilDbGraphCrossSection::OnRelationNotify(AcDbObject*, int type, int, bool& handled) {
    // Type 2 leaves the flag as the caller set it, while other types are marked as handled with
    // nothing done.
    if (type != 2) handled = true;
}

Acad::ErrorStatus CCivilDbGraphCrossSection::CollectReferences(Tarvel::CObjReferenceMap& references) const {
    assertReadEnabled();
    const Acad::ErrorStatus es = CCivilDbGraph::CollectReferences(references);
    // The base graph adds band styles in mode 1, the view its own links in mode 0, so one call
    // adds from one of the two groups at most.
    if (references.GetMode() != 0) return es;
    Acad::ErrorStatus last = es;
    if (!m_sampleLine.isNull()) {
        references.AddOwnerReference(m_sampleLine);
        last = references.AddDisplayReference(m_sampleLine);
    }
    for (const AcDbObjectId& id : m_sections)
        last = references.AddDisplayReference(id);
    return last;
}

void CCivilDbGraphCrossSection::list() const {
    CCivilDbEntity::list();
    CCivilDbSampleLine* line = nullptr;
    // The rest of the listing depends on the sample line and is left out without it.
    if (acdbOpenObject(line, m_sampleLine, AcDb::kForRead) != Acad::eOk) return;
    CString alignmentName;
    CCivilDbSampleLineGroup* group = nullptr;
    // The alignment is reached from the line through its group. If either cannot be opened, the
    // route name is printed empty and the listing goes on.
    if (acdbOpenObject(group, line->GetGroupId(), AcDb::kForRead) == Acad::eOk) {
        Tarvel::CCivilDbEntity* alignment = nullptr;
        if (acdbOpenObject(alignment, group->GetAlignmentId(), AcDb::kForRead) == Acad::eOk) {
            alignmentName = alignment->GetName();
            alignment->close();
        }
        group->close();
    }
    const unsigned number = line->GetNumber();
    acutPrintf(L"\n路线: %s", alignmentName.GetString());
    acutPrintf(L"\n断面: %u-%u", number, number);
    acutPrintf(L"\n断面线桩号: %.3f", line->GetStation());
    acutPrintf(L"\n横向比例: %ld", static_cast<long>(m_horizontalScale));
    acutPrintf(L"\n竖向比例: %ld", static_cast<long>(m_verticalScale));
    line->close();
}

namespace {

void WriteIds(AcDbDwgFiler* filer, const AcDbObjectIdArray& ids) {
    // The count takes a single byte, so a list must have no more than 255 ids for the reader to
    // find the fields after it.
    filer->writeUInt8(static_cast<Adesk::UInt8>(ids.length() & 0xFF));
    // Soft pointers do not protect the sections from a purge, unlike the hard pointer that holds
    // the sample line.
    for (const AcDbObjectId& id : ids)
        filer->writeSoftPointerId(AcDbSoftPointerId(id));
}

Acad::ErrorStatus ReadIds(AcDbDwgFiler* filer, AcDbObjectIdArray& ids) {
    // Emptied first, so that filing in again replaces the list and does not extend it.
    ids.setLogicalLength(0);
    Adesk::UInt8 count = 0;
    if (Acad::ErrorStatus es = filer->readUInt8(&count); es != Acad::eOk) return es;
    if (!sitemodel::CountFits(filer, count, sitemodel::kMinIdBytes)) return Acad::eInvalidInput;
    for (int i = 0; i < count; ++i) {
        AcDbSoftPointerId id;
        if (Acad::ErrorStatus es = filer->readSoftPointerId(&id); es != Acad::eOk) return es;
        if (!id.isNull()) ids.append(id);
    }
    return Acad::eOk;
}

} // namespace

Acad::ErrorStatus CCivilDbGraphCrossSection::dwgOutFields(AcDbDwgFiler* filer) const {
    // The base call also asserts read access, which is why there is no assertion here.
    if (Acad::ErrorStatus es = CCivilDbGraph::dwgOutFields(filer); es != Acad::eOk) return es;
    sitemodel::WriteVersion(filer, kCurrentVersionNumber);
    filer->writeHardPointerId(AcDbHardPointerId(m_sampleLine));
    // The three lists, the four numbers and the four titles must keep this order, which
    // dwgInFields repeats through arrays of pointers to the members.
    WriteIds(filer, m_sections);
    WriteIds(filer, m_pairFirsts);
    WriteIds(filer, m_pairSeconds);
    for (double v : {m_minOffset, m_maxOffset, m_minElevation, m_maxElevation})
        filer->writeDouble(v);
    for (const CString* title : {&m_topTitle, &m_bottomTitle, &m_leftTitle, &m_rightTitle})
        filer->writeString(AcString(title->GetString()));
    return filer->filerStatus();
}

Acad::ErrorStatus CCivilDbGraphCrossSection::dwgInFields(AcDbDwgFiler* filer) {
    // Asserts write access and reads the graph with its bands; the view's part starts right behind
    // the last band.
    if (Acad::ErrorStatus es = CCivilDbGraph::dwgInFields(filer); es != Acad::eOk) return es;
    Adesk::UInt32 version = 0;
    if (Acad::ErrorStatus es = sitemodel::ReadVersion(filer, kCurrentVersionNumber, version); es != Acad::eOk)
        return es;
    AcDbHardPointerId line;
    if (Acad::ErrorStatus es = filer->readHardPointerId(&line); es != Acad::eOk) return es;
    m_sampleLine = line;
    for (AcDbObjectIdArray* ids : {&m_sections, &m_pairFirsts, &m_pairSeconds})
        if (Acad::ErrorStatus es = ReadIds(filer, *ids); es != Acad::eOk) return es;
    for (double* v : {&m_minOffset, &m_maxOffset, &m_minElevation, &m_maxElevation})
        filer->readDouble(v);
    for (CString* title : {&m_topTitle, &m_bottomTitle, &m_leftTitle, &m_rightTitle}) {
        AcString text;
        // Checked at each title, so an error from the numbers above also shows up here and stops
        // the read before an empty text replaces a title.
        if (Acad::ErrorStatus es = filer->readString(text); es != Acad::eOk) return es;
        *title = text.kwszPtr();
    }
    return filer->filerStatus();
}

Acad::ErrorStatus CCivilDbGraphCrossSection::dxfOutFields(AcDbDxfFiler* filer) const {
    if (Acad::ErrorStatus es = CCivilDbEntity::dxfOutFields(filer); es != Acad::eOk) return es;
    filer->writeItem(100, L"CCivilDbGraphCrossSection");
    filer->writeItem(90, static_cast<Adesk::Int32>(kCurrentVersionNumber));
    filer->writeItem(91, m_sampleLine);
    CCivilDbSampleLine* line = nullptr;
    if (acdbOpenObject(line, m_sampleLine, AcDb::kForRead) == Acad::eOk) {
        filer->writeItem(92, line->GetGroupId());
        line->close();
    }
    return filer->filerStatus();
}

Acad::ErrorStatus CCivilDbGraphCrossSection::dxfInFields(AcDbDxfFiler* filer) {
    return CCivilDbEntity::dxfInFields(filer);
}
