/*
 * Hands the parsed root's children to the document in file order, so the later of two same-named
 * types stays.
 */
#include "app/fileformat/PomelLinkTypeReader.h"

#include "app/preferences/HypertextServices.h"

bool PomelLinkTypeReader::Finish()
{
    const XMLItem* root = Root();
    if (!root || !hypertext)
        return false;
    for (const auto& child : root->Children())
        HypertextServices::AddLinkType(hypertext, *child);
    return true;
}
