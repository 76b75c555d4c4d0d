/*
 * Keeps a popup for a dialog item number and shows a choice by selecting its index there; a null
 * popup is skipped like a missing one.
 */
#include "model/attributes/ui/SpecPopupDialog.h"

#include "foundation/ui/SMenu.h"

void SpecPopupDialog::SetPopup(int item, SMenu* popup) { popups_[item] = popup; }

void SpecPopupDialog::ShowPopupChoice(int item, int index)
{
    const auto found = popups_.find(item);
    if (found != popups_.end() && found->second)
        found->second->SetCurrentItem(index);
}
