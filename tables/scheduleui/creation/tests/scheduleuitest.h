// The fixture of the table command module's tests: the road product in a
// sandbox (installation T:\Road, project T:\Prj made current, application
// information) with one drawing and the module loaded.
#pragma once

#include "roadtest/projecttest.h"

#include "schedules/generators/subgradeewkgen.h"
#include "schedules/pages/tablepage.h"
#include "roadcore/model/stakedef.h"
#include "schedules/tableentity/tableentity.h"

#include "dbframe/dbutil.h"
#include "dbframe/messages.h"
#include "dbframe/wrapperstore.h"
#include "drafting/oxdata.h"

#include "testkit/entities.h"
#include "testkit/sandbox.h"

#include "base/codepage.h"
#include "base/guid.h"
#include "roadcore/sectiondata/hdmfile.h"
#include "roadstore/ewkfile.h"
#include "roadstore/hdrfile.h"
#include "roadstore/htmlview.h"
#include "roadstore/projmanager.h"

#include "scheduleui/creation/creationflow.h"

#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "ui/driver.h"

#include <cstdlib>
#include <cwchar>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace scheduleuitest {

using roadtest::kProject;

// Survey coordinates of the tests' roads and tables.
inline constexpr double kX = 500000.0, kY = 3000000.0;
// Road K1's intersection-point file: one left curve R = 100, α = 60° at
// survey coordinates, stakes 0 to 389.25.
inline constexpr const wchar_t* kCurveTableRoad = L"VORL80&K1\r\n-1 3000000 500000 0\r\n"
                                                  L"1 3000000 500200 100000000 0 100 0 100000000\r\n"
                                                  L"-2 3000173.20508076 500300\r\n";

// The scripted driver that shows each step's dialog of the class to the
// test before the step is taken.
template <class Dialog> class DialogDriver : public ui::ScriptedDriver {
public:
    std::function<void(Dialog&)> onStep;

protected:
    void BeforeStep(ui::ModalSession& session) override {
        if (auto* dialog = dynamic_cast<Dialog*>(session.window); dialog != nullptr && onStep) onStep(*dialog);
    }
};

// A control's text.
inline CString ControlText(CWnd& dialog, int id) {
    CString text;
    dialog.GetDlgItemText(id, text);
    return text;
}
// The balloon tip shown, empty when none.
inline std::wstring ShownTip() {
    return DL::BalloonToolTip().IsShown() ? std::wstring(DL::BalloonToolTip().ShownText().GetString())
                                          : std::wstring();
}

// A table page of the drawing as the tests see it.
struct PageSeen {
    std::wstring id; // the table identifier's text
    std::wstring file;
    std::wstring project;
    std::wstring stakeCode;
    int type = -1;
    int rows = 0;
};

class ScheduleUiTest : public roadtest::ProjectTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"scheduleui"}; }
    std::optional<std::wstring> SystemIni() const override { return L"[全局出图设置]\r\n工程精度=3\r\n"; }

    // The project's stake-code database with these (code, name) rows, the
    // first the main road.
    void MakeRoads(std::initializer_list<const wchar_t*> pairs = {L"K1", L"主路"}) {
        CStringArray rows;
        for (const wchar_t* item : pairs)
            rows.Add(item);
        WriteRoads(rows);
    }
    // A straight road on "Axis" from the survey point eastwards, staked from 0
    // to its length under "DOZI_" + code, with its road name.
    AcDbObjectId DrawRoad(const wchar_t* code, const wchar_t* name, double northOffset = 0.0,
                          double length = 500.0) {
        AddLayerOnce(L"Axis");
        auto* line = new AcDbLine(AcGePoint3d(kX, kY + northOffset, 0), AcGePoint3d(kX + length, kY + northOffset, 0));
        line->setLayer(L"Axis");
        const AcDbObjectId id = AddToModelSpace(line);
        EXPECT_TRUE(DL::WriteStakeDef(id, code, name, 0.0, length, 1, false));
        OxData data(id);
        EXPECT_TRUE(data.SetxData(L"VORLZYXX", 1000, name));
        return id;
    }
    // A line on "Axis" without a stake record.
    AcDbObjectId DrawPlainLine(double northOffset) {
        AddLayerOnce(L"Axis");
        auto* line = new AcDbLine(AcGePoint3d(kX, kY + northOffset, 0), AcGePoint3d(kX + 100, kY + northOffset, 0));
        line->setLayer(L"Axis");
        return AddToModelSpace(line);
    }
    // A corner (or with `middle` the middle) of a cell of the table entity.
    static AcGePoint3d CellPointOf(AcDbObjectId table, int row, int column, bool middle) {
        CTableEntity* entity = nullptr;
        EXPECT_EQ(acdbOpenObject(entity, table, AcDb::kForRead), Acad::eOk);
        AcGePoint3d topLeft, bottomLeft, bottomRight, topRight;
        if (entity != nullptr) {
            entity->getCellVertex(row, column, topLeft, bottomLeft, bottomRight, topRight, false);
            entity->close();
        }
        return middle ? AcGePoint3d((topLeft.x + bottomRight.x) / 2, (topLeft.y + bottomRight.y) / 2, 0) : topLeft;
    }
    // The script line that picks the entity at the point.
    static std::wstring Pick(AcDbObjectId id, const AcGePoint3d& at) {
        wchar_t point[96];
        std::swprintf(point, 96, L"@%.6f,%.6f", at.x, at.y);
        return L"handle " + std::wstring(Tarvel::objIdToHandleStr(id).GetString()) + point;
    }
    static AcDbObjectId AddToModelSpace(AcDbEntity* entity) {
        AcDbObjectId id;
        EXPECT_EQ(Tarvel::addToModelSpaceAndClose(entity, id), Acad::eOk);
        return id;
    }
    void AddLayerOnce(const wchar_t* name) {
        AcDbLayerTable* layers = nullptr;
        ASSERT_EQ(Db()->getLayerTable(layers, AcDb::kForRead), Acad::eOk);
        const bool has = layers->has(name);
        layers->close();
        if (!has) AddLayer(name);
    }
    // The value of "cmdecho".
    static int Echo() {
        resbuf value;
        if (acedGetVar(L"cmdecho", &value) != RTNORM) return -1;
        return value.resval.rint;
    }
    static void SetEcho(int echo) {
        resbuf value;
        value.restype = RTSHORT;
        value.resval.rint = static_cast<short>(echo);
        acedSetVar(L"cmdecho", &value);
    }
    // The table pages of model space (or of the named block), one a bound
    // entity, in drawing order.
    std::vector<PageSeen> Pages(const wchar_t* block = ACDB_MODEL_SPACE) {
        std::vector<PageSeen> pages;
        for (const AcDbObjectId& id : suitetest::Entities(Db(), suitetest::EntityFilter().Block(block))) {
            Tarvel::CCivilEntity* opened = nullptr;
            if (Tarvel::openCivilEntity(opened, id, AcDb::kForRead) != Acad::eOk || opened == nullptr) continue;
            std::unique_ptr<Tarvel::CCivilEntity> held(opened);
            auto* page = dynamic_cast<CBaseTableEntity*>(opened);
            if (page != nullptr && opened->GetObjectId() == id)
                pages.push_back({platform::GuidToString(page->GetId()), page->GetFilePath().GetString(),
                                 page->PrjName().GetString(), page->StakeCode().GetString(),
                                 static_cast<int>(page->GetTableType()), page->GetDataCount()});
            opened->Close();
        }
        return pages;
    }
    // The entries of the drawing's table data dictionary "VORL_TBL"; -1
    // without it.
    int ScheduleEntries() {
        AcDbDictionary* named = nullptr;
        if (Db()->getNamedObjectsDictionary(named, AcDb::kForRead) != Acad::eOk) return -1;
        AcDbObject* entry = nullptr;
        const Acad::ErrorStatus es = named->getAt(L"VORL_TBL", entry, AcDb::kForRead);
        named->close();
        if (es != Acad::eOk) return -1;
        const AcDbDictionary* dictionary = AcDbDictionary::cast(entry);
        const int count = dictionary != nullptr ? static_cast<int>(dictionary->numEntries()) : -1;
        entry->close();
        return count;
    }
    // The earthwork allocation file "T:\Prj\<name>": a stretch every 20 m
    // from 0 to `end`, 10 of cut and 4 of fill each; its stored path.
    static CString WriteAllocationFile(const wchar_t* name, int end) {
        std::wstring text = L"土方数据\r\n";
        for (int s = 0; s < end; s += 20) text += std::to_wstring(s) + L" " + std::to_wstring(s + 20) + L" 10 4\r\n";
        text += L"断面数据\r\n构造物\r\n";
        suitetest::WriteText(std::wstring(kProject) + L"\\" + name, text);
        return CString(L".\\") + name;
    }
    // The earthwork result file "T:\Prj\<name>" with a record every 20 m
    // from 0 to `end`, 3 of cut and 1 of fill each; its stored path.
    static CString WriteEarthworkFile(const wchar_t* name, int end) {
        HDM::CEwkDataArray records;
        for (int s = 0; s <= end; s += 20) {
            HDM::CEwkData record;
            record.m_dStake = s;
            record.m_dCutArea[0] = 3;
            record.m_dFillArea[1] = 1;
            records.Add(record);
        }
        const CString path = CString(kProject) + L"\\" + name;
        EXPECT_TRUE(HDM::WriteEwkFile(path, records));
        return CString(L".\\") + name;
    }
    // A subgrade earthwork table of road K1 drawn in model space at the
    // survey point from the stored file of that kind (0 allocation file, 1
    // earthwork result file), in an A3 frame when `framed`.
    void DrawSubgradeEwkTable(const CString& file, CDrawSubgradeEwkTable::FileType type, bool framed = false) {
        CDrawSubgradeEwkTable generator(L"K1", type);
        scheduleui::FillCommonFields(generator, kSubgradeEwkTable, scheduleui::kModelSpace, A3, framed);
        generator.m_strFilePath = file;
        if (type == CDrawSubgradeEwkTable::EarthworkFile) {
            ASSERT_TRUE(HDM::ReadEwkFile(CProjManager::ConvertToAbsolutePath(file, true), generator.m_ewkArr));
        }
        Script(L"500000,3000000\n");
        ASSERT_TRUE(generator.DrawTable());
    }
    // A standard cross-section file of sections at the stakes, a lane of
    // 7.5 at −2 % each side.
    static void WriteSections(const wchar_t* path, std::initializer_list<double> stakes) {
        HDM::CHdmDataFile file;
        for (double stake : stakes) {
            HDM::CSesData section;
            section.m_dStake = stake;
            HDM::CBlkData lane;
            lane.m_nType = 1;
            lane.m_dWidth = 7.5;
            lane.m_dCrossSlope = -2;
            section.m_LeftBlkArr.Add(lane);
            section.m_RightBlkArr.Add(lane);
            file.m_SesArr.Add(section);
        }
        ASSERT_TRUE(file.WriteSesFile(path, nullptr));
    }
    // Road K1's readable profile and slope files: a level line at 100 over
    // ground at 99 from 0 to 500, a free slope at 0 and 400.
    static void WriteSubgradeProfileAndSlopes() {
        suitetest::WriteText(L"T:\\Prj\\K1.bgs", L"0 100\r\n500 100\r\n");
        suitetest::WriteText(L"T:\\Prj\\K1.bgz", L"0 99\r\n500 99\r\n");
        WriteFreeSlopeResults(1.5, 1);
    }
    // Road K1's slope results: on both sides at 0 and 400 a free slope
    // `width` out and `height` from the formation's edge.
    static void WriteFreeSlopeResults(double width, double height) {
        HDM::CHdrDataArray results;
        for (double stake : {0.0, 400.0}) {
            HDM::CHdrUnit unit;
            unit.m_slpData.m_nComType = HDM::CSlpData::kFree;
            unit.m_outline.Add(HDM::CDist_High(width, height));
            HDM::CHdrData result;
            result.m_nVersion = 900;
            result.m_dStake = stake;
            result.m_leftUnits.Add(unit);
            result.m_rightUnits.Add(unit);
            results.Add(result);
        }
        ASSERT_TRUE(HDM::WriteHdrFile(L"T:\\Prj\\K1.hdr", results));
    }
    // An earthwork result file whose records at the stakes have a fill
    // slope on the left and a cut slope on the right.
    static void WriteSlopeRecords(const wchar_t* path, std::initializer_list<double> stakes) {
        HDM::CEwkDataArray records;
        for (double stake : stakes) {
            HDM::CEwkDMData fill, cut;
            fill.m_nType = cut.m_nType = 5;
            fill.m_dFillLength = 8;
            fill.m_dFillWidth = 4;
            cut.m_dCutLength = 6;
            cut.m_dCutWidth = 3;
            HDM::CEwkData record;
            record.m_dStake = stake;
            record.m_leftDM.Add(fill);
            record.m_rightDM.Add(cut);
            records.Add(record);
        }
        ASSERT_TRUE(HDM::WriteEwkFile(path, records));
    }
    // The shipped word-processor template `name` of the build in the
    // installation's "Commres\DAT", where the office export reads it.
    static void InstallShippedTemplate(const wchar_t* name) {
        const char* build = std::getenv("SUITE_BUILD_DIR");
        ASSERT_NE(build, nullptr);
        const std::filesystem::path folder = suitetest::Native(std::wstring(roadtest::kInstall) + L"\\Commres\\DAT");
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(std::filesystem::path(build) / "shipped" / "commres" / "Dat" / platform::WideToUtf8(name),
                                   folder / platform::WideToUtf8(name), std::filesystem::copy_options::overwrite_existing);
    }
    // A creation command run on the script with "cmdecho" 1: "cmdecho" is 1
    // after it, the pages of model space are of the kind, on road K1 of
    // project "Prj", under one identifier other than `before` (each of
    // `rows` rows unless that is -1), and one UNDO takes them all back. The
    // identifier.
    std::wstring RunCreationOnce(const wchar_t* command, const std::wstring& script, int kind,
                                 const std::wstring& before, int rows = -1) {
        SetEcho(1);
        Script(script);
        Eval(L"(command \"" + std::wstring(command) + L"\")");
        EXPECT_EQ(Echo(), 1);
        const std::vector<PageSeen> pages = Pages();
        EXPECT_FALSE(pages.empty());
        if (pages.empty()) return before;
        for (const PageSeen& page : pages) {
            EXPECT_EQ(page.type, kind);
            EXPECT_EQ(page.stakeCode, L"K1");
            EXPECT_EQ(page.project, L"Prj");
            EXPECT_EQ(page.id, pages[0].id);
            if (rows >= 0) {
                EXPECT_EQ(page.rows, rows);
            }
        }
        EXPECT_NE(pages[0].id, before);
        Eval(L"(command \"_.UNDO\" \"1\")");
        EXPECT_TRUE(Pages().empty());
        return pages[0].id;
    }
    // The table entities of model space.
    int TableEntities() {
        int count = 0;
        suitetest::ForEachEntity<CTableEntity>(Db(), [&](const CTableEntity&) { ++count; });
        return count;
    }
};

} // namespace scheduleuitest
