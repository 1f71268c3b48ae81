#include "gradeworks/elevations/bandsettings.h"

#include "base/atomicfile.h"
#include "base/codepage.h"
#include "base/pathmap.h"

#include <string>

namespace gradeworks {

BandSettingsEdit& PendingBandSettings() {
    static BandSettingsEdit edit;
    return edit;
}

bool WriteBandSettingsFile(const CString& path, const CStringArray& lines) {
    if (path.IsEmpty()) return false;
    std::wstring text;
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        const std::wstring line(lines[i].GetString());
        for (size_t at = 0; at < line.size(); ++at) {
            if (line[at] == L'\n' && (at == 0 || line[at - 1] != L'\r')) text += L'\r';
            text += line[at];
        }
    }
    return platform::ReplaceFileContents(platform::MapPath(path.GetString()), platform::WideToAnsi(text));
}

} // namespace gradeworks
