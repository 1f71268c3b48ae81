// The dynamic update object: which kind of data a design operation changed,
// for which road and over which stake ranges, and which dependants (files,
// drawings, tables) are to be brought up to date. It keeps the files the
// operation is about to rewrite in memory (their old content becomes a
// restore point), makes the drawing backup and writes the update log.
//
// The switches of each kind are kept in "DynUpdate.xml" in the user
// settings folder (the installation's "Using"), made from the installation's
// "Sys\DynUpdate.xml" when missing: root "UpdateStatus", one "Setting" per
// kind with the attribute "Function" (the kind's name), the switches as
// attributes "1" or "0" and EwkFileStakeListType as a number.
#pragma once
#pragma GCC visibility push(default)

#include "ge/acarray.h"
#include "mfc/cstring.h"
#include "roadcore/frame/modulecalls.h"
#include "roadcore/update/restorepoints.h"
#include "roadstore/projmanager.h"

class CBrokenChain;
class CStringArray;
class CWnd;
class AcDbObjectId;
class AcDbExtents;
namespace Tarvel {
class CWaitDlg;
}

// The switches of one update. Members are read directly by the modules that
// carry out the update; their order and types are fixed.
class CDynUpdateContent {
public:
    CDynUpdateContent() = default;
    CDynUpdateContent(const CDynUpdateContent&) = default;
    CDynUpdateContent& operator=(const CDynUpdateContent&) = default;

    // Every switch on, EwkFileStakeListType 1, paths empty, whole road.
    void SetDefault() { *this = CDynUpdateContent(); }

    CDynUpdateStakeRange StakeRange; // not stored
    int SelectAll = 1;               // the dialog's "select all"; not stored

    BOOL BackUpDwg = TRUE;
    BOOL BgzFile = TRUE;
    CString BgzFilePath;
    BOOL BghnFile = TRUE;
    CString BghnFilePath;
    BOOL TransectResult = TRUE;
    CString HdrFilePath;
    CString EwkFilePath;
    // 0 from the stake list file, 1 from the basis data files, 2 the stakes
    // of the existing earthwork file.
    int EwkFileStakeListType = 1;
    BOOL ZdmjFile = TRUE;
    CString ZdmjFilePath;
    BOOL StakeDimElev = TRUE;
    BOOL ProfileView = TRUE;
    BOOL TransectView = TRUE;
    BOOL SlopeLine = TRUE;
    BOOL LandUseView = TRUE;
    BOOL RoadDim = TRUE;
    BOOL HorzCurveTable = TRUE;
    BOOL InterCurveTable = TRUE;
    BOOL StakeCoordTable = TRUE;
    BOOL BCStakeTable = TRUE;
    BOOL RoadWidenTable = TRUE;
    BOOL VertCurveTable = TRUE;
    BOOL SubgradeDsgnTable = TRUE;
    BOOL LandUseTable = TRUE;
    BOOL EWKTable = TRUE;
    BOOL SubgradeEWKTable = TRUE;
    BOOL SlopeAreaTable = TRUE;
    BOOL SlopeWorksTable = TRUE;

    // -1 until read; 1 when the message palette is not to pop up after a run
    // without warnings or errors (profile "更新记录", "提示记录").
    static int m_nTipRecordType;
    static int TipRecordType();
};

// Where the update log goes: the message store, connected by the library
// that owns it. Without a sink the log is only counted.
struct CDynUpdateLogSink {
    // kind (0 information, 1 warning, 2 error), group, text, bound to the
    // document, entity ids, areas, layout names (each may be null).
    bool (*addMsg)(int kind, const wchar_t* group, const wchar_t* text, bool bind,
                   const AcArray<AcDbObjectId>* ids, const AcArray<AcDbExtents>* areas,
                   CStringArray* layouts) = nullptr;
    // Shows the message palette on a group; `visibleOnly` asks whether it is
    // shown already (then nothing is changed).
    bool (*paletteVisible)() = nullptr;
    void (*showGroup)(const wchar_t* group) = nullptr;
};
void SetDynUpdateLogSink(const CDynUpdateLogSink& sink);

class CDynUpdate {
public:
    enum EDataType {
        eDaoXian = 0,      // plan alignment by intersection points
        eXianZhuanDaoLu,   // lines converted into a road
        eLuFuBianKuan,     // road width change
        eLaBaKou,          // junction flare
        eYouZhuanCheDao,   // right-turn lane
        eGangWan,          // bus bay
        eTingCheChang,     // roadside parking
        eLvHuaDai,         // green belt editing
        eTongDao,          // passage design
        eBiaoZhunHengDuan, // standard cross-sections
        eQiaoHanDingYi,    // bridges and culverts defined
        eQiaoHanBianJi,    // bridges and culverts edited
        eZongDuanZiRan,    // profile ground line edited
        eZongDuanSheJi,    // profile design line edited
        eZongDuanZongHe,   // profile composite data
        eChaoGaoJiaKuan,   // superelevation and widening
        eChaoGaoTu,        // superelevation diagram file
        eHengDuanZiRan,    // cross-section ground edited
        eBianPoCanShu,     // slope parameters
        eHuanTu,           // soil replacement thickness
        eWaTaiJie,         // benching
        eBianPoZiDong,     // automatic slope design
        eTuFangJieGuo,     // earthwork result file edited
        eTuKuang,          // drawing frame settings
        eDuanLian,         // broken chains
        eNone = 25,
    };

    CDynUpdate();
    CDynUpdate(EDataType kind, const wchar_t* stakeCode, const CDynUpdateContent& content);
    virtual ~CDynUpdate();
    CDynUpdate(const CDynUpdate&) = delete;
    CDynUpdate& operator=(const CDynUpdate&) = delete;

    // Loads the switches of the kind for the road, narrowed to what the kind
    // can change, and keeps the files the operation rewrites (not for kind
    // 17).
    CDynUpdateContent& GetDynUpdateContent(EDataType kind, const wchar_t* stakeCode);
    void SetData(EDataType kind, const wchar_t* stakeCode) { GetDynUpdateContent(kind, stakeCode); }
    // Stores the switches as the kind's defaults.
    static bool SaveDynUpDateContent(EDataType kind, CDynUpdateContent& content);
    static CString GetFunctionType(EDataType kind);
    // The options dialog on the switches; on OK they replace the object's.
    int ShowDynUpdateUI(CWnd* parent);
    static bool GetModifyFileTypes(EDataType kind, AcArray<int>& types);

    CDynUpdateContent& Content() { return m_content; }
    EDataType GetDataType() const { return m_kind; }
    CString GetUpdateStakeCode() const { return m_stakeCode; }

    void SetBackUpFile(const wchar_t* path);
    void SetBackUpFiles(const CStringArray& paths);
    const AcArray<CFileUndoData>& BackUpFiles() const { return m_files; }

    // Saves the drawing once per update into the project's BackUp folder
    // (when the switch is on); false only when saving failed.
    bool BackUpDwg();
    CString GetBackUpDwgPath() const { return m_dwgBackup; }

    // Shows the text in the progress window (a wait window over the host's
    // frame without a cancel button, opened by the first text).
    void SetTipMsg(const wchar_t* text);
    CString TipMsg() const { return m_tip; }
    void AddUpdateLog(int kind, const wchar_t* text, const AcArray<AcDbObjectId>* ids = nullptr,
                      const AcArray<AcDbExtents>* areas = nullptr, CStringArray* layouts = nullptr);
    CString LogGroup() const { return m_logGroup; }
    bool Logged() const { return m_logged; }
    bool WarnedOrFailed() const { return m_warned; }

    void SetDescription(const wchar_t* text) { m_desc = text; }
    CString Description() const { return m_desc; }
    bool Started() const { return m_started; }
    void SetStarted(bool started) { m_started = started; }

    // A copy with its own content blocks and no progress window.
    CDynUpdate* Clone() const;

    // Starts the update: at once while a command runs, else a copy joins the
    // pending updates and "(DL_DynUpdate)" is queued to run the oldest.
    void UpDate(const wchar_t* description);
    // The run: the steps of the kind, then one restore point; false when an
    // error stopped it.
    bool UpdateImplent();
    // Runs and removes the oldest pending update; false when none waits.
    static bool RunPending();
    // The LISP function "DL_DynUpdate": RunPending, answering nil.
    static int LispRunPending();
    static int PendingCount();

    // After the road's broken chains changed: the listed files (their
    // project file types in `types`, in step) are renumbered from the old
    // chains to the new ones, after one restore point "修改断链定义" of their
    // old contents (with the files kept before, such as the old ".dl", and
    // the drawing backup). Types 12, 16, 17, 19, 20, 22 and missing files
    // are removed from both arrays first. With `refreshDrawings` the stake
    // labels, drawn profiles and cross-sections, frame titles and tables are
    // redone. True when there was nothing to do or every file was
    // converted; false when the restore point could not be made (no file
    // touched), a file could not be read or written, or a chain is missing.
    bool UpdateBrokenChain(CStringArray& files, AcArray<int>& types, bool refreshDrawings,
                           CBrokenChain* oldChains, CBrokenChain* newChains);

protected:
    void SetInit();
    static void AdjustValue(EDataType kind, const wchar_t* stakeCode, CDynUpdateContent& content);
    void CloseWaitDlg();
    void ShowUpdateRecord();
    void FreeFileUndoDataArray();

    // One step of another module by its module's file name and its export's
    // name, called as roadcore/frame/modulecalls.h declares it; false when
    // the module or the export is missing or the call threw.
    template <class Fn> bool DynUpdateFunction(const roadupdate::Step<Fn>& step);
    void RunSteps();
    bool SectionChain(bool designTableFirst);
    void LandChain();
    bool UpdateHdrAndEwkFile();
    bool UpdateEwkFile();
    bool UpdateZdmjFile();
    bool UpdateTransectView();
    bool UpdateSlopeLine();
    bool UpdateLandUseView();
    bool UpdateProfileView();
    bool UpdateHorzCurveTable();
    bool UpdateInterCurveTable();
    bool UpdateStakeCoordTable();
    bool UpdateRoadWidenTable();
    bool UpdateVertCurveTable();
    bool UpdateEwkTable();
    bool UpdateSubgradeEWKTable();
    bool UpdateSubgradeDsgnTable();
    bool UpdateSlopeAreaTable();
    bool UpdateSlopeWorksTable();
    bool UpdateLandUseTable();
    bool UpdateBCStakeTable();
    // Done by this library.
    // The profile ground from the cross-section ground (kind 17) and the
    // cross-sections' centre elevations from the profile ground (kind 12),
    // both within the update's stake ranges.
    bool UpdateBgzFile();
    bool UpdateBghnFile();
    bool UpdateStakeDimElevValue();
    bool UpdateStakeDim();
    // The road's structure labels on the plan, within the update's range.
    bool UpdateRoadDim();
    // The stake ranges of the road's drawing frames renumbered; always true.
    bool UpdateBorderStakeRange(CBrokenChain* oldChains, CBrokenChain* newChains);

private:
    EDataType m_kind = eNone;
    CString m_stakeCode;
    CDynUpdateContent m_content;
    Tarvel::CWaitDlg* m_wait = nullptr; // the progress window, owned
    CString m_tip;
    CString m_desc;
    CString m_dwgBackup;
    AcArray<CFileUndoData> m_files;
    CString m_logGroup;
    bool m_logged = false;
    bool m_warned = false;
    bool m_started = false;
};

#pragma GCC visibility pop
