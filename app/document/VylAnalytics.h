#pragma once

#include <string_view>

class Node;
class ViewState;
class VylDocument;

// The facade through which the interface reports usage events. Nothing is
// recorded and nothing leaves the machine: every event is accepted and dropped,
// so callers report freely without asking whether anyone listens.
class VylAnalytics {
public:
    static void start() {}
    static void end() {}

    static void darkMode(bool) {}

    static void openFile(const VylDocument*) {}
    static void closeFile() {}

    static void settingView(const ViewState*) {}

    static void newTab() {}
    static void closeTab() {}
    static void tearOffTab() {}

    static void roadmap() {}
    static void crosstabs() {}
    static void getInfo() {}
    static void showFilter() {}
    static void findBar() {}
    static void whatsNew() {}
    static void documentSettings() {}

    static void createLink() {}
    static void deleteLink() {}
    static void parkLink() {}
    static void createNoteAndLink() {}
    static void ziplink() {}
    static void importedZiplink() {}
    static void ziplinkBacklink() {}

    static void createNote() {}
    static void deleteNote() {}
    static void bePrototype(const Node*) {}

    static void colorScheme(std::string_view) {}
};
