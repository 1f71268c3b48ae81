// TinyXML documents on Windows paths.
#include "xml/tinyxmlfile.h"

#include "base/atomicfile.h"
#include "base/pathmap.h"

#include <cstdio>
#include <string>
#include <unistd.h>

namespace platform::xml {

bool LoadTiXml(TiXmlDocument& doc, std::wstring_view windowsPath, TiXmlEncoding encoding) {
    std::string path = platform::MapPath(windowsPath);
    return doc.LoadFile(path.c_str(), encoding);
}

bool SaveTiXml(const TiXmlDocument& doc, std::wstring_view windowsPath) {
    std::string path = platform::MapPath(windowsPath);
    return platform::ReplaceFileWith(path, [&](platform::AtomicFile& file) {
        // TinyXML's own printing (with its byte-order mark when the document had one).
        int fd = ::dup(file.fd());
        std::FILE* out = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
        if (!out) {
            if (fd >= 0) ::close(fd);
            return false;
        }
        bool ok = doc.SaveFile(out) && std::fflush(out) == 0 && !std::ferror(out);
        return std::fclose(out) == 0 && ok;
    });
}

} // namespace platform::xml
