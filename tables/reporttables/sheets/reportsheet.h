// Report table sheets: what every table drawn as plain geometry shares. A
// sheet is one drawing frame of a paper size, one template drawing inserted
// as a block reference (the table's grid, headings and fixed texts) and the
// single-line texts of one page of rows placed into its cells.
//
// All lengths of the tables are paper millimetres at 1:1000, multiplied by
// the scale factor s (the drawing's scale / 1000) before use.
//
// Template paths are always absolute: without a known installation folder a
// table is refused ("\n找不到软件的安装目录，请重新安装软件。"), and a missing
// template file is reported ("\n文件：<path> 不存在，请重新安装软件。"); in
// both cases nothing is drawn.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/frame/texts.h"

#include "db/dbid.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

class CBorderManager;

namespace reporttables {

// Paper sizes, also the frame kinds of the frame manager.
enum PaperSize { kPaperA0 = 0, kPaperA1, kPaperA2, kPaperA3, kPaperA4 };

// The step from one fixed A3 sheet to the next (and the curve table's on A3
// and A4): the A3 frame's width 420 and 20 between.
inline constexpr double kFixedSheetStep = 440;

// Read once per table after the corner: s (1 without a drawing scale), the
// drawing's text height × s (2.5 × s without one) and its decimals (3
// without any).
struct SheetSettings {
    double scale = 1.0;
    double textHeight = 2.5;
    int precision = 3;
};
SheetSettings ReadSheetSettings();

// The table corner: "\n请点取表格左下角点", Enter allowed or not. False for
// any answer but a point.
bool PickTableCorner(AcGePoint3d& corner, bool allowNone);
// The frame corner of the dialog tables: an undo mark, then
// "\n 回车退出 / 点取图框的左下角点:". False for any answer but a point.
bool PickFrameCorner(AcGePoint3d& corner);

// A system variable held at 0 while the hold lives; its value before comes
// back at the end.
class CSysVarHold {
public:
    explicit CSysVarHold(const wchar_t* name);
    ~CSysVarHold();
    CSysVarHold(const CSysVarHold&) = delete;
    CSysVarHold& operator=(const CSysVarHold&) = delete;

private:
    const wchar_t* m_name;
    int m_saved = 0;
    bool m_known = false;
};

// The sheets' layer "PP-PM-TK", made from the layer standard and current.
void MakeSheetLayer();

// A template of the installation: "<install>\commres\block\<subPath>".
bool LocationTemplate(const wchar_t* subPath, CString& path);
// The template of a fixed A3 sheet: "<install>\commres\block\XmVRY\<file>".
bool XmvryTemplate(const wchar_t* file, CString& path);
// What a fixed A3 sheet table does after its corner and guard: the sheet
// layer, the drawing settings and its template (XmvryTemplate); false after
// the template's message.
bool PrepareFixedSheets(const wchar_t* templateFile, SheetSettings& settings, CString& path);
// The template of a paper-size sheet:
// "<install>\commres\block\<folder>\<base>_a<n>.dwg", A4 taking "_a3".
bool PaperTemplate(const wchar_t* folder, const wchar_t* base, int paper, CString& path);
// The template of a dialog sheet: "<install>Commres\Block\<subPath>".
bool InstalledTemplate(const wchar_t* subPath, CString& path);

// The start of a dialog table's sheets: its template "<base>_a<n>.dwg" of
// the paper size (A4 taking "_a3") through InstalledTemplate, the frame
// corner (PickFrameCorner), the frame manager's kind and the sheet layer;
// false, nothing drawn, without the template or without a corner.
bool BeginPaperSheets(const wchar_t* base, int paper, CString& path, AcGePoint3d& corner, CBorderManager& border);

// The template at the point, rotation 0, scale (s, s, s), or (s, s, 1) with
// `flat`; its reference, null when it could not be inserted.
AcDbObjectId InsertTemplate(const CString& path, const AcGePoint3d& at, double scale, bool flat);

// A sheet of its own frame manager: the frame of the paper size at the base
// point and the template at the frame's centre (InsertTemplate); the centre.
AcGePoint3d DrawFramedTemplate(int paper, const AcGePoint3d& base, const CString& path, double scale, bool flat);

// One cell's text: the current text style, rotation 0, the current layer.
AcDbObjectId CellText(const CString& text, const AcGePoint3d& at, double height, DL::Justify justify);

// The frame's records after its texts: page n of N, the stakes on it, the
// corner texts and the frame's border data (name: the road's stake code or
// empty; text: the road name or empty).
void RecordSheetFrame(CBorderManager& border, const AcGePoint3d& base, AcDbObjectId frame, int page, int pages,
                      double firstStake, double lastStake, const wchar_t* name, const wchar_t* roadName,
                      const AcGePoint3d& centre);

} // namespace reporttables

#pragma GCC visibility pop
