// The generator of the slope-protection works table ("护坡工程量表", table
// type 8), one table per side of the road for one set of protection
// settings: one row a station of the road's earthwork results within the
// settings' range cut to the table's, with the protected length since the
// row before and the quantities of up to eight materials. The settings
// divide a slope by height into bands, each with a protection type whose
// materials are quantities per square metre; the slope length in each band
// at the stations gives the band's area between them by the
// average-end-area rule. Where the range begins or ends between two
// stations the segment is cut there.
#pragma once
#pragma GCC visibility push(default)

#include "schedules/generators/drawtable.h"
#include "schedules/kinds/slopeworkstable.h"

#include "roadstore/ewkfile.h"

#include <vector>

class CDrawSlopeWorksTable : public CDrawSepLeftRightTable {
public:
    // One segment of one side: its stations and the table's material
    // columns with the quantities gathered on it.
    struct TableUnit {
        double m_startStake = 0.0;
        double m_endStake = 0.0;
        CString m_text;
        std::vector<HuPoCaiLiao> m_materials;
    };
    using TableUnits = std::vector<TableUnit>;

    // The smallest quantity, area or sum the table counts.
    static constexpr double kLeastQuantity = 0.001;

    explicit CDrawSlopeWorksTable(const wchar_t* stakeCode = nullptr);

    void SetBasePt(const AcGePoint3d& point) { m_ptNext = point; }
    AcGePoint3d GetNextPt() const { return m_ptNext; }
    // Both sides' rows: FileMissing without the data file, ReadError without
    // results, NoData when the ranges do not meet or (with "桩号数为0,
    // 不绘制!" when messages are on) a side has no row.
    ErrorCode GetDataArr() override;
    int GetDataCount() override {
        return static_cast<int>((m_bIsLeft ? m_arrLeftRow : m_arrRightRow).GetSize());
    }
    AcDbObjectId DrawTableEnt(int page, const AcGePoint3d& point) override;
    // The rows into the export's input, for either output.
    void FillOfficeBuffer(schedules::TableExportInput& input) override;
    // The sides' pages from m_ptNext (picked first with m_bPickPoint), whose
    // X is then where a next table would start.
    bool DrawInCurSpace() override;
    // Lengths and quantities of rows first + 1 to last; a sum below
    // kLeastQuantity is empty. False, `total` untouched, unless
    // 0 <= first <= last < count.
    static bool GetSumData(const SlopeWorksArray& rows, int first, int last, int precision, SLOPEWORKS_STRUCT& total);
    // The quantity of the seventh material as shown: a whole number (within
    // kLeastQuantity) stays, any other rounds up.
    static double WholeQuantity(double quantity);

    AcGePoint3d m_ptNext;
    HDM::CEwkDataArray m_arrEwk;
    AcGeDoubleArray m_arrLeftStake;
    AcGeDoubleArray m_arrRightStake;
    SlopeWorksArray m_arrLeftRow;
    SlopeWorksArray m_arrRightRow;
    fhDlgData m_FhData;
    CMaterialName m_strMaterialTitle;
    bool m_bPickPoint = true;

protected:
    ErrorCode GetData();

private:
    // The material columns: every material of the types, in the order the
    // types and their lists first name it, one a name and unit; "name\n(unit)"
    // heads each of the first eight, the others are named on the command
    // line and left out.
    void GetTitles(const FHTypeArray& types);
    // The column of the material's name and unit; -1 without one.
    int ColumnOf(const HuPoCaiLiao& material) const;
    // Both sides' segments from start to end; false without results or when
    // they lie wholly outside.
    bool GetDataFormEwk(double start, double end, TableUnits& left, TableUnits& right) const;
    // The segments of both sides cut at x between two stations (from x at
    // the range start, to x at its end); false on a station or outside.
    bool InterpolationGetOneUnit(double x, bool atStart, TableUnit& left, TableUnit& right) const;
    bool For_InterpolationGetOneUnit(const HDM::CEwkData& a, const HDM::CEwkData& b, double x, bool left,
                                     bool atStart, TableUnit& unit) const;
    bool For_GetDataFormEwk(const HDM::CEwkData& a, const HDM::CEwkData& b, bool left, TableUnit& unit) const;
    // The area of the band lo to hi between a and b; false when a valid
    // result's side has no elements.
    static bool GetAreaByPg(const HDM::CEwkData& a, const HDM::CEwkData& b, double lo, double hi, bool left,
                            double& area);
    // The slope length of the elements within the heights lo to hi from the
    // road edge; false without elements.
    static bool For_GetAreaByPg(const HDM::CEwkDMDataArray& elements, double lo, double hi, double& length);
    void GetDrawData(const TableUnits& segments, bool left);
    SLOPEWORKS_STRUCT convertOneData(const TableUnit& segment, bool start) const;
    // The material columns with nothing gathered.
    TableUnit EmptyUnit(double start, double end) const;
    // Adds area × each of the type's quantities to its material's column.
    void AddQuantities(const FHType& type, double area, TableUnit& unit) const;

    std::vector<HuPoCaiLiao> m_columns;
};

#pragma GCC visibility pop
