// The board choice tree "选择板块": for each critical stake of a road, which
// boards of its left and right side take part. The caller's data lives
// through the dialog; the dialog changes nothing but the boards' tick flags
// (HDM::CBlkData::m_bSpare), which it reads at start and writes on OK.
//
// The tree: a root "临界桩号:<stake in broken-chain notation>" a stake, under
// it "左侧道路" and "右侧道路", under each one item "<kind>(<width> m)" a
// board, ticked as its flag. A side is ticked when one of its boards is,
// a root when one of its sides is.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/brokenchain.h"
#include "roadstore/hdmboards.h"

#include "mfc/collections.h"
#include "ui/controls.h"
#include "ui/dialog.h"

// A critical stake with the boards of both sides valid there.
struct CPlateStake {
    double m_dStake = 0.0; // continuous stake, m
    HDM::CBlkDataArray m_leftBks;
    HDM::CBlkDataArray m_rightBks;
};

struct CPlateData {
    CArray<CPlateStake, const CPlateStake&> m_stakes;
    CBrokenChain m_chains; // only to show the stakes
};

class CPlateDlg : public CDialog {
public:
    enum { IDD = 1086, IDC_PLATE_TREE = 1370 };

    // No data: the tree stays empty and OK writes nothing.
    explicit CPlateDlg(CPlateData* data, CWnd* parent = nullptr);

    // The user toggled the item's box: its descendants take its state, then
    // each parent is ticked when any of its children is, up to the root.
    void OnCheckChanged(HTREEITEM item);

    CTreeCtrl m_tree;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // Every board item writes its tick into its board's flag.
    void OnOK() override;

private:
    void FillTree();
    HTREEITEM AddSide(HTREEITEM root, const wchar_t* name, HDM::CBlkDataArray& boards);
    void SetChildrenCheck(HTREEITEM item, BOOL check);
    // 1 every child ticked, 3 none, 2 some.
    int GetChildrenCheckState(HTREEITEM item) const;
    void UpdateParentCheck(HTREEITEM item);
    void StoreChecks(HTREEITEM item);

    CPlateData* m_pData;
};

#pragma GCC visibility pop
