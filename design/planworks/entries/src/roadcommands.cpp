// The road editing commands (roadcommands.h).
#include "planworks/entries/roadcommands.h"

#include "roadcore/frame/texts.h"
#include "roadcore/model/roaddelete.h"

#include "commonkit/debugtrace.h"
#include "dbframe/dbutil.h"
#include "drafting/cadvar.h"
#include "drafting/oxdata.h"
#include "modulekit/rbchain.h"

#include "base/hostconst.h"
#include "db/dbents.h"
#include "ed/aced.h"

#include <cstdint>
#include <cwchar>

namespace planworks {
namespace {

// Entities carry their stake data under an application name made of this prefix and the stake
// code, so StakeCodeOf and ForgetStakeCode have to use the same constant.
constexpr const wchar_t* kStakeAppPrefix = L"DOZI_";
constexpr const wchar_t* kAutoStakeAppPrefix = L"AUTO_STK_";
// The pattern *POLYLINE matches both LWPOLYLINE and POLYLINE, and the commas separate
// alternatives. Picking and the stake clean-up share the list.
constexpr const wchar_t* kDelRoadCurves = L"LINE,ARC,*POLYLINE";
// Colour index 256 is AutoCAD's ByLayer, so an entity given it shows its layer's colour again.
constexpr int kDelRoadBylayer = 256;

// Reads how many undo marks the drawing holds. A variable that cannot be read counts as 0, in
// which case DelRoadFn finds no mark above its starting value and refuses to step back.
int UndoMarks() {
    resbuf value{};
    if (acedGetVar(L"UNDOMARKS", &value) != RTNORM) return 0;
    return value.restype == RTSHORT ? value.resval.rint : static_cast<int>(value.resval.rlong);
}

// The stake code of the entity's "DOZI_" data, "" without one.
CString StakeCodeOf(const ads_name entity) {
    // The first application name with the prefix decides, compared without regard to case. For
    // example "dozi_K1 " gives "K1", because the five prefix characters are cut off and the rest
    // is trimmed.
    OxData data(entity);
    CStringArray names;
    data.GetAllAppName(names);
    const int prefix = static_cast<int>(std::wcslen(kStakeAppPrefix));
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        if (names[i].Left(prefix).CompareNoCase(kStakeAppPrefix) != 0) continue;
        CString code = names[i].Mid(prefix);
        code.Trim();
        return code;
    }
    return CString();
}

// The ids of the selection "X" by the filter.
AcDbObjectIdArray SelectAll(resbuf* filter) {
    modulekit::RbList list;
    list.Add(filter);
    AcDbObjectIdArray ids;
    ads_name set;
    // A failed or empty selection leaves no set to free, so the empty array is returned at once.
    if (acedSSGet(L"X", nullptr, nullptr, list.Head(), set) != RTNORM) return ids;
    std::int32_t count = 0;
    acedSSLength(set, &count);
    for (std::int32_t i = 0; i < count; ++i) {
        ads_name name;
        AcDbObjectId id;
        // A name that yields no object id is passed over, so the result may be shorter than the
        // set.
        if (acedSSName(set, i, name) == RTNORM && acdbGetObjectId(id, name) == Acad::eOk) ids.append(id);
    }
    // AutoCAD allows a limited number of open selection sets, so the set is given back as soon as
    // its ids are copied.
    acedSSFree(set);
    return ids;
}

// The stake marks of the code taken off its centre lines, its automatic
// stake labels erased, and the stake definition's LISP hook called.
void ForgetStakeCode(const CString& code) {
    const CString app = CString(kStakeAppPrefix) + code;
    // Selection filters treat the application name as a wildcard pattern. Without the escapes, a
    // code such as "A#1" would also match "A21" and strip the marks of another stake definition.
    const CString escaped = EscapeWildcards(app);
    for (const AcDbObjectId& id :
         SelectAll(acutBuildList(0, kDelRoadCurves, 8, L"Axis", -3, 1001, escaped.GetString(), 0))) {
        {
            // This inner block closes the entity before the extended data of the same entity is
            // worked on below.
            AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForWrite);
            if (entity.openStatus() == Acad::eOk) entity->setColorIndex(kDelRoadBylayer);
        }
        OxData data(id);
        CStringArray removed;
        data.DeleteXData(escaped, removed);
    }
    const CString labels = EscapeWildcards(CString(kAutoStakeAppPrefix) + code);
    Tarvel::eraseEntities(SelectAll(acutBuildList(8, L"VR-ZH-DIM", -3, 1001, labels.GetString(), 0)));
    modulekit::RbList args;
    args.Add(acutBuildList(RTSTR, L"DL_UndefStake", RTSTR, code.GetString(), 0));
    resbuf* result = nullptr;
    if (acedInvoke(args.Head(), &result) != RTNORM) DebugPrintf(L"\ndelroad: DL_UndefStake %s failed", code);
    // The result list of acedInvoke belongs to the caller, so it is released whenever there is
    // one, even after a failed call.
    if (result != nullptr) acutRelRb(result);
}

} // namespace

// Puts a backquote before each character that a selection filter would read as a wildcard, so the
// text matches literally. "K1-2,A" becomes "K1`-2`,A". The backquote is in the set too, as it
// would otherwise escape whatever follows it.
CString EscapeWildcards(const CString& text) {
    CString out;
    for (int i = 0; i < text.GetLength(); ++i) {
        const wchar_t c = text[i];
        if (std::wcschr(L"#@.*?~[]-,`", c) != nullptr) out += L'`';
        out += c;
    }
    return out;
}

int DelRoadFn() {
    KV::SetCADVar(L"CMDECHO", 0);
    // The mark count on entry is the floor for stepping back. With 3 marks at the start and 5
    // after two deletions, two U answers lead back to 3 and a third prints the message instead of
    // undoing work done before the command.
    const int startMarks = UndoMarks();
    for (;;) {
        modulekit::RbList filter;
        filter.Add(acutBuildList(0, kDelRoadCurves, 8, L"AXIS", 0));
        // The string goes in as the accepted keywords and is compared afterwards as the answer, so
        // it is set afresh on each pass.
        CString keywords = L"U";
        ads_name entity;
        ads_point pick;
        const int picked =
            DL::mentsel(L"\n 回车退出 / 回退 U / <选取要删除的道路>:", keywords, filter.Head(), entity, pick);
        if (picked == 1) {
            if (keywords == L"U") {
                if (UndoMarks() > startMarks) {
                    KV::UndoB();
                } else {
                    acutPrintf(L"\n 已全部回退!");
                }
            }
            continue;
        }
        // An answer of 1 is a keyword and 2 a picked road; other results end the command.
        if (picked != 2) break;
        KV::UndoM();
        // The code is read before the deletion, since the picked entity may no longer be there to
        // ask afterwards.
        const CString code = StakeCodeOf(entity);
        // The deletion is tried whether or not there is a code. Stake data is cleared just when
        // the road was deleted and had one.
        if (!RoadPub::DelRoad(entity, pick) || code.IsEmpty()) continue;
        ForgetStakeCode(code);
    }
    acedRetVoid();
    return RTNORM;
}

} // namespace planworks
