/*
 * Writes a slope style file whole through an XmlWriter, and asks before one is replaced.
 */
#include "slopexmlfile.h"

#include "base/winconst.h"
#include "win/msgbox.h"
#include "xml/markupio.h"

void WriteSlopeXmlDocument(const CString& path, const wchar_t* root, const std::function<void(XmlWriter&)>& children) {
    XmlWriter writer(path);
    writer.SetIndent(1);
    writer.SetIndentation(4);
    writer.WriteStartDocument(1);
    writer.WriteStartElement(root);
    children(writer);
    writer.WriteEndElement();
    writer.WriteEndDocument();
    writer.Flush();
    writer.Close();
}

bool MayOverwriteSlopeXml(HWND owner, const wchar_t* question) {
    // Whatever is not IDYES counts as a refusal, the 0 of a box that failed to open included.
    return MessageBox(owner, question, L"Tarvel提示", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}
