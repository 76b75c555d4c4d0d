#pragma once

#include "bench/BenchSupport.h"
#include "model/notes/Hypertext.h"
#include "tests/support/FakeVylDocument.h"

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <memory>

namespace bench {

// Owns a document with its document object and tears both down as the program does.
struct BenchDocument {
    // Without the table, the registry holds only what the benchmark defines.
    explicit BenchDocument(bool withTable = true)
        : object(boost::make_shared<FakeVylDocument>())
        , document(withTable ? std::make_unique<Hypertext>() : std::make_unique<Hypertext>(true))
    {
        document->SetDocument(object);
    }
    ~BenchDocument()
    {
        DrainMainQueue();
        document.reset();
        DrainMainQueue();
    }
    BenchDocument(const BenchDocument&) = delete;
    BenchDocument& operator=(const BenchDocument&) = delete;

    boost::shared_ptr<FakeVylDocument> object;
    std::unique_ptr<Hypertext> document;
};

} // namespace bench
