#pragma once

#include "model/attributes/PDialog.h"

#include <map>

class SMenu;

// A dialog of a note or adornment about to be made whose items are popup buttons: each
// choice a description adapts to a prototype is shown by selecting that entry of the
// item's popup. The popups stay their owner's.
class SpecPopupDialog : public PDialog {
public:
    // The popup that shows the choices of the item, in place of any given before.
    void SetPopup(int item, SMenu* popup);
    // An item without a popup shows nothing.
    void ShowPopupChoice(int item, int index) override;

private:
    std::map<int, SMenu*> popups_;
};
