/*
 * Keeps the list of registered views and adapts a weakly held view object to it. The layout,
 * redraw and text refreshes each have their own limiter, so one being throttled does not hold back
 * the others. Calls lock the weak pointer just for their own duration, and the three questions
 * answer false once the object is gone.
 */
#include "model/links/Changeable.h"

#include <algorithm>

void ChangeableList::Remove(Changeable* view)
{
    if (view == nullptr) {
        return;
    }
    const auto found = std::find(views_.begin(), views_.end(), view);
    if (found != views_.end()) {
        views_.erase(found);
    }
}

bool ChangeableList::Has(const Changeable* view) const
{
    return std::find(views_.begin(), views_.end(), view) != views_.end();
}

void ChangeableList::Add(Changeable* view)
{
    if (view == nullptr || Has(view)) {
        return;
    }
    views_.push_back(view);
}

void ChangeableList::WillDelete(const Node* node)
{
    // The copy keeps the iteration valid when a view adds or removes entries in its WillDelete. A
    // view removed meanwhile is still told, so it must stay alive until the loop ends.
    const std::vector<Changeable*> snapshot = views_;
    for (Changeable* view : snapshot) {
        if (view != nullptr) {
            view->WillDelete(node);
        }
    }
}

ChangeableView::ChangeableView(boost::weak_ptr<TChangeable> view)
    : view_(std::move(view)), layoutLimiter_(this), redrawLimiter_(this), textLimiter_(this)
{
}

ChangeableView::~ChangeableView()
{
    layoutLimiter_.Cancel();
    redrawLimiter_.Cancel();
    textLimiter_.Cancel();
}

std::string ChangeableView::Kind() const
{
    const auto view = view_.lock();
    return view ? view->Kind() : std::string();
}

void ChangeableView::RefreshLayout()
{
    if (layoutLimiter_.InProgress()) {
        return;
    }
    // A layout refresh redraws the view directly, without asking or starting the redraw limiter,
    // so an Update right after it may draw once more.
    if (const auto view = view_.lock()) {
        view->UpdateEverything();
        view->Redraw();
    }
    layoutLimiter_.Limit();
}

void ChangeableView::Update()
{
    if (redrawLimiter_.InProgress()) {
        return;
    }
    if (const auto view = view_.lock()) {
        view->Redraw();
    }
    redrawLimiter_.Limit();
}

void ChangeableView::RefreshText()
{
    if (textLimiter_.InProgress()) {
        return;
    }
    if (const auto view = view_.lock()) {
        view->RedrawText();
    }
    textLimiter_.Limit();
}

void ChangeableView::WillDelete(const Node* node)
{
    if (const auto view = view_.lock()) {
        view->WillDelete(node);
    }
}

void ChangeableView::DocumentHasChanged()
{
    if (const auto view = view_.lock()) {
        view->DocumentHasChanged();
    }
}

bool ChangeableView::IsUpdateNeeded(const Node* node, uint64_t facets)
{
    const auto view = view_.lock();
    return view && view->IsUpdateNeededFor(node, facets);
}

bool ChangeableView::IsLayoutNeeded(const Node* node, uint64_t facets)
{
    const auto view = view_.lock();
    return view && view->IsLayoutNeededFor(node, facets);
}

bool ChangeableView::IsTextUpdateNeeded(const Node* node, uint64_t facets)
{
    const auto view = view_.lock();
    return view && view->IsTextUpdateNeededFor(node, facets);
}
