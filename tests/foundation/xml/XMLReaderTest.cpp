/*
 * Parses XML text or a file's bytes and checks the tree under Root, the error message and the
 * captured log lines. A reader holds one document at a time, so a second text needs a Reset first,
 * while ProbeXML can run repeatedly and ahead of a full Parse without one. Release moves ownership
 * of the tree to the caller. A derived reader records start events, byte positions and the final
 * hook, and the last test sends the writer's output back through the reader.
 */
#include "foundation/xml/XMLReader.h"
#include "foundation/files/SFile.h"
#include "foundation/xml/Expat.h"
#include "foundation/xml/XMLWriter.h"

#include "tests/support/LogCapture.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

TEST(XMLReader, TextOfAnElementSurroundsItsChildren)
{
    XMLReader reader;
    ASSERT_TRUE(reader.Parse("<p>Hello <b>big</b> world</p>"));
    const XMLItem* p = reader.Root();
    ASSERT_NE(p, nullptr);
    // The runs of text on both sides of the child are joined with nothing in its place, so the
    // blank before <b> and the one after it end up side by side.
    EXPECT_EQ(p->Text(), "Hello  world");
    const XMLItem* b = p->First("b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Text(), "big");
    // A child's position is an offset into its parent's text, not into the source: "Hello " puts
    // six characters before <b>. The root has no parent text and gives 0.
    EXPECT_EQ(b->Position(), 6);
    EXPECT_EQ(p->Position(), 0);

    reader.Reset();
    ASSERT_TRUE(reader.Parse("<p>a<b/>c</p>"));
    EXPECT_EQ(reader.Root()->Text(), "ac");
    EXPECT_EQ(reader.Root()->Son()->Position(), 1);
}

TEST(XMLReader, BuildsTheWholeTree)
{
    XMLReader reader;
    ASSERT_TRUE(reader.Parse("<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\r\n"
                             "<!DOCTYPE notes>\n"
                             "<notes z=\"1\" a=\"&lt;&#65;&amp;\">\r\n"
                             "  <note><![CDATA[<raw> & ]]><!-- gone --><?pi also gone?>x</note>\n"
                             "  <note/>\n"
                             "</notes>"));
    const XMLItem* root = reader.Root();
    EXPECT_EQ(reader.ElementCount(), 3);
    EXPECT_EQ(root->Kind(), "notes");
    // Both the named entities and the numeric reference &#65; are resolved before the value is
    // stored.
    EXPECT_EQ(root->Get("a"), "<A&");
    // Iteration starts with a although z comes first in the source, so callers can't rely on
    // document order.
    EXPECT_EQ(root->Attributes().begin()->first, "a");
    // The reader sees \r\n as a single \n and keeps whitespace between elements. That makes each
    // gap before a note three characters, hence positions 3 and 6 below.
    EXPECT_EQ(root->Text(), "\n  \n  \n");
    ASSERT_EQ(root->ChildCount(), 2);
    // CDATA content joins the ordinary text that follows it, while the comment and the processing
    // instruction between them add nothing.
    EXPECT_EQ(root->Son()->Text(), "<raw> & x");
    EXPECT_EQ(root->Son()->Position(), 3);
    EXPECT_EQ(root->LastChild()->Position(), 6);
}

TEST(XMLReader, Namespaces)
{
    XMLReader reader;
    ASSERT_TRUE(
        reader.Parse("<doc xmlns=\"urn:d\" xmlns:p=\"urn:p\" p:id=\"7\" plain=\"1\"><p:item/></doc>"));
    const XMLItem* root = reader.Root();
    EXPECT_EQ(root->Kind(), "doc");
    EXPECT_EQ(root->NameSpace(), "urn:d");
    // A prefixed attribute is looked up by its namespace URI, a star and the local name; the
    // prefix itself plays no part. An attribute without a prefix keeps its bare name, even under a
    // default namespace.
    EXPECT_EQ(root->Get("urn:p*id"), "7");
    EXPECT_EQ(root->Get("plain"), "1");
    // The two xmlns declarations are not stored as attributes, which leaves p:id and plain.
    EXPECT_EQ(root->Attributes().GetAttributeList().size(), 2u);
    EXPECT_EQ(root->Son()->Kind(), "item");
    EXPECT_EQ(root->Son()->NameSpace(), "urn:p");

    reader.Reset();
    // The URIs here contain the separator themselves. An XML name can't contain a star, so the
    // last one is the boundary: "urn:*" plus "*" plus "k" gives the key "urn:**k".
    ASSERT_TRUE(reader.Parse("<doc xmlns=\"urn:a*b\" xmlns:s=\"urn:*\" s:k=\"v\"/>"));
    EXPECT_EQ(reader.Root()->Kind(), "doc");
    EXPECT_EQ(reader.Root()->NameSpace(), "urn:a*b");
    EXPECT_EQ(reader.Root()->Get("urn:**k"), "v");
}

TEST(XMLReader, ErrorMessagesNameExpatsErrorAndTheLine)
{
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"", "XML error:no element found at line:1"},
        {"  \n\n", "XML error:no element found at line:3"},
        {"<a>\n<b>\n<c>te", "XML error:no element found at line:3"},
        {"<a></b>", "XML error:mismatched tag at line:1"},
        {"<a>&bogus;</a>", "XML error:undefined entity at line:1"},
        {"<a/><b/>", "XML error:junk after document element at line:1"},
        {"<a x='1' x='2'/>", "XML error:duplicate attribute at line:1"},
        {"<a>\x01</a>", "XML error:not well-formed (invalid token) at line:1"},
        {"<?xml version=\"1.0\" encoding=\"EBCDIC-X\"?><a/>", "XML error:unknown encoding at line:1"},
        {"<a>caf\xE9</a>", "XML error:not well-formed (invalid token) at line:1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const LogCapture log;
        XMLReader reader;
        EXPECT_FALSE(reader.Parse(c.text));
        EXPECT_EQ(reader.ErrorMessage(), c.message);
        // Comparing the whole list also proves that a failure is logged exactly once, with the
        // reader's prefix before the same message.
        EXPECT_EQ(log.Lines(), std::vector<std::string>{std::string("XMLReader: ") + c.message});
    }
}

TEST(XMLReader, AFailedParseKeepsWhatItBuilt)
{
    const LogCapture log;
    XMLReader reader;
    // The input ends inside the tag <d. By then <c> has been reported and is in the tree, but <d
    // never becomes an element.
    EXPECT_FALSE(reader.Parse("<a>\n <b>one</b>\n <c><d"));
    EXPECT_EQ(reader.ErrorMessage(), "XML error:unclosed token at line:3");
    const XMLItem* root = reader.Root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->First("b")->Text(), "one");
    EXPECT_NE(root->First("c"), nullptr);

    XMLReader empty;
    EXPECT_FALSE(empty.Parse(""));
    // Without a single start tag there is no partial tree, so callers must check Root for null
    // after a failure.
    EXPECT_EQ(empty.Root(), nullptr);
}

TEST(XMLReader, EncodingsExpatKnows)
{
    XMLReader reader;
    ASSERT_TRUE(reader.Parse("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>caf\xE9</a>"));
    // The tree holds UTF-8 whatever the source encoding: the single byte E9 becomes C3 A9.
    EXPECT_EQ(reader.Root()->Text(), "caf\xC3\xA9");
}

TEST(XMLReader, ASecondParseNeedsAReset)
{
    const LogCapture log;
    XMLReader reader;
    ASSERT_TRUE(reader.Parse("<a/>"));
    // A finished parser refuses more input. The call fails with a message of its own and leaves
    // the first tree in place.
    EXPECT_FALSE(reader.Parse("<b/>"));
    EXPECT_EQ(reader.ErrorMessage(), "XML error:parsing finished at line:1");
    EXPECT_EQ(reader.Root()->Kind(), "a");
    reader.Reset();
    EXPECT_EQ(reader.Root(), nullptr);
    ASSERT_TRUE(reader.Parse("<b/>"));
    EXPECT_EQ(reader.Root()->Kind(), "b");
}

TEST(XMLReader, ReleaseHandsTheTreeToTheCaller)
{
    std::unique_ptr<XMLItem> tree;
    {
        XMLReader reader;
        ASSERT_TRUE(reader.Parse("<a><b/></a>"));
        tree = reader.Release();
        // After a release the reader still points at the tree without owning it, so Root is usable
        // just as long as the caller keeps the tree alive. A second release has nothing to give
        // and returns null.
        EXPECT_EQ(reader.Root(), tree.get());
        EXPECT_EQ(reader.Release(), nullptr);
    }
    // The reader is gone by now; the tree must outlive it.
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->Son()->Kind(), "b");
}

// After a released tree, a reader that parses again owns (and frees) the new one.
TEST(XMLReader, ReaderOwnsTreesParsedAfterARelease)
{
    XMLReader reader;
    ASSERT_TRUE(reader.Parse("<a/>"));
    const std::unique_ptr<XMLItem> first = reader.Release();
    // The first tree is still held by the caller here, so Reset must drop the reader's pointer
    // without freeing what it points to.
    reader.Reset();
    ASSERT_TRUE(reader.Parse("<b/>"));
    const std::unique_ptr<XMLItem> second = reader.Release();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Kind(), "b");
}

// The test's files, in a scratch folder of their own.
class XMLReaderFiles : public ::testing::Test {
protected:
    // Creates the file with exactly these bytes. The fixture's scratch folder has to outlive the
    // returned SFile's use.
    SFile Write(const std::string& name, const std::string& bytes)
    {
        return SFile(scratch_.MakeFile(name, bytes));
    }
    SFile Missing() const { return SFile(scratch_.Path("missing.xml")); }

private:
    ScratchFolder scratch_;
};

TEST_F(XMLReaderFiles, ParseReadsTheFilesBytes)
{
    XMLReader reader;
    ASSERT_TRUE(
        reader.Parse(Write("latin.xml", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xE9</a>")));
    EXPECT_EQ(reader.Root()->Text(), "\xC3\xA9");

    const LogCapture log;
    XMLReader missing;
    EXPECT_FALSE(missing.Parse(Missing()));
    // A file that can't be found gives the same message as an empty text, so the message alone
    // doesn't tell the two apart.
    EXPECT_EQ(missing.ErrorMessage(), "XML error:no element found at line:1");
}

TEST_F(XMLReaderFiles, ProbeNamesTheRootElement)
{
    const std::string longText
        = "<?xml version=\"1.0\"?>\n<vylanthor version=\"2\">" + std::string(1000, ' ') + "</vylanthor>";
    struct Case {
        const char* name;
        std::string bytes;
        const char* root;
    };
    // A root counts when its start tag lies near the beginning. In long.xml it starts at byte 22
    // and the padding comes after it, while in late.xml 300 blanks push it out of reach. The
    // malformed broken.xml gives an empty name even though <a> was opened.
    const Case cases[] = {
        {"short.xml", "<colors xmlns=\"urn:c\"><c/></colors>", "colors"},
        {"long.xml", longText, "vylanthor"},
        {"late.xml", std::string(300, ' ') + "<late/>", ""},
        {"text.txt", "just some words", ""},
        {"broken.xml", "<a></b>", ""},
        {"empty.xml", "", ""},
    };
    const LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XMLReader reader;
        EXPECT_EQ(reader.ProbeXML(Write(c.name, c.bytes)), c.root);
        // A probe asks a question about a file that may not be XML at all, so a negative answer
        // sets no message and logs nothing.
        EXPECT_EQ(reader.ErrorMessage(), "");
    }
    XMLReader reader;
    EXPECT_EQ(reader.ProbeXML(Missing()), "");
    EXPECT_TRUE(log.Lines().empty());

    // A probe that finds no element does not answer with a tree the caller took and freed.
    EXPECT_EQ(reader.ProbeXML(Write("first.xml", "<first/>")), "first");
    reader.Release().reset();
    EXPECT_EQ(reader.ProbeXML(Write("declaration.xml", "<?xml version=\"1.0\"?>\n")), "");
}

// The probe's partial tree ends where its bytes ended; a full parse afterwards builds its
// own tree instead of continuing that one.
TEST_F(XMLReaderFiles, AParseAfterAProbeBuildsAFreshTree)
{
    const SFile file = Write("doc.xml", "<doc><a>" + std::string(400, 'x') + "</a><b/></doc>");
    XMLReader reader;
    EXPECT_EQ(reader.ProbeXML(file), "doc");
    // No Reset is needed between a probe and a parse, unlike between two parses.
    ASSERT_TRUE(reader.Parse(file));
    const XMLItem* root = reader.Root();
    EXPECT_TRUE(root->IsRoot());
    EXPECT_EQ(root->Kind(), "doc");
    // Both children and all 400 characters must be present, which a tree left over from the
    // probe's first bytes could not supply.
    ASSERT_EQ(root->ChildCount(), 2);
    EXPECT_EQ(root->Son()->Text().size(), 400u);
}

TEST(XMLReader, Zap)
{
    // Each byte outside ASCII becomes one underscore, not each character: two for the accented
    // letter, three for the euro sign.
    EXPECT_EQ(XMLReader::Zap("caf\xC3\xA9 \xE2\x82\xAC!"), "caf__ ___!");
    EXPECT_EQ(XMLReader::Zap("plain"), "plain");
}

// Records what the reader reports to a derived reader.
class Recorder : public XMLReader {
public:
    std::vector<int64_t> positions;
    int finished = 0;
    // Counts start events from 1. The default 0 never matches, because the position is pushed
    // before the comparison.
    int throwAt = 0;
    bool finishResult = true;

protected:
    void StartElement(const char* name, const char* const* attributes) override
    {
        positions.push_back(GetPos());
        if (static_cast<int>(positions.size()) == throwAt)
            throw std::bad_alloc();
        // The base method adds the element to the tree, so throwing above keeps the failing
        // element out of it.
        XMLReader::StartElement(name, attributes);
    }
    bool Finish() override
    {
        ++finished;
        return finishResult;
    }
};

TEST(XMLReader, DerivedReadersSeeEveryEventAndFinish)
{
    Recorder reader;
    EXPECT_EQ(reader.GetPos(), -1);
    reader.finishResult = false;
    EXPECT_FALSE(reader.Parse("<a>\n<b/><c x='1'/></a>"));
    // Positions are byte offsets into the source: <a> takes bytes 0 to 2 and the line feed byte 3,
    // so <b/> starts at 4 and <c at 8. Before a parse the position is -1.
    EXPECT_EQ(reader.positions, (std::vector<int64_t>{0, 4, 8}));
    EXPECT_EQ(reader.finished, 1);
    // When Finish returns false the parse fails, but the XML itself was well formed and no message
    // is set.
    EXPECT_EQ(reader.ErrorMessage(), "");
}

// A failure in the middle of building is a failed parse with a message, never a success
// that hands over half a tree.
TEST(XMLReader, AFailureWhileBuildingFailsTheParse)
{
    const LogCapture log;
    Recorder reader;
    reader.throwAt = 3;
    EXPECT_FALSE(reader.Parse("<a>\n<b/>\n<c/><d/></a>"));
    EXPECT_EQ(reader.finished, 0);
    // The third start event throws and <d/> is never reported, so parsing stops there and Finish
    // isn't called.
    EXPECT_EQ(reader.positions.size(), 3u);
    EXPECT_EQ(reader.ErrorMessage(), "XML error:out of memory at line:3");
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"XMLReader: XML error:out of memory at line:3"});
}

// Builds one chain of elements, each the sole child of the one before, on a single line.
std::string Nested(int32_t depth)
{
    std::string text;
    for (int32_t i = 0; i < depth; ++i)
        text += "<e>";
    for (int32_t i = 0; i < depth; ++i)
        text += "</e>";
    return text;
}

TEST(XMLReader, NestingLimit)
{
    XMLReader reader;
    EXPECT_TRUE(reader.Parse(Nested(Expat::kMaxDepth)));
    // The limit itself is allowed. The root is not its own descendant, so a chain of kMaxDepth
    // elements gives one less.
    EXPECT_EQ(reader.Root()->Descendants(), Expat::kMaxDepth - 1);

    const LogCapture log;
    reader.Reset();
    EXPECT_FALSE(reader.Parse(Nested(200000)));
    EXPECT_EQ(reader.ErrorMessage(), "XML error:elements nested too deeply at line:1");
    ASSERT_NE(reader.Root(), nullptr);
    // The element past the limit is refused before it joins the tree, so the partial tree is as
    // deep as the deepest accepted one.
    EXPECT_EQ(reader.Root()->Descendants(), Expat::kMaxDepth - 1);
}

TEST(XMLReader, ReadsBackWhatTheWriterWrote)
{
    // The literal is split after \x1F because the letters of "caf" are hex digits and would be
    // read as part of the escape.
    const std::string value = "tab\there\nline\r\nreturn\r \"q\" 'a' <&> \x01\x1F"
                              "caf\xC3\xA9 \xEF\xBF\xBE\xEF\xBF\xBF \xF0\x9F\x98\x80 \xFF\xC3";
    // Control characters, U+FFFE, U+FFFF and malformed UTF-8 are dropped on writing. The two
    // blanks after the accented word stood on either side of the dropped pair.
    const std::string readable = "tab\there\nline\r\nreturn\r \"q\" 'a' <&> "
                                 "caf\xC3\xA9  \xF0\x9F\x98\x80 ";
    XMLWriter writer;
    writer.Open("note");
    writer.Put("value", value);
    writer.EndTag(true);
    // The one-argument Put writes its text as it is, so element text has to pass through ToXML
    // first; the attribute form above escapes by itself.
    writer.Put(XMLWriter::ToXML(value));
    writer.Close("note");

    XMLReader reader;
    ASSERT_TRUE(reader.Parse(writer.Result())) << reader.ErrorMessage();
    EXPECT_EQ(reader.Root()->Get("value"), readable);
    EXPECT_EQ(reader.Root()->Text(), readable);

    // Files written before attribute values kept their line ends read as they always did.
    reader.Reset();
    ASSERT_TRUE(reader.Parse("<note value=\"tab\there\r\nline\" >a\r\nb</note>"));
    // Raw whitespace in an attribute is normalised by the XML parser: the tab becomes a blank, and
    // \r\n becomes one line feed and then one blank. Element text keeps the line feed.
    EXPECT_EQ(reader.Root()->Get("value"), "tab here line");
    EXPECT_EQ(reader.Root()->Text(), "a\nb");
}

} // namespace
