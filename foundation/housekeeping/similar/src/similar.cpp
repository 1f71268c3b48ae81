// The similar-object commands: SelectSimilar over model space, and the
// sample loop of the five others with their actions.
#include "housekeeping/similar/similar.h"

#include "dbframe/dbutil.h"
#include "dbframe/resbuflist.h"
#include "dbframe/sysvars.h"
#include "editorkit/edutil.h"
#include "editorkit/keywords.h"
#include "editorkit/prompts.h"
#include "editorkit/selset.h"
#include "editorkit/sysvarstack.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/aced.h"

#include <cwchar>
#include <utility>
#include <vector>

namespace housekeeping {
namespace {

using Tarvel::CAcSelSet;

AcDbDatabase* WorkingDb() {
    return acdbHostApplicationServices()->workingDatabase();
}

// (class name, layer name) of one selected entity.
struct SimilarKey {
    CString className;
    CString layerName;
};

// What an action of the sample loop tells the loop: go on with the next
// sample, or end the command.
enum class After { kNextSample, kEndCommand };

CString CommandNames() {
    CString names;
    Tarvel::getSysVar(Tarvel::SYSVAR_CMDNAMES, names);
    return names;
}

// After a sub-command was started: one more pause while it still runs. A
// pause the host does not take ends the loop, so it never spins.
void PauseWhileRunning(const CString& start, const wchar_t* name) {
    while (CommandNamesTailIs(start, CommandNames(), name))
        if (acedCommand(RTSTR, PAUSE, RTNONE) != RTNORM) break;
}

void MoveSelection(const ads_name selection) {
    acedCommand(RTSTR, L".move", RTPICKS, selection, RTSTR, L"", RTSTR, PAUSE, RTSTR, PAUSE, RTNONE);
}

void CopySelection(const ads_name selection, const CString& start) {
    acedCommand(RTSTR, L".copy", RTPICKS, selection, RTSTR, L"", RTSTR, PAUSE, RTSTR, PAUSE, RTNONE);
    PauseWhileRunning(start, L"copy");
}

void ChangeSelection(const ads_name selection, const CString& start) {
    acedCommand(RTSTR, L".change", RTPICKS, selection, RTSTR, L"", RTSTR, L"p", RTNONE);
    PauseWhileRunning(start, L"change");
}

// The loop of the sample commands: a sample, the similar objects chosen
// among the user's selection, then the action on them.
template <class Action> void SampleLoop(Action&& action) {
    const CString start = CommandNames();
    AcDbObjectId sample;
    CString dxfName, layerName, blockName;
    while (PickSimilarSample(sample, dxfName, layerName, blockName)) {
        Tarvel::highlightEntity(sample);
        CAcSelSet selection;
        const int status = SelectSimilarToSample(dxfName, layerName, blockName, selection);
        Tarvel::unhighlightEntity(sample);
        if (status != CAcSelSet::kSelected) continue;
        AcDbObjectIdArray ids;
        selection.asArray(ids);
        ads_name name = {0, 0};
        selection.asAdsName(name);
        if (action(ids, name, start) == After::kEndCommand) return;
    }
}

// With CMDECHO 1 for the action's duration.
template <class Fn> void WithCommandEcho(Fn&& fn) {
    Tarvel::CAcSysVarStack vars;
    vars.push(Tarvel::SYSVAR_CMDECHO, static_cast<short>(1));
    fn();
}

} // namespace

CString EscapeWildcards(const wchar_t* name) {
    static const wchar_t kSpecial[] = L"#@.*?~[]-,`";
    CString out;
    for (const wchar_t* c = name != nullptr ? name : L""; *c != 0; ++c) {
        if (std::wcschr(kSpecial, *c) != nullptr) out += L'`';
        out += *c;
    }
    return out;
}

void BuildSimilarFilter(const wchar_t* dxfName, const wchar_t* layerName, const wchar_t* blockName,
                        Tarvel::CResbufList& filter) {
    const CString layer = EscapeWildcards(layerName);
    if (blockName != nullptr && *blockName != 0) {
        const CString block = *blockName == L'*' ? CString(L"`**") : EscapeWildcards(blockName);
        filter.attach(acutBuildList(RTDXF0, dxfName, 2, block.GetString(), 8, layer.GetString(), RTNONE));
    } else {
        filter.attach(acutBuildList(RTDXF0, dxfName, 8, layer.GetString(), RTNONE));
    }
}

bool CommandNamesTailIs(const CString& start, const CString& now, const wchar_t* name) {
    if (now.GetLength() <= start.GetLength()) return false;
    CString tail = now.Mid(start.GetLength());
    if (!tail.IsEmpty() && tail[0] == L'\'') tail = tail.Mid(1);
    return tail.CompareNoCase(name) == 0;
}

bool PickSimilarSample(AcDbObjectId& id, CString& dxfName, CString& layerName, CString& blockName) {
    Tarvel::CAcUiPrEntity prompt(L"\n选择某类实体中的任一个", nullptr);
    if (prompt.go() != Tarvel::CAcUiPrBase::kNormal) return false;
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, prompt.objectId(), AcDb::kForRead) != Acad::eOk) return false;
    id = prompt.objectId();
    layerName = entity->layer().kwszPtr();
    dxfName = entity->isA()->dxfName();
    blockName.Empty();
    if (AcDbBlockReference* reference = AcDbBlockReference::cast(entity)) {
        AcDbBlockTableRecord* block = nullptr;
        if (acdbOpenObject(block, reference->blockTableRecord(), AcDb::kForRead) == Acad::eOk) {
            const wchar_t* name = nullptr;
            if (block->getName(name) == Acad::eOk && name != nullptr) blockName = name;
            block->close();
        }
    }
    entity->close();
    return true;
}

int SelectSimilarToSample(const wchar_t* dxfName, const wchar_t* layerName, const wchar_t* blockName,
                          CAcSelSet& selection) {
    Tarvel::CResbufList filter;
    BuildSimilarFilter(dxfName, layerName, blockName, filter);
    if (blockName != nullptr && *blockName != 0)
        acutPrintf(L"\n过滤 %s 层名称为 %s 的图块实体, 请选择其它实体", layerName, blockName);
    else
        acutPrintf(L"\n过滤 %s 层的 %s 实体, 请选择其它实体", layerName, dxfName);
    return selection.userSelectNoPrompts(filter.data());
}

void SelectSimilar() {
    CAcSelSet picked;
    if (picked.impliedSelect() != CAcSelSet::kSelected && picked.userSelectNoPrompts() != CAcSelSet::kSelected)
        return;
    AcDbObjectIdArray ids;
    picked.asArray(ids);
    std::vector<SimilarKey> keys;
    for (const AcDbObjectId& id : ids) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) continue;
        keys.push_back({entity->isA()->name(), entity->layer().kwszPtr()});
        entity->close();
    }

    AcDbDatabase* db = WorkingDb();
    AcDbBlockTable* table = nullptr;
    if (db == nullptr || db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) return;
    AcDbBlockTableRecord* space = nullptr;
    const Acad::ErrorStatus es = table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForRead);
    table->close();
    if (es != Acad::eOk) return;
    CAcSelSet similar;
    similar.createEmpty();
    AcDbBlockTableRecordIterator* it = nullptr;
    if (space->newIterator(it, true, true) == Acad::eOk && it != nullptr) {
        for (; !it->done(); it->step(true, true)) {
            AcDbEntity* entity = nullptr;
            if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
            const CString className = entity->isA()->name();
            const CString layerName = entity->layer().kwszPtr();
            const AcDbObjectId id = entity->objectId();
            entity->close();
            for (const SimilarKey& key : keys)
                if (key.className == className && key.layerName == layerName) similar.add(id);
        }
    }
    delete it;
    space->close();
    ads_name name = {0, 0};
    similar.asAdsName(name);
    SetPickfirstSelection(name);
}

void EditSimilar() {
    SampleLoop([](const AcDbObjectIdArray& ids, const ads_name selection, const CString& start) {
        Tarvel::CAcKeywordArray keywords;
        keywords.append(L"F", L"F", L"返回选择集(F)");
        keywords.append(L"CH", L"CH", L"修改特性(CH)");
        keywords.append(L"C", L"C", L"复制(C)");
        keywords.append(L"M", L"M", L"移动(M)");
        keywords.append(L"E", L"E", L"删除(E)");
        keywords.setDefault(4);
        CString options, defaultKeyword, list;
        keywords.displayText(options, defaultKeyword, true);
        keywords.keywordList(list);
        CString message;
        message.Format(L"对选中的 %d 个实体, 请选择 %s", static_cast<int>(ids.length()), options.GetString());
        Tarvel::CAcUiPrKeyWordDef prompt(message, list, defaultKeyword);
        prompt.setAllowNone(true);
        if (prompt.go() != Tarvel::CAcUiPrBase::kNormal) return After::kEndCommand;
        int index = -1;
        if (!keywords.find(prompt.keyWordPicked(), index)) return After::kEndCommand;
        After after = After::kNextSample;
        WithCommandEcho([&] {
            switch (index) {
            case 0:
                acutPrintf(L"\n对于 AutoCAD 的其它命令的 \"选择对象\" 提示, 输入 p 得到上一个选择集.");
                after = After::kEndCommand;
                break;
            case 1:
                ChangeSelection(selection, start);
                break;
            case 2:
                CopySelection(selection, start);
                break;
            case 3:
                MoveSelection(selection);
                break;
            default:
                Tarvel::eraseEntities(ids);
                break;
            }
        });
        return after;
    });
}

void EraseSimilar() {
    SampleLoop([](const AcDbObjectIdArray& ids, const ads_name, const CString&) {
        Tarvel::eraseEntities(ids);
        return After::kNextSample;
    });
}

void MoveSimilar() {
    SampleLoop([](const AcDbObjectIdArray&, const ads_name selection, const CString&) {
        WithCommandEcho([&] { MoveSelection(selection); });
        return After::kNextSample;
    });
}

void CopySimilar() {
    SampleLoop([](const AcDbObjectIdArray&, const ads_name selection, const CString& start) {
        WithCommandEcho([&] { CopySelection(selection, start); });
        return After::kNextSample;
    });
}

void ChangeSimilar() {
    SampleLoop([](const AcDbObjectIdArray&, const ads_name selection, const CString& start) {
        WithCommandEcho([&] { ChangeSelection(selection, start); });
        return After::kNextSample;
    });
}

} // namespace housekeeping
