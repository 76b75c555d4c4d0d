#pragma once

#include "model/links/Change.h"
#include "model/links/Changeable.h"
#include "model/notes/Hypertext.h"
#include "model/notes/Node.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/dispatch/ManualDispatch.h"
#include "tests/support/FakeVylDocument.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <string_view>
#include <vector>

// A registered view without throttling: answers from facet masks, records every question
// and counts every refresh, so each delivery that needs a layout shows as one more layout.
class CountingView : public Changeable {
public:
    struct Question {
        const Node* node;
        uint64_t facets;
    };

    bool IgnoringChanges() const override { return ignoring; }
    void IgnoreChanges(bool flag) override { ignoring = flag; }
    std::string Kind() const override { return "counting"; }
    void RefreshText() override { ++texts; }
    void RefreshLayout() override { ++layouts; }
    void Update() override { ++redraws; }
    void WillDelete(const Node*) override {}
    void DocumentHasChanged() override {}
    bool IsUpdateNeeded(const Node* node, uint64_t facets) override
    {
        updateQuestions.push_back({node, facets});
        return (facets & updateFacets) != 0;
    }
    bool IsLayoutNeeded(const Node* node, uint64_t facets) override
    {
        layoutQuestions.push_back({node, facets});
        return (facets & layoutFacets) != 0;
    }
    bool IsTextUpdateNeeded(const Node* node, uint64_t facets) override
    {
        textQuestions.push_back({node, facets});
        return (facets & textFacets) != 0;
    }

    void Reset()
    {
        layouts = redraws = texts = 0;
        layoutQuestions.clear();
        updateQuestions.clear();
        textQuestions.clear();
    }

    uint64_t layoutFacets = ~uint64_t{0};
    uint64_t updateFacets = 0;
    uint64_t textFacets = 0;
    bool ignoring = false;
    int layouts = 0;
    int redraws = 0;
    int texts = 0;
    std::vector<Question> layoutQuestions;
    std::vector<Question> updateQuestions;
    std::vector<Question> textQuestions;
};

// A document bound to a fake document object, with the main queue and the timers in the
// test's hands and one counting view registered.
class ChangeFixture : public testing::Test {
protected:
    ChangeFixture()
    {
        hypertext.SetDocument(document);
        document->AddView(&view);
    }

    Node* MakeNote(std::string_view name) { return Node::Create(name, hypertext.Root(), nullptr, 0, 0); }

    // Runs the delivery task, then the refreshes it scheduled one turn later.
    void Deliver()
    {
        platform::MainQueue::RunPending();
        platform::MainQueue::RunPending();
    }

    // Lets what making the notes reported go by, so a test sees only its own batch.
    void Settle()
    {
        Deliver();
        hypertext.Changes()->Clear();
        view.Reset();
        document->modified.store(false);
    }

    platform::ManualDispatch dispatch;
    const boost::shared_ptr<FakeVylDocument> document = boost::make_shared<FakeVylDocument>();
    CountingView view;
    Hypertext hypertext;
};
