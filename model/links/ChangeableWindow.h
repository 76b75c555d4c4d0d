#pragma once

#include <boost/shared_ptr.hpp>
#include <boost/weak_ptr.hpp>

#include <memory>

class ChangeableView;
class VylDocument;

// The change-following part of a window that shows one torn-off view: it owns the view's
// adapter and remembers, weakly, the document the adapter is registered with, and
// unregisters the adapter before letting it go. Registering is the caller's task.
class ChangeableWindow {
public:
    ChangeableWindow();
    ~ChangeableWindow();
    ChangeableWindow(const ChangeableWindow&) = delete;
    ChangeableWindow& operator=(const ChangeableWindow&) = delete;

    // Unregisters and destroys the current adapter, then keeps the new one and its document.
    void SetChangeable(
        std::unique_ptr<ChangeableView> changeable, const boost::shared_ptr<VylDocument>& document);

    ChangeableView* GetChangeable() const { return changeable_.get(); }
    boost::shared_ptr<VylDocument> GetDocument() const { return document_.lock(); }

private:
    void LetGo();

    std::unique_ptr<ChangeableView> changeable_;
    boost::weak_ptr<VylDocument> document_;
};
