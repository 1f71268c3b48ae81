// The slope-protection works table ("护坡工程量表", table type 8; title
// "边坡防护工程量表" after "左侧" or "右侧"): for one side of the road, the
// stakes bounding the protected segments, one a record in two half-height
// rows; the length and up to eight material quantities of the segment that
// ends at a stake stand between it and the record before. A caption above
// every table names the protection types by slope height ("防护类型: 0-8
// 草皮 ..."); every table ends with "本页小计", the last with "合      计";
// the material columns are headed by the schedule's material names.
//
// FHType and fhDlgData are the protection settings (also the protection
// dialog's and the generator's), HuPoCaiLiao a material of a type,
// CMaterialName the eight column headers. CSlopeWorksTblEnt is the page,
// CSlopeWorkTblData keeps rows, settings and names in "VORL_TBL",
// CSlopeWorksItem is its column item, CSlopeWorksTableStyle the default
// style.
//
// Page record after the base's: version 1, IsLeft. Data object record:
// version 2, the eight names, the settings' stake range, the types (lower
// and upper height, name, the materials: name, second text and quantity; a
// version 1 record holds the quantity alone), the count and ten texts a row.
#pragma once
#pragma GCC visibility push(default)

#include "schedules/kinds/textrows.h"
#include "schedules/pages/tablepage.h"

#include "mfc/object.h"

class CTableEntity;

// One material of a protection type: its name, the second text shown in
// parentheses under it, the quantity per square metre of protected slope.
struct HuPoCaiLiao {
    CString m_name;
    CString m_note;
    double m_quantity = 0.0;
};
using HuPoCaiLiaoArray = CArray<HuPoCaiLiao, const HuPoCaiLiao&>;

// One protection type, for slopes from the lower to the upper height.
class FHType : public CObject {
    DECLARE_DYNCREATE(FHType)

public:
    FHType() = default;
    FHType(const FHType& other);
    FHType& operator=(const FHType& other);
    ~FHType() override = default;

    CString m_name = L"草皮";
    double m_lower = 0.0;
    double m_upper = 0.0;
    HuPoCaiLiaoArray m_materials;

private:
    void ForOne(const FHType& other);
};
using FHTypeArray = CArray<FHType, const FHType&>;

// The protection settings of a schedule: the stake range they were made
// for and the types.
class fhDlgData : public CObject {
    DECLARE_DYNCREATE(fhDlgData)

public:
    fhDlgData() = default;
    fhDlgData(const fhDlgData& other);
    fhDlgData& operator=(const fhDlgData& other);
    ~fhDlgData() override = default;

    double m_startStake = 0.0;
    double m_endStake = 0.0;
    FHTypeArray m_types;

private:
    void ForOne(const fhDlgData& other);
};

// The header texts of material columns 1 to 8.
struct CMaterialName {
    static constexpr int kNames = 8;
    CString m_name[kNames];
};

// A row: 0 stake, 1 the length of the segment ending here, 2 to 9 the
// quantities of materials 1 to 8 on it (empty when zero).
namespace schedules {
struct SLOPEWORKS_STRUCT {
    static constexpr int kTexts = 10;
    CString m_text[kTexts];
};
} // namespace schedules
using schedules::SLOPEWORKS_STRUCT;
using SlopeWorksArray = schedules::kinds::RowArray<SLOPEWORKS_STRUCT>;

class CSlopeWorkTblData : public CTblDataObject {
public:
    ACRX_DECLARE_MEMBERS(CSlopeWorkTblData);
    static constexpr Adesk::UInt32 kCurrentVersion = 2;

    CSlopeWorkTblData() = default;
    CSlopeWorkTblData(const CSlopeWorkTblData& other);
    CSlopeWorkTblData& operator=(const CSlopeWorkTblData& other);

    Acad::ErrorStatus SetData(const SlopeWorksArray& rows);
    // Appends the rows.
    void GetData(SlopeWorksArray& rows) const;
    Acad::ErrorStatus SetFhData(const fhDlgData& settings);
    const fhDlgData& GetFhData() const { return m_settings; }
    Acad::ErrorStatus SetMaterialName(const CMaterialName& names);
    const CMaterialName& GetMaterialName() const { return m_names; }

    // False for no source or one of another class.
    bool CopyData(const CTblDataObject* source) override;
    CTblDataObject* CreateNew() const override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;

private:
    SlopeWorksArray m_rows;
    fhDlgData m_settings;
    CMaterialName m_names;
};

class CSlopeWorksItem : public CTableItem {
    DECLARE_DYNCREATE(CSlopeWorksItem)

public:
    // Types 0 to 12, each 17.5 wide.
    explicit CSlopeWorksItem(int dataType = 0);
    void CopyFrom(const CTableItem* source) override;
    CString GetStringByDataType(int type, bool header) const override;
    // Only the empty column (0) and the remarks (12) keep their merge flag.
    void AdjustMergeCol() override;
};

class CSlopeWorksTableStyle : public schedules::kinds::CKindStyle<kSlopeWorksTable> {
public:
    using CKindStyle::CKindStyle;
    CSlopeWorksTableStyle();
    ~CSlopeWorksTableStyle() override;
};

class CSlopeWorksTblEnt : public CBaseTableEntity {
    DECLARE_DYNCREATE(CSlopeWorksTblEnt)

public:
    static constexpr Adesk::UInt32 kCurrentVersion = 1;

    CSlopeWorksTblEnt();
    ~CSlopeWorksTblEnt() override;

    CString AppName() const override;
    CString SubEntityAppName() const override;
    static CString GetAppName();
    static CString GetFullAppName();

    Acad::ErrorStatus DwgInFields(AcDbDwgFiler* filer) override;
    Acad::ErrorStatus DwgOutFields(AcDbDwgFiler* filer) const override;
    // The caption, then the table; false without a style, columns or rows.
    bool DrawTableEnt(Tarvel::CStreamAcad* stream, int table, int perTable, const AcGePoint3d& at) override;
    CString GetStkRange(int first, int last) override;
    int GetDataCount() override { return static_cast<int>(m_rows.GetSize()); }
    // The side, then the style's title; empty without a style.
    CString GetTitle() override;
    // The material columns (types 4 to 11) show the schedule's names.
    CString GetItemName(CTableItem* item, int columnOffset) override;
    AcDbObjectId CreateAddedTable(AcGePoint3d position, int page) override;

    virtual Acad::ErrorStatus SetData(const SlopeWorksArray& rows);
    virtual void GetData(SlopeWorksArray& rows) const;
    Acad::ErrorStatus SetIsLeft(bool left);
    bool GetIsLeft() const { return m_isLeft; }
    Acad::ErrorStatus SetFhData(const fhDlgData& settings);
    const fhDlgData& GetFhData() const { return m_settings; }
    Acad::ErrorStatus SetMaterialName(const CMaterialName& names);
    const CMaterialName& GetMaterialName() const { return m_names; }

    // "防护类型:" and " lower-upper name" for every protection type, the
    // heights with those decimals and no trailing zeros.
    static CString ProtectionCaption(const fhDlgData& settings, int decimals);
    // The lengths and quantities (fields 1 to 9) of the segments ending at
    // rows first + 1 to last, with those decimals and no trailing zeros, a
    // sum below 0.001 empty. False, `sum` untouched, unless 0 <= first <=
    // last < count.
    static bool SumSegments(const SlopeWorksArray& rows, int first, int last, int decimals, SLOPEWORKS_STRUCT& sum);

protected:
    // The label in the stake column, the sums in the length and material
    // columns.
    void WriteSumData(const wchar_t* label, CTableEntity* table, int row, const SLOPEWORKS_STRUCT& sum);

private:
    bool m_isLeft = true;
    SlopeWorksArray m_rows;
    fhDlgData m_settings;
    CMaterialName m_names;
};

#pragma GCC visibility pop
