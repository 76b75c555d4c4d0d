#pragma once

#include "model/attributes/CountingAttributes.h"
#include "model/attributes/TreeAttributes.h"

#include <optional>
#include <string>
#include <string_view>

// "IDString": the note's identifier as "vyl:" and base-64 digits, the compact form links
// and scripts use to name a note. Like the texts below, it is worked out afresh for
// every read; without a note it is empty.
class IDStringAttribute : public CachedAttribute {
public:
    using CachedAttribute::CachedAttribute;

    const Value* ValueFor(const Node* note) const override;
    void VisitValueFor(const Node* note, ValueVisitor visit) const override;
};

// "DisplayName": the name the note shows, its display expression applied.
class DisplayNameAttribute : public TreeTextAttribute<ReadOnlyAttribute> {
public:
    using TreeTextAttribute::TreeTextAttribute;

protected:
    std::optional<std::string> ComputeText(const Node* note) const override;
};

// The note's text rendered for export. A rendering that reaches its own note again on
// the same thread (an export code in the text asking for this attribute) answers the
// empty text there instead of rendering forever.
class RenderedTextAttribute : public TreeTextAttribute<ReadOnlyAttribute> {
public:
    using TreeTextAttribute::TreeTextAttribute;

protected:
    std::optional<std::string> ComputeText(const Node* note) const final;
    // The rendering of a note that is not being rendered already on this thread.
    virtual std::string Render(const Node* note) const = 0;
};

// "TextMarkdown": the note's text as Markdown; a note written in Markdown already
// ("HTMLMarkdown") answers its text unchanged.
class TextMarkdownAttribute : public RenderedTextAttribute {
public:
    using RenderedTextAttribute::RenderedTextAttribute;

protected:
    std::string Render(const Node* note) const override;
};

// "TextHTML": the note's text as HTML.
class TextHTMLAttribute : public RenderedTextAttribute {
public:
    using RenderedTextAttribute::RenderedTextAttribute;

protected:
    std::string Render(const Node* note) const override;
};

// "NoteURL": the address that reopens the note's container in outline view with the
// note selected.
class NoteURLAttribute : public TreeTextAttribute<ReadOnlyAttribute> {
public:
    using TreeTextAttribute::TreeTextAttribute;

protected:
    std::optional<std::string> ComputeText(const Node* note) const override;
};

// "HTMLExportPath": where the note's page lies within an HTML export.
class HTMLExportPathAttribute : public TreeTextAttribute<ReadOnlyAttribute> {
public:
    using TreeTextAttribute::TreeTextAttribute;

protected:
    std::optional<std::string> ComputeText(const Node* note) const override;
};
