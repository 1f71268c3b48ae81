// The vertical section design dialog as its sketch commands see it. The
// dialog is modeless and one per process; it never changes the drawing
// itself but queues the commands of this part ("(VSD_DelGCP 2)" ...), which
// work on the sketch and call back into the dialog to refresh its lists and
// buttons. The dialog puts itself in place with SetSectionDesignDialog when
// it is made and takes itself away when it is destroyed.
//
// Besides its members and refreshers the dialog's side brings the sketch's
// interactive tools and its restore points (picking, redrawing around a
// changed point, pulling, the marker, the fill and cut areas, the undo
// store and the restore point dialog): each takes the sketch the command
// prepared.
#pragma once
#pragma GCC visibility push(default)

#include "gradeworks/sketch/sketchmap.h"

#include "roadcore/sectiondata/profiledata.h"
#include "roadcore/update/dynupdate.h"
#include "roadstore/brokenchain.h"

#include "db/dbid.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

class AcApDocument;
class CWnd;

namespace gradeworks::sketchcmds {

using gradeworks::sketch::COperatorRecord;
using gradeworks::sketch::CVSDialogData;
using gradeworks::sketch::CVSectionSketchMap;
using gradeworks::sketch::OperatorRecordArray;

class SectionDesignDialog {
public:
    virtual ~SectionDesignDialog() = default;

    // The road's stake code and the data files of the design: ground
    // (.bgz), design (.bgs), reference points (.rfd), IP file (.tjd) and the
    // list of design files the dialog shows.
    CString m_strStakeCode;
    CString m_strZrgPath;
    CString m_strSjgPath;
    CString m_strRfdPath;
    CString m_strJdPath;
    CStringArray m_arrSjgPath;
    // The sketch the dialog works on (null: none) and the drawing holding it.
    AcDbObjectId m_idSketch;
    AcApDocument* m_pSketchDocument = nullptr;
    // The dialog's copy of the design, the road's chains, the dynamic update
    // of the design elevations.
    ZDM::CZdmSjgFile m_sjgFile;
    CBrokenChain m_brokenChain;
    CDynUpdate m_dynUpdate;
    // What the next edit's restore point is called (the list sets it before
    // it queues an edit; the edit empties it).
    CString m_strPendingUndo;

    // The window modal dialogs open over.
    virtual CWnd* DialogWindow() = 0;
    // The check box "关联更新".
    virtual bool LinkedUpdate() const = 0;
    // The controls' values taken (UpdateData) into the settings record: the
    // options, grid steps and the selected reference point.
    virtual void GetDialogState(CVSDialogData& data) = 0;
    // The record shown: "横向加密" and "竖向加密" enabled only with the main
    // grid, the sketch's controls enabled.
    virtual void SetSketchParams(const CVSDialogData& data) = 0;
    // The grade change point list and the dialog's copy refilled from the
    // design, the selected row kept.
    virtual void UpdateGcpList(const ZDM::CZdmSjgFile& data) = 0;
    // The sketch's controls enabled when the sketch id is valid.
    virtual void EnableSketchControls() = 0;
    virtual void SetRefPointList(const ZDM::CRfdDataArray& points) = 0;
    // An interior row deleted, the design taken as the dialog's copy.
    virtual void RemoveGcpRow(int row, const ZDM::CZdmSjgFile& data) = 0;
    // A row inserted for the new point, its stake opened for editing
    // between its neighbours' stakes, the design taken as the copy.
    virtual void InsertGcpRow(int row, const ZDM::CBgsData& point, const ZDM::CZdmSjgFile& data) = 0;
    virtual void EnableUndo(bool enable) = 0;
    // Control 353: "挖深:%.3f,原地面高 %.3f" for a difference above 0, else
    // "填高:%.3f,原地面高 %.3f", the difference unsigned.
    virtual void ShowFillCutTip(double difference, double ground) = 0;

    // The sketch's tools on the prepared sketch.
    // A grade change point picked on the sketch (the ends refused); false
    // when nothing was picked.
    virtual bool SelectGcp(CVSectionSketchMap& sketch, int& index) = 0;
    // The design line rebuilt and redrawn around the changed point, the
    // sketch's design taken from it; with `refill` the dialog's list too.
    virtual void RedrawDesignLine(CVSectionSketchMap& sketch, int index, bool refill) = 0;
    // The point's stake set, its label moved, the line redrawn around it.
    virtual void EditGcpStake(CVSectionSketchMap& sketch, int index, double stake) = 0;
    // Interactive grade pulling, the sketch's records written after it.
    virtual bool DynamicPullGrade(CVSectionSketchMap& sketch) = 0;
    // Interactive vertical curve design at an interior point.
    virtual void DesignVerticalCurve(CVSectionSketchMap& sketch, int index) = 0;
    virtual void ShowGcpMarker(CVSectionSketchMap& sketch, int index) = 0;
    virtual void EraseGcpMarker(CVSectionSketchMap& sketch) = 0;
    // The fill and cut areas worked out and shown by the dialog.
    virtual bool CalcFillCutArea(CVSectionSketchMap& sketch) = 0;
    // Ground minus design elevation (curves included) and the ground at the
    // point's stake; false past the points or without either elevation.
    virtual bool GetFillCutAtGcp(CVSectionSketchMap& sketch, int index, double& difference, double& ground) = 0;
    // A restore point of the design before the step (none when it equals
    // the last one), written, the undo button set.
    virtual void PushUndo(CVSectionSketchMap& sketch, const CString& text, const ZDM::CZdmSjgFile& before) = 0;
    // Back to the state before the record's step: the record and all later
    // ones dropped; false for another index or a failed restore.
    virtual bool RestoreToRecord(CVSectionSketchMap& sketch, int index) = 0;
    // Every restore point dropped, the undo button disabled.
    virtual void ClearOperatorRecords(CVSectionSketchMap& sketch) = 0;
    // The design put into the sketch and its line redrawn; with `refresh`
    // the dialog takes the sketch and refills its list. False when the
    // dialog and sketch do not agree.
    virtual bool RestoreSketchDesign(const ZDM::CZdmSjgFile& data, bool refresh) = 0;
    // The restore point dialog on the records: the chosen record's index
    // after OK (-1: cancelled); `previewed` tells whether a preview changed
    // the sketch.
    virtual int ChooseRestorePoint(CVSectionSketchMap& sketch, const OperatorRecordArray& records,
                                   bool& previewed) = 0;
};

// The dialog while it exists, else null.
SectionDesignDialog* SectionDesign();
// Puts the dialog in place (null: gone) and gives back what was there.
SectionDesignDialog* SetSectionDesignDialog(SectionDesignDialog* dialog);

} // namespace gradeworks::sketchcmds

#pragma GCC visibility pop
