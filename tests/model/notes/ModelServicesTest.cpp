/*
 * Calls the static functions of HypertextServices and checks that they reach the document they are
 * given. ModelServices::Install connects the two and has to run first. A real document answers
 * from its own colour table, preferences, attribute defaults and notes, while the null document
 * drops writes and leads to null or fallback answers.
 */
#include "tests/model/notes/NotesFixture.h"

#include "app/preferences/HypertextServices.h"
#include "model/attributes/Attribute.h"
#include "model/attributes/AttributeInfo.h"
#include "model/attributes/Props.h"
#include "model/notes/ModelServices.h"
#include "model/notes/NoHypertext.h"

namespace {

class ModelServicesTest : public NotesTest {
protected:
    // Installing in the constructor puts the model behind HypertextServices before a test body
    // makes its first call.
    ModelServicesTest() { ModelServices::Install(); }
};

TEST_F(ModelServicesTest, TheReadersReachTheDocument)
{
    document->GetColorTable().Add("sea", PColor(1, 2, 3), false);
    EXPECT_EQ(HypertextServices::TranslateColor(document.get(), "sea"), PColor(1, 2, 3));
    EXPECT_EQ(HypertextServices::GetPreferences(document.get()), document->GetPreferences());
    EXPECT_EQ(HypertextServices::GetColorTable(document.get()), &document->GetColorTable());
    HypertextServices::SetDefault(document.get(), "Sort", "Name");
    EXPECT_EQ(AttributeInfo(document.get()).GetDefaultValueOf("Sort"), "Name");
}

TEST_F(ModelServicesTest, ATemplateNoteIsFoundByItsPath)
{
    Node* folder = Make("Templates");
    Node* page = Make("HTML page", folder);
    Make("plain", folder);
    page->SetBoolean("IsTemplate", true);
    struct Case {
        const char* path;
        bool exists;
    };
    // Being found takes both an exact path and the template flag. The note "plain" exists but has
    // no flag, and "html page" differs from the real name in case alone. The root's path and an
    // empty path give false too.
    const Case cases[] = {
        {"/Templates/HTML page", true},
        {"/Templates/plain", false},
        {"/Templates/html page", false},
        {"/Templates/missing", false},
        {"/", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(HypertextServices::TemplateNoteExists(document.get(), c.path), c.exists);
    }
}

TEST_F(ModelServicesTest, TheNullDocumentIgnoresWrites)
{
    NoHypertext none;
    // The attribute is checked first: if it did not exist, an empty default would not show that
    // the write was ignored.
    Attribute* sort = none.AttributeStorage()->GetAttribute("Sort");
    ASSERT_TRUE(sort->IsValid());
    none.GetColorTable().Add("sea", PColor(1, 2, 3), false);
    HypertextServices::SetDefault(&none, "Sort", "Name");
    EXPECT_EQ(AttributeInfo(&none).GetDefaultValueOf("Sort"), "");
    EXPECT_EQ(sort->GetDefaultValueAsString(), "");
    // The null document does have a colour table and preferences of its own, but the services
    // answer null for it and do not hand them out.
    EXPECT_EQ(HypertextServices::GetColorTable(&none), nullptr);
    EXPECT_EQ(HypertextServices::GetPreferences(&none), nullptr);
    // With no table to look in, the name itself is turned into a colour, so the result is not the
    // 1, 2, 3 that was offered above.
    EXPECT_EQ(HypertextServices::TranslateColor(&none, "sea"), PColor("sea"));
}

} // namespace
