// (arx_sqxtable): the vertical curve table of a design elevation file, page
// by page from a picked upper-left corner.
#include "shell.h"

#include "gradeworks/profilenotes/vcurvetable.h"
#include "gradeworks/profilenotes/vcurvetabledlg.h"
#include "gradeworks/sketchlisp/textsplit.h"

#include "roadcore/frame/layers.h"
#include "roadcore/sectiondata/profiledata.h"
#include "roadstore/brokenchain.h"
#include "roadstore/projmanager.h"

#include "drafting/cadvar.h"
#include "editorkit/edutil.h"

#include "base/hostconst.h"
#include "db/adsdef.h"
#include "ed/acdocman.h"
#include "ed/aced.h"

namespace {

constexpr const wchar_t* kCurveTableLayer = L"PP-COM";

// The stake of a row's second item, from just after its first "点".
CString CurveTablePageStake(const CString& row) {
    // A row of fewer than two items gives an empty stake, and an item without the mark is returned
    // whole. For an item "A点K1" the result is "K1".
    CStringArray items;
    SplitCommaList(row, items);
    if (items.GetSize() < 2) return CString();
    const CString& item = items[1];
    const int mark = item.Find(L'点');
    return mark < 0 ? item : item.Mid(mark + 1);
}

// OSMODE and CLAYER, put back when the table is drawn.
class CurveTableVarsScope {
public:
    CurveTableVarsScope() {
        // The flags record which variables could be read, so the destructor never writes back a
        // value that was not obtained.
        m_osmodeSaved = Tarvel::getSysVar(L"OSMODE", m_osmode) == Tarvel::kSysVarOk;
        m_layerSaved = Tarvel::getSysVar(L"CLAYER", m_layer) == Tarvel::kSysVarOk;
        // Running object snaps are turned off so that they cannot pull the table's points onto
        // nearby entities.
        Tarvel::setSysVar(L"OSMODE", static_cast<short>(0));
    }
    ~CurveTableVarsScope() {
        if (m_osmodeSaved) Tarvel::setSysVar(L"OSMODE", m_osmode);
        if (m_layerSaved) Tarvel::setSysVar(L"CLAYER", m_layer.GetString());
    }
    // A copy would put the variables back a second time, at the end of its own life.
    CurveTableVarsScope(const CurveTableVarsScope&) = delete;
    CurveTableVarsScope& operator=(const CurveTableVarsScope&) = delete;

private:
    short m_osmode = 0;
    CString m_layer;
    bool m_osmodeSaved = false;
    bool m_layerSaved = false;
};

} // namespace

int ArxSqxtableFn() {
    CString path;
    {
        // The dialog's template lies in this module's resources, so the handle is pushed before
        // the dialog is built. It is popped before the answer is tested, so cancelling leaves the
        // stack balanced too.
        acDocManager->pushResourceHandle(gradeworks::shell::ModuleInstance());
        CVCurveTableDlg dialog;
        const INT_PTR answer = dialog.DoModal();
        acDocManager->popResourceHandle();
        if (answer != IDOK) return RTCAN;
        path = dialog.m_strPath;
    }
    CString stakeCode;
    // Without a stake code the chain stays as constructed and the row builder gets a null code.
    if (!CProjManager::GetStakeCode(path, stakeCode)) stakeCode.Empty();
    CBrokenChain chain;
    if (!stakeCode.IsEmpty()) chain.SetStakeCode(stakeCode);
    ZDM::CZdmSjgFile grades;
    grades.Read(path, &chain);
    CStringArray rows;
    BuildVCurveTableRows(grades, rows, &chain, stakeCode.IsEmpty() ? nullptr : stakeCode.GetString());

    ads_point corner{0, 0, 0};
    // The corner is asked for even when the file gave no rows. Either failure returns nil to LISP.
    if (acedGetPoint(nullptr, L"\n请点取表格左上角", corner) != RTNORM || rows.GetSize() == 0) {
        acedRetNil();
        return RTERROR;
    }
    CSqxTable table;
    AcGePoint3d base(corner[0], corner[1], corner[2]);
    const int perPage = table.GetRowsPerPage();
    // This guards the division below.
    if (perPage <= 0) {
        acedRetNil();
        return RTERROR;
    }
    const int count = static_cast<int>(rows.GetSize());
    // Rounds up: 25 rows at 10 a page give (25 + 9) / 10 = 3 pages.
    const int pages = (count + perPage - 1) / perPage;
    {
        // Constructed before Set0 and destroyed after Set1, so the values the user had before the
        // bracket are the last ones written.
        const CurveTableVarsScope vars;
        KV::Set0();
        DL::MakeLayer(kCurveTableLayer, true);
        for (int page = 0; page < pages; ++page) {
            CStringArray pageRows;
            for (int i = page * perPage; i < count && i < (page + 1) * perPage; ++i) pageRows.Add(rows[i]);
            table.SetInsertPoint(base);
            table.SetRows(pageRows);
            table.DrawTable();
            // Rounding the page count up leaves at least one row on the last page, so the first
            // and last row exist here.
            const CString range = CurveTablePageStake(pageRows[0]) + L"~" +
                                  CurveTablePageStake(pageRows[pageRows.GetSize() - 1]);
            table.DrawVCurveTable(base, page + 1, pages, range);
            // The next page starts one and a half table widths to the right, leaving a gap of half
            // a width.
            base.x += 1.5 * table.GetTableWidth();
        }
        // The drafting variables' bracket closed again: left open, every
        // later bracket of the session would keep the neutral values.
        KV::Set1();
    }
    acedRetVoid();
    return RTNORM;
}
