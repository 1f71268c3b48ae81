// The command "TableGetData": what picked road tables record about
// themselves, one block a table, until Esc.
#include "scheduleui/creation/commands.h"

#include "schedules/pages/tablepage.h"
#include "schedules/styles/tablestyle.h"

#include "dbframe/wrapperstore.h"
#include "editorkit/prompts.h"
#include "modulekit/rbchain.h"

#include "ed/aced.h"

#include <memory>

namespace scheduleui {
namespace {

void ListTablePage(const CBaseTableEntity& page) {
    acutPrintf(L"\n-------------------------------------------------------");
    acutPrintf(L"\n表格类型：   %s", CTableStyle::GetTableName(page.GetTableType()).GetString());
    acutPrintf(L"\n工程名称：    %s", page.PrjName().GetString());
    acutPrintf(L"\n所属桩号：    %s", page.StakeCode().GetString());
    acutPrintf(L"\n桩号范围：    %.3f - %.3f", page.GetStartStake(), page.GetEndStake());
    const AcGePoint3d at = page.GetPosPt();
    acutPrintf(L"\n插入基点：    %.3f,%.3f,%.3f", at.x, at.y, at.z);
    acutPrintf(L"\n关联文件：    %s", page.GetFilePath().IsEmpty() ? L"" : page.GetAbsFilePath().GetString());
    acutPrintf(L"\n页索引号：    %d 总 %d", page.GetCurPage(), page.GetTotalPage());
}

} // namespace

void TableGetDataCommand() {
    modulekit::RbChain filter(acutBuildList(RTDXF0, L"VORLTABLE", 0));
    for (;;) {
        Tarvel::CAcUiPrEntity prompt(L"请选择道路表格", L"", filter.get());
        prompt.setAllowNone(false);
        const Tarvel::CAcUiPrBase::Status status = prompt.go();
        if (status == Tarvel::CAcUiPrBase::kCancel) return;
        if (status != Tarvel::CAcUiPrBase::kNormal) {
            acutPrintf(L"\n选择实体无效，请重新选择！");
            continue;
        }
        Tarvel::CCivilEntity* opened = nullptr;
        const Acad::ErrorStatus es =
            Tarvel::openCivilEntity(opened, prompt.objectId(), AcDb::kForRead, RUNTIME_CLASS(CBaseTableEntity));
        std::unique_ptr<Tarvel::CCivilEntity> held(opened);
        const auto* page = dynamic_cast<const CBaseTableEntity*>(opened);
        if (es != Acad::eOk || page == nullptr) {
            acutPrintf(L"\n选择实体无法打开 es=%d，请重新选择！", static_cast<int>(es != Acad::eOk ? es : Acad::eWrongObjectType));
            continue;
        }
        ListTablePage(*page);
        opened->Close();
    }
}

} // namespace scheduleui
