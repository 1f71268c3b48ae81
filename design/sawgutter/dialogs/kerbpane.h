// The kerb top line pane "编辑缘石顶线": the sketch's kerb top line as a
// table of stake, elevation and distance from the centre line; rows added,
// deleted, read from a ".bgs", saved as one, and drawn into the sketch.
// One pane at a time (OpenKerbPane, CloseKerbPane).
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/kvlistctrl.h"
#include "setupdesk/project/icontree.h"

#include "db/dbid.h"
#include "hostui/palette.h"

namespace sawgutter {

class CEditKerbTopLineDockPane : public CAcUiDockControlBar {
public:
    enum {
        IDC_TABLE = 101,
        ID_ADD_ROW = 32815,
        ID_DELETE_ROW = 32816,
        ID_DRAW = 32817,
        ID_READ_BGS = 32818,
        ID_SAVE_BGS = 32819,
    };

    explicit CEditKerbTopLineDockPane(AcDbObjectId ruler, const CString& stakeCode);
    ~CEditKerbTopLineDockPane() override;

    BOOL Create(CWnd* parent);
    using CAcUiDockControlBar::Create;
    // Rebuilds the table from the sketch's kerb top line; false (a box says
    // why) without a sketch or kerb line.
    bool Refill();
    CKVListCtrl& Table() { return m_table; }
    void SetRuler(AcDbObjectId ruler) { m_idRuler = ruler; }

    void AddRow();
    void DeleteRow();
    void ReadBgs();
    void SaveBgs();
    void Draw();

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void SizeChanged(CRect* rect, BOOL floating, int flags) override;

private:
    // The rows sorted by stake: (stake, elevation or none, distance or none).
    struct Row {
        double stake;
        bool hasElevation;
        double elevation;
        bool hasDistance;
        double distance;
    };
    std::vector<Row> SortedRows();

    AcDbObjectId m_idRuler;
    CString m_strStakeCode;
    CAcToolBar m_toolBar;
    CKVListCtrl m_table;
};

// Opens the pane on the sketch (an open one is closed first); false when
// the sketch or its kerb top line is not to be had.
bool OpenKerbPane(AcDbObjectId ruler, const CString& stakeCode);
void CloseKerbPane();
CEditKerbTopLineDockPane* KerbPane();

} // namespace sawgutter

#pragma GCC visibility pop
