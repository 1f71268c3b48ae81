// XML documents of the module through the platform's DOM: a new document
// that carries the module's declaration (version="1.0" encoding="gb2312"),
// the first child of a name, one attribute and all attributes of an element,
// and the save that refuses text the declared encoding cannot hold.
//
// Callers load documents with the DOM's own load (which resolves no document
// type and no external entity) and keep the references these functions
// return; a failing DOM call raises _com_error, which these functions pass
// on.
#pragma once
#pragma GCC visibility push(default)

#include "xml/msxml.h"

#include "mfc/cstring.h"

class CStringArray;

// A new document whose only child is the declaration; empty when the DOM
// class cannot be created. The first call initialises COM for the module.
MSXML2::IXMLDOMDocumentPtr CreateXmlDocument();
// The first child (in document order) whose node name is exactly `name`;
// empty when there is none. An empty parent raises _com_error (E_POINTER).
MSXML2::IXMLDOMNodePtr FindXmlChild(MSXML2::IXMLDOMNodePtr parent, const wchar_t* name);
// True, with the value stored, when the element has an attribute of exactly
// that name; false (value unchanged) otherwise and for an empty node or one
// without attributes.
bool GetXmlAttribute(MSXML2::IXMLDOMNodePtr node, const wchar_t* name, CString& value);
// Appends name, value … for every attribute in document order behind what
// `out` holds; false for an empty node or one without attributes.
bool GetXmlAttributes(MSXML2::IXMLDOMNodePtr node, CStringArray& out);

namespace setupdesk {
// Saves the document in the encoding its declaration names (GBK for the
// module's "gb2312"), through a temporary file. False, nothing written and
// `error` telling why, when a name, value or text holds a character that
// encoding cannot write, or when the file cannot be written.
bool SaveXmlDocument(MSXML2::IXMLDOMDocumentPtr document, const wchar_t* path, CString& error);
} // namespace setupdesk

#pragma GCC visibility pop
