#pragma once

// The dialog in which the values of a note or adornment about to be made are shown and
// chosen. The descriptions know it only through this interface, so the core stays free
// of interface types; the interface's dialog shows each choice in one of its popups.
class PDialog {
public:
    virtual ~PDialog() = default;

    // Shows the entry at the index in the popup of the dialog's item.
    virtual void ShowPopupChoice(int item, int index) = 0;
};
