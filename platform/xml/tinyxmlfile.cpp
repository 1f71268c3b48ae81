// TinyXML documents on Windows paths.
#include "xml/tinyxmlfile.h"

#include "base/atomicfile.h"
#include "base/pathmap.h"
#include "base/xmlparse.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace platform::xml {

bool LoadTiXml(TiXmlDocument& doc, std::wstring_view windowsPath, TiXmlEncoding encoding) {
    std::string path = platform::MapPath(windowsPath);
    doc.Clear();
    doc.ClearError();
    doc.SetValue(path);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        doc.SetError(TiXmlBase::TIXML_ERROR_OPENING_FILE, nullptr, nullptr, TIXML_ENCODING_UNKNOWN);
        return false;
    }
    std::string raw((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), text;
    // Line ends become "\n", as TinyXML's own file loading does.
    text.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\r') {
            text += raw[i];
        } else {
            text += '\n';
            if (i + 1 < raw.size() && raw[i + 1] == '\n') ++i;
        }
    }
    // TinyXML's default: white space condensed, except inside elements that
    // say xml:space="preserve".
    platform::ParseXml(text, doc, static_cast<platform::XmlEncoding>(encoding), true);
    return !doc.Error();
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
