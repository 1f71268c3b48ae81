// TinyXML documents on Windows paths.
//
// Code that calls TinyXML directly gives it native paths; these helpers take
// the Windows path the suite has, map it through the platform's path mapper,
// and save through a temporary file renamed over the target. TinyXML keeps
// the text of a file declared GB2312/GBK as those bytes (its legacy
// encoding), which is the process's ANSI code page: CString(const char*)
// turns it into wide text.
#pragma once
#pragma GCC visibility push(default)

#include <string_view>
#include <tinyxml.h>

namespace platform::xml {

bool LoadTiXml(TiXmlDocument& doc, std::wstring_view windowsPath,
               TiXmlEncoding encoding = TIXML_DEFAULT_ENCODING);
bool SaveTiXml(const TiXmlDocument& doc, std::wstring_view windowsPath);

} // namespace platform::xml

#pragma GCC visibility pop
