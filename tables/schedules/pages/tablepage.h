// CBaseTableEntity: one page of one schedule, the base of the table kinds.
// A page is a civil entity wrapper of draw kind 3: what Draw gives becomes
// ordinary drawing entities kept with it. It holds its position, frame
// record, own style copy, page number and count, draw scale, the road's
// stake code and stake range and one stake per data record; the rows belong
// to the kind and live once per schedule in the dictionary "VORL_TBL" of the
// page's drawing under the data id (see UpdateRcd).
//
// Paging: n records per table (CalcUnitDataCount), tables side by side in a
// frame (GetTblCountInBorder), pages of that many tables. Two-row kinds
// (earthwork, land use, slope areas and works, subgrade earthwork, vertical
// curves, control points) give each record two table rows and repeat the
// last record of a table as the first of the next.
//
// Filing, after the wrapper's own fields: version 3, table type, frame flag,
// position, total and current page, the frame record, one-space flag, draw
// scale, data id and style id as texts, text style, file path, stake code,
// project name, owner name (from version 2), start and end stake, the stake
// array and the page's style. A newer version fails with eMakeMeProxy.
#pragma once
#pragma GCC visibility push(default)

#include "schedules/styles/tablestyle.h"
#include "schedules/tableentity/tbldata.h"
#include "schedules/tablepub/layerinfo.h"

#include "dbframe/wrapper.h"

#include "ge/acarray.h"

class CTableEntity;
class AcDbDatabase;
struct CDynUpdateStakeRange;

class CBaseTableEntity : public Tarvel::CCivilEntity {
    DECLARE_DYNCREATE(CBaseTableEntity)

public:
    static constexpr Adesk::UInt32 kCurrentVersion = 3;
    // Selection markers of the page's parts.
    static constexpr int kTableMarker = 0x1000; // + the table's slot in the frame
    static constexpr int kTitleMarker = 1, kUnderLineMarker = 2, kFrameMarker = 3, kPageTextMarker = 4;

    CBaseTableEntity();
    ~CBaseTableEntity() override;

    CString AppName() const override;
    CString SubEntityAppName() const override;
    static CString GetAppName();
    static CString GetFullAppName();

    // Nothing without a style; with an explode stream the page is one group.
    Acad::ErrorStatus Draw(Tarvel::CStreamAcad* stream) override;
    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    // One grip at the position; moving it translates the page.
    Acad::ErrorStatus GetGripPoints(AcGePoint3dArray& points, AcDbIntArray& snapModes,
                                    AcDbIntArray& geomIds) override;
    Acad::ErrorStatus MoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
    // The page moves its position and frame record with the wrapper.
    Acad::ErrorStatus TransformBy(const AcGeMatrix3d& xform) override;
    // A page gives no transformed copy: eNotApplicable.
    Acad::ErrorStatus GetTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& copy) override;
    EntityDrawType GetEntityDrawType() const override { return kEntitySet; }

    virtual Acad::ErrorStatus SetPosPt(const AcGePoint3d& point);
    virtual AcGePoint3d GetPosPt() const { return m_position; }
    virtual Acad::ErrorStatus SetTableType(TableType type);
    virtual TableType GetTableType() const { return m_tableType; }
    virtual Acad::ErrorStatus SetBorderData(const CBorderData& data);
    virtual CBorderData GetBorderData() const { return m_border; }
    virtual Acad::ErrorStatus SetStyleId(const GUID& id);
    virtual GUID GetStyleId() const { return m_styleId; }
    virtual bool GetIsByFile() const { return true; }
    virtual Acad::ErrorStatus SetDrawBorder(bool draw);
    virtual bool GetDrawBorder() const { return m_drawBorder; }
    virtual Acad::ErrorStatus SetCurPage(int page);
    virtual int GetCurPage() const { return m_curPage; }
    virtual Acad::ErrorStatus SetTotalPage(int pages);
    virtual int GetTotalPage() const { return m_totalPages; }
    virtual Acad::ErrorStatus SetInOneSpace(bool one);
    virtual bool GetInOneSpace() const { return m_inOneSpace; }
    virtual Acad::ErrorStatus SetDrawScale(double scale);
    virtual double GetDrawScale() const { return m_drawScale; }

    // The position and the frame record.
    virtual Acad::ErrorStatus transformBy(const AcGeMatrix3d& xform);

    // One table of the page at the insertion point (its top left); the
    // base draws nothing and answers true.
    virtual bool DrawTableEnt(Tarvel::CStreamAcad* stream, int table, int perTable, const AcGePoint3d& at);
    // The page numbers ("第 %d 页", "共 %d 页") at the frame's points.
    virtual void DrawPage(Tarvel::CStreamAcad* stream);
    // A non-empty text at the frame's stake-range point.
    virtual void DrawStkRange(Tarvel::CStreamAcad* stream, const CString& text);
    // The stake range of records first to last; empty here.
    virtual CString GetStkRange(int first, int last);
    // The title (and its underline) centred at the point.
    virtual void DrawTitle(Tarvel::CStreamAcad* stream, const AcGePoint3d& centre);
    // Data records of the kind; 0 here.
    virtual int GetDataCount();
    // Records per table: with a frame, the data rows the drawing area
    // holds below the header, or the style's row count when it holds not
    // even one; without a frame the style's row count. False unless at
    // least two.
    virtual bool CalcUnitDataCount(int& perTable);
    // Tables of the schedule; false when CalcUnitDataCount fails.
    virtual bool CalcTblCount(int& tables);
    // The tables this page shows (its frame's share of the schedule's
    // tables, one without a frame); 0 for a page past the schedule's last
    // table or without a style.
    int TablesOnPage();
    CTableStyle* GetStyle() const { return m_style; }
    // The root item's width times the draw scale (0 without a style).
    virtual double GetTblEntWidth();
    // Tables side by side in one frame (1 without a frame).
    virtual int GetTblCountInBorder();
    // 2 for the two-row kinds, else 1.
    virtual int GetOneDataRows();
    // Header rows plus the data rows of the table.
    virtual int GetTableRows(int table, int perTable);
    // Row heights, lines, margins, text heights, the header cells and the
    // columns from the style; nothing without a style.
    virtual void ModifyTblEntByStyle(CTableEntity* table, int rows, int columns);
    // The text with every "°" replaced by "%%d".
    virtual CString CADAngleStr(const CString& text);
    // The records of table t; false when there is no table t.
    virtual bool GetTableItemRange(int table, int& first, int& last);
    virtual CString GetTitle();
    virtual CString GetItemName(CTableItem* item, int columnOffset);
    // A further page of this schedule at the position; the null id here.
    virtual AcDbObjectId CreateAddedTable(AcGePoint3d position, int page);
    // Adds the page to this page's drawing (the working one while it has
    // none) and closes it; its id, null when there is none or it failed.
    virtual AcDbObjectId AddToThisSpaceAndClose(CBaseTableEntity* page);
    virtual bool ReGetData() { return true; }
    // The records a dynamic update changed, as (first, last) pairs: each
    // run of consecutive records whose stake lies in the range, or all
    // records when the range is not restricted. True when any.
    virtual bool GetInternelArea(const CDynUpdateStakeRange& range, CUIntArray& pairs);
    // RerefshShow when ReGetData agrees.
    virtual bool Invalidate();
    // Recounts the pages, adds the further pages the rows now need when
    // this is the last page (their ids appended to `added`), then rebuilds
    // this page's entities or erases them when no table is left for it.
    virtual void RerefshShow(AcDbObjectIdArray* added);

    // The page's own style (the old one deleted): the given one, else with
    // `create` the type's default style.
    void SetDefStyle(CTableStyle* style, bool create);
    CTableStyle* GetDefStyle() const { return m_style; }
    AcDbObjectId TextStyleId() const { return m_textStyle; }
    void SetTextStyleId(AcDbObjectId style) { m_textStyle = style; }
    void SetStakeCode(const wchar_t* code) { m_stakeCode = code; }
    CString StakeCode() const { return m_stakeCode; }
    void SetFilePath(const wchar_t* path) { m_filePath = path; }
    CString GetFilePath() const { return m_filePath; }
    // The file path made absolute against the current project.
    CString GetAbsFilePath() const;
    void SetPrjName(const wchar_t* name) { m_projectName = name; }
    CString PrjName() const { return m_projectName; }
    void SetId(const GUID& id) { m_dataId = id; }
    GUID GetId() const { return m_dataId; }
    void SetOwnerName(const wchar_t* name) { m_ownerName = name; }
    CString GetOwnerName() const { return m_ownerName; }
    void SetStartStake(double stake) { m_startStake = stake; }
    double GetStartStake() const { return m_startStake; }
    void SetEndStake(double stake) { m_endStake = stake; }
    double GetEndStake() const { return m_endStake; }
    void SetStakeArr(const AcGeDoubleArray& stakes) { m_stakes = stakes; }
    // Appends the stakes.
    void GetStakeArr(AcGeDoubleArray& stakes) const { stakes.append(m_stakes); }
    // The pairs clipped to the records of table t, relative to its first
    // record; false when the table has none or nothing is left.
    bool GetShowStake(const CUIntArray& pairs, int table, int perTable, CUIntArray& out);
    // Two corners (top left, bottom right) of every changed run of records
    // in every table of this page, as drawn; false without a style or
    // without changed records.
    bool GetHighLightArea(const CDynUpdateStakeRange& range, AcGePoint3dArray& corners);

    static Acad::ErrorStatus ReadString(AcDbDwgFiler* filer, CString& text);
    // Int32 count, then the strings; emptied first; stops at the first error.
    static Acad::ErrorStatus ReadStringArray(AcDbDwgFiler* filer, CStringArray& texts);
    static Acad::ErrorStatus WriteStringArray(AcDbDwgFiler* filer, const CStringArray& texts);

    // The rows of a schedule in "VORL_TBL" of the drawing (null: the
    // working one). UpdateRcd stores a copy under the key (dictionary and
    // entry made when missing); GetFormRcd copies the entry's rows into
    // `out`; both answer eWrongObjectType when the data object refuses the
    // copy. EraseRcd removes the entry (eOk when the key is not there; the
    // lookup's failure without the dictionary).
    static Acad::ErrorStatus UpdateRcd(const wchar_t* key, const CTblDataObject* data, AcDbDatabase* db = nullptr);
    static Acad::ErrorStatus GetFormRcd(const wchar_t* key, CTblDataObject* out, AcDbDatabase* db = nullptr);
    static Acad::ErrorStatus EraseRcd(const wchar_t* key, AcDbDatabase* db = nullptr);

    // Records per table for a style on a frame (none: no frame) at a draw
    // scale, by the rule of CalcUnitDataCount; `styleRows` tells whether
    // the drawing area held no data row, so the style's count was taken.
    static bool UnitDataCount(const CTableStyle& style, const CBorderData* frame, double scale, int& perTable,
                              bool* styleRows = nullptr);
    static bool IsTwoRowKind(TableType type);

protected:
    // What the kinds' filing shares: the kind's rows to and from the
    // schedule's entry in the page's drawing.
    void StoreRows(const CTblDataObject& rows, AcDbDwgFiler* filer) const;
    bool LoadRows(CTblDataObject& rows, AcDbDwgFiler* filer) const;
    AcDbDatabase* PageDatabase(AcDbDwgFiler* filer) const;
    // The settings every further page takes from this one: style copy (made
    // by the kind), style id, position (the frame moved with it), frame
    // flag, page, page count, one-space flag, scale, data id, stake code,
    // project name, owner name, file path, stake range and stake list.
    void CopyPageSettings(CBaseTableEntity& page, const AcGePoint3d& position, int pageIndex) const;
    CString DataKey() const;

private:
    struct Layout; // the tables of this page in the frame
    bool PageLayout(Layout& layout);

    AcGePoint3d m_position;
    TableType m_tableType = kNoTableKind;
    bool m_drawBorder = true;
    GUID m_styleId{};
    CTableStyle* m_style = nullptr;
    AcDbObjectId m_textStyle;
    int m_totalPages = 0;
    int m_curPage = 0;
    CBorderData m_border;
    GUID m_pageKey{};
    bool m_inOneSpace = true;
    double m_drawScale = 1.0;
    CString m_projectName;
    CString m_stakeCode;
    CString m_filePath;
    double m_startStake = 0.0;
    double m_endStake = 0.0;
    AcGeDoubleArray m_stakes;
    GUID m_dataId{};
    CString m_ownerName = L"MODEL";
};

#pragma GCC visibility pop
