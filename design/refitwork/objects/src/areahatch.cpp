#include "refitwork/objects/areahatch.h"

#include "refitwork/catalogue/settingsfile.h"
#include "refitwork/catalogue/tinyxmlfile.h"
#include "refitwork/objects/rebuildtags.h"

#include "commonkit/debugtrace.h"
#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "drafting/oxdata.h"
#include "modulekit/rbchain.h"

#include "db/dbents.h"
#include "db/dbhatch.h"
#include "db/dbmain.h"
#include "db/entdata.h"
#include "ed/aced.h"

#include <cstdint>
#include <cwchar>
#include <vector>

namespace refitwork {
namespace {

constexpr const wchar_t* kAreaKinds = L"Line,Arc,Circle,ELLIPSE,SPLINE,*Polyline";

// The rebuild areas the user selects with the prompt.
std::vector<AcDbObjectId> SelectAreas(const wchar_t* prompt) {
    const wchar_t* prompts[2] = {prompt, L""};
    const modulekit::RbChain filter(acutBuildList(RTDXF0, kAreaKinds, -3, 1001, kAreaApp, 0));
    ads_name set = {0, 0};
    if (acedSSGet(L":$", prompts, nullptr, filter.get(), set) != RTNORM) return {};
    std::vector<AcDbObjectId> ids = SelectionIds(set);
    acedSSFree(set);
    return ids;
}

void SetLayerAndColour(AcDbObjectId id, const wchar_t* layer, int colour) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) return;
    if (layer != nullptr && *layer != L'\0') entity->setLayer(layer);
    entity->setColorIndex(static_cast<Adesk::UInt16>(colour));
    entity->close();
}

} // namespace

bool HatchArea(AcDbObjectId area, const wchar_t* pattern, double scale, int angle, AcDbObjectId& hatch) {
    const AcDbObjectId before = LastEntity();
    ads_name name = {0, 0};
    if (acdbGetAdsName(name, area) != Acad::eOk) return false;
    int rc = RTERROR;
    if (CString(pattern).CompareNoCase(L"Solid") == 0)
        rc = acedCommand(RTSTR, L"hatch", RTSTR, pattern, RTENAME, name, RTSTR, L"", RTNONE);
    else
        rc = acedCommand(RTSTR, L"hatch", RTSTR, pattern, RTREAL, scale, RTSHORT, static_cast<short>(angle),
                         RTENAME, name, RTSTR, L"", RTNONE);
    if (rc != RTNORM) {
        DebugPrintf(L"\n填充失败");
        return false;
    }
    const AcDbObjectId after = LastEntity();
    if (after.isNull() || after == before) return false;
    hatch = after;
    return true;
}

void RemoveAreaHatch(AcDbObjectId area, bool strip) {
    const AcDbObjectId hatch = HatchOf(area);
    if (!hatch.isNull()) KV::Erase(hatch);
    if (strip) StripExtendedData(area);
}

void HatchSelectedAreas() {
    KV::SaveCADVar();
    KV::Set0();
    CString path;
    if (LocateRebuildSettings(path)) {
        const CTinyXmlFile catalogue(path);
        for (AcDbObjectId area : SelectAreas(L"\n选择要填充的面积类区域:")) {
            if (!HatchOf(area).isNull()) continue; // hatched already
            CString typeId;
            OxData data(area);
            if (data.GetxData(kAreaApp, kTextCode, typeId, 1) != 1 || typeId.IsEmpty()) continue;
            CString layer, colour, pattern, scale, angle;
            if (catalogue.GetItemValue(layer, typeId, L"LayerName", kAreaTypes) == 0) continue;
            catalogue.GetItemValue(colour, typeId, L"Color", kAreaTypes);
            catalogue.GetItemValue(pattern, typeId, L"Pattern", kAreaTypes);
            catalogue.GetItemValue(scale, typeId, L"PatternScale", kAreaTypes);
            catalogue.GetItemValue(angle, typeId, L"PatternAngle", kAreaTypes);
            AcDbObjectId hatch;
            if (!HatchArea(area, pattern, refitwork::CatalogueNumber(scale),
                           refitwork::CatalogueInteger(angle), hatch))
                continue;
            SetLayerAndColour(hatch, layer, ColorIndexOf(colour));
            data.SetxData(kAreaApp, kHandleCode, HandleText(hatch).GetString(), 0);
        }
    }
    KV::RestoreCADVar();
}

void RemoveSelectedHatches() {
    for (AcDbObjectId area : SelectAreas(L"\n选择要删除填充的面积类区域:"))
        RemoveAreaHatch(area, false);
}

} // namespace refitwork
