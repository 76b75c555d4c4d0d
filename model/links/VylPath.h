#pragma once

#include "model/links/LinkBundle.h"
#include "model/notes/NodeVector.h"

#include <string>
#include <string_view>
#include <vector>

class Hypertext;

// A named path of one document as the path panel of Get Info shows it: its links, its
// notes in path order, and the link type names in use that a user can pick as paths.
class VylPath {
public:
    VylPath(std::string_view pathname, Hypertext* hypertext) : hypertext_(hypertext), pathname_(pathname) {}

    // The names of the link types that some link of the document bears, in table order.
    static std::vector<std::string> LinkTypes(Hypertext* hypertext);

    // The document's visible links on the path.
    LinkBundle LinksOnPath() const;
    NodeVector NodesOnPath() const;

    Hypertext* GetHypertext() const { return hypertext_; }
    void SetHypertext(Hypertext* hypertext) { hypertext_ = hypertext; }
    const std::string& Pathname() const { return pathname_; }
    void SetPathname(std::string_view pathname) { pathname_ = pathname; }

private:
    Hypertext* hypertext_;
    std::string pathname_;
};
