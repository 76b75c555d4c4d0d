#include "model/attributes/AttributeToken.h"

#include "language/core/AAValue.h"
#include "language/core/Action.h"
#include "model/links/HTPath.h"

#include <memory>

namespace {

// Only what follows the last ")" can start a facet or a key; without parentheses
// everything does.
bool AfterParentheses(size_t position, size_t close)
{
    return position != std::string_view::npos && (close == std::string_view::npos || position > close);
}

// Takes the part after the last separator as the facet when it lies after the
// parentheses, and cuts it off the text.
void CutFacet(std::string_view& text, char separator, size_t close, std::string& facet)
{
    const size_t at = text.rfind(separator);
    if (!AfterParentheses(at, close))
        return;
    facet = text.substr(at + 1);
    text = text.substr(0, at);
}

// The value of the text as an expression, or null when it does not parse.
std::unique_ptr<AAValue> Expression(std::string_view text) { return Action::ParseExpression(text, true); }

} // namespace

AttributeToken::AttributeToken(std::string_view reference, Node* context, MatchList& matches)
{
    Parse(reference, context, matches);
}

void AttributeToken::Parse(std::string_view text, Node* context, MatchList& matches)
{
    if (text.starts_with('$'))
        text.remove_prefix(1);
    const size_t open = text.find('(');
    const size_t close = text.rfind(')');
    const size_t keyOpen = text.find('[');
    const size_t keyClose = text.rfind(']');

    if (AfterParentheses(keyOpen, close) && keyClose != std::string_view::npos && keyClose > keyOpen) {
        key_ = text.substr(keyOpen + 1, keyClose - keyOpen - 1);
        text = text.substr(0, keyOpen);
        // The key is computed once, here; a key that is no expression stays as written.
        if (!key_.empty()) {
            if (const std::unique_ptr<AAValue> expression = Expression(key_))
                key_ = expression->ActionValue(context, matches).AsString();
        }
    }
    CutFacet(text, '.', close, facet_);
    CutFacet(text, ':', close, facet_);

    if (open != std::string_view::npos && close != std::string_view::npos && close > open) {
        path_ = text.substr(open + 1, close - open - 1);
        name_ = text.substr(0, open);
        return;
    }
    name_ = text;
}

Node* AttributeToken::FirstTarget(const Node* context, MatchList& matches) const
{
    const NodeVector targets = HTPath::All(context, path_, matches);
    return targets.empty() ? nullptr : targets.First();
}

const Node* AttributeToken::TargetFor(const Node* context, MatchList& matches) const
{
    return AddressesContext() ? context : FirstTarget(context, matches);
}

Node* AttributeToken::TargetFor(Node* context, MatchList& matches) const
{
    return AddressesContext() ? context : FirstTarget(context, matches);
}

NodeVector AttributeToken::TargetsFor(Node* context, MatchList& matches) const
{
    if (path_.empty())
        return NodeVector(context);
    NodeVector targets = HTPath::All(context, path_, matches);
    if (!targets.empty())
        return targets;
    const std::unique_ptr<AAValue> expression = Expression(path_);
    if (!expression)
        return {};
    const std::string address = expression->ActionValue(context, matches).AsString();
    return HTPath::All(context, address, matches);
}
