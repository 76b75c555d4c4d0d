/*
 * Tests what the MCP handlers answer and what their replies and the document model report. The
 * tool list is fetched through the server fixture, while the tests for unknown tools and refused
 * requests build a handler themselves and pass it a request. The last two tests need no server:
 * one builds replies directly and reads them back, the other questions a model that has no
 * documents.
 */
#include "MCP/MCPDocumentHandlers.h"
#include "MCP/MCPModel.h"
#include "MCP/MCPTools.h"
#include "tests/MCP/MCPTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using MCPHandlers = MCPServerFixture;

// The result points into the given list, so the list must outlive it. It is null when no tool has
// the name.
const JsonValue* ToolNamed(const JsonValue& tools, std::string_view name)
{
    for (const JsonValue& tool : tools.Elements()) {
        if (tool.Find("name")->AsString() == name)
            return &tool;
    }
    return nullptr;
}

// The tool must have this argument with a description, because each lookup is followed without a
// null check.
std::string ArgumentDescription(const JsonValue& tool, std::string_view argument)
{
    return tool.Find("inputSchema")->Find("properties")->Find(argument)->Find("description")->AsString();
}

TEST_F(MCPHandlers, ToolListAnnouncesTheCatalogueInOrder)
{
    const JsonValue reply = ReplyTo(R"({"id":2,"method":"tools/list"})");
    // An error reply has no result; the null then ends the test at the assertion instead of being
    // followed.
    const JsonValue* tools = reply.Find("result") ? reply.Find("result")->Find("tools") : nullptr;
    ASSERT_TRUE(tools);

    std::vector<std::string> names;
    for (const JsonValue& tool : tools->Elements()) {
        names.push_back(tool.Find("name")->AsString());
        // Every argument of every tool must be declared as a string. A tool without arguments,
        // such as get_view, passes this loop untouched.
        for (const auto& [argument, schema] : tool.Find("inputSchema")->Find("properties")->Members()) {
            SCOPED_TRACE(names.back() + " " + argument);
            EXPECT_EQ(schema.Find("type")->AsString(), "string");
        }
    }
    const std::vector<std::string> expected = {"get_notes", "set_value", "create_note", "create_link",
        "get_document", "set_document", "do", "evaluate", "get_view"};
    // This must be an ASSERT: the lines below dereference what ToolNamed finds, and only equal
    // lists guarantee that each name is there. Comparing vectors also catches a changed order or
    // an extra tool.
    ASSERT_EQ(names, expected);

    const JsonValue& getNotes = *ToolNamed(*tools, "get_notes");
    // The two ways of requiring nothing are kept apart: get_notes has no "required" member at all,
    // while get_view has an empty array.
    EXPECT_EQ(getNotes.Find("inputSchema")->Find("required"), nullptr);
    EXPECT_EQ(*ToolNamed(*tools, "get_view")->Find("inputSchema"),
        SortedJson(R"({"type":"object","properties":{},"required":[]})"));
    EXPECT_EQ(*ToolNamed(*tools, "set_value")->Find("inputSchema")->Find("required"),
        SortedJson(R"(["notes","attribute","value"])"));

    // Descriptions are compared to the last character, so the blank at the end belongs to the
    // text.
    EXPECT_EQ(ToolNamed(*tools, "evaluate")->Find("description")->AsString(),
        "Evaluate a Vylanthor expression in the context of a Vylanthor note and returns the result. "
        "The read-only counterpart to `do`. ");
    // The apostrophe is U+2019, not the ASCII one.
    EXPECT_EQ(ToolNamed(*tools, "get_view")->Find("description")->AsString(),
        "Return an image of the user\u2019s current view, typically a 2-dimensional diagram of the notes "
        "within a Vylanthor container.");
    EXPECT_EQ(ArgumentDescription(*ToolNamed(*tools, "set_value"), "attribute"),
        "the name of the attribute to be set, such as Color or Text. ");
    EXPECT_EQ(ArgumentDescription(getNotes, "query"),
        "An optional search query for notes, typically in the form \"$Name.contains(pattern) | "
        "$Text.contains(pattern)\", where Name and Text are attributes, and pattern is a regular expression. "
        "Use | for logical or, & for logical and, and ! for logical negation. You can also test whether an "
        "attribute == a value to test for equality, and use >,<,>=,or <= for their customary meanings."
        "Examples:- $Name==\"apple\" (exact name match)- $Container==\"/folder\" (notes in specific "
        "container)- $Name.contains(\"apple\") (partial name match)- $Text.contains(\"keyword\") (text "
        "content search)- $Width>5 (numeric comparison)- $Modified>date(\"today-1 week\") (date "
        "comparison)- $Name.contains(\"apple\") & $Color==\"red\" (compound query)");
    // Only the start and end of this text are checked, so a failure prints all of it. The end
    // includes a character beyond the 16-bit range, which must come through whole.
    const std::string action = ArgumentDescription(*ToolNamed(*tools, "do"), "action");
    EXPECT_TRUE(action.starts_with("A Vylanthor action, to be performedExamples of actions:- $Text='"))
        << action;
    EXPECT_TRUE(action.ends_with("- $Color='red' (set attribute)- select(/path/to/note) (select a note)"
                                 "- $Badge='\U0001F34E' (set badge to a named symbol or emoji)"
                                 "- createAgent(/path/to/agent)  (create an agent at the designated path)"))
        << action;
}

TEST_F(MCPHandlers, AMissingOrUnknownToolAnswersUnknownTool)
{
    MCPTool handler(server);
    const MCPRequest request(SortedJson(R"({"id":9,"method":"tools/call","params":{"name":"nothing"}})"));
    // The request names "nothing" in each round; what varies is the name given to toolFor. It
    // returns a usable tool even for an unknown or empty name, so callers need no null check, and
    // "Evaluate" shows that case matters.
    for (const char* name : {"nothing", "", "Evaluate"}) {
        SCOPED_TRACE(name);
        const auto reply = MCPTools::toolFor(name).processRequest(request, handler);
        ASSERT_TRUE(reply);
        EXPECT_EQ(Sorted(reply->asDictionary()),
            SortedJson(R"({"jsonrpc":"2.0","id":9,"error":{"code":-1,"message":"Unknown tool"}})"));
    }
    // Shows that a known name does find its own tool, so the errors above do not come from a
    // lookup that always fails.
    EXPECT_EQ(MCPTools::toolFor("evaluate").request(), "evaluate");
}

TEST_F(MCPHandlers, ARefusedRequestStaysTheHandlersErrorUntilTheNextOne)
{
    MCPResourceList handler(server);
    // The reply goes to the origin instead of being returned, so the test reads it from
    // origin.sent.
    handler.process(MCPRequest(SortedJson(R"({"id":1,"method":"resources/list"})")), origin);
    // The error can still be asked for after the reply has gone out.
    EXPECT_TRUE(handler.hasError());
    ASSERT_EQ(origin.sent.size(), 1u);
    EXPECT_EQ(origin.sent[0].Find("error")->Find("code")->AsInteger(), -42);
}

TEST(MCPReplies, ToolResultsAreSuccessfulRepliesThatMayCarryAnError)
{
    const JsonValue id = JsonValue::String("t");
    // A failed tool call is not a JSON-RPC error: its text travels inside "result" with isError
    // set. That is why noError() and toolError() are both true here.
    const MCPResponse failure = MCPHandler::toolErrorResponse("no such note", &id);
    EXPECT_EQ(Sorted(failure.asDictionary()),
        SortedJson(R"({"jsonrpc":"2.0","id":"t","result":{"content":[{"type":"text","text":"no such note"}],)"
                   R"("isError":true}})"));
    EXPECT_TRUE(failure.noError());
    EXPECT_TRUE(failure.toolError());
    EXPECT_EQ(failure.responseText(), "no such note");

    // Without an id the reply still carries one, a JSON null, so requestId() can be followed.
    const MCPResponse success = MCPHandler::resultMessage(MCPHandler::responseWithText("ok"), nullptr);
    EXPECT_TRUE(success.requestId()->IsNull());
    EXPECT_FALSE(success.toolError());
    EXPECT_EQ(success.responseText(), "ok");

    // Resource replies keep their text under "contents", tool replies under "content". Each reader
    // knows only its own form: the first gives the first entry's text, the other an empty string.
    const MCPMessage resource(SortedJson(R"({"result":{"contents":[{"text":"reading"},{"text":"other"}]}})"));
    EXPECT_EQ(resource.responseTextForResources(), "reading");
    EXPECT_EQ(resource.responseText(), "");
}

TEST(MCPModelWithoutDocuments, ChoosesNothingAndAllowsNothing)
{
    MCPModel model;
    EXPECT_EQ(model.currentDocument(), nullptr);
    EXPECT_EQ(model.currentRoot(), nullptr);
    EXPECT_TRUE(model.availableDocuments().empty());
    // With no document to apply to, granting permission has no effect and the model still answers
    // false.
    model.setAllowingMCP(true);
    EXPECT_FALSE(model.allowingMCP());
    // Choosing a document that is not there fails, yet the requested name is remembered.
    EXPECT_FALSE(model.setCurrentDocument("Notes"));
    EXPECT_EQ(model.requestedDocumentName(), "Notes");
}

} // namespace
