#include "gradeworks/elevations/bandsettings.h"

#include "base/atomicfile.h"
#include "base/pathmap.h"
#include "base/textlines.h"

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
    // Read back as written: a file read as UTF-8 stays UTF-8, a name the ANSI
    // code page lacks is refused (base/textlines.h).
    const std::string native = platform::MapPath(path.GetString());
    std::string bytes;
    if (!platform::EncodeTextFile(text, platform::FileHasUtf8Mark(native), bytes)) return false;
    return platform::ReplaceFileContents(native, bytes);
}

} // namespace gradeworks
