// The automatic alignment dialog "自动定线": the intersection points (IPs)
// of a road as a table of survey coordinates (X north, Y east) and radii,
// read from and saved to IP files (".tjd") and old alignment files
// (".rcd"), with the IP number prefix and the collinear tolerance kept in
// the project's kvvrcfg.ini.
//
// The table's cells are its data: column 0 the row number, 1 X, 2 Y, 3 the
// radius (empty for none). Every operation that changes rows renumbers
// them; those that use the IPs first drop rows whose X or Y is empty.
//
// IP files carry drawing coordinates: BuildIpFileLines converts each IP
// with DL::TransCoord and takes the directions between the drawing points;
// without a stored coordinate relation (the conversion then only exchanges
// X and Y) the cell texts are written as typed.
#pragma once
#pragma GCC visibility push(default)

#include "routeplan/alignment/autoroute.h"

#include "roadstore/kvlistctrl.h"
#include "roadstore/superedit.h"

#include "db/dbid.h"
#include "ge/acarray.h"
#include "hostui/acui.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"
#include "ui/controls.h"

namespace HhQx {
class CQxData;
}

namespace routeplan::alignment {
// Opens the conversion log the user asked to see (the shell's "open" verb
// unless replaced); null puts the shell's back. The previous one.
using LogOpener = void (*)(const wchar_t* path);
LogOpener SetLogOpener(LogOpener opener);
} // namespace routeplan::alignment

class CDxdlg : public CAcUiDialog {
public:
    enum {
        IDD = 1001,
        IDC_LIST = 1002,
        IDC_READ = 1003,
        IDC_SAVE = 1005,
        IDC_DRAW = 1049,
        IDC_TABLE_TOOLS = 1052,
        IDC_DYNAMIC_DRAW = 1053,
        IDC_SEARCH_ALONG = 1054,
        IDC_PREFIX = 1055,
        IDC_PREVIEW = 1056,
        IDC_PICK = 1057,
        IDC_DEGREES = 1061,
        IDC_MINUTES = 1062,
        IDC_SECONDS = 1063,
    };
    // From the table toolbar: wParam 0 add, 1 delete, 2 up, 3 down.
    static constexpr UINT kTableCommandMessage = 6583;

    explicit CDxdlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    void RenumberRows();
    void RemoveEmptyRows();
    void TableToPoints(PtAngArray& points);
    // A number of the IP list (written by the dialog, an edit only once it
    // reads, OnEndLabelEdit); 0 for an empty cell.
    double CellValue(int row, int column) const;
    void PointsToTable(const PtAngArray& points);
    // The IP file of the table (at least two rows), the road name or, when
    // null, the main stake code in the header.
    void BuildIpFileLines(CStringArray& lines, const wchar_t* roadName);
    // Replaces the table by the valid lines (see the old alignment file);
    // invalid ones are logged to vrjdlog.txt in the dialog's folder.
    bool ConvertLines(const CStringArray& lines);
    bool ReadStartFile(const wchar_t* path);
    void FillFromCurveUnits(CArray<HhQx::CQxData, const HhQx::CQxData&>& units);

    // Draws the curve elements of the table's IPs on "AXIS" and appends
    // their ids; waits for Enter. False when the IPs give no curve units.
    bool DrawAlignment(AcArray<AcDbObjectId>& ids);
    // Draws the traverse (green lines) and its fillets, zooms to the IPs
    // and waits for Enter; the new entities' ids are appended, except the
    // marks of fillets that failed, which stay.
    void DrawTraversePreview(AcArray<AcDbObjectId>& ids);
    // m_lines := one "X Y R" line (the cell texts) per row.
    void BuildCoordinateLines();
    // Picks curves on "Axis" and appends their IPs (an arc's with its
    // radius) until Enter.
    void PickCurveIntersectionPoints(PtAngArray& picks);
    // The largest number of column 0; 0 for an empty table.
    int GetMaxIpNumber();

    CStringArray m_lines;
    bool m_bStart = false;
    CString m_strStartPath;
    int m_nReadStatus = 0;
    CString m_strFolder;
    AcArray<AcDbObjectId> m_drawnIds;
    CString m_strPrefix;
    int m_nDegrees = 0, m_nMinutes = 0, m_nSeconds = 0;
    CKVListCtrl m_list;
    CSuperEdit m_editPrefix, m_editDegrees, m_editMinutes, m_editSeconds;
    CToolTipCtrl m_tip;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override {}
    void OnCancel() override;

    void LoadSettings();
    void SaveSettings();
    LRESULT OnTableCommand(WPARAM button, LPARAM);
    void OnBeginLabelEdit(NMHDR* header, LRESULT* result);
    void OnEndLabelEdit(NMHDR* header, LRESULT* result);
    void OnColumnClick(NMHDR* header, LRESULT* result);
    void OnRead();
    void OnSave();

    // "绘制": the curve elements of the table's IPs on "AXIS", the earlier
    // drawing erased first.
    virtual void OnDraw();
    // "预览": the traverse and its fillets for a moment, erased afterwards.
    virtual void OnPreview();
    // "图面提取": IPs from picked points and curves join the table.
    virtual void OnPickFromDrawing();
    // "沿线搜索": the table becomes the IPs of a picked centre line.
    virtual void OnSearchAlong();
    // "动态绘制": the traverse drawn with the jig becomes the table.
    virtual void OnDynamicDraw();

    DECLARE_MESSAGE_MAP()
};

#pragma GCC visibility pop
