/*
 * Swaps and releases the adapter of a window's view, taking it out of the document's list before
 * it is destroyed, because that list holds plain pointers.
 */
#include "model/links/ChangeableWindow.h"

#include "model/links/Changeable.h"
#include "model/notes/VylDocument.h"

ChangeableWindow::ChangeableWindow() = default;

ChangeableWindow::~ChangeableWindow() { LetGo(); }

void ChangeableWindow::SetChangeable(
    std::unique_ptr<ChangeableView> changeable, const boost::shared_ptr<VylDocument>& document)
{
    LetGo();
    changeable_ = std::move(changeable);
    document_ = document;
}

void ChangeableWindow::LetGo()
{
    if (!changeable_) {
        return;
    }
    if (const auto document = document_.lock()) {
        document->RemoveView(changeable_.get());
    }
    changeable_.reset();
    document_.reset();
}
