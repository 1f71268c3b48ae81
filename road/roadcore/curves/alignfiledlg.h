// The alignment file chooser: the user picks a horizontal alignment file of
// any kind the road library reads (its own .tjd and .icd, and the files of
// other road-design programs), and its curves are read.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/collections.h"
#include "mfc/cstring.h"

class CWnd;

namespace HhQx {

class CQxData;

// Asks for the file (filter entries for .tjd, .icd, three .jd families, .pm,
// LandXML and .almt; starting in the current project's folder) and reads it
// with the reader its extension picks; for ".jd" the filter entry selected
// at the close decides among the three .jd readers. `path` is set as soon as
// a file is confirmed, also when reading it fails; `stakeCode` only by the
// readers that carry one (.tjd, .almt). False when cancelled (no message),
// and after the message "读取文件错误" when no reader fits or the reader
// fails. A null parent means the host's main window.
bool FileDlgGetQxData(CString& path, CArray<CQxData, const CQxData&>& curves, CString& stakeCode,
                      CWnd* parent);

} // namespace HhQx

#pragma GCC visibility pop
