#include "session/SplitCustodyCommands.h"

#include <cmath>
#include <exception>
#include <optional>
#include <string>

#include "core/engine/GuidelineTables.h"
#include "core/engine/SplitCustody.h"
#include "core/text/LeadingNumber.h"
#include "core/text/NumberPicture.h"
#include "session/CaseCommands.h"
#include "session/Recalculate.h"
#include "session/Session.h"
#include "session/UserDialogs.h"

namespace brenmoor {
namespace {

constexpr const char* kVisitationRefusal =
    "Sorry.  We are currently unable to perform the split custoday calculation when a parent has extraordinary "
    "visitation days.";
constexpr const char* kSupportChildrenWarning =
    "The number of children considered for support may need to be reset if you leave the SPLIT CUSTODY mode.";
constexpr const char* kPromptIntroduction =
    "Split Custody\n\n"
    "This feature allows you to quickly determine split custody calculations and prepare a special Child Support "
    "Worksheet.\n\n"
    "In the field below, enter the number of children as a number (ie 1 and not 'One').\n\n";
constexpr const char* kEnterANumber = "Please enter a number";
constexpr const char* kTooManyChildren =
    "Wow! That seems like a lot of kids!\n"
    "Sorry, this program can only handle 15 children or less.";
constexpr double kMostChildren = 15;

// A count of children must be a whole number of at least one: a fraction or a
// negative number would pick a table and a minimum support for no real case.
bool IsChildCount(double value) { return value >= 1 && std::floor(value) == value; }

// Asks until a usable count or Cancel. Only the first count has an upper
// limit.
std::optional<std::string> AskCount(Session& session, const std::string& prompt, bool limited) {
    while (true) {
        std::optional<std::string> answer = session.dialogs->AskText(prompt, {});
        if (!answer || answer->empty()) return std::nullopt;
        const double value = LeadingNumber(*answer);
        if (!IsChildCount(value)) {
            Tell(session, kEnterANumber);
        } else if (limited && value > kMostChildren) {
            Tell(session, kTooManyChildren);
        } else {
            return answer;
        }
    }
}

void ShowSplitOnScreen(Session& session) {
    session.display.splitButtonCaption = "UnSplit";
    session.supportCase.monthlySupport = session.split.splitDifferenceText;
    session.display.splitNotice = SplitOwedByNotice(session.supportCase, session.split);
}

bool RunSplitPass(Session& session) {
    GuidelineTableFiles tables(session.programDirectory);
    const SplitOutcome outcome = CalculateSplit(session.supportCase, tables, session.result);
    for (const std::string& notice : outcome.notices) Tell(session, notice);
    if (!outcome.complete) {
        session.lastRecalculateFailure = outcome.failure;
        RecoverProgramDirectory(session);
        return false;
    }
    session.split = outcome.split;
    ShowSplitOnScreen(session);
    return true;
}

std::string SplitSummary(const SplitResult& split) {
    std::string text = "Noncustodial Child Support: " + FormatPicture(split.splitSupportNoncustodial, "$##,##0.00") +
                       "\n" + "Custodial Child Support: " + FormatPicture(split.splitSupportCustodial, "$##,##0.00") +
                       "\n";
    if (split.splitOwedBy == "NC") {
        text += "Noncustodial owes: " + split.splitDifferenceText + "\n\n";
    } else if (split.splitOwedBy == "C") {
        text += "Custodial owes: " + split.splitDifferenceText + "\n\n";
    } else {
        text += "Child Support Cancels Out\n\n";
    }
    text += "This program is now in the SPLIT CUSTODY mode.\n\n";
    text += "Click the button UNSPLIT to end split custody calculations and forms.";
    return text;
}

void TurnSplitOff(Session& session) {
    session.supportCase.splitCustodyMode = 0;
    session.display.splitButtonCaption = "Split";
    session.display.splitNotice.clear();
}

// What the Split command changes before it knows the mode will be entered.
struct CaseBeforeSplit {
    std::string supportChildren;
    std::string noncustodialDependents;
    std::string custodialDependents;

    explicit CaseBeforeSplit(const SupportCase& c)
        : supportChildren(c.supportChildren),
          noncustodialDependents(c.noncustodial.dependentChildren),
          custodialDependents(c.custodial.dependentChildren) {}

    void PutBack(SupportCase& c) const {
        c.supportChildren = supportChildren;
        c.noncustodial.dependentChildren = noncustodialDependents;
        c.custodial.dependentChildren = custodialDependents;
    }
};

// Leaving the questions without entering the mode puts the case back as it
// was before Split was pressed. Nothing recalculated in between (the split
// pass works on copies), so the amount and the result on the screen are
// again those of the case, and every document printed later agrees.
void LeaveSplitQuestions(Session& session, const CaseBeforeSplit& before) {
    TurnSplitOff(session);
    before.PutBack(session.supportCase);
}

}  // namespace

bool RecalculateSplit(Session& session) {
    session.display.splitNotice.clear();
    // The button's caption follows the case: a case opened without split
    // custody after one with it shows "Split" again.
    if (!SplitCustodyOn(session.supportCase)) {
        session.display.splitButtonCaption = "Split";
        return true;
    }
    try {
        return RunSplitPass(session);
    } catch (const std::exception&) {
        // Only running out of memory gets here; the case was never changed.
        return false;
    }
}

void ToggleSplitCustody(Session& session) {
    SupportCase& c = session.supportCase;
    if (session.display.periodSelectorOpen) return;

    if (SplitCustodyOn(c)) {
        TurnSplitOff(session);
        Recalculate(session);
        return;
    }
    if (!ReverseAndSplitAvailable(c)) {
        Tell(session, kVisitationRefusal);
        return;
    }
    const CaseBeforeSplit before(c);
    if (LeadingNumber(c.supportChildren) > 1) {
        c.supportChildren = "1";
        Tell(session, kSupportChildrenWarning);
    }
    if (session.dialogs == nullptr) {
        LeaveSplitQuestions(session, before);
        return;
    }

    c.splitCustodyMode = 2;
    const std::optional<std::string> withNoncustodial = AskCount(
        session,
        std::string(kPromptIntroduction) + "How many children will " +
            NameOr(c.noncustodial, "the Noncustodial parent") + " have?",
        true);
    if (!withNoncustodial) {
        LeaveSplitQuestions(session, before);
        return;
    }
    const std::optional<std::string> withCustodial = AskCount(
        session, "How many children will " + NameOr(c.custodial, "the Custodial parent") + " have?", false);
    if (!withCustodial) {
        LeaveSplitQuestions(session, before);
        return;
    }
    c.splitChildrenWithNoncustodial = *withNoncustodial;
    c.splitChildrenWithCustodial = *withCustodial;

    if (!RecalculateSplit(session)) {
        // A table could not be read: there is no split result to offer, and
        // the program-folder recovery has already spoken.
        LeaveSplitQuestions(session, before);
        return;
    }
    Tell(session, SplitSummary(session.split));
    session.display.splitButtonCaption = "UNSPLIT";
    session.supportCase.monthlySupport = session.split.splitDifferenceText;
    session.display.splitNotice = SplitOwedByNotice(c, session.split);
    session.display.selectedSection = 0;
}

void RecalculateSplitOnReturn(Session& session) {
    if (!SplitCustodyOn(session.supportCase)) return;
    RecalculateSplit(session);
    session.display.splitNotice =
        SplitOwedByNotice(session.supportCase, session.split, "Noncustodial Parent", "Custodial Parent");
}

}  // namespace brenmoor
