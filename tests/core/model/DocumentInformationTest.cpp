/*
 * Tests the helpers around DocumentInformation: building and parsing the fixed-column line for a
 * qualified dependent child, the key filter of an MM/DD/YY date box, the check that a box holds a
 * whole date, the values at start and after a reset, and the exchange of the two parents. The date
 * filter is driven both through TypeIntoDateBox, which plays a string of keys, and through
 * DateKeyFilter and DateKeyFilterOverSelection, which report for one key what the box should do.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/model/DocumentInformation.h"

namespace {

using namespace brenmoor;

TEST(QualifiedDependentChild, TheLineHasItsFixedColumns) {
    // The order is name, birth date, then the four flags courtOrder, inCourtStatement,
    // paternityAffidavit and bornDuringMarriage.
    const QualifiedDependentChild child{"Emma Jane Smith", "05/12/97", true, false, false, true};
    const std::string line = BuildQualifiedDependentLine(child);
    // The 15-letter name is padded with 8 blanks to 23 places, then come a blank and the date,
    // then each flag as a blank and Y or N: 23 + 9 + 8 = 40 characters, which must equal
    // kQualifiedDependentLineWidth.
    EXPECT_EQ(line, "Emma Jane Smith" + std::string(8, ' ') + " 05/12/97 Y N N Y");
    EXPECT_EQ(line.size(), kQualifiedDependentLineWidth);
    // Parsing the built line gives back the same child.
    EXPECT_EQ(ParseQualifiedDependentLine(line), child);

    // A name that fills its 23 places, and one that is too long for them.
    const QualifiedDependentChild full{"Alexandra Maria Gonzale", "12/31/03", false, true, true, false};
    EXPECT_EQ(BuildQualifiedDependentLine(full), "Alexandra Maria Gonzale 12/31/03 N Y Y N");
    QualifiedDependentChild longer = full;
    longer.childName = "Alexandra Maria Gonzalez-Smith";
    // A name longer than 23 places is cut to them, so both lines come out the same.
    EXPECT_EQ(BuildQualifiedDependentLine(longer), BuildQualifiedDependentLine(full));
}

TEST(QualifiedDependentChild, ParsingAShortOrOddLine) {
    // A line shorter than the columns keeps what there is as the name and leaves the date empty
    // and every flag false.
    const QualifiedDependentChild child = ParseQualifiedDependentLine("Tom");
    EXPECT_EQ(child.childName, "Tom");
    EXPECT_EQ(child.childBirthDate, "");
    EXPECT_FALSE(child.courtOrder || child.inCourtStatement || child.paternityAffidavit || child.bornDuringMarriage);
    // Only "Y" is yes.
    const QualifiedDependentChild lower = ParseQualifiedDependentLine(std::string(23, ' ') + " 01/01/01 y N x Y");
    EXPECT_FALSE(lower.courtOrder);
    EXPECT_FALSE(lower.paternityAffidavit);
    EXPECT_TRUE(lower.bornDuringMarriage);
}

// Each case starts from the given text and plays the keys one at a time; "\b" is a backspace that
// removes the last character.
TEST(DateKeyFilter, TypingIntoADateBox) {
    struct Case {
        const char* start;
        const char* keys;
        const char* result;
    };
    const Case cases[] = {
        {"", "13", "1"},                // no month 13
        {"", "123198", "12/31/98"},     // slashes come by themselves
        {"", "5/3/01", "05/03/01"},     // a "/" completes a one-digit month or day
        {"", "00", "0"},                // no month 00
        {"", "0/", "0"},                // nor a month 0
        {"", "/", ""},                  // nothing to end yet
        {"", "12//", "12/"},            // one "/" at a time
        {"", "12/3/", "12/03/"},
        {"", "12/32", "12/3"},          // no day 32
        {"", "12/40", "12/4"},          // day 40 ends at its 4
        {"", "0100", "01/0"},           // no day 00
        {"", "1a2-", "12"},             // only digits and "/"
        {"", "12/31/9/", "12/31/9"},    // at most two "/"
        {"", "123198765", "12/31/98"},  // the box holds 8 characters
        {"12/31/98", "\b\b\b", "12/31"},
        {"1", "\b", ""},
        {"", "10", "10"},
        {"", "2", "2"},
        {"", "25", "2"},                // a month of 2 can only be followed by "/"
    };
    // The message shows the start text and the keys so a failing case can be found.
    for (const Case& k : cases) {
        EXPECT_EQ(TypeIntoDateBox(k.start, k.keys), k.result) << '"' << k.start << "\" + \"" << k.keys << '"';
    }
}

// DateKeyResult tells the box whether to insert the key itself, what its text should be before
// that, and whether to move the caret to the end.
TEST(DateKeyFilter, WhatTheBoxIsToldToDo) {
    // "5" then "/": the box's text becomes "05/", the key itself is dropped.
    DateKeyResult result = DateKeyFilter("5", '/');
    EXPECT_FALSE(result.keyAccepted);
    EXPECT_EQ(result.text, "05/");
    EXPECT_TRUE(result.caretToEnd);

    // "12" then "3": "/" is added and the 3 then inserted after it.
    result = DateKeyFilter("12", '3');
    EXPECT_TRUE(result.keyAccepted);
    EXPECT_EQ(result.text, "12/");
    EXPECT_TRUE(result.caretToEnd);

    // When the text is left as it was, caretToEnd is false and the box inserts the key as usual.
    result = DateKeyFilter("1", '2');
    EXPECT_TRUE(result.keyAccepted);
    EXPECT_EQ(result.text, "1");
    EXPECT_FALSE(result.caretToEnd);

    // Refused: there is no month 13, and the text stays "1".
    result = DateKeyFilter("1", '3');
    EXPECT_FALSE(result.keyAccepted);
    EXPECT_EQ(result.text, "1");

    // A backspace is always let through, even on an empty box; a letter never is.
    EXPECT_TRUE(DateKeyFilter("", '\b').keyAccepted);
    EXPECT_FALSE(DateKeyFilter("", 'x').keyAccepted);
}

// The selection is first cut out of the text, then the key goes through the ordinary rule; if the
// key is refused, the whole text and its selection stay.
TEST(DateKeyFilter, TypingOverASelectionReplacesIt) {
    struct Case {
        const char* text;
        std::size_t start, length;
        char key;
        bool accepted;
        const char* textBeforeKey;
    };
    const Case cases[] = {
        {"03/12/03", 0, 8, '0', true, ""},           // the whole date typed over
        {"03/12/03", 0, 8, '/', false, "03/12/03"},  // refused: the box and its selection stay
        {"03/12/03", 0, 8, 'x', false, "03/12/03"},
        {"03/12/03", 6, 2, '9', true, "03/12/"},     // the year alone
        {"03/12/03", 3, 5, '3', true, "03/"},        // day and year
        {"03/31/03", 4, 4, '9', false, "03/31/03"},  // no day 39
        {"03/12/03", 1, 7, '/', false, "03/12/03"},  // "0" then "/" is refused, as when typed
        {"03/12/03", 1, 7, '3', true, "0"},
        {"5", 0, 0, '/', false, "05/"},              // no selection: the ordinary rule
    };
    // textBeforeKey is the text the box should show before the key is inserted, which is the whole
    // text again when the key is refused.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.start) + "+" + std::to_string(c.length) + " " + c.key);
        const DateKeyResult result = DateKeyFilterOverSelection(c.text, c.start, c.length, c.key);
        EXPECT_EQ(result.keyAccepted, c.accepted);
        EXPECT_EQ(result.text, c.textBeforeKey);
    }
}

TEST(DateKeyFilter, OnlyAWholeDateMayLeaveTheBox) {
    // An empty box counts as complete, so a date may be left blank; otherwise only two digits,
    // "/", two digits, "/", two digits pass.
    for (const char* whole : {"", "03/12/03", "12/31/99"}) EXPECT_TRUE(IsCompleteDateBoxText(whole)) << whole;
    for (const char* part : {"03/12", "03/12/0", "0", "03/12/0x", "0312/03/", "03-12-03"}) {
        EXPECT_FALSE(IsCompleteDateBoxText(part)) << part;
    }
}

// A new object starts with petitioner "NC"; AfterReset equals a new object except that the
// petitioner is "C".
TEST(DocumentInformation, StartValuesAtProgramStartAndAfterStartOver) {
    const DocumentInformation atStart;
    EXPECT_EQ(atStart.petitionerParent, "NC");
    EXPECT_EQ(atStart.representedParty, "Petitioner");

    DocumentInformation expected;
    expected.petitionerParent = "C";
    EXPECT_EQ(DocumentInformation::AfterReset(), expected);
    // After a reset the median income flag is 0 and the list of children is empty.
    EXPECT_EQ(DocumentInformation::AfterReset().noncustodial.incomeByMedianIncome, 0);
    EXPECT_TRUE(DocumentInformation::AfterReset().qualifiedDependentChildren.empty());
}

// ExchangeParents swaps the whole noncustodial and custodial blocks and turns petitioner "NC" into
// "C", so the same person stays petitioner; lawyer, deviations, children and represented party are
// left as they are.
TEST(DocumentInformation, ReverseSwapsTheParentsAndKeepsThePetitionerThePerson) {
    DocumentInformation information;
    information.noncustodial.employer1Name = "Acme";
    information.noncustodial.incomeByOtherSources = 1;
    information.custodial.birthDate = "01/02/70";
    information.lawyerName = "Jo Counsel";
    information.deviations = "none";
    information.qualifiedDependentChildren = {"a line"};
    const DocumentInformation before = information;

    ExchangeParents(information);
    EXPECT_EQ(information.petitionerParent, "C");
    EXPECT_EQ(information.custodial.employer1Name, "Acme");
    EXPECT_EQ(information.custodial.incomeByOtherSources, 1);
    EXPECT_EQ(information.noncustodial.birthDate, "01/02/70");
    EXPECT_EQ(information.noncustodial.employer1Name, "");
    EXPECT_EQ(information.lawyerName, "Jo Counsel");
    EXPECT_EQ(information.deviations, "none");
    EXPECT_EQ(information.qualifiedDependentChildren, before.qualifiedDependentChildren);
    EXPECT_EQ(information.representedParty, "Petitioner");

    // A second exchange restores every member, so the exchange undoes itself.
    ExchangeParents(information);
    EXPECT_EQ(information, before);
}

}  // namespace
