// The region numbers: the number prompt checked against the markers, the
// boundary of a region by name and the selection around a region.
#include "cellnumbers/regions/regionnumbers.h"

#include "drafting/entcreate.h"
#include "drafting/layerinfo.h"
#include "drafting/oxdata.h"
#include "modulekit/rbchain.h"
#include "roadcore/frame/cadview.h"
#include "roadcore/frame/layers.h"

#include "db/dbmain.h"
#include "db/entdata.h"
#include "ed/aced.h"
#include "ed/arxdbg.h"
#include "ge/point3d.h"

namespace cellnumbers {
namespace {

// Every marker of the drawing carrying the application (not only those in view).
void SelectMarkers(const wchar_t* app, AcDbObjectIdArray& ids) {
    ArxDbgRbList filter(acutBuildList(0, L"INSERT", 8, kMarkerLayer, -3, 1001, app, RTNONE));
    ArxDbgSelSet selection;
    if (selection.allSelect(filter.data()) == ArxDbgSelSet::kSelected) selection.asArray(ids);
}

} // namespace

CString RegionName(int number) {
    CString name;
    name.Format(L"A%d", number);
    return name;
}

std::vector<int> RegionNumbers() {
    AcDbObjectIdArray markers;
    SelectMarkers(kMarkerApp, markers);
    std::vector<int> numbers;
    for (int i = 0; i < markers.length(); ++i) {
        OxData data(markers[i]);
        int number = 0;
        if (data.GetxData(kMarkerApp, 1070, number) >= 0) numbers.push_back(number);
    }
    return numbers;
}

int LastIndexOf(int value, const std::vector<int>& numbers) {
    for (size_t i = numbers.size(); i-- > 0;)
        if (numbers[i] == value) return static_cast<int>(i);
    return -1;
}

int AskRegionNumber(const wchar_t* prompt, bool mustExist) {
    const std::vector<int> numbers = RegionNumbers();
    int fallback = 1;
    if (numbers.empty()) {
        if (mustExist) {
            acutPrintf(L"\n搜索不到土方编号!");
            return -1;
        }
    } else {
        int low = numbers.front();
        int high = numbers.front();
        for (int n : numbers) {
            if (n < low) low = n;
            if (n > high) high = n;
        }
        fallback = mustExist ? low : high + 1;
    }
    CString message;
    message.Format(L"%s<%d>: ", prompt, fallback);
    for (;;) {
        acedInitGet(RSG_NOZERO | RSG_NONEG, nullptr);
        int number = fallback;
        const int status = acedGetInt(message, &number);
        if (status == RTNONE) number = fallback;
        else if (status != RTNORM) return -1;
        const bool exists = LastIndexOf(number, numbers) >= 0;
        if (mustExist && !exists) {
            acutPrintf(L"\n该编号不存在, 请重新输入.");
            continue;
        }
        if (!mustExist && exists) {
            acutPrintf(L"\n该编号已存在, 不能重复.");
            continue;
        }
        return number;
    }
}

bool FindRegionBoundary(const wchar_t* regionName, AcDbObjectId& boundary) {
    AcDbObjectIdArray markers;
    SelectMarkers(regionName, markers);
    if (markers.isEmpty()) return false;
    OxData data(markers[0]);
    CString handle;
    if (data.GetxData(kMarkerApp, 1005, handle) < 0 || handle.IsEmpty()) return false;
    ads_name name;
    if (acdbHandEnt(handle, name) != RTNORM) return false;
    AcDbObjectId id;
    if (acdbGetObjectId(id, name) != Acad::eOk || id.isNull()) return false;
    boundary = id;
    return true;
}

bool SelectInRegionView(AcDbObjectIdArray& ids, const AcDbExtents& extents, const resbuf* filter) {
    const AcGePoint3d low = extents.minPoint();
    const AcGePoint3d high = extents.maxPoint();
    const AcGeVector3d margin = (high - low) / 4.0;
    CadView::CCadView::SetCurrentView(low - margin, high + margin, 1);
    ArxDbgSelSet selection;
    if (selection.allSelect(filter) == ArxDbgSelSet::kSelected) selection.asArray(ids);
    return true;
}

bool WriteAppData(AcDbObjectId id, resbuf* chain) {
    modulekit::RbChain owned(chain);
    if (owned == nullptr || owned->restype != 1001) return false;
    acdbRegApp(owned->resval.rstring);
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) return false;
    const Acad::ErrorStatus status = entity->setXData(owned.get());
    entity->close();
    return status == Acad::eOk;
}

CString HandleText(AcDbObjectId id) {
    if (id.isNull()) return CString();
    wchar_t text[32] = {};
    id.handle().getIntoAsciiBuffer(text, 32);
    return CString(text);
}

AcDbObjectIdArray AppendPieces(const AcDbVoidPtrArray& pieces) {
    AcDbObjectIdArray ids;
    for (void* item : pieces) {
        auto* piece = static_cast<AcDbEntity*>(item);
        AcDbObjectId id;
        if (KV::Append(piece, id) != Acad::eOk) {
            delete piece;
            continue;
        }
        piece->close();
        ids.append(id);
    }
    return ids;
}

void MakeGridLayer(const wchar_t* name) {
    // A drawing's earthwork layers must exist whatever the standard holds:
    // every entity of a region goes onto one of them.
    if (DL::MakeLayer(name, true)) return;
    layerInfo layer(name, true);
    layer.SetCurLayer();
}

} // namespace cellnumbers
