// Typing a command into the current drawing on behalf of a menu panel.
#pragma once
#pragma GCC visibility push(default)

#include "base/hostconst.h"

class AcApDocument;

namespace modulemanager::modules {

// Nothing without a document window. A running command (CMDACTIVE not 0) is
// cancelled by three escapes in front of the text; one blank ends the name.
// The frame window gets the focus before and after the text is sent to the
// current document (activate, no wrap-up, no echo).
void SendCommandToDocument(const wchar_t* text);

// What sends the text (the document manager's sendStringToExecute unless
// replaced); the previous one is answered.
using DocumentSender = Acad::ErrorStatus (*)(AcApDocument* doc, const wchar_t* text, bool activate,
                                             bool wrapUpInactiveDoc, bool echoString);
DocumentSender SetDocumentSender(DocumentSender sender);

} // namespace modulemanager::modules

#pragma GCC visibility pop
