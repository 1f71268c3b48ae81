// The plan gully tables of one road ("雨水口表"): the gullies drawn on the
// plan along the road, sorted by stake, on pages of at most 25 rows that
// break at every kilometre and where the stakes change sign, three pages a
// sheet in a title frame, each page's kilometre count at its end and the
// total on the last one.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/frame/roadrecords.h"

#include "db/dbid.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

#include <vector>

namespace sawgutter {

// One page: the stake and index of its first row and the label that ends
// the page before it (-1 for none). The list ends with a closing record
// whose index is the number of rows.
struct TablePage {
    double m_dStake = 0;
    int m_nFirst = 0;
    int m_nLabel = -1;
};

// The most rows of a page.
inline constexpr int kRowsPerPage = 25;

// The pages of the sorted rows (at least one).
std::vector<TablePage> BuildTablePages(const std::vector<ZDM::GullyOrShed>& rows);

class CGullyCountOpt {
public:
    CGullyCountOpt();
    // Chooses the road, gathers and sorts its plan gullies (a gully the road
    // cannot place is left out with a line naming its point), prints the
    // count and draws the tables.
    void CollectRoadGullies();
    // Asks for the lower left corner and draws the sheets.
    void DrawGullyTables();
    // The texts of page k at the table block's point.
    void FillTablePage(double x, double y, int k);

    std::vector<ZDM::GullyOrShed> m_rows;
    std::vector<TablePage> m_pages;
    AcDbObjectId m_idRoad;
    CString m_strStakeCode;
    double m_dScale = 1;
    double m_dTextHeight = 3.5;
    int m_nDecimals = 3;

private:
    bool ChooseRoad();
    AcDbObjectId AddText(const CString& text, const AcGePoint3d& at, double height) const;
};

} // namespace sawgutter

#pragma GCC visibility pop
