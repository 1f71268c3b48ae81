/*
 * Asks the user for an alignment file and reads it into curve records. The chosen name's extension
 * picks the reader, and only "jd", which several programs share, also needs the dialog's filter
 * entry.
 */
#include "roadcore/curves/alignfiledlg.h"

#include "roadcore/curves/almtfile.h"
#include "roadcore/curves/curvedata.h"
#include "roadcore/curves/dicadfile.h"
#include "roadcore/curves/hintfile.h"
#include "roadcore/curves/icdfile.h"
#include "roadcore/curves/ipreader.h"
#include "roadcore/curves/landxmlfile.h"
#include "roadcore/frame/appinfo.h"

#include "hostui/hostwnd.h"
#include "ui/commdlg.h"
#include "ui/wnd.h"
#include "win/msgbox.h"

namespace HhQx {

namespace {

// The filter entries, 1-based in this order; the fourth and seventh
// descriptions begin with four tabs, as the dialog has always shown them.
constexpr const wchar_t* kFilter =
    L"Tarvel交点文件(*.tjd)|*.tjd|积木法数据文件(*.icd)|*.icd|EICAD交点文件(*.jd)|*.jd|"
    L"\t\t\t\tDICAD交点文件(*.jd)|*.jd|纬地交点文件(*.jd)|*.jd|纬地平面文件(*.pm)|*.pm|"
    L"\t\t\t\tLandXml文件(*.xml)|*.xml|Wendrel路线文件(*.almt)|*.almt|";

// These are 1-based positions in kFilter, compared with nFilterIndex: an entry inserted before
// them there shifts the values here.
enum FilterEntry : DWORD { kEicadJd = 3, kDicadJd = 4, kHintJd = 5 };

// Reads the file with the reader its extension (and, for ".jd", the filter
// entry) picks; false when none fits.
bool ReadChosen(const CString& path, const CString& extension, DWORD filterIndex,
                CArray<CQxData, const CQxData&>& curves, CString& stakeCode) {
    if (extension.CompareNoCase(L"tjd") == 0) return ReadJdFile(path, curves, true, stakeCode);
    if (extension.CompareNoCase(L"jd") == 0) {
        if (filterIndex == kEicadJd || filterIndex == kDicadJd) return ReadDICadJdFile(path, curves);
        if (filterIndex == kHintJd) return ReadHintJdFile(path, curves);
        // A ".jd" name picked under another entry, say 1 (*.tjd), has no known dialect and ends in
        // the error box.
        return false;
    }
    if (extension.CompareNoCase(L"pm") == 0) return ReadHintPmFile(path, curves);
    // This overload takes no chains, so the file's station equations do not reach the caller.
    if (extension.CompareNoCase(L"xml") == 0) return ReadLandXmlFile(path, curves);
    if (extension.CompareNoCase(L"icd") == 0) return ReadICDFile(path, curves);
    if (extension.CompareNoCase(L"almt") == 0) return ReadAlmtFile(path, curves, stakeCode);
    return false;
}

} // namespace

// On cancel nothing is changed or shown. Once a file is chosen, `path` holds its name even when
// the read then fails.
bool FileDlgGetQxData(CString& path, CArray<CQxData, const CQxData&>& curves, CString& stakeCode,
                      CWnd* parent) {
    CWnd* owner = parent ? parent : acedGetAcadFrame();
    CFileDialog dialog(TRUE, L"tjd", L"*.tjd", OFN_HIDEREADONLY | OFN_NOCHANGEDIR, kFilter, owner);
    CString folder;
    if (g_pVorlAppInfo) folder = g_pVorlAppInfo->CurPrjDir();
    // lpstrInitialDir only points at the text of `folder`, which must therefore outlive DoModal.
    dialog.m_ofn.lpstrInitialDir = folder;
    if (dialog.DoModal() != IDOK) return false;

    path = dialog.GetPathName();
    if (ReadChosen(path, dialog.GetFileExt(), dialog.m_ofn.nFilterIndex, curves, stakeCode)) return true;
    // Shown for every failed read, so it also follows a reader's own message or a cancelled
    // LandXML alignment choice.
    MessageBox(owner ? owner->GetSafeHwnd() : nullptr, L"读取文件错误", L"Tarvel提示", MB_ICONERROR);
    return false;
}

} // namespace HhQx
