#pragma once

#include "foundation/scan/VylCharacter.h"
#include "foundation/scan/VylPutBackStream.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <memory>
#include <string_view>

class Parser;

// The character source a scanner reads through. Stores made over the same
// scanner share its stream, with its slots and failed state.
class ParserStore {
public:
    virtual ~ParserStore() = default;

    // The store itself; nothing is copied.
    virtual ParserStore& Clone() = 0;
    virtual VylCharacter Get() = 0;
    virtual VylCharacter Peek() = 0;
    virtual void SkippingWhitespace(bool on) = 0;
    virtual void SkipWhitespace() = 0;
    // The next Get or Peek yields `c`; a second put-back before it is taken replaces it.
    virtual void PutBack(VylCharacter c) = 0;
    // Takes up to n characters, stopping as soon as no unread byte remains.
    virtual void Ignore(int64_t n) = 0;
    // A put-back character is pending or the stream has not failed (a peeked one does not count).
    virtual bool good() const = 0;
    // No put-back character is pending and every byte has been consumed (a peeked one does not count).
    virtual bool eof() const = 0;
    virtual boost::shared_ptr<VylPutBackStream> nsStream() const = 0;

    // Over the text up to its first NUL; a text that is not valid UTF-8
    // anywhere gives a store with no characters.
    static std::unique_ptr<ParserStore> Create(std::string_view utf8);
    // Over the text's UTF-8 form; a text with a lone surrogate gives no characters.
    static std::unique_ptr<ParserStore> Create(std::u16string_view text);
    // Sharing the stream of the given scanner.
    static std::unique_ptr<ParserStore> Create(Parser& parser);
};

// The store over a shared VylPutBackStream. Scanners hold theirs by value, so
// a token reader made over another scanner costs no allocation.
class ParserStoreNew final : public ParserStore {
public:
    // Over a new stream of the text, as the Create functions of the same argument say.
    explicit ParserStoreNew(std::string_view utf8);
    explicit ParserStoreNew(std::u16string_view text);
    explicit ParserStoreNew(boost::shared_ptr<VylPutBackStream> stream);

    ParserStoreNew& Clone() override { return *this; }
    VylCharacter Get() override { return stream_->get(); }
    VylCharacter Peek() override { return stream_->peek(); }
    void SkippingWhitespace(bool on) override { stream_->setSkippingWhitespace(on); }
    void SkipWhitespace() override { stream_->skipWhitespace(); }
    void PutBack(VylCharacter c) override { stream_->putBack(c); }
    void Ignore(int64_t n) override;
    bool good() const override { return stream_->storeGood(); }
    bool eof() const override { return stream_->storeEof(); }
    boost::shared_ptr<VylPutBackStream> nsStream() const override { return stream_; }
    // The stream itself, for the per-character path of the scanner that owns this store.
    VylPutBackStream& stream() const { return *stream_; }

private:
    boost::shared_ptr<VylPutBackStream> stream_;
};
