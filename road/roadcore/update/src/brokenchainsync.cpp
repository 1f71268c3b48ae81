/*
 * Connects broken chain edits to the dynamic update through one adapter object registered with DL.
 * Its calls share a single CDynUpdate, so what the earlier calls set up is still there when the
 * update runs. Installing keeps the previously registered sync, and removing puts it back.
 */
#include "roadcore/update/brokenchainsync.h"

#include "roadcore/model/bcinput.h"
#include "roadcore/update/dynupdate.h"

#include "roadstore/brokenchain.h"

namespace {

class DynUpdateSync : public CBrokenChainSync {
public:
    void GetDynUpdateContent(int dataKind, const CString& stakeCode) override {
        m_update.GetDynUpdateContent(static_cast<CDynUpdate::EDataType>(dataKind), stakeCode);
    }
    void SetBackUpFile(const CString& path) override { m_update.SetBackUpFile(path); }
    bool UpdateBrokenChain(const CStringArray& paths, const CArray<int, int>& kinds, bool updateDrawings,
                           const CBrokenChain& before, const CBrokenChain& after) override {
        // The update drops entries from the lists it is given, so it works on copies and the
        // caller's arrays stay whole.
        CStringArray files;
        files.Copy(paths);
        AcArray<int> types;
        for (INT_PTR i = 0; i < kinds.GetSize(); ++i)
            types.append(kinds[i]);
        CBrokenChain oldChains = before, newChains = after;
        return m_update.UpdateBrokenChain(files, types, updateDrawings, &oldChains, &newChains);
    }

private:
    CDynUpdate m_update;
};

DynUpdateSync* g_sync = nullptr;
CBrokenChainSync* g_previous = nullptr;

} // namespace

namespace roadupdate {

void InstallBrokenChainSync() {
    if (g_sync != nullptr) return;
    g_sync = new DynUpdateSync;
    g_previous = DL::SetBrokenChainSync(g_sync);
}

void RemoveBrokenChainSync() {
    if (g_sync == nullptr) return;
    CBrokenChainSync* current = DL::SetBrokenChainSync(g_previous);
    // The exchange is the only way used here to learn who is registered, so a later registrant is
    // displaced first and then put back.
    if (current != g_sync) DL::SetBrokenChainSync(current); // another one came after ours: kept
    delete g_sync;
    g_sync = nullptr;
    g_previous = nullptr;
}

} // namespace roadupdate
