/*
 * Checks the access to a SupportCase by field name. FindCaseField looks a field up by its dotted
 * name, and each field's get and set read and write one member of the case as text. CaseFields()
 * gives the fields the loops walk, and CaseFieldValues gives name and value pairs for a whole
 * case. List lines and counts are also reached through FindCaseField by a count name or a line
 * number. The tests pin the start values of a fresh case, show that each field is distinct and
 * independent, and show that flags and counts refuse bad text. They also check that a case filled
 * by the Filler visitor comes back unchanged after a trip through names.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/model/CaseFields.h"

namespace {

using brenmoor::CaseFields;
using brenmoor::CaseFieldValues;
using brenmoor::FindCaseField;
using brenmoor::SupportCase;

// The expected strings are what get returns as text: numbers and flags come back as digits,
// choices as their shown wording, and an unset wage as the empty string.
TEST(CaseFields, AFreshCaseHasTheProgramsStartValues) {
    const SupportCase c;
    struct Case {
        const char* field;
        const char* value;
    };
    const Case cases[] = {
        {"supportChildren", "1"},
        {"visitationBand", "0 to 127"},
        {"noncustodial.filingStatus", "Single"},
        {"custodial.filingStatus", "Head of House"},
        {"noncustodial.dependentChildren", "0"},
        {"custodial.dependentChildren", "1"},
        {"custodial.otherIncome2.countsForFederal", "1"},
        {"custodial.otherIncome2.countsForState", "1"},
        {"custodial.otherIncome2.countsForFica", "1"},
        {"custodial.otherIncome2.countsForEic", "0"},
        {"noncustodial.over65", "No"},
        {"noncustodial.schoolDistrict", " (none selected) "},
        {"noncustodial.dependentsAge17AndOlder", "0"},
        {"noncustodial.wageIncome", ""},
        {"preventCreditUpdate", "0"},
    };
    for (const Case& k : cases) {
        const auto* field = FindCaseField(k.field);
        // ASSERT ends the test at the first unknown name, so the dereference below never meets a
        // null pointer.
        ASSERT_NE(field, nullptr) << k.field;
        EXPECT_EQ(field->get(c), k.value) << k.field;
    }
    // monthlySupport is read as a member here, not through a named field.
    EXPECT_EQ(c.monthlySupport, "$50.00");
}

TEST(CaseFields, EveryFieldIsItsOwnAndHoldsWhatIsSet) {
    std::set<std::string> names;
    SupportCase c;
    for (const auto& field : CaseFields()) {
        // insert reports false for a name it already holds, which is how a duplicate name is
        // caught.
        EXPECT_TRUE(names.insert(field.name).second) << "duplicate " << field.name;
        // All writes go into one shared case and add up; only whether each field accepts "1" is
        // checked here.
        ASSERT_TRUE(field.set(c, "1")) << field.name;
    }
    // Setting one field changes that field only.
    SupportCase fresh;
    for (const auto& field : CaseFields()) {
        SupportCase changed;
        // Picking "0" when the fresh value is "1", and "1" otherwise, makes the new value always
        // differ from the start value, so a set that changes nothing is caught.
        const std::string value = field.get(fresh) == "1" ? "0" : "1";
        ASSERT_TRUE(field.set(changed, value));
        for (const auto& other : CaseFields()) {
            // Fields are told apart by address: the one just set must show the new value, and
            // every other field its fresh value, so two names writing the same member fail here.
            // The nested loops visit each pair of fields.
            EXPECT_EQ(other.get(changed), &other == &field ? value : other.get(fresh)) << field.name << " -> " << other.name;
        }
    }
}

TEST(CaseFields, FlagsTakeOnlyCheckValues) {
    SupportCase c;
    // The number 1 in the name selects index 0 of otherIncome, as the check on the member below
    // shows.
    const auto* flag = FindCaseField("noncustodial.otherIncome1.countsForState");
    ASSERT_NE(flag, nullptr);
    // A flag accepts only check values; "yes" is refused, and "0" is accepted and stored as the
    // int 0.
    EXPECT_FALSE(flag->set(c, "yes"));
    EXPECT_TRUE(flag->set(c, "0"));
    EXPECT_EQ(c.noncustodial.otherIncome[0].countsForState, 0);
    // An unknown name under a known prefix gives null, not a field.
    EXPECT_EQ(FindCaseField("noncustodial.nonsense"), nullptr);
}

// Every member of the case's other parts gets a value of its own. The
// structured bindings name every member, so a member added later does not
// compile here until it is given a value, and the round trip below then
// finds out whether it can be reached by name.
class Filler {
public:
    // Each text gets "v" plus the next counter value, so no two text members hold the same text
    // and a swap between them would show.
    void operator()(std::string& text) { text = "v" + std::to_string(++counter_); }
    void operator()(int& number) { number = 1; }
    // Flags alternate between true and false as the counter runs, so neighbouring flags differ.
    void operator()(bool& flag) { flag = (++counter_ % 2) == 1; }
    void operator()(std::vector<std::string>& lines) {
        // The empty middle line checks that an empty line inside a list survives the trip.
        lines = {"line " + std::to_string(++counter_), "", "line " + std::to_string(++counter_)};
    }
    template <typename T, std::size_t N>
    void operator()(std::array<T, N>& items) {
        // Each element goes through the matching overload in order and draws on the same counter.
        for (T& item : items) (*this)(item);
    }
    void operator()(brenmoor::AffidavitList& list) {
        // A list with lines always has its count set.
        auto& [lines, countSet] = list;
        (*this)(lines);
        countSet = true;
    }
    void operator()(brenmoor::AffidavitDate& date) {
        auto& [month, day, year] = date;
        // All hands each bound member to the overload for its type.
        All(month, day, year);
    }
    void operator()(brenmoor::IncomeDeductions& d) {
        auto& [a, b, c, e, f] = d;
        All(a, b, c, e, f);
    }
    void operator()(brenmoor::ParentIncomeDeductions& d) {
        auto& [noncustodial, custodial] = d;
        All(noncustodial, custodial);
    }
    void operator()(brenmoor::AssetEntry& e) {
        auto& [a, b, c, d] = e;
        All(a, b, c, d);
    }
    void operator()(brenmoor::ExpenseEntry& e) {
        auto& [a, b] = e;
        All(a, b);
    }
    void operator()(brenmoor::InstallmentEntry& e) {
        auto& [a, b, c] = e;
        All(a, b, c);
    }
    void operator()(brenmoor::AffidavitData& a) {
        // The binding must name exactly as many members as the type has, so a change in member
        // count stops the build here.
        auto& [m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18] = a;
        All(m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18);
    }
    void operator()(brenmoor::ParentDocumentInformation& p) {
        auto& [m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22,
               m23, m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34] = p;
        All(m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23,
            m24, m25, m26, m27, m28, m29, m30, m31, m32, m33, m34);
    }
    void operator()(brenmoor::DocumentInformation& d) {
        auto& [m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22,
               m23, m24] = d;
        All(m1, m2, m3, m4, m5, m6, m7, m8, m9, m10, m11, m12, m13, m14, m15, m16, m17, m18, m19, m20, m21, m22, m23,
            m24);
    }

private:
    template <typename... Members>
    void All(Members&... members) {
        ((*this)(members), ...);
    }
    // One counter serves every call on a Filler, so values stay distinct across the whole case.
    int counter_ = 0;
};

// Fills the document information and affidavit with distinct values, then sets the remaining case
// members by hand, since Filler has no overload for SupportCase itself.
SupportCase FullCase() {
    SupportCase c;
    Filler fill;
    fill(c.documentInformation);
    fill(c.affidavit);
    // Mixed CRLF and LF line ends in the notes check that line breaks survive the trip by name.
    c.documentInformation.caseNotes = "first line\r\nsecond line\n";
    // One list whose count was never set, and one emptied list.
    c.affidavit.assetLists[2] = brenmoor::AffidavitList{};
    // Empty lines with countSet true: a list emptied on purpose, unlike the one above that was
    // never counted.
    c.affidavit.expenseLists[5] = brenmoor::AffidavitList{{}, true};
    c.splitCustodyMode = 2;
    c.splitChildrenWithCustodial = "3";
    c.splitChildrenWithNoncustodial = "16";
    c.showWeeklyAmount = 1;
    c.filePassword = "s3cret word";
    c.reservedCase = {"r1", "r2"};
    c.reservedRemembered = {"m1", "m2", "m3", "m4"};
    return c;
}

// Reads every name and value of a full case, writes them into a fresh case, and compares the parts
// FullCase filled.
TEST(CaseFields, EveryValueOfTheOtherPartsSurvivesTheTripByName) {
    const SupportCase full = FullCase();
    const auto values = CaseFieldValues(full);
    SupportCase copy;
    for (const auto& [name, value] : values) {
        const auto* field = FindCaseField(name);
        ASSERT_NE(field, nullptr) << name;
        // Every name CaseFieldValues produces must be found and its value accepted.
        ASSERT_TRUE(field->set(copy, value)) << name << "=" << value;
    }
    EXPECT_EQ(copy.documentInformation, full.documentInformation);
    EXPECT_EQ(copy.affidavit, full.affidavit);
    EXPECT_EQ(copy.splitCustodyMode, full.splitCustodyMode);
    EXPECT_EQ(copy.splitChildrenWithCustodial, full.splitChildrenWithCustodial);
    EXPECT_EQ(copy.splitChildrenWithNoncustodial, full.splitChildrenWithNoncustodial);
    EXPECT_EQ(copy.showWeeklyAmount, full.showWeeklyAmount);
    EXPECT_EQ(copy.filePassword, full.filePassword);
    EXPECT_EQ(copy.reservedCase, full.reservedCase);
    EXPECT_EQ(copy.reservedRemembered, full.reservedRemembered);
    // The copy must give the same list of names and values, so get and set agree with each other.
    EXPECT_EQ(CaseFieldValues(copy), values);
}

TEST(CaseFields, ListsAreReachedByCountAndLineNumber) {
    SupportCase c;
    // "<no field>" makes an unknown name show up in the comparison instead of crashing.
    const auto value = [&c](const char* name) {
        const auto* field = FindCaseField(name);
        return field ? field->get(c) : std::string("<no field>");
    };
    const auto set = [&c](const char* name, const std::string& v) {
        const auto* field = FindCaseField(name);
        // False both when the name is unknown and when the field refuses the text.
        return field != nullptr && field->set(c, v);
    };
    // A fresh program has never set its affidavit counts.
    EXPECT_EQ(value("affidavit.installments.count"), "");
    EXPECT_EQ(value("affidavit.assetLists.realEstate.count"), "");
    // Unlike the affidavit lists, the dependent children's count is "0" from the start, not empty.
    EXPECT_EQ(value("documentInformation.qualifiedDependentChildren.count"), "0");

    EXPECT_TRUE(set("affidavit.expenseLists.medical.2", "Dentist"));
    EXPECT_EQ(c.affidavit.List(brenmoor::ExpenseCategory::Medical).lines, (std::vector<std::string>{"", "Dentist"}));
    EXPECT_EQ(value("affidavit.expenseLists.medical.count"), "2");
    EXPECT_EQ(value("affidavit.expenseLists.medical.2"), "Dentist");
    // A line past the count reads as empty.
    EXPECT_EQ(value("affidavit.expenseLists.medical.3"), "");

    // Setting the count cuts the list to that many lines.
    EXPECT_TRUE(set("affidavit.expenseLists.medical.count", "1"));
    EXPECT_EQ(c.affidavit.List(brenmoor::ExpenseCategory::Medical).Count(), 1u);
    EXPECT_TRUE(set("affidavit.expenseLists.medical.count", "0"));
    EXPECT_EQ(value("affidavit.expenseLists.medical.count"), "0");
    // An empty count clears countSet, returning the list to its never-counted state.
    EXPECT_TRUE(set("affidavit.expenseLists.medical.count", ""));
    EXPECT_FALSE(c.affidavit.List(brenmoor::ExpenseCategory::Medical).countSet);

    // A count must be digits and within range; text, a minus sign and a very large number are
    // refused.
    EXPECT_FALSE(set("affidavit.installments.count", "many"));
    EXPECT_FALSE(set("affidavit.installments.count", "-1"));
    EXPECT_FALSE(set("affidavit.installments.count", "1000000000"));
    // This count has no unset state, so the empty string is refused.
    EXPECT_FALSE(set("documentInformation.qualifiedDependentChildren.count", ""));
    // Line numbers start at 1, take digits only with no leading zero, and have an upper bound; an
    // unknown list category gives no field either.
    for (const char* name : {"affidavit.installments.0", "affidavit.installments.01", "affidavit.installments.x",
                             "affidavit.installments.", "affidavit.installments.1000000000",
                             "affidavit.assetLists.boats.1"}) {
        EXPECT_EQ(FindCaseField(name), nullptr) << name;
    }
    // The same name gives the same field.
    EXPECT_EQ(FindCaseField("affidavit.installments.7"), FindCaseField("affidavit.installments.7"));
}

// Start values of the document information, affidavit and the other top-level members of a fresh
// case.
TEST(CaseFields, TheOtherPartsStartWithTheProgramsStartValues) {
    const SupportCase c;
    const std::pair<const char*, const char*> cases[] = {
        {"documentInformation.petitionerParent", "NC"},
        {"documentInformation.representedParty", "Petitioner"},
        {"documentInformation.custodial.incomeByMedianIncome", "0"},
        {"affidavit.assetEntry.ownershipName", "Joint"},
        {"affidavit.spousesSameDwelling", "No"},
        {"affidavit.childrenResidence", "Family Dwelling"},
        {"affidavit.statusDate.month", ""},
        {"affidavit.suggestionsSuppressed.houseAndResidence", "0"},
        {"splitCustodyMode", "0"},
        {"showWeeklyAmount", "0"},
        {"filePassword", ""},
    };
    for (const auto& [name, expected] : cases) {
        const auto* field = FindCaseField(name);
        ASSERT_NE(field, nullptr) << name;
        EXPECT_EQ(field->get(c), expected) << name;
    }
}

}  // namespace
