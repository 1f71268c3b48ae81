#include "drafting/layerslide.h"

#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "drafting/layerinfo.h"

#include "base/hostconst.h"
#include "db/dbmain.h"
#include "ed/aced.h"

#include <memory>

namespace KV {

bool CreateLayer(const wchar_t* layer, const wchar_t* linetype, int colour, bool makeCurrent) {
    if (layer == nullptr || *layer == 0) return false;
    layerInfo info(layer, true);
    if (!info.IsExist()) return false;
    bool ok = info.SetLineTypeName(linetype ? linetype : L"");
    if (colour != -1 && !info.SetColorIndex(colour)) ok = false;
    if (makeCurrent) info.SetCurLayer();
    return ok;
}

namespace {

// A prompt that keeps being cancelled (a dead input source) ends the
// insertion instead of asking for ever.
constexpr int kMaxCancelledScales = 16;

// Asks the scale of the next insertion. False when the user keeps
// cancelling.
bool AskScale(double& scale) {
    for (int cancelled = 0; cancelled < kMaxCancelledScales;) {
        CString prompt;
        prompt.Format(L"\n输入块比例<%.2f>:", scale);
        acedInitGet(RSG_NOZERO | RSG_NONEG, nullptr);
        double value = 0;
        int rc = acedGetReal(prompt, &value);
        if (rc == RTNONE) return true;
        if (rc == RTNORM) {
            scale = value;
            return true;
        }
        ++cancelled;
    }
    return false;
}

} // namespace

bool InsertBlock(CString fileName) {
    int regenmode = 1;
    bool known = GetCADVar(L"REGENMODE", regenmode) == RTNORM;
    SetCADVar(L"REGENMODE", 0);
    double scale = 1.0;
    CString file = fileName + L".dwg";
    for (;;) {
        ads_point pt;
        if (acedGetPoint(nullptr, L"\n回车返回 / <请选取块插入点>:", pt) != RTNORM) break;
        if (!AskScale(scale)) break;
        acutPrintf(L"\n输入块旋转角度<0.0>:");
        acedCommand(RTSTR, L".insert", RTSTR, file, RT3DPOINT, pt, RTREAL, scale, RTSTR, L"", RTSTR, PAUSE,
                    RTNONE);
    }
    SetCADVar(L"REGENMODE", known ? regenmode : 1);
    return true;
}

namespace {

class SelectionSet {
public:
    SelectionSet() { ads_name_clear(m_name); }
    ~SelectionSet() {
        if (m_held) acedSSFree(m_name);
    }
    SelectionSet(const SelectionSet&) = delete;
    SelectionSet& operator=(const SelectionSet&) = delete;
    int SelectWindow(const ads_point a, const ads_point b) {
        int rc = acedSSGet(L"W", a, b, nullptr, m_name);
        m_held = rc == RTNORM;
        return rc;
    }
    AcDbObjectIdArray Ids() const {
        AcDbObjectIdArray ids;
        std::int32_t n = 0;
        if (!m_held || acedSSLength(m_name, &n) != RTNORM) return ids;
        for (std::int32_t i = 0; i < n; ++i) {
            ads_name e;
            AcDbObjectId id;
            if (acedSSName(m_name, i, e) == RTNORM && acdbGetObjectId(id, e) == Acad::eOk) ids.append(id);
        }
        return ids;
    }

private:
    ads_name m_name;
    bool m_held = false;
};

// Copies of the entities, moved so that base becomes the origin, written
// as a drawing. The drawing itself is not touched.
bool WriteCopy(const AcDbObjectIdArray& ids, const ads_point base, const CString& path) {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    if (db == nullptr || ids.isEmpty()) return false;
    ads_point world;
    if (!acdbUcs2Wcs(base, world, false)) ads_point_set(base, world);
    AcDbDatabase* raw = nullptr;
    Acad::ErrorStatus es = db->wblock(raw, ids, AcGePoint3d(world[0], world[1], world[2]));
    std::unique_ptr<AcDbDatabase> out(raw);
    if (es != Acad::eOk || !out) return false;
    return out->dxfOut(path) == Acad::eOk;
}

} // namespace

bool CreateSlide(CString baseName) {
    ads_point base, first, second;
    if (acedGetPoint(nullptr, L"\n选块插入点 / 回车不做:", base) != RTNORM) return false;
    acutPrintf(L"\n请窗选要做块的实体(整体在内):");
    if (acedGetPoint(nullptr, L"\n窗口第一点 / 回车不做:", first) != RTNORM) return false;
    if (acedGetCorner(first, L"\n窗口第二点 / 回车不做:", second) != RTNORM) return false;
    SelectionSet ss;
    if (ss.SelectWindow(first, second) != RTNORM) return false;
    AcDbObjectIdArray ids = ss.Ids();
    if (ids.isEmpty()) return false;

    // The slide shows the window; the user's view comes back afterwards.
    acedCommand(RTSTR, L".zoom", RTSTR, L"w", RT3DPOINT, first, RT3DPOINT, second, RTNONE);
    CString slide = baseName + L".sld";
    bool ok = acedCommand(RTSTR, L".mslide", RTSTR, slide, RTNONE) == RTNORM;
    acedCommand(RTSTR, L".zoom", RTSTR, L"p", RTNONE);

    // The block file holds copies: the selected objects stay where they are,
    // with no undo needed to bring them back.
    if (!WriteCopy(ids, base, baseName + L".dwg")) ok = false;
    return ok;
}

} // namespace KV
