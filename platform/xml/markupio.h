// The maker's XML reader and writer (markupio), over the one XML tree.
//
// XmlReader: a forward-only reader made on a file path. Read moves to the next
// node in document order: the declaration (type 17), element starts (1),
// text (3), comments (8), processing instructions (7) and element ends (15);
// every element, empty or not, ends with a node of type 15. Only element
// starts carry attributes. A missing attribute reads as empty text.
// XmlWriter: a streaming writer made on a file path; the file is written when
// the writer is closed (or destroyed), through a temporary file, in UTF-8.
//
// Failures (a missing or malformed file, a write out of order, a file that
// cannot be written) are thrown as CXmlException*, which the catcher deletes.
// A file the parser stops in (truncated, unmatched tags) is read up to there:
// Read gives the nodes of what was read (the elements it left unfinished
// without their ends, the innermost of them not at all) and then throws. A
// document type's entities are never expanded; nesting is bounded
// (base/xmlparse.h).
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"
#include "mfc/exceptions.h"

#include <memory>
#include <string>
#include <vector>

class CXmlException : public CException {
public:
    explicit CXmlException(const wchar_t* message) : m_message(message ? message : L"") {}
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, UINT* pnHelpContext = nullptr) const override;
    const std::wstring& Message() const { return m_message; }

private:
    std::wstring m_message;
};

enum XmlNodeType {
    XmlNodeType_None = 0,
    XmlNodeType_Element = 1,
    XmlNodeType_Text = 3,
    XmlNodeType_CDATA = 4,
    XmlNodeType_ProcessingInstruction = 7,
    XmlNodeType_Comment = 8,
    XmlNodeType_EndElement = 15,
    XmlNodeType_XmlDeclaration = 17,
};

class XmlReader {
public:
    explicit XmlReader(const wchar_t* path);
    ~XmlReader();
    XmlReader(const XmlReader&) = delete;
    XmlReader& operator=(const XmlReader&) = delete;

    bool Read();
    int NodeType() const;
    CString Name() const;
    CString LocalName() const { return Name(); }
    CString Value() const;
    int Depth() const;
    bool IsEmptyElement() const;
    int AttributeCount() const;
    CString GetAttribute(const wchar_t* name) const;
    CString GetAttributeAt(int index) const;
    CString GetAttribute(int index) const { return GetAttributeAt(index); }
    bool Eof() const;
    void Close();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

class XmlWriter {
public:
    explicit XmlWriter(const wchar_t* path);
    ~XmlWriter();
    XmlWriter(const XmlWriter&) = delete;
    XmlWriter& operator=(const XmlWriter&) = delete;

    void SetIndent(int indent);     // non-zero: one element a line
    void SetIndentation(int count); // accepted; the file is indented by four blanks
    // On: WriteFullEndElement writes an element without children with a
    // start and an end tag ("<a></a>"). Off (the default): every element
    // without children is written in the short form ("<a/>").
    void SetFullEndTags(bool on);
    void WriteStartDocument(int standalone = -1);
    void WriteStartElement(const wchar_t* name);
    void WriteStartElement(const wchar_t* name, const wchar_t* namespaceUri);
    void WriteStartElement(const wchar_t* prefix, const wchar_t* name, const wchar_t* namespaceUri);
    void WriteAttribute(const wchar_t* name, const wchar_t* value);
    void WriteAttributeString(const wchar_t* name, const wchar_t* value) { WriteAttribute(name, value); }
    void WriteString(const wchar_t* text);
    void WriteElementString(const wchar_t* name, const wchar_t* value);
    void WriteComment(const wchar_t* text);
    int WriteEndElement();
    void WriteFullEndElement();
    void WriteEndDocument();
    void Flush();
    void Close();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

#pragma GCC visibility pop
