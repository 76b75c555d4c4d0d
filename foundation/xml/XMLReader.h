#pragma once

#include "foundation/xml/XMLItem.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class SFile;
struct XML_ParserStruct;

// Turns XML text into an XMLItem tree with expat and keeps the last parse error as a
// message for the user. The base of every XML reader of the system: derived readers
// interpret the finished tree in their Finish.
//
// Use: construct, Parse once, read Root() (or let Finish do it), optionally Release the
// tree, destroy. Reset before parsing a second text. A failed parse keeps what it built
// before the error. Elements nested deeper than 4096 levels fail the parse, so the
// walkers of a tree never run out of stack.
class XMLReader {
public:
    // State that a derived reader attaches for the length of its work.
    class Placard {
    public:
        virtual ~Placard() = default;
    };

    XMLReader();
    // Disposes of the reader: an owned tree is deleted off the calling thread.
    virtual ~XMLReader();
    XMLReader(const XMLReader&) = delete;
    XMLReader& operator=(const XMLReader&) = delete;

    // The whole text in one pass (UTF-8 unless its declaration names another encoding):
    // Finish() on success; false after an error, with the message set and logged.
    virtual bool Parse(std::string_view text);
    // Parse of the file's bytes (a missing file reads as an empty text).
    virtual bool Parse(const SFile& file);
    // The local name of the root element that the file's first 255 bytes start, or "" when
    // they start none or are no XML. Leaves a partial tree; stores and logs no error.
    virtual std::string ProbeXML(const SFile& file);

    // The tree, now owned by the caller; the reader still points at it until Dispose.
    // Empty when the reader owns no tree.
    virtual std::unique_ptr<XMLItem> Release();
    // The first element of the parse, or none.
    XMLItem* Root() const { return root_; }
    // "XML error:<expat's description> at line:<n>" after a failed parse, else "".
    virtual std::string ErrorMessage() const { return errorMessage_; }
    // Start tags read since the last Initialize.
    int64_t ElementCount() const { return elementCount_; }

    // Makes the parser when there is none (elements still open from an earlier one are
    // closed); counts from 0 again.
    virtual void Initialize();
    // Frees the parser, the owned tree (on a background thread) and the placard.
    virtual void Dispose();
    // Dispose, then Initialize: ready for another text.
    virtual void Reset();
    virtual void DeletePlacard() { placard_.reset(); }

    // Stores and logs the parser's error, if it reports one.
    virtual void HandleErrors(bool unused);
    // Byte offset of the event being reported (inside a callback), else -1.
    virtual int64_t GetPos() const;
    // The text with every byte from 128 up replaced by "_".
    static std::string Zap(std::string_view text);

protected:
    // Tree building, called by expat for each event.
    virtual void StartElement(const char* name, const char* const* attributes);
    virtual void EndElement(const char* name);
    virtual void CharData(const char* bytes, int32_t length);
    // Runs after a successful parse; its result is Parse's. The base accepts the tree.
    virtual bool Finish() { return true; }

    std::unique_ptr<Placard> placard_;

private:
    static void OnStartElement(void* context, const char* name, const char** attributes);
    static void OnEndElement(void* context, const char* name);
    static void OnCharData(void* context, const char* bytes, int length);
    // Hands an owned tree to a background thread for deletion and forgets the tree.
    void DiscardTree();
    void Report(std::string message);

    XML_ParserStruct* parser_ = nullptr;
    XMLItem* current_ = nullptr;
    XMLItem* root_ = nullptr;
    std::unique_ptr<XMLItem> ownedRoot_;
    int64_t elementCount_ = 0;
    std::string errorMessage_;
    // Why a callback stopped the parse (an exception, the nesting limit); "" otherwise.
    std::string abortReason_;
    int32_t depth_ = 0;
};
