// Where undo stops short of a drawing's first change: when objects of the
// drawing became proxies of an unloaded module's class, or came back from
// them, what undo and redo held of them was recorded against the other
// class and was dropped, with the changes before it.
#pragma once
#pragma GCC visibility push(default)

class AcDbDatabase;

// Why undo goes no further back ("the changes made before the class X was
// unloaded cannot be undone"), or an empty text while nothing was dropped.
const wchar_t* acdbUndoStopReason(const AcDbDatabase* db);

#pragma GCC visibility pop
