// The slope area table ("边坡面积表", table type 7; title "边坡工程量统计表"
// after "左侧" or "右侧"): for one side of the road, one stake a record in
// two half-height rows with its fill and cut slope lengths; the distance,
// the average lengths and the slope areas of the stretch that ends at a
// stake stand between it and the record before. Every table ends with
// "本页小计", the last with "合     计". CSlopeAreaTblEnt is the page,
// CSlopeAreaTblData keeps the rows in "VORL_TBL", CSlopeAreaItem is its
// column item, CSlopeAreaTableStyle the default style.
//
// Page record after the base's: version 2, IsLeft, IsProjection (from
// version 2). Data object record: version 1, the count, eight texts a row.
#pragma once
#pragma GCC visibility push(default)

#include "schedules/kinds/textrows.h"
#include "schedules/pages/tablepage.h"

class CTableEntity;

// A row: 0 stake, 1 distance from the previous stake, 2 and 3 fill and cut
// slope length here, 4 and 5 their averages with the previous stake, 6 and
// 7 the fill and cut slope areas of the stretch (empty on the first row).
namespace schedules {
struct SLOPEAREA_STRUCT {
    static constexpr int kTexts = 8;
    CString m_text[kTexts];
};
} // namespace schedules
using schedules::SLOPEAREA_STRUCT;
using SlopeAreaArray = schedules::kinds::RowArray<SLOPEAREA_STRUCT>;

class CSlopeAreaTblData : public schedules::kinds::CTextRowsData<CSlopeAreaTblData, SLOPEAREA_STRUCT> {
public:
    ACRX_DECLARE_MEMBERS(CSlopeAreaTblData);
    static constexpr Adesk::UInt32 kCurrentVersion = 1;

    virtual Acad::ErrorStatus SetData(const SlopeAreaArray& rows);
    // Appends the rows.
    virtual void GetData(SlopeAreaArray& rows) const;
};

class CSlopeAreaItem : public CTableItem {
    DECLARE_DYNCREATE(CSlopeAreaItem)

public:
    // Types 0 to 10, each 18 wide.
    explicit CSlopeAreaItem(int dataType = 0);
    void CopyFrom(const CTableItem* source) override;
    CString GetStringByDataType(int type, bool header) const override;
    // Only the empty column (0) and the remarks (10) keep their merge flag.
    void AdjustMergeCol() override;
};

class CSlopeAreaTableStyle : public schedules::kinds::CKindStyle<kSlopeAreaTable> {
public:
    using CKindStyle::CKindStyle;
    CSlopeAreaTableStyle();
    ~CSlopeAreaTableStyle() override;
};

class CSlopeAreaTblEnt : public CBaseTableEntity {
    DECLARE_DYNCREATE(CSlopeAreaTblEnt)

public:
    static constexpr Adesk::UInt32 kCurrentVersion = 2;

    CSlopeAreaTblEnt();
    ~CSlopeAreaTblEnt() override;

    CString AppName() const override;
    CString SubEntityAppName() const override;
    static CString GetAppName();
    static CString GetFullAppName();

    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    // False without rows or when the rows and the stake list differ in
    // number.
    bool DrawTableEnt(Tarvel::CStreamAcad* stream, int table, int perTable, const AcGePoint3d& at) override;
    CString GetStkRange(int first, int last) override;
    int GetDataCount() override { return static_cast<int>(m_rows.GetSize()); }
    // The side, then the style's title; empty without a style.
    CString GetTitle() override;
    AcDbObjectId CreateAddedTable(AcGePoint3d position, int page) override;

    virtual Acad::ErrorStatus SetData(const SlopeAreaArray& rows);
    virtual void GetData(SlopeAreaArray& rows) const;
    Acad::ErrorStatus SetIsLeft(bool left);
    bool GetIsLeft() const { return m_isLeft; }
    Acad::ErrorStatus SetIsProjection(bool projected);
    bool GetIsProjection() const { return m_isProjection; }

    // The distances (field 1) and the fill and cut areas (fields 6 and 7)
    // of the stretches ending at rows first + 1 to last, with those
    // decimals and their trailing zeros; the other fields empty. False,
    // `sum` untouched, unless 0 <= first <= last < count.
    static bool SumIntervals(const SlopeAreaArray& rows, int first, int last, int decimals, SLOPEAREA_STRUCT& sum);

protected:
    // The label in the stake column, the areas in the area columns.
    void WriteSumData(const wchar_t* label, CTableEntity* table, int row, const SLOPEAREA_STRUCT& sum);

private:
    SlopeAreaArray m_rows;
    bool m_isLeft = true;
    bool m_isProjection = false;
};

#pragma GCC visibility pop
