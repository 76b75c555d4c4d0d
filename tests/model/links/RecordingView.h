/*
 * Stands in for a view in change tests. Each question is logged with its note and facets, then
 * answered yes when the facets share a bit with the mask for that question; the other calls are
 * counted, logged or ignored. The masks start at 0, so every question gets no until a test sets
 * one.
 */
#pragma once

#include "model/links/Changeable.h"

#include <cstdint>
#include <string>
#include <vector>

// A change-aware object that answers the three questions from facet masks and counts what
// it is asked and told.
class RecordingView : public TChangeable {
public:
    struct Question {
        const Node* node;
        uint64_t facets;
    };

    uint64_t layoutFacets = 0;
    uint64_t updateFacets = 0;
    uint64_t textFacets = 0;

    int layouts = 0;
    int redraws = 0;
    int texts = 0;
    int documentChanges = 0;
    // Kept for comparing addresses; the notes may be gone by the time a test looks.
    std::vector<const Node*> deleted;
    std::vector<Question> layoutQuestions;
    std::vector<Question> updateQuestions;
    std::vector<Question> textQuestions;

    bool IsLayoutNeededFor(const Node* node, uint64_t facets) override
    {
        layoutQuestions.push_back({node, facets});
        // One common bit is enough: facets 6 against mask 2 give yes, against mask 1 no.
        return (facets & layoutFacets) != 0;
    }
    bool IsUpdateNeededFor(const Node* node, uint64_t facets) override
    {
        updateQuestions.push_back({node, facets});
        return (facets & updateFacets) != 0;
    }
    bool IsTextUpdateNeededFor(const Node* node, uint64_t facets) override
    {
        textQuestions.push_back({node, facets});
        return (facets & textFacets) != 0;
    }
    void UpdateEverything() override { ++layouts; }
    void Redraw() override { ++redraws; }
    void RedrawText() override { ++texts; }
    void DocumentHasChanged() override { ++documentChanges; }
    void WillDelete(const Node* node) override { deleted.push_back(node); }
    std::string Kind() const override { return "recording"; }
    void ItemHasMoved() override {}
    void UpdateGeometry() override {}
    void ItemOrderHasChanged() override {}
};
