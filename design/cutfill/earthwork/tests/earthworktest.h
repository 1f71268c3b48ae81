// The site earthwork in a test's sandbox: the road product with its layer
// standard, one drawing with drafting, roadcore and the module loaded, and
// grid cells the cases make: corner POINTs on "PP-TF-PT" with their
// elevations, "JSCKD" cell markers listing their corners' handles.
#pragma once

#include "roadcore/frame/layers.h"
#include "roadstore/stkcd.h"
#include "roadtest/projecttest.h"

#include "testkit/blockdata.h"

#include "testkit/entities.h"
#include "testkit/shipped.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "db/entdata.h"
#include "ed/aced.h"
#include "mfc/collections.h"
#include "modulekit/rbchain.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace earthworktest {

inline constexpr double kX0 = 500000.0;
inline constexpr double kY0 = 3000000.0;

// An elevation of a corner: its application and value.
struct Elevation {
    const wchar_t* app;
    double value;
};

class EarthworkTest : public roadtest::ProjectTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"drafting", L"roadcore", L"cutfill"}; }
    const wchar_t* UserSettingsDir() const override { return L"T:\\Road\\Using"; }
    // The road library reads it as each new drawing loads.
    std::optional<std::wstring> SystemIni() const override { return std::wstring(L"[地形]\r\n"); }

    void SetUp() override {
        ProjectTest::SetUp();
        std::filesystem::create_directories(Native(L"T:\\Road\\Using"));
        ASSERT_TRUE(suitetest::CopyShippedDatabase(L"Sys\\setupdesk.mdb", L"T:\\Road\\sys\\setupdesk.mdb"));
        ASSERT_TRUE(ModulesLoaded());
        // The road library started before the registry named the settings
        // folder: it reads the application information again.
        ASSERT_NE(g_pVorlAppInfo, nullptr);
        g_pVorlAppInfo->SetRegPath(KV::GetSoftRegItem());
        ASSERT_TRUE(g_pVorlAppInfo->ReadAppInfo());
        AddLayer(L"PP-TF-PT");
    }

    AcDbObjectId Append(AcDbEntity* entity) {
        AcDbBlockTable* table = nullptr;
        AcDbObjectId id;
        if (Db()->getBlockTable(table, AcDb::kForRead) != Acad::eOk) {
            delete entity;
            ADD_FAILURE() << "no block table";
            return id;
        }
        AcDbBlockTableRecord* space = nullptr;
        table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite);
        table->close();
        EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
        space->close();
        entity->close();
        return id;
    }
    // Extended data of one application on the entity, added to what it has.
    static void AddXData(AcDbObjectId id, resbuf* data) {
        ASSERT_TRUE(suitetest::SetXData(id, data));
    }
    static void AddReal(AcDbObjectId id, const wchar_t* app, double value) {
        AddXData(id, acutBuildList(1001, app, 1002, L"{", 1040, value, 1002, L"}", 0));
    }
    // A corner point at (dx, dy) from the survey origin with natural
    // elevation z, the elevations given, and the area's weight.
    AcDbObjectId Corner(double dx, double dy, double z, std::vector<Elevation> elevations,
                        const wchar_t* area = L"A1", double weight = 0.25) {
        auto* point = new AcDbPoint(AcGePoint3d(kX0 + dx, kY0 + dy, z));
        point->setLayer(L"PP-TF-PT");
        const AcDbObjectId id = Append(point);
        for (const Elevation& e : elevations)
            AddReal(id, e.app, e.value);
        if (area != nullptr) AddXData(id, acutBuildList(1001, area, 1070, 1, 1040, weight, 0));
        return id;
    }
    static std::wstring Handle(AcDbObjectId id) {
        wchar_t text[17] = {};
        id.handle().getIntoAsciiBuffer(text);
        return text;
    }
    // A cell marker at the centre of its corners listing their handles.
    AcDbObjectId Marker(const std::vector<AcDbObjectId>& corners, const wchar_t* area = L"A1") {
        AcGePoint3d centre(0, 0, 0);
        std::wstring list = L"(" + std::to_wstring(corners.size());
        for (AcDbObjectId id : corners) {
            AcDbPoint* point = nullptr;
            if (acdbOpenObject(point, id, AcDb::kForRead) == Acad::eOk) {
                centre += point->position().asVector() / static_cast<double>(corners.size());
                point->close();
            }
            list += L" \"" + Handle(id) + L"\"";
        }
        list += L")";
        centre.z = 0;
        auto* marker = new AcDbBlockReference(centre, MarkerBlock());
        marker->setLayer(L"PP-TF-PT");
        const AcDbObjectId id = Append(marker);
        if (area != nullptr) AddXData(id, acutBuildList(1001, area, 1000, L"@", 0));
        AddXData(id, acutBuildList(1001, L"JSCK", 1000, list.c_str(), 0));
        return id;
    }
    // A cell of corners (dx, dy) with natural elevation 0 and the target
    // heights under `kind`.
    AcDbObjectId Cell(const std::vector<std::pair<double, double>>& at, const std::vector<double>& heights,
                      const wchar_t* kind = L"SJBG", const wchar_t* area = L"A1") {
        std::vector<AcDbObjectId> corners;
        for (size_t i = 0; i < at.size(); ++i)
            corners.push_back(Corner(at[i].first, at[i].second, 10.0, {{kind, 10.0 + heights[i]}}, area));
        return Marker(corners, area);
    }
    AcDbObjectId MarkerBlock() {
        return suitetest::EmptyBlock(Db(), L"JSCKD");
    }
    // The first real of the entity's data of `app`; nullopt without.
    static std::optional<double> Real(AcDbObjectId id, const wchar_t* app) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return std::nullopt;
        modulekit::RbChain data(entity->xData(app));
        entity->close();
        for (const resbuf* rb = data.get(); rb != nullptr; rb = rb->rbnext)
            if (rb->restype == 1040) return rb->resval.rreal;
        return std::nullopt;
    }
    static int Colour(AcDbObjectId id) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return -1;
        const int colour = entity->colorIndex();
        entity->close();
        return colour;
    }
    static double Z(AcDbObjectId id) {
        AcDbPoint* point = nullptr;
        if (acdbOpenObject(point, id, AcDb::kForRead) != Acad::eOk) return -1;
        const double z = point->position().z;
        point->close();
        return z;
    }
    // The zero lines of the drawing: layer "PP-TF-0L", with their area tag.
    struct ZeroLineSeen {
        AcGePoint3d from, to;
        std::wstring tag;
    };
    std::vector<ZeroLineSeen> ZeroLines() {
        std::vector<ZeroLineSeen> seen;
        suitetest::ForEachEntity<AcDbLine>(Db(), [&](const AcDbLine& line) {
            if (line.layer() != L"PP-TF-0L") return;
            ZeroLineSeen s{line.startPoint(), line.endPoint(), L""};
            modulekit::RbChain data(line.xData(L"A1"));
            for (const resbuf* rb = data.get(); rb != nullptr; rb = rb->rbnext)
                if (rb->restype == 1000 && rb->resval.rstring) s.tag = rb->resval.rstring;
            seen.push_back(s);
        });
        return seen;
    }
    // The layer standard without the layer (the user's copy made again from
    // the system copy, the road library's cache emptied), as a damaged or
    // moved standard is.
    static void DropFromStandard(const wchar_t* layer) {
        std::filesystem::remove(Native(L"T:\\Road\\Using\\setupdesk.mdb"));
        CAdoForDL db;
        ASSERT_EQ(db.OpenAccess(L"T:\\Road\\sys\\setupdesk.mdb"), 1);
        CStringArray name;
        name.Add(layer);
        ASSERT_NE(db.ExecuteSQL(L"DELETE FROM [kvvrtcgl] WHERE [图层名] = ?", name), 0);
        DL::ClearLayerMap();
    }
    // What a drawing step without its layer says.
    static std::wstring NoLayerMessage(const wchar_t* layer) {
        return std::wstring(L"\n图层标准中没有图层") + layer + L"或不能读取,未绘制!";
    }
    // A real LISP variable; nullopt when it holds no real.
    static std::optional<double> SymReal(const wchar_t* name) {
        resbuf* rb = nullptr;
        if (acedGetSym(name, &rb) != RTNORM) return std::nullopt;
        modulekit::RbChain owned(rb);
        if (owned == nullptr || owned->restype != RTREAL) return std::nullopt;
        return owned->resval.rreal;
    }
    static void SetColour(AcDbObjectId id, int colour) {
        AcDbEntity* entity = nullptr;
        ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite), Acad::eOk);
        entity->setColorIndex(static_cast<Adesk::UInt16>(colour));
        entity->close();
    }
    // The entity name of an id in the LISP variable "tpt", whose name is
    // the answer.
    static std::wstring HandEnt(AcDbObjectId id) {
        ads_name name;
        EXPECT_EQ(acdbGetAdsName(name, id), Acad::eOk);
        modulekit::RbChain value(acutBuildList(RTENAME, name, 0));
        EXPECT_EQ(acedPutSym(L"tpt", value.get()), RTNORM);
        return L"tpt";
    }
    // The value of a LISP variable as printed.
    std::wstring Var(const wchar_t* name) { return Eval(name); }
};

} // namespace earthworktest
