// The wall elevation design window "挡土墙立面设计" (resource 200): the
// modeless window in which the retaining walls of one road side are laid
// out along a longitudinal sketch. It reads the road's data files, draws
// the sketch (`KvDtqLiMianCaoTuEntity`) and one segment entity
// (`KvYxsDtqLiMianEntity`) per wall segment through queued host commands,
// keeps the segments in step with their entities by a reactor, and saves
// the side into the road's elevation result file (.DtqLM). There is at most
// one window; `g_pDtqLiMianSheJiDlg` points to it.
#pragma once
#pragma GCC visibility push(default)

#include "sectionwork/wallelev/limiandlgs.h"
#include "sectionwork/wallelev/modidlg.h"
#include "sectionwork/wallelev/predatadlg.h"
#include "sectionwork/wallelev/walllines.h"

#include "roadcore/sectiondata/elevbasis.h"
#include "roadcore/sectiondata/wallelevation.h"
#include "roadstore/brokenchain.h"
#include "roadstore/dtq.h"
#include "roadstore/hthnfile.h"
#include "roadstore/kvlistctrl.h"
#include "roadstore/slpdata.h"

#include "db/dbid.h"
#include "db/dbmain.h"
#include "ge/point3d.h"
#include "hostui/acui.h"
#include "mfc/cstring.h"
#include "ui/controls.h"

class CDtqLiMianSheJiDlg : public CAcUiDialog, public LiMianModiWindow {
public:
    enum {
        IDD = 200,
        IDC_LM_STATUS = 200,
        IDC_LM_LIST = 588,
        IDM_LM_MENU = 450,
        IDM_LM_PREDATA = 441,
        IDM_LM_DRAW = 442,
        IDM_LM_LAYOUT = 443,
        IDM_LM_MODIFY = 444,
        IDM_LM_SAVE = 446,
        IDM_LM_EXIT = 447,
    };
    // Action codes of the command check.
    enum { kActLayout = 1, kActDraw = 2, kActModify = 3, kActSave = 4, kActExit = 5 };
    static constexpr double kExaggeration = 10.0;
    // What the line lookups answer where the vertical does not meet the line.
    static constexpr double kNoLineY = 9999.0;

    explicit CDtqLiMianSheJiDlg(CWnd* parent = nullptr);
    ~CDtqLiMianSheJiDlg() override;

    // The side is set before the window is created.
    void SetLeft(bool left) { m_bLeft = left; }
    bool IsLeft() const { return m_bLeft; }

    // The input file paths (the fields of the input data dialog).
    CDtqPreDataDlg& PreData() { return m_preData; }
    Dtq::CLiMianResult& Result() { return m_result; }
    const CBrokenChain& Chain() const { return m_chain; }
    CKVListCtrl& WallList() { return m_list; }

    // Fills the input paths from the project index, the wall size database
    // and the road's broken-chain file.
    void InitFilePaths();
    // The side's segments from the result file when it holds this side's
    // design, else from the slope results; neither file: unchanged.
    void LoadWallSegments();
    // Reads the road's data files in order; false after the failing file's
    // message.
    bool LoadRoadData();
    // The wall position lines of the side from the loaded road data.
    bool BuildWallLines();
    // The body of "HDM_DRAWDTQCHAOTU".
    void DrawSketch();
    // The sketch's rule elevations for the lines' lowest and highest
    // elevation: one metre beyond each, truncated toward zero.
    static void SketchRules(double lowest, double highest, long& bottom, long& top);
    // One segment entity with its reactor per segment.
    void CreateSegmentEntities();

    void FillWallList();
    void SetModified(bool modified) { m_bModified = modified; }
    bool IsModified() const { return m_bModified; }
    bool IsIdle() const { return m_bIdle; }
    // True (after the action's message) while a host command runs.
    bool IsCommandActive(int action);
    // Marks the side designed, drops zero-length segments and writes the
    // file; false (the mark kept) when the file was not written.
    bool SaveResult(bool oneSide, const CString& path);
    void OnSaveResult();
    // Asks to save unsaved changes; false when the user keeps the window.
    bool AskSaveIfModified();
    // The three ways to close: WM_CLOSE, Esc and the menu (no idle check).
    void OnExit();

    long GetBottomRule() const { return m_result.GetBottomRuleH(); }
    AcGePoint3d GetSketchBasePoint() const { return m_base; }
    double SketchXToStake(const AcGePoint3d& point) const;
    double SketchYToElevation(const AcGePoint3d& point) const;
    // The y of the line drawn with the vertical factor at the point's x;
    // 9999 where the vertical does not meet it.
    double DesignLineYAt(const AcGePoint3d& point, double factor) const;
    double GroundLineYAt(const AcGePoint3d& point, double factor) const;

    // The segment of an entity; false when none has it.
    bool RemoveSegmentByEntity(AcDbObjectId id);
    // Takes over a segment entity just placed: its reactor and a new segment
    // filled from it and sized from the library. False without a sketch or
    // when the entity does not open, or when it was erased because its data
    // did not read back or no size fits its walls.
    bool AddSegmentFromEntity(AcDbObjectId id);

    // Lookups in the wall size library; type names compare without case.
    // The height range (metres) of a type.
    bool GetWallHeightRange(const CString& type, double& minH, double& maxH) const;
    // The wall's sizes for its height from its type; false when none fits.
    bool FitWallSizes(Dtq::CDtq& wall) const;

    // The free stretch (sketch x) that holds the stake of the sketch x: from
    // the sketch's start to the first segment, between segments, from the
    // last one to the sketch's end; false inside a segment.
    bool FindFreeRange(double x, double& from, double& to) const;
    // The stretch (sketch x) a grip of a segment moves in: the segment whose
    // start (`xIsStart`) or end lies at x, from the previous segment's end to
    // the next one's start; false when no segment has an end there.
    bool GetGripRange(double x, double& low, double& high, bool xIsStart) const;

    // The end of a cell edit of the list: the row's segment and its
    // neighbours changed as the column says, the entity placed again. False
    // when the text changes nothing or is refused.
    bool EndListEdit(int row, int column, const CString& text);
    // Sizes the segment's walls for their heights and places the entity's
    // corners after an edit of the column (the corner rule of the sketch at
    // the end the column moved).
    void ApplyListEdit(Dtq::CLiMianData& segment, int column);

    // The body of "HDM_DTQMODI": the picked segment in the modification
    // dialog.
    void ModifyWall();
    // Fills the dialog's record from the segment of its entity; false when
    // no segment has it.
    bool GetSegmentForModify(CDtqLiMianModiDlg& dialog) const;
    // Menu "布设挡墙": new segments of a type and kind placed on the sketch.
    void OnLayOutWall();
    // A row selected in the list blinks its segment's entity.
    void SelectionChanged();
    // The blink of the selected row's entity (0 when none started).
    int SelectedBlink() const { return m_nBlink; }

    // Status line texts.
    void ShowStartStakeText(const CString& type, double stake);
    void ShowEndStakeText(const CString& type, double stake);
    void ShowStakeRangeText(double start, double end);
    void SetStatusText(const CString& text);
    CString GetStatusText() const;
    // A stake as the road's broken-chain stake text.
    CString StakeText(double stake) const;

    // The host's keep-focus query: while roll-up is on, the pointer outside
    // rolls the window up (the drag step handed to the grip watch).
    LRESULT OnKeepFocus(WPARAM wParam, LPARAM lParam);
    // Up to a strip at the top of the screen, only from the top edge.
    void RollUp();
    // Back to the top-left corner when rolled up.
    void RollDown();
    bool IsRollUpEnabled() const { return m_bRollUp; }

    // What the modification dialog asks of the window.
    bool DesignElevationAt(double stake, double& elevation) const override;
    bool LookupWallHeights(const CString& type, double& h, double& h1, double& h2, double& h3) const override;
    double Exaggeration() const override { return kExaggeration; }
    void SegmentToSketchCorners(const LiMianModiData& data, AcGePoint3d corners[4]) const override;
    bool UpdateSegmentFromEntity(AcDbObjectId id) override;

    // Detaches and frees the segment reactors.
    void DropReactors();
    BOOL DestroyWindow() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override;
    void OnClose() override;
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT kind) override;
    void OnBeginLabelEdit(NMHDR* header, LRESULT* result);
    void OnEndLabelEdit(NMHDR* header, LRESULT* result);
    void OnItemChanged(NMHDR* header, LRESULT* result);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    AcGePoint3d ToSketch(double stake, double elevation, double factor) const;
    // The pointer over the window or one of its controls.
    static void PointerMoved(void* window, HWND under, POINT screen);
    double LineYAt(const AcGePoint3dArray& line, double x, double factor) const;
    void AttachReactor(AcDbObjectId id);
    bool ShowSaveDialog(bool& oneSide, CString& path);
    // Closes after the checks; `idleCheck` for WM_CLOSE and Esc.
    void CloseAfterChecks(bool idleCheck);

    // The segment's row and the stake of a stake text; false when it is no
    // stake of the road.
    bool ReadStakeText(const CString& text, double& stake) const;
    AcGePoint3d SegmentCorner(double stake) const { return ToSketch(stake, GetBottomRule(), kExaggeration); }

    CKVListCtrl m_list;
    CDtqPreDataDlg m_preData;
    CDtqLiMianNewDlg m_newDlg;
    bool m_bLeft = true;
    bool m_bIdle = true;
    bool m_bRollUp = true;
    bool m_bModified = false;
    int m_nMouseInside = 0;
    int m_nBlink = 0;
    int m_mouseWatch = 0;
    Dtq::CLiMianResult m_result;
    CRoadElevTotal m_road;
    HDM::CNewRoadSpd m_slopes;
    CArray<HDM::CHthnData, const HDM::CHthnData&> m_soil;
    CArray<Dtq::CDtqData, const Dtq::CDtqData&> m_sizes;
    CArray<Dtq::TfDtqDingWei, const Dtq::TfDtqDingWei&> m_positions;
    WallLines m_lines;
    CString m_stakeCode;
    AcGePoint3d m_base;
    CBrokenChain m_chain;
    CArray<AcDbEntityReactor*, AcDbEntityReactor*> m_reactors;
    AcDbObjectIdArray m_reactorIds;
};

// The window, null when none is open.
extern CDtqLiMianSheJiDlg* g_pDtqLiMianSheJiDlg;
// The sketch drawn last (null after erasing).
extern AcDbObjectId g_idDtqSketch;

// Opens the window for the side; an open window stays as it is.
void ShowDtqElevationDesign(bool left);
// Destroys the window without asking.
void CloseDtqElevationDesign();
// Erases every sketch and segment entity of the drawing.
void EraseDtqSketchEntities();
// The sketch: the last drawn, else the drawing's only one.
bool FindDtqSketchEntity(AcDbObjectId& id);
// Queues the text to the current document; 0 when there is none.
int SendCommandToDocument(const wchar_t* text);

#pragma GCC visibility pop
