// The layer commands: freeze, turn off, lock or unlock the layer of a picked
// object, do the same to every layer but those of a selection, thaw, turn
// on or unlock every layer, make a picked object's layer current, and move
// objects to the current layer or to another one. All work on the working
// drawing. An entity on a locked layer is never changed.
#pragma once
#pragma GCC visibility push(default)

namespace housekeeping {

void LayerFreeze();        // LAYFRZ
void LayerFreezeOthers();  // LAYFRZOTH
void LayerThawAll();       // LAYTHW
void LayerOff();           // LAYOFF
void LayerOffOthers();     // LAYOFFOTH
void LayerOnAll();         // LAYON
void LayerLock();          // LAYLCK
void LayerLockOthers();    // LAYLCKOTH
void LayerUnlock();        // LAYULK
void LayerUnlockAll();     // LAYULKALL
void LayerMakeCurrent();   // LAYMCUR
void LayerToCurrent();     // LAYCUR
void MoveToLayer();        // MoveToLayer

} // namespace housekeeping

#pragma GCC visibility pop
