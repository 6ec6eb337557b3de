// The files that ship beside the program in data/: what the program and the
// user's word processor read from them.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/AffidavitCategories.h"
#include "core/text/LeadingNumber.h"
#include "session/MainScreenSections.h"
#include "session/Session.h"
#include "session/Startup.h"
#include "session/DocumentPipeline.h"
#include "core/documents/RtfDocument.h"
#include "core/text/TextFile.h"
#include "support/FakeUserDialogs.h"

namespace brenmoor {
namespace {

namespace fs = std::filesystem;

const fs::path kDataDir = BRENMOOR_DATA_DIR;

std::string Bytes(const fs::path& file) {
    const auto bytes = ReadFileBytes(file);
    EXPECT_TRUE(bytes.has_value()) << file << " cannot be read";
    return bytes.value_or("");
}

std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The control words of an RTF text, in order ("\'hh" and the symbols
// "\\", "\{", "\}" are not words).
std::vector<std::string> ControlWords(std::string_view rtf) {
    std::vector<std::string> words;
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        if (rtf[i] != '\\' || i + 1 >= rtf.size()) continue;
        std::size_t end = i + 1;
        while (end < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[end]))) ++end;
        if (end > i + 1) words.emplace_back(rtf.substr(i + 1, end - i - 1));
        i = end > i + 1 ? end - 1 : i + 1;  // a symbol's character is not read again
    }
    return words;
}

// What our reader and the preview understand: the document's paragraphs and
// characters, and the header with its font and colour tables.
const std::set<std::string>& SupportedControlWords() {
    static const std::set<std::string> words = {
        "rtf",  "ansi", "deff", "fonttbl", "froman", "fswiss", "fcharset", "colortbl", "red", "green",
        "blue", "f",    "par",  "pard",    "tab",    "line",   "tx",       "tqr",      "qc",  "ql",
        "b",    "i",    "ul",   "ulnone",  "fs",     "plain",  "page",     "u",  "keepn",
    };
    return words;
}

TEST(ShippedFiles, EveryDataFileIsWindowsTextWithCrLfLineEnds) {
    int files = 0;
    for (const auto& entry : fs::directory_iterator(kDataDir)) {
        const std::string name = entry.path().filename().string();
        if (name == "README.md") continue;  // documentation, not shipped
        SCOPED_TRACE(name);
        ++files;
        const std::string bytes = Bytes(entry.path());
        ASSERT_GE(bytes.size(), 2u);
        EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << "the last line has no line end";
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const auto byte = static_cast<unsigned char>(bytes[i]);
            if (byte == '\n') {
                EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare line feed at byte " << i;
            }
            if (byte == '\r') {
                EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "bare CR at byte " << i;
            }
            // Bytes that Windows-1252 leaves undefined.
            EXPECT_TRUE(byte != 0x81 && byte != 0x8D && byte != 0x8F && byte != 0x90 && byte != 0x9D && byte != 0)
                << "byte " << int(byte) << " at " << i;
        }
    }
    EXPECT_GT(files, 0);
}

TEST(ShippedFiles, RtfFilesReadBackWellFormedWithTheirHeadingsAndOnlyWhatOurReaderKnows) {
    const struct {
        const char* file;
        std::vector<std::string> headings;
    } cases[] = {
        {kGuidelinesFile,
         {"IOWA CHILD SUPPORT GUIDELINES", "HOW BRENMOOR 2004 COMPUTES CHILD SUPPORT",
          "IMPORTANT: PROVISIONAL GUIDELINE TABLES", "GROSS INCOME", "FEDERAL INCOME TAX (2004)",
          "FICA AND SELF-EMPLOYMENT TAX", "IOWA INCOME TAX AND SCHOOL DISTRICT SURTAX", "CHILD CARE CREDITS",
          "DEDUCTIONS", "NET MONTHLY INCOME", "GUIDELINE TABLE LOOKUP", "MINIMUM SUPPORT",
          "INCOME ABOVE $10,000 A MONTH", "EXTRAORDINARY VISITATION", "SPLIT CUSTODY",
          "CLAIMING THE CHILDREN IN ALTERNATE YEARS", "OVERRIDES"}},
        {kQuestionnaireFile,
         {"CLIENT QUESTIONNAIRE", "THE PARENTS", "THE CHILDREN OF THIS CASE", "OTHER CHILDREN EITHER PARENT MUST SUPPORT",
          "EMPLOYMENT", "INCOME", "TAX INFORMATION", "DEDUCTIONS FROM INCOME", "ASSETS", "INSTALLMENT PAYMENTS",
          "YOUR MONTHLY EXPENSES", "RESIDENTIAL ARRANGEMENTS", "WHAT YOU ASK FOR"}},
        {kOrderFormFile, {"ORDER FORM", "BRENMOOR 2005", "ORDERED BY", "Name", "Firm", "Street address",
                          "Telephone", "Number of licenses", "PAYMENT"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string rtf = Bytes(kDataDir / c.file);
        std::string error;
        const auto document = ReadRtf(rtf, &error);
        ASSERT_TRUE(document.has_value()) << error;

        // Each heading is a paragraph of its own, in the order given.
        std::size_t next = 0;
        for (const std::string& heading : c.headings) {
            std::size_t at = next;
            while (at < document->paragraphs.size() &&
                   document->paragraphs[at].Text().find(heading) == std::string::npos) {
                ++at;
            }
            EXPECT_LT(at, document->paragraphs.size()) << "no paragraph after the last heading holds " << heading;
            if (at < document->paragraphs.size()) next = at + 1;
        }

        for (const std::string& word : ControlWords(rtf)) {
            EXPECT_TRUE(SupportedControlWords().contains(word)) << "\\" << word;
        }
    }
}

TEST(ShippedFiles, GuidelinesWarnFirstThatTheTablesMustBeReplacedBeforeCourtUse) {
    const auto document = ReadRtf(Bytes(kDataDir / kGuidelinesFile));
    ASSERT_TRUE(document.has_value());
    const std::string text = document->PlainText();
    const std::size_t warning = text.find("must be replaced by the official percentage schedule");
    ASSERT_NE(warning, std::string::npos);
    EXPECT_NE(text.find("relied on in court", warning), std::string::npos);
    EXPECT_LT(warning, text.find("GROSS INCOME")) << "the warning comes before the steps";
}

TEST(ShippedFiles, OrderFormStatesNoPricesAddressesOrNumbersOfItsOwn) {
    const auto document = ReadRtf(Bytes(kDataDir / kOrderFormFile));
    ASSERT_TRUE(document.has_value());
    std::string text = document->PlainText();
    for (const std::string year : {"2004", "2005"}) {
        for (std::size_t at; (at = text.find(year)) != std::string::npos;) text.erase(at, year.size());
    }
    for (char c : text) EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(c))) << text;
}

// The section lists that the help files serve, by index.
std::vector<std::string> MainScreenSections() {
    return {std::begin(kMainScreenSections), std::end(kMainScreenSections)};
}

std::vector<std::string> AffidavitSections() {
    std::vector<std::string> sections = {"Exit Affidavit", "", "AFFIDAVIT OF FINANCIAL STATUS",
                                         "- Cover Page / Dates", "Division I - Net Worth"};
    for (const auto& category : AssetCategories()) sections.emplace_back(category.sectionEntry);
    sections.insert(sections.end(), {"  - Retainer Fee - Attorney", "Division II - Income & Expenses",
                                     "  - Income Information", "  - Residential Arrangements", "  Personal Expenses"});
    for (const auto& category : ExpenseCategories()) sections.emplace_back(category.sectionEntry);
    sections.insert(sections.end(), {" - Installments and Other Debts", "-Affiant Requests"});
    return sections;
}

// The entry as a title would name it: without its leading blanks and dashes.
std::string EntryName(const std::string& entry) {
    const std::size_t start = entry.find_first_not_of(" -");
    return start == std::string::npos ? std::string{} : entry.substr(start);
}

TEST(ShippedFiles, HelpFilesHoldAWellFormedSectionForEveryEntryThatTheLookupFinds) {
    const struct {
        const char* file;
        std::vector<std::string> sections;
    } cases[] = {
        {"brmhelp.txt", MainScreenSections()},
        {"affhelp.txt", AffidavitSections()},
    };
    ASSERT_EQ(cases[1].sections.size(), 33u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto read = ReadTextLines(kDataDir / c.file);
        ASSERT_TRUE(read.has_value());
        const std::vector<std::string>& lines = *read;

        // Read through the file: number line, title, a line that is not shown,
        // the text, the closing "@"; the sections in the order of the list.
        std::vector<std::size_t> numberLines;
        std::size_t at = 0;
        for (std::size_t index = 0; index < c.sections.size(); ++index) {
            SCOPED_TRACE("section " + std::to_string(index));
            ASSERT_LT(at + 3, lines.size()) << "the file ends early";
            ASSERT_EQ(lines[at], std::to_string(index));
            numberLines.push_back(at);
            const std::string& title = lines[at + 1];
            EXPECT_FALSE(title.empty());
            const std::string name = EntryName(c.sections[index]);
            if (!name.empty()) {
                EXPECT_EQ(Upper(title), Upper(name));
            }
            EXPECT_NE(lines[at + 2], "@") << "a section without text";

            std::size_t end = at + 3;
            bool hasText = false;
            while (end < lines.size() && !lines[end].starts_with("@")) {
                hasText = hasText || !lines[end].empty();
                ++end;
            }
            ASSERT_LT(end, lines.size()) << "the section is not closed by @";
            EXPECT_TRUE(hasText);
            // No line but the number line may read as a section number.
            for (std::size_t line = at + 1; line < end; ++line) {
                const std::string& text = lines[line];
                EXPECT_EQ(LeadingNumber(text), 0.0) << text;
                EXPECT_TRUE(text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) << text;
            }
            at = end + 1;
        }
        for (; at < lines.size(); ++at) EXPECT_EQ(lines[at], "") << "text after the last section";

        // The lookup takes the first line from the top whose number is the index.
        for (std::size_t index = 0; index < c.sections.size(); ++index) {
            std::size_t found = 0;
            while (found < lines.size() && LeadingNumber(lines[found]) != static_cast<double>(index)) ++found;
            EXPECT_EQ(found, numberLines[index]) << "section " << index;
        }
    }
}

TEST(ShippedFiles, TheStartupCheckFindsEveryDataFileAndRepairsNothing) {
    const fs::path program = fs::temp_directory_path() / ("brenmoor-shipped-" + std::to_string(::getpid()));
    fs::remove_all(program);
    fs::create_directories(program);
    for (const auto& entry : fs::directory_iterator(kDataDir)) {
        if (entry.path().filename() != "README.md") fs::copy_file(entry.path(), program / entry.path().filename());
    }
    testing::FakeUserDialogs dialogs;
    Session session;
    session.dialogs = &dialogs;
    session.programDirectory = program;

    EXPECT_TRUE(CheckDataFiles(session));

    EXPECT_TRUE(dialogs.shown().empty());
    EXPECT_FALSE(session.surtaxTable.empty());
    for (const std::string& name : DataFileNames()) {
        EXPECT_EQ(Bytes(program / name), Bytes(kDataDir / name)) << name << " was rewritten";
    }
    // The preview's font and zoom: a font name, then a zoom that the zoom
    // steps can reach, written with a blank on each side.
    const auto font = ReadTextLines(program / "brmtxfont.txt");
    ASSERT_TRUE(font.has_value());
    ASSERT_EQ(font->size(), 2u);
    EXPECT_FALSE((*font)[0].empty());
    const std::string& zoom = (*font)[1];
    EXPECT_TRUE(zoom.size() > 2 && zoom.front() == ' ' && zoom.back() == ' ') << '"' << zoom << '"';
    EXPECT_GE(LeadingNumber(zoom), 20.0);
    EXPECT_LE(LeadingNumber(zoom), 390.0);

    fs::remove_all(program);
}

}  // namespace
}  // namespace brenmoor
