#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class Node;

// The settings of one explode of a note's text into many notes: where to cut,
// what to keep, how to name the new notes and what to run on them. Each
// document's preferences own one, so the next explode offers the last one's
// settings; a copy is independent except for the note, which is shared.
class ExplodeModel {
public:
    // Title kinds; any other value gives empty titles.
    static constexpr int64_t kFirstSentence = 0;
    static constexpr int64_t kFirstTwoSentences = 1;
    static constexpr int64_t kFirstParagraph = 2;

    bool DeleteDelimiter() const { return deleteDelimiter; }
    void SetDeleteDelimiter(bool value) { deleteDelimiter = value; }
    bool RemoveTitle() const { return removeTitle; }
    void SetRemoveTitle(bool value) { removeTitle = value; }
    bool OmitText() const { return omitText; }
    void SetOmitText(bool value) { omitText = value; }
    // A regular-expression pattern; one line feed cuts at paragraphs.
    const std::string& Delimiter() const { return delimiter; }
    // A new string moved in, not assign: GCC 12 misreads assigning a view as an overlapping copy.
    void SetDelimiter(std::string_view value) { delimiter = std::string(value); }
    int64_t TitleType() const { return titleType; }
    void SetTitleType(int64_t value) { titleType = value; }
    // The note to explode; not owned.
    Node* GetNode() const { return node; }
    void SetNode(Node* value) { node = value; }
    // The chunk the preview shows.
    int64_t SampleIndex() const { return sampleIndex; }
    void SetSampleIndex(int64_t value) { sampleIndex = value; }
    // Action code run on every new note and made its container's OnAdd.
    const std::string& Action() const { return action; }
    void SetAction(std::string_view value) { action = value; }

private:
    bool deleteDelimiter = true;
    bool removeTitle = false;
    bool omitText = false;
    std::string delimiter = "\n";
    int64_t titleType = kFirstSentence;
    Node* node = nullptr;
    int64_t sampleIndex = 0;
    std::string action;
};
