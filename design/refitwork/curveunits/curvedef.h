// Defining rebuild curves and units: the two dialogs, the curves drawn
// point to point or copied from selected curves, the marks placed from the
// mark library UnitMark.dwg, and the block operations units share with the
// type changes and the tables.
#pragma once
#pragma GCC visibility push(default)

#include "refitwork/curveunits/typelistdlg.h"

#include "db/dbid.h"
#include "ge/point3d.h"

class AcDbDatabase;
class AcDbCurve;

namespace refitwork {

// The mark library.
inline constexpr const wchar_t* kMarkLibraryName = L"UnitMark.dwg";

class CRRDefineCurveDlg : public CRRTypeListDlg {
public:
    enum { IDD = 4220, IDC_DELETE_SOURCES = 4222 };
    explicit CRRDefineCurveDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    bool DeleteSources() const { return m_deleteSources; }

protected:
    bool Accept() override;
    void ReadRemembered() override;
    void StoreRemembered() override;

private:
    bool m_deleteSources = false;
};

class CRRDefineUnitDlg : public CRRTypeListDlg {
public:
    enum { IDD = 4230 };
    explicit CRRDefineUnitDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);
    const CString& MarkLibraryPath() const { return m_libraryPath; }
    // The drawing scale / 1000 (1 for a drawing without a scale).
    double ScaleFactor() const { return m_scaleFactor; }
    // The mark block's name as the library spells it.
    const CString& MarkName() const { return m_markName; }

protected:
    bool LocateFiles() override;
    bool Accept() override;

private:
    CString m_libraryPath;
    CString m_markName;
    double m_scaleFactor = 1;
};

// The drawing scale / 1000; 1 when the drawing has none.
double DrawingScaleFactor();

// A curve drawn point to point ("点取第一点", "点取下一点"): the pieces
// joined into one chain and appended to model space; null when no piece was
// drawn or the pieces form no single chain (the pieces are gone either way).
AcDbObjectId DrawCurveByPoints();
// Copies of the selected curves in model space, in selection order (the
// sources erased when asked). False when nothing was selected.
bool CurvesFromSelection(bool deleteSources, std::vector<AcDbObjectId>& curves);
// Tags the new curves as curves of the named type (layer, colour, linetype,
// line weight; the length as the quantity).
void TagCurves(const std::vector<AcDbObjectId>& curves, const CString& typeName, const wchar_t* settingsPath);
// plv_curvedef's work after its dialog's OK.
void DefineCurves(const CString& typeName, bool deleteSources, const wchar_t* settingsPath);

// The colour the layer standard gives the layer; 0 when it does not know it.
int LayerStandardColour(const wchar_t* layer);
// The block of the source in the target (the current drawing when null),
// copied when the target lacks it; a block the target has is kept as it is.
bool CopyBlockDefinition(AcDbDatabase* source, const wchar_t* name, AcDbObjectId& block,
                         AcDbDatabase* target = nullptr);
// The block copied with CopyBlockDefinition and a reference of it added to
// model space at the point, scaled alike in x, y and z and rotated (radians).
Acad::ErrorStatus InsertBlockFromDatabase(AcDbDatabase* source, const wchar_t* name, const AcGePoint3d& at,
                                          double scale, double rotation, AcDbObjectId& reference);
// The same from a drawing file read into a side database.
Acad::ErrorStatus InsertMarkBlock(const wchar_t* file, const wchar_t* name, const AcGePoint3d& at, double scale,
                                  double rotation, AcDbObjectId& reference);
// plv_unitdef's work after its dialog's OK: marks placed one after another.
void DefineUnits(const CString& typeName, const CString& markName, const wchar_t* settingsPath,
                 const wchar_t* libraryPath, double scaleFactor);

// plv_curvedef and plv_unitdef: the dialog again after every definition
// until it is cancelled, the standard variable set saved and set neutral
// meanwhile, CLAYER restored at the end.
void RunCurveDefinition(HINSTANCE resources);
void RunUnitDefinition(HINSTANCE resources);

} // namespace refitwork

#pragma GCC visibility pop
