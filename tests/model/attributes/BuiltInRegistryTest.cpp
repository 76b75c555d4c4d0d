/*
 * Writes the attribute registry of a new document as lines of text and compares them with a
 * transcription on disk, then checks that several documents made in one process give the same
 * lines. Dump walks the tree from the root and Line turns each definition into eleven fields,
 * whose order has to match both kFieldNames and the stored file. The whole lists are compared
 * first. Differences runs only when they are unequal, pairing lines by name and splitting them to
 * tell which field is wrong.
 */
#include "model/attributes/Attribute.h"
#include "model/attributes/ColorValue.h"
#include "model/attributes/DateValue.h"
#include "model/attributes/FileValue.h"
#include "model/attributes/NumberValues.h"
#include "model/attributes/PreferenceAttributes.h"
#include "model/attributes/Props.h"
#include "model/attributes/RectValue.h"
#include "model/attributes/StringValue.h"
#include "model/notes/Hypertext.h"
#include "platform/dispatch/MainQueue.h"
#include "tests/support/FakeVylDocument.h"

#include <boost/shared_ptr.hpp>
#include <gtest/gtest.h>

#include <cxxabi.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

// The registry of a new document written one definition a line, in tree order, so that
// the built-in table can be checked against a transcription kept beside this test.
// Fields, separated by a tab: name, parent ("-" for the root), kind, type number, flags
// (editable, visible in editor, inheritable), change facets, default family, default
// text, suggested values, preference kind, target of a renamed attribute.
constexpr std::array<const char*, 11> kFieldNames = {"name", "parent", "kind", "type", "flags", "facets",
    "default family", "default text", "suggested values", "preference kind", "target"};

// Names the class the attribute really has, not the declared one, because typeid looks through a
// reference to a polymorphic object. The demangled text is allocated with malloc and therefore
// released with free. If demangling fails, the mangled name is used, so the field is never empty.
std::string KindOf(const Attribute& attribute)
{
    const char* mangled = typeid(attribute).name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

// Counted values derive from the plain number kinds, so the most derived are asked first.
std::string FamilyOf(const Value* value)
{
    if (!value)
        return "null";
    if (dynamic_cast<const CountedBooleanValue*>(value))
        return "boolean";
    // Whole and fractional numbers share one family, so a change between LongValue and DoubleValue
    // does not show in this field.
    if (dynamic_cast<const LongValue*>(value) || dynamic_cast<const DoubleValue*>(value))
        return "number";
    if (dynamic_cast<const UnsignedValue*>(value))
        return "unsigned";
    if (dynamic_cast<const StringValue*>(value))
        return "string";
    if (dynamic_cast<const ColorValue*>(value))
        return "color";
    if (dynamic_cast<const DateValue*>(value))
        return "date";
    if (dynamic_cast<const IntervalValue*>(value))
        return "interval";
    if (dynamic_cast<const FileValue*>(value))
        return "file";
    if (dynamic_cast<const RectValue*>(value))
        return "rect";
    // A value class that is not asked for above shows up as a difference in the comparison instead
    // of being passed over.
    return "unknown";
}

// Keeps a default text inside one field of one line: a raw tab would shift the fields after it and
// a newline would split the row. Backslashes are doubled so that the two cases stay apart: a tab
// becomes a backslash and a t, while a real backslash followed by a t becomes two backslashes and
// a t.
std::string Escaped(const std::string& text)
{
    std::string escaped;
    for (char c : text) {
        if (c == '\\')
            escaped += "\\\\";
        else if (c == '\t')
            escaped += "\\t";
        else if (c == '\n')
            escaped += "\\n";
        else
            escaped += c;
    }
    return escaped;
}

std::string Line(const Attribute& attribute)
{
    const Attribute* father = attribute.Father();
    // The dashes stay only for preference attributes. A definition whose default is null gives the
    // family "null" and an empty text, so the two cases can be told apart.
    std::string family = "-";
    std::string text = "-";
    // A preference attribute's default is read from the document's settings.
    if (!attribute.IsPreferenceAttribute()) {
        const Value* value = attribute.GetTheDefaultValue();
        family = FamilyOf(value);
        text = value ? Escaped(value->AsString()) : std::string();
    }
    // The target is empty for every other kind of attribute, but its field is still written. A row
    // thus has ten tabs, and usually ends with one.
    const auto* renamed = dynamic_cast<const RenamedAndDeprecatedAttribute*>(&attribute);
    const Attribute* target = renamed ? renamed->Target() : nullptr;
    // Each flag keeps its place: an attribute that is editable, hidden in the editor and
    // inheritable gives "E-I".
    const std::string flags = std::string(attribute.IsEditable() ? "E" : "-")
        + (attribute.VisibleInEditor() ? "V" : "-") + (attribute.CanInherit() ? "I" : "-");
    const std::string fields[] = {attribute.Name(), father ? father->Name() : std::string("-"),
        KindOf(attribute), std::to_string(attribute.GetTypeNumber()), flags,
        std::to_string(attribute.GetChangeFacets()), family, text, attribute.SuggestedValues(),
        std::to_string(attribute.GetKind()), target ? target->Name() : std::string()};
    std::string line = fields[0];
    for (size_t i = 1; i < std::size(fields); ++i)
        line += "\t" + fields[i];
    return line;
}

// The root's own row comes first, then the definitions below it in the order in which Descendants
// gives them, so the order of the tree is compared too.
std::vector<std::string> Dump(const Props& registry)
{
    std::vector<std::string> lines{Line(*registry.Root())};
    for (const Attribute* attribute : registry.Descendants(registry.Root()))
        lines.push_back(Line(*attribute));
    return lines;
}

// A file that cannot be opened gives an empty list, which the caller has to check. In binary mode
// a carriage return stays at the end of its line and counts as a difference. A newline at the end
// of the file adds no empty line.
std::vector<std::string> ReadLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path, std::ios::binary);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Empty fields are kept, since a field is known by its position: "a", two tabs and "b" give three
// fields, the middle one empty. A line without a tab gives one field.
std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    size_t start = 0;
    for (size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', start)) {
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    fields.push_back(line.substr(start));
    return fields;
}

// Without a tab, find answers npos and substr takes the whole line, so even a malformed row has a
// name to be matched by.
std::string Name(const std::string& line) { return line.substr(0, line.find('\t')); }

// The fields in which two lines of one definition differ, named.
std::string FieldDifferences(const std::string& expected, const std::string& actual)
{
    const std::vector<std::string> want = Fields(expected);
    const std::vector<std::string> got = Fields(actual);
    std::ostringstream out;
    // Runs to the end of the longer row, so that missing and surplus fields are reported as well.
    for (size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
        const std::string a = i < want.size() ? want[i] : "<none>";
        const std::string b = i < got.size() ? got[i] : "<none>";
        if (a != b)
            out << "  " << (i < kFieldNames.size() ? kFieldNames[i] : "extra field") << ": expected \"" << a
                << "\", actual \"" << b << "\"\n";
    }
    return out.str();
}

// A readable account of how two dumps differ: definitions are matched by name, so one
// missing line does not make every later line differ. The first few differences are
// shown, which is enough to find the row that was transcribed wrongly.
std::string Differences(const std::vector<std::string>& expected, const std::vector<std::string>& actual)
{
    // For a name that occurs twice, emplace keeps the first position, and all rows of that name
    // are compared with the row there.
    std::map<std::string, size_t> actualAt;
    for (size_t i = 0; i < actual.size(); ++i)
        actualAt.emplace(Name(actual[i]), i);
    std::map<std::string, size_t> expectedAt;
    for (size_t i = 0; i < expected.size(); ++i)
        expectedAt.emplace(Name(expected[i]), i);

    std::vector<std::string> found;
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto match = actualAt.find(Name(expected[i]));
        if (match == actualAt.end())
            found.push_back("missing, expected line " + std::to_string(i + 1) + ": " + expected[i] + "\n");
        else if (actual[match->second] != expected[i])
            found.push_back("expected line " + std::to_string(i + 1) + " / actual line "
                + std::to_string(match->second + 1) + " \"" + Name(expected[i]) + "\":\n"
                + FieldDifferences(expected[i], actual[match->second]));
    }
    // The first pass starts from the expected rows and cannot see names that only the actual dump
    // has; this one finds them.
    for (size_t i = 0; i < actual.size(); ++i) {
        if (!expectedAt.count(Name(actual[i])))
            found.push_back("unexpected, actual line " + std::to_string(i + 1) + ": " + actual[i] + "\n");
    }
    for (size_t i = 0; found.empty() && i < std::min(expected.size(), actual.size()); ++i) {
        if (expected[i] != actual[i])
            found.push_back("order differs from line " + std::to_string(i + 1) + ": expected \""
                + Name(expected[i]) + "\", actual \"" + Name(actual[i]) + "\"\n");
    }

    constexpr size_t kShown = 40;
    // The totals come first because a repeated row at the end of a dump adds no entry of its own
    // and shows only as unequal counts.
    std::string text = std::to_string(expected.size()) + " lines expected, " + std::to_string(actual.size())
        + " found; " + std::to_string(found.size()) + " differences\n";
    for (size_t i = 0; i < std::min(found.size(), kShown); ++i)
        text += found[i];
    // With 43 differences, 40 are written out and the last line says that there are 3 more.
    if (found.size() > kShown)
        text += "... and " + std::to_string(found.size() - kShown) + " more\n";
    return text;
}

class BuiltInRegistryTest : public ::testing::Test {
protected:
    // A plain new document: its constructor fills the registry with the built-in table.
    struct Document {
        Document() : object(new FakeVylDocument()), hypertext(new Hypertext()) { hypertext->SetDocument(object); }
        ~Document()
        {
            // The same drain, release, drain order as in the other fixtures: queued tasks run
            // while the document exists, and those queued by its destruction run before the next
            // document is made.
            platform::MainQueue::RunPending();
            hypertext.reset();
            platform::MainQueue::RunPending();
        }
        Props& Registry() const { return *hypertext->AttributeStorage(); }

        boost::shared_ptr<FakeVylDocument> object;
        std::unique_ptr<Hypertext> hypertext;
    };

    // The path is joined from adjacent literals at compile time, so VYL_TEST_DATA_DIR has to
    // expand to a string literal.
    static std::vector<std::string> Golden() { return ReadLines(VYL_TEST_DATA_DIR "/BuiltInRegistry.txt"); }
};

TEST_F(BuiltInRegistryTest, NewDocumentMatchesTheGoldenRegistry)
{
    const std::vector<std::string> expected = Golden();
    // An unreadable file ends the test here with its path, instead of reporting every row of the
    // registry as unexpected.
    ASSERT_FALSE(expected.empty()) << "cannot read " VYL_TEST_DATA_DIR "/BuiltInRegistry.txt";
    Document document;
    const std::vector<std::string> actual = Dump(document.Registry());
    // The registry's own count is held against the walk through the tree: a definition that is
    // registered but hangs nowhere would make the count the larger one.
    EXPECT_EQ(document.Registry().GetCount(), static_cast<int64_t>(actual.size()))
        << "every registered name lies in the tree once";
    // The lists are compared inside EXPECT_TRUE so that a failure prints the account made by
    // Differences and not both lists in full.
    EXPECT_TRUE(actual == expected) << Differences(expected, actual);
}

// The builder and the kinds keep nothing between documents that a later build could see.
TEST_F(BuiltInRegistryTest, EveryDocumentGetsTheSameRegistry)
{
    std::vector<std::string> first;
    {
        // The first document is gone before the others are made, while the second and third exist
        // together. This covers state left behind by a document as well as state shared between
        // living ones.
        Document document;
        first = Dump(document.Registry());
    }
    Document second;
    Document third;
    for (const Document* document : {&second, &third}) {
        const std::vector<std::string> again = Dump(document->Registry());
        EXPECT_TRUE(again == first) << Differences(first, again);
    }
}

} // namespace
