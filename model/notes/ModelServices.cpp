/*
 * Builds a HypertextServices table whose functions answer from the document they are given, and
 * installs it once per process. Each function tests the document with Usable first; for an
 * unusable one the reads give a fallback and the writes do nothing. The functions capture nothing,
 * so the document passed in is all they work on.
 */
#include "model/notes/ModelServices.h"

#include "app/preferences/HypertextServices.h"
#include "graphics/PColor.h"
#include "model/attributes/AttributeInfo.h"
#include "model/links/LinkTypes.h"
#include "model/links/NodeLinks.h"
#include "model/notes/Hypertext.h"
#include "model/notes/HypertextFacade.h"
#include "model/notes/Node.h"
#include "model/notes/NodeFacade.h"

#include <mutex>
#include <string_view>

namespace {

// The note an absolute path of names ("/Templates/HTML page") reaches from the root.
const Node* NoteAt(const Hypertext& document, std::string_view path)
{
    const Node* note = document.Root();
    // Takes one name per round: "/Templates/HTML page" loses its slash, "Templates" is looked up,
    // and "/HTML page" remains. Repeated or trailing slashes are skipped, an empty path yields the
    // root, and a name without a match ends the walk with null.
    while (note && !path.empty()) {
        if (path.front() == '/') {
            path.remove_prefix(1);
            continue;
        }
        const size_t end = path.find('/');
        note = NodeFacade(note).ChildNamed(path.substr(0, end));
        // The last name has no slash after it, and substr would throw if given npos.
        path = end == std::string_view::npos ? std::string_view() : path.substr(end);
    }
    return note;
}

// The readers hold the document by const reference where they only ask.
Hypertext* Mutable(const Hypertext& document) { return const_cast<Hypertext*>(&document); }

bool Usable(const Hypertext& document) { return HypertextFacade(Mutable(document)).Valid(); }

// A document that is closing, and the null document, get the answers of no document.
HypertextServices Answers()
{
    HypertextServices services;
    services.translateColor = [](const Hypertext& document, std::string_view expression) {
        return Usable(document) ? HypertextFacade(Mutable(document)).TranslateColor(expression)
                                : PColor(expression);
    };
    services.getPreferences
        = [](const Hypertext& document) { return Usable(document) ? document.GetPreferences() : nullptr; };
    services.templateNoteExists = [](const Hypertext& document, std::string_view path) {
        const Node* note = Usable(document) ? NoteAt(document, path) : nullptr;
        // A path that is empty or only slashes reaches the root, which must not count as a
        // template.
        return note && note != document.Root() && NodeFacade(note).GetBoolean("IsTemplate");
    };
    services.getColorTable
        = [](Hypertext& document) { return Usable(document) ? &document.GetColorTable() : nullptr; };
    services.setDefault = [](Hypertext& document, std::string_view attribute, std::string_view value) {
        if (Usable(document))
            AttributeInfo(&document).SetDefault(attribute, value);
    };
    services.addLinkType = [](Hypertext& document, const XMLItem& element) {
        // The link types can be null even when the document is usable.
        if (LinkTypes* types = Usable(document) ? document.GetLinkTypes() : nullptr)
            types->Add(&element);
    };
    services.setMapLinkColor = [](Hypertext& document, std::string_view colour) {
        if (Usable(document))
            NodeLinks::ForHypertext(&document).MapLinkColor(colour);
    };
    return services;
}

} // namespace

void ModelServices::Install()
{
    static std::once_flag installed;
    // Threads arriving during the first call wait until the table is installed.
    std::call_once(installed, [] { HypertextServices::Install(Answers()); });
}
