// The updaters: one run over the drawn tables of a kind, the kinds told
// apart by their traits (entity and generator classes, the file test, the
// generator's settings from the table, the rows written back).
#include "scheduleui/update/tableupdater.h"

#include "schedules/generators/bcstakegen.h"
#include "schedules/generators/ewkgen.h"
#include "schedules/generators/hcurvegen.h"
#include "schedules/generators/intercurvegen.h"
#include "schedules/generators/landstkgen.h"
#include "schedules/generators/slopeareagen.h"
#include "schedules/generators/slopeworksgen.h"
#include "schedules/generators/stkcoordgen.h"
#include "schedules/generators/subgradeewkgen.h"
#include "schedules/generators/subgradegen.h"
#include "schedules/generators/vcurvegen.h"
#include "schedules/generators/widengen.h"
#include "schedules/styles/tablestyle.h"
#include "schedules/tablepub/tablepub.h"

#include "scheduleui/creation/subgradetbldlg.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/model/roadstake.h"
#include "roadcore/update/dynupdate.h"
#include "roadstore/ewkfile.h"
#include "roadstore/projmanager.h"

#include "dbframe/wrapperstore.h"

#include "makerlibs/corelib.h"

#include "base/guid.h"
#include "ed/aced.h"

#include <memory>
#include <type_traits>

namespace scheduleui {
namespace {

// What every kind's traits give: the table's own style copied for the
// generator, which deletes the style it holds.
void LendTableStyle(CDrawTable& generator, const CBaseTableEntity& table) {
    const CTableStyle* own = table.GetDefStyle();
    if (own == nullptr) return;
    CTableStyle* copy = CTableStyle::CreateTableStyle(own->GetTableType());
    if (copy == nullptr) return;
    copy->SetBaseData(own);
    delete generator.m_pDefStyle;
    generator.m_pDefStyle = copy;
}

// The table's related file, made absolute, among the changed files (case
// ignored).
bool RelatedFileListed(const CBaseTableEntity& table, const CStringArray& files) {
    int index = -1;
    return TablePub::FindPosition(files, table.GetAbsFilePath(), index);
}

// The earthwork records of the table's related file. A file that has gone
// is the generator's to tell (result 2), not a reading message of its own.
void ReadRelatedEwkFile(const CBaseTableEntity& table, HDM::CEwkDataArray& records) {
    const CString path = table.GetAbsFilePath();
    if (corelib::FileExists(path)) HDM::ReadEwkFile(path, records);
}

// What a kind keeps besides its rows and stations, and how it takes, files
// and writes it: nothing, unless the kind says otherwise.
struct KindBase {
    struct Extras {};
    template <class Generator, class Kept> static void TakeExtras(const Generator&, Kept&) {}
    template <class Data, class Kept, class Entity> static void StoreExtras(Data&, const Kept&, const Entity&) {}
    template <class Entity, class Kept> static void WriteExtras(Entity&, const Kept&) {}
    // The stations of the rows computed.
    template <class Generator> static AcGeDoubleArray StationsOf(const Generator& generator) {
        return generator.m_stakeArr;
    }
};


// The classes a kind works with; the rows of a generator that keeps them
// in m_rows.
template <class EntityClass, class GeneratorClass, class RowArray, class DataClass> struct KindTypes {
    using Entity = EntityClass;
    using Generator = GeneratorClass;
    using Rows = RowArray;
    using Data = DataClass;
    static const Rows& RowsOf(const Generator& generator)
        requires requires { generator.m_rows; }
    {
        return generator.m_rows;
    }
};

// The kinds read from a file: a table is regenerated when its related file
// is among the changed files, and only when some file changed.
struct RelatedFileKind : KindBase {
    static constexpr bool kNeedsFile = true;
    static bool Matches(const CBaseTableEntity& table, const CTableUpdater& updater) {
        return RelatedFileListed(table, updater.Files());
    }
};

struct BCStakeKind : RelatedFileKind {
    using Entity = CBCStakeTblEnt;
    static CRuntimeClass* EntityClass() { return RUNTIME_CLASS(CBCStakeTblEnt); }
    using Generator = CDrawBCStakeTable;
    using Rows = BCStakeArray;
    using Data = CBCStakeTblData;
    static constexpr const wchar_t* kName = L"总里程及断链桩号表";
    static void Setup(Generator& generator, const Entity& table, const CTableUpdater& updater) {
        CRoadStake road(updater.StakeCode(), false);
        if (!road.GetStakeRange(generator.m_dStartStake, generator.m_dEndStake))
            generator.m_dStartStake = generator.m_dEndStake = 0.0;
        generator.m_strFilePath = table.GetFilePath();
        generator.SetBCFile(table.GetAbsFilePath());
    }
    static const Rows& RowsOf(const Generator& generator) { return generator.m_arrBCStake; }
};

// The kinds regenerated whatever files changed (their tables follow the
// road itself).
struct RoadKind : KindBase {
    static constexpr bool kNeedsFile = false;
    template <class Entity> static bool Matches(const Entity&, const CTableUpdater&) { return true; }
};

// What the tables that follow the road take from the table: its style, its
// range, data source and file, and whether it covers the whole road.
template <class Generator, class Entity> void TakeRoadTableSettings(Generator& generator, const Entity& table) {
    LendTableStyle(generator, table);
    generator.m_dStartStake = table.GetStartStake();
    generator.m_dEndStake = table.GetEndStake();
    generator.m_nGetDataType = table.GetDataGetType();
    generator.m_strFilePath = table.GetFilePath();
    generator.m_bUpdateAllRoad = table.GetUpdateAllRoad();
}

struct LandUseKind : RoadKind {
    using Entity = CRDLandStkTblEnt;
    static CRuntimeClass* EntityClass() { return RUNTIME_CLASS(CRDLandStkTblEnt); }
    using Generator = CDrawLandStkTable;
    using Rows = ZDMJBArray;
    using Data = CRDLandStkTblData;
    static constexpr const wchar_t* kName = L"占地面积表";
    static void Setup(Generator& generator, const Entity& table, const CTableUpdater&) {
        TakeRoadTableSettings(generator, table);
    }
    static const Rows& RowsOf(const Generator& generator) { return generator.m_arrShown; }
};

template <class EntityClass, class GeneratorClass, class RowArray, class DataClass>
struct FileRowsKind : RelatedFileKind, KindTypes<EntityClass, GeneratorClass, RowArray, DataClass> {
    static void Setup(GeneratorClass& generator, const EntityClass& table, const CTableUpdater&) {
        LendTableStyle(generator, table);
        generator.m_strFilePath = table.GetFilePath();
    }
};

struct VertCurveKind : FileRowsKind<CRDVCurveTblEnt, CDrawVCurveTable, VCurveArray, CRDVCurveTblData> {
    static CRuntimeClass* EntityClass() { return RUNTIME_CLASS(CRDVCurveTblEnt); }
    static constexpr const wchar_t* kName = L"竖曲线表";
};

struct RoadWidenKind : FileRowsKind<CRDWidenTblEnt, CDrawWidenTable, RoadWidenArray, CRDWidenTblData> {
    static CRuntimeClass* EntityClass() { return RUNTIME_CLASS(CRDWidenTblEnt); }
    static constexpr const wchar_t* kName = L"加宽面积表";
};

// The earthwork calculation table: the records of its earthwork result file
// in its range, counted as the table's count type, per kilometre and with
// the clearing by fill and cut sections as the table says.
struct EwkKind : RelatedFileKind {
    using Entity = CEwkTblEnt;
    static CRuntimeClass* EntityClass() { return RUNTIME_CLASS(CEwkTblEnt); }
    using Generator = CDrawEwkTable;
    using Rows = TFJSBArray;
    using Data = CEwkTblData;
    static constexpr const wchar_t* kName = L"土方计算表";
    static void Setup(Generator& generator, const Entity& table, const CTableUpdater&) {
        LendTableStyle(generator, table);
        generator.m_nCountType = table.GetCountType();
        generator.m_dStartStake = table.GetStartStake();
        generator.m_dEndStake = table.GetEndStake();
        generator.m_strFilePath = table.GetFilePath();
        generator.m_bIsKm = table.GetIsKm();
        generator.m_bIsQB = table.GetIsQB();
        ReadRelatedEwkFile(table, generator.m_ewkArr);
    }
    static const Rows& RowsOf(const Generator& generator) { return generator.m_rowArr; }
};

// The subgrade earthwork table: from the allocation file (file kind 0) or
// from the earthwork result file with the table's class proportions and
// soil factors (file kind 1); the allocation records go with the rows.
struct SubgradeEwkKind : RelatedFileKind {
    using Entity = CSubgradeEwkTblEnt;
    static CRuntimeClass* EntityClass() { return RUNTIME_CLASS(CSubgradeEwkTblEnt); }
    using Generator = CDrawSubgradeEwkTable;
    using Rows = SubgradeEwkArray;
    using Data = CSubEwkTblData;
    static constexpr const wchar_t* kName = L"路基土方计算表";
    struct Extras {
        OneAllocationArray allocations;
    };
    static Generator Make() { return Generator(nullptr, CDrawSubgradeEwkTable::EarthworkFile); }
    static void Setup(Generator& generator, const Entity& table, const CTableUpdater&) {
        generator.m_bIsKm = table.GetIsKm();
        generator.m_bIsInteger = table.GetIsInteger();
        generator.m_nFileType = table.GetFileType() == CDrawSubgradeEwkTable::AllocationFile
                                    ? CDrawSubgradeEwkTable::AllocationFile
                                    : CDrawSubgradeEwkTable::EarthworkFile;
        generator.m_dStartStake = table.GetStartStake();
        generator.m_dEndStake = table.GetEndStake();
        generator.m_strFilePath = table.GetFilePath();
        if (generator.m_nFileType != CDrawSubgradeEwkTable::EarthworkFile) return;
        ReadRelatedEwkFile(table, generator.m_ewkArr);
        generator.m_bIsQB = table.GetIsQB();
        generator.m_soilFactor = table.GetSoilFactor();
        generator.m_proArr.RemoveAll();
        generator.m_proArr.Append(table.GetEarthProArray());
    }
    static const Rows& RowsOf(const Generator& generator) { return generator.m_rowArr; }
    static void TakeExtras(const Generator& generator, Extras& extras) {
        extras.allocations.RemoveAll();
        extras.allocations.Append(generator.m_allocArr);
    }
    static void StoreExtras(Data& data, const Extras& extras, const Entity& table) {
        data.SetAlloData(extras.allocations);
        data.SetFactor(table.GetSoilFactor());
        data.SetProArr(table.GetEarthProArray());
    }
    static void WriteExtras(Entity& table, const Extras& extras) { table.SetAlloData(extras.allocations); }
};

// The curve tables: the table's own range, data source, file and whole-road
// flag.
template <class EntityClass, class GeneratorClass, class RowArray, class DataClass>
struct CurveKind : RoadKind, KindTypes<EntityClass, GeneratorClass, RowArray, DataClass> {
    static void Setup(GeneratorClass& generator, const EntityClass& table, const CTableUpdater&) {
        TakeRoadTableSettings(generator, table);
    }
};

struct HorzCurveKind : CurveKind<CRDHCurveTblEnt, CDrawHCurveTable, PQXArray, CRDHCurveTblData> {
    static CRuntimeClass* EntityClass() { return RUNTIME_CLASS(CRDHCurveTblEnt); }
    static constexpr const wchar_t* kName = L"平曲线表";
};

struct InterCurveKind : CurveKind<CRDInterCurveTblEnt, CDrawInterCurveTable, InterCurveArray, CInterCurveTblData> {
    static CRuntimeClass* EntityClass() { return RUNTIME_CLASS(CRDInterCurveTblEnt); }
    static constexpr const wchar_t* kName = L"立交曲线表";
};

// The stake coordinate table: its own stations (gathered anew for a road
// whose ends moved when it covers the whole road), offset and data source;
// the stations go with the rows into the data record.
struct StakeCoordKind : RoadKind, KindTypes<CRDStkCoordTblEnt, CDrawStkCoordTable, ZZZBBArray, CRDStkCoordTblData> {
    static CRuntimeClass* EntityClass() { return RUNTIME_CLASS(CRDStkCoordTblEnt); }
    static constexpr const wchar_t* kName = L"逐桩坐标表";
    struct Extras {
        AcGeDoubleArray stations;
    };
    static void Setup(Generator& generator, const Entity& table, const CTableUpdater&) {
        LendTableStyle(generator, table);
        generator.m_dOffset = table.GetOffset();
        generator.m_stakeArr.setLogicalLength(0);
        table.GetStkArr(generator.m_stakeArr);
        generator.m_nGetDataType = table.GetDataGetType();
        generator.m_strFilePath = table.GetFilePath();
        generator.m_bUpdateAllRoad = table.GetUpdateAllRoad();
    }
    static void TakeExtras(const Generator& generator, Extras& extras) { extras.stations = generator.m_stakeArr; }
    static void StoreExtras(Data& data, const Extras& extras, const Entity&) { data.SetStkArr(extras.stations); }
};

// The tables drawn per side from the earthwork results: the generator
// computes both sides, the table takes its own.
template <class EntityClass, class GeneratorClass, class RowArray, class DataClass>
struct SideKind : RelatedFileKind, KindTypes<EntityClass, GeneratorClass, RowArray, DataClass> {
    using Generator = GeneratorClass;
    using Rows = RowArray;
    static void SetupSide(Generator& generator, const EntityClass& table) {
        LendTableStyle(generator, table);
        generator.m_dStartStake = table.GetStartStake();
        generator.m_dEndStake = table.GetEndStake();
        generator.SetIsLeft(table.GetIsLeft());
        generator.m_strFilePath = table.GetFilePath();
        ReadRelatedEwkFile(table, generator.m_arrEwk);
    }
    static const Rows& RowsOf(const Generator& generator) {
        return generator.m_bIsLeft ? generator.m_arrLeftRow : generator.m_arrRightRow;
    }
    static AcGeDoubleArray StationsOf(const Generator& generator) {
        return generator.m_bIsLeft ? generator.m_arrLeftStake : generator.m_arrRightStake;
    }
};

struct SlopeAreaKind : SideKind<CSlopeAreaTblEnt, CDrawSlopeAreaTable, SlopeAreaArray, CSlopeAreaTblData> {
    static CRuntimeClass* EntityClass() { return RUNTIME_CLASS(CSlopeAreaTblEnt); }
    static constexpr const wchar_t* kName = L"边坡面积表";
    static void Setup(Generator& generator, const Entity& table, const CTableUpdater&) {
        SetupSide(generator, table);
        generator.SetIsProject(table.GetIsProjection());
    }
};

// The slope-protection works table: also its protection segment; its data
// record keeps the segment and the material names.
struct SlopeWorksKind : SideKind<CSlopeWorksTblEnt, CDrawSlopeWorksTable, SlopeWorksArray, CSlopeWorkTblData> {
    static CRuntimeClass* EntityClass() { return RUNTIME_CLASS(CSlopeWorksTblEnt); }
    static constexpr const wchar_t* kName = L"护坡工程量表";
    static void Setup(Generator& generator, const Entity& table, const CTableUpdater&) {
        SetupSide(generator, table);
        generator.m_FhData = table.GetFhData();
    }
    static void StoreExtras(Data& data, const Extras&, const Entity& table) {
        data.SetFhData(table.GetFhData());
        data.SetMaterialName(table.GetMaterialName());
    }
};

// The subgrade design table: a table is regenerated when any of its files
// changed; its range is the standard cross-section file's when it covers
// the whole road; its stations are the road's in that range.
struct SubgradeDsgnKind : KindBase {
    using Entity = CSubgradeTblEnt;
    static CRuntimeClass* EntityClass() { return RUNTIME_CLASS(CSubgradeTblEnt); }
    using Generator = CDrawSubgradeTable;
    using Rows = LJSJBArray;
    using Data = CSubgradeTblData;
    static constexpr bool kNeedsFile = false;
    static constexpr const wchar_t* kName = L"路基设计表";
    struct Extras {
        HhQx::QxDataArray curves;
        SqxDataArray verticalCurves;
        BpdDataArray gradePoints;
        double start = 0.0;
        double end = 0.0;
    };
    static bool Matches(const Entity& table, const CTableUpdater& updater) {
        CStringArray paths;
        table.GetAllFilePath(paths);
        for (INT_PTR i = 0; i < paths.GetSize(); ++i) {
            int index = -1;
            if (TablePub::FindPosition(updater.Files(), paths[i], index)) return true;
        }
        return false;
    }
    static void Setup(Generator& generator, const Entity& table, const CTableUpdater& updater) {
        LendTableStyle(generator, table);
        double start = table.GetStartStake(), end = table.GetEndStake();
        if (table.IsTotalAxis()) {
            const CString sections =
                CProjManager::ConvertToAbsolutePath(table.GetFile(CSubgradeTblEnt::kSectionFile), true);
            GetSesStkRange(start, end, sections, generator.m_BrokenChain);
        }
        CArray<double, double> stations;
        updater.TrimStationList(stations, start, end);
        generator.m_bByPqxFile = table.IsByPqxFile();
        generator.m_bCheckFileGet = table.CheckFileGet();
        generator.m_bIsTotalAxis = table.IsTotalAxis();
        generator.SetStakeRange(start, end);
        generator.SetStakeList(stations);
        generator.m_dTick = table.Tick();
        generator.m_strGroundFile = table.GetFile(CSubgradeTblEnt::kGroundFile);
        generator.m_strDesignFile = table.GetFile(CSubgradeTblEnt::kDesignFile);
        generator.m_strSlopeFile = table.GetFile(CSubgradeTblEnt::kSlopeFile);
        generator.m_strSectionFile = table.GetFile(CSubgradeTblEnt::kSectionFile);
        generator.m_strSuperFile = table.GetFile(CSubgradeTblEnt::kSuperFile);
        generator.m_strWidenFile = table.GetFile(CSubgradeTblEnt::kWidenFile);
        generator.m_strIPFile = table.GetFile(CSubgradeTblEnt::kJdFile);
        generator.m_bNoSuper = table.SkipSupFile();
        generator.m_bNoWiden = table.SkipWidenFile();
    }
    static const Rows& RowsOf(const Generator& generator) { return generator.m_arrRow; }
    static AcGeDoubleArray StationsOf(const Generator& generator) {
        AcGeDoubleArray stations;
        for (INT_PTR i = 0; i < generator.m_arrRowStake.GetSize(); ++i) stations.append(generator.m_arrRowStake[i]);
        return stations;
    }
    static void TakeExtras(const Generator& generator, Extras& extras) {
        extras.curves.RemoveAll();
        extras.curves.Append(generator.m_arrQx);
        extras.verticalCurves.RemoveAll();
        extras.verticalCurves.Append(generator.m_arrSqx);
        extras.gradePoints.RemoveAll();
        extras.gradePoints.Append(generator.m_arrBpd);
        extras.start = generator.m_dStartStake;
        extras.end = generator.m_dEndStake;
    }
    static void StoreExtras(Data& data, const Extras& extras, const Entity&) {
        data.SetQxData(extras.curves);
        data.SetSqxData(extras.verticalCurves);
        data.SetBpdData(extras.gradePoints);
    }
    static void WriteExtras(Entity& table, const Extras& extras) {
        table.SetStartStake(extras.start);
        table.SetEndStake(extras.end);
        table.SetQxData(extras.curves);
        table.SetSqxData(extras.verticalCurves);
        table.SetBpdData(extras.gradePoints);
    }
};

// The kind's generator for a computation.
template <class Kind> typename Kind::Generator MakeGenerator() {
    if constexpr (requires { Kind::Make(); })
        return Kind::Make();
    else
        return typename Kind::Generator();
}

// The rectangles of the table's rows in the change's stake range, each
// with the layout it lies in; whether there were any.
bool AddChangedAreas(CBaseTableEntity& table, CDynUpdate& update, const CString& layout,
                     AcArray<AcDbExtents>& areas, CStringArray& layouts) {
    AcGePoint3dArray corners;
    if (!table.GetHighLightArea(update.Content().StakeRange, corners)) return false;
    bool any = false;
    for (int i = 0; i + 1 < corners.length(); i += 2) {
        const AcGePoint3d& upperLeft = corners[i];
        const AcGePoint3d& lowerRight = corners[i + 1];
        areas.append(AcDbExtents(AcGePoint3d(upperLeft.x, lowerRight.y, 0.0), AcGePoint3d(lowerRight.x, upperLeft.y, 0.0)));
        layouts.Add(layout);
        any = true;
    }
    return any;
}

// The rows as the table's data record under the identifier. The data object
// is made by its class (in the table module), so that this module holds no
// copy of the kinds' record code: one would pin it in the process after it
// was freed.
template <class Kind>
void StoreTableRows(const GUID& id, const typename Kind::Rows& rows, const typename Kind::Extras& extras,
                    const typename Kind::Entity& table) {
    using Data = typename Kind::Data;
    AcRxObject* made = Data::desc() != nullptr ? Data::desc()->create() : nullptr;
    std::unique_ptr<AcRxObject> held(made);
    Data* data = Data::cast(made);
    if (data == nullptr) return;
    if constexpr (requires { data->SetDataArr(rows); })
        data->SetDataArr(rows);
    else
        data->SetData(rows);
    Kind::StoreExtras(*data, extras, table);
    CBaseTableEntity::UpdateRcd(TablePub::GUIDToStr(id), data);
}

template <class Kind> void WriteRows(typename Kind::Entity& table, const typename Kind::Rows& rows,
                                     const AcGeDoubleArray& stations, const typename Kind::Extras& extras) {
    Kind::WriteExtras(table, extras);
    table.SetData(rows);
    table.SetStakeArr(stations);
}

// One run of the updater of the kind.
template <class Kind> bool RegenerateTables(CTableUpdater& updater) {
    using Entity = typename Kind::Entity;
    if (Kind::kNeedsFile && updater.Files().IsEmpty()) return false;
    AcDbObjectIdArray ids;
    if (!SelectTableEntities(Entity::GetFullAppName(), ids)) return false;

    CLayoutGuard guard(true);
    CDynUpdate* update = updater.Update();
    bool found = false, first = true, interactive = true, deleteIt = true;
    int count = 0, failed = 0;
    GUID last{};
    CoCreateGuid(&last);
    int result = CDrawTable::Success;
    typename Kind::Rows rows;
    AcGeDoubleArray stations;
    typename Kind::Extras extras;
    AcArray<AcDbExtents> areas, failedAreas;
    CStringArray layouts, failedLayouts;

    for (const AcDbObjectId& id : ids) {
        Tarvel::CCivilEntity* opened = nullptr;
        if (Tarvel::openCivilEntity(opened, id, AcDb::kForRead, Kind::EntityClass(), false) != Acad::eOk ||
            opened == nullptr)
            continue;
        std::unique_ptr<Tarvel::CCivilEntity> held(opened);
        // A table of the project and road counts as found: the drawing is
        // backed up and the progress shown at the first one.
        const auto foundOne = [&] {
            found = true;
            if (first && update != nullptr) {
                update->BackUpDwg();
                CString progress;
                progress.Format(L"动态更新：\n正在更新 %s", Kind::kName);
                update->SetTipMsg(progress);
                first = false;
            }
        };
        auto* table = dynamic_cast<Entity*>(opened);
        if (table == nullptr || table->PrjName() != updater.PrjName() || table->StakeCode() != updater.StakeCode()) {
            opened->Close();
            continue;
        }
        // The subgrade design table is found before its files are tested.
        if constexpr (std::is_same_v<Kind, SubgradeDsgnKind>) foundOne();
        if (!Kind::Matches(*table, updater)) {
            opened->Close();
            continue;
        }
        if constexpr (std::is_same_v<Kind, LandUseKind>) {
            // Made from a selection in the drawing: never regenerated.
            if (table->GetDataGetType() == 1) {
                if (first) acutPrintf(L"\n有占地面积表采用当前图面选择方式生成，不予更新!");
                opened->Close();
                continue;
            }
        }
        foundOne();
        if (!IsEqualGUID(table->GetId(), last)) {
            guard.SwitchTo(L"");
            typename Kind::Generator generator = MakeGenerator<Kind>();
            generator.SetStakeCode(updater.StakeCode());
            generator.SetInUpdate(true);
            generator.m_bShowMsg = false;
            if (const CTableStyle* style = table->GetDefStyle()) generator.m_nDataPrec = style->GetDataPrec();
            Kind::Setup(generator, *table, updater);
            last = table->GetId();
            result = generator.GetDataArr();
            if (result == CDrawTable::Success || result == CDrawTable::EmptyTable) {
                rows.RemoveAll();
                rows.Append(Kind::RowsOf(generator));
                stations = Kind::StationsOf(generator);
                Kind::TakeExtras(generator, extras);
                if (!IsEqualGUID(last, GUID{})) StoreTableRows<Kind>(last, rows, extras, *table);
            }
        }
        const CString layout = table->GetOwnerName();
        guard.SwitchTo(layout);
        if (updater.HandleFailedTable(result, *table, deleteIt, interactive)) {
            ++failed;
            if (update != nullptr && !opened->GetObjectId().isErased()) AddChangedAreas(*table, *update, layout, failedAreas, failedLayouts);
            opened->Close();
            continue;
        }
        AcDbObjectIdArray added;
        if (opened->UpgradeOpen() == Acad::eOk) {
            WriteRows<Kind>(*table, rows, stations, extras);
            table->RerefshShow(&added);
            ++count;
        }
        if (update != nullptr) AddChangedAreas(*table, *update, layout, areas, layouts);
        for (const AcDbObjectId& pageId : added) {
            Tarvel::CCivilEntity* page = nullptr;
            if (Tarvel::openCivilEntity(page, pageId, AcDb::kForRead, Kind::EntityClass(), false) != Acad::eOk ||
                page == nullptr)
                continue;
            std::unique_ptr<Tarvel::CCivilEntity> heldPage(page);
            auto* addedPage = dynamic_cast<Entity*>(page);
            if (addedPage != nullptr && page->UpgradeOpen() == Acad::eOk) WriteRows<Kind>(*addedPage, rows, stations, extras);
            if (addedPage != nullptr && update != nullptr && AddChangedAreas(*addedPage, *update, layout, areas, layouts))
                ++count;
            page->Close();
        }
        opened->Close();
    }
    if (found && update != nullptr) {
        CString line;
        if (!areas.isEmpty()) {
            line.Format(L"更新%s成功 %d 个", Kind::kName, count);
            update->AddUpdateLog(0, line, nullptr, &areas, &layouts);
        }
        if (failed > 0) {
            line.Format(L"更新%s失败 %d 个", Kind::kName, failed);
            update->AddUpdateLog(1, line, nullptr, &failedAreas, &failedLayouts);
        }
    }
    return true;
}

} // namespace

bool CTableUpdater::UpdateBCStakeTables() {
    return RegenerateTables<BCStakeKind>(*this);
}

bool CTableUpdater::UpdateLandUseTables() {
    return RegenerateTables<LandUseKind>(*this);
}

bool CTableUpdater::UpdateVertCurveTables() {
    return RegenerateTables<VertCurveKind>(*this);
}

bool CTableUpdater::UpdateRoadWidenTables() {
    return RegenerateTables<RoadWidenKind>(*this);
}

bool CTableUpdater::UpdateEwkTables() {
    return RegenerateTables<EwkKind>(*this);
}

bool CTableUpdater::UpdateHorzCurveTables() {
    return RegenerateTables<HorzCurveKind>(*this);
}

bool CTableUpdater::UpdateInterCurveTables() {
    return RegenerateTables<InterCurveKind>(*this);
}

bool CTableUpdater::UpdateSlopeAreaTables() {
    return RegenerateTables<SlopeAreaKind>(*this);
}

bool CTableUpdater::UpdateSlopeWorksTables() {
    return RegenerateTables<SlopeWorksKind>(*this);
}

bool CTableUpdater::UpdateStakeCoordTables() {
    return RegenerateTables<StakeCoordKind>(*this);
}

bool CTableUpdater::UpdateSubgradeEwkTables() {
    return RegenerateTables<SubgradeEwkKind>(*this);
}

bool CTableUpdater::UpdateSubgradeDsgnTables() {
    return RegenerateTables<SubgradeDsgnKind>(*this);
}

bool CTableUpdater::TrimStationList(CArray<double, double>& stations, double start, double end) const {
    CArray<double, double> road;
    GetSubgradeStkArr(m_strStakeCode, road);
    if (road.GetSize() < 2) return false;
    stations.RemoveAll();
    stations.Append(road);
    const double step = DL::GetDoublePrec(-1);
    for (INT_PTR i = stations.GetSize() - 1; i >= 0; --i)
        if (stations[i] <= start - step || stations[i] >= end + step) stations.RemoveAt(i);
    return true;
}

} // namespace scheduleui
