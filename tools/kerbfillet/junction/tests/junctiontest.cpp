// The fixture of the junction command's tests (junctiontest.h).
#include "junctiontest.h"

#include "kerbfillet/records/kerbrecords.h"
#include "testkit/entities.h"

#include "drafting/cadvar.h"
#include "modulekit/rbchain.h"

#include "base/hostconst.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "ge/getol.h"

#include <array>
#include <cmath>
#include <numbers>
#include <sstream>

namespace kerbtest {
namespace {

// Draws tagged kerbs and centre lines, runs KERBFILLET on scripted answers and reads the result
// back. Coordinates are given relative to the survey point (kX0, kY0), which Answer() adds and
// Pieces() and RecordPass() take off again. SetUp puts RecordPass in the place of the corner
// filleter and TearDown restores the earlier one. The recorded passes are kept in one static list,
// emptied at each SetUp.
constexpr double kDeg = std::numbers::pi / 180;
// A comparison of points read back from the drawing.
constexpr double kPointTol = 1e-6;

// xData gives a chain the caller must free, which RbChain does, and null when the entity has no
// data under this application name.
bool Tagged(const AcDbEntity& entity) {
    modulekit::RbChain data(entity.xData(kerbfillet::kRoadApp));
    return data != nullptr;
}

// Takes over the entity: it is deleted here if model space can't be opened, and belongs to the
// database once appended.
AcDbObjectId Post(AcDbDatabase* db, AcDbEntity* entity, const wchar_t* layer, bool tag) {
    entity->setLayer(layer);
    if (tag) {
        modulekit::RbChain data(acutBuildList(1001, kerbfillet::kRoadApp, 1000, L"kerb", 0));
        entity->setXData(data.get());
    }
    AcDbBlockTableRecord* space = nullptr;
    AcDbObjectId id;
    // EXPECT and not ASSERT, which can't be used in a function that returns a value; hence the
    // null check after it.
    EXPECT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    if (space == nullptr) {
        delete entity;
        return id;
    }
    EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
    // An appended entity stays open for write, and the command could not open it until it is
    // closed.
    entity->close();
    space->close();
    return id;
}

} // namespace

std::wstring Answer(double x, double y) {
    std::wostringstream text;
    // The default of six digits would turn 1234567.25 into 1.23457e+06 and lose the position.
    text.precision(15);
    text << kX0 + x << L"," << kY0 + y;
    return text.str();
}

std::vector<RecordedPass>& Recorded() {
    static std::vector<RecordedPass> passes;
    return passes;
}

bool RecordPass(const AcGePoint3dArray& corners, kerbfillet::JunctionPass& pass) {
    RecordedPass record;
    for (const AcGePoint3d& c : corners)
        record.corners.emplace_back(c.x - kX0, c.y - kY0, c.z);
    // Group code 8 of the selection filter holds the layer, which tells the passes apart.
    for (const resbuf* rb = pass.filter; rb != nullptr; rb = rb->rbnext)
        if (rb->restype == 8) record.layer = rb->resval.rstring;
    std::int32_t n = -1;
    // A failed length call counts as not empty. The set is only read, not freed.
    record.processedEmpty = acedSSLength(pass.processed, &n) == RTNORM && n == 0;
    record.lastRadius = kerbfillet::DragState().lastRadius;
    Recorded().push_back(record);
    return true;
}

// Makes empty sets until the host refuses one, then frees them all. A set leaked between two calls
// makes the second count one smaller.
int FreeSetSlots() {
    std::vector<std::array<std::int32_t, 2>> made;
    ads_name ss;
    // The bound ends the loop on a host that never refuses. The names are copied as pairs because
    // an ads_name is an array, which a vector can't hold.
    while (made.size() < 10000 && acedSSAdd(nullptr, nullptr, ss) == RTNORM)
        made.push_back({ss[0], ss[1]});
    for (const auto& name : made) {
        const ads_name n = {name[0], name[1]};
        acedSSFree(n);
    }
    suitetest::CommandLineText(); // the host's note on the refusal
    return static_cast<int>(made.size());
}

bool UndoGroupOpen() {
    // Bit 8 of UNDOCTL is set while an undo group is open.
    return (KV::GetCADIntVar(L"UNDOCTL") & 8) != 0;
}

void JunctionTest::SetUp() {
    DrawingTest::SetUp();
    for (const wchar_t* layer : {L"ROAD", L"XROAD", L"AXIS"})
        AddLayer(layer);
    acdbRegApp(kerbfillet::kRoadApp);
    Recorded().clear();
    m_before = kerbfillet::SetCornerFilleter(RecordPass);
    // No pass should start with -1, so a recorded 0 proves that the run reset it.
    kerbfillet::DragState().lastRadius = -1;
}

void JunctionTest::TearDown() {
    // A fixture may set another filleter after SetUp; m_before still holds the one from before the
    // test.
    kerbfillet::SetCornerFilleter(m_before);
    DrawingTest::TearDown();
}

AcDbObjectId JunctionTest::Append(AcDbEntity* entity, const wchar_t* layer, bool tag) {
    return Post(Db(), entity, layer, tag);
}

AcDbObjectId JunctionTest::Line(double x1, double y1, double x2, double y2, const wchar_t* layer, bool tag) {
    return Post(Db(), new AcDbLine(At(x1, y1), At(x2, y2)), layer, tag);
}

AcDbObjectId JunctionTest::Arc(double cx, double cy, double radius, double startDeg, double endDeg,
                               const wchar_t* layer, bool tag) {
    return Post(Db(), new AcDbArc(At(cx, cy), radius, startDeg * kDeg, endDeg * kDeg), layer, tag);
}

// Entities other than lines and arcs are left out. For an arc, from is the centre and to is not
// set.
std::vector<Piece> JunctionTest::Pieces(const wchar_t* layer) const {
    std::vector<Piece> pieces;
    for (const AcDbObjectId& id : suitetest::Entities(Db(), suitetest::EntityFilter().Layer(layer))) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) continue;
        Piece piece;
        piece.tagged = Tagged(*entity);
        if (auto* line = AcDbLine::cast(entity)) {
            piece.from = AcGePoint3d(line->startPoint().x - kX0, line->startPoint().y - kY0, 0);
            piece.to = AcGePoint3d(line->endPoint().x - kX0, line->endPoint().y - kY0, 0);
            pieces.push_back(piece);
        } else if (auto* arc = AcDbArc::cast(entity)) {
            piece.arc = true;
            piece.from = AcGePoint3d(arc->center().x - kX0, arc->center().y - kY0, 0);
            piece.radius = arc->radius();
            piece.start = arc->startAngle();
            piece.end = arc->endAngle();
            pieces.push_back(piece);
        }
        entity->close();
    }
    return pieces;
}

int JunctionTest::ModelSpaceCount() const {
    return static_cast<int>(suitetest::Entities(Db()).size());
}

void JunctionTest::RunKerbFillet(const std::wstring& script) {
    // The answers must be queued before the command starts, as it reads them while it runs.
    Script(script);
    acedCommand(RTSTR, L"KERBFILLET", RTNONE);
}

void JunctionTest::RunAtCentre(double cx, double cy, double rangeX, double rangeY) {
    // The range point is given twice: the drag only moves the cursor there, the second answer
    // picks it.
    RunKerbFillet(Answer(cx, cy) + L"\ndrag " + Answer(rangeX, rangeY) + L"\n" + Answer(rangeX, rangeY));
}

// Either direction counts, since a cut or a join may swap a line's ends. Arcs are passed over
// because their from is a centre.
bool HasLine(const std::vector<Piece>& pieces, const AcGePoint3d& a, const AcGePoint3d& b) {
    const AcGeTol tol(kPointTol, kPointTol);
    for (const Piece& p : pieces)
        if (!p.arc && ((p.from.isEqualTo(a, tol) && p.to.isEqualTo(b, tol)) ||
                       (p.from.isEqualTo(b, tol) && p.to.isEqualTo(a, tol))))
            return true;
    return false;
}

} // namespace kerbtest
