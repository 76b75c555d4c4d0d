#pragma once

// Gives the preferences and the colour and definition-file readers the document's own
// answers (colours, preferences, template notes, the colour table, attribute defaults)
// in place of those of no document.
class ModelServices {
public:
    // Once per process; later calls do nothing.
    static void Install();
};
