// Every built-in class files the same groups whichever way it travels: saved
// to a drawing file and opened again, or taken as an entity list (entget) and
// put back onto a fresh object (entmod, or the class's own DXF filing for
// objects that are not entities).
#include "db/dbdict.h"
#include "db/dbdim.h"
#include "db/dbents2.h"
#include "db/dbents3.h"
#include "db/dbfiler.h"
#include "db/dbhatch.h"
#include "db/dbimage.h"
#include "db/dbpolyface.h"
#include "db/dbpolymesh.h"
#include "db/dbshape.h"
#include "db/dbsort.h"
#include "db/dbspfilt.h"
#include "db/dbspline.h"
#include "db/dbsymtb.h"
#include "db/dxffile.h"
#include "db/entdata.h"
#include "ge/planegeom.h"
#include "rx/rxdict.h"
#include "testing/oracle.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using ge::kPi;
constexpr double kE = 500000.125; // survey coordinates
constexpr double kN = 3000000.375;

// Offsets x and y from the survey origin but takes z as given: at(1, 2, 3) is (500001.125,
// 3000002.375, 3).
AcGePoint3d at(double dx, double dy, double z = 0) {
    return AcGePoint3d(kE + dx, kN + dy, z);
}

// Text as ASCII, other characters by their code.
std::string printable(const wchar_t* s) {
    std::string out;
    for (; s && *s; ++s) {
        char buf[8];
        std::snprintf(buf, sizeof buf, *s < 128 ? "%c" : "\\u%04x", static_cast<unsigned>(*s));
        out += buf;
    }
    return out;
}

// An ads_name holds good within one session and one database, while a handle survives saving, so
// references are compared by handle. The two special results keep an empty reference ("0") apart
// from one that does not resolve to an object ("?").
std::string handleOf(const ads_name n) {
    AcDbObjectId id;
    if (n[0] == 0 && n[1] == 0) return "0";
    if (acdbGetObjectId(id, n) != Acad::eOk || id.isNull()) return "?";
    char buf[24];
    std::snprintf(buf, sizeof buf, "%llX", static_cast<unsigned long long>(id.handle().value()));
    return buf;
}

// One group as text: references as the handles they name, so that lists of
// two databases compare.
std::string show(const resbuf* rb) {
    // The group code leads the line, so the same value under another code counts as a difference.
    std::string v = std::to_string(rb->restype) + "=";
    char buf[96];
    // A resbuf does not say which member of its value union is in use; the group code decides it.
    // Reading another member would print unrelated bytes, so a new case must match the type the
    // code maps to.
    switch (acdbGroupCodeToType(rb->restype)) {
    case AcDb::kDwgText:
    case AcDb::kDwgHandle:
        return v + printable(rb->resval.rstring);
    case AcDb::kDwg3Real:
        // Seventeen significant digits tell two different doubles apart, so comparing the text is
        // an exact comparison without tolerance. A stored 0.1 prints as 0.10000000000000001.
        std::snprintf(buf, sizeof buf, "%.17g,%.17g,%.17g", rb->resval.rpoint[0], rb->resval.rpoint[1],
                      rb->resval.rpoint[2]);
        return v + buf;
    case AcDb::kDwgReal:
        std::snprintf(buf, sizeof buf, "%.17g", rb->resval.rreal);
        return v + buf;
    case AcDb::kDwgInt16:
    case AcDb::kDwgInt8:
        return v + std::to_string(rb->resval.rint);
    case AcDb::kDwgInt32:
        return v + std::to_string(rb->resval.rlong);
    case AcDb::kDwgInt64:
        return v + std::to_string(rb->resval.mnInt64);
    case AcDb::kDwgBChunk:
        // A chunk is represented by its length, not its bytes, so two chunks of equal length give
        // the same line.
        return v + std::to_string(rb->resval.rbinary.clen) + " bytes";
    case AcDb::kDwgSoftPointerId:
    case AcDb::kDwgHardPointerId:
    case AcDb::kDwgSoftOwnershipId:
    case AcDb::kDwgHardOwnershipId:
        return v + handleOf(rb->resval.rlname);
    default:
        // Types without a case above compare by group code alone.
        return v;
    }
}

// An entity list without its -1 item, as lines; codes in skip are left out.
std::vector<std::string> lines(const resbuf* list, std::set<int> skip = {}) {
    // The order of the list is kept, so comparing two results also compares the order of their
    // groups. A null list gives an empty result.
    std::vector<std::string> out;
    for (const resbuf* rb = list; rb; rb = rb->rbnext)
        if (rb->restype != -1 && !skip.count(rb->restype)) out.push_back(show(rb));
    return out;
}

// The entity list of an object with all of its extended data.
std::vector<std::string> entget(AcDbObjectId id, std::set<int> skip = {}) {
    // EXPECT rather than ASSERT, because the ASSERT macros return without a value and this
    // function has to return one. After a failure it goes on, and an empty list then shows up in
    // the caller's comparison too.
    ads_name n;
    EXPECT_EQ(acdbGetAdsName(n, id), Acad::eOk);
    // The wildcard asks for the extended data of all registered applications; without an
    // application list acdbEntGetX returns the entity's own groups and no extended data. Both
    // lists are released here, the result once its lines have been copied into strings.
    resbuf* apps = acutBuildList(RTSTR, L"*", 0);
    resbuf* list = acdbEntGetX(n, apps);
    acutRelRb(apps);
    EXPECT_NE(list, nullptr);
    std::vector<std::string> out = lines(list, skip);
    acutRelRb(list);
    return out;
}

// Hands the entity over to the database and closes it, so the caller must not go on using the
// pointer; later changes reopen the entity through the returned id. A null space means model
// space.
AcDbObjectId filingAppend(AcDbDatabase* db, AcDbEntity* e, AcDbObjectId space = AcDbObjectId()) {
    AcDbBlockTableRecord* btr = nullptr;
    EXPECT_EQ(acdbOpenObject(btr, space.isNull() ? db->modelSpaceId() : space, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(btr->appendAcDbEntity(id, e), Acad::eOk);
    e->close();
    btr->close();
    return id;
}

// Takes the table's getter as a pointer to member, from which the table type is deduced, so one
// function serves layers, styles, views and blocks alike. The callers name the record before
// passing it in, and it is closed on return.
template <class Table, class Record>
AcDbObjectId addRecord(AcDbDatabase* db, Acad::ErrorStatus (AcDbDatabase::*get)(Table*&, AcDb::OpenMode),
                       Record* rec) {
    Table* t = nullptr;
    EXPECT_EQ((db->*get)(t, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(t->add(id, rec), Acad::eOk);
    rec->close();
    t->close();
    return id;
}

// A drawing with one of each built-in class, at survey coordinates, most
// values away from their defaults.
struct Drawing {
    // The first argument asks for a default drawing with its tables, dictionaries and layouts, the
    // second for a database without a document. The databases the tests read files into pass false
    // first and start empty.
    std::unique_ptr<AcDbDatabase> db{new AcDbDatabase(true, true)};

    // Order matters throughout: what is referred to by id comes before what refers to it. The
    // linetype precedes the layer, the text style precedes the dimension style, and the block
    // precedes its inserts.
    Drawing() {
        AcDbDatabase* d = db.get();
        acdbHostApplicationServices()->setWorkingDatabase(d);
        // Extended data can be attached only under a registered application name, so this comes
        // before the line below gets its 1001 group.
        EXPECT_TRUE(acdbRegApp(L"ROADAPP", d));
        AcDbObjectId hidden;
        EXPECT_EQ(acdbLoadLinetype(d, L"HIDDEN", &hidden), Acad::eOk);

        auto* layer = new AcDbLayerTableRecord;
        layer->setName(L"中线");
        AcCmColor rgb;
        // A true colour, which DXF files under another group than an indexed one. The circle below
        // uses the same value, so both a layer and an entity carry it.
        rgb.setRGB(10, 200, 30);
        layer->setColor(rgb);
        layer->setLinetypeObjectId(hidden);
        layer->setIsLocked(true);
        layer->setIsPlottable(false);
        layer->setLineWeight(AcDb::kLnWt035);
        AcDbObjectId layerId = addRecord(d, &AcDbDatabase::getLayerTable, layer);
        auto* off = new AcDbLayerTableRecord;
        off->setName(L"OFF");
        off->setIsOff(true);
        off->setIsFrozen(true);
        addRecord(d, &AcDbDatabase::getLayerTable, off);
        {
            // A table with an extension dictionary (its head's groups after
            // the table's name).
            AcDbLayerTable* layers = nullptr;
            EXPECT_EQ(d->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
            EXPECT_EQ(layers->createExtensionDictionary(), Acad::eOk);
            layers->close();
        }

        auto* style = new AcDbTextStyleTableRecord;
        style->setName(L"HZ");
        style->setFont(L"宋体", true, false, 134, 2);
        style->setTextSize(3.5);
        style->setXScale(0.8);
        style->setObliquingAngle(0.25);
        style->setBigFontFileName(L"gbcbig.shx");
        AcDbObjectId styleId = addRecord(d, &AcDbDatabase::getTextStyleTable, style);

        auto* dimstyle = new AcDbDimStyleTableRecord;
        dimstyle->setName(L"ROAD");
        dimstyle->setDimtxsty(styleId);
        dimstyle->setRealVar(140, 2.5);
        dimstyle->setIntVar(271, 3);
        AcDbObjectId dimStyleId = addRecord(d, &AcDbDatabase::getDimStyleTable, dimstyle);

        auto* view = new AcDbViewTableRecord;
        view->setName(L"K1");
        view->setCenterPoint(AcGePoint2d(kE, kN));
        view->setHeight(120);
        view->setWidth(200);
        view->setTarget(at(1, 2, 3));
        view->setViewTwist(0.3);
        view->setLensLength(35);
        view->setFrontClipDistance(1);
        view->setBackClipDistance(-2);
        view->setViewMode(3);
        view->setIsPaperspaceView(true);
        addRecord(d, &AcDbDatabase::getViewTable, view);

        auto* ucs = new AcDbUCSTableRecord;
        ucs->setName(L"ROADUCS");
        ucs->setOrigin(at(0, 0));
        ucs->setXAxis(AcGeVector3d(0, 1, 0));
        ucs->setYAxis(AcGeVector3d(-1, 0, 0));
        addRecord(d, &AcDbDatabase::getUCSTable, ucs);

        auto* vport = new AcDbViewportTableRecord;
        vport->setName(L"SPLIT");
        vport->setCenterPoint(AcGePoint2d(kE, kN));
        vport->setHeight(50);
        vport->setWidth(80);
        vport->setViewTwist(0.2);
        addRecord(d, &AcDbDatabase::getViewportTable, vport);

        // A block with a line and an attribute definition.
        auto* btr = new AcDbBlockTableRecord;
        btr->setName(L"MARK");
        btr->setOrigin(AcGePoint3d(1, 1, 0));
        btr->setComments(L"station mark");
        AcDbObjectId blockId = addRecord(d, &AcDbDatabase::getBlockTable, btr);
        filingAppend(d, new AcDbLine(AcGePoint3d(1, 1, 0), AcGePoint3d(3, 1, 0)), blockId);
        auto* def = new AcDbAttributeDefinition(AcGePoint3d(1, 2, 0), L"K0+000", L"STATION", L"Station?");
        def->setHeight(0.5);
        def->setVerifiable(true);
        filingAppend(d, def, blockId);
        // The attribute flags are spread over two definitions: the first sets verify, this one
        // constant, preset, invisible and locked position. A flag filed in another one's place
        // therefore shows as a difference.
        auto* fixed = new AcDbAttributeDefinition(AcGePoint3d(1, 3, 0), L"K", L"KIND", L"");
        fixed->setConstant(true);
        fixed->setPreset(true);
        fixed->setInvisible(true);
        fixed->setLockPositionInBlock(true);
        fixed->setVerticalMode(AcDb::kTextTop);
        filingAppend(d, fixed, blockId);

        // The end point tries the number formatting: 1e3 / 3 has no finite binary or decimal form,
        // and 1e-7 vanishes if a writer stops at six decimals.
        auto* line = new AcDbLine(at(0.1, 0.2, 0.3), at(1e3 / 3, -2.5, 1e-7));
        AcCmColor red;
        red.setColorIndex(1);
        line->setColor(red);
        line->setLinetype(hidden);
        line->setLinetypeScale(2.5);
        line->setLineWeight(AcDb::kLnWt050);
        line->setThickness(0.5);
        line->setTransparency(AcCmTransparency(static_cast<Adesk::UInt8>(128)));
        AcDbObjectId lineId = filingAppend(d, line);
        {
            // Reopened by id, because an extension dictionary needs an object that is already in a
            // database.
            AcDbEntity* e = nullptr;
            EXPECT_EQ(acdbOpenObject(e, lineId, AcDb::kForWrite), Acad::eOk);
            resbuf* xd = acutBuildList(1001, L"ROADAPP", 1000, L"中线", 1040, 0.1, 1070, 42, 0);
            EXPECT_EQ(e->setXData(xd), Acad::eOk);
            acutRelRb(xd);
            EXPECT_EQ(e->createExtensionDictionary(), Acad::eOk);
            // Onto the locked layer last: from then on it opens for read only.
            EXPECT_EQ(e->setLayer(layerId), Acad::eOk);
            e->close();
        }
        // Takes the colour by block and is invisible, two values the first line does not have. Its
        // id is kept for the draw order table further down.
        auto* hidden2 = new AcDbLine(at(5, 5), at(6, 6));
        hidden2->setVisibility(AcDb::kInvisible);
        AcCmColor byBlock;
        byBlock.setColorIndex(0);
        hidden2->setColor(byBlock);
        AcDbObjectId hiddenId = filingAppend(d, hidden2);

        auto* arc = new AcDbArc(at(5, 5), 2.0, 0.1234567890123, 5.5);
        // With a normal of -Z the DXF arbitrary axis rule points the entity's x axis along world
        // -X. A centre at world x 500005.125 is then written as -500005.125, so a sign lost in
        // either direction shows.
        arc->setNormal(AcGeVector3d(0, 0, -1));
        filingAppend(d, arc);
        auto* circle = new AcDbCircle(at(-3, 4, 1), AcGeVector3d(0, 0, 1), 7.25);
        circle->setThickness(2);
        circle->setColor(rgb);
        filingAppend(d, circle);

        auto* pl = new AcDbPolyline;
        pl->addVertexAt(0, AcGePoint2d(kE, kN), 0.5, 0.1, 0.2);
        pl->addVertexAt(1, AcGePoint2d(kE + 10, kN), 0, 0.2, 0.3);
        // A bulge is the tangent of a quarter of the arc's angle, so -1 is a clockwise half circle
        // (tan 45° = 1). It belongs to the segment from this vertex back to the first, which
        // exists because the polyline is closed.
        pl->addVertexAt(2, AcGePoint2d(kE + 10, kN + 10), -1.0, 0, 0);
        pl->setClosed(true);
        pl->setElevation(12.5);
        pl->setThickness(1.5);
        filingAppend(d, pl);
        // The counterpart of the polyline above: one constant width instead of start and end
        // widths at the vertices, which DXF files under different groups.
        auto* wide = new AcDbPolyline;
        wide->addVertexAt(0, AcGePoint2d(kE, kN));
        wide->addVertexAt(1, AcGePoint2d(kE + 10, kN));
        wide->setConstantWidth(0.75);
        wide->setPlinegen(true);
        filingAppend(d, wide);

        // These three points also serve the meshes and the spline below, so a change here alters
        // several entities at once.
        AcGePoint3dArray pts;
        pts.append(at(0, 0));
        pts.append(at(10, 0));
        pts.append(at(10, 10));
        filingAppend(d, new AcDb2dPolyline(AcDb::k2dSimplePoly, pts, 2.0, true));
        filingAppend(d, new AcDb3dPolyline(AcDb::k3dSimplePoly, pts, false));

        auto* grid = new AcDbPolygonMesh;
        grid->setNSize(3);
        grid->makeMClosed();
        // Two rows of three vertices, with the N direction running fastest and the second row
        // raised by 1. They are appended while the mesh is still outside the database and enter it
        // together with the mesh.
        for (int r = 0; r < 2; ++r)
            for (int i = 0; i < 3; ++i)
                grid->appendVertex(new AcDbPolygonMeshVertex(pts[i] + AcGeVector3d(0, 0, r)));
        filingAppend(d, grid);

        // Built the other way round from the mesh above: it enters the database first and is then
        // reopened to take its vertices, which are closed one by one.
        auto* mesh = new AcDbPolyFaceMesh;
        AcDbObjectId meshId = filingAppend(d, mesh);
        {
            AcDbPolyFaceMesh* m = nullptr;
            EXPECT_EQ(acdbOpenObject(m, meshId, AcDb::kForWrite), Acad::eOk);
            for (int i = 0; i < 3; ++i) {
                auto* v = new AcDbPolyFaceMeshVertex;
                v->setPosition(pts[i]);
                EXPECT_EQ(m->appendVertex(v), Acad::eOk);
                v->close();
            }
            // Vertex numbers count from 1. A negative number hides the edge that starts at that
            // vertex, and 0 means there is no fourth vertex, so this is the triangle 1-2-3 with
            // the edge from 3 back to 1 hidden.
            auto* face = new AcDbFaceRecord(1, 2, -3, 0);
            EXPECT_EQ(m->appendFaceRecord(face), Acad::eOk);
            face->close();
            m->close();
        }

        auto* point = new AcDbPoint(at(7, 8, 9));
        point->setEcsRotation(0.5);
        filingAppend(d, point);

        // The string holds a %% control code, which must pass through untouched, and a caret,
        // which DXF text uses as an escape sign and has to write in escaped form.
        auto* text = new AcDbText(at(1, 2), L"K1+250 %%c100 ^ caret", styleId, 2.5, kPi / 6);
        text->setHorizontalMode(AcDb::kTextCenter);
        text->setVerticalMode(AcDb::kTextTop);
        // The alignment point counts when the text is not left-justified on the baseline, so the
        // two modes are set before it.
        text->setAlignmentPoint(at(3, 2));
        text->setWidthFactor(0.8);
        text->setOblique(0.2);
        filingAppend(d, text);

        // The same kinds again with their other values.
        auto* upside = new AcDbText(at(4, 2, 1), L"倒", AcDbObjectId(), 1.5, 0);
        upside->setThickness(0.25);
        upside->setNormal(AcGeVector3d(0, 0, -1));
        upside->setHorizontalMode(AcDb::kTextRight);
        upside->setVerticalMode(AcDb::kTextBottom);
        upside->setAlignmentPoint(at(6, 2, 1));
        filingAppend(d, upside);
        // The one plain line in paper space, so its owner and its space flag differ from those of
        // the model space entities.
        auto* paperLine = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 10, 0));
        paperLine->setLineWeight(AcDb::kLnWtByBlock);
        filingAppend(d, paperLine, d->paperSpaceId());
        auto* tilted = new AcDbPoint(at(1, 1, 1));
        tilted->setThickness(3);
        // A unit vector (0.36 + 0.64 = 1) that lies along no axis, so the entity's own coordinate
        // system is a real rotation and not just a mirrored one.
        tilted->setNormal(AcGeVector3d(0, 0.6, 0.8));
        filingAppend(d, tilted);
        auto* raised = new AcDbPolyline;
        raised->addVertexAt(0, AcGePoint2d(0, 0));
        raised->addVertexAt(1, AcGePoint2d(5, 0), 0.25);
        raised->setNormal(AcGeVector3d(0, 0, -1));
        filingAppend(d, raised);
        auto* vertical = new AcDbMText;
        vertical->setContents(L"short");
        vertical->setLocation(at(1, 1));
        vertical->setTextStyle(styleId);
        vertical->setDirection(AcGeVector3d(0, 1, 0));
        vertical->setFlowDirection(AcDbMText::kTtoB);
        vertical->setLineSpacingFactor(1.5);
        filingAppend(d, vertical);
        auto* mt = new AcDbMText;
        // The loop brings the contents to 488 characters. DXF cuts MTEXT into pieces of 250, so
        // the text needs at least one group 3 chunk before the closing group 1 and has to be
        // joined again on reading. The start adds inline formatting and a paragraph break.
        std::wstring contents = L"{\\fSimSun|b0;桥梁}\\P";
        for (int i = 0; i < 30; ++i)
            contents += L"第" + std::to_wstring(i) + L"段 line text; ";
        mt->setContents(contents.c_str());
        mt->setLocation(at(20, 30));
        mt->setTextHeight(3.5);
        mt->setWidth(40);
        mt->setHeight(24);
        mt->setAttachment(AcDbMText::kMiddleCenter);
        mt->setRotation(0.3);
        filingAppend(d, mt);

        auto* ref = new AcDbBlockReference(at(100, 200), blockId);
        ref->setRotation(kPi / 3);
        ref->setScaleFactors(AcGeScale3d(2, 2, 1));
        AcDbObjectId refId = filingAppend(d, ref);
        {
            // The reference is reopened by id because its attribute and its extension dictionary
            // are added once it is in the database.
            AcDbBlockReference* br = nullptr;
            EXPECT_EQ(acdbOpenObject(br, refId, AcDb::kForWrite), Acad::eOk);
            auto* att = new AcDbAttribute(at(100, 202), L"K3+500", L"STATION");
            att->setHeight(1.0);
            att->setInvisible(true);
            br->appendAttribute(att);
            att->close();
            // Clipped to a triangle in block coordinates.
            EXPECT_EQ(br->createExtensionDictionary(), Acad::eOk);
            AcDbDictionary* ext = nullptr;
            EXPECT_EQ(acdbOpenObject(ext, br->extensionDictionary(), AcDb::kForWrite), Acad::eOk);
            // A block's clip boundary is looked up by fixed names: the extension dictionary, then
            // ACAD_FILTER, then SPATIAL. Each container is put into its parent before its own
            // content is added, so ids exist from the top down.
            auto* filters = new AcDbDictionary;
            AcDbObjectId filtersId, filterId;
            ext->setAt(L"ACAD_FILTER", filters, filtersId);
            ext->close();
            AcGePoint2dArray clip;
            clip.append(AcGePoint2d(0, 0));
            clip.append(AcGePoint2d(4, 0));
            clip.append(AcGePoint2d(0, 3));
            // The front clip lies at a finite 2.5 while the back one is unbounded, so both the
            // bounded and the unbounded case occur in one filter.
            auto* filter = new AcDbSpatialFilter(clip, AcGeVector3d::kZAxis, 0, 2.5,
                                                 -AcDbSpatialFilter::kInfinity, true);
            filters->setAt(L"SPATIAL", filter, filterId);
            filter->close();
            filters->close();
            br->close();
        }
        // Shares the DXF name INSERT with the plain reference above and is told apart by its
        // subclass marker. Three columns by two rows make six copies from one entity.
        auto* minsert = new AcDbMInsertBlock;
        minsert->setBlockTableRecord(blockId);
        minsert->setPosition(at(50, 50));
        minsert->setColumns(3);
        minsert->setRows(2);
        minsert->setColumnSpacing(10);
        minsert->setRowSpacing(5);
        filingAppend(d, minsert);

        // The four dimensions vary their options as well as their class. This one has a style and
        // a text in which <> stands for the measured value; the aligned one leaves both at their
        // defaults and measures 50 (from 30 and 40); the radial one replaces the text altogether,
        // its radius being 10.
        filingAppend(d, new AcDbRotatedDimension(0.25, at(0, 0), at(30, 0), at(15, 10), L"<> m", dimStyleId));
        filingAppend(d, new AcDbAlignedDimension(at(0, 0), at(30, 40), at(15, 30)));
        filingAppend(d, new AcDbRadialDimension(at(50, 50), at(60, 50), 3, L"R10"));
        filingAppend(d, new AcDb3PointAngularDimension(at(50, 50), at(60, 50), at(50, 60), at(55, 55)));

        auto* hatch = new AcDbHatch;
        hatch->setPattern(AcDbHatch::kPreDefined, L"ANSI31");
        hatch->setPatternScale(2);
        hatch->setPatternAngle(0.5);
        AcGePoint2dArray square;
        square.append(AcGePoint2d(kE, kN));
        square.append(AcGePoint2d(kE + 10, kN));
        square.append(AcGePoint2d(kE + 10, kN + 10));
        square.append(AcGePoint2d(kE, kN + 10));
        // The empty array means no bulges, so the loop has straight edges. Evaluation follows
        // last, because the pattern lines depend on the pattern, scale, angle and loop set before
        // it.
        hatch->appendLoop(AcDbHatch::kExternal, square, AcGeDoubleArray());
        hatch->evaluateHatch();
        filingAppend(d, hatch);

        filingAppend(d, new AcDbSpline(pts));
        filingAppend(d,
                     new AcDbEllipse(at(1, 1), AcGeVector3d::kZAxis, AcGeVector3d(10, 0, 0), 0.5, 0.25, 3));
        // Solids and traces list their corners in zigzag order, the third opposite the first along
        // the side, so these four points make a square and not a bow tie. The face below goes
        // round its edge instead.
        filingAppend(d, new AcDbSolid(at(0, 0), at(1, 0), at(0, 1), at(1, 1)));
        filingAppend(d, new AcDbTrace(at(0, 0), at(1, 0), at(0, 1), at(1, 1)));
        auto* face = new AcDbFace;
        face->setVertexAt(0, at(0, 0, 1));
        face->setVertexAt(1, at(1, 0, 2));
        face->setVertexAt(2, at(1, 1, 3));
        face->setVertexAt(3, at(0, 1, 4));
        filingAppend(d, face);
        auto* shape = new AcDbShape(at(2, 2), 1.5, 0.5, 0.9);
        shape->setName(L"TRACK1");
        filingAppend(d, shape);
        auto* xline = new AcDbXline;
        xline->setBasePoint(at(0, 0));
        xline->setUnitDir(AcGeVector3d(0.6, 0.8, 0));
        filingAppend(d, xline);
        auto* ray = new AcDbRay;
        ray->setBasePoint(at(1, 0));
        ray->setUnitDir(AcGeVector3d(0, 1, 0));
        filingAppend(d, ray);

        // The centre and size are in paper units, while the view centre and height are in model
        // units: 60 high on paper shows 500 of the model, a scale of 0.12.
        auto* vp = new AcDbViewport;
        vp->setCenterPoint(AcGePoint3d(100, 100, 0));
        vp->setWidth(80);
        vp->setHeight(60);
        vp->setViewCenter(AcGePoint2d(kE, kN));
        vp->setViewHeight(500);
        filingAppend(d, vp, d->paperSpaceId());

        auto* wipe = new AcDbWipeout;
        AcGePoint3dArray tri;
        tri.append(at(0, 0));
        tri.append(at(4, 0));
        tri.append(at(0, 2));
        // The outline is closed by repeating its first point, so a triangle takes four points.
        tri.append(at(0, 0));
        EXPECT_EQ(wipe->setFrom(tri), Acad::eOk);
        filingAppend(d, wipe);
        // This image gets no definition, and modelSpace() therefore leaves it out of what the
        // independent readers must find. The image in the block below has one.
        auto* image = new AcDbRasterImage;
        image->setOrientation(at(0, 0), AcGeVector3d(2, 0, 0), AcGeVector3d(0, 1, 0));
        image->setImageSize(AcGePoint2d(640, 480));
        filingAppend(d, image);
        // An image with its definition in the image dictionary and the
        // reactor that ties them.
        {
            AcDbObjectId dictId, defId, reactorId;
            EXPECT_EQ(AcDbRasterImageDef::createImageDictionary(d, dictId), Acad::eOk);
            AcDbDictionary* dict = nullptr;
            EXPECT_EQ(acdbOpenObject(dict, dictId, AcDb::kForWrite), Acad::eOk);
            auto* def = new AcDbRasterImageDef;
            def->setSourceFileName(L"C:\\survey\\site.png");
            EXPECT_EQ(dict->setAt(L"site_png", def, defId), Acad::eOk);
            dict->close();
            def->close();
            // The image, its definition and the reactor refer to one another, so the ids have to
            // be made in turn: definition, image, reactor. Only then can the image and the
            // definition be reopened to receive the reactor's id.
            auto* shown = new AcDbRasterImage;
            shown->setImageDefId(defId);
            shown->setOrientation(at(10, 0), AcGeVector3d(4, 0, 0), AcGeVector3d(0, 3, 0));
            shown->setImageSize(AcGePoint2d(400, 300));
            const AcDbObjectId shownId = filingAppend(d, shown);
            auto* reactor = new AcDbRasterImageDefReactor;
            // The reactor sits in no container that would set its owner on adding, so the image is
            // named as owner by hand first.
            reactor->setOwnerId(shownId);
            EXPECT_EQ(d->addAcDbObject(reactorId, reactor), Acad::eOk);
            reactor->close();
            EXPECT_EQ(acdbOpenObject(shown, shownId, AcDb::kForWrite), Acad::eOk);
            shown->setReactorId(reactorId);
            shown->close();
            EXPECT_EQ(acdbOpenObject(def, defId, AcDb::kForWrite), Acad::eOk);
            def->addPersistentReactor(reactorId);
            def->close();
        }

        // The circle lives on the stack and lends its geometry; it does not enter the drawing. The
        // regions made from it are new objects, and those are handed to the database.
        AcDbCircle ring(at(40, 40), AcGeVector3d::kZAxis, 3);
        AcDbVoidPtrArray curves, regions;
        curves.append(&ring);
        EXPECT_EQ(AcDbRegion::createFromCurves(curves, regions), Acad::eOk);
        for (int i = 0; i < regions.length(); ++i)
            filingAppend(d, static_cast<AcDbRegion*>(regions[i]));

        // Draw order: the hidden line below the others.
        {
            AcDbBlockTableRecord* ms = nullptr;
            EXPECT_EQ(acdbOpenObject(ms, d->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
            AcDbSortentsTable* order = nullptr;
            // The last argument creates the table when the block has none yet, as a new drawing's
            // model space may not.
            EXPECT_EQ(acdbGetSortentsTable(ms, order, AcDb::kForWrite, true), Acad::eOk);
            ms->close();
            AcDbObjectIdArray bottom;
            bottom.append(hiddenId);
            EXPECT_EQ(order->moveToBottom(bottom), Acad::eOk);
            order->close();
        }

        // Objects: a dictionary of the suite's own with an xrecord, a
        // dictionary with a default, a group.
        AcDbDictionary* nod = nullptr;
        EXPECT_EQ(d->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
        auto* mine = new AcDbDictionary;
        mine->setMergeStyle(AcDb::kDrcMangleName);
        AcDbObjectId mineId;
        nod->setAt(L"KV_ROAD", mine, mineId);
        auto* x = new AcDbXrecord;
        ads_point p = {kE, kN, 3.5};
        // One group each of text, real, 16-bit integer, 32-bit integer and point, so the xrecord
        // passes through five of the cases in show(). 100000 is above 32767 and would not survive
        // being stored in 16 bits.
        resbuf* chain = acutBuildList(1, L"station", 40, 1250.5, 70, 3, 90, 100000, 10, p, 0);
        x->setFromRbChain(*chain);
        acutRelRb(chain);
        AcDbObjectId xid;
        mine->setAt(L"DATA", x, xid);
        x->close();
        auto* wd = new AcDbDictionaryWithDefault;
        AcDbObjectId wdId;
        mine->setAt(L"DEFAULTS", wd, wdId);
        // The default is the xrecord stored under DATA, which is why that entry is made first and
        // its id is kept.
        wd->setDefaultId(xid);
        wd->close();
        mine->close();
        nod->close();
        AcDbDictionary* groups = nullptr;
        EXPECT_EQ(d->getGroupDictionary(groups, AcDb::kForWrite), Acad::eOk);
        auto* hard = new AcDbDictionary;
        hard->setTreatElementsAsHard(true);
        AcDbObjectId hardId;
        groups->setAt(L"HARD", hard, hardId);
        hard->close();
        auto* g = new AcDbGroup(L"road pieces");
        AcDbObjectId gid;
        groups->setAt(L"ROAD", g, gid);
        g->append(lineId);
        g->setSelectable(false);
        g->close();
        groups->close();
    }
    // The body of a destructor runs before the members are destroyed, so the working database is
    // cleared while it still exists and no pointer to a deleted one stays behind.
    ~Drawing() { acdbHostApplicationServices()->setWorkingDatabase(nullptr); }

    // Lists the objects a new drawing comes with as well as those added above. The ids are copied
    // out, so objects appended while a caller loops over the result are not visited.
    std::vector<AcDbObjectId> all() const {
        AcDbObjectIdArray ids;
        db->getAllIds(ids);
        return std::vector<AcDbObjectId>(ids.begin(), ids.end());
    }
};

// Labels a failure with class name and hexadecimal handle, such as "AcDbLine 2F", or "?" when the
// object cannot be opened.
std::string nameOf(AcDbObjectId id) {
    AcDbObject* o = nullptr;
    if (acdbOpenAcDbObject(o, id, AcDb::kForRead) != Acad::eOk) return "?";
    char buf[24];
    std::snprintf(buf, sizeof buf, " %llX", static_cast<unsigned long long>(id.handle().value()));
    std::string s = printable(o->isA()->name()) + buf;
    o->close();
    return s;
}

// Handles are kept when a drawing is saved and opened, which makes them the link between an object
// and its counterpart. The false asks for a lookup without creating an entry; a handle that is not
// there leaves the id null, and the callers assert on that.
AcDbObjectId sameIn(AcDbDatabase* db, AcDbObjectId id) {
    AcDbObjectId same;
    db->getAcDbObjectId(same, false, id.handle());
    return same;
}

// The drawing holds an object of every class the database makes (those
// registered under the database's own application name), except the
// sequence ends the file makes and the proxies of classes nobody registered
// (which the next table reads from a file).
TEST(DxfFiling, TheDrawingHoldsEveryBuiltInClass) {
    Drawing d;
    std::set<AcRxClass*> seen;
    for (AcDbObjectId id : d.all()) {
        AcDbObject* o = nullptr;
        ASSERT_EQ(acdbOpenAcDbObject(o, id, AcDb::kForRead), Acad::eOk);
        seen.insert(o->isA());
        o->close();
    }
    // The application name is taken from a class known to be built in, so classes that other
    // modules register are filtered out without listing them.
    const std::wstring host = AcDbLine::desc()->appName();
    const std::set<AcRxClass*> elsewhere = {AcDbSequenceEnd::desc(), AcDbProxyEntity::desc(),
                                            AcDbProxyObject::desc()};
    std::set<AcRxClass*> builtIn;
    for (AcRxDictionaryIterator it(acrxClassDictionary); !it.done(); it.next()) {
        AcRxClass* c = AcRxClass::cast(it.object());
        // A class without a constructor is abstract and can have no object in the drawing, so it
        // is passed over along with classes that are not database objects.
        if (c == nullptr || c->constructor() == nullptr || !c->isDerivedFrom(AcDbObject::desc())) continue;
        if (c->appName() == nullptr || host != c->appName() || elsewhere.count(c)) continue;
        builtIn.insert(c);
        EXPECT_TRUE(seen.count(c)) << printable(c->name());
    }
    // Guards the loop itself: if the filters let no class through, the checks above would pass
    // without having looked at anything.
    EXPECT_TRUE(builtIn.count(AcDbLine::desc()) && builtIn.count(AcDbLayout::desc()));
}

// Saved and opened again, every object gives the groups it gave before;
// every one is written as plain DXF (read back from its groups alone).
TEST(DxfFiling, FilePathKeepsEveryObjectsGroups) {
    Drawing d;
    std::string text;
    ASSERT_EQ(acdbDxfWriteString(d.db.get(), text), Acad::eOk);
    // On failure the message starts at the last "  0" line before the marker, where the offending
    // record begins, and shows 400 characters from there.
    EXPECT_EQ(text.find("AcDbDwgFilerData"), std::string::npos)
        << text.substr(text.rfind("  0\n", text.find("AcDbDwgFilerData")), 400);
    // Starts without default objects, because the file brings its own tables and dictionaries and
    // their handles must come out as they were saved.
    std::unique_ptr<AcDbDatabase> back(new AcDbDatabase(false, true));
    ASSERT_EQ(acdbDxfReadBuffer(back.get(), text.data(), text.size()), Acad::eOk);
    for (AcDbObjectId id : d.all()) {
        SCOPED_TRACE(nameOf(id));
        AcDbObjectId same = sameIn(back.get(), id);
        ASSERT_FALSE(same.isNull());
        EXPECT_EQ(entget(same), entget(id));
    }
}

// Runs a command line; its output (stdout and stderr) goes to out.
int run(const std::string& command, const std::filesystem::path& outFile, std::string& out) {
    // The result is the raw status from std::system, where on POSIX an exit code of 1 appears as
    // 256, so the callers compare it with 0 alone. The output goes through a file because
    // std::system does not hand it back.
    int rc = std::system((command + " >" + outFile.string() + " 2>&1").c_str());
    std::ifstream in(outFile);
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return rc;
}

// The first of these programs that runs, or "".
std::string firstThatRuns(std::initializer_list<const char*> candidates, const char* check) {
    // The check runs with the candidate, so a Python without ezdxf is passed over even though it
    // starts. That is why the caller can name both the python3 on the path and the one in
    // /usr/bin.
    for (const char* c : candidates)
        if (std::system((std::string(c) + " " + check + " >/dev/null 2>&1").c_str()) == 0) return c;
    return {};
}

// The model space's entities: their DXF names, and their handles in hex.
// An image without its definition is no image to other readers (ezdxf
// leaves it out); GDAL has no polygon meshes.
void modelSpace(AcDbDatabase* db, std::set<std::string>& kinds, std::set<std::string>& handles,
                const std::set<std::string>& only = {}) {
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    for (const AcDbObjectId& id : ms->entityIds()) {
        AcDbEntity* e = nullptr;
        if (acdbOpenObject(e, id, AcDb::kForRead) != Acad::eOk) continue;
        std::string kind = printable(e->isA()->dxfName());
        auto* image = AcDbRasterImage::cast(e);
        // A wipeout is derived from the raster image, so the first cast accepts it too and it has
        // to be excepted by class. A polygon mesh has the DXF name POLYLINE and would pass the
        // filter by name, so it is also sorted out by class, but only when a filter is given.
        bool skip = (image && !AcDbWipeout::cast(e) && image->imageDefId().isNull()) ||
                    (!only.empty() && (!only.count(kind) || AcDbPolygonMesh::cast(e)));
        if (!skip) {
            kinds.insert(kind);
            char h[24];
            std::snprintf(h, sizeof h, "%llX", static_cast<unsigned long long>(id.handle().value()));
            handles.insert(h);
        }
        e->close();
    }
    ms->close();
}

// The drawing with every built-in class, saved by us, loads in ezdxf's
// strict reader and audits clean with every entity kind in place, and
// GDAL's DXF driver gives a feature for every entity of the kinds it reads.
TEST(DxfFiling, IndependentReadersTakeEveryBuiltInEntity) {
    namespace fs = std::filesystem;
    Drawing d;
    // The process id in the name keeps test runs that go on at the same time out of each other's
    // files.
    fs::path dir = fs::temp_directory_path() / ("dxffiling" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::path file = dir / "every.dxf";
    ASSERT_EQ(acdbDxfOutDatabase(d.db.get(), file.wstring().c_str()), Acad::eOk);
    std::set<std::string> kinds, handles;
    modelSpace(d.db.get(), kinds, handles);

    const std::string python = firstThatRuns({"python3", "/usr/bin/python3"}, "-c 'import ezdxf'");
    const std::string ogrinfo = firstThatRuns({"ogrinfo"}, "--version");
    if (!python.empty()) {
        // The stream is a temporary, destroyed at the end of this statement, so the script is
        // flushed and closed before Python starts. It prints the kinds it found on one line and
        // turns audit errors into a non-zero exit code.
        std::ofstream(dir / "load.py")
            << "import sys, ezdxf\n"
               "doc = ezdxf.readfile(sys.argv[1])\n"
               "a = doc.audit()\n"
               "for e in a.errors: print('ERROR', e.message)\n"
               "print('KINDS', ' '.join(sorted({e.dxftype() for e in doc.modelspace()})))\n"
               "sys.exit(1 if a.has_errors else 0)\n";
        std::string out;
        EXPECT_EQ(run(python + " " + (dir / "load.py").string() + " " + file.string(), dir / "load.txt", out),
                  0)
            << out;
        // Builds the same line the script prints. The set and Python's sorted() agree on the order
        // of these ASCII names, digits before letters, so 3DFACE comes before ARC. With KINDS in
        // front and the line end behind, a missing or an extra kind breaks the match.
        std::string want = "KINDS";
        for (const std::string& k : kinds)
            want += " " + k;
        EXPECT_NE(out.find(want + "\n"), std::string::npos) << out << "\nwanted " << want;
    }
    if (!ogrinfo.empty()) {
        // The kinds GDAL's DXF driver makes features of; blocks stay
        // inserts so that each entity is one feature.
        std::set<std::string> gdalKinds, gdalHandles;
        modelSpace(d.db.get(), gdalKinds, gdalHandles,
                   {"POINT", "LINE", "LWPOLYLINE", "POLYLINE", "CIRCLE", "ARC", "ELLIPSE", "SPLINE", "TEXT",
                    "MTEXT", "INSERT", "DIMENSION", "HATCH", "SOLID", "TRACE", "3DFACE"});
        std::string out;
        EXPECT_EQ(
            run(ogrinfo + " -ro -al --config DXF_INLINE_BLOCKS FALSE " + file.string(), dir / "ogr.txt", out),
            0)
            << out;
        // The line end in the searched text stops a short handle from matching the start of a
        // longer one, as 2F would match 2F0.
        for (const std::string& h : gdalHandles)
            EXPECT_NE(out.find("EntityHandle (String) = " + h + "\n"), std::string::npos)
                << "entity " << h << " of " << file;
    }
    // After a failure the drawing and the readers' output stay on disk to be looked at.
    if (!HasFailure()) fs::remove_all(dir);
    // Missing programs are reported at the end, so the absence of one reader does not keep the
    // other's checks from running.
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    if (ogrinfo.empty()) SUITE_ORACLE_MISSING("gdal-bin");
}

// Records of classes nobody registered come back as proxies, which keep
// their groups through the file as well.
TEST(DxfFiling, FilePathKeepsProxiesGroups) {
    Drawing d;
    std::string text;
    ASSERT_EQ(acdbDxfWriteString(d.db.get(), text), Acad::eOk);
    // The inserted entity names its owner by handle, which is known only once the drawing is made,
    // so it is formatted here the way DXF writes handles.
    char ms[24];
    std::snprintf(ms, sizeof ms, "%llX",
                  static_cast<unsigned long long>(d.db->modelSpaceId().handle().value()));
    // The section end directly before OBJECTS is the end of the entities, so the first record
    // lands there. The second goes before the last section end of the file, among the objects. The
    // handles F001 and F002 must not occur elsewhere in the drawing.
    text.insert(text.find("  0\nENDSEC\n  0\nSECTION\n  2\nOBJECTS"),
                std::string("  0\nFOREIGNTHING\n  5\nF001\n330\n") + ms +
                    "\n100\nAcDbEntity\n  8\n0\n100\nFgnThing\n 40\n1.5\n  1\nkeep me\n");
    text.insert(text.rfind("  0\nENDSEC\n  0\nEOF"),
                "  0\nFOREIGNDATA\n  5\nF002\n330\n0\n100\nFgnData\n 90\n77\n");
    // The proxies come into being with this first reading, so the comparison runs between the
    // first and the second database and not with the original drawing.
    std::unique_ptr<AcDbDatabase> first(new AcDbDatabase(false, true));
    ASSERT_EQ(acdbDxfReadBuffer(first.get(), text.data(), text.size()), Acad::eOk);
    std::string again;
    ASSERT_EQ(acdbDxfWriteString(first.get(), again), Acad::eOk);
    std::unique_ptr<AcDbDatabase> second(new AcDbDatabase(false, true));
    ASSERT_EQ(acdbDxfReadBuffer(second.get(), again.data(), again.size()), Acad::eOk);
    int proxies = 0;
    AcDbObjectIdArray ids;
    first->getAllIds(ids);
    for (AcDbObjectId id : ids) {
        SCOPED_TRACE(nameOf(id));
        AcDbObject* o = nullptr;
        ASSERT_EQ(acdbOpenAcDbObject(o, id, AcDb::kForRead), Acad::eOk);
        // The condition counts as 0 or 1, so an object adds at most one.
        proxies += AcDbProxyEntity::cast(o) != nullptr || AcDbProxyObject::cast(o) != nullptr;
        o->close();
        AcDbObjectId same = sameIn(second.get(), id);
        ASSERT_FALSE(same.isNull());
        EXPECT_EQ(entget(same), entget(id));
    }
    // Shows that the loop really met one proxy for each inserted record; a record dropped on
    // reading would otherwise go unnoticed.
    EXPECT_EQ(proxies, 2);
}

// Groups a fresh object cannot take from a list, because its class derives
// them: the record count of a table, the sub-entity flag and counts of an
// entity whose sub-entities are not in its list, the picture block a
// dimension makes for itself.
std::set<int> derivedGroups(const AcDbObject* o) {
    // The casts accept derived classes too: one line covers the symbol tables, one the plain and
    // the multiple insert, one the four kinds of dimension. The codes are left out on both sides
    // of the comparison.
    if (AcDbSymbolTable::cast(o)) return {70};
    if (AcDbBlockReference::cast(o)) return {66};
    if (AcDbPolyFaceMesh::cast(o)) return {66, 71, 72};
    if (AcDbDimension::cast(o)) return {2};
    return {};
}

// A list without its owner (the 330 outside the reactor braces, before the
// first subclass marker).
void dropOwner(resbuf*& list) {
    // Walks by the address of the link rather than the item, so the first item is unlinked like a
    // later one, and the caller's head pointer is updated with it. A list without an owner is left
    // as it is.
    bool braces = false;
    for (resbuf** link = &list; *link; link = &(*link)->rbnext) {
        resbuf* rb = *link;
        // Past the first subclass marker a 330 belongs to the class's own data and has to stay.
        if (rb->restype == 100) return;
        // A 102 group opens with a text such as "{ACAD_REACTORS" and closes with "}", so its first
        // character tells whether the following 330 groups are reactors.
        if (rb->restype == 102) braces = rb->resval.rstring && rb->resval.rstring[0] == L'{';
        if (rb->restype == 330 && !braces) {
            *link = rb->rbnext;
            // acutRelRb releases a whole chain, so the item is cut off from the rest first;
            // otherwise the remainder of the list would go with it.
            rb->rbnext = nullptr;
            acutRelRb(rb);
            return;
        }
    }
}

// An entity's list put back onto a fresh entity of its class (entmod) gives
// that entity the same groups; objects that are not entities go through
// their class's DXF filing the same way.
TEST(DxfFiling, EntityListPathKeepsEveryObjectsGroups) {
    Drawing d;
    for (AcDbObjectId id : d.all()) {
        SCOPED_TRACE(nameOf(id));
        AcDbObject* o = nullptr;
        ASSERT_EQ(acdbOpenAcDbObject(o, id, AcDb::kForRead), Acad::eOk);
        // Owner, class and codes to skip are noted while the object is open, because both branches
        // close it before they use them.
        AcDbObjectId owner = o->ownerId();
        AcRxClass* cls = o->isA();
        std::set<int> skip = derivedGroups(o);
        // A fresh object has a handle of its own, or none outside the drawing.
        skip.insert(5);
        if (AcDbEntity::cast(o) == nullptr) {
            // The class's own filing onto a fresh object outside the
            // drawing (without the owner: a record named like one of its
            // table's records cannot join the table).
            AcDbResBufDxfFiler out(d.db.get());
            EXPECT_EQ(o->dxfOutFields(&out), Acad::eOk);
            o->close();
            resbuf* items = out.detachItems();
            dropOwner(items);
            // The object does not join the database, so the test owns it and deletes it.
            std::unique_ptr<AcDbObject> fresh(AcDbObject::cast(cls->create()));
            ASSERT_TRUE(fresh);
            AcDbResBufDxfFiler in(d.db.get());
            in.setItems(items);
            EXPECT_EQ(fresh->dxfInFields(&in), Acad::eOk);
            // Reaching the end shows that the class took in the whole list and did not stop at a
            // group it did not know. Filing the object out again then shows whether the values
            // were kept.
            EXPECT_TRUE(in.atEOF());
            AcDbResBufDxfFiler again(d.db.get());
            EXPECT_EQ(fresh->dxfOutFields(&again), Acad::eOk);
            resbuf* got = again.detachItems();
            dropOwner(got);
            EXPECT_EQ(lines(got, skip), lines(items, skip));
            acutRelRb(got);
            acutRelRb(items);
            continue;
        }
        o->close();
        // Onto a fresh entity of the class in the same block; a sub-entity's
        // fresh twin stands in model space.
        AcDbObject* ownerObj = nullptr;
        ASSERT_EQ(acdbOpenAcDbObject(ownerObj, owner, AcDb::kForRead), Acad::eOk);
        // Vertices, attributes and face records are owned by another entity rather than by a
        // block, and a new entity cannot simply be appended there.
        bool inBlock = AcDbBlockTableRecord::cast(ownerObj) != nullptr;
        ownerObj->close();
        auto* fresh = AcDbEntity::cast(cls->create());
        ASSERT_NE(fresh, nullptr);
        AcDbObjectId freshId = filingAppend(d.db.get(), fresh, inBlock ? owner : d.db->modelSpaceId());
        ads_name n, freshName;
        acdbGetAdsName(n, id);
        acdbGetAdsName(freshName, freshId);
        resbuf* apps = acutBuildList(RTSTR, L"*", 0);
        resbuf* list = acdbEntGetX(n, apps);
        acutRelRb(apps);
        ASSERT_NE(list, nullptr);
        // The list opens with the -1 item, the name of the entity to change. Overwriting it turns
        // the list of the old entity into a modification of the fresh one.
        list->resval.rlname[0] = freshName[0];
        list->resval.rlname[1] = freshName[1];
        // The owner in the list is the parent entity, while the twin stands in model space, so the
        // group is removed before the change. Starting at the second item leaves the -1 head in
        // place.
        if (!inBlock) dropOwner(list->rbnext);
        EXPECT_EQ(acdbEntMod(list), RTNORM) << acdbErrorStatus();
        acutRelRb(list);
        // The owners differ by design here, so 330 is left out of both lists. For entities in a
        // block it stays in, and the owner is compared as well.
        if (!inBlock) skip.insert(330);
        EXPECT_EQ(entget(freshId, skip), entget(id, skip));
    }
}

} // namespace
