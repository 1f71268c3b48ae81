// The table generators' base: one generator object per table kind and run.
// The table commands construct a kind with the road's stake code, fill the
// public settings, call DrawTable and destroy it. The base takes the style,
// selects the drawing frame, asks the kind for its rows, cuts them into
// tables and the tables into pages, and places the pages in model space, on
// one paper-space layout or on one layout per page; the kind supplies its
// rows, their count and the table entity of one page.
#pragma once
#pragma GCC visibility push(default)

#include "schedules/pages/tablepage.h"
#include "schedules/styles/tableitem.h"
#include "schedules/tablepub/layerinfo.h"

#include "roadcore/frame/bordermanager.h"
#include "roadcore/frame/stakedimtext.h"
#include "roadstore/brokenchain.h"

#include "base/guid.h"
#include "db/dbid.h"
#include "ge/acarray.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

class CTableStyle;

namespace schedules {
struct TableExportInput;
}

class CDrawTable {
public:
    // What a kind's data gathering gives.
    enum ErrorCode {
        Success = 0,     // rows gathered
        NoData = 1,      // nothing to tabulate, or given up (the kind told the user)
        FileMissing = 2, // the source file does not exist
        ReadError = 3,   // the source cannot be read or holds no usable row
        EmptyTable = 4   // the kind made no row (not a failure for an update)
    };

    // The settings' defaults, the drawing's scale (1:1000 gives 1.0), the
    // stake text settings and the road's broken chains for the stake code.
    explicit CDrawTable(const wchar_t* stakeCode = nullptr);
    // Not virtual: a generator is destroyed by its own type. Deletes the
    // default style.
    ~CDrawTable();
    CDrawTable(const CDrawTable&) = delete;
    CDrawTable& operator=(const CDrawTable&) = delete;

    // The run: the style (false without one), the frame for the drawing
    // modes, the kind's rows (false unless Success), the paging (false when
    // fewer than two rows fit a table), then the output of m_nDrawType
    // (false for a mode outside 0 to 4).
    virtual bool DrawTable();
    virtual ErrorCode GetDataArr() = 0;
    // Pages side by side from a picked point in the current space.
    virtual bool DrawInCurSpace();
    // Every page on the layout named after the kind.
    virtual bool DrawInSinglePaper();
    // One new layout per page, each page at its layout's origin.
    virtual bool DrawInMulPaper();
    // The table entity of one page with its upper left corner at the point.
    virtual AcDbObjectId DrawTableEnt(int page, const AcGePoint3d& point) = 0;
    // The office outputs: each runs the export dialog on the kind's rows
    // (FillOfficeBuffer's input) and is true when a document or workbook was
    // saved; a kind without a word writer saves nothing (false).
    virtual bool DrawWordTable();
    virtual bool DrawExcelTable();
    // Puts the kind's rows and options into the export's input before either
    // office output runs (nothing by default).
    virtual void FillOfficeBuffer(schedules::TableExportInput& input) {}
    virtual int GetDataCount() = 0;
    // Rows per table into m_nUnitDataCount; false when fewer than two fit.
    // A frame whose drawing area holds no data row takes the style's count
    // and says so on the command line.
    virtual bool CalcUnitDataCount();
    // Tables into m_nTblCount; false when CalcUnitDataCount fails.
    virtual bool CalcTblCount();
    virtual CString GetPaperName();
    // The library's style of m_styleId, else m_pDefStyle.
    virtual CTableStyle* GetStyle();
    virtual double GetTblEntWidth();
    virtual int GetTblCountInBorder();
    // The frame record of the page whose upper left corner is the point;
    // the default record without frames and for the office modes.
    virtual CBorderData GetBorderData(const AcGePoint3d& point);

    void SetStakeCode(const wchar_t* stakeCode);
    void SetInUpdate(bool inUpdate) { m_bInUpdate = inUpdate; }
    bool IsInUpdate() const { return m_bInUpdate; }
    // The continuous station of a stake text in the road's broken chain:
    // written numbers ("b1250.5", "K1250.5") and kilometre notation
    // ("K1+200", "bK1+200.5" is 1200, 1200.5 in their chain); 0 for text
    // that is no stake.
    double RealStake(const CString& text) const;
    // Whether the stake, written with its broken chain, lies within the
    // drawing's precision step of a whole kilometre (on either side).
    bool JustifyStakeIsKm(double stake) const;
    // The station as a table writes it: in its broken chain, by
    // m_StakeDimSet with its kilometre (DL::StakeToFullDimStr).
    CString WrittenStakeText(double station) const;

    GUID m_id{};
    int m_nDrawType = 0;
    BorderType m_nBorderType = A3;
    GUID m_styleId{};
    CTableStyle* m_pDefStyle = nullptr;
    int m_bDrawBorder = 0;
    double m_dScale = 1.0;
    int m_nDataPrec = 3;
    bool m_bShowMsg = true;
    double m_dStartStake = 0.0;
    double m_dEndStake = 0.0;
    AcGeDoubleArray m_stakeArr;
    CString m_strRoadName;
    CString m_strPrjName;
    CString m_strStakeCode;
    CString m_strFilePath;
    int m_nGetDataType = 0;
    CBrokenChain m_BrokenChain;
    CStakeDimBaseSet m_StakeDimSet;
    CString m_strOwnerName;
    bool m_bInUpdate = false;
    TableType m_nTableType = static_cast<TableType>(17);
    int m_nTblCount = 0;
    int m_nUnitDataCount = 0;
    CBorderManager m_BorderManager;
    CBorderSet m_BorderSet;
    int m_nPageCount = 0;

protected:
    // Whether m_strFilePath, made absolute, names an existing file.
    bool DataFileExists() const;
    // The placement of modes 0 to 2 (model space made current for mode 0),
    // the run's entities made one group.
    bool PlacePages();
    // The identity the page entities get (the per-side kinds: their side's).
    virtual GUID PageId() const { return m_id; }
    // The point prompt of DrawInCurSpace, in world coordinates; false when
    // the user gives none.
    bool PickFirstCorner(AcGePoint3d& point);
    // How far the next page lies to the right.
    double PageStep();
    // Draws page `page` at the point and keeps its entity for the run's
    // group; false when making it throws ("未知错误！" on the command line)
    // or makes no page that shows a table (the page named).
    bool DrawPageOfRun(int page, const AcGePoint3d& point);
    // The next new layout "<base><n>": n one more than the largest number
    // that follows the base in a layout's name (a rest that is no number
    // counts as 0).
    static CString NextLayoutName(const CString& base);

    // The page entity of a kind: a copy of the style in use as the kind's
    // style class, the settings every page takes (FillPageEntity), the
    // kind's rows and settings (`fill`), then added to the working drawing
    // and closed. The null id, nothing made, without a style or when the
    // page would show no table.
    template <class Entity, class Style, class Fill>
    AcDbObjectId MakePageEntity(int page, const AcGePoint3d& point, const Fill& fill, bool withStyleId = true,
                                bool withRoadFiles = true) {
        CTableStyle* style = GetStyle();
        if (style == nullptr) return AcDbObjectId();
        auto* entity = new Entity;
        entity->SetDefStyle(new Style(*style), true);
        FillPageEntity(*entity, page, point, withStyleId, withRoadFiles);
        fill(*entity);
        if (entity->TablesOnPage() == 0) {
            delete entity;
            return AcDbObjectId();
        }
        return AddPageEntity(entity);
    }
    // Style id (unless not `withStyleId`), owner, position, frame switch and
    // record, page and page count, identity, stake code, project and source
    // file (unless not `withRoadFiles`), one space for modes 0 and 1, scale.
    void FillPageEntity(CBaseTableEntity& entity, int page, const AcGePoint3d& point, bool withStyleId,
                        bool withRoadFiles);
    // Adds the page to the working drawing's current space, closes and
    // deletes it; its id (null when it could not be added).
    static AcDbObjectId AddPageEntity(CBaseTableEntity* entity);
    // The page's stake range: the smallest and the largest of m_stakeArr
    // (the stakes of the table's rows); 0 to 0 without stakes.
    void SetRangeOfStakes(CBaseTableEntity& entity) const;

    // Whether the run has printed the small-frame message already.
    bool m_bToldSmallFrame = false;
    // The entities the run drew, grouped at its end.
    AcDbObjectIdArray m_runEntities;
};

// The generators of the earthwork tables, whose rows fall into kilometre
// runs that a table never crosses.
class CDrawKmRunTable : public CDrawTable {
public:
    using CDrawTable::CDrawTable;
    // One row less per table for the kilometre subtotal when frames are
    // drawn with kilometre subtotals; false unless more than one is left.
    bool CalcUnitDataCount() override;
    // The tables of each run counted apart; false when the runs fail or no
    // table results.
    bool CalcTblCount() override;
    // The runs (first and last row of each, appended).
    virtual bool CalcSeperateArr(AcArray<int>& firsts, AcArray<int>& lasts) = 0;

    // Kilometre subtotals: the rows are paged by kilometre runs.
    bool m_bIsKm = false;

protected:
    // The runs of rows with kilometre flags: one run of all rows without
    // m_bIsKm; with it every flagged row ends a run and, unless it is the
    // last row, begins the next. False when the lists differ in length or
    // are empty.
    template <class Rows>
    bool KilometreRuns(const Rows& rows, AcArray<int>& firsts, AcArray<int>& lasts) const {
        const int n = static_cast<int>(rows.GetSize());
        firsts.append(0);
        if (!m_bIsKm) {
            lasts.append(n - 1);
            return true;
        }
        for (int i = 0; i < n; ++i) {
            if (rows[i].m_kmFlag != 1) continue;
            lasts.append(i);
            if (i != n - 1) firsts.append(i);
        }
        return firsts.length() == lasts.length() && !lasts.isEmpty();
    }
};

// The generators of the tables drawn once per side of the road: every
// left-side page, then every right-side page (in model space a second row
// under the first left page; on layouts named "左侧…" and "右侧…").
class CDrawSepLeftRightTable : public CDrawTable {
public:
    // Left side first; a new identity for each side.
    explicit CDrawSepLeftRightTable(const wchar_t* stakeCode = nullptr);
    void SetIsLeft(bool left) { m_bIsLeft = left; }
    bool DrawInCurSpace() override;
    bool DrawInMulPaper() override;

    bool m_bIsLeft = true;
    GUID m_leftId{};
    GUID m_rightId{};

protected:
    GUID PageId() const override { return m_bIsLeft ? m_leftId : m_rightId; }
    // The pages of DrawInCurSpace from the point, which is left where a
    // next page would go.
    bool PlaceSidesFrom(AcGePoint3d& point);
    // The start of a kind's gathering from the earthwork results: both
    // sides' stake lists and rows emptied; FileMissing without the data
    // file, ReadError without results, else Success.
    template <class Rows, class Results>
    ErrorCode BeginSides(AcGeDoubleArray& leftStakes, AcGeDoubleArray& rightStakes, Rows& leftRows, Rows& rightRows,
                         const Results& results) const {
        leftStakes.setLogicalLength(0);
        rightStakes.setLogicalLength(0);
        leftRows.RemoveAll();
        rightRows.RemoveAll();
        if (!DataFileExists()) return FileMissing;
        return results.IsEmpty() ? ReadError : Success;
    }
};

#pragma GCC visibility pop
