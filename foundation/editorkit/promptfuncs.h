// The questions the suite's commands ask most, on top of the prompt
// classes: yes or no (with or without a default), a pause until Enter, one
// entity through a selection filter, and one entity picked or named by its
// handle.
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"
#include "editorkit/prompts.h"

class AcDbObjectId;
class AcGePoint3d;

namespace Tarvel {

// "\n<message> [是(Y)/否(N)] <Y>: "; kNormal with `yes` set when the user
// chose (Enter takes the default), kCancel otherwise with `yes` unchanged.
CAcUiPrBase::Status yesNoPrompt(const wchar_t* message, bool& yes, bool defaultYes);
// One entity through the filter (a pick-box crossing window; Enter is
// allowed): on kNormal the id and the pick point in world coordinates; any
// other status leaves the outputs untouched.
CAcUiPrBase::Status selectEntity(const wchar_t* prompt, const resbuf* filter, AcDbObjectId& id,
                                 AcGePoint3d& pickPoint);

} // namespace Tarvel

// The same without a default: Enter is refused by the host.
Tarvel::CAcUiPrBase::Status yesNoPromptNoDefault(const wchar_t* message, bool& yes);
// Waits for Enter ("\n按 <回车> 继续..." without a prompt); the host result.
int pressEnterToContinue(const wchar_t* prompt = nullptr);
// An entity picked, or on Enter a handle typed in the working drawing; a
// handle that names nothing shows "无法找到此句柄!" and gives false.
bool selectEntityOrHandle(AcDbObjectId& id);

#pragma GCC visibility pop
