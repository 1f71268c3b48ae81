// A dimension's picture block ("*D<n>") in the database and in drawing
// files, its arrow blocks, and its overrides filed as "DSTYLE" extended data.
#include "db/dbdim.h"
#include "db/dbents.h"
#include "db/dbents2.h"
#include "db/dbidmap.h"
#include "db/dbsymtb.h"
#include "db/dxffile.h"
#include "ge/planegeom.h"
#include "testing/oracle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

using ge::kPi;

template <class T> struct Open {
    T* p = nullptr;
    Open(AcDbObjectId id, AcDb::OpenMode mode = AcDb::kForRead, bool erased = false) {
        if (acdbOpenObject(p, id, mode, erased) != Acad::eOk) p = nullptr;
    }
    ~Open() {
        if (p) p->close();
    }
    T* operator->() const { return p; }
};

AcDbObjectId append(AcDbDatabase* db, AcDbEntity* ent, AcDbObjectId space = AcDbObjectId()) {
    AcDbBlockTableRecord* btr = nullptr;
    EXPECT_EQ(acdbOpenObject(btr, space.isNull() ? db->modelSpaceId() : space, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(btr->appendAcDbEntity(id, ent), Acad::eOk);
    btr->close();
    ent->close();
    return id;
}

// A block of that name with one line (an arrow pointing to +X).
AcDbObjectId addBlock(AcDbDatabase* db, const wchar_t* name) {
    AcDbBlockTable* bt = nullptr;
    EXPECT_EQ(db->getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
    auto* btr = new AcDbBlockTableRecord;
    btr->setName(name);
    AcDbObjectId id;
    EXPECT_EQ(bt->add(id, btr), Acad::eOk);
    bt->close();
    btr->close();
    append(db, new AcDbLine(AcGePoint3d(-1, 0, 0), AcGePoint3d(0, 0, 0)), id);
    return id;
}

// The kinds of the entities the block holds (erased ones left out).
std::vector<std::wstring> blockKinds(AcDbObjectId block) {
    std::vector<std::wstring> kinds;
    Open<AcDbBlockTableRecord> b(block);
    if (!b.p) return kinds;
    for (const AcDbObjectId& id : b->entityIds()) {
        Open<AcDbEntity> e(id);
        if (e.p) kinds.push_back(e->isA()->name());
    }
    return kinds;
}

std::wstring textOfBlock(AcDbObjectId block) {
    Open<AcDbBlockTableRecord> b(block);
    if (!b.p) return L"";
    for (const AcDbObjectId& id : b->entityIds()) {
        Open<AcDbText> t(id);
        if (t.p) return t->textStringConst();
    }
    return L"";
}

std::string dxfOf(AcDbDatabase* db) {
    std::string s;
    EXPECT_EQ(acdbDxfWriteString(db, s), Acad::eOk);
    return s;
}

std::unique_ptr<AcDbDatabase> readBack(const std::string& text) {
    auto db = std::make_unique<AcDbDatabase>(false, true);
    EXPECT_EQ(acdbDxfReadBuffer(db.get(), text.data(), text.size()), Acad::eOk);
    return db;
}

struct TempDir {
    fs::path path;
    TempDir() {
        char tmpl[] = "/tmp/dimblkXXXXXX";
        path = mkdtemp(tmpl);
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// Runs a script of the independent reader on a file; its output and status.
int runEzdxf(const fs::path& dir, const std::string& script, const fs::path& file, std::string& out) {
    std::ofstream(dir / "s.py") << script;
    std::string cmd = platform::test::EzdxfPython() + " " + (dir / "s.py").string() + " " + file.string() +
                      " >" + (dir / "out.txt").string() + " 2>&1";
    int rc = std::system(cmd.c_str());
    std::ifstream in(dir / "out.txt");
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return rc;
}

TEST(DimensionBlock, MadeOnCloseAndRemadeAfterAChange) {
    AcDbDatabase db(true, true);
    AcDbObjectId dimId = append(
        &db, new AcDbRotatedDimension(0, AcGePoint3d(0, 0, 0), AcGePoint3d(3, 0, 0), AcGePoint3d(0, 5, 0)));
    AcDbObjectId block;
    {
        Open<AcDbRotatedDimension> dim(dimId);
        ASSERT_TRUE(dim.p);
        block = dim->dimBlockId();
        EXPECT_TRUE(dim->isDimBlockCurrent());
    }
    ASSERT_FALSE(block.isNull());
    {
        Open<AcDbBlockTableRecord> b(block);
        ASSERT_TRUE(b.p);
        EXPECT_STREQ(b->name(), L"*D1");
        EXPECT_TRUE(b->isAnonymous());
        // Block contents take the dimension's properties through the block.
        Open<AcDbEntity> first(b->entityIds()[0]);
        ASSERT_TRUE(first.p);
        EXPECT_EQ(first->layerId(), db.layerZero());
        EXPECT_TRUE(first->color().isByBlock());
    }
    const std::vector<std::wstring> picture = {L"AcDbLine",  L"AcDbLine",  L"AcDbLine",
                                               L"AcDbSolid", L"AcDbSolid", L"AcDbText"};
    EXPECT_EQ(blockKinds(block), picture);
    EXPECT_EQ(textOfBlock(block), L"3");
    // A change remakes the picture in the same block.
    {
        Open<AcDbRotatedDimension> dim(dimId, AcDb::kForWrite);
        ASSERT_TRUE(dim.p);
        dim->setXLine2Point(AcGePoint3d(5, 0, 0));
        EXPECT_FALSE(dim->isDimBlockCurrent());
    }
    {
        Open<AcDbRotatedDimension> dim(dimId);
        EXPECT_EQ(dim->dimBlockId(), block);
        EXPECT_TRUE(dim->isDimBlockCurrent());
    }
    EXPECT_EQ(blockKinds(block), picture);
    EXPECT_EQ(textOfBlock(block), L"5");
    // A second dimension gets the next name.
    AcDbObjectId second = append(
        &db, new AcDbAlignedDimension(AcGePoint3d(0, 0, 0), AcGePoint3d(0, 4, 0), AcGePoint3d(2, 0, 0)));
    {
        Open<AcDbAlignedDimension> dim(second);
        Open<AcDbBlockTableRecord> b(dim->dimBlockId());
        ASSERT_TRUE(b.p);
        EXPECT_STREQ(b->name(), L"*D2");
    }
}

TEST(DimensionBlock, ErasedWithItsDimensionAndNotSharedByCopies) {
    AcDbDatabase db(true, true);
    AcDbObjectId dimId = append(
        &db, new AcDbRotatedDimension(0, AcGePoint3d(0, 0, 0), AcGePoint3d(3, 0, 0), AcGePoint3d(0, 5, 0)));
    AcDbObjectId block;
    {
        Open<AcDbRotatedDimension> dim(dimId, AcDb::kForWrite);
        block = dim->dimBlockId();
        ASSERT_EQ(dim->erase(), Acad::eOk);
    }
    EXPECT_TRUE(block.isErased());
    {
        Open<AcDbRotatedDimension> dim(dimId, AcDb::kForWrite, true);
        ASSERT_EQ(dim->erase(false), Acad::eOk);
    }
    EXPECT_FALSE(block.isErased());
    // A deep clone makes its own block.
    AcDbObjectIdArray ids;
    ids.append(dimId);
    AcDbIdMapping map;
    ASSERT_EQ(db.deepCloneObjects(ids, db.modelSpaceId(), map), Acad::eOk);
    AcDbIdPair pair(dimId, AcDbObjectId(), false);
    ASSERT_TRUE(map.compute(pair));
    Open<AcDbRotatedDimension> copy(pair.value());
    ASSERT_TRUE(copy.p);
    EXPECT_FALSE(copy->dimBlockId().isNull());
    EXPECT_NE(copy->dimBlockId(), block);
}

// Arrow blocks by DIMSAH, DIMBLK, DIMBLK1 and DIMBLK2 (null: the solid).
TEST(DimensionBlock, ArrowBlocksHonourDimsah) {
    AcDbDatabase db(true, true);
    AcDbObjectId dot = addBlock(&db, L"DOT"), tick = addBlock(&db, L"TICK"), open = addBlock(&db, L"OPEN");
    struct Row {
        const char* name;
        bool sah;
        AcDbObjectId blk, blk1, blk2;
        AcDbObjectId first, second; // expected; null for the solid
    } rows[] = {
        {"default", false, {}, {}, {}, {}, {}},
        {"DIMBLK for both", false, dot, tick, open, dot, dot},
        {"DIMSAH with both", true, dot, tick, open, tick, open},
        {"DIMSAH with the second only", true, dot, {}, open, {}, open},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto* dim =
            new AcDbRotatedDimension(0, AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), AcGePoint3d(0, 5, 0));
        dim->setDimasz(2);
        dim->setDimsah(row.sah);
        dim->setDimblk(row.blk);
        dim->setDimblk1(row.blk1);
        dim->setDimblk2(row.blk2);
        AcDbObjectId id = append(&db, dim);
        Open<AcDbRotatedDimension> d(id);
        AcDbVoidPtrArray ents;
        ASSERT_EQ(d->getDimBlockEntities(ents), Acad::eOk);
        ASSERT_EQ(ents.length(), 6);
        const AcDbObjectId want[2] = {row.first, row.second};
        const double angle[2] = {kPi, 0}; // pointing out of the dimension line
        const double tipX[2] = {0, 10};
        for (int k = 0; k < 2; ++k) {
            auto* e = static_cast<AcDbEntity*>(ents[3 + k]);
            if (want[k].isNull()) {
                EXPECT_NE(AcDbSolid::cast(e), nullptr);
                continue;
            }
            auto* ref = AcDbBlockReference::cast(e);
            ASSERT_NE(ref, nullptr);
            EXPECT_EQ(ref->blockTableRecord(), want[k]);
            EXPECT_NEAR(ref->position().x, tipX[k], 1e-9);
            EXPECT_NEAR(ref->position().y, 5, 1e-9);
            EXPECT_NEAR(std::cos(ref->rotation()), std::cos(angle[k]), 1e-9);
            EXPECT_NEAR(std::sin(ref->rotation()), std::sin(angle[k]), 1e-9);
            EXPECT_NEAR(ref->scaleFactors().sx, 2, 1e-12);
        }
        for (void* p : ents)
            delete static_cast<AcDbEntity*>(p);
    }
}

TEST(DimensionBlock, OverridesAndBlockSurviveTheDrawingFile) {
    AcDbDatabase db(true, true);
    AcDbObjectId tick = addBlock(&db, L"TICK");
    auto* dim = new AcDbRotatedDimension(0, AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0), AcGePoint3d(0, 5, 0));
    dim->setDimtxt(3.5);
    dim->setDimdec(1);
    dim->setDimsah(true);
    dim->setDimblk1(tick);
    AcCmColor red;
    red.setColorIndex(1);
    dim->setDimclrd(red);
    AcDbObjectId dimId = append(&db, dim);
    // Other extended data of the ACAD application stays beside the list.
    {
        Open<AcDbRotatedDimension> d(dimId, AcDb::kForWrite);
        resbuf* xd = acutBuildList(1001, L"ACAD", 1000, L"KEEP", 0);
        ASSERT_EQ(d->setXData(xd), Acad::eOk);
        acutRelRb(xd);
    }
    std::string text = dxfOf(&db);
    EXPECT_NE(text.find("1001\nACAD\n1000\nDSTYLE\n1002\n{\n"), std::string::npos);
    EXPECT_NE(text.find("100\nAcDbDimension\n  2\n*D1\n"), std::string::npos);
    auto back = readBack(text);
    EXPECT_EQ(dxfOf(back.get()), text);
    AcDbDatabase* b = back.get();
    AcDbObjectId id;
    ASSERT_EQ(b->getAcDbObjectId(id, false, dimId.handle()), Acad::eOk);
    Open<AcDbRotatedDimension> d(id);
    ASSERT_TRUE(d.p);
    EXPECT_EQ(d->dimtxt(), 3.5);
    EXPECT_EQ(d->dimdec(), 1);
    EXPECT_TRUE(d->dimsah());
    EXPECT_EQ(d->dimblk1().handle(), tick.handle());
    EXPECT_EQ(d->dimclrd().colorIndex(), 1);
    EXPECT_TRUE(d->isDimBlockCurrent());
    EXPECT_EQ(textOfBlock(d->dimBlockId()), L"4"); // DIMZIN 8 drops zeros
    resbuf* xd = d->xData(L"ACAD");
    ASSERT_NE(xd, nullptr);
    ASSERT_NE(xd->rbnext, nullptr);
    EXPECT_STREQ(xd->rbnext->resval.rstring, L"KEEP");
    EXPECT_EQ(xd->rbnext->rbnext, nullptr);
    acutRelRb(xd);

    // The other program sees the overrides and the picture block.
    if (platform::test::EzdxfPython().empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    TempDir dir;
    fs::path file = dir.path / "dim.dxf";
    std::ofstream(file, std::ios::binary) << text;
    std::string out;
    EXPECT_EQ(runEzdxf(dir.path,
                       "import sys, ezdxf\n"
                       "doc = ezdxf.readfile(sys.argv[1])\n"
                       "a = doc.audit()\n"
                       "for e in a.errors: print('ERROR', e.message)\n"
                       "dim = doc.modelspace().query('DIMENSION')[0]\n"
                       "o = dim.override()\n"
                       "print(dim.dxf.geometry, o.get('dimtxt'), o.get('dimsah'), o.get('dimclrd'))\n"
                       "print(len(doc.blocks.get(dim.dxf.geometry)))\n"
                       "sys.exit(1 if a.has_errors else 0)\n",
                       file, out),
              0)
        << out;
    EXPECT_NE(out.find("*D1 3.5 1 1\n6\n"), std::string::npos) << out;
}

TEST(DimensionBlock, RadialDimensionSurvivesTheDrawingFile) {
    AcDbDatabase db(true, true);
    const AcGePoint3d centre(500000.25, 3000000.5, 0), chord(500010.25, 3000000.5, 0);
    AcDbObjectId dimId = append(&db, new AcDbRadialDimension(centre, chord, -2, L"R15"));
    std::string text = dxfOf(&db);
    EXPECT_NE(text.find("100\nAcDbRadialDimension\n 15\n"), std::string::npos);
    auto back = readBack(text);
    EXPECT_EQ(dxfOf(back.get()), text);
    AcDbObjectId id;
    ASSERT_EQ(back->getAcDbObjectId(id, false, dimId.handle()), Acad::eOk);
    {
        Open<AcDbRadialDimension> d(id);
        ASSERT_TRUE(d.p);
        EXPECT_TRUE(d->center().isEqualTo(centre));
        EXPECT_TRUE(d->chordPoint().isEqualTo(chord));
        EXPECT_EQ(d->leaderLength(), -2);
        EXPECT_EQ(std::wstring(d->dimensionText().GetString()), L"R15");
        EXPECT_TRUE(d->isDimBlockCurrent());
        EXPECT_EQ(textOfBlock(d->dimBlockId()), L"R15");
    }

    // The other program reads it as a radius dimension with its points.
    if (platform::test::EzdxfPython().empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    TempDir dir;
    fs::path file = dir.path / "radial.dxf";
    std::ofstream(file, std::ios::binary) << text;
    std::string out;
    EXPECT_EQ(runEzdxf(dir.path,
                       "import sys, ezdxf\n"
                       "doc = ezdxf.readfile(sys.argv[1])\n"
                       "a = doc.audit()\n"
                       "for e in a.errors: print('ERROR', e.message)\n"
                       "dim = doc.modelspace().query('DIMENSION')[0]\n"
                       "print(dim.dimtype, dim.dxf.defpoint.x, dim.dxf.defpoint4.x, dim.dxf.leader_length, dim.dxf.text)\n"
                       "sys.exit(1 if a.has_errors else 0)\n",
                       file, out),
              0)
        << out;
    EXPECT_NE(out.find("4 500000.25 500010.25 -2.0 R15\n"), std::string::npos) << out;
}

TEST(DimensionBlock, OtherProgramsDimensionKeepsItsBlockUntilChanged) {
    if (platform::test::EzdxfPython().empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    TempDir dir;
    fs::path file = dir.path / "other.dxf";
    std::string out;
    ASSERT_EQ(runEzdxf(dir.path,
                       "import sys, ezdxf\n"
                       "doc = ezdxf.new('R2010')\n"
                       "msp = doc.modelspace()\n"
                       "d = msp.add_linear_dim(base=(0, 3), p1=(0, 0), p2=(3, 0),\n"
                       "    override={'dimtxt': 1.5, 'dimclrd': 3, 'dimdec': 3})\n"
                       "d.render()\n"
                       "print(len(doc.blocks.get(d.dimension.dxf.geometry)))\n"
                       "doc.saveas(sys.argv[1])\n",
                       file, out),
              0)
        << out;
    const int theirs = std::atoi(out.c_str());
    ASSERT_GT(theirs, 0);
    AcDbDatabase db(false, true);
    ASSERT_EQ(acdbDxfInDatabase(&db, file.wstring().c_str()), Acad::eOk);
    AcDbObjectIdArray ids;
    {
        Open<AcDbBlockTableRecord> ms(db.modelSpaceId());
        ids = ms->entityIds();
    }
    ASSERT_EQ(ids.length(), 1);
    AcDbObjectId block;
    {
        Open<AcDbRotatedDimension> d(ids[0]);
        ASSERT_TRUE(d.p);
        EXPECT_EQ(d->dimtxt(), 1.5);
        EXPECT_EQ(d->dimdec(), 3);
        EXPECT_EQ(d->dimclrd().colorIndex(), 3);
        EXPECT_TRUE(d->isDimBlockCurrent());
        block = d->dimBlockId();
        // The overrides left the extended data.
        resbuf* xd = d->xData(L"ACAD");
        EXPECT_EQ(xd, nullptr);
        acutRelRb(xd);
    }
    EXPECT_EQ(static_cast<int>(blockKinds(block).size()), theirs);
    {
        Open<AcDbRotatedDimension> d(ids[0], AcDb::kForWrite);
        d->setDimtxt(2);
    }
    // Changed, the picture is this program's own, in the same block.
    {
        Open<AcDbRotatedDimension> d(ids[0]);
        EXPECT_EQ(d->dimBlockId(), block);
    }
    EXPECT_EQ(textOfBlock(block), L"3");
    fs::path again = dir.path / "again.dxf";
    ASSERT_EQ(acdbDxfOutDatabase(&db, again.wstring().c_str()), Acad::eOk);
    EXPECT_EQ(runEzdxf(dir.path,
                       "import sys, ezdxf\n"
                       "doc = ezdxf.readfile(sys.argv[1])\n"
                       "a = doc.audit()\n"
                       "for e in a.errors: print('ERROR', e.message)\n"
                       "d = doc.modelspace().query('DIMENSION')[0]\n"
                       "print(d.override().get('dimtxt'))\n"
                       "sys.exit(1 if a.has_errors else 0)\n",
                       again, out),
              0)
        << out;
    EXPECT_NE(out.find("2.0"), std::string::npos) << out;
}

TEST(DimensionBlock, AngularDimensionSurvivesTheDrawingFile) {
    AcDbDatabase db(true, true);
    const AcGePoint3d centre(500000.25, 3000000.5, 0), x1(500010.25, 3000000.5, 0), x2(500000.25, 3000010.5, 0),
        arc(500005.25, 3000005.5, 0);
    AcDbObjectId dimId = append(&db, new AcDb3PointAngularDimension(centre, x1, x2, arc));
    std::string text = dxfOf(&db);
    EXPECT_NE(text.find("100\nAcDb3PointAngularDimension\n 13\n"), std::string::npos);
    auto back = readBack(text);
    EXPECT_EQ(dxfOf(back.get()), text);
    AcDbObjectId id;
    ASSERT_EQ(back->getAcDbObjectId(id, false, dimId.handle()), Acad::eOk);
    {
        Open<AcDb3PointAngularDimension> d(id);
        ASSERT_TRUE(d.p);
        EXPECT_TRUE(d->centerPoint().isEqualTo(centre));
        EXPECT_TRUE(d->xLine1Point().isEqualTo(x1));
        EXPECT_TRUE(d->xLine2Point().isEqualTo(x2));
        EXPECT_TRUE(d->arcPoint().isEqualTo(arc));
        EXPECT_TRUE(d->isDimBlockCurrent());
    }

    // The other program reads it as a three-point angular dimension.
    if (platform::test::EzdxfPython().empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    TempDir dir;
    fs::path file = dir.path / "angular.dxf";
    std::ofstream(file, std::ios::binary) << text;
    std::string out;
    EXPECT_EQ(runEzdxf(dir.path,
                       "import sys, ezdxf\n"
                       "doc = ezdxf.readfile(sys.argv[1])\n"
                       "a = doc.audit()\n"
                       "for e in a.errors: print('ERROR', e.message)\n"
                       "dim = doc.modelspace().query('DIMENSION')[0]\n"
                       "print(dim.dimtype, dim.dxf.defpoint2.x, dim.dxf.defpoint3.y, dim.dxf.defpoint4.x)\n"
                       "sys.exit(1 if a.has_errors else 0)\n",
                       file, out),
              0)
        << out;
    EXPECT_NE(out.find("5 500010.25 3000010.5 500000.25\n"), std::string::npos) << out;
}

} // namespace
