#pragma once

#include "model/links/HTPath.h"

#include <string_view>

// The note address of export templates: the navigating designators ("next",
// "nextSibling" and their reverses) pass over notes that are not exported.
class HTExportPath : public HTPath {
public:
    explicit HTExportPath(std::string_view text) : HTPath(text, true) {}
};
