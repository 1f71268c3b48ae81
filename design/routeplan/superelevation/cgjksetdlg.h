// CCgJkSetDlg, "超高加宽设置": one row for every curve of a road that needs
// superelevation or widening, in which the designer sets the superelevation
// slope, how it runs in and out, and the widening method, class, width and
// transition lengths of each curve. The owner (the superelevation and
// widening design) fills the inputs, runs the dialog and uses the records.
//
// The table is saved to and read from the curve data file (.WD): a text
// file, line 1 "VORL40&" and the stake code, then one line of 14 fields per
// curve record (every record, with or without a row).
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/curves/cgjkcurve.h"
#include "roadcore/model/roadgrade.h"

#include "roadstore/brokenchain.h"
#include "roadstore/ctrlresize.h"
#include "roadstore/kvlistctrl.h"

#include "hostui/acui.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"
#include "ui/controls.h"

#include <functional>

class CAdoForDL;

using CWanDaoDataArray = CArray<CgJk::CWanDaoData, const CgJk::CWanDaoData&>;

class CCgJkSetDlg : public CAcUiDialog {
public:
    enum {
        IDD = 1016,
        IDC_SAVE = 1005,
        IDC_OPEN = 1058,
        IDC_LIST = 1059,
        IDC_EXCEL = 1079,
        IDB_ROWS = 1017,
        kColumns = 13,
    };

    explicit CCgJkSetDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CCgJkSetDlg() override;

    // Inputs, set by the owner before the run.
    // The road's grade: city kinds show vehicle types in column 9, highway
    // kinds classes; the widening codes are the grade's (its interchange
    // ramp's on a ramp).
    int m_nGrade = RoadPub::kExpressHighway;
    CAdoForDL* m_pAdo = nullptr; // criterion.mdb, owned by the caller
    CWanDaoDataArray m_arrWanDao;
    CString m_strStakeCode;
    // The lanes (both directions) a curve's widening is counted for; a
    // two-lane road when unset.
    std::function<int(const CgJk::CWanDaoData&)> m_curveLanes;

    bool IsCity() const;
    // The radius a curve is judged by.
    static double CurveRadius(const CgJk::CWanDaoData& curve);
    // The column headers as shown (column 9 by road kind).
    void GetHeaders(CStringArray& headers) const;
    // The texts of column 9 for classes 0, 1 and 2.
    CString ClassText(int index) const;

    // Every record valid by the rules of CheckCells on its stored values.
    bool CheckCurveData() const;
    // The cells of every row checked; at the first fault the row is
    // selected, the message shown and false returned.
    bool CheckCells();
    // The cells copied into the records they show.
    void CellsToCurves();
    void FillCurveList();
    // Widening of the record's radius for class `index` (the grade's code,
    // CgJkRule::WidenCode): CgJkRule::CurveWidening for the curve's lanes,
    // as a text.
    bool LookupWidenValue(const CgJk::CWanDaoData& curve, int index, CString& value) const;

    // The curve data file: its lines, and the rows filled from its lines.
    static void BuildCurveFileLines(const CString& stakeCode, const CWanDaoDataArray& curves,
                                    const CBrokenChain& chain, CStringArray& lines);
    void ApplyCurveFileLines(const CStringArray& lines);
    // Asks for the file and writes it; false (with the message naming the
    // file) when it could not be written or no file was chosen.
    bool SaveCurveFile(const CString& stakeCode, const CWanDaoDataArray& curves, const CBrokenChain& chain);
    void OpenCurveFile();
    void ExportToExcel();
    void OnSave();

    // The tooltip of a click on the list's row (-1: none).
    void ShowCurveTip(int row);

    CKVListCtrl m_list;
    CToolTipCtrl m_tip;
    CImageList m_images;
    CBrokenChain m_chain;
    CCtrlResize m_resize;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnOK() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override { return TRUE; }
    void OnBeginEdit(NMHDR* header, LRESULT* result);
    void OnEndEdit(NMHDR* header, LRESULT* result);
    void OnClickList(NMHDR* header, LRESULT* result);
    void OnOpen() { OpenCurveFile(); }
    void OnExcel() { ExportToExcel(); }
    void OnMouseMove(UINT flags, CPoint point) override;
    void OnSize(UINT type, int cx, int cy) override;

    DECLARE_MESSAGE_MAP()

private:
    CgJk::CWanDaoData* RowCurve(int row) const;
    bool FailRow(int row, const wchar_t* message);
};

// A stake code that may name a file: no "/", "\", "..", nor a control
// character. Otherwise "桩号代号%s不能用作文件名" is shown and false returned.
bool CheckStakeCodeFileName(const CString& stakeCode);

#pragma GCC visibility pop
