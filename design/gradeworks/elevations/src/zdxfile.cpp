// The ".zdx" ground elevation file reader.
#include "gradeworks/elevations/zdxfile.h"

#include "roadstore/curprj.h"
#include "roadstore/dltools.h"

#include "commonkit/message.h"
#include "commonkit/strtools.h"
#include "commonkit/textviewer.h"
#include "drafting/cadvar.h"

#include "base/winconst.h"
#include "mfc/collections.h"

#include <cstdlib>

namespace {

// The stake line's error text after "文件第n行有错:", empty when it is good.
CString ZdxLineFaults(const CStringArray& fields) {
    if (fields.GetSize() < 2) return L"没有桩号或高程";
    CString faults;
    if (!KV::IsNum(fields[0])) faults += L"  桩号 " + fields[0] + L" 表示有问题";
    if (!KV::IsNum(fields[1])) faults += L"  第一标高 " + fields[1] + L" 表示有问题";
    if (fields.GetSize() == 3 && !KV::IsNum(fields[2])) faults += L"  第二标高 " + fields[2] + L" 表示有问题";
    return faults;
}

double ZdxNumber(const CString& field) {
    return std::wcstod(field.GetString(), nullptr);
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
    if (!KV::IsInt(count)) errors.Add(L"文件第一非空行表示的桩号数" + count + L"错误 ，应该为 >0 的整数");
    const INT_PTR stakeLines = lines.GetSize() - 1;
    if (stakeLines != std::wcstol(count.GetString(), nullptr, 10)) {
        CString text;
        text.Format(L"文件第一非空行表示的桩号数%s 与文件中记录的桩号数目%d 不一致", count.GetString(),
                    static_cast<int>(stakeLines));
        errors.Add(text);
    }
    for (INT_PTR n = 1; n < lines.GetSize(); ++n) {
        CStringArray fields;
        KV::SeparateString(lines[n], L' ', fields, false);
        const CString faults = ZdxLineFaults(fields);
        if (!faults.IsEmpty()) {
            CString text;
            text.Format(L"文件第%d行有错:", static_cast<int>(n + 1));
            errors.Add(text + faults);
            continue;
        }
        if (fields.GetSize() == 3)
            points.Add(ZDM::CBgzData(ZdxNumber(fields[0]), ZdxNumber(fields[1]), ZdxNumber(fields[2])));
        else
            points.Add(ZDM::CBgzData(ZdxNumber(fields[0]), ZdxNumber(fields[1])));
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
