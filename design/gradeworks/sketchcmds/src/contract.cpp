// The contract every sketch command keeps: the dialog's pointer, the
// precondition, the arguments and their messages, the restore point of a
// step.
#include "commandkit.h"

#include "gradeworks/sketchcmds/sketchcmds.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/model/roadlookup.h"

#include "modulekit/lispargs.h"

#include "base/winconst.h"
#include "db/dbmain.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"
#include "win/msgbox.h"

namespace gradeworks::sketchcmds {

namespace {

// Not owned: nothing here deletes the dialog. It is null while no dialog is in place, and the
// commands must then fail.
SectionDesignDialog* g_sectionDesignDialog = nullptr;

} // namespace

SectionDesignDialog* SectionDesign() {
    return g_sectionDesignDialog;
}

// Giving back the former pointer lets a caller put it back later. Neither the old nor the new
// dialog is deleted here.
SectionDesignDialog* SetSectionDesignDialog(SectionDesignDialog* dialog) {
    SectionDesignDialog* previous = g_sectionDesignDialog;
    g_sectionDesignDialog = dialog;
    return previous;
}

// The order matters: whether the object is erased is asked only of an id that is neither null nor
// invalid.
bool SketchIsLive(const AcDbObjectId& id) {
    return !id.isNull() && id.isValid() && !id.isErased();
}

// Id and document are set together so that they can't disagree. The document is the one current at
// this moment, so call this while the sketch's drawing is current; a null id clears both.
void TakeSketch(SectionDesignDialog& dialog, const AcDbObjectId& id) {
    dialog.m_idSketch = id;
    dialog.m_pSketchDocument = id.isNull() ? nullptr : curDoc();
}

bool PrepareDialogSketch(const SectionDesignDialog& dialog, CVSectionSketchMap& sketch) {
    sketch.SetSketchId(dialog.m_idSketch);
    return sketch.Prepare();
}

// Works on a copy, so falling back to the main road does not change the dialog's own stake code.
CString DesignStakeCode(const SectionDesignDialog& dialog) {
    CString code = dialog.m_strStakeCode;
    if (code.IsEmpty()) DL::GetMainStake(code);
    return code;
}

// The stake is first converted by the road's chains and only then made into text, so messages and
// restore points show it in the road's own notation.
CString DesignStakeText(const SectionDesignDialog& dialog, double stake) {
    return DL::SetBCStakePrec(dialog.m_brokenChain.GetBCStake(stake, false), -1, false);
}

void SketchBox(const wchar_t* text, UINT icon) {
    ::MessageBox(adsw_acadMainWnd(), text, L"Tarvel提示", MB_OK | icon | MB_TASKMODAL);
}

// Settings flow one way or the other: with a sketch already held, the dialog's settings go onto
// it; with none, the selected sketch's settings and design go into the dialog.
bool UpdateDesignFromSketch() {
    SectionDesignDialog* dialog = SectionDesign();
    if (dialog == nullptr) return false;
    const AcDbObjectId id = dialog->m_idSketch;
    if (!id.isNull() && id.isValid()) {
        // Asked before the erased test, so a sketch held in another drawing gets the box whatever
        // its state there.
        if (id.database() != acdbHostApplicationServices()->workingDatabase()) {
            SketchBox(L"当前图形中没有找到对应的草图，请切换回绘有草图的图形。", MB_ICONERROR);
            return false;
        }
        // An erased sketch ends the command without a message; the selection below is reached only
        // with a null or invalid id.
        if (id.isErased()) return false;
        CVSDialogData settings;
        dialog->GetDialogState(settings);
        CVSectionSketchMap sketch;
        sketch.SetSketchId(id);
        if (sketch.ReadDialogData()) {
            // The elevation band is the sketch's as drawn.
            CVSDialogData stored;
            sketch.GetDialogData(stored);
            // The dialog's settings replace the stored record, so this one option must be carried
            // over first. When no record can be read, the dialog's value stands.
            settings.m_bBiaoGao = stored.m_bBiaoGao;
        }
        sketch.SetDialogData(settings);
        sketch.WriteDialogData();
        return true;
    }
    CVSectionSketchMap sketch;
    // Nothing in the dialog is touched before this succeeds, so a failed selection leaves it as it
    // was.
    if (!sketch.LoadFromDrawing()) return false;
    TakeSketch(*dialog, sketch.GetSketchId());
    CVSDialogData settings;
    sketch.GetDialogData(settings);
    dialog->SetSketchParams(settings);
    dialog->UpdateGcpList(*sketch.GetSjgFile());
    return true;
}

int ReadIndexArg(const resbuf* args, const wchar_t* name, int& index) {
    modulekit::LispArgs in(args);
    const resbuf* arg = in.Any(modulekit::kQuiet);
    if (arg == nullptr) {
        acutPrintf(L"\n 函数 <%s> 需要一个数值参数。", name);
        return RTCAN;
    }
    // No conversion is made: an index passed as 2.0 arrives as a real and is refused. The type
    // must be checked before the value is read from the union.
    if (arg->restype != RTSHORT) {
        acutPrintf(L"\n 函数 <%s> 需要一个数值参数，而传入的参数类型为%d。", name, static_cast<int>(arg->restype));
        return RTERROR;
    }
    index = arg->resval.rint;
    return RTNORM;
}

int ReadEditArgs(const resbuf* args, const wchar_t* name, bool fullStop, int& index, double& value) {
    const wchar_t* missing = fullStop ? L"\n 函数 <%s> 需要两个数值参数." : L"\n 函数 <%s> 需要两个数值参数。";
    modulekit::LispArgs in(args);
    const resbuf* first = in.Any(modulekit::kQuiet);
    // The second argument is looked for only after a valid index, so a wrong first type is
    // reported as such even when the second is missing.
    const resbuf* second = first != nullptr && first->restype == RTSHORT ? in.Any(modulekit::kQuiet) : nullptr;
    if (first == nullptr || (first->restype == RTSHORT && second == nullptr)) {
        // No argument at all is a cancel; the index alone is a fault.
        acutPrintf(missing, name);
        return first == nullptr ? RTCAN : RTERROR;
    }
    // 1 or 2 names the argument of the wrong type, 0 means both are right. The second can be null
    // here only when the first has the wrong type, and then it is not looked at.
    const int position = first->restype != RTSHORT ? 1 : second->restype != RTREAL ? 2 : 0;
    if (position != 0) {
        acutPrintf(L"\n 函数 <%s> 需要两个数值参数，而传入的第%d个参数类型为%d。", name, position,
                   static_cast<int>((position == 1 ? first : second)->restype));
        return RTERROR;
    }
    index = first->resval.rint;
    value = second->resval.rreal;
    return RTNORM;
}

void ReportIndex(const wchar_t* name, int index) {
    acutPrintf(L"\n 函数 <%s> 传入的参数 <%d> 不正确。", name, index);
}

void RecordUndoStep(SectionDesignDialog& dialog, CVSectionSketchMap& sketch, const ZDM::CZdmSjgFile& before,
                    const CString& text, bool pending) {
    CString description = text;
    if (pending) {
        if (!dialog.m_strPendingUndo.IsEmpty()) description = dialog.m_strPendingUndo;
        // Emptied even when the step turns out to have changed nothing; otherwise the text would
        // name a later, unrelated edit.
        dialog.m_strPendingUndo.Empty();
    }
    // The comparison uses the dialog's copy and not the sketch's, so a command must have brought
    // its change into the dialog before it calls this.
    if (gradeworks::sketch::IsSameBgsArray(dialog.m_sjgFile, before)) return;
    dialog.PushUndo(sketch, description, before);
}

} // namespace gradeworks::sketchcmds
