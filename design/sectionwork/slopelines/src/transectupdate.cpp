// The dynamic update of drawn cross-sections: the road's sections in the
// drawing grouped by the job that drew them, each job whose source files
// include the changed data erased and drawn again from its stored record in
// one transaction (aborted, the old sections kept, when a stake fails), and
// the outcome of each job logged.
#include "sectionwork/calc/grounddata.h"
#include "sectionwork/sectiondraw/drawload.h"
#include "sectionwork/sectiondraw/hdmdraw.h"

#include "roadcore/frame/modulecalls.h"
#include "roadcore/frame/sharedconsts.h"
#include "roadcore/model/corecalls.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/sectiondata/groupmark.h"
#include "roadcore/update/dynupdate.h"
#include "roadstore/curprj.h"
#include "roadstore/projmanager.h"

#include "commonkit/debugtrace.h"
#include "dbframe/appxdata.h"
#include "dbframe/dbutil.h"
#include "editorkit/selset.h"
#include "modulekit/rbchain.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "mfc/collections.h"

#include <map>
#include <memory>
#include <vector>

namespace {

// Passed on as the first argument of AddUpdateLog. Error marks a batch that could not be prepared
// or drawn; info marks a success, and also a batch left alone because the changed files are not
// the ones it was drawn from.
enum TransectLogKind { kTransectLogInfo = 0, kTransectLogError = 2 };

// The source row a changed project file type is compared with, and the
// flag (index into HdmSourceFiles::flags, -1 for none) that tells whether
// the project had the optional file when the sections were drawn.
struct TransectSourceRow {
    CProjManager::EFileType type;
    // Index into HdmSourceFiles::paths. Two types may share a row: eBgz and eBghn both point at
    // kGround, since a drawing has one ground path that can be of either kind.
    int row;
    int flag;
};
// A new file type in the dynamic update needs a row here: MatchSourceFiles skips a type without
// one, so its change alone would not get a batch redrawn. The last number of a row must agree with
// the layout of HdmSourceFiles::flags.
constexpr TransectSourceRow kTransectSourceRows[] = {
    {CProjManager::eBgz, HdmSourceFiles::kGround, -1},
    {CProjManager::eBgs, HdmSourceFiles::kDesignElev, -1},
    {CProjManager::eZdData, HdmSourceFiles::kComposite, 6},
    {CProjManager::eHdm, HdmSourceFiles::kSections, -1},
    {CProjManager::eBghn, HdmSourceFiles::kGround, -1},
    {CProjManager::eCg, HdmSourceFiles::kSuperelevation, 0},
    {CProjManager::eJk, HdmSourceFiles::kWidening, 1},
    {CProjManager::eSpd, HdmSourceFiles::kSlopeParams, -1},
    {CProjManager::eHthn, HdmSourceFiles::kThickness, 2},
    {CProjManager::eZbg, HdmSourceFiles::kLeftGutter, 4},
    {CProjManager::eYbg, HdmSourceFiles::kRightGutter, 5},
    {CProjManager::eWtj, HdmSourceFiles::kBenching, 3},
    {CProjManager::eHdr, HdmSourceFiles::kSlopeResults, -1},
    {CProjManager::eEwk, HdmSourceFiles::kEarthwork, -1},
};

// The pointer leads into the constant table and stays valid. Null means the type has no row, which
// the caller must check before using it.
const TransectSourceRow* TransectRowOf(int type) {
    for (const TransectSourceRow& row : kTransectSourceRows)
        if (row.type == type) return &row;
    return nullptr;
}

// Tells the two kinds of ground file apart by the path. MatchSourceFiles needs this because the
// kGround row alone does not say which kind the sections were drawn from.
bool TransectSectionGround(const CString& path) {
    return GetGroundFileType(path.GetString()) == CProjManager::eBghn;
}

// A transaction of the current document: aborted unless committed.
class TransectTransaction {
public:
    TransectTransaction() { actrTransactionManager->startTransaction(); }
    // Every way out of the scope without Commit undoes the work, so a plain continue in the update
    // loop is enough to bring back what was erased.
    ~TransectTransaction() {
        if (!m_done) actrTransactionManager->abortTransaction();
    }
    // A copy would end or abort the one started transaction a second time.
    TransectTransaction(const TransectTransaction&) = delete;
    TransectTransaction& operator=(const TransectTransaction&) = delete;
    void Commit() {
        actrTransactionManager->endTransaction();
        // Set so that the destructor does not abort after the transaction has ended.
        m_done = true;
    }

private:
    bool m_done = false;
};

class CTransectUpdate {
public:
    // The update object is held by reference and must outlive this one; the stake code is kept as
    // a string of its own.
    CTransectUpdate(const wchar_t* stakeCode, CDynUpdate& update) : m_update(update), m_stakeCode(stakeCode) {}

    // Returns false when the road has no drawn sections or when the drawing of a batch failed.
    bool UpdateDrawnSections(bool elementOption);

private:
    using BatchList = std::vector<BatchUnit>;

    // The drawing object is made only when the road has drawn sections.
    bool CollectBatches(BatchList& batches);
    static int FindBatch(const CString& id, const BatchList& batches);
    // On a false return, mismatch tells the two causes apart: true when the changed files are not
    // those of the batch, false when its data could not be made ready.
    bool PrepareBatchData(BatchUnit& batch, bool elementOption, bool& mismatch);
    bool MatchSourceFiles(HdmSourceFiles& sources);
    // The members of each key entity's group (the key itself first).
    void CollectGroups(const AcDbObjectIdArray& keys, std::map<std::uint64_t, AcDbObjectIdArray>& groups) const;
    bool EraseBatch(const BatchUnit& batch) const;
    bool CollectUpdatedEntities(const BatchUnit& batch, AcDbObjectIdArray& ids) const;
    void Log(int kind, const wchar_t* single, const wchar_t* numbered, int number, size_t count,
             const CString& tail, const AcDbObjectIdArray* ids = nullptr) const;

    CDynUpdate& m_update;
    CString m_stakeCode;
    // Null until CollectBatches has found centre lines. The methods that load, match, group and
    // draw use it without a check, so they may run only after CollectBatches returned true.
    std::unique_ptr<CHdmDraw> m_draw;
};

// With one batch the text is used as it is; with more, the numbered text must hold one %d for the
// batch number. With count 3 and number 2, "横断批次%d更新失败" becomes "横断批次2更新失败", and the tail follows
// in both cases.
void CTransectUpdate::Log(int kind, const wchar_t* single, const wchar_t* numbered, int number, size_t count,
                          const CString& tail, const AcDbObjectIdArray* ids) const {
    CString text;
    if (count == 1)
        text = single;
    else
        text.Format(numbered, number);
    text += tail;
    if (ids == nullptr) {
        m_update.AddUpdateLog(kind, text.GetString());
        return;
    }
    // The log call takes an AcArray, so the ids are copied over one by one.
    AcArray<AcDbObjectId> list;
    for (int i = 0; i < ids->length(); ++i)
        list.append((*ids)[i]);
    m_update.AddUpdateLog(kind, text.GetString(), &list);
}

bool CTransectUpdate::CollectBatches(BatchList& batches) {
    batches.clear();
    CString project;
    DL::GetCurPrjName(project);
    // The application name joins project and stake code, so sections of another project or road in
    // the same drawing are not selected. Selection filters read strings as wildcard patterns,
    // hence the escaping: a # or * in a name would otherwise match other names.
    const CString app = DL::EscapeWildcards((CString(kHdmJobApp) + project + L"_" + m_stakeCode).GetString());
    // Lines on the centre layer that carry extended data of this application: 0 is the entity
    // type, 8 the layer, -3 opens the extended data part and 1001 names the application. The last
    // 0 ends the list.
    modulekit::RbChain filter(acutBuildList(0, L"LINE", 8, DL::EscapeWildcards(hdmlayer::kCentre).GetString(), -3,
                                            1001, app.GetString(), 0));
    Tarvel::CAcSelSet set;
    AcDbObjectIdArray ids;
    if (set.allSelect(filter.get()) != Tarvel::CAcSelSet::kSelected) return false;
    set.asArray(ids);
    if (ids.isEmpty()) return false;
    m_draw = std::make_unique<CHdmDraw>();
    m_draw->stakeCode = m_stakeCode;
    for (int i = 0; i < ids.length(); ++i) {
        BatchUnit batch;
        // A centre line whose job record cannot be read belongs to no batch and stays as it is in
        // the drawing.
        if (!m_draw->ReadJobRecord(ids[i], batch)) continue;
        const int at = FindBatch(batch.batchId, batches);
        // Further lines of a known job add only their id; the rest of the batch is the record read
        // from the first line found. The batches therefore stand in the order in which their first
        // lines were selected, and the log numbers follow that order.
        if (at >= 0) {
            batches[static_cast<size_t>(at)].entityIds.append(ids[i]);
            continue;
        }
        batch.entityIds.append(ids[i]);
        batches.push_back(batch);
    }
    return !batches.empty();
}

// A linear search that ignores case; -1 when the batch is not in the list yet.
int CTransectUpdate::FindBatch(const CString& id, const BatchList& batches) {
    for (size_t i = 0; i < batches.size(); ++i)
        if (batches[i].batchId.CompareNoCase(id) == 0) return static_cast<int>(i);
    return -1;
}

// One matching file among the changed types is enough, and the search stops there. The sources are
// passed by reference because a newly added optional file is written into them, which makes the
// following load read it.
bool CTransectUpdate::MatchSourceFiles(HdmSourceFiles& sources) {
    const CDynUpdate::EDataType kind = m_update.GetDataType();
    // This kind of change is not checked against file paths: each batch of the road counts as
    // affected.
    if (kind == CDynUpdate::eDuanLian) return true;
    AcArray<int> types;
    if (!CDynUpdate::GetModifyFileTypes(kind, types)) {
        DebugPrintf(L"\nUnexpect get modify fileTyps failed...");
        return false;
    }
    const CDynUpdateContent& content = m_update.Content();
    const bool sectionGround = TransectSectionGround(sources.paths[HdmSourceFiles::kGround]);
    for (int i = 0; i < types.length(); ++i) {
        const TransectSourceRow* row = TransectRowOf(types[i]);
        if (row == nullptr) {
            DebugPrintf(L"\nUnexpect file sorce type pos B:%d", types[i]);
            continue;
        }
        CString current;
        CProjManager::GetFilePath(row->type, m_draw->stakeCode, current, true);
        // A batch keeps only one ground path, so a change of the other ground kind is compared
        // through the path the update supplies for the kind that was drawn. If the sections came
        // from R1.bghn and eBgz is reported as changed, BghnFilePath is compared, provided the
        // update has set BghnFile.
        if (row->type == CProjManager::eBgz && sectionGround && content.BghnFile) current = content.BghnFilePath;
        if (row->type == CProjManager::eBghn && !sectionGround && content.BgzFile) current = content.BgzFilePath;
        CString& drawn = sources.paths[row->row];
        // Two empty paths are not a match: an absent file gives no reason to redraw.
        if (!current.IsEmpty() && !drawn.IsEmpty() && current.CompareNoCase(drawn) == 0) return true;
        // For a row without a flag this is false, so an empty drawn path alone then decides.
        const bool hadOne = row->flag >= 0 && sources.flags[row->flag];
        // Drawn without the file while the project had none: the new one is
        // taken up.
        if (drawn.IsEmpty() && !hadOne && !current.IsEmpty()) {
            drawn = current;
            return true;
        }
        DebugPrintf(L"\n hdmDraw-source[%d]--> %s --vs\n -xdata- %s --", types[i], current.GetString(),
                    drawn.GetString());
    }
    return false;
}

// Everything that can fail without touching the drawing happens here, before the transaction
// starts. It fills the shared m_draw, so the batch must be drawn before the next one is prepared.
bool CTransectUpdate::PrepareBatchData(BatchUnit& batch, bool elementOption, bool& mismatch) {
    mismatch = false;
    HdmSourceFiles& sources = batch.sources;
    // Checked before anything is loaded. The rows from kGround to kEarthwork are the required
    // ones, and both an empty path and a missing file stop the batch.
    for (int row = HdmSourceFiles::kGround; row <= HdmSourceFiles::kEarthwork; ++row) {
        const CString& path = sources.paths[row];
        if (path.IsEmpty() || !DL::CoreIsExist(path.GetString())) {
            DebugPrintf(L"\nUnexpect necessary file not exist, when redraw transect");
            return false;
        }
    }
    if (!MatchSourceFiles(sources)) {
        // Not an error: the batch was drawn from other files than the changed ones, and the caller
        // logs it as information.
        mismatch = true;
        DebugPrintf(L"\n NO Need to update transect cause file name not same");
        return false;
    }
    HdmDrawRequest request;
    request.stakeCode = m_draw->stakeCode;
    request.elementOption = elementOption;
    CString message;
    // Slope results that do not read leave nothing to draw: the batch stays.
    if (!LoadHdmSources(sources, request, *m_draw, message) || m_draw->results.IsEmpty()) {
        DebugPrintf(L"\nUnexpect init road elev failed...");
        return false;
    }
    // The sections are drawn at the stakes of the earthwork records.
    CArray<double, double> stakes;
    for (INT_PTR i = 0; i < m_draw->earthwork.GetSize(); ++i)
        stakes.Add(m_draw->earthwork[i].m_dStake);
    // The elevations are worked out again at exactly the stakes to be drawn. Without earthwork
    // records there are no stakes, and the step is left out.
    if (!stakes.IsEmpty() && !GetBghDataAtStakes(m_draw->elevTotal, stakes)) {
        DebugPrintf(L"\nUnexpect recal bghn file failed...");
        return false;
    }
    return true;
}

void CTransectUpdate::CollectGroups(const AcDbObjectIdArray& keys,
                                    std::map<std::uint64_t, AcDbObjectIdArray>& groups) const {
    groups.clear();
    // Each key opens its own group, so a centre line without marked members still forms a group,
    // and the early return below leaves a usable map.
    for (int i = 0; i < keys.length(); ++i)
        groups[keys[i].handle().value()].append(keys[i]);
    const CString app = g_strHdmGroupPrefix + m_draw->stakeCode;
    modulekit::RbChain filter(acutBuildList(-3, 1001, DL::EscapeWildcards(app.GetString()).GetString(), 0));
    Tarvel::CAcSelSet set;
    AcDbObjectIdArray members;
    if (set.allSelect(filter.get()) != Tarvel::CAcSelSet::kSelected) return;
    set.asArray(members);
    for (int i = 0; i < members.length(); ++i) {
        AcDbEntity* entity = nullptr;
        if (acdbOpenObject(entity, members[i], AcDb::kForRead) != Acad::eOk) continue;
        Tarvel::CAppXdata xdata(app.GetString(), entity->database());
        xdata.getXdata(entity);
        // The extended data has been read by now, so the entity need not stay open while the marks
        // are walked.
        entity->close();
        Tarvel::CXdataList pairs;
        if (!xdata.getList(HDM::kGroupMarkTag, pairs)) continue;
        Tarvel::CXdataListIterator it(pairs);
        AcDbHandle handle;
        int kind = 0;
        // The marks are pairs of a key's handle and an integer, so one entity may belong to
        // several groups. The integer must be read, though its value is not used, or the next
        // handle would be out of step. The walk ends at the first incomplete pair.
        while (it.getHandle(handle) && it.getInteger(kind)) {
            const auto group = groups.find(handle.value());
            // Looked up with find, not with [], so marks of other jobs on this road do not open
            // new groups. The contains check keeps out the key itself, already in the list, and
            // repeated marks.
            if (group != groups.end() && !group->second.contains(members[i])) group->second.append(members[i]);
        }
    }
}

// Must run inside a transaction, since a later failure in drawing relies on the abort to restore
// what is erased here.
bool CTransectUpdate::EraseBatch(const BatchUnit& batch) const {
    std::map<std::uint64_t, AcDbObjectIdArray> groups;
    CollectGroups(batch.entityIds, groups);
    AcDbObjectIdArray all;
    for (const auto& group : groups)
        for (int i = 0; i < group.second.length(); ++i)
            all.append(group.second[i]);
    if (all.isEmpty()) return false;
    return Tarvel::eraseEntities(all) == Acad::eOk;
}

// Picks the entities that go with the success entry: the groups of those new sections whose stake
// lies in the changed range. The whole batch was redrawn, but sections outside the range are not
// listed, and false means that none lies inside.
bool CTransectUpdate::CollectUpdatedEntities(const BatchUnit& batch, AcDbObjectIdArray& ids) const {
    ids.setLogicalLength(0);
    std::map<std::uint64_t, AcDbObjectIdArray> groups;
    CollectGroups(batch.entityIds, groups);
    const CDynUpdateStakeRange& ranges = m_update.Content().StakeRange;
    for (int i = 0; i < batch.entityIds.length(); ++i) {
        double stake = 0;
        if (!CHdmDraw::ReadSectionStake(batch.entityIds[i], stake)) {
            DebugPrintf(L"\n--Unexpect get stake failed...");
            continue;
        }
        if (!ranges.IsInRange(stake)) continue;
        // CollectGroups made an entry for each of these handles, so [] finds one and does not
        // create it.
        ids.append(groups[batch.entityIds[i].handle().value()]);
    }
    return !ids.isEmpty();
}

bool CTransectUpdate::UpdateDrawnSections(bool elementOption) {
    BatchList batches;
    if (!CollectBatches(batches)) return false;
    m_draw->elementOption = elementOption;
    // Placed after the search, so that a road without drawn sections causes no backup, and before
    // the loop, so that the backup precedes the first erase.
    m_update.BackUpDwg();
    m_update.SetTipMsg(L"动态更新：\n正在更新 横断图");
    bool whole = true;
    const size_t count = batches.size();
    // Each batch has its own preparation and transaction: one that fails does not stop the next or
    // undo those already committed.
    for (size_t i = 0; i < count; ++i) {
        BatchUnit& batch = batches[i];
        const int number = static_cast<int>(i) + 1;
        bool mismatch = false;
        if (!PrepareBatchData(batch, elementOption, mismatch)) {
            if (mismatch)
                Log(kTransectLogInfo, L"无法更新横断图,文件路径不匹配 ", L"无法更新横断批次%d,文件路径不匹配 ", number,
                    count, CString());
            else
                Log(kTransectLogError, L"横断图更新失败", L"横断批次%d更新失败", number, count,
                    L",初始化当前数据失败");
            continue;
        }
        // Opened after the preparation, so a batch that cannot be loaded needs no rollback. It
        // ends with this pass of the loop, by Commit or by the abort in its destructor.
        TransectTransaction transaction;
        if (!EraseBatch(batch)) {
            DebugPrintf(L"\nUnexpect erase old failed...");
            continue;
        }
        // The ids still name the erased lines and must not be taken for sections of the new
        // drawing.
        batch.ClearEntities();
        const bool drawn =
            batch.mode == BatchUnit::kColumns ? m_draw->DrawInColumns(batch) : m_draw->DrawBatch(batch);
        if (!drawn) {
            // The old sections come back whole: no half-drawn job stays.
            const CString stake = m_draw->chain.GetBCStake(m_draw->LastStake(), true);
            Log(kTransectLogError, L"横断图更新失败", L"横断批次%d更新失败", number, count, L"," + stake);
            whole = false;
            continue;
        }
        transaction.Commit();
        // The list was cleared before drawing, so the new centre lines come from the job of the
        // drawing object. CollectUpdatedEntities reads them from the batch.
        batch.entityIds = m_draw->Job().entityIds;
        AcDbObjectIdArray updated;
        if (CollectUpdatedEntities(batch, updated))
            Log(kTransectLogInfo, L"横断图更新成功", L"横断批次%d更新成功", number, count, CString(), &updated);
    }
    return whole;
}

} // namespace

// Entry with C linkage, so the exported name is the plain function name. Null arguments give
// false, and the sections are drawn with the element option off.
extern "C" bool _UpdateTransectView(const wchar_t* stakeCode, CDynUpdate* update) {
    if (stakeCode == nullptr || update == nullptr) return false;
    CTransectUpdate run(stakeCode, *update);
    return run.UpdateDrawnSections(false);
}
