/*
 * Builds the fixed catalogue of tools that clients can be told about and finds one by name.
 * MakeCatalogue sets down the name, description and input schema of each tool, tools() runs it
 * once and keeps the result, and toolFor() searches that result in order. A name that matches
 * nothing yields a separate fallback object outside the catalogue, so a lookup returns a usable
 * reference and the fallback is never announced. Descriptions and schemas are text for the
 * client's model; nothing here checks the arguments of a call against them.
 */
#include "MCP/MCPTools.h"

#include "MCP/MCPHandler.h"

#include <initializer_list>
#include <utility>

namespace {

// One named input of a tool. The views own nothing: the callers below pass string literals, and
// Schema copies the text into the JSON it returns.
struct Argument {
    std::string_view name;
    std::string_view description;
};

// Every argument is text.
JsonValue Schema(std::initializer_list<Argument> arguments)
{
    // Keyed by argument name, so an argument "notes" described as "x" becomes "notes": {"type":
    // "string", "description": "x"}. Without arguments this stays an empty object and is still
    // written.
    JsonValue properties = JsonValue::MakeObject();
    for (const Argument& argument : arguments) {
        properties.Set(std::string(argument.name),
            JsonValue::MakeObject({
                {"type", JsonValue::String("string")},
                {"description", JsonValue::String(std::string(argument.description))},
            }));
    }
    return JsonValue::MakeObject({
        {"type", JsonValue::String("object")},
        {"properties", std::move(properties)},
    });
}

// Adds a "required" list to the schema of the shorter form. An empty list still writes the key,
// with an empty array, whereas the shorter form has no such key.
JsonValue Schema(std::initializer_list<Argument> arguments, std::initializer_list<std::string_view> required)
{
    JsonValue schema = Schema(arguments);
    JsonValue names = JsonValue::MakeArray();
    // Names are not compared with the arguments, so each must repeat an argument's spelling
    // exactly. For create_note the list holds "name" alone, which leaves text, container and kind
    // optional.
    for (std::string_view name : required)
        names.Append(JsonValue::String(std::string(name)));
    schema.Set("required", std::move(names));
    return schema;
}

// The answer to a missing or unknown tool name.
class MCPToolError : public MCPTools {
public:
    // One instance serves every unknown name, so the base gets an empty name and the name the
    // client asked for is not kept.
    MCPToolError() : MCPTools("", "(no description)", Schema({})) {}

    std::optional<MCPResponse> processRequest(const MCPRequest& request, MCPHandler&) const override
    {
        // The request's own id goes into the reply so that the client can match the error to its
        // call.
        return MCPHandler::errorResponse("Unknown tool", request.requestId(), -1);
    }
};

// Tool names must be unique: the lookup stops at the first match, so a second tool of the same
// name would be announced but never found.
std::vector<std::unique_ptr<MCPTools>> MakeCatalogue()
{
    std::vector<std::unique_ptr<MCPTools>> tools;
    // The schema is taken by value so that the temporary built for each tool can be moved into it
    // instead of copied.
    auto add = [&](std::string_view name, std::string_view description, JsonValue schema) {
        tools.push_back(
            std::make_unique<MCPTools>(std::string(name), std::string(description), std::move(schema)));
    };

    // No "required" list here: a call needs either query or notes, and a flat list of required
    // names cannot express a choice. The rule therefore stands only in the description of notes.
    add("get_notes",
        R"~(Get information about notes from the current Vylanthor document, including their parent, children, prototype, and the values of any attributes of interest, such as Path or TextMarkdown. Aliases of notes, indicated by _italics_, share most attributes of the original note but have their own values of Container, Height, Width, Xpos and Ypos.)~",
        Schema({
            {"query",
                R"~(An optional search query for notes, typically in the form "$Name.contains(pattern) | $Text.contains(pattern)", where Name and Text are attributes, and pattern is a regular expression. Use | for logical or, & for logical and, and ! for logical negation. You can also test whether an attribute == a value to test for equality, and use >,<,>=,or <= for their customary meanings.Examples:- $Name=="apple" (exact name match)- $Container=="/folder" (notes in specific container)- $Name.contains("apple") (partial name match)- $Text.contains("keyword") (text content search)- $Width>5 (numeric comparison)- $Modified>date("today-1 week") (date comparison)- $Name.contains("apple") & $Color=="red" (compound query))~"},
            {"attributes",
                R"~(An optional **semicolon-delimited** list of additional Vylanthor attributes of interest. Include TextMarkdown to request the text of the note.)~"},
            {"notes",
                R"~(An optional **semicolon-delimited** list of one or more note names or paths. An example path is `/Hints/AI/Claude Code/Reading`. Specificying a list of notes is much faster that using a query if the identity of the notes is known. Either query or notes must be specified; if *notes* are specified, *query* is ignored.)~"},
        }));

    // The value is announced as a string whatever the attribute's type, so a width of 5 is sent as
    // "5".
    add("set_value",
        R"~(Change the value of one attribute of one or more notes from the current Vylanthor document)~",
        Schema(
            {
                {"notes",
                    R"~(a semicolon-delimited list of note paths, e.g. `/MyNote; /Misc/Your note`. If a note path isn't found, it is silently skipped; check the count in the response.)~"},
                {"attribute", R"~(the name of the attribute to be set, such as Color or Text. )~"},
                {"value",
                    R"~(the new value of the attribute. Values are passed as strings and coerced to the attribute’s type.)~"},
            },
            {"notes", "attribute", "value"}));

    // The default kind is stated only in the description, not as a schema default, so a call may
    // arrive without any kind.
    add("create_note", R"~(Create a new note in Vylanthor)~",
        Schema(
            {
                {"name",
                    R"~(Note title, or a list of note titles separated by semicolons. Names should not use the / character.)~"},
                {"text", R"~(Note content, which will be stored in the note’s Text attribute)~"},
                {"container", R"~(Path (preferred) or name of parent container (optional))~"},
                {"kind",
                    R"~(One of 'note', 'adornment', or 'agent', to determine the kind of note to be created. Defaults to 'note', representing a normal note.)~"},
            },
            {"name"}));

    add("create_link", R"~(Link two Vylanthor notes, a source and destination.)~",
        Schema(
            {
                {"source", R"~(The path (preferred) or name of the source note.)~"},
                {"destination", R"~(The path (preferred) or name of the destination note.)~"},
                {"type",
                    R"~(The link type (optional), arbitrary strings such as 'see also' or 'designed-by'.)~"},
            },
            {"source", "destination"}));

    // The two empty lists pick the longer Schema: "properties" is an empty object and "required"
    // an empty array.
    add("get_document",
        R"~(Get the name, file path, user-defined attributes, and UUID of the current document, plus a list of other open documents. Call this first to learn what attributes exist.)~",
        Schema({}, {}));

    add("set_document", R"~(Use a specific Vylanthor document that the user has opened.)~",
        Schema({{"name", R"~(The name of the document)~"}}, {"name"}));

    add("do",
        R"~(Perform a Vylanthor action on a Vylanthor note. Use this powerful tool when you need more than a simple lookup.)~",
        Schema(
            {
                {"action",
                    R"~(A Vylanthor action, to be performedExamples of actions:- $Text='This note is about apples.'- $Color='red' (set attribute)- select(/path/to/note) (select a note)- $Badge='🍎' (set badge to a named symbol or emoji)- createAgent(/path/to/agent)  (create an agent at the designated path))~"},
                {"note",
                    R"~(A semicolon-delimited list of one or more names or paths (preferred) of notes on which the action is to be performed.)~"},
            },
            {"action", "note"}));

    // Here note is left out of the required names because its description promises the document
    // root when none is given; "do" demands both of its arguments.
    add("evaluate",
        R"~(Evaluate a Vylanthor expression in the context of a Vylanthor note and returns the result. The read-only counterpart to `do`. )~",
        Schema(
            {
                {"expression",
                    R"~(A Vylanthor expression, to be evaluatedExamples of expressions- $Name (the name of a note)- $Width*$Height (arithmetic expressions on numbers and attributes- $Name(parent)+':'+$Name (string concatenation)- $Width(children).max (list the widths of all the children of the note, returning the widest))~"},
                {"note",
                    R"~(A name or path (preferred), or a semicolon-delimited list of names or paths, of the note(s) to which the expression applies. The result of the expression is returned. If no note is specified, the document root is used. If multiple notes are specified, the results are returned as a semicolon-delimited list.)~"},
            },
            {"expression"}));

    add("get_view",
        R"~(Return an image of the user’s current view, typically a 2-dimensional diagram of the notes within a Vylanthor container.)~",
        Schema({}, {}));
    return tools;
}

} // namespace

MCPTools::MCPTools(std::string request, std::string description, JsonValue inputSchema)
    : request_(std::move(request)), description_(std::move(description)), inputSchema_(std::move(inputSchema))
{
}

// An empty result is not an error reply: an unknown name gets a full response from MCPToolError,
// so callers must tell the two apart.
std::optional<MCPResponse> MCPTools::processRequest(const MCPRequest&, MCPHandler&) const
{
    return std::nullopt;
}

const std::vector<std::unique_ptr<MCPTools>>& MCPTools::tools()
{
    // Initialised by the first call, which C++ guards even when several threads arrive together.
    // The vector is const afterwards, so references to its tools stay valid until static objects
    // are destroyed at exit.
    static const std::vector<std::unique_ptr<MCPTools>> catalogue = MakeCatalogue();
    return catalogue;
}

const MCPTools& MCPTools::toolFor(std::string_view name)
{
    for (const auto& tool : tools()) {
        // The comparison is exact and case-sensitive: "Get_Notes" or an empty name matches no
        // entry and falls through to the fallback.
        if (tool->request() == name)
            return *tool;
    }
    // Static because a reference is returned; an ordinary local would be gone before the caller
    // used it.
    static const MCPToolError unknown;
    return unknown;
}
