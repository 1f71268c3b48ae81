// The elevations are written through drafting's "KV_kzsjxz"; Z and colour
// are set on the point itself.
#include "cutfill/earthwork/pointelev.h"

#include "cutfill/earthwork/gridcalc.h"

#include "modulekit/rbchain.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"

#include <cwchar>

namespace cutfill {
namespace {

// Stores a point's natural, design or optimised elevation as a real in its extended data, under
// "ZRBG", "SJBG" or "YHBG". Two entry points turn a kind text into the enum and share one writer,
// which also sets the colour for natural and design values and moves Z for natural ones. A third
// function copies the optimised values of a whole area over its design values.
enum class Kind { kNatural, kDesign, kOptimised };

// Z (natural only) and colour of the point.
bool SetPoint(const ads_name point, const double* z, Adesk::UInt16 colour) {
    AcDbObjectId id;
    if (acdbGetObjectId(id, point) != Acad::eOk) return false;
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) return false;
    if (z != nullptr) {
        // An entity that is not a point skips the move and still gets its colour.
        if (auto* p = AcDbPoint::cast(entity)) {
            AcGePoint3d at = p->position();
            at.z = *z;
            p->setPosition(at);
        }
    }
    entity->setColorIndex(colour);
    // Closed here because the extended data is written afterwards, through the entity name, and
    // needs the object free.
    entity->close();
    return true;
}

bool SetElevation(Kind kind, const ads_name point, double value) {
    // An optimised value falls through both branches: Z and colour stay untouched.
    const wchar_t* app = L"YHBG";
    if (kind == Kind::kNatural) {
        // The colour tells which elevations exist: 1 (red) for both, 2 (yellow) for natural alone,
        // 5 (blue) for design alone. It therefore depends on the other kind's data, not on the one
        // being written.
        if (!SetPoint(point, &value, appftc(point, L"SJBG") ? 1 : 2)) return false;
        app = L"ZRBG";
    } else if (kind == Kind::kDesign) {
        if (!SetPoint(point, nullptr, appftc(point, L"ZRBG") ? 1 : 5)) return false;
        app = L"SJBG";
    }
    if (!SetXDataReal(point, app, value)) {
        acdbFail(L"\nError:modibg call KV_kzsjxz(...).");
        return false;
    }
    return true;
}

} // namespace

bool set_point_elevation(const wchar_t* kind, const ads_name point, double value) {
    // A null kind becomes empty text, matches neither name and so counts as optimised.
    const wchar_t* k = kind != nullptr ? kind : L"";
    return SetElevation(wcscasecmp(k, L"ZR") == 0   ? Kind::kNatural
                        : wcscasecmp(k, L"SJ") == 0 ? Kind::kDesign
                                                    : Kind::kOptimised,
                        point, value);
}

bool SetPointElevationExact(const std::wstring& kind, const ads_name point, double value) {
    // Case matters here, unlike in set_point_elevation: "ZR" is natural there but optimised here.
    return SetElevation(kind == L"zr" ? Kind::kNatural : kind == L"sj" ? Kind::kDesign : Kind::kOptimised, point,
                        value);
}

bool AdoptOptimisedElevations(const std::wstring& area, int& skipped) {
    // Reset first, so the caller reads 0 even when the selection fails.
    skipped = 0;
    modulekit::RbChain filter(acutBuildList(0, L"POINT", 8, L"PP-TF-PT", -3, 1001, area.c_str(), 0));
    ads_name ss;
    if (acedSSGet(L"X", nullptr, nullptr, filter.get(), ss) != RTNORM) {
        acdbFail(L"\nError:modibg1 SSGET.");
        return false;
    }
    std::int32_t n = 0;
    acedSSLength(ss, &n);
    bool ok = true;
    for (std::int32_t i = 0; i < n && ok; ++i) {
        ads_name point;
        if (acedSSName(ss, i, point) != RTNORM) continue;
        const double v = q10xxc(point, L"YHBG");
        // A point without an optimised elevation keeps its design value and is reported through
        // the count, not as a failure.
        if (v == kNoElevation) {
            ++skipped;
            continue;
        }
        if (!SetPoint(point, nullptr, 1) || !SetXDataReal(point, L"SJBG", v)) {
            acdbFail(L"\nError:modibg call KV_kzsjxz(...).");
            ok = false;
        }
    }
    acedSSFree(ss);
    return ok;
}

} // namespace cutfill
