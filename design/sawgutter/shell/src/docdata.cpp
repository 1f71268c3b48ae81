// The document data the commands share, the sketch id each document keeps,
// and the frame of the command handlers.
#include "sawgutter/shell/shell.h"
#include "sawgutter/sketch/sketchmap.h"

#include "roadcore/model/roadlookup.h"
#include "roadcore/model/roadstake.h"
#include "roadstore/curprj.h"
#include "roadstore/projmanager.h"

#include "commonkit/fileutil.h"
#include "commonkit/strtools.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/acdocman.h"
#include "hostui/hostwnd.h"
#include "win/msgbox.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace sawgutter::shell {

namespace {

// One record serves every drawing. It is null until Data() or ResetData() builds it, and
// DropData() makes it null again, so HasData() can ask without building one.
std::unique_ptr<DocumentData> g_data;
// The key is the document's address, so the entry has to go when the drawing does: a later
// document given the same address would otherwise inherit the id. ForgetDocument() removes it.
std::map<const AcApDocument*, AcDbObjectId> g_sketchIds;

// The intersection stakes of the road, ascending, without repeats.
void LoadCrossStakes(const CString& stakeCode, CArray<double, double>& stakes) {
    // Emptied before the lookup, so a road that cannot be set gives an empty list and not the
    // caller's former stakes.
    stakes.RemoveAll();
    CRoadStake road;
    if (!road.Set(stakeCode, false)) return;
    CArray<double, double> found;
    road.GetCrossZhArr(found);
    std::vector<double> kept;
    for (INT_PTR i = 0; i < found.GetSize(); ++i) {
        const double stake = found[i];
        // Equality is by tolerance and each stake is tested against all those kept, so the input
        // needs no order; of two nearly equal stakes the one found first stays.
        if (std::none_of(kept.begin(), kept.end(), [&](double k) { return KV::IsDoubleEQ(k, stake); }))
            kept.push_back(stake);
    }
    std::sort(kept.begin(), kept.end());
    for (double stake : kept)
        stakes.Add(stake);
}

} // namespace

DocumentData InitialDocumentData() {
    DocumentData data;
    CString code;
    // Without a main stake code the record keeps its defaults, and no path is looked up.
    if (!DL::GetMainStake(code) || code.IsEmpty()) return data;
    data.m_strStakeCode = code;
    CProjManager::GetFilePath(CProjManager::eBgs, code, data.m_strBgsFile, false);
    CProjManager::GetFilePath(CProjManager::eHdm, code, data.m_strHdmFile, false);
    CProjManager::GetFilePath(CProjManager::eCg, code, data.m_strCgFile, true);
    CProjManager::GetFilePath(CProjManager::eJk, code, data.m_strJkFile, true);
    CString folder;
    DL::GetCurPrjDir(folder);
    const CString result = folder + L"\\" + code + L".jg";
    // The path is set only for a file that exists. Left empty, it makes Save() ask for a file
    // name.
    if (KV::IsExist(result)) data.m_strJgFile = result;
    LoadCrossStakes(code, data.m_arrCrossStakes);
    return data;
}

DocumentData& Data() {
    if (!g_data) g_data = std::make_unique<DocumentData>(InitialDocumentData());
    return *g_data;
}

// The former record is destroyed here, so a reference taken from Data() before this call must not
// be used after it.
void ResetData() {
    g_data = std::make_unique<DocumentData>(InitialDocumentData());
}

bool HasData() {
    return static_cast<bool>(g_data);
}

void DropData() {
    g_data.reset();
    g_sketchIds.clear();
}

AcDbObjectId SketchIdOf(const AcApDocument* document) {
    // Uses find and not the index operator, so asking about an unknown document adds no entry; the
    // answer is then a null id.
    const auto found = g_sketchIds.find(document);
    return found == g_sketchIds.end() ? AcDbObjectId() : found->second;
}

void SetSketchId(const AcApDocument* document, AcDbObjectId id) {
    if (document == nullptr) return;
    g_sketchIds[document] = id;
}

AcDbObjectId CurrentSketchId() {
    return SketchIdOf(acDocManager->curDocument());
}

void SetCurrentSketchId(AcDbObjectId id) {
    SetSketchId(acDocManager->curDocument(), id);
}

void ForgetDocument(const AcApDocument* document) {
    g_sketchIds.erase(document);
}

bool CheckDrawing() {
    if (acdbHostApplicationServices()->workingDatabase() != nullptr && acDocManager->curDocument() != nullptr)
        return true;
    AfxMessageBox(L"没有打开图形文件！", MB_OK | MB_ICONERROR);
    return false;
}

namespace {

// A live ruler of the current drawing.
bool IsLiveRuler(AcDbObjectId id) {
    if (id.isNull() || !id.isValid() || id.isErased()) return false;
    // An id can be sound and still belong to another open drawing; such a ruler must not be taken
    // for this one's.
    if (id.database() != acdbHostApplicationServices()->workingDatabase()) return false;
    return IsRuler(id);
}

} // namespace

bool EnsureSketch(bool tell) {
    // The remembered id counts only while it is still a live ruler. After the sketch is erased,
    // the search below picks a ruler and remembers it, so the callers can rely on
    // CurrentSketchId() once this returns true.
    if (IsLiveRuler(CurrentSketchId())) return true;
    CZZCSketchMap sketch;
    if (sketch.FindSketch()) {
        SetCurrentSketchId(sketch.GetRulerId());
        return true;
    }
    if (tell)
        ::MessageBox(adsw_acadMainWnd(), L"\n没有找到草图，请先绘制草图。", L"Tarvel提示", MB_OK | MB_ICONINFORMATION);
    return false;
}

bool LoadCurrentSketch(CZZCSketchMap& sketch, bool tell) {
    if (!EnsureSketch(tell)) return false;
    // Read after EnsureSketch(), which may just have replaced the remembered id.
    sketch.SetRulerId(CurrentSketchId());
    return sketch.LoadFromRuler();
}

} // namespace sawgutter::shell
