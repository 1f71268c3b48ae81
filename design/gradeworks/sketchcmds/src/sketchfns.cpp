// The commands on the sketch as a whole: drawing and selecting it, its data
// files, saving the design, the grids, grade pulling, a polyline taken as
// the design line and the restore points.
#include "commandkit.h"

#include "gradeworks/sketchcmds/sketchcmds.h"

#include "gradeworks/elevations/projectfile.h"
#include "gradeworks/sketch/designline.h"
#include "gradeworks/sketchlisp/selpredatadlg.h"

#include "roadcore/frame/drawsettings.h"
#include "roadcore/model/roadlookup.h"
#include "roadcore/sectiondata/groundline.h"
#include "roadstore/curprj.h"
#include "roadstore/projmanager.h"

#include "commonkit/fileutil.h"
#include "commonkit/strtools.h"
#include "drafting/entcreate.h"
#include "drafting/oxdata.h"
#include "editorkit/edutil.h"
#include "editorkit/prompts.h"

#include "base/winconst.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ge/point2d.h"
#include "hostui/hostwnd.h"
#include "ui/commdlg.h"
#include "win/msgbox.h"

#include <vector>

namespace gradeworks::sketchcmds {
namespace {

// The sketch's design line layer, "纵草图-设计线".
constexpr const wchar_t* kDefinedLineLayer = gradeworks::sketch::kSketchLayers[1].name;
// Colour index set on the polyline that VsdDefineDesignLineFn turns into the design line; the line
// it replaces is set back to kPlainLineColour.
constexpr Adesk::UInt16 kDefinedLineColour = 2;
constexpr Adesk::UInt16 kPlainLineColour = 7;
// The first vertex lies right of the second by more than this: the line
// runs right to left.
constexpr double kReversedLine = 0.00001;
// The design line starts this far right of the sketch's base point.
constexpr double kDesignLineOffset = 10;
// Shown by NormalizeDesignPolyline for each shape it refuses: a closed line, a line with fewer
// than two vertices and a line that doubles back in x.
constexpr const wchar_t* kTwoElevations = L"所选多段线，同一桩号有两个标高值，请重新选择！";

bool HasWorkingDrawing() {
    return acdbHostApplicationServices()->workingDatabase() != nullptr;
}

// The open drawings, the current one first.
std::vector<AcApDocument*> DocumentsCurrentFirst() {
    // The documents are copied into a vector before the caller activates one of them, so switching
    // drawings cannot disturb the iterator. The current one goes first and is skipped in the loop,
    // so it appears once.
    std::vector<AcApDocument*> documents;
    AcApDocument* current = curDoc();
    if (current) documents.push_back(current);
    AcApDocumentIterator* it = acDocManager->newAcApDocumentIterator();
    for (; it && !it->done(); it->step())
        if (it->document() != current) documents.push_back(it->document());
    delete it;
    return documents;
}

// The sketch's data read and its plan curves gathered in the drawing that
// holds the road's centre line (see PrepareSketchInAppContext).
struct AppContextJob {
    // Borrowed from the caller of PrepareSketchInAppContext; the job neither owns nor deletes it.
    CVSectionSketchMap* sketch = nullptr;
    bool read = false;
};

// Takes a void pointer because executeInApplicationContext calls it that way. It runs there
// because activating another document is only possible in the application context, not from within
// a command. The result goes back through job->read.
void PrepareSketchJob(void* data) {
    auto* job = static_cast<AppContextJob*>(data);
    CVSectionSketchMap& sketch = *job->sketch;
    AcApDocument* remembered = curDoc();
    AcApDocument* holder = nullptr;
    // A sketch with an IP file does not need the drawing's centre line to get its plan curves, so
    // no other drawing is activated for it.
    if (!sketch.HasIpFile()) {
        for (AcApDocument* document : DocumentsCurrentFirst()) {
            // HoldsCentreLine is asked of whichever drawing is current, so each candidate is
            // activated first. On a hit the loop stops with that drawing still active, and the
            // reading below depends on this.
            if (document != curDoc()) acDocManager->activateDocument(document);
            if (sketch.HoldsCentreLine()) {
                holder = document;
                break;
            }
        }
    }
    // The files are read before the curves are gathered, and a failed read skips the curves
    // altogether. Finding no centre line is milder: a notice is printed, read stays true and the
    // sketch is drawn without its plan curve row.
    job->read = sketch.ReadDataFiles();
    if (job->read) {
        if (sketch.HasIpFile() || holder != nullptr) {
            sketch.LoadPlanCurves();
        } else {
            acutPrintf(L"\n提示：打开的图形中没有找到道路的中线，草图不绘制平曲线栏。");
        }
    }
    // Reached after success and failure alike, so the user ends in the drawing the command started
    // from, whichever one the search left active.
    if (remembered && curDoc() != remembered) acDocManager->activateDocument(remembered);
}

// The registered file of the road (types of the project index).
CString RegisteredFile(CProjManager::EFileType type, const CString& code) {
    // An empty result means that there is no registered file: either the code is empty, in which
    // case the index is not asked, or the lookup failed. The path is emptied after a failure so
    // that nothing the lookup left in it gets used.
    CString path;
    if (code.IsEmpty() || !CProjManager::GetFilePath(type, code, path, true)) path.Empty();
    return path;
}

bool EndsWithNoCase(const CString& path, const wchar_t* ending) {
    const CString tail = ending;
    // The length is tested first, so a path shorter than the ending is refused before the tails
    // are compared. For example, "a.BGS" ends with ".bgs", but "bgs" does not.
    return path.GetLength() >= tail.GetLength() && path.Right(tail.GetLength()).CompareNoCase(tail) == 0;
}

} // namespace

bool PrepareSketchInAppContext(CVSectionSketchMap& sketch) {
    // The job lives on this stack frame and job.read is returned straight after the call, so the
    // callback has to be finished when executeInApplicationContext returns.
    AppContextJob job{&sketch, false};
    acDocManager->executeInApplicationContext(PrepareSketchJob, &job);
    return job.read;
}

// Replaces the picked polyline by a new one that runs from left to right. The id is both input and
// output: it is changed only on success, and then the entity it named before has been erased.
// Callers must use the new id and drop any name or pointer to the old entity. Only the x and y of
// the vertices are handed on, so arc bulges and widths are not.
bool NormalizeDesignPolyline(AcDbObjectId& id) {
    AcDbPolyline* line = nullptr;
    // Opening through an AcDbPolyline pointer fails for any other kind of entity, so this also
    // serves as the type check. Write access is needed for the erase further down.
    if (acdbOpenObject(line, id, AcDb::kForWrite) != Acad::eOk || line == nullptr) {
        ::MessageBox(nullptr, L"选择的实体不是多段线，请重新选择！", L"Tarvel提示", MB_OK | MB_ICONERROR);
        return false;
    }
    AcGePoint2dArray points;
    for (unsigned int i = 0; i < line->numVerts(); ++i) {
        AcGePoint2d point;
        line->getPointAt(i, point);
        points.append(point);
    }
    const int count = points.length();
    // The count is tested before points[0] and points[count - 1] are read, so an empty line never
    // gets indexed. Treating fewer than two vertices as closed also guarantees that points[1]
    // exists when the direction is tested later.
    const bool closes = line->isClosed() || count < 2 ||
                        (KV::IsDoubleEQ(points[0].x, points[count - 1].x) &&
                         KV::IsDoubleEQ(points[0].y, points[count - 1].y));
    bool turns = false;
    // Compares the x step into each inner vertex with the step out of it. With x values 0, 10, 5
    // the steps are 10 and -5; the signs differ, so stake 7, for instance, would have two
    // elevations and the line is refused.
    for (int i = 1; i + 1 < count; ++i) {
        const double before = points[i].x - points[i - 1].x;
        const double after = points[i + 1].x - points[i].x;
        if ((before < 0 && after > 0) || (before > 0 && after < 0)) turns = true;
    }
    if (closes || turns) {
        // The line is closed before the message box comes up, so it is not held open for write
        // while the user reads. A refused polyline stays in the drawing unchanged.
        line->close();
        ::MessageBox(nullptr, kTwoElevations, L"Tarvel提示", MB_OK | MB_ICONERROR);
        return false;
    }
    // With x values 20, 10, 0 the first difference is 10, above the tolerance, and the points
    // become 0, 10, 20. Stakes grow with x, so the design points read from the new line come out
    // in rising order.
    if (points[0].x - points[1].x > kReversedLine) points.reverse();
    line->erase();
    line->close();
    AcDbObjectId created;
    if (!KV::CreatePline(points, created)) return false;
    id = created;
    return true;
}

} // namespace gradeworks::sketchcmds

using gradeworks::sketchcmds::CVSDialogData;
using gradeworks::sketchcmds::CVSectionSketchMap;
using gradeworks::sketchcmds::SectionDesign;
using gradeworks::sketchcmds::SectionDesignDialog;

// Draws a new sketch from the dialog's files and settings and makes it the dialog's sketch.
// Everything that can stop the command, such as a missing ground file, a failed read, a refused
// question or a cancelled point, comes before the old sketch's marker is touched. Those exits
// return RTNORM; RTERROR is kept for a missing dialog.
int VsdDrawSketchFn() {
    SectionDesignDialog* dialog = SectionDesign();
    if (dialog == nullptr) return RTERROR;
    if (dialog->m_strZrgPath.IsEmpty()) {
        gradeworks::sketchcmds::SketchBox(L"自然标高文件不存在,不能绘制草图!", MB_ICONINFORMATION);
        return RTNORM;
    }
    CVSectionSketchMap sketch;
    // The stake code, file paths and settings all have to be in the sketch before ReadDataFiles
    // and the drawing work with them.
    sketch.SetStakeCode(dialog->m_strStakeCode);
    sketch.SetDataFilePaths(dialog->m_strZrgPath, dialog->m_strSjgPath, dialog->m_strRfdPath, dialog->m_strJdPath,
                            dialog->m_arrSjgPath);
    CVSDialogData settings;
    dialog->GetDialogState(settings);
    sketch.SetDialogData(settings);
    // With this setting on, the data is prepared in the application context, where the centre line
    // may be found in another open drawing. Otherwise the current drawing is used directly, and
    // only then is the length of its plan curves compared with the ground file.
    if (settings.m_bKaiXinTu) {
        if (!gradeworks::sketchcmds::PrepareSketchInAppContext(sketch)) return RTNORM;
    } else {
        if (!sketch.ReadDataFiles()) return RTNORM;
        sketch.LoadPlanCurves();
        // A length mismatch is not an error: the user may go on with Yes. The question is asked
        // only when the check fails, and any other answer leaves the dialog and the drawing as
        // they were.
        if (!sketch.CheckPlanCurveLength() &&
            ::MessageBox(adsw_acadMainWnd(),
                         L"提示：从图面提取到的平曲线总长度与自然标高文件不相同。\n有可能您所选择的自然标高文件不是与当前图形中主"
                         L"道路所对应的文件。\n\n是否继续绘制草图？",
                         L"Tarvel提示", MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL) != IDYES)
            return RTNORM;
    }
    if (acdbHostApplicationServices()->workingDatabase() == nullptr) {
        gradeworks::sketchcmds::SketchBox(L"没有打开图形文件！", MB_ICONERROR);
        return RTNORM;
    }
    Tarvel::CAcUiPrPoint prompt(L"\n请选择草图插入点", nullptr);
    prompt.setAllowNone(true);
    // Anything but a normal point ends the command, including Enter, which setAllowNone lets
    // through.
    if (prompt.go() != Tarvel::CAcUiPrBase::kNormal) return RTNORM;
    // The marker belongs to the sketch the dialog still points to, so it has to be erased before
    // TakeSketch replaces m_idSketch below.
    if (gradeworks::sketchcmds::SketchIsLive(dialog->m_idSketch)) {
        CVSectionSketchMap old;
        if (gradeworks::sketchcmds::PrepareDialogSketch(*dialog, old)) dialog->EraseGcpMarker(old);
    }
    // The starting value 1 is what gets restored if CMDECHO cannot be read. The variable is put
    // back right after DrawSketch, ahead of the test of its result, so a failed drawing does not
    // leave the echo switched off.
    short echo = 1;
    Tarvel::getSysVar(L"CMDECHO", echo);
    Tarvel::setSysVar(L"CMDECHO", static_cast<short>(0));
    sketch.SetBasePoint(prompt.value());
    const bool drawn = sketch.DrawSketch();
    Tarvel::setSysVar(L"CMDECHO", echo);
    if (!drawn) {
        // After a failed drawing the dialog is given a null id, so it does not go on working with
        // the previous sketch, whose marker is already gone.
        gradeworks::sketchcmds::TakeSketch(*dialog, AcDbObjectId());
        return RTNORM;
    }
    gradeworks::sketchcmds::TakeSketch(*dialog, sketch.GetSketchId());
    // The dialog shows the new sketch: its design, its reference points, no
    // restore point yet, the fill and cut areas.
    ZDM::CRfdDataArray references;
    sketch.GetRfdData(references);
    dialog->SetRefPointList(references);
    dialog->UpdateGcpList(*sketch.GetSjgFile());
    dialog->EnableUndo(false);
    dialog->EnableSketchControls();
    dialog->CalcFillCutArea(sketch);
    return RTNORM;
}

// Makes a sketch chosen in the drawing the dialog's current one and fills the dialog from it, the
// reverse of VsdDrawSketchFn: here settings, reference points and file paths come out of the
// sketch.
int VsdSelSketchFn() {
    SectionDesignDialog* dialog = SectionDesign();
    if (dialog == nullptr) return RTERROR;
    CVSectionSketchMap sketch;
    // Nothing in the dialog has been changed yet, so a failed selection leaves the former sketch
    // in use.
    if (!sketch.LoadFromDrawing()) return RTERROR;
    // The marker is erased only when the dialog moves to a different sketch; choosing the same one
    // again leaves its marker alone.
    if (gradeworks::sketchcmds::SketchIsLive(dialog->m_idSketch) && dialog->m_idSketch != sketch.GetSketchId()) {
        CVSectionSketchMap old;
        if (gradeworks::sketchcmds::PrepareDialogSketch(*dialog, old)) dialog->EraseGcpMarker(old);
    }
    gradeworks::sketchcmds::TakeSketch(*dialog, sketch.GetSketchId());
    acutPrintf(L"\n提示：已选择草图。");
    CVSDialogData settings;
    sketch.GetDialogData(settings);
    dialog->SetSketchParams(settings);
    ZDM::CRfdDataArray references;
    sketch.GetRfdData(references);
    dialog->SetRefPointList(references);
    sketch.GetDataFilePaths(dialog->m_strZrgPath, dialog->m_strSjgPath, dialog->m_strRfdPath, dialog->m_strJdPath,
                            dialog->m_arrSjgPath);
    dialog->UpdateGcpList(*sketch.GetSjgFile());
    gradeworks::sketch::OperatorRecordArray records;
    sketch.GetOperatorRecords(records);
    // The restore points are kept with the sketch, so one selected later can still be undone; the
    // button is enabled only if there is at least one record.
    dialog->EnableUndo(records.GetSize() > 0);
    dialog->CalcFillCutArea(sketch);
    return RTNORM;
}

// Lets the user pull the grades in the sketch and records one restore point for the whole
// operation.
int VsdDynamicPullGradeFn() {
    if (!gradeworks::sketchcmds::HasWorkingDrawing()) {
        gradeworks::sketchcmds::SketchBox(L"没有打开图形文件！", MB_ICONERROR);
        return RTNORM;
    }
    // This call comes first in the commands that change or save the design. SectionDesign() is
    // dereferenced after it without a test, which relies on it having failed when there is no
    // dialog.
    if (!gradeworks::sketchcmds::UpdateDesignFromSketch()) return RTERROR;
    SectionDesignDialog& dialog = *SectionDesign();
    // A copy by value, taken after the update from the sketch and before the pulling changes
    // anything. A reference would follow the change and leave RecordUndoStep no earlier design to
    // keep.
    const ZDM::CZdmSjgFile before = dialog.m_sjgFile;
    CVSectionSketchMap sketch;
    if (!gradeworks::sketchcmds::PrepareDialogSketch(dialog, sketch)) return RTERROR;
    dialog.DynamicPullGrade(sketch);
    gradeworks::sketchcmds::RecordUndoStep(dialog, sketch, before, L"动态拉坡", false);
    return RTNORM;
}

int VsdPreDataFn() {
    SectionDesignDialog* dialog = SectionDesign();
    if (dialog == nullptr) return RTERROR;
    CVSectionSketchMap sketch;
    // A live sketch in some other drawing counts as no sketch here, so its file paths are not
    // offered while a different drawing is being worked on.
    const bool withSketch = gradeworks::sketchcmds::SketchIsLive(dialog->m_idSketch) &&
                            dialog->m_idSketch.database() == acdbHostApplicationServices()->workingDatabase();
    // Declared ahead of the dialog and kept until the function ends, so the dialog template is
    // looked up in this module's resources instead of the host's.
    CAcModuleResourceOverride resources;
    CSelPreDataDlg choice(dialog->DialogWindow());
    if (withSketch) {
        sketch.SetSketchId(dialog->m_idSketch);
        sketch.ReadDataFilePaths();
        sketch.GetDataFilePaths(choice.m_strZrgPath, choice.m_strSjgPath, choice.m_strRfdPath, choice.m_strJdPath,
                                choice.m_arrSjgPath);
    } else {
        CString code;
        // Without a sketch the proposal comes from the files registered for the main road. If
        // there is no main stake code, the fields simply start blank.
        if (DL::GetMainStake(code) && !code.IsEmpty()) {
            choice.m_strZrgPath = gradeworks::sketchcmds::RegisteredFile(CProjManager::eBgz, code);
            choice.m_strSjgPath = gradeworks::sketchcmds::RegisteredFile(CProjManager::eBgs, code);
            choice.m_strRfdPath = gradeworks::sketchcmds::RegisteredFile(CProjManager::eRfd, code);
            choice.m_strJdPath = gradeworks::sketchcmds::RegisteredFile(CProjManager::eTjd, code);
        }
    }
    // The choices are held in the dialog object until OK, so a cancel leaves the section design
    // dialog's paths untouched.
    if (choice.DoModal() != IDOK) return RTCAN;
    dialog->m_strZrgPath = choice.m_strZrgPath;
    dialog->m_strSjgPath = choice.m_strSjgPath;
    dialog->m_strRfdPath = choice.m_strRfdPath;
    dialog->m_strJdPath = choice.m_strJdPath;
    dialog->m_arrSjgPath.Copy(choice.m_arrSjgPath);
    // A design set up anew from the files has no restore points.
    CVSectionSketchMap prepared;
    // With a sketch the records stored in it are cleared as well; without one there is nothing
    // stored to clear and only the button is disabled.
    if (withSketch && gradeworks::sketchcmds::PrepareDialogSketch(*dialog, prepared))
        dialog->ClearOperatorRecords(prepared);
    else
        dialog->EnableUndo(false);
    return RTNORM;
}

// Saves the design to a file the user names, then brings the linked data, the project and the
// paths kept in dialog and sketch into line with it. These later steps run only after a successful
// save.
int VsdSaveFn() {
    if (!gradeworks::sketchcmds::UpdateDesignFromSketch()) return RTERROR;
    SectionDesignDialog& dialog = *SectionDesign();
    CVSectionSketchMap sketch;
    if (!gradeworks::sketchcmds::PrepareDialogSketch(dialog, sketch)) return RTERROR;
    const CString code = gradeworks::sketchcmds::DesignStakeCode(dialog);
    CString folder;
    DL::GetCurPrjDir(folder);
    // The proposed name is taken from the sketch's own design file, else from the file registered
    // for the road, else built from the project folder and stake code, for example folder D:\prj
    // and code A give D:\prj\A.bgs. The file box gets just the title of it and opens in the
    // project folder.
    CString proposed = sketch.GetSjgFilePath();
    if (proposed.IsEmpty()) proposed = gradeworks::sketchcmds::RegisteredFile(CProjManager::eBgs, code);
    if (proposed.IsEmpty()) proposed.Format(L"%s\\%s.bgs", folder.GetString(), code.GetString());
    CString path;
    {
        CAcModuleResourceOverride resources;
        CFileDialog save(FALSE, L"bgs", KV::GetFileTitle(proposed), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_NOCHANGEDIR,
                         L"纵断面设计标高文件 (*.bgs)|*.bgs|左侧边沟设计标高文件(*.zbg)|*.zbg|右侧边沟设计标高文件(*.ybg)|*."
                         L"ybg|Excel文件(*.xls)|*.xls||",
                         dialog.DialogWindow());
        // The structure keeps only a pointer into the string, so folder must stay alive and
        // unchanged until DoModal returns.
        save.m_ofn.lpstrInitialDir = folder;
        if (save.DoModal() != IDOK) return RTCAN;
        path = save.GetPathName();
    }
    CBrokenChain chain;
    chain.SetStakeCode(code);
    // What the file held (nothing when there is none yet: a workbook reader
    // would name the missing file).
    ZDM::CZdmSjgFile old;
    // Read before saving, because afterwards the file would equal the design and no change could
    // be seen.
    if (KV::IsExist(path)) old.Read(path, &chain);
    const ZDM::CZdmSjgFile& design = *sketch.GetSjgFile();
    const bool changed = !old.IsEqual(design);
    CString registered;
    if (!code.IsEmpty() && !CProjManager::GetFilePath(CProjManager::eBgs, code, registered, true)) registered.Empty();
    // Linked data is updated only when the option is on, the file is a .bgs, its content changes
    // and it is the road's registered file or the road has none yet. If A.bgs is registered,
    // saving a copy as B.bgs therefore updates nothing. This has to be worked out before the save
    // and the registration alter what it compares.
    const bool updateDue = dialog.LinkedUpdate() && gradeworks::sketchcmds::EndsWithNoCase(path, L".bgs") && changed &&
                           (registered.IsEmpty() || registered.CompareNoCase(path) == 0);
    if (!design.Save(path, &chain)) {
        CString text;
        text.Format(L"文件 %s 保存失败!", path.GetString());
        gradeworks::sketchcmds::SketchBox(text, MB_ICONERROR);
        return RTERROR;
    }
    if (updateDue) {
        // A road without a registered design gets this file as its own before the update is
        // started; an existing registration is left as it is.
        if (registered.IsEmpty() && !code.IsEmpty()) CProjManager::SetFilePath(CProjManager::eBgs, code, path);
        dialog.m_dynUpdate.UpDate(L"动态更新" + CDynUpdate::GetFunctionType(CDynUpdate::eZongDuanSheJi));
        dialog.m_dynUpdate.GetDynUpdateContent(CDynUpdate::eZongDuanSheJi, code);
    }
    AddSavedFileToProject(path);
    // After a save under another name the new file becomes the dialog's design file and the only
    // entry in its list. Case is ignored, so the same path typed differently does not count as
    // new.
    if (path.CompareNoCase(dialog.m_strSjgPath) != 0) {
        dialog.m_strSjgPath = path;
        dialog.m_arrSjgPath.RemoveAll();
        dialog.m_arrSjgPath.Add(path);
        if (gradeworks::sketchcmds::SketchIsLive(sketch.GetSketchId())) {
            CString ground, designPath, rfd, jd;
            CStringArray list;
            // The paths are read back first because SetDataFilePaths takes the whole set: only the
            // design path and its list are replaced, and the ground, rfd and jd paths go back as
            // they were.
            sketch.GetDataFilePaths(ground, designPath, rfd, jd, list);
            sketch.SetDataFilePaths(ground, path, rfd, jd, dialog.m_arrSjgPath);
            sketch.WriteDataFilePaths();
        }
    }
    return RTNORM;
}

namespace {

enum class SketchGrid { kMain, kHorizontal, kVertical };

// Shared body of the three grid commands. The flag comes from the settings of the prepared sketch
// and is passed on as it stands, not inverted here. No restore point is recorded, since the grids
// are not part of the design.
int SwitchSketchGrid(SketchGrid grid) {
    if (!gradeworks::sketchcmds::UpdateDesignFromSketch()) return RTERROR;
    CVSectionSketchMap sketch;
    if (!gradeworks::sketchcmds::PrepareDialogSketch(*SectionDesign(), sketch)) return RTERROR;
    CVSDialogData settings;
    sketch.GetDialogData(settings);
    switch (grid) {
    case SketchGrid::kMain: sketch.SwitchMainGrid(settings.m_bDrawGrid); break;
    case SketchGrid::kHorizontal: sketch.SwitchHGrid(settings.m_bGridHJM); break;
    case SketchGrid::kVertical: sketch.SwitchVGrid(settings.m_bGridSJM); break;
    }
    return RTNORM;
}

} // namespace

int VsdMainGridFn() {
    return SwitchSketchGrid(SketchGrid::kMain);
}
int VsdHEncryptGridFn() {
    return SwitchSketchGrid(SketchGrid::kHorizontal);
}
int VsdVEncryptGridFn() {
    return SwitchSketchGrid(SketchGrid::kVertical);
}

// Turns a picked polyline into the sketch's design line. The old line stays in the drawing as a
// plain polyline, the sketch is pointed at the new one, and the vertices become the grade points
// of the design.
int VsdDefineDesignLineFn() {
    if (!gradeworks::sketchcmds::UpdateDesignFromSketch()) return RTERROR;
    SectionDesignDialog& dialog = *SectionDesign();
    const ZDM::CZdmSjgFile before = dialog.m_sjgFile;
    CVSectionSketchMap sketch;
    if (!gradeworks::sketchcmds::PrepareDialogSketch(dialog, sketch)) return RTERROR;
    ads_name picked;
    ads_point at;
    const int status = acedEntSel(L"\n请选择要转化为设计线的多段线:", picked, at);
    // The status of the pick is passed on unchanged, so a cancel and a miss reach the caller as
    // what they are.
    if (status != RTNORM) return status;
    AcDbObjectId id;
    if (acdbGetObjectId(id, picked) != Acad::eOk || !id.isValid()) return RTERROR;
    const AcDbObjectId oldLine = sketch.GetDesignLineId();
    if (!oldLine.isValid()) return RTERROR;
    // This test must come before NormalizeDesignPolyline, which erases the polyline it is given
    // and would otherwise remove the current design line.
    if (id == oldLine) {
        gradeworks::sketchcmds::SketchBox(L"不要选择已有的设计线", MB_ICONERROR);
        return RTERROR;
    }
    // From here id names the newly created polyline; picked still refers to the erased one and
    // must not be used again.
    if (!gradeworks::sketchcmds::NormalizeDesignPolyline(id)) return RTERROR;

    gradeworks::sketch::CVSDesignLine previous;
    previous.SetSketch(&sketch);
    // The grade point entities and feature stakes belong to the old design line, so they are
    // erased while the sketch still carries its data. If no data can be read there is nothing to
    // erase.
    if (previous.ReadData(sketch.GetSketchId())) {
        previous.EraseGcpEntities();
        previous.EraseFeatureStakes();
    }
    AcDbEntity* plain = nullptr;
    if (acdbOpenObject(plain, oldLine, AcDb::kForWrite) != Acad::eOk || plain == nullptr) return RTERROR;
    plain->setColorIndex(gradeworks::sketchcmds::kPlainLineColour);
    plain->close();
    CStringArray apps;
    // Done after the line is closed, so that it is not still open for write when its extended data
    // is removed through the id.
    OxData(oldLine).DeleteXData(L"*", apps);

    AcDbPolyline* line = nullptr;
    if (acdbOpenObject(line, id, AcDb::kForWrite) != Acad::eOk || line == nullptr) return RTERROR;
    line->setLayer(gradeworks::sketchcmds::kDefinedLineLayer);
    line->setColorIndex(gradeworks::sketchcmds::kDefinedLineColour);
    ZDM::CZdmSjgFile points;
    for (unsigned int i = 0; i < line->numVerts(); ++i) {
        AcGePoint3d vertex;
        line->getPointAt(i, vertex);
        // Each vertex becomes one grade point with its stake taken from x, its elevation from the
        // point and a radius of 0, because a polyline vertex says nothing about a vertical curve.
        // The radii have to be set afresh after this command.
        points.gradePoints.Add(ZDM::CBgsData(sketch.XToStake(vertex.x), sketch.PointToElevation(vertex), 0));
    }
    line->close();
    // The line was closed just above so that tagging can reach it by id. The new id is set in the
    // sketch before WriteSketchParam, which would otherwise store the old one.
    sketch.TagEntity(id);
    sketch.SetDesignLineId(id);
    sketch.WriteSketchParam();
    *sketch.GetSjgFile() = points;

    gradeworks::sketch::CVSDesignLine design;
    design.SetSketch(&sketch);
    // For a sketch based at (100, 50) the design line is given (110, 50) as its base point.
    design.SetBasePoint(sketch.GetBasePoint() + AcGeVector3d(gradeworks::sketchcmds::kDesignLineOffset, 0, 0));
    CBrokenChain chain = dialog.m_brokenChain;
    design.SetGroundLine(ZDM::CZdmZrgFile(dialog.m_strZrgPath, &chain));
    design.SetGradeFile(points);
    gradeworks::sketch::RefPointList references;
    // The reference points and stakes already held by the sketch are handed to the new design
    // line, so that they are not lost when it is drawn in place of the old one.
    sketch.GetRefPointRecords(references);
    design.SetRefPoints(references);
    gradeworks::sketch::EntStakeArray stakes;
    sketch.GetEntStakes(stakes);
    design.SetEntStakes(stakes);
    design.Draw();

    gradeworks::sketchcmds::TakeSketch(dialog, sketch.GetSketchId());
    dialog.UpdateGcpList(*sketch.GetSjgFile());
    dialog.EnableSketchControls();
    // Recorded last, when the sketch already holds the new line; before is the design that undoing
    // has to bring back.
    dialog.PushUndo(sketch, L"定义设计线", before);
    return RTNORM;
}

// Lets the user choose one of the sketch's restore points and returns the design to it. Choosing
// may preview a record in the sketch, so leaving without a choice can also call for a change.
int VsdUndoFn() {
    CAcModuleResourceOverride resources;
    if (!gradeworks::sketchcmds::UpdateDesignFromSketch()) return RTERROR;
    SectionDesignDialog& dialog = *SectionDesign();
    // The design as it was before any preview, needed to put the sketch back if the user chooses
    // nothing.
    const ZDM::CZdmSjgFile before = dialog.m_sjgFile;
    CVSectionSketchMap sketch;
    if (!gradeworks::sketchcmds::PrepareDialogSketch(dialog, sketch)) return RTERROR;
    gradeworks::sketch::OperatorRecordArray records;
    sketch.GetOperatorRecords(records);
    bool previewed = false;
    const int chosen = dialog.ChooseRestorePoint(sketch, records, previewed);
    if (chosen >= 0) {
        dialog.RestoreToRecord(sketch, chosen);
        return RTNORM;
    }
    // Reached when no record was chosen. The design is restored only if something was previewed;
    // otherwise the sketch was never changed and is left alone.
    if (previewed && !dialog.RestoreSketchDesign(before, false)) return 0;
    return RTNORM;
}
