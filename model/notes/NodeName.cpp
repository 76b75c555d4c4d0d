#include "model/notes/NodeName.h"

#include "model/notes/HypertextFacade.h"
#include "model/notes/Node.h"

#include <charconv>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

std::string NodeName::Increment(std::string_view name)
{
    if (name.empty())
        return {};
    size_t split = name.size();
    while (split > 1 && IsDigit(name[split - 1]))
        --split;
    std::string_view prefix = name.substr(0, split);
    std::string_view suffix = name.substr(split);
    if (suffix.empty())
        return std::string(name) + " 1";
    int32_t n = 0;
    std::from_chars(suffix.data(), suffix.data() + suffix.size(), n);
    char digits[16];
    auto end = std::to_chars(digits, digits + sizeof digits, static_cast<int64_t>(n) + 1).ptr;
    return std::string(prefix) + std::string(digits, end);
}

std::string NodeName::MakeNameForDuplicate(std::string_view name) const
{
    if (node_->GetBoolean("Separator"))
        return std::string(name);
    bool endsInDigit = !name.empty() && IsDigit(name.back());
    bool allDigits = name.find_first_not_of("0123456789") == std::string_view::npos;
    if (endsInDigit && !allDigits)
        return Increment(name);
    if (name.ends_with(" copy"))
        return std::string(name) + " 1";
    if (name.empty())
        return "copy";
    return std::string(name) + " copy";
}

bool NodeName::IsUntitled() const
{
    if (!node_ || !node_->IsValid())
        return true;
    const std::string name = node_->Name();
    return name.empty() || name == node_->DefaultName();
}

void NodeName::Renamed(std::string_view) const
{
    if (!node_ || !node_->IsValid())
        return;
    HypertextFacade(node_).Renamed(const_cast<Node*>(node_));
}
