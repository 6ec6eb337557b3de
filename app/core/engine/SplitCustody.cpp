#include "core/engine/SplitCustody.h"

#include <cmath>
#include <exception>
#include <optional>
#include <string>

#include "session/CaseCommands.h"
#include "core/text/LeadingNumber.h"
#include "core/text/NumberPicture.h"
#include "session/Session.h"
#include "session/UserDialogs.h"
#include "core/engine/Recalculate.h"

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

std::string NameOr(const std::string& name, const std::string& fallback) { return name.empty() ? fallback : name; }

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

// The inputs the split pass changes, put back (and the case recalculated)
// however the pass ends.
class SplitInputsGuard {
public:
    explicit SplitInputsGuard(Session& session)
        : session_(session),
          supportChildren_(session.supportCase.supportChildren),
          noncustodialDependents_(session.supportCase.noncustodial.dependentChildren),
          custodialDependents_(session.supportCase.custodial.dependentChildren) {}
    SplitInputsGuard(const SplitInputsGuard&) = delete;
    SplitInputsGuard& operator=(const SplitInputsGuard&) = delete;

    ~SplitInputsGuard() {
        try {
            Restore();
        } catch (...) {
            // Nothing may leave a destructor; the case is as far restored as
            // it got.
        }
    }

    void MarkReversed(bool reversed) { reversed_ = reversed; }

    // Puts the inputs back and recalculates the case as entered; true when
    // that recalculation ran to its end.
    bool Restore() {
        if (done_) return restoredResult_;
        done_ = true;
        if (reversed_) {
            reversed_ = false;
            ReverseParents(session_);
        }
        SupportCase& c = session_.supportCase;
        c.supportChildren = supportChildren_;
        c.noncustodial.dependentChildren = noncustodialDependents_;
        c.custodial.dependentChildren = custodialDependents_;
        restoredResult_ = Recalculate(session_);
        return restoredResult_;
    }

private:
    Session& session_;
    std::string supportChildren_;
    std::string noncustodialDependents_;
    std::string custodialDependents_;
    bool reversed_ = false;
    bool done_ = false;
    bool restoredResult_ = false;
};

void ShowSplitOnScreen(Session& session) {
    session.display.splitButtonCaption = "UnSplit";
    session.supportCase.monthlySupport = session.split.splitDifferenceText;
    session.display.splitNotice = SplitOwedByNotice(session.supportCase, session.split);
}

bool RunSplitPass(Session& session) {
    SupportCase& c = session.supportCase;
    SplitInputsGuard guard(session);

    c.supportChildren = c.splitChildrenWithCustodial;
    if (!Recalculate(session)) return false;
    const double supportNoncustodial = session.result.guidelineSupport;
    const double percentageNoncustodial = session.result.guidelinePercentage;

    const bool reversed = ReverseParents(session);
    guard.MarkReversed(reversed);
    if (!reversed) return false;
    c.supportChildren = c.splitChildrenWithNoncustodial;
    if (!Recalculate(session)) return false;
    const double supportCustodial = session.result.guidelineSupport;
    const double percentageCustodial = session.result.guidelinePercentage;

    if (!guard.Restore()) return false;

    SplitResult& split = session.split;
    split.splitSupportNoncustodial = supportNoncustodial;
    split.splitPercentageNoncustodial = percentageNoncustodial;
    split.splitSupportCustodial = supportCustodial;
    split.splitPercentageCustodial = percentageCustodial;
    split.splitDifference = std::fabs(supportNoncustodial - supportCustodial);
    split.splitDifferenceText = FormatPicture(split.splitDifference, "$##,##0.00");
    split.splitOwedBy = supportNoncustodial > supportCustodial   ? "NC"
                        : supportCustodial > supportNoncustodial ? "C"
                                                                 : "";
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

}  // namespace

bool SplitCustodyOn(const SupportCase& supportCase) {
    return supportCase.splitCustodyMode == 1 || supportCase.splitCustodyMode == 2;
}

std::string SplitOwedByNotice(const SupportCase& supportCase, const SplitResult& split,
                              const std::string& noncustodialFallback, const std::string& custodialFallback) {
    if (split.splitOwedBy == "C") return "Owed by " + NameOr(supportCase.custodial.name, custodialFallback);
    if (split.splitOwedBy == "NC") return "Owed by " + NameOr(supportCase.noncustodial.name, noncustodialFallback);
    return {};
}

bool RecalculateSplit(Session& session) {
    session.display.splitNotice.clear();
    if (!SplitCustodyOn(session.supportCase)) return true;
    try {
        return RunSplitPass(session);
    } catch (const std::exception&) {
        // Only running out of memory gets here; the guard has put the inputs
        // back.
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
    if (LeadingNumber(c.supportChildren) > 1) {
        c.supportChildren = "1";
        Tell(session, kSupportChildrenWarning);
    }
    if (session.dialogs == nullptr) return;

    c.splitCustodyMode = 2;
    const std::optional<std::string> withNoncustodial = AskCount(
        session,
        std::string(kPromptIntroduction) + "How many children will " +
            NameOr(c.noncustodial.name, "the Noncustodial parent") + " have?",
        true);
    if (!withNoncustodial) {
        TurnSplitOff(session);
        return;
    }
    const std::optional<std::string> withCustodial = AskCount(
        session, "How many children will " + NameOr(c.custodial.name, "the Custodial parent") + " have?", false);
    if (!withCustodial) {
        TurnSplitOff(session);
        return;
    }
    c.splitChildrenWithNoncustodial = *withNoncustodial;
    c.splitChildrenWithCustodial = *withCustodial;

    if (!RecalculateSplit(session)) {
        // A table could not be read: there is no split result to offer, and
        // the program-folder recovery has already spoken.
        TurnSplitOff(session);
        return;
    }
    Tell(session, SplitSummary(session.split));
    session.display.splitButtonCaption = "UNSPLIT";
    session.supportCase.monthlySupport = session.split.splitDifferenceText;
    session.display.splitNotice = SplitOwedByNotice(c, session.split);
    session.display.selectedSection = 0;
}

}  // namespace brenmoor
