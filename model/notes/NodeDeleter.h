#pragma once

#include "model/notes/NodeFacade.h"

#include <cstdint>
#include <string_view>

// Deleting (hiding) a note and showing it again, unless its "DoNotDelete" is true, which
// silently vetoes both. A deleted note stays with the document, so undo can show it.
class NodeDeleter : public NodeFacade {
public:
    using NodeFacade::NodeFacade;

    // True hides the note, false shows it again.
    virtual void Hide(bool hide);
    // Hides the note; the facade then names no note. A vetoed delete keeps it.
    virtual void Delete();
    // The stored identity number, without a validity test.
    uint32_t GetFablemarshID() const override;
    virtual void SetID(uint32_t number, std::string_view creator);

private:
    bool Protected() const;
};
