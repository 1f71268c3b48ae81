// "地形数据导入" (resource 200): the terrain entities of chosen layers of a
// survey drawing copied into the current drawing. The layers of the file
// are listed with their colours; each row gets an import type ("自然标高点"
// points to "PP-DX-PT", "自然等高线" lightweight polylines, and old-style
// 2-D ones converted, to "PP-DX-DGXZ", "直接导入" everything on its own
// layer) by the in-place list or the context menu; X and Y may be swapped
// and points and contours kept to an elevation range. The range settings
// are kept in the dialog data after a successful import.
#pragma once
#pragma GCC visibility push(default)

#include "cutfill/topoimport/surveyfile.h"

#include "roadstore/kvlistctrl.h"
#include "roadstore/superedit.h"

#include "db/dbid.h"
#include "hostui/acui.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

class AcDbDatabase;
class AcDbEntity;

class CImportTopographyDataDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CImportTopographyDataDlg)
public:
    enum {
        IDD = 200,
        IDC_OPEN = 200,
        IDC_SWAP_XY = 201,
        IDC_LAYERS = 202,
        IDC_PATH = 203,
        IDC_ELEV_CHECK = 204,
        IDC_MIN_ELEV = 205,
        IDC_MAX_ELEV = 206,
        IDR_TYPE_MENU = 201,
        ID_TYPE_POINTS = 32771,
        ID_TYPE_CONTOURS = 32773,
        ID_TYPE_DIRECT = 32774,
        ID_TYPE_NONE = 32776,
    };
    enum { kColName = 0, kColColour = 1, kColType = 2 };
    static constexpr const wchar_t* kDialogKey = L"cutfill:CImportTopographyDataDlg";
    static constexpr const wchar_t* kPoints = cutfill::kImportPoints;
    static constexpr const wchar_t* kContours = cutfill::kImportContours;
    static constexpr const wchar_t* kDirect = cutfill::kImportDirect;

    explicit CImportTopographyDataDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CImportTopographyDataDlg() override;

    static HINSTANCE Resources();

    CString m_strPath;
    int m_bSwapXY = 0;
    int m_bElevCheck = 0;
    double m_dMinElev = 0;
    double m_dMaxElev = 500;
    CKVListCtrl m_list;
    CSuperEdit m_editMin, m_editMax;

    void LoadSettings();
    void SaveSettings();
    bool LoadLayers(const CString& path);
    void SetTypeOfSelectedRows(const wchar_t* type);
    void CollectChosenRows(CArray<int, int>& rows);
    bool ImportChosenLayers();
    // Writes the listed entities of the source into a temporary drawing and
    // inserts that into the current drawing (X and Y swapped when asked);
    // the copies' ids, one a listed entity.
    Acad::ErrorStatus CopyEntitiesIn(const AcDbObjectIdArray& ids, AcDbDatabase* source,
                                     AcDbObjectIdArray& copies);
    // Moves the entities this import made to their rows' layers and zooms
    // to them.
    void RelayerAndZoom(const CArray<int, int>& rows, const AcDbObjectIdArray& made);

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnOpenFile();
    void OnElevCheck();
    void OnBeginEdit(NMHDR* header, LRESULT* result);
    void OnEndEdit(NMHDR* header, LRESULT* result);
    void OnRightClick(NMHDR* header, LRESULT* result);
    void OnTypePoints();
    void OnTypeContours();
    void OnTypeDirect();
    void OnTypeNone();
    DECLARE_MESSAGE_MAP()

private:
    void EnableRange();
    void Tip(int control, const wchar_t* text);

    // The row each entity that RelayerAndZoom moves came from.
    CArray<int, int> m_madeRows;
};

#pragma GCC visibility pop
