// TinyXML documents on Windows paths.
#include "xml/tinyxmlfile.h"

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
    std::string temp = path + ".~" + std::to_string(::getpid()) + ".tmp";
    if (!doc.SaveFile(temp.c_str())) {
        std::remove(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

} // namespace platform::xml
