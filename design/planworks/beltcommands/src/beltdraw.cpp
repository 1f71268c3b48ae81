// Drawing and filling green belts: the processor's drawing commands and
// their steps (greenbeltproc.h) and their LISP entries (beltcommands.h).
#include "planworks/beltcommands/beltcommands.h"
#include "beltsteps.h"

#include "planworks/entries/greenbeltprompts.h"
#include "planworks/greenbelts/greenbeltproc.h"
#include "planworks/junctiontools/curveedits.h"

#include "roadcore/frame/layers.h"
#include "roadcore/frame/numlists.h"
#include "roadcore/frame/settingsfile.h"
#include "roadcore/frame/texts.h"

#include "drafting/cadvar.h"
#include "drafting/entcreate.h"
#include "drafting/layerslide.h"
#include "commonkit/inisetting.h"
#include "commonkit/rowfile.h"
#include "commonkit/strtools.h"
#include "drafting/settings.h"
#include "modulekit/rbchain.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsubent.h"
#include "ed/aced.h"
#include "mfc/object.h"
#include "roadstore/roadtol.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cwchar>
#include <memory>
#include <numbers>

namespace {

// Section and key under which LoadFreeWidth reads the width and SaveFreeWidth writes it. Both use
// these constants, so a change here drops the width already stored.
constexpr const wchar_t* kBeltDrawSection = L"绿化带处理";
constexpr const wchar_t* kBeltFreeWidthKey = L"自由绘LHD宽";
constexpr double kBeltDefaultFreeWidth = 2.0;
constexpr const wchar_t* kBeltSolidLayer = L"pp-3d-lhd";
constexpr int kBeltHatchColour = 76;
// ERRNO of an entity pick answered with Enter.
constexpr int kBeltPickEnter = 52;

// Group 0 lists the entity types, with the wildcard covering both polyline kinds, and group 8 the
// layers. The chain object must outlive each use of the pointer its get() hands out.
modulekit::RbChain BeltRoadLineFilter() {
    return modulekit::RbChain(acutBuildList(RTDXF0, L"Line,Arc,*Polyline", 8, L"ROAD,AXIS", 0));
}

// The in-memory curve into model space (deleted when that fails); its id,
// null on failure.
AcDbObjectId AppendBeltCurve(AcDbCurve* curve) {
    AcDbObjectId id;
    if (KV::Append(curve, id) != Acad::eOk) {
        // The database did not take the curve, so it still belongs to this function.
        delete curve;
        return AcDbObjectId::kNull;
    }
    // After this the caller works by id only. An entity left open could not be picked, erased or
    // used by a command.
    curve->close();
    return id;
}

void EraseBeltCurves(const AcDbObjectIdArray& ids) {
    for (int i = 0; i < ids.length(); ++i)
        KV::Erase(ids[i]);
}

} // namespace

namespace planworks {

int BeltUndoMarks() {
    return KV::GetCADIntVar(L"UNDOMARKS");
}

// The mark count at the command's start is the floor. With startMarks 2 and 3 marks set it steps
// back; at 2 it only prints the message, so work done before the command is left alone.
void BeltUndoStep(int startMarks) {
    if (BeltUndoMarks() > startMarks)
        KV::UndoB();
    else
        acutPrintf(L"\n 已全部回退!");
}

// Callers read 1 as a keyword, 2 as a pick, 3 as Enter and 4 as stop. The string typed carries the
// allowed keywords into mentsel.
int PickBeltEntity(const wchar_t* prompt, const wchar_t* keywords, const resbuf* filter, AcDbObjectId& id,
                   AcGePoint3d& point, CString& typed) {
    typed = keywords;
    const int rc = DL::mentsel(prompt, typed, filter, id, point);
    // A 3 counts as Enter only when ERRNO is 52; otherwise it becomes 0 and the callers' loops ask
    // again. ERRNO has to be read before another call can change it.
    if (rc == 3) return KV::GetCADIntVar(L"ERRNO") == kBeltPickEnter ? 3 : 0;
    return rc;
}

void MakeBeltLayer(const wchar_t* name) {
    if (!DL::MakeLayer(name, false)) KV::CreateLayer(name, L"Continuous", 7, false);
}

} // namespace planworks

// Each round collects the chain of road lines through the pick, trims it, offsets it to get the
// belt's centre and draws the belt around that. Offset, width and layer are members, so they carry
// over from round to round.
void CLHDProc::DrawGreenBeltAlongRoad() {
    const int startMarks = planworks::BeltUndoMarks();
    const modulekit::RbChain filter = BeltRoadLineFilter();
    for (;;) {
        AcDbObjectId picked;
        AcGePoint3d at;
        CString typed;
        const int rc = planworks::PickBeltEntity(L"\n回退U/请选择道路中心线或边线:", L"U", filter.get(), picked, at, typed);
        if (rc == 3 || rc == 4) return;
        if (rc == 1) {
            planworks::BeltUndoStep(startMarks);
            continue;
        }
        if (rc != 2) continue;
        // Set before anything is drawn, so that one U takes back one whole round.
        KV::UndoM();
        AcDbObjectIdArray chain;
        if (!CollectChain(picked, L"ROAD,AXIS", L"", chain)) return;
        for (int i = 0; i < chain.length(); ++i)
            KV::Highlight(chain[i], AcDbFullSubentPath(), 0);
        // Holds positions in chain, not ids, so chain must keep its order until CloneAndJoin has
        // used both.
        CUIntArray skipped;
        if (!RemoveSegments(L"\n请移去不画线段:", filter.get(), picked, chain, skipped)) return;
        AcGePoint3d side = at;
        // The width is asked for only once offset and side are answered. Giving up at either
        // prompt ends the command, so the highlight is removed first.
        if (!planworks::PromptOffsetAndSide(at, offset, side) || !planworks::PromptGreenBeltWidth(width)) {
            UnhighlightAll(chain);
            return;
        }
        AcDbVoidPtrArray curves;
        CloneAndJoin(chain, skipped, curves);
        AcDbObjectIdArray centres;
        OffsetCurves(curves, offset, side, centres);
        planworks::MakeBeltLayer(layer.GetString());
        DrawBeltsAlong(centres, width, layer);
        // The centres only served to build the edges and caps; the belt itself stays.
        EraseBeltCurves(centres);
        UnhighlightAll(chain);
    }
}

// Taking out a piece also takes out everything beyond it, away from the piece first picked, so
// what remains is one unbroken run. In a chain of 6 with the first pick at 2, choosing 4 skips 4
// and 5, and choosing 1 skips 0 and 1.
bool CLHDProc::RemoveSegments(const wchar_t* prompt, const resbuf* filter, AcDbObjectId picked,
                              const AcDbObjectIdArray& chain, CUIntArray& skipped) {
    const int origin = FindId(picked, chain);
    for (;;) {
        AcDbObjectId id;
        AcGePoint3d at;
        CString typed;
        const int rc = planworks::PickBeltEntity(prompt, L"", filter, id, at, typed);
        if (rc == 3) return true;
        if (rc == 4) {
            // The caller returns at once on false, so the highlight has to be cleared here.
            UnhighlightAll(chain);
            return false;
        }
        if (rc != 2) continue;
        // This piece divides the chain into its two sides, so it has to stay.
        if (id == picked) {
            acutPrintf(L"\n不能移去该段线!");
            continue;
        }
        const int index = FindId(id, chain);
        if (index < 0) continue;
        const int from = index > origin ? index : 0;
        const int to = index > origin ? chain.length() - 1 : index;
        for (int i = from; i <= to; ++i) {
            // Later picks may overlap earlier ones. After 5 is out, choosing 4 adds only 4.
            if (HasIndex(i, skipped)) continue;
            skipped.Add(static_cast<UINT>(i));
            KV::Unhighlight(chain[i], AcDbFullSubentPath(), 0);
        }
    }
}

// Takes over each curve and empties its slot. What ends up in centres are ids of curves in the
// drawing, which the caller must erase.
void CLHDProc::OffsetCurves(AcDbVoidPtrArray& curves, double distance, const AcGePoint3d& side,
                            AcDbObjectIdArray& centres) {
    for (int i = 0; i < curves.length(); ++i) {
        auto* curve = static_cast<AcDbCurve*>(curves[i]);
        // AppendBeltCurve either deletes the curve or gives it to the database, so a pointer left
        // here would no longer be ours to use.
        curves[i] = nullptr;
        if (curve == nullptr) continue;
        const AcDbObjectId id = AppendBeltCurve(curve);
        if (id.isNull()) continue;
        // With no offset the appended curve is itself the centre, so it is kept and not erased.
        if (KV::IsDoubleEQ(distance, 0.0, road::kSameLength)) {
            centres.append(id);
            continue;
        }
        AcDbObjectId moved;
        const bool shifted = OffsetByCommand(id, distance, side, moved);
        // The source goes whether or not the offset worked; a failed one just adds no centre.
        KV::Erase(id);
        if (shifted) centres.append(moved);
    }
}

// Works on a curve already in the drawing, which is why OffsetCurves appends before calling it.
bool CLHDProc::OffsetByCommand(AcDbObjectId id, double distance, const AcGePoint3d& side, AcDbObjectId& made) {
    return planworks::OffsetCurve(id, distance, side, made);
}

// Offsets each centre by half the width to either side and closes the ends with half circles. A
// width of 2 gives edges at +1 and -1 and caps of radius 1.
void CLHDProc::DrawBeltsAlong(const AcDbObjectIdArray& centres, double beltWidth, const CString& layerName) {
    for (int i = 0; i < centres.length(); ++i) {
        std::unique_ptr<AcDbCurve> copy;
        {
            // The inner block closes the centre again before any drawing starts; the rest works on
            // a clone in memory, freed by its unique_ptr.
            AcDbObjectPointer<AcDbCurve> centre(centres[i], AcDb::kForRead);
            if (centre.openStatus() != Acad::eOk) continue;
            copy.reset(AcDbCurve::cast(centre->clone()));
        }
        if (copy == nullptr) continue;
        for (const double side : {beltWidth / 2, -beltWidth / 2}) {
            AcDbVoidPtrArray edges;
            planworks::GetOffsetCurvesOf(copy.get(), side, edges);
            PlaceOffsetCurves(edges, beltWidth, layerName);
        }
        DrawEndCaps(copy.get(), beltWidth, layerName);
    }
}

void CLHDProc::DrawEndCaps(const AcDbCurve* centre, double beltWidth, const CString& layerName) {
    if (centre == nullptr) return;
    double params[2] = {0, 0};
    if (centre->getStartParam(params[0]) != Acad::eOk || centre->getEndParam(params[1]) != Acad::eOk) return;
    for (int end = 0; end < 2; ++end) {
        AcGePoint3d at;
        AcGeVector3d tangent;
        if (centre->getPointAtParam(params[end], at) != Acad::eOk ||
            centre->getFirstDeriv(params[end], tangent) != Acad::eOk)
            continue;
        // The cap lies in plan, so only the horizontal direction counts. A tangent that is purely
        // vertical becomes zero and that end gets no cap.
        tangent.z = 0;
        if (tangent.isZeroLength()) continue;
        // From the left edge round the back to the right one at the start,
        // from the right edge round the front to the left one at the end.
        const double left = std::atan2(tangent.x, -tangent.y);
        const double from = end == 0 ? left : left + std::numbers::pi;
        auto* arc = new AcDbArc(at, beltWidth / 2, from, from + std::numbers::pi);
        // The layer is found by name, so it must exist by now; each caller of DrawBeltsAlong runs
        // MakeBeltLayer first.
        arc->setLayer(layerName.GetString());
        AcDbObjectId id;
        if (KV::Append(arc, id) == Acad::eOk)
            arc->close();
        else
            delete arc;
    }
}

// Draws belts around single lines or dragged arcs until the point prompt gets something other than
// a point or keyword. The width is loaded at the start and saved on leaving, except when the first
// width prompt is given up.
void CLHDProc::DrawGreenBeltByLine() {
    LoadFreeWidth();
    if (!planworks::PromptGreenBeltWidth(width)) return;
    const int startMarks = planworks::BeltUndoMarks();
    // Mark count just after the latest line's own mark, or the starting count while there is no
    // line. Arc mode compares against it.
    int lineMarks = startMarks;
    bool first = true;
    for (;;) {
        // Applies to the next input call only, so it is repeated before each prompt.
        acedInitGet(0, L"U A W");
        ads_point answer;
        // The first prompt leaves out W because the width has just been asked for, though the
        // keyword is accepted there too.
        const int rc = acedGetPoint(nullptr,
                                    first ? L"\n回退U / 选择弧A / 直线第一点"
                                          : L"\n回退U / 选择弧A / 改绿化带宽度 W / 直线第一点",
                                    answer);
        first = false;
        if (rc == RTKWORD) {
            wchar_t keyword[16] = {};
            acedGetInput(keyword, 16);
            if (std::wcscmp(keyword, L"U") == 0) {
                planworks::BeltUndoStep(startMarks);
            } else if (std::wcscmp(keyword, L"W") == 0) {
                planworks::PromptGreenBeltWidth(width);
            } else if (std::wcscmp(keyword, L"A") == 0) {
                // Arc mode until Enter, Esc or a "U" right after a line.
                for (;;) {
                    acedInitGet(0, L"U W");
                    ads_point arcStart;
                    const int arc = acedGetPoint(nullptr, L"\n回退U / 改绿化带宽度 W / 弧第一点", arcStart);
                    if (arc == RTKWORD) {
                        acedGetInput(keyword, 16);
                        if (std::wcscmp(keyword, L"W") == 0) {
                            planworks::PromptGreenBeltWidth(width);
                            continue;
                        }
                        // U is the only other keyword. When the count equals lineMarks it leaves
                        // arc mode without undoing, and a further U at the line prompt can then
                        // take back the line.
                        if (planworks::BeltUndoMarks() == lineMarks) break;
                        planworks::BeltUndoStep(startMarks);
                        continue;
                    }
                    if (arc != RTNORM) break;
                    KV::UndoM();
                    AcDbObjectId drawn;
                    if (!planworks::DragArcFrom(AcGePoint3d(arcStart[0], arcStart[1], arcStart[2]), drawn)) {
                        // This return skips the save at the end of the method, so the width is
                        // stored here.
                        SaveFreeWidth();
                        return;
                    }
                    planworks::MakeBeltLayer(layer.GetString());
                    AcDbObjectIdArray centres;
                    centres.append(drawn);
                    DrawBeltsAlong(centres, width, layer);
                    KV::Erase(drawn);
                }
            }
            continue;
        }
        if (rc != RTNORM) break;
        const AcGePoint3d p1(answer[0], answer[1], answer[2]);
        KV::UndoM();
        // Read after UndoM so that it includes this line's mark.
        lineMarks = planworks::BeltUndoMarks();
        AcGePoint3d p2;
        if (!PromptPoint(L"\n直线第二点", &p1, p2)) continue;
        // A line without length has no direction to offset from or to turn a cap by.
        if (KV::IsPointEQ(p1, p2)) {
            acutPrintf(L"\n直线端点不能重合!");
            continue;
        }
        AcDbObjectId line;
        if (!KV::CreateLine(p1, p2, line)) {
            acutPrintf(L"\n创建直线失败!");
            continue;
        }
        planworks::MakeBeltLayer(layer.GetString());
        AcDbObjectIdArray centres;
        centres.append(line);
        DrawBeltsAlong(centres, width, layer);
        KV::Erase(line);
    }
    SaveFreeWidth();
}

void CLHDProc::LoadFreeWidth() {
    const double read = KV::SettingNumber(DL::GetIniVal(kBeltFreeWidthKey, L"", kBeltDrawSection),
                                          kBeltDefaultFreeWidth,
                                          KV::SettingPlace(L"kvvrcfg.ini", kBeltDrawSection, kBeltFreeWidthKey));
    // A stored width of 0 or -3 would give no usable belt, so anything not above zero becomes 2.0.
    width = read > 0 ? read : kBeltDefaultFreeWidth;
}

void CLHDProc::SaveFreeWidth() const {
    DL::SetIniVal(kBeltFreeWidthKey, DL::ConvertDoubleToString(width, 3), kBeltDrawSection);
}

// The mark goes in before the fill, so a failure halfway also takes back the belts already filled.
void CLHDProc::HatchGreenBelt() {
    KV::UndoM();
    if (FillGreenBelts(0.8, 94)) return;
    KV::UndoB();
    AfxTrace(L"\n填充绿化带失败!");
}

// Gathers the edges on the belt layer, keeps those that form closed chains, joins them into
// outlines, then hatches and extrudes each one. It stops at the first command that fails and
// leaves the rollback to HatchGreenBelt.
bool CLHDProc::FillGreenBelts(double height, int colour) {
    // Kept so that finish can put it back; echo is off while hatch and extrude run.
    const int echo = KV::GetCADIntVar(L"CMDECHO");
    KV::SetCADVar(L"CMDECHO", 0);
    planworks::MakeBeltLayer(kBeltSolidLayer);
    // The host's version text begins with its major number ("25.0s").
    int major = 0;
    KV::ReadWholeInt(KV::GetCADStrVar(L"ACADVER").Left(2), major);
    // Each return below goes through this, or the progress bar would stay up and CMDECHO would
    // stay 0.
    const auto finish = [&](bool done) {
        acedRestoreStatusBar();
        KV::SetCADVar(L"CMDECHO", echo);
        return done;
    };

    AcDbObjectIdArray edges;
    {
        modulekit::RbChain filter(acutBuildList(RTDXF0, L"Line,Arc,*Polyline", 8, layer.GetString(), 0));
        ads_name all = {0, 0};
        // X searches the whole drawing without asking the user, so belts outside the view are
        // found too.
        if (acedSSGet(L"X", nullptr, nullptr, filter.get(), all) == RTNORM) {
            std::int32_t count = 0;
            acedSSLength(all, &count);
            for (std::int32_t i = 0; i < count; ++i) {
                ads_name name = {0, 0};
                AcDbObjectId id;
                if (acedSSName(all, i, name) == RTNORM && acdbGetObjectId(id, name) == Acad::eOk) edges.append(id);
            }
            // The host allows only a limited number of open selection sets.
            acedSSFree(all);
        }
    }
    // The pieces of every closed belt, each once.
    AcDbObjectIdArray kept;
    acedSetStatusBarProgressMeter(L"搜索所有绿化带,请稍候...", 0, edges.length());
    for (int i = 0; i < edges.length(); ++i) {
        acedSetStatusBarProgressMeterPos(i);
        // A belt of two edges and two caps is found whole from its first piece, and the other
        // three are passed over here.
        if (FindId(edges[i], kept) >= 0) continue;
        AcDbObjectIdArray chain;
        bool closed = false;
        // An open chain adds nothing to kept, so each of its pieces starts a search of its own.
        if (!SearchChain(edges[i], layer, L"", chain, closed) || !closed) continue;
        for (int k = 0; k < chain.length(); ++k)
            if (FindId(chain[k], kept) < 0) kept.append(chain[k]);
    }
    AcDbVoidPtrArray outlines;
    // The empty skip list means that every kept piece goes into the outlines.
    CloneAndJoin(kept, CUIntArray(), outlines);

    acedSetStatusBarProgressMeter(L"正在填充,请稍候...", 0, outlines.length());
    for (int i = 0; i < outlines.length(); ++i) {
        acedSetStatusBarProgressMeterPos(i);
        auto* outline = static_cast<AcDbCurve*>(outlines[i]);
        // From here the outline is handled by id. On failure DeleteCurves is then left with only
        // the curves not yet appended.
        outlines[i] = nullptr;
        if (outline == nullptr) continue;
        const AcDbObjectId id = AppendBeltCurve(outline);
        if (id.isNull()) continue;
        ads_name name = {0, 0};
        acdbGetAdsName(name, id);
        // Compared with the last entity afterwards, because RTNORM only says the input was
        // accepted, not that a hatch was made. Without the check an older entity could be
        // recoloured.
        const AcDbObjectId beforeHatch = planworks::LastEntity();
        if (acedCommand(RTSTR, L"hatch", RTSTR, L"SOLID", RTENAME, name, RTSTR, L"", RTNONE) != RTNORM) {
            KV::Erase(id);
            CLHDProc::DeleteCurves(outlines);
            return finish(false);
        }
        if (const AcDbObjectId hatch = planworks::LastEntity(); hatch != beforeHatch) {
            AcDbObjectPointer<AcDbEntity> entity(hatch, AcDb::kForWrite);
            if (entity.openStatus() == Acad::eOk) entity->setColorIndex(kBeltHatchColour);
        }
        const AcDbObjectId beforeSolid = planworks::LastEntity();
        // Hosts with a major number below 17 are sent one more input after the height; 25 takes
        // the shorter form.
        const int extruded =
            major < 17 ? acedCommand(RTSTR, L"extrude", RTENAME, name, RTSTR, L"", RTREAL, height, RTSTR, L"", RTNONE)
                       : acedCommand(RTSTR, L"extrude", RTENAME, name, RTSTR, L"", RTREAL, height, RTNONE);
        if (extruded != RTNORM) {
            KV::Erase(id);
            CLHDProc::DeleteCurves(outlines);
            return finish(false);
        }
        if (const AcDbObjectId solid = planworks::LastEntity(); solid != beforeSolid) {
            AcDbObjectPointer<AcDbEntity> entity(solid, AcDb::kForWrite);
            if (entity.openStatus() == Acad::eOk) {
                entity->setColorIndex(static_cast<Adesk::UInt16>(colour));
                // Only the solid is moved to this layer, which was made at the start; the hatch
                // just gets its colour.
                entity->setLayer(kBeltSolidLayer);
            }
        }
        // The outline was only the fill's boundary; the belt's edges stay.
        KV::Erase(id);
    }
    return finish(true);
}

namespace planworks {

// Each LISP entry builds its own CLHDProc, so nothing held in members passes from one call to the
// next.
int DrawBeltAlongLineFn() {
    CLHDProc proc;
    proc.DrawGreenBeltAlongRoad();
    acedRetVoid();
    return RTNORM;
}

// The width alone lasts between calls, through the settings file.
int DrawBeltFreeFn() {
    CLHDProc proc;
    proc.DrawGreenBeltByLine();
    acedRetVoid();
    return RTNORM;
}

// LISP gets no value back either way; a failed fill shows only in the printed message.
int FillBeltsFn() {
    CLHDProc proc;
    proc.HatchGreenBelt();
    acedRetVoid();
    return RTNORM;
}

} // namespace planworks
