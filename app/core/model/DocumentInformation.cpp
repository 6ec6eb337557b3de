/*
 * Holds the pure rules behind the document-information inputs: resetting and reversing the
 * parents, packing each qualified dependent child into a fixed-column line and reading it back,
 * and filtering date-box keys. DateKeyFilter is the single rule for a key;
 * DateKeyFilterOverSelection applies it to the text left once a selection is removed, and
 * TypeIntoDateBox replays a whole key sequence through it the way the box would. The builder and
 * the parser must agree on the column positions.
 */
#include "core/model/DocumentInformation.h"

#include <algorithm>
#include <utility>

#include "core/text/FixedWidthText.h"

namespace brenmoor {

// All other members keep their defaults, so representedParty stays "Petitioner"; only the
// petitioner flips to the custodial parent.
DocumentInformation DocumentInformation::AfterReset() {
    DocumentInformation information;
    information.petitionerParent = "C";
    return information;
}

void ExchangeParents(DocumentInformation& information) {
    std::swap(information.noncustodial, information.custodial);
    // Any value other than "NC" or "C" is left untouched.
    if (information.petitionerParent == "NC") {
        information.petitionerParent = "C";
    } else if (information.petitionerParent == "C") {
        information.petitionerParent = "NC";
    }
}

// The columns are the name at 0-22, a blank at 23, the date at 24-31, and then a blank and an
// answer at 32-33, 34-35, 36-37 and 38-39, which gives 40 characters.
std::string BuildQualifiedDependentLine(const QualifiedDependentChild& child) {
    const auto answer = [](bool yes) { return yes ? "Y" : "N"; };
    std::string line = PadRight(CharSlice(child.childName, 0, kQualifiedDependentNameWidth), kQualifiedDependentNameWidth);
    line += ' ';
    line += PadRight(CharSlice(child.childBirthDate, 0, kDateBoxLength), kDateBoxLength);
    for (const bool yes : {child.courtOrder, child.inCourtStatement, child.paternityAffidavit, child.bornDuringMarriage}) {
        line += ' ';
        line += answer(yes);
    }
    return line;
}

QualifiedDependentChild ParseQualifiedDependentLine(std::string_view line) {
    QualifiedDependentChild child;
    child.childName = TrimBlanks(CharSlice(line, 0, kQualifiedDependentNameWidth));
    // These offsets must match the layout written by BuildQualifiedDependentLine: the date starts
    // after the 23-character name and its blank, and each answer sits after the date and one blank
    // per earlier answer.
    child.childBirthDate = TrimBlanks(CharSlice(line, 24, kDateBoxLength));
    child.courtOrder = CharSlice(line, 33, 1) == "Y";
    child.inCourtStatement = CharSlice(line, 35, 1) == "Y";
    child.paternityAffidavit = CharSlice(line, 37, 1) == "Y";
    child.bornDuringMarriage = CharSlice(line, 39, 1) == "Y";
    return child;
}

DateKeyResult DateKeyFilter(std::string_view text, char key) {
    DateKeyResult result{false, std::string(text), false};
    // Backspace is always accepted with the text unchanged; the box itself deletes the character.
    if (key == '\b') {
        result.keyAccepted = true;
        return result;
    }
    const bool digit = key >= '0' && key <= '9';
    if (!digit && key != '/') return result;

    const std::size_t length = text.size();
    const auto slashes = static_cast<std::size_t>(std::count(text.begin(), text.end(), '/'));
    if (key == '/') {
        if (text.empty() || text.back() == '/' || slashes >= 2) return result;
        // A lone "0" cannot become month "00", so its "/" is refused.
        if (text == "0") return result;
        // A one-digit month or day gets its leading zero.
        if (length == 1) {
            result.text = "0" + std::string(text) + "/";
            result.caretToEnd = true;
            return result;
        }
        if (length == 4) {
            // A one-digit day such as "12/5" becomes "12/05/". The "/" key itself is dropped
            // because the slash is already written.
            result.text = std::string(text.substr(0, 3)) + "0" + std::string(text.substr(3)) + "/";
            result.caretToEnd = true;
            return result;
        }
        result.keyAccepted = true;
        return result;
    }

    // No "00" month or day.
    if (key == '0' && length < 5 && !text.empty() && text.back() == '0') return result;
    // A full month or day: the "/" comes by itself.
    if ((length == 2 && slashes == 0) || (length == 5 && slashes == 1)) {
        result.text += '/';
        result.caretToEnd = true;
        result.keyAccepted = true;
        return result;
    }
    const auto twoDigits = [key](char first) {
        if (first < '0' || first > '9') return 0;
        return (first - '0') * 10 + (key - '0');
    };
    // This checks the month: "1" followed by "3" would give 13 and is refused. At length 4 the day
    // is checked the same way, so "12/3" followed by "2" (32) is refused.
    if (length == 1 && twoDigits(text[0]) > 12) return result;
    if (length == 4 && twoDigits(text[3]) > 31) return result;
    result.keyAccepted = true;
    return result;
}

DateKeyResult DateKeyFilterOverSelection(std::string_view text, std::size_t selectionStart,
                                         std::size_t selectionLength, char key) {
    selectionStart = std::min(selectionStart, text.size());
    selectionLength = std::min(selectionLength, text.size() - selectionStart);
    if (selectionLength == 0) return DateKeyFilter(text, key);
    const std::string left =
        std::string(text.substr(0, selectionStart)) + std::string(text.substr(selectionStart + selectionLength));
    DateKeyResult result = DateKeyFilter(left, key);
    // A key that is refused with no text change must leave the selection in place, so the original
    // text comes back. A "/" completion changes the text, so it passes through even though its key
    // is dropped.
    if (!result.keyAccepted && result.text == left) return {false, std::string(text), false};
    return result;
}

bool IsCompleteDateBoxText(std::string_view text) {
    if (text.empty()) return true;
    if (text.size() != kDateBoxLength) return false;
    // Only the shape is checked here, with slashes at indexes 2 and 5 and digits elsewhere.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool slash = i == 2 || i == 5;
        if (slash ? text[i] != '/' : (text[i] < '0' || text[i] > '9')) return false;
    }
    return true;
}

// For example, the keys "5/3/24" give "5", then "05/", then "05/3", then "05/03/", and finally
// "05/03/24".
std::string TypeIntoDateBox(std::string text, std::string_view keys) {
    for (const char key : keys) {
        DateKeyResult result = DateKeyFilter(text, key);
        text = std::move(result.text);
        if (!result.keyAccepted) continue;
        if (key == '\b') {
            if (!text.empty()) text.pop_back();
        } else if (text.size() < kDateBoxLength) {
            text += key;
        }
    }
    return text;
}

}  // namespace brenmoor
