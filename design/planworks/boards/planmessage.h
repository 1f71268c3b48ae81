// The module's own message box: the text under the caption "Tarvel提示" with
// an information icon and an OK button, owned by the host's main frame.
#pragma once
#pragma GCC visibility push(default)

void ShowPlanMessage(const wchar_t* text);

#pragma GCC visibility pop
