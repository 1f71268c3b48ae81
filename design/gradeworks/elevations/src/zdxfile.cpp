// The ".zdx" ground elevation file reader.
#include "gradeworks/elevations/zdxfile.h"

#include "roadstore/curprj.h"
#include "roadstore/dltools.h"

#include "commonkit/message.h"
#include "commonkit/rowfile.h"
#include "commonkit/strtools.h"
#include "commonkit/textviewer.h"
#include "drafting/cadvar.h"

#include "base/winconst.h"
#include "mfc/collections.h"

#include <cstdlib>
#include <vector>

namespace {

// A stake line by the plain row rule (commonkit/rowfile.h): a plain
// stake, a first and perhaps a second elevation.
KV::RowLayout ZdxRow() {
    KV::RowLayout layout;
    layout.words = {{L"桩号", {}}, {L"第一标高", {}}, {L"第二标高", {}}};
    layout.least = 2;
    layout.tooFew = L"没有桩号或高程";
    return layout;
}

// The text viewer on the log; the path goes as one argument whatever it
// holds, and the viewer is not waited for.
void ViewZdxLog(const CString& log) {
    KV::OpenInTextViewer(log);
}

} // namespace

CString ZdxErrorLogPath() {
    CString folder;
    DL::GetCurPrjDir(folder);
    return folder + L"\\zdxErr.log";
}

bool ReadZdxFile(HWND owner, const CString& path, ZDM::CBgzDataArray& points) {
    CStringArray lines;
    if (!DL::ReadTextFileToStringArray(path, lines, true) || lines.IsEmpty()) return false;

    CStringArray errors;
    const CString count = KV::Nth(lines[0], 0, true);
    double counted = 0;
    if (!KV::ReadWholeNumber(count, counted)) errors.Add(L"文件第一非空行表示的桩号数" + count + L"错误 ，应该为 >0 的整数");
    const INT_PTR stakeLines = lines.GetSize() - 1;
    if (static_cast<double>(stakeLines) != counted) {
        CString text;
        text.Format(L"文件第一非空行表示的桩号数%s 与文件中记录的桩号数目%d 不一致", count.GetString(),
                    static_cast<int>(stakeLines));
        errors.Add(text);
    }
    const KV::RowLayout layout = ZdxRow();
    for (INT_PTR n = 1; n < lines.GetSize(); ++n) {
        KV::RowRead row;
        if (!KV::ReadRow(lines[n], layout, row)) {
            errors.Add(KV::RowFaultText(CString(), static_cast<int>(n + 1), row.fault));
            continue;
        }
        const std::vector<double>& v = row.values;
        points.Add(v.size() == 3 ? ZDM::CBgzData(v[0], v[1], v[2]) : ZDM::CBgzData(v[0], v[1]));
    }
    if (errors.IsEmpty()) return true;

    const CString log = ZdxErrorLogPath();
    if (!DL::WriteStringArrayToTextFile(log, errors, false)) {
        KV::ShowMessage(L"写错误文件日志错误!", L"");
        return false;
    }
    if (KV::MsgYesNo(owner, L"该.zdx文件格式有错误的地方，要查看错误日志文件" + log + L"吗？", true)) ViewZdxLog(log);
    return false;
}
