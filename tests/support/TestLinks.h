#pragma once

#include "model/links/Link.h"
#include "model/links/LinkHolder.h"
#include "model/links/LinkManager.h"
#include "model/links/LinkRecord.h"

#include <memory>
#include <string_view>

// Links for the tests of the rest of the model, made as the system makes them: from a
// record, joining the store of the source's document.
inline Link* MakeLink(Node* source, Node* destination, std::string_view name)
{
    LinkRecord record(source, destination);
    record.name = name;
    return record.CreateLink();
}

// A link that its document no longer holds and that the test owns: for code that is
// handed a link without going through the store.
inline std::unique_ptr<Link> MakeUnheldLink(Node* source, Node* destination, std::string_view name)
{
    Link* link = MakeLink(source, destination, name);
    link->GetFile()->Links()->DoRemove(link);
    link->Disconnect();
    return std::unique_ptr<Link>(link);
}
