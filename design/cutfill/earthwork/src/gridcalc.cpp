// The grid earthwork in the drawing. The work of the other modules' LISP
// functions is called directly: roadcore's layer maker (DL_MakeLayer),
// drafting's list reader (KV_str2lst) and extended-data writer (KV_kzsjxz).
#include "cutfill/earthwork/gridcalc.h"

#include "cutfill/earthwork/earthworkstate.h"
#include "cutfill/earthwork/gridcells.h"

#include "roadcore/frame/layers.h"

#include "commonkit/debugtrace.h"
#include "drafting/entcreate.h"
#include "drafting/rbutil.h"
#include "modulekit/rbchain.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/entdata.h"
#include "ed/aced.h"

#include <cmath>
#include <cwchar>
#include <vector>

namespace cutfill {
namespace {

using modulekit::RbChain;

// Used both to draw the zero lines and to find them again for erasing, so the two uses must stay
// on the same name.
constexpr const wchar_t* kZeroLineLayer = L"PP-TF-0L";
constexpr const wchar_t* kPointLayer = L"PP-TF-PT";
constexpr const wchar_t* kMarkerBlock = L"JSCKD";
// Application whose extended data on a marker holds the corner handles; its presence is also what
// identifies a marker as a grid cell.
constexpr const wchar_t* kCornerListApp = L"JSCK";

// Selection sets freed on every way out.
struct SelectionSet {
    ads_name ss{0, 0};
    // Set by the caller only when acedSSGet returned RTNORM; the destructor frees the set only
    // then. Do not copy a held object, since each copy would free the same set.
    bool held = false;
    ~SelectionSet() {
        if (held) acedSSFree(ss);
    }
    std::int32_t Length() const {
        std::int32_t n = 0;
        if (held) acedSSLength(ss, &n);
        return n;
    }
};

struct StatusBarProgress {
    explicit StatusBarProgress(int last) { acedSetStatusBarProgressMeter(L"正在计算土方", 0, last); }
    // Restores the status bar on every way out of the reading loop, including cancel and a cell
    // that stops the calculation.
    ~StatusBarProgress() { acedRestoreStatusBar(); }
};

// Two separate answers: the return value says that an integer was stored in value, readable says
// that the variable could be queried at all. A nil variable gives false with readable true, and
// value keeps its content.
bool ReadShort(const wchar_t* name, short& value, bool& readable) {
    resbuf* rb = nullptr;
    readable = acedGetSym(name, &rb) == RTNORM;
    // acedGetSym hands over a result list that the caller must release; the owner does it on each
    // return.
    RbChain owned(rb);
    if (!readable || owned == nullptr) return false;
    if (owned->restype == RTSHORT) {
        value = owned->resval.rint;
        return true;
    }
    if (owned->restype == RTLONG) {
        value = static_cast<short>(owned->resval.rlong);
        return true;
    }
    return false;
}

// A real or a point of a LISP variable; false when it cannot be read (a
// nil or another kind leaves the value).
bool ReadReal(const wchar_t* name, double& value) {
    resbuf* rb = nullptr;
    if (acedGetSym(name, &rb) != RTNORM) return false;
    RbChain owned(rb);
    // An empty result counts as read, so the caller's previous value stays in force.
    if (owned == nullptr) return true;
    if (owned->restype == RTREAL) value = owned->resval.rreal;
    if (owned->restype == RTSHORT) value = owned->resval.rint;
    if (owned->restype == RTLONG) value = owned->resval.rlong;
    return true;
}

bool ReadPoint(const wchar_t* name, AcGePoint3d& value) {
    resbuf* rb = nullptr;
    if (acedGetSym(name, &rb) != RTNORM) return false;
    RbChain owned(rb);
    // A 2D point is accepted with z = 0; a value of another kind leaves the point as it was.
    if (owned != nullptr && (owned->restype == RT3DPOINT || owned->restype == RTPOINT))
        value = AcGePoint3d(owned->resval.rpoint[0], owned->resval.rpoint[1],
                            owned->restype == RT3DPOINT ? owned->resval.rpoint[2] : 0.0);
    return true;
}

void PutReal(const wchar_t* name, double value) {
    RbChain rb(acutBuildList(RTREAL, value, 0));
    acedPutSym(name, rb.get());
}

// The first group of `code` in a list.
const resbuf* find_group(const resbuf* list, int code) {
    for (const resbuf* rb = list; rb != nullptr; rb = rb->rbnext)
        if (rb->restype == code) return rb;
    return nullptr;
}

// The extended data of `app` (its 1001 item on), null without.
RbChain AppData(const ads_name entity, const wchar_t* app) {
    RbChain apps(acutBuildList(RTSTR, app, 0));
    return RbChain(acdbEntGetX(entity, apps.get()));
}

// Items following the application's 1001 entry, matched without regard to case. The list may run
// on into another application's data, so callers end their walk at the next 1001.
const resbuf* AfterApp(const resbuf* list, const wchar_t* app) {
    const resbuf* rb = find_group(list, -3);
    for (rb = rb ? rb->rbnext : nullptr; rb != nullptr; rb = rb->rbnext)
        if (rb->restype == 1001 && rb->resval.rstring && wcscasecmp(rb->resval.rstring, app) == 0)
            return rb->rbnext;
    return nullptr;
}

// One cell as read: its marker and corners.
struct Cell {
    ads_name marker{0, 0};
    std::vector<AcGePoint3d> corners;
    // Parallel to corners: target elevation minus the corner's Z, positive for fill and negative
    // for cut.
    std::vector<double> heights;
};

// kSkipped drops just this marker and lets the loop go on; kStop ends the whole calculation.
enum class ReadEnd { kCell, kSkipped, kStop };

// The marker's corner handles (q1000b): the count and the handle texts.
bool q1000b(const ads_name marker, std::vector<std::wstring>& handles) {
    RbChain data = AppData(marker, kCornerListApp);
    if (data == nullptr) {
        acdbFail(L"\nError:q1000b当前图形中没有给定Entity.");
        return false;
    }
    const resbuf* text = nullptr;
    // The first string of the application's own section holds the handle list as LISP text; the
    // 1001 check keeps the search out of another application's data.
    for (const resbuf* rb = AfterApp(data.get(), kCornerListApp); rb != nullptr && rb->restype != 1001;
         rb = rb->rbnext)
        if (rb->restype == 1000) {
            text = rb;
            break;
        }
    resbuf* read = nullptr;
    int depth = 0;
    if (text == nullptr || text->resval.rstring == nullptr || !KV::TextToList(text->resval.rstring, read, depth) ||
        read == nullptr || read->restype == RTNIL) {
        // Takes over whatever the reader produced, so that a nil result is released on the failure
        // path too.
        RbChain released(read);
        acdbFail(L"\nError:q1000b call KV_str2lst(...).");
        return false;
    }
    const RbChain list(read);
    const resbuf* rb = list.get();
    // Step over the opening parenthesis, if there is one, to reach the leading count.
    if (rb != nullptr && rb->restype == RTLB) rb = rb->rbnext;
    if (rb == nullptr || (rb->restype != RTSHORT && rb->restype != RTLONG)) {
        acdbFail(L"\nError:q1000b call KV_str2lst(...).");
        return false;
    }
    const int n = rb->restype == RTSHORT ? rb->resval.rint : static_cast<int>(rb->resval.rlong);
    // The count comes first, then the handles as strings: a count of 4 followed by four strings
    // gives four handles. Strings beyond the count are ignored, and a shorter list is accepted as
    // it is; ReadCell checks for the minimum of three corners.
    for (rb = rb->rbnext; rb != nullptr && static_cast<int>(handles.size()) < n; rb = rb->rbnext)
        if (rb->restype == RTSTR && rb->resval.rstring) handles.emplace_back(rb->resval.rstring);
    return true;
}

// Collects a cell by following its marker's handles to the corner points and reading from each the
// target elevation stored under the application named by kind. Writes nothing to the drawing.
ReadEnd ReadCell(const ads_name marker, const std::wstring& kind, Cell& cell) {
    ads_name_set(marker, cell.marker);
    std::vector<std::wstring> handles;
    if (!q1000b(marker, handles)) return ReadEnd::kSkipped;
    for (const std::wstring& handle : handles) {
        ads_name corner;
        RbChain data;
        // Both the handle lookup and the entity read must succeed. A lost corner ends the run,
        // since the cell's outline would otherwise change silently.
        if (acdbHandEnt(handle.c_str(), corner) != RTNORM || (data = RbChain(acdbEntGet(corner))) == nullptr) {
            acdbFail(L"\nError: p_tfjs not found Entity.");
            return ReadEnd::kStop;
        }
        const double target = q10xxc(corner, kind.c_str());
        // The exact comparison works because q10xxc returns this very constant when no value is
        // found.
        if (target == kNoElevation) {
            acutPrintf(L"\n白色点标高没有定义; 黄色点仅有自然标高; 蓝色点仅有设计标高;");
            acutPrintf(L"\n红色点的标高已全部定义。图中某点的设计标高没定义., 请检查。");
            return ReadEnd::kStop;
        }
        const resbuf* at = find_group(data.get(), 10);
        const AcGePoint3d p = at ? AcGePoint3d(at->resval.rpoint[0], at->resval.rpoint[1], at->resval.rpoint[2])
                                 : AcGePoint3d::kOrigin;
        cell.corners.push_back(p);
        // A target of 102.5 over ground at 101.0 gives +1.5, fill; a target below the ground gives
        // a negative height, cut.
        cell.heights.push_back(target - p.z);
    }
    if (cell.corners.size() < 3) {
        acutPrintf(L"\n网格单元的角点不足三个, 未计算。");
        return ReadEnd::kSkipped;
    }
    return ReadEnd::kCell;
}

// "TF" and "WF" onto the marker.
void vtvw2e(const ads_name marker, double fill, double cut) {
    // WF is attempted only after TF succeeded. A failure is printed but does not stop the
    // calculation.
    if (!SetXDataReal(marker, L"TF", fill) || !SetXDataReal(marker, L"WF", cut))
        acdbFail(L"\nError:vtvw2e call KV_kzsjxz(...).");
}

// The zero line, tagged with the area (kz_0Lxx).
void DrawZeroLine(const ZeroLine& zero, const std::wstring& area) {
    // Drawn at elevation 0, because zero lines are plan geometry.
    auto* line = new AcDbLine(AcGePoint3d(zero.from.x, zero.from.y, 0), AcGePoint3d(zero.to.x, zero.to.y, 0));
    line->setLayer(kZeroLineLayer);
    AcDbObjectId id;
    if (KV::Append(line, id) != Acad::eOk) {
        // The line was not taken into the drawing, so it is still owned here and must be deleted.
        // Once appended it belongs to the database and is only closed.
        delete line;
        return;
    }
    line->close();
    // Without an area there is no tag, so EraseZeroLines will not find this line later.
    if (area.empty()) return;
    ads_name name;
    // The area name itself serves as the application name; EraseZeroLines filters on it.
    if (acdbGetAdsName(name, id) != Acad::eOk || !SetXDataText(name, area.c_str(), L"@"))
        acdbFail(L"\nError:kz_0Lxx call KV_kzsjxz(...).");
}

void EraseZeroLines(const std::wstring& area) {
    // Matches lines on the zero line layer that carry extended data of the area, so lines of other
    // areas and untagged ones stay.
    RbChain filter(acutBuildList(0, L"LINE", 8, kZeroLineLayer, -3, 1001, area.c_str(), 0));
    SelectionSet lines;
    lines.held = acedSSGet(L"X", nullptr, nullptr, filter.get(), lines.ss) == RTNORM;
    for (std::int32_t i = 0, n = lines.Length(); i < n; ++i) {
        ads_name line;
        if (acedSSName(lines.ss, i, line) == RTNORM) acdbEntDel(line);
    }
}

// Expects the cut total already divided by ks, so tfjs_calculate calls it after that step.
void Report(const EarthworkState& s) {
    const EarthworkTotals& t = s.totals;
    const Balance& b = s.balance;
    acutPrintf(L"\n填  方: +%f", t.fillV);
    acutPrintf(L"\n挖  方: -%f", t.cutV);
    acutPrintf(L"\n取  土(松散土):  %f, 压实后: %f", b.borrow, b.ky * b.borrow);
    acutPrintf(L"\n弃  土(压实土):  %f", b.spoil);
    const double sum = t.fillV + t.cutV + b.borrow + b.spoil;
    // Same threshold as in Imbalance: a sum below 1 is printed as 0 % and never used as a divisor.
    if (std::fabs(sum) < 1.0)
        acutPrintf(L"\n挖填差: 0%%");
    else
        acutPrintf(L"\n挖填差: %f %%", std::fabs((b.spoil + t.fillV) - (b.borrow + t.cutV)) * 100 / sum);
    acutPrintf(L"\n填方面积: %f", t.fillA);
    acutPrintf(L"\n挖方面积: %f", t.cutA);
    acutPrintf(L"\n总 面 积: %f", t.fillA + t.cutA);
}

} // namespace

// First real (1040) in the application's own section, or kNoElevation when the entity has no such
// data or the section holds no real.
double q10xxc(const ads_name entity, const wchar_t* app) {
    RbChain data = AppData(entity, app);
    for (const resbuf* rb = AfterApp(data.get(), app); rb != nullptr && rb->restype != 1001; rb = rb->rbnext)
        if (rb->restype == 1040) return rb->resval.rreal;
    return kNoElevation;
}

// Needs only the 1001 entry, so an application with no items after it still counts as present;
// AfterApp could not tell that from a missing one.
bool appftc(const ads_name entity, const wchar_t* app) {
    RbChain data = AppData(entity, app);
    const resbuf* rb = find_group(data.get(), -3);
    for (rb = rb ? rb->rbnext : nullptr; rb != nullptr; rb = rb->rbnext)
        if (rb->restype == 1001 && rb->resval.rstring && wcscasecmp(rb->resval.rstring, app) == 0) return true;
    return false;
}

bool SetXDataReal(const ads_name entity, const wchar_t* app, double value) {
    const RbChain args(acutBuildList(RTENAME, entity, RTSTR, app, RTSHORT, 1040, RTREAL, value, 0));
    return args != nullptr && KV::KZSJXZ(args.get()) == 1;
}

bool SetXDataText(const ads_name entity, const wchar_t* app, const wchar_t* text) {
    const RbChain args(acutBuildList(RTENAME, entity, RTSTR, app, RTSHORT, 1000, RTSTR, text, 0));
    return args != nullptr && KV::KZSJXZ(args.get()) == 1;
}

// Takes the pass number from the LISP side. A nil variable keeps the pass already held in the
// state, and only a failed query prints the error.
void q_yh_number(EarthworkState& state) {
    bool readable = false;
    short pass = state.pass;
    if (ReadShort(L"yh_number", pass, readable)) {
        state.pass = pass;
        return;
    }
    if (!readable) acdbFail(L"\nError:q_yh_number.");
}

void q_lispv(EarthworkState& s) {
    // The chain ends at the first variable that cannot be queried, and values read before it have
    // already been stored in the state. Nil variables keep their previous values. The comma
    // expression only prints a trace and yields true, so it does not affect the chain.
    const bool read = ReadReal(L"tfyh~sxxs", s.ks) && ReadReal(L"tfyh~ysxs", s.balance.ky) &&
                      (DebugPrintf(L"\n松散Ks=%f 压实Ky=%f", s.ks, s.balance.ky), true) &&
                      ReadReal(L"tfyh~ywqt", s.balance.borrow) && ReadReal(L"tfyh~qt", s.balance.spoil) &&
                      ReadReal(L"tfyh~ix", s.constraints.ix) && ReadReal(L"tfyh~iy", s.constraints.iy) &&
                      ReadReal(L"tfyh~bg0", s.constraints.bg) && ReadPoint(L"pt00", s.constraints.p0) &&
                      ReadPoint(L"tfyh~pt1", s.constraints.p1) && ReadPoint(L"tfyh~pt2", s.constraints.p2) &&
                      ReadPoint(L"tfyh~pt3", s.constraints.p3);
    if (!read) {
        acdbFail(L"\nError:q_lispv.");
        return;
    }
    bool readable = false;
    // Start from the present mode, so that an unset yhflag leaves it unchanged.
    short mode = static_cast<short>(s.constraints.mode);
    if (ReadShort(L"yhflag", mode, readable)) s.constraints.mode = mode;
    if (!readable) acdbFail(L"\nError:q_lispv.");
}

void tfjs_put_results(const EarthworkState& s) {
    // LISP symbols ignore case, so these three are the same variables that q_lispv reads into the
    // constraints: unless LISP sets them anew, the next reading receives this plane's slopes and
    // level.
    PutReal(L"tfyh~Ix", s.plane.ix);
    PutReal(L"tfyh~Iy", s.plane.iy);
    PutReal(L"tfyh~bg0", s.plane.bg0);
    PutReal(L"tfyh~vvww", s.totals.cutV);
    PutReal(L"tfyh~vvtt", s.totals.fillV);
}

// With an area name all its markers are taken and kind selects the elevation used; with an empty
// name the user picks cells and kind is changed to SJBG for the caller as well. Returns false
// before any cell result is written when the selection, the reading or the user ends the run.
bool tfjs_calculate(const std::wstring& area, std::wstring& kind) {
    EarthworkState& state = CurrentEarthwork();
    if (!DL::MakeLayer(kZeroLineLayer, true)) {
        acdbFail(L"\nError:p_tfjs call DL_MakeLayer(...).");
        return false;
    }
    RbChain layer(acutBuildList(RTSTR, kZeroLineLayer, 0));
    acedSetVar(L"clayer", layer.get());
    q_yh_number(state);
    // At pass 0 the factors, balance and constraints held in the state are used as they are.
    if (state.pass > 0) q_lispv(state);

    SelectionSet markers;
    if (!area.empty()) {
        RbChain filter(acutBuildList(0, L"INSERT", 2, kMarkerBlock, 8, kPointLayer, -3, 1001, area.c_str(), 0));
        // Mode X searches the whole drawing without asking the user; the null mode in the other
        // branch prompts for a selection.
        markers.held = acedSSGet(L"X", nullptr, nullptr, filter.get(), markers.ss) == RTNORM;
        if (!markers.held) {
            acdbFail(L"\n错误:没有网格处理点！");
            return false;
        }
    } else {
        acutPrintf(L"\n选择计算范围:");
        RbChain filter(acutBuildList(0, L"INSERT", 2, kMarkerBlock, 8, kPointLayer, -3, 1001, kCornerListApp, 0));
        markers.held = acedSSGet(nullptr, nullptr, nullptr, filter.get(), markers.ss) == RTNORM;
        if (!markers.held) {
            acdbFail(L"\nError:错误:没有网格处理点！");
            return false;
        }
        kind = L"SJBG";
    }
    const std::int32_t count = markers.Length();
    if (count == 0) {
        acutPrintf(L"\n错误:该区域没有进行网格处理！");
        return false;
    }

    // Every cell read and checked before anything is written.
    acutPrintf(L"\n正在计算土方, 请稍侯...");
    std::vector<Cell> cells;
    cells.reserve(static_cast<size_t>(count));
    {
        // Positions run from 0 to count - 1, hence the upper end of the meter.
        StatusBarProgress progress(count - 1);
        for (std::int32_t i = 0; i < count; ++i) {
            acedSetStatusBarProgressMeterPos(i);
            // Cancelling here is still clean for the results: no marker, zero line or total has
            // been changed yet.
            if (acedUsrBrk()) {
                acutPrintf(L"\n*取消*");
                return false;
            }
            ads_name marker;
            if (acedSSName(markers.ss, i, marker) != RTNORM) continue;
            // The area filter tests only the area's tag, whereas the interactive filter already
            // demands the corner list application.
            if (!area.empty() && !appftc(marker, kCornerListApp)) continue; // not a cell of the grid
            Cell cell;
            const ReadEnd end = ReadCell(marker, kind, cell);
            if (end == ReadEnd::kStop) return false;
            if (end == ReadEnd::kCell) cells.push_back(std::move(cell));
        }
    }

    // Old lines go only after every cell was read successfully, so a failed run keeps the previous
    // drawing. An interactive run erases nothing.
    if (!area.empty()) EraseZeroLines(area);
    // The state lives as long as its drawing's entry, so totals of an earlier run must be cleared
    // before summing.
    state.totals = EarthworkTotals{};
    for (const Cell& cell : cells) {
        const CellVolumes v = CellEarthwork(cell.corners, cell.heights, state.ks);
        state.totals.fillV += v.fill;
        state.totals.cutV += v.cut;
        state.totals.fillA += v.fillArea;
        state.totals.cutA += v.cutArea;
        // The marker receives the cut with the factor ks still in it, unlike the total below.
        vtvw2e(cell.marker, v.fill, v.cut);
        for (const ZeroLine& zero : v.zeroLines)
            DrawZeroLine(zero, area);
    }
    // Each cell's cut was multiplied by ks, so the sum is divided back: 100 in place with ks = 1.2
    // is 120 on the marker and 100 in the total. The test guards the division against a zero
    // factor.
    if (state.ks != 0) state.totals.cutV /= state.ks;
    Report(state);
    tfjs_put_results(state);
    return true;
}

} // namespace cutfill
