/*
 * Decides whether the editor may close, offering to save first, and tells the CAD side which
 * ground file is current; the globals defined here carry the hand-off details.
 */
#include "levelsheet/doc/handoff.h"

#include "commonkit/fileutil.h"
#include "commonkit/message.h"
#include "roadstore/share.h"
#include "win/files.h"
#include "win/msgbox.h"

CString g_strRoadName;
CString g_strPrjFolder;
CString g_strExchangeFile;
bool g_bFromCad = false;
HWND g_hMainWnd = nullptr;

namespace levelsheet {

bool PrepareClose(GroundEditor& editor, bool handOffClose, const std::function<bool()>& save) {
    // A hand-off close skips both the question and the deletion of the exchange file.
    if (!handOffClose) {
        if (editor.modified || editor.curPath.IsEmpty()) {
            const int answer = KV::MsgBox(nullptr, L"保存数据吗?", MB_YESNOCANCEL | MB_ICONQUESTION);
            if (answer == IDCANCEL) return false;
            if (answer == IDYES && !save()) return false;
        }
        if (!g_strExchangeFile.IsEmpty() && KV::IsExist(g_strExchangeFile)) DeleteFile(g_strExchangeFile);
    }
    if (g_bFromCad) Share::SetBghnPathByExeHWnd(g_hMainWnd, editor.curPath);
    return true;
}

} // namespace levelsheet
