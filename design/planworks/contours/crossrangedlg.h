// The junction stretches the design-road contours leave out: taken from a
// road's profile composite data file (its "交叉口范围" group) or typed into
// a table of centre stake, length before and length after. OK gives the
// list back once its rows pass the checks.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/brokenchain.h"
#include "roadstore/kvlistctrl.h"
#include "roadstore/zddata.h"

#include "hostui/acui.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

#include <vector>

namespace planworks {

using JunctionList = CArray<ZDM::JckData, const ZDM::JckData&>;

// One table row as shown: the centre stake text and the two lengths.
struct CrossRangeTableRow {
    CString stake, before, after;
};
// The first fault of the rows (rows numbered from 1), "" when they can be
// taken: an empty or non-numeric length, both lengths 0, an empty stake or
// one that is no stake of the road, and neighbouring stretches (in stake
// order) that overlap or touch.
CString CheckCrossRangeRows(const std::vector<CrossRangeTableRow>& rows, const CBrokenChain& chains);

class CCrossRangeDlg : public CAcUiDialog {
public:
    enum {
        IDD = 1087,
        IDC_OPEN = 1013,
        IDC_PATH = 1373,
        IDC_TABLE = 1375,
        IDC_FROM_FILE = 1376,
        IDC_BY_HAND = 1377
    };
    enum { kFromFile = 0, kByHand = 1 };

    explicit CCrossRangeDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    void SetJunctions(const JunctionList& junctions);
    // The road whose stakes the table takes and whose .ZdData is the
    // default file; ignored when empty.
    void SetStakeCode(const CString& stakeCode);
    void SetStakeRange(double start, double end);
    void GetJunctions(JunctionList& junctions) const;

    int m_nType = kFromFile;
    CString m_strPath;

    // The table's rows as shown.
    std::vector<CrossRangeTableRow> TableRows() const;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnFromFile();
    void OnByHand();
    void OnOpen();
    void OnTableBeginEdit(NMHDR* header, LRESULT* result);
    void OnTableEndEdit(NMHDR* header, LRESULT* result);
    void OnTableMenu(NMHDR* header, LRESULT* result);

private:
    bool ReadFileJunctions(const CString& path);
    void FillTable(const JunctionList& junctions);
    void StoreTable();
    void EnableFileControls();

    CKVListCtrl m_table;
    CBrokenChain m_chains;
    CString m_strStakeCode;
    JunctionList m_result;
    JunctionList m_fromFile;
    double m_dStart = 0;
    double m_dEnd = 0;

    DECLARE_MESSAGE_MAP()
};

} // namespace planworks

#pragma GCC visibility pop
