#include "session/FormsInformation.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "support/FakeUserDialogs.h"

namespace brenmoor {
namespace {

using testing::FakeUserDialogs;

// The years on either side of the "very old child" warning: a two-digit year
// from 04 to 69 can only be a century ago. The child is added either way.
TEST(FormsInformation, VeryOldChildWarningRunsFromYear04To69) {
    struct Case {
        const char* date;
        bool warned;
    };
    for (const Case& c : {Case{"01/01/03", false}, Case{"01/01/04", true}, Case{"01/01/69", true},
                          Case{"01/01/70", false}, Case{"01/01/99", false}}) {
        DocumentInformation information;
        FakeUserDialogs dialogs;
        EXPECT_TRUE(AddQualifiedDependent(information, {"Dana", c.date, false, false, false, true}, dialogs)) << c.date;
        const std::vector<std::string> expected =
            c.warned ? std::vector<std::string>{"That is a very old child!"} : std::vector<std::string>{};
        EXPECT_EQ(dialogs.Messages(), expected) << c.date;
        ASSERT_EQ(information.qualifiedDependentChildren.size(), 1u);
        EXPECT_EQ(information.qualifiedDependentChildren[0], std::string("Dana") + std::string(20, ' ') + c.date +
                                                                 " N N N Y");
    }
}

// A child already listed is the same name (in any case) and birth date,
// whatever blanks surround the line and whatever the answers; another birth
// date is another child.
TEST(FormsInformation, DuplicateIsTheSameNameAndBirthDate) {
    struct Case {
        QualifiedDependentChild entry;
        bool added;
    };
    const Case cases[] = {
        {{"Dana", "05/12/85", false, false, false, true}, false},
        {{"Dana", "05/12/85", true, true, false, false}, false},
        {{"DANA", "05/12/85", false, false, false, true}, false},
        {{"Dana", "05/12/86", false, false, false, true}, true},
    };
    for (const Case& c : cases) {
        DocumentInformation information;
        information.qualifiedDependentChildren = {"Dana                    05/12/85 N N N Y   "};
        FakeUserDialogs dialogs;
        EXPECT_EQ(AddQualifiedDependent(information, c.entry, dialogs), c.added) << c.entry.childName;
        const std::vector<std::string> refused = {"This information already exists"};
        EXPECT_EQ(dialogs.Messages(), c.added ? std::vector<std::string>{} : refused) << c.entry.childName;
        EXPECT_EQ(information.qualifiedDependentChildren.size(), c.added ? 2u : 1u);
    }
}

// Which entries share a page: choosing within one rebuilds nothing.
TEST(FormsInformation, SharedPagesKeepTheirPage) {
    struct Case {
        int current;
        int chosen;
        bool changes;
    };
    for (const Case& c : {Case{-1, 0, true}, Case{7, 10, false}, Case{10, 11, true}, Case{14, 17, false},
                          Case{17, 21, true}, Case{21, 25, false}, Case{25, 26, true}, Case{30, 31, false},
                          Case{1, 11, true}, Case{5, 5, false}}) {
        EXPECT_EQ(InformationPageChanges(c.current, c.chosen), c.changes) << c.current << " -> " << c.chosen;
    }
    EXPECT_EQ(InformationPageOf(11), InformationPage::none);
    EXPECT_EQ(InformationPageOf(26), InformationPage::qualifiedDependents);
}

// A petitioner that is neither parent shows the custodial parent as petitioner.
TEST(FormsInformation, RolesShownForEachPetitioner) {
    DocumentInformation information;
    information.representedParty.clear();
    for (const auto& [petitioner, noncustodial, custodial] :
         {std::tuple{"NC", "Petitioner", "Respondent"}, std::tuple{"C", "Respondent", "Petitioner"},
          std::tuple{"", "Respondent", "Petitioner"}}) {
        information.petitionerParent = petitioner;
        const RolesShown shown = ShowRoles(information);
        EXPECT_EQ(shown.represented, "Petitioner");
        EXPECT_EQ(shown.noncustodial, noncustodial) << petitioner;
        EXPECT_EQ(shown.custodial, custodial) << petitioner;
    }
}

}  // namespace
}  // namespace brenmoor
