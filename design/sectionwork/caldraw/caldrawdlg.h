// The calculate-and-draw dialog "横断面计算绘图" (resource 469): the road's
// file set from the project index, the sheet size kept under "TuFu", the
// question whether the last calculation's stakes are reused, the road's
// stake list file, the stake list window and the property grid.
#pragma once
#pragma GCC visibility push(default)

#include "sectionwork/caldraw/calcgrid.h"
#include "sectionwork/calc/grounddata.h"
#include "sectionwork/calc/hdmcal.h"
#include "sectionwork/sectiondraw/batchunit.h"
#include "sectionwork/sectiondraw/hdmdraw.h"

#include "roadcore/model/stakelistwnd.h"
#include "roadcore/sectiondata/elevbasis.h"
#include "roadcore/sectiondata/wallelevation.h"
#include "roadstore/brokenchain.h"
#include "roadstore/dtq.h"
#include "roadstore/ewkfile.h"
#include "roadstore/hdrfile.h"
#include "roadstore/hthnfile.h"
#include "roadstore/slpdata.h"
#include "roadstore/wtjfile.h"
#include "roadstore/zddata.h"

#include "hostui/acui.h"
#include "mfc/cstring.h"
#include "ui/propgrid.h"

// The drawing area of the border of the standard sheet `sheet` (0 to 4), in
// whole millimetres; false, the sizes untouched, when the border is not had.
bool CalcDrawSheetSize(int sheet, int& length, int& width);

class CHDMCalDrawNewDlg : public CAcUiDialog {
    DECLARE_DYNAMIC(CHDMCalDrawNewDlg)
public:
    enum {
        IDD = 469,
        IDC_CALDRAW_CALC = 305,
        IDC_CALDRAW_STAKE_GROUP = 554,
        IDC_CALDRAW_GRID_FRAME = 558,
        IDC_CALDRAW_DRAW = 559,
        IDC_CALDRAW_SETTINGS = 560,
        IDC_CALDRAW_SKETCH = 567,
        IDC_CALDRAW_STAKES = 620,
        IDC_CALDRAW_PREVIEW = 691,
        IDC_CALDRAW_GRID = 1443,
        // The result-file menu of the grid's result items.
        IDR_CALDRAW_RESULT_MENU = 470,
        ID_CALDRAW_OPEN_RESULT = 451,
        ID_CALDRAW_EDIT_RESULT = 452,
        // The stake list's context menu.
        IDR_CALDRAW_STAKE_MENU = 442,
        ID_CALDRAW_STAKE_ADD = 437,
        ID_CALDRAW_STAKE_DELETE = 438,
        ID_CALDRAW_STAKE_GROUND = 453,
        ID_CALDRAW_STAKE_ZDDATA = 454,
        ID_CALDRAW_STAKE_SUPERWIDEN = 459,
        ID_CALDRAW_STAKE_DENSIFY = 465,
    };
    static constexpr const wchar_t* kDialogKey = L"VORL:DrawHDMNewDlg";
    static constexpr const wchar_t* kSheetItem = L"TuFu";
    static constexpr const wchar_t* kReuseQuestion = L"已经进行过横断面计算,是否利用上次计算的数据?";

    // Without a resource instance the module's own template is used.
    explicit CHDMCalDrawNewDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    ~CHDMCalDrawNewDlg() override;

    bool m_bDrawOption = false;
    bool m_bStakeListChanged = false;
    CArray<ZDM::FormationData, const ZDM::FormationData&> m_structures;
    HDM::CHthnDataArray m_hthnData;
    CRoadElevTotal m_roadElev;
    HDM::CNewRoadSpd m_spd;
    CArray<ZDM::JckData, const ZDM::JckData&> m_junctions;
    HDM::StakeStepArray m_steps;
    bool m_bOutOfRange = false;
    // The result file the result-file menu acts on: 0 slope results, 1
    // earthwork results, 2 road elevation basis.
    int m_nResultSlot = 0;
    bool m_bFromStakeFile = false;
    bool m_bZbgInput = false, m_bYbgInput = false;
    CString m_strRangeCaption;
    CString m_strPrjDir, m_strPrjName, m_strStakeCode;
    int m_nSheet = -1;
    int m_nSheetLength = 0, m_nSheetWidth = 0;
    CString m_files[kSlotCount];
    StakeList m_calcStakes;
    double m_dDrawStart = 0, m_dDrawEnd = 0;
    double m_dMaxStake = 9999.0, m_dMinStake = -9999.0;
    CStakeListWnd m_stakeList;
    CXTPPropertyGrid m_grid;
    CBrokenChain m_chain;
    HDM::CHdrDataArray m_hdrData;
    HDM::CEwkDataArray m_ewkData;
    Dtq::CDtqFileData m_wallHeader;
    Dtq::CDtqFileArray m_walls;
    Dtq::CLiMianResult m_wallResult1, m_wallResult2;
    // The engine of the calculation run; it keeps its own copies of the
    // inputs and the last run's results and notes.
    CHdmCal m_engine;

    // The stakes the list shows, in order.
    void ListedStakes(StakeList& stakes);

    // The start-up load: the road's files from the project index, the ground,
    // the standard sections, the slope parameters, the profile composite
    // data, superelevation, widening and benching; false when the
    // superelevation or widening file does not read (after its message).
    bool LoadProjectData();
    // The cross-section ground file read into the model when it exists and is
    // one read as such; true when a section was read.
    bool ReadBghnGround();
    // The structures and junctions of the profile composite file; false when
    // it is missing (silently) or does not read (with `showMessage`, a
    // message the calculation goes on after).
    bool ReadZdData(bool showMessage);
    // The ground sections' range, the drawing range reset to it, the caption.
    void UpdateStakeRange();
    // The list replaced by the stakes of the loaded data.
    void BuildDefaultStakeList();
    // Further stakes: superelevation, widening and soil replacement records;
    // the earthwork results' stakes replacing the list.
    void AddSuperStakes();
    void AddWidenStakes();
    void AddHthnStakes(const CString& path);
    void AddEwkStakes(const CString& path);
    // The calculation's stakes of the list, and whether one was out of range.
    void BuildCalcStakes();

    // The required paths of a calculation; false after its message. The
    // gutter-input flags become whether the gutter files exist.
    bool CheckCalcFiles();
    // The inputs of a calculation read anew; false after its message (a
    // ground file of an unknown kind, a required file that does not read,
    // standard sections without a section while ground exists).
    bool LoadCalcData();
    // The calculation run of "计算": the slope results, the road elevation
    // basis, the earthwork, the gutter grade files of sides without one, the
    // result files added to the project and the basis recorded. True when
    // it ran to its end; false after a message, a declined question or a
    // failed write (then nothing of the run is added to the project and no
    // basis is recorded).
    bool OnCalc();
    // The thirteen input paths recorded as the road's calculation basis.
    bool SaveCalcBasis();

    // The inputs of a drawing run or a result edit: as LoadCalcData, the
    // ground taken at the calculation stakes, the slope and earthwork
    // results read, the gutter files left as they are, without the removal
    // of ground outside the sections; false after its message.
    bool LoadDrawData();
    // The result paths before drawing; false after its message.
    bool CheckDrawFiles();
    // The sheet kept, the drawing range, the question whether a changed
    // list is calculated first (a failed calculation draws nothing), the
    // paths and the load; true when drawing may go on.
    bool PrepareDraw();
    // The job's paths, new group id, range, mode (sketch: columns) and
    // sheet, the base point picked when `pick`, and the engine's road data;
    // false when the point prompt ends without a point.
    bool FillDrawJob(bool sketch, CHdmDraw& engine, BatchUnit& job, bool pick);
    // A typed first or last drawing stake stored in `target`; false, with
    // the reason in a balloon over the grid, for a stake the broken chains
    // do not have or one outside the ground's range.
    bool CheckDrawStake(const CString& text, double& target);

    // The result-file menu: "打开文件" runs the chooser of the result file
    // and shows the path in its grid item; "编辑" opens the slope result
    // editor, the earthwork results editor or the road elevation basis in
    // the text viewer (each after a message when the file is missing).
    void OnOpenResultFile();
    void OnEditResultFile();

    // The file chooser of a slot: the chosen file taken, recorded for the
    // road when the index has none of its type (the road elevation basis
    // never), and read where the slot's data is read at once (ground,
    // standard sections, slope parameters, superelevation, widening,
    // profile composite data, benching); a new ground, standard section,
    // slope parameter or profile composite file rebuilds the stake list
    // unless it came from the stake list file.
    void ChooseSlotFile(int slot);

    // The stake list's context menu (437 to 465): the list's own add and
    // delete, the stakes of the ground, of the profile composite file, of
    // the superelevation and widening, and the superelevation stretches
    // densified; each marks the list changed.
    void OnStakeAdd();
    void OnStakeDelete();
    void OnAddGroundStakes();
    void OnAddZdDataStakes();
    void OnAddSuperWidenStakes();
    void OnDensifySuperStakes();

    // Enter or a left button press in the stake list (for it, or with the
    // cursor over it) marks the list changed; then the host's processing.
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    BOOL OnInitDialog() override;
    // The sheet size is kept, then the dialog ends cancelled.
    void OnCancel() override;
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override;
    void OnCalcClicked();
    // "绘图" and "绘制草图": the dialog ends, then the base point and the
    // drawing; "出图设置": the drawing settings editor.
    void OnDraw();
    void OnDrawSketch();
    void OnSettings();
    // "预览": the transect preview on the drawing data; a new benching file
    // it hands back goes to the grid, the project and (when the road has
    // none) the project index.
    void OnPreview();
    // Runs the preview; true with the benching path it hands back after OK.
    virtual bool RunPreview(CHdmDraw& engine, CString& wtjPath);
    // The grid's notification: a typed value goes to its member; a pressed
    // "..." runs the slot's chooser or, for a result, opens the menu.
    LRESULT OnGridNotify(WPARAM code, LPARAM item);
    // The stake list's right click (x, y on the screen): the stake menu.
    LRESULT OnStakeListMenu(WPARAM x, LPARAM y);
    // The grid follows its frame's place.
    void OnSize(UINT type, int cx, int cy) override;
    void OnPaint() override;
    // Draws the job: sheets or, for a sketch, columns.
    virtual bool RunDrawJob(CHdmDraw& engine, const BatchUnit& job);
    DECLARE_MESSAGE_MAP()

private:
    // "TuFu", else the frame settings' default sheet; then the border's size.
    void ReadSheetSize();
    // The controls' values taken and the sheet stored under "TuFu".
    void KeepSheet();
    // The road's stake list file in the list when it gives a stake.
    void ListStakeFile();
    CalcDrawGridValues GridValues() const;
    // The grid filled anew from the members.
    void FillGrid();
    // The ground file read by its kind; false after its message.
    bool LoadGroundByName();
    bool LoadInputs(bool forDrawing);
    // A typed value of a grid item: the sheet and its size, a file slot (an
    // input recorded for the road when the index has none of its type), a
    // result path, a drawing stake (put back when refused).
    void GridValueChanged(CXTPPropertyGridItem& item);
    void RecordSlotFile(int type, const CString& path);
    void DrawRun(bool sketch);
    // A pressed "..." of a result item: the result-file menu for it.
    void ShowResultMenu(CXTPPropertyGridItem& item);
    // The stake list rebuilt from the data after a new input file, unless
    // it came from the stake list file; the list marked changed then.
    void RebuildStakesForInput();
    // Stakes added to the list, which is shown; the stake list file's list
    // no longer stands.
    void AddMenuStakes(const StakeList& stakes);
    // The engine's inputs from the members (slope parameters, walls and
    // slope results excepted).
    void SetEngineInputs();
    // The slope parameters and this run's wall files into the engine;
    // false when the slope parameters cannot be had (after a message).
    bool SetEngineSlopeInputs(int& slopeFlag);
    // A gutter side's grade points the engine laid, thinned and saved where
    // the side had no gutter file; false after a message when the file
    // cannot be written.
    bool SaveGutter(bool hasInput, CProjManager::EFileType type, ZDM::CZdmSjgFile& points, CString& path,
                    const wchar_t* side);
    void ShowEngineNotes();
    bool m_bRebuildAfterCalc = false;
    // A continuous stake as broken-chain text at the drawing's precision.
    CString StakeText(double stake) const;
    void ListStakes(const StakeList& stakes);
};

#pragma GCC visibility pop
