// The fixture of the table command module's tests: the road product in a
// sandbox (installation T:\Road, project T:\Prj made current, application
// information) with one drawing and the module loaded.
#pragma once

#include "roadtest/projecttest.h"

#include "schedules/pages/tablepage.h"
#include "schedules/tableentity/tableentity.h"

#include "dbframe/wrapperstore.h"

#include "testkit/entities.h"

#include "base/guid.h"
#include "db/dbents.h"
#include "ed/aced.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace scheduleuitest {

using roadtest::kProject;

// A table page of the drawing as the tests see it.
struct PageSeen {
    std::wstring id; // the table identifier's text
    std::wstring file;
    std::wstring project;
    std::wstring stakeCode;
    int type = -1;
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
            const auto* page = dynamic_cast<const CBaseTableEntity*>(opened);
            if (page != nullptr && opened->GetObjectId() == id)
                pages.push_back({platform::GuidToString(page->GetId()), page->GetFilePath().GetString(),
                                 page->PrjName().GetString(), page->StakeCode().GetString(),
                                 static_cast<int>(page->GetTableType())});
            opened->Close();
        }
        return pages;
    }
    // The table entities of model space.
    int TableEntities() {
        int count = 0;
        suitetest::ForEachEntity<CTableEntity>(Db(), [&](const CTableEntity&) { ++count; });
        return count;
    }
};

} // namespace scheduleuitest
