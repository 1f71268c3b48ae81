// The regeneration of drawn tables after a road's data changed: one
// CTableUpdater per export call (or per "UpdateTest") runs the updater of
// its table kind under a write lock of the current document. An updater
// finds every table entity of its kind that belongs to the current project
// and the road (and, for the kinds read from a file, to one of the changed
// files), computes the rows once per table identifier with the kind's
// generator of schedules, writes them into the table's data record and the
// table, lets the table re-page, and reports to the dynamic update's
// message palette. A table whose source has gone or cannot be read is
// deleted when the user agrees.
#pragma once
#pragma GCC visibility push(default)

#include "schedules/styles/tableitem.h"

#include "db/dbid.h"
#include "ge/acarray.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

class CBaseTableEntity;
class CDynUpdate;

namespace scheduleui {

class CTableUpdater {
public:
    explicit CTableUpdater(int tableKind);

    void SetStakeCode(const wchar_t* stakeCode) { m_strStakeCode = stakeCode != nullptr ? stakeCode : L""; }
    void SetPrjName(const wchar_t* name) { m_strPrjName = name != nullptr ? name : L""; }
    void SetFiles(const CStringArray& files);
    void AddFile(const wchar_t* path) { m_files.Add(path != nullptr ? path : L""); }
    void SetUpdate(CDynUpdate* update) { m_pUpdate = update; }
    void SetDataKind(int kind) { m_nDataKind = kind; }

    CDynUpdate* Update() const { return m_pUpdate; }
    int TableKind() const { return m_nTableKind; }
    const CString& StakeCode() const { return m_strStakeCode; }
    const CString& PrjName() const { return m_strPrjName; }
    const CStringArray& Files() const { return m_files; }
    int DataKind() const { return m_nDataKind; }

    // The updater of the kind; false for a kind without one, when the kind
    // needs a changed file and none is listed, or when the drawing holds no
    // table of the kind.
    bool Run();

    bool UpdateBCStakeTables();
    bool UpdateEwkTables();
    bool UpdateHorzCurveTables();
    bool UpdateInterCurveTables();
    bool UpdateLandUseTables();
    bool UpdateSlopeAreaTables();
    bool UpdateSlopeWorksTables();
    bool UpdateStakeCoordTables();
    bool UpdateSubgradeEwkTables();
    bool UpdateSubgradeDsgnTables();
    bool UpdateVertCurveTables();
    bool UpdateRoadWidenTables();

    // True when the table is not regenerated: a calculation error (1), said
    // on the command line while `interactive`, or a missing (2) or
    // unreadable (3) source, after which the table is deleted with its data
    // record when `deleteIt` (asked once while `interactive`, the answer
    // then kept for the run) says so.
    bool HandleFailedTable(int result, CBaseTableEntity& table, bool& deleteIt, bool& interactive);
    // The stations of the road's subgrade design tables (GetSubgradeStkArr)
    // from start to end (within the drawing's precision step); false, the
    // list unchanged, when the road has fewer than two.
    bool TrimStationList(CArray<double, double>& stations, double start, double end) const;

private:
    CDynUpdate* m_pUpdate = nullptr;
    int m_nTableKind;
    CString m_strPrjName;
    CString m_strStakeCode;
    CStringArray m_files;
    int m_nDataKind = -1;
};

// Every entity of the drawing carrying extended data of the application,
// each replaced by the table it belongs to, without duplicates; false when
// none.
bool SelectTableEntities(const wchar_t* appName, AcDbObjectIdArray& ids);

// The layout current when it was made comes back when it goes (the display
// brought up to date with `refresh`).
class CLayoutGuard {
public:
    explicit CLayoutGuard(bool refresh);
    ~CLayoutGuard();
    CLayoutGuard(const CLayoutGuard&) = delete;
    CLayoutGuard& operator=(const CLayoutGuard&) = delete;

    // Makes the layout current; an empty name is the model layout.
    void SwitchTo(const wchar_t* layout);
    // "Model", or "模型" once a drawing's model layout was found so named.
    static const CString& ModelLayoutName();

private:
    CString m_strLayout;
    bool m_bRefresh;
};

} // namespace scheduleui

#pragma GCC visibility pop
