#include "core/documents/CoverPage.h"

#include "core/model/SupportCase.h"

#include <exception>
#include <new>
#include <string>
#include <string_view>

#include "core/documents/PrintedTextWidth.h"
#include "core/documents/RtfEscape.h"
#include "core/text/FixedWidthText.h"
#include "core/text/TextFile.h"

namespace brenmoor {
namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr int kStageClosing = 212;
constexpr int kOutOfMemoryError = 7;
constexpr int kOtherError = 5;
constexpr int kTextHalfPoints = 20;
constexpr int kSignatureColumn = 4320;
// Room for the renderers' own rounding of the text's width.
constexpr int kSafety = kRenderingSafetyTwips;
// The docket number follows "Petitioner," three default tab stops on, at
// 5040 at the most; it is cut at the margin.
constexpr int kDocketColumn = 5040;

// The firm's city, state and zip code as one line, with the separators only
// between parts that are there: no lone comma when a part is blank.
std::string CityStateZip(const DocumentInformation& info) {
    const std::string city = TrimBlanks(info.firmCity);
    const std::string state = TrimBlanks(info.firmState);
    const std::string zip = TrimBlanks(info.firmZip);
    std::string line = city;
    if (!state.empty()) line += (line.empty() ? "" : ", ") + state;
    if (!zip.empty()) line += (line.empty() ? "" : "   ") + zip;
    return line;
}

bool IsBlank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// The lawyer's name and what follows it on one line in the signature
// column: the name is cut so that the whole of it fits.
std::string SignatureName(const std::string& name, const std::string& rest) {
    const int room = kDocumentTextWidthTwips - kSignatureColumn - kSafety - PrintedTextWidthTwips(rest, kTextHalfPoints);
    const std::string line = FittingStart(name, kTextHalfPoints, room) + rest;
    return RtfEscape(FittingStart(line, kTextHalfPoints, kDocumentTextWidthTwips - kSignatureColumn - kSafety));
}

class CoverPageWriter {
public:
    void Line(std::string_view piece) {
        text_ += piece;
        text_ += kLineEnd;
    }
    std::string Take() { return std::move(text_); }

private:
    std::string text_;
};

// Everything but the closing brace.
std::string CoverPageBody(const SupportCase& supportCase) {
    const DocumentInformation& info = supportCase.documentInformation;
    const bool custodialPetitions = info.petitionerParent == "C";
    // A blank name or county is a line to write on.
    const std::string petitioner =
        TextOrWriteIn(custodialPetitions ? supportCase.custodial.name : supportCase.noncustodial.name);
    const std::string respondent =
        TextOrWriteIn(custodialPetitions ? supportCase.noncustodial.name : supportCase.custodial.name);
    const bool representsPetitioner = info.representedParty == "Petitioner";
    const std::string party = representsPetitioner ? "Petitioner" : "Respondent";
    const std::string partyCapitals = representsPetitioner ? "PETITIONER" : "RESPONDENT";
    // The signature block's column leaves room for the longest lawyer name
    // the list takes (40 characters) with its PIN; a line longer than the
    // column is cut, never wrapped back to the left margin.
    const std::string signatureLine = "\\pard \\tx" + std::to_string(kSignatureColumn);
    const auto fit = [](const std::string& text) {
        return RtfEscape(FittingStart(text, kTextHalfPoints, kDocumentTextWidthTwips - kSignatureColumn - kSafety));
    };

    CoverPageWriter out;
    out.Line("{\\rtf1\\ansi \\deflang1033\\deff0");
    out.Line("{\\fonttbl");
    out.Line("{\\f0\\fswiss \\fcharset0 \\fprq2 Times New Roman;}");
    out.Line("}");
    out.Line("\\margl1440\\margr1440\\margt1440\\margb900\\hyphhotz936\\ftnbj\\ftnrstpg\\aftnnar\\viewkind1"
             "\\subfontbysize \\sectd \\sbknone\\headery1440\\footery1440\\endnhere\\endnhere");
    out.Line(" \\fs20 ");
    out.Line("\\pard ");

    out.Line("\\qc IN THE IOWA DISTRICT COURT FOR " + RtfEscape(TextOrWriteIn(UpperCase(info.county))) + " COUNTY\\par\\par");
    // The older layout leaves one more blank line when the noncustodial
    // parent petitions.
    out.Line("\\pard In Re:  the Marriage of " + RtfEscape(petitioner) + " and " + RtfEscape(respondent) +
             (custodialPetitions ? "" : "\\par") + "\\par\\par");
    out.Line("Upon the Petition of\\par\\par");
    out.Line(RtfEscape(UpperCase(petitioner)) + ",\\par\\par");
    out.Line("\\pard \\tx2000\\plain\\fs20\\f0\\tab Petitioner," +
             (info.docketNumber.empty() ? std::string("\\par")
                                        : "\\tab\\tab\\tab " +
                                              RtfEscape(FittingStart(info.docketNumber, kTextHalfPoints,
                                                                     kDocumentTextWidthTwips - kDocketColumn - kSafety)) +
                                              "\\par\\par"));
    out.Line("\\pard \\plain\\fs20\\f0 and Concerning,\\par\\par");
    out.Line("\\pard " + RtfEscape(UpperCase(respondent)) + ",\\par\\par");
    out.Line("\\pard \\tx2000\\plain\\fs20\\f0\\tab Respondent.\\par\\par\\par");
    out.Line("\\qc " + partyCapitals + "'S CHILD SUPPORT WORKSHEET\\par\\par\\par");
    out.Line("\\pard \\fs20\\f0 \\tx720\\plain\\fs20\\f0 \\tab COMES NOW the " + party +
             " and does submit to the court the attached Child Support Worksheet as required by the Child Support "
             "Guidelines.\\par\\par\\par\\par");

    out.Line(signatureLine + "\\plain\\fs20\\f0 \\tab ___________________________\\par");
    // One blank between name and PIN even when the PIN is empty.
    out.Line(signatureLine + "\\plain\\fs20\\f0 \\tab " + SignatureName(info.lawyerName, " " + info.lawyerPin) + "\\par");
    // The firm's lines that are blank are left out, so the block holds no
    // empty line or lone comma.
    if (!IsBlank(info.firmName)) out.Line(signatureLine + "\\plain\\fs20\\f0 \\tab " + fit(info.firmName) + "\\par");
    if (!IsBlank(info.firmStreet)) out.Line(signatureLine + "\\plain\\fs20\\f0\\tab " + fit(info.firmStreet) + "\\par");
    if (const std::string place = CityStateZip(info); !place.empty()) {
        out.Line(signatureLine + "\\plain\\fs20\\f0\\tab " + fit(place) + "\\par");
    }
    if (!IsBlank(info.firmPhone)) out.Line(signatureLine + "\\plain\\fs20\\f0\\tab " + fit(info.firmPhone) + "\\par");
    if (!IsBlank(info.firmFax)) out.Line(signatureLine + "\\plain\\fs20\\f0\\tab " + fit("Fax: " + info.firmFax) + "\\par");
    out.Line(signatureLine + "\\plain\\fs20\\f0\\tab ATTORNEY FOR " + partyCapitals + "\\par");
    if (!info.copyTo1.empty() || !info.copyTo2.empty()) {
        out.Line("Copy to:\\par");
        out.Line(RtfEscape(info.copyTo1) + "\\par");
        out.Line(RtfEscape(info.copyTo2) + "\\par");
    }
    return out.Take();
}

}  // namespace

std::string CoverPageText(const SupportCase& supportCase) { return CoverPageBody(supportCase) + "}"; }

DocumentBuild CoverPageBuild(const SupportCase& supportCase) {
    DocumentBuild build;
    try {
        build.text = CoverPageBody(supportCase);
        build.stage = kStageClosing;
        build.text += "}";
        build.succeeded = true;
    } catch (const std::bad_alloc&) {
        build.errorCode = kOutOfMemoryError;
    } catch (const std::exception&) {
        build.errorCode = kOtherError;
    }
    return build;
}


}  // namespace brenmoor
