// The relation messages the land model registers with every drawing's
// relation graph, which calls them for objects appended to model space:
// a new section view puts its sections above itself in the draw order of
// its own block (done once the view is closed, when the block lists it),
// and a new surface, alignment or site in model space advances the
// drawing's object number of its class.
#pragma once
#pragma GCC visibility push(default)

#include "dbframe/objrelgraph.h"

class CCivilMsgNewSectionView : public Tarvel::CObjRelMsgObject {
    DECLARE_DYNAMIC(CCivilMsgNewSectionView)

public:
    ~CCivilMsgNewSectionView() override = default;
    void OnMessage(AcDbObject* changed, int type) override;
};

class CCivilMsgNewObjectNumber : public Tarvel::CObjRelMsgObject {
    DECLARE_DYNAMIC(CCivilMsgNewObjectNumber)

public:
    ~CCivilMsgNewObjectNumber() override = default;
    void OnMessage(AcDbObject* changed, int type) override;
};

// The sections of the section view moved above it in the sort table of the
// view's block; nothing for a view without sections or when the block or
// its table cannot be opened.
void MoveSectionsAboveView(const AcDbObjectId& view);

#pragma GCC visibility pop
