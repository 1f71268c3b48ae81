// The land model's readers on arbitrary records (settings, styles, surfaces,
// alignments, sample lines, sections, groups, polyline sets, composite
// curves, grading records, gradings and grading groups, section views with
// their bands, sites and site styles): each reads or refuses the
// bytes without reading past them; what one reads, written again, reads
// back to the same bytes. The first byte picks the reader.
#include "fuzzseeds.h"

#include "sitemodel/curves/curve3d.h"
#include "sitemodel/model/alignment.h"
#include "sitemodel/model/gradeable.h"
#include "sitemodel/model/grading.h"
#include "sitemodel/model/sampleline.h"
#include "sitemodel/model/section.h"
#include "sitemodel/model/site.h"
#include "sitemodel/model/graph.h"
#include "sitemodel/model/polylineset.h"
#include "sitemodel/model/slopepattern.h"
#include "sitemodel/model/surface.h"
#include "sitemodel/model/table.h"
#include "sitemodel/model/varsland.h"

#include "db/dbfiler.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace {

// The object readers; three more values pick the polyline set, the
// composite curve and the grading record.
constexpr std::uint8_t kReaders = 15;
constexpr std::uint8_t kChoices = kReaders + 3;

AcDbObject* Reader(std::uint8_t which) {
    switch (which % kChoices) {
    case 0:
        return new CCivilDbVarsLand();
    case 1:
        return new CCivilDbSurfaceStyle();
    case 2:
        return new CCivilDbGraphStyleSectionDataBands();
    case 3:
        return new CCivilDbScheduleTableStyle();
    case 4:
        return new CCivilDbSurfaceTin();
    case 5:
        return new CCivilDbSlopePattern();
    case 6:
        return new CCivilDbAlignment();
    case 7:
        return new CCivilDbSampleLine();
    case 8:
        return new CCivilDbSection();
    case 9:
        return new CCivilDbSampleLineGroup();
    case 10:
        return new CCivilDbGraphCrossSection();
    case 11:
        return new CCivilDbGrading();
    case 12:
        return new CCivilDbGradingGroup();
    case 13:
        return new CCivilDbSite();
    case 14:
        return new CCivilDbSiteStyle();
    default:
        return nullptr;
    }
}

// The polyline set: read or refused within the bytes, and written again
// the same.
int PolylineSet(const std::uint8_t* data, std::size_t size) {
    AcDbMemoryDwgFiler filer(nullptr, AcDb::kFileFiler);
    filer.setBuffer(data, size);
    CCivilSetOfPolylines set;
    if (set.dwgInFields(&filer) != Acad::eOk) return 0;
    if (filer.tell() > static_cast<Adesk::Int64>(size)) std::abort();
    AcDbMemoryDwgFiler out(nullptr, AcDb::kFileFiler);
    set.dwgOutFields(&out);
    if (out.size() != static_cast<std::size_t>(filer.tell()) ||
        std::string_view(reinterpret_cast<const char*>(out.buffer()), out.size()) !=
            std::string_view(reinterpret_cast<const char*>(data), out.size()))
        std::abort();
    return 0;
}

std::string Record(std::uint8_t which, const AcDbObject& object) {
    AcDbMemoryDwgFiler filer(nullptr, AcDb::kFileFiler);
    object.dwgOutFields(&filer);
    std::string bytes(1, static_cast<char>(which));
    bytes.append(reinterpret_cast<const char*>(filer.buffer()), filer.size());
    return bytes;
}

} // namespace

// The records our writers make for blank objects.
// The composite curve in its versioned form: read or refused within the
// bytes, and written again it reads back to the same record.
int CompositeCurve(const std::uint8_t* data, std::size_t size) {
    AcDbMemoryDwgFiler filer(nullptr, AcDb::kFileFiler);
    filer.setBuffer(data, size);
    CCivilGeCompositeCurve3d chain;
    if (chain.DwgInFields(&filer) != Acad::eOk) return 0;
    if (filer.tell() > static_cast<Adesk::Int64>(size)) std::abort();
    AcDbMemoryDwgFiler out(nullptr, AcDb::kFileFiler);
    chain.DwgOutFields(&out);
    CCivilGeCompositeCurve3d again;
    AcDbMemoryDwgFiler back(nullptr, AcDb::kFileFiler);
    back.setBuffer(out.buffer(), out.size());
    if (again.DwgInFields(&back) != Acad::eOk) std::abort();
    AcDbMemoryDwgFiler twice(nullptr, AcDb::kFileFiler);
    again.DwgOutFields(&twice);
    if (twice.size() != out.size() || std::memcmp(twice.buffer(), out.buffer(), out.size()) != 0) std::abort();
    return 0;
}

// The grading record (criteria, elements by class name, their daylights):
// read or refused within the bytes, and written again it reads back to the
// same record.
int GradingRecord(const std::uint8_t* data, std::size_t size) {
    AcDbMemoryDwgFiler filer(nullptr, AcDb::kFileFiler);
    filer.setBuffer(data, size);
    CCivilGrading record;
    if (record.DwgInFields(&filer) != Acad::eOk) return 0;
    if (filer.tell() > static_cast<Adesk::Int64>(size)) std::abort();
    AcDbMemoryDwgFiler out(nullptr, AcDb::kFileFiler);
    record.DwgOutFields(&out);
    CCivilGrading again;
    AcDbMemoryDwgFiler back(nullptr, AcDb::kFileFiler);
    back.setBuffer(out.buffer(), out.size());
    if (again.DwgInFields(&back) != Acad::eOk) std::abort();
    AcDbMemoryDwgFiler twice(nullptr, AcDb::kFileFiler);
    again.DwgOutFields(&twice);
    if (twice.size() != out.size() || std::memcmp(twice.buffer(), out.buffer(), out.size()) != 0) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sitemodel::AllowCurveClasses();
    sitemodel::AllowAlignmentClasses();
    sitemodel::AllowGradeClasses();
    sitemodel::AllowBandClasses();
    if (fuzzseeds::Folder().empty()) return 0;
    CCivilGeCompositeCurve3d chain;
    chain.AppendLine(AcGePoint3d(500000, 3000000, 1), AcGePoint3d(500010, 3000000, 2));
    chain.AppendHelix(AcGePoint2d(500010, 3000010), 10.0, -1.5707963267948966, 0.0, 2.0, 4.0, false);
    AcDbMemoryDwgFiler curve(nullptr, AcDb::kFileFiler);
    chain.DwgOutFields(&curve);
    std::string bytes(1, static_cast<char>(kReaders + 1));
    bytes.append(reinterpret_cast<const char*>(curve.buffer()), curve.size());
    fuzzseeds::Write("composite", bytes);
    // A square graded outward: lines and corners with their daylights.
    CCivilGeCompositeCurve3d square;
    square.AppendLine(AcGePoint3d(500000, 3000000, 1), AcGePoint3d(500010, 3000000, 1));
    square.AppendLine(AcGePoint3d(500010, 3000000, 1), AcGePoint3d(500010, 3000010, 1));
    square.AppendLine(AcGePoint3d(500010, 3000010, 1), AcGePoint3d(500000, 3000000, 1));
    square.SetClosed(true);
    auto* criteria = new CCivilGradingCriteria(kTargetDistance, kProjSlope);
    criteria->SetDistance(2.0);
    criteria->SetSlope(-0.5);
    CCivilGrading record(&square, criteria, CCivilGradeSegment::kGradeRight);
    AcArray<CCivilGeCurve3d*> chains;
    record.Grade(chains, nullptr);
    for (CCivilGeCurve3d* c : chains)
        delete c;
    AcDbMemoryDwgFiler graded(nullptr, AcDb::kFileFiler);
    record.DwgOutFields(&graded);
    std::string grading(1, static_cast<char>(kReaders + 2));
    grading.append(reinterpret_cast<const char*>(graded.buffer()), graded.size());
    fuzzseeds::Write("grading", grading);
    CCivilDbGraphCrossSection view;
    view.AddBand(new CCivilBandSectionData(AcDbObjectId(), AcDbObjectId(), AcDbObjectId()));
    view.AddBand(new CCivilBand);
    fuzzseeds::Write("view", Record(10, view));
    // A site with a boundary, an axis and two groups.
    AcDbPolyline boundary;
    for (const AcGePoint2d& p : {AcGePoint2d(500000, 3000000), AcGePoint2d(500100, 3000000),
                                 AcGePoint2d(500100, 3000050), AcGePoint2d(500000, 3000050)})
        boundary.addVertexAt(boundary.numVerts(), p);
    CCivilDbSite site(&boundary);
    site.SetBasePoint(AcGePoint3d(500020, 3000025, 0));
    site.SetDirection(AcGeVector3d(1, 0, 0));
    fuzzseeds::Write("site", Record(13, site));
    CCivilDbGradingGroup group;
    group.SetDescription(L"场地");
    fuzzseeds::Write("group", Record(12, group));
    for (std::uint8_t which = 0; which < kReaders; ++which) {
        std::unique_ptr<AcDbObject> blank(Reader(which));
        fuzzseeds::Write("blank" + std::to_string(which), Record(which, *blank));
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::unique_ptr<AcDbObject> object(Reader(data[0]));
    if (!object) {
        const int which = data[0] % kChoices;
        if (which == kReaders) return PolylineSet(data + 1, size - 1);
        if (which == kReaders + 1) return CompositeCurve(data + 1, size - 1);
        return GradingRecord(data + 1, size - 1);
    }
    AcDbMemoryDwgFiler filer(nullptr, AcDb::kFileFiler);
    filer.setBuffer(data + 1, size - 1);
    if (object->dwgInFields(&filer) != Acad::eOk) return 0;
    if (filer.tell() > static_cast<Adesk::Int64>(size - 1)) std::abort();
    // Read once, written and read again it files the same bytes.
    const std::string first = Record(data[0], *object);
    std::unique_ptr<AcDbObject> again(Reader(data[0]));
    AcDbMemoryDwgFiler back(nullptr, AcDb::kFileFiler);
    back.setBuffer(first.data() + 1, first.size() - 1);
    if (again->dwgInFields(&back) != Acad::eOk) std::abort();
    if (Record(data[0], *again) != first) std::abort();
    return 0;
}
