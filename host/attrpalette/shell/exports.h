// The palette module's exported functions, found by name.
#pragma once
#pragma GCC visibility push(default)

extern "C" {

// The display on (setupdesk told with 1), off (told without an argument).
void OZMAttrShowOn();
void OZMAttrShowOff();
// The configuration read again and the display off, setupdesk not told.
void OZMATTRReload();
// The show delay as set (false without a palette).
bool GetOZMAttrDelayTime(int* delay);
// Sets the show delay as given, its sign kept (nothing without a palette);
// a delay below 0 shows after its absolute value.
void SetOZMAttrDelayTime(int delay);

} // extern "C"

#pragma GCC visibility pop
