// The road product in a test's sandbox for the report table module: the
// installation T:\Road, the project T:\Prj made current, the application
// information read, one drawing with the module loaded.
#pragma once

#include "roadtest/projecttest.h"

#include "roadcore/curves/curvecollect.h"
#include "roadcore/curves/ipreader.h"
#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/model/stakedef.h"
#include "schedules/kinds/ewkalloc.h"

#include "commonkit/regkey.h"
#include "testkit/entities.h"
#include "testkit/install.h"
#include "testkit/sandbox.h"

#include "base/interaction.h"
#include "db/dbents.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"
#include "ge/point3d.h"
#include "ge/scale3d.h"
#include "mfc/collections.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace reporttest {

// A block reference as a test sees it.
struct ReferenceSeen {
    std::wstring block;
    std::wstring layer;
    AcGePoint3d position;
    AcGeScale3d scale;
};

// A single-line text as a test sees it.
struct TextSeen {
    std::wstring text;
    AcGePoint3d at; // its alignment point
};

// A proportion range of the road from start to end with its six class
// shares (percent), every class fully usable.
inline schedules::EarthPro EarthRockRange(double start, double end, std::initializer_list<double> shares) {
    schedules::EarthPro range;
    range.m_value[0] = start;
    range.m_value[1] = end;
    int k = 2;
    for (double share : shares)
        range.m_value[k++] = share;
    for (k = 8; k < 14; ++k)
        range.m_value[k] = 100;
    return range;
}

using roadtest::kInstall;
using roadtest::kProject;

class ReportTest : public roadtest::ProjectTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"reporttables"}; }

    // The project's stake-code database with these (code, name) rows, the
    // first the main road.
    void MakeRoads(std::initializer_list<const wchar_t*> pairs = {L"K1", L"主路"}) {
        CStringArray rows;
        for (const wchar_t* item : pairs)
            rows.Add(item);
        WriteRoads(rows);
    }
    // The whole suite installed into T:\Suite, the application information
    // read from it.
    void InstallTheSuite() {
        ASSERT_TRUE(suitetest::InstallSuite(L"T:\\Suite"));
        ASSERT_TRUE(g_pVorlAppInfo->ReadAppInfo());
    }
    // The drawing's scale denominator and text height.
    static void SetScale(int scale, double textHeight) {
        ASSERT_TRUE(DL::SetDrawingScale(scale));
        ASSERT_TRUE(DL::SetTextHeight(textHeight));
    }
    // The installation's folder no longer known to the registry, the kit or
    // the application information.
    void ForgetInstallation() {
        ASSERT_TRUE(KV::SetRegStr(HKEY_LOCAL_MACHINE, KV::GetSoftRegItem(), L"InstallDir", L""));
        StartKit(KitInitIni());
        m_unreadAppInfo = std::make_unique<CVorlAppInfo>();
        m_appInfo = g_pVorlAppInfo;
        g_pVorlAppInfo = m_unreadAppInfo.get();
    }
    void TearDown() override {
        if (m_unreadAppInfo) g_pVorlAppInfo = m_appInfo;
        m_unreadAppInfo.reset();
        ProjectTest::TearDown();
    }
    // A stand-in template drawing at the Windows path.
    static void WriteTemplate(const std::wstring& path) {
        suitetest::WriteText(path, L"  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n");
    }
    // The block references of model space, in drawing order.
    std::vector<ReferenceSeen> References() {
        std::vector<ReferenceSeen> seen;
        suitetest::ForEachEntity<AcDbBlockReference>(Db(), [&](const AcDbBlockReference& ref) {
            AcDbBlockTableRecord* block = nullptr;
            std::wstring name;
            if (acdbOpenObject(block, ref.blockTableRecord(), AcDb::kForRead) == Acad::eOk) {
                const wchar_t* text = nullptr;
                block->getName(text);
                name = text ? text : L"";
                block->close();
            }
            seen.push_back({name, ref.layer().GetString(), ref.position(), ref.scaleFactors()});
        });
        return seen;
    }
    // The entity appended to model space (and closed); its id.
    AcDbObjectId AddEntity(AcDbEntity* entity) {
        AcDbBlockTable* table = nullptr;
        AcDbObjectId id;
        if (Db()->getBlockTable(table, AcDb::kForRead) != Acad::eOk) {
            ADD_FAILURE() << "no block table";
            delete entity;
            return id;
        }
        AcDbBlockTableRecord* space = nullptr;
        table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite);
        table->close();
        EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
        entity->close();
        space->close();
        return id;
    }
    // A centre-line piece of the road `code` on "Axis" (made when missing)
    // from `from` to `to`, staked from `stake` on.
    AcDbObjectId AddStakedLine(const AcGePoint3d& from, const AcGePoint3d& to, const wchar_t* code, double stake) {
        AcDbLayerTable* layers = nullptr;
        bool known = false;
        if (Db()->getLayerTable(layers, AcDb::kForRead) == Acad::eOk) {
            known = layers->has(L"Axis");
            layers->close();
        }
        if (!known) AddLayer(L"Axis");
        const AcDbObjectId id = AddEntity(new AcDbLine(from, to));
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForWrite) == Acad::eOk) {
            EXPECT_EQ(entity->setLayer(L"Axis"), Acad::eOk);
            entity->close();
        }
        EXPECT_TRUE(DL::WriteStakeDef(id, code, L"主线", stake, stake + from.distanceTo(to), 1, false))
            << "stake record";
        return id;
    }
    // The block references whose block's name begins with the prefix (or,
    // with `beginning` false, does not).
    std::vector<ReferenceSeen> ReferencesOf(const std::wstring& prefix, bool beginning = true) {
        std::vector<ReferenceSeen> seen;
        for (const ReferenceSeen& ref : References())
            if ((ref.block.rfind(prefix, 0) == 0) == beginning) seen.push_back(ref);
        return seen;
    }
    // The texts of the sheets' layer "PP-PM-TK", in drawing order.
    std::vector<TextSeen> SheetTexts() {
        std::vector<TextSeen> seen;
        suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) {
            if (text.layer() == L"PP-PM-TK") seen.push_back({text.textStringConst(), text.alignmentPoint()});
        });
        return seen;
    }
    // The command line's text since the last call.
    std::wstring CommandLine() { return Printed(); }
    // The curve units of road K1's intersection point rows (after the file's
    // header line).
    static HhQx::CurveArray IpUnits(const std::vector<const wchar_t*>& rows) {
        CStringArray lines;
        lines.Add(L"VORL80&K1");
        for (const wchar_t* row : rows)
            lines.Add(row);
        HhQx::CurveArray units;
        CString code;
        EXPECT_TRUE(HhQx::ReadJdFile(lines, units, true, code));
        return units;
    }
    // Those units drawn on "Axis" with their stake records.
    HhQx::CurveArray DrawIpRoad(const std::vector<const wchar_t*>& rows) {
        HhQx::CurveArray units = IpUnits(rows);
        AddLayer(L"Axis");
        for (INT_PTR i = 0; i < units.GetSize(); ++i) {
            units[i].Draw(L"Axis", false);
            if (units[i].nQxType != 0) {
                EXPECT_TRUE(units[i].WriteExtendData(true, CString()));
            }
            double end = 0;
            EXPECT_TRUE(units[i].WriteStakeData(L"DOZI_K1", units[i].dStartStk, end, 1));
        }
        return units;
    }
    // Whether a message box (or another transcribed line) showed the text.
    static bool Shown(const std::wstring& text) {
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.find(text) != std::wstring::npos) return true;
        return false;
    }

private:
    std::unique_ptr<CVorlAppInfo> m_unreadAppInfo;
    CVorlAppInfo* m_appInfo = nullptr;
};

} // namespace reporttest
