// Attribute flags (invisible, constant, verify, preset, lock position) of
// attribute definitions and attributes, in the database and drawing files.
#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "db/dxffile.h"
#include "testing/oracle.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

struct Flags {
    bool invisible, constant, verify, preset, lock;
    int code() const {
        return (invisible ? 1 : 0) | (constant ? 2 : 0) | (verify ? 4 : 0) | (preset ? 8 : 0);
    }
};

template <class T> Flags flagsOf(const T* a) {
    return {a->isInvisible(), a->isConstant(), a->isVerifiable(), a->isPreset(), a->lockPositionInBlock()};
}

void expectFlags(const Flags& got, const Flags& want) {
    EXPECT_EQ(got.invisible, want.invisible);
    EXPECT_EQ(got.constant, want.constant);
    EXPECT_EQ(got.verify, want.verify);
    EXPECT_EQ(got.preset, want.preset);
    EXPECT_EQ(got.lock, want.lock);
}

const Flags kRows[] = {
    {false, false, false, false, false}, {true, false, false, false, false},
    {false, true, false, false, true},   {false, false, true, true, false},
    {true, true, true, true, true},
};
constexpr int kNumRows = sizeof kRows / sizeof kRows[0];

// A block "B<i>" per row with an attribute definition of the row's flags,
// and a reference to each with the attribute made from the definition.
std::unique_ptr<AcDbDatabase> drawing(AcDbObjectIdArray& defs, AcDbObjectIdArray& atts) {
    auto db = std::make_unique<AcDbDatabase>(true, true);
    for (int i = 0; i < kNumRows; ++i) {
        const Flags& f = kRows[i];
        AcDbBlockTable* bt = nullptr;
        EXPECT_EQ(db->getBlockTable(bt, AcDb::kForWrite), Acad::eOk);
        auto* btr = new AcDbBlockTableRecord;
        std::wstring name = L"B" + std::to_wstring(i);
        btr->setName(name.c_str());
        AcDbObjectId blockId;
        EXPECT_EQ(bt->add(blockId, btr), Acad::eOk);
        bt->close();
        auto* def = new AcDbAttributeDefinition(AcGePoint3d(1, 2, 0), L"value", L"TAG", L"Value?");
        def->setInvisible(f.invisible);
        def->setConstant(f.constant);
        def->setVerifiable(f.verify);
        def->setPreset(f.preset);
        def->setLockPositionInBlock(f.lock);
        AcDbObjectId defId;
        EXPECT_EQ(btr->appendAcDbEntity(defId, def), Acad::eOk);
        btr->close();
        defs.append(defId);

        auto* ref = new AcDbBlockReference(AcGePoint3d(10.0 * i, 0, 0), blockId);
        AcDbBlockTableRecord* ms = nullptr;
        EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        AcDbObjectId refId;
        EXPECT_EQ(ms->appendAcDbEntity(refId, ref), Acad::eOk);
        ms->close();
        auto* att = new AcDbAttribute;
        EXPECT_EQ(att->setAttributeFromBlock(def, ref->blockTransform()), Acad::eOk);
        def->close();
        AcDbObjectId attId;
        EXPECT_EQ(ref->appendAttribute(attId, att), Acad::eOk);
        att->close();
        ref->close();
        atts.append(attId);
    }
    return db;
}

TEST(AttributeFlags, SetOnDefinitionsAndTakenByAttributes) {
    AcDbObjectIdArray defs, atts;
    auto db = drawing(defs, atts);
    for (int i = 0; i < kNumRows; ++i) {
        SCOPED_TRACE(i);
        AcDbAttribute* att = nullptr;
        ASSERT_EQ(acdbOpenObject(att, atts[i], AcDb::kForRead), Acad::eOk);
        expectFlags(flagsOf(att), kRows[i]);
        att->close();
    }
}

TEST(AttributeFlags, FiledInTheDrawingFile) {
    AcDbObjectIdArray defs, atts;
    auto db = drawing(defs, atts);
    std::string text;
    ASSERT_EQ(acdbDxfWriteString(db.get(), text), Acad::eOk);
    // The definition of the last row: all flags, then the lock after the tag.
    EXPECT_NE(text.find("  3\nValue?\n  2\nTAG\n 70\n15\n280\n1\n"), std::string::npos);
    auto back = std::make_unique<AcDbDatabase>(false, true);
    ASSERT_EQ(acdbDxfReadBuffer(back.get(), text.data(), text.size()), Acad::eOk);
    for (int i = 0; i < kNumRows; ++i) {
        SCOPED_TRACE(i);
        AcDbObjectId defId, attId;
        ASSERT_EQ(back->getAcDbObjectId(defId, false, defs[i].handle()), Acad::eOk);
        ASSERT_EQ(back->getAcDbObjectId(attId, false, atts[i].handle()), Acad::eOk);
        AcDbAttributeDefinition* def = nullptr;
        ASSERT_EQ(acdbOpenObject(def, defId, AcDb::kForRead), Acad::eOk);
        expectFlags(flagsOf(def), kRows[i]);
        def->close();
        AcDbAttribute* att = nullptr;
        ASSERT_EQ(acdbOpenObject(att, attId, AcDb::kForRead), Acad::eOk);
        expectFlags(flagsOf(att), kRows[i]);
        att->close();
    }
    std::string again;
    ASSERT_EQ(acdbDxfWriteString(back.get(), again), Acad::eOk);
    EXPECT_EQ(again, text);

    // The other program reads the same flags.
    const std::string py = platform::test::EzdxfPython();
    if (py.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    char tmpl[] = "/tmp/attflXXXXXX";
    fs::path dir = mkdtemp(tmpl);
    std::ofstream(dir / "a.dxf", std::ios::binary) << text;
    std::ofstream(dir / "s.py") << "import sys, ezdxf\n"
                                   "doc = ezdxf.readfile(sys.argv[1])\n"
                                   "a = doc.audit()\n"
                                   "for e in a.errors: print('ERROR', e.message)\n"
                                   "for r in doc.modelspace().query('INSERT'):\n"
                                   "    for t in r.attribs: print(t.dxf.flags, t.dxf.lock_position)\n"
                                   "sys.exit(1 if a.has_errors else 0)\n";
    std::string cmd = py + " " + (dir / "s.py").string() + " " + (dir / "a.dxf").string() + " >" +
                      (dir / "out.txt").string() + " 2>&1";
    int rc = std::system(cmd.c_str());
    std::ifstream in(dir / "out.txt");
    std::stringstream ss;
    ss << in.rdbuf();
    std::string want;
    for (const Flags& f : kRows)
        want += std::to_string(f.code()) + " " + (f.lock ? "1" : "0") + "\n";
    EXPECT_EQ(rc, 0) << ss.str();
    EXPECT_EQ(ss.str(), want);
    std::error_code ec;
    fs::remove_all(dir, ec);
}

} // namespace
