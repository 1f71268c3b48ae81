#include "roadcore/update/framelabels.h"

#include "roadcore/frame/drawsettings.h"
#include "roadstore/brokenchain.h"

#include "drafting/oxdata.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "mfc/collections.h"

#include <optional>

namespace {

constexpr const wchar_t* kFrameLayer = L"PP-PM-TK";
constexpr const wchar_t* kFrameApp = L"BorderManager";

// The title of a frame text, when it can name a stake range: page numbers
// ("第 … 页", "共 … 页") and texts without brackets cannot.
std::optional<CString> RangeTitle(AcDbObjectId id) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk) return std::nullopt;
    std::optional<CString> title;
    if (auto* text = AcDbText::cast(entity)) title = CString(text->textStringConst());
    entity->close();
    if (!title) return std::nullopt;
    const auto has = [&](const wchar_t* word) { return title->Find(word) >= 0; };
    if ((has(L"第") && has(L"页")) || (has(L"共") && has(L"页"))) return std::nullopt;
    if (!has(L"(") || !has(L")")) return std::nullopt;
    return title;
}

// The frame object the text names by handle; null when none.
AcDbObjectId FrameOf(OxData& text) {
    CString handle;
    if (text.GetxData(kFrameApp, 1000, handle, 0) != 0 || handle.IsEmpty()) return AcDbObjectId::kNull;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbObjectId frame;
    if (db == nullptr || db->getAcDbObjectId(frame, false, AcDbHandle(handle.GetString())) != Acad::eOk)
        return AcDbObjectId::kNull;
    return frame;
}

bool BelongsToRoad(OxData& text, const CString& roadMark) {
    CStringArray apps;
    text.GetAllAppName(apps);
    for (INT_PTR i = 0; i < apps.GetSize(); ++i)
        if (apps[i].Find(roadMark) >= 0) return true;
    return false;
}

// The first continuous station that carries the written value.
std::optional<double> Station(const CBrokenChain& chains, double written) {
    CArray<double, double> stations;
    chains.GetRealStake(written, stations);
    if (stations.GetSize() == 0) return std::nullopt;
    return stations[0];
}

void SetTitle(AcDbObjectId id, const CString& title) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, id, AcDb::kForWrite) != Acad::eOk) return;
    if (auto* text = AcDbText::cast(entity)) text->setTextString(title.GetString());
    entity->close();
}

} // namespace

namespace roadupdate {

bool UpdateBorderStakeRange(const CString& stakeCode, const CBrokenChain* oldChains,
                            const CBrokenChain* newChains, void (*onFirst)(void*), void* context) {
    if (oldChains == nullptr || newChains == nullptr) return true;
    modulekit::RbChain filter(acutBuildList(0, L"TEXT", 8, kFrameLayer, -3, 1001, kFrameApp, 0));
    Tarvel::CAcSelSet selection;
    if (selection.filterOnlySelect(filter.get()) != Tarvel::CAcSelSet::kSelected) return true;
    AcDbObjectIdArray texts;
    selection.asArray(texts);

    const CString roadApp = L"_" + stakeCode;
    const double precision = DL::GetDoublePrec(-1);
    bool reported = false;
    for (int i = 0; i < texts.length(); ++i) {
        if (!RangeTitle(texts[i])) continue;
        OxData text(texts[i]);
        const AcDbObjectId frameId = FrameOf(text);
        if (frameId.isNull() || !BelongsToRoad(text, roadApp)) continue;

        OxData frame(frameId);
        double start = 0, end = 0;
        CString sheet;
        if (frame.GetxData(roadApp, 1040, start, 0) != 0 || frame.GetxData(roadApp, 1040, end, 1) != 1 ||
            frame.GetxData(roadApp, 1000, sheet, 0) != 0)
            continue;
        if (!reported) {
            reported = true;
            if (onFirst) onFirst(context);
        }
        const std::optional<double> from = Station(*oldChains, start);
        const std::optional<double> to = Station(*oldChains, end);
        if (!from || !to || *from - *to > precision) continue;

        CString letter;
        const double newStart = newChains->AdjustStake(*from, letter);
        const double newEnd = newChains->AdjustStake(*to, letter);
        frame.SetxData(roadApp, 1040, newStart, 0);
        frame.SetxData(roadApp, 1040, newEnd, 1);

        // The range as the frame's own title has it, each stake with its
        // kilometre.
        CString title;
        title.Format(L"%s (%s)", sheet.GetString(), DL::StakeRangeStr(newStart, newEnd).GetString());
        SetTitle(texts[i], title);
    }
    return true;
}

} // namespace roadupdate
