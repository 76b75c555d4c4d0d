// Reading a 50 MB document-shaped XML text into an XMLItem tree and freeing it, beside a
// bare expat pass over the same bytes with callbacks that do nothing (goal: the tree at
// most 2.0 times the bare pass, shown as the counter "vs_bare"), and writing that tree
// back with XMLWriter (in MB/s of output).

#include "foundation/xml/XMLReader.h"
#include "foundation/xml/XMLWriter.h"

#include <benchmark/benchmark.h>
#include <expat.h>

#include <charconv>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

namespace {

constexpr size_t TextSize = 50u << 20;

const char* const Words[]
    = {"note", "idea", "the", "plan", "for", "draft", "caf\xC3\xA9", "review", "&amp;", "list"};

std::string Number(size_t value)
{
    char digits[24];
    return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

void AppendAttribute(std::string& text, const char* name, const std::string& value)
{
    text += "<attribute name=\"";
    text += name;
    text += "\" >";
    text += value;
    text += "</attribute>\n";
}

// One note: an item with its identifier, a few named attributes with text values and, at
// the upper levels, child notes.
void AppendNote(std::string& text, size_t& serial, int level)
{
    const size_t id = ++serial;
    text += "<item ID=\"" + Number(id) + "\" Creator=\"bench\" >\n";
    AppendAttribute(text, "Name", "Note " + Number(id));
    AppendAttribute(text, "Created", "2024-03-0" + Number(id % 9 + 1) + "T10:20:30+01:00");
    AppendAttribute(text, "Checked", id % 2 == 0 ? "true" : "false");
    std::string body;
    for (size_t i = 0; i < 40 + id % 30; ++i) {
        body += Words[(id + i * 7) % 10];
        body += i % 12 == 11 ? "\n" : " ";
    }
    AppendAttribute(text, "Text", body);
    if (level < 3) {
        for (int i = 0; i < 3; ++i)
            AppendNote(text, serial, level + 1);
    }
    text += "</item>\n";
}

const std::string& Document()
{
    static const std::string text = [] {
        std::string document;
        document.reserve(TextSize + (1u << 20));
        document
            += "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<vylanthor version=\"2\" revision=\"16\" >\n";
        size_t serial = 0;
        while (document.size() < TextSize)
            AppendNote(document, serial, 0);
        document += "</vylanthor>\n";
        return document;
    }();
    return text;
}

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double bareSeconds = 0;

void XMLCALL IgnoreStart(void*, const XML_Char*, const XML_Char**) {}
void XMLCALL IgnoreEnd(void*, const XML_Char*) {}
void XMLCALL IgnoreText(void*, const XML_Char*, int) {}

// The same parser set-up as the reader's, with callbacks that do nothing.
void BareExpat(benchmark::State& state)
{
    const std::string& text = Document();
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        XML_Parser parser = XML_ParserCreateNS(nullptr, '*');
        XML_SetElementHandler(parser, IgnoreStart, IgnoreEnd);
        XML_SetCharacterDataHandler(parser, IgnoreText);
        const bool parsed
            = XML_Parse(parser, text.data(), static_cast<int>(text.size()), XML_TRUE) == XML_STATUS_OK;
        XML_ParserFree(parser);
        const double seconds = Seconds(start);
        if (!parsed)
            state.SkipWithError("the document is not well-formed");
        state.SetIterationTime(seconds);
        total += seconds;
    }
    bareSeconds = total / static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void ReadTree(benchmark::State& state)
{
    const std::string& text = Document();
    double total = 0;
    int32_t items = 0;
    for (auto _ : state) {
        // A document read is freed again when it closes: reading, the reader's end and
        // freeing the tree are timed; counting its items is not.
        const auto start = std::chrono::steady_clock::now();
        bool parsed = false;
        std::unique_ptr<XMLItem> tree;
        {
            XMLReader reader;
            parsed = reader.Parse(text);
            tree = reader.Release();
        }
        const double reading = Seconds(start);
        items = tree ? tree->Descendants() + 1 : 0;
        const auto freeing = std::chrono::steady_clock::now();
        tree.reset();
        const double seconds = reading + Seconds(freeing);
        if (!parsed)
            state.SkipWithError("the document is not well-formed");
        state.SetIterationTime(seconds);
        total += seconds;
    }
    state.counters["items"] = items;
    if (bareSeconds > 0)
        state.counters["vs_bare"] = total / static_cast<double>(state.iterations()) / bareSeconds;
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

// The tree as the document writer would write it: attributes, one-line elements for
// text without children, children on lines of their own.
void WriteItem(XMLWriter& writer, const XMLItem& item)
{
    writer.Open(item.Kind());
    for (const auto& [name, value] : item.Attributes())
        writer.Put(name, value);
    if (item.ChildCount() == 0 && item.Text().empty()) {
        writer.Close();
        return;
    }
    writer.EndTag(item.ChildCount() == 0);
    if (item.ChildCount() == 0)
        writer.Put(XMLWriter::ToXML(item.Text()));
    for (const auto& child : item.Children())
        WriteItem(writer, *child);
    writer.Close(item.Kind());
}

void WriteTree(benchmark::State& state)
{
    XMLReader reader;
    if (!reader.Parse(Document())) {
        state.SkipWithError("the document is not well-formed");
        return;
    }
    const std::unique_ptr<XMLItem> tree = reader.Release();
    int64_t written = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        XMLWriter writer;
        writer.XMLHeader();
        WriteItem(writer, *tree);
        const int64_t size = static_cast<int64_t>(writer.OutputStream().tellp());
        state.SetIterationTime(Seconds(start));
        written += size;
    }
    state.SetBytesProcessed(written);
}

} // namespace

BENCHMARK(BareExpat)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(ReadTree)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(WriteTree)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

BENCHMARK_MAIN();
