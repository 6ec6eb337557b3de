#include "core/documents/RtfDocument.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "core/text/TextFile.h"

namespace brenmoor {
namespace {

// Limits that keep a hostile or broken file from costing more than a
// constant amount per input byte: the group stack is bounded, and so is the
// tab list that every group copies.
constexpr std::size_t kMaxGroupDepth = 512;
constexpr std::size_t kMaxTabStops = 64;
constexpr std::size_t kMaxControlWordLength = 32;
constexpr int kDefaultFontSize = 24;
// Wider than any page: an indent beyond it is the page's width anyway.
constexpr int kMaxIndentTwips = 31680;
// Pixels of a picture that gives no size of its own are shown at 96 an inch.
constexpr int kTwipsPerPixel = 15;

struct CharacterFormat {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int fontSizeHalfPoints = kDefaultFontSize;
    bool operator==(const CharacterFormat&) const = default;
};

struct ParagraphFormat {
    std::vector<RtfTabStop> tabStops;
    RtfAlignment alignment = RtfAlignment::left;
    bool nextTabRight = false;  // a \tqr waiting for its \tx
    bool keepWithNext = false;  // \keepn
    int leftIndent = 0;         // \li
    int firstLineIndent = 0;    // \fi
};

// What a "{" saves and the matching "}" restores.
struct GroupState {
    CharacterFormat character;
    ParagraphFormat paragraph;
    bool skipped = false;  // inside a destination we do not show
    int unicodeFallbackLength = 1;  // \ucN
};

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsWhitespace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Groups whose content is not document text.
bool IsSkippedDestination(std::string_view word) {
    static constexpr std::array<std::string_view, 30> kDestinations = {
        "fonttbl",  "colortbl", "stylesheet", "info",      "pict",      "object",         "header",
        "headerl",  "headerr",  "headerf",    "footer",    "footerl",   "footerr",        "footerf",
        "footnote", "fldinst",  "listtable",  "listoverridetable",      "rsidtbl",        "generator",
        "xmlnstbl", "themedata", "colorschememapping", "latentstyles", "datastore",      "filetbl",
        "revtbl",   "bkmkstart", "bkmkend",   "pgdsctbl",
    };
    return std::find(kDestinations.begin(), kDestinations.end(), word) != kDestinations.end();
}

class Reader {
public:
    explicit Reader(std::string_view rtf) : rtf_(rtf) {}

    std::optional<RtfDocument> Read(std::string* error) {
        if (!rtf_.starts_with("{\\rtf")) return Fail(error, "the text does not start with {\\rtf");
        while (pos_ < rtf_.size()) {
            const char c = rtf_[pos_];
            if (c == '{') {
                ++pos_;
                if (stack_.size() >= kMaxGroupDepth) return Fail(error, "groups nested too deeply");
                pendingFallback_ = 0;
                stack_.push_back(stack_.empty() ? GroupState{} : stack_.back());
            } else if (c == '}') {
                ++pos_;
                if (stack_.empty()) return Fail(error, "a closing brace without its opening brace");
                pendingFallback_ = 0;
                if (picture_ && pictureDepth_ == stack_.size()) FinishPicture();
                if (stack_.size() == 1) lastFormat_ = State().paragraph;
                stack_.pop_back();
                if (stack_.empty()) {
                    for (; pos_ < rtf_.size(); ++pos_) {
                        if (!IsWhitespace(rtf_[pos_])) return Fail(error, "text after the closing brace");
                    }
                    FinishDocument();
                    return std::move(document_);
                }
            } else if (c == '\\') {
                ++pos_;
                ReadControl();
            } else if (c == '\r' || c == '\n') {
                ++pos_;  // line ends only keep the file readable
            } else if (picture_ && pictureDepth_ == stack_.size()) {
                ++pos_;
                PictureData(c);
            } else {
                ++pos_;
                if (c == '\t') TextCharacter(U'\t');
                else TextByte(static_cast<unsigned char>(c));
            }
        }
        return Fail(error, "a group is not closed");
    }

private:
    static std::optional<RtfDocument> Fail(std::string* error, const char* reason) {
        if (error) *error = reason;
        return std::nullopt;
    }

    GroupState& State() { return stack_.back(); }

    // A control word or symbol; pos_ is just past the backslash.
    void ReadControl() {
        if (pos_ >= rtf_.size()) return;  // the missing "}" is reported by the caller
        const char c = rtf_[pos_];
        if (!IsLetter(c)) {
            ++pos_;
            ReadControlSymbol(c);
            return;
        }
        const std::size_t start = pos_;
        while (pos_ < rtf_.size() && IsLetter(rtf_[pos_])) ++pos_;
        const std::string_view word = rtf_.substr(start, pos_ - start);
        bool negative = false;
        if (pos_ + 1 < rtf_.size() && rtf_[pos_] == '-' && IsDigit(rtf_[pos_ + 1])) {
            negative = true;
            ++pos_;
        }
        bool hasParameter = false;
        std::int64_t value = 0;
        while (pos_ < rtf_.size() && IsDigit(rtf_[pos_])) {
            hasParameter = true;
            if (value < 100'000'000) value = value * 10 + (rtf_[pos_] - '0');  // stays within int
            ++pos_;
        }
        if (pos_ < rtf_.size() && rtf_[pos_] == ' ') ++pos_;
        if (word.size() > kMaxControlWordLength) return;
        const auto parameter = static_cast<int>(negative ? -value : value);
        ControlWord(word, hasParameter, parameter);
    }

    void ReadControlSymbol(char c) {
        switch (c) {
        case '\\':
        case '{':
        case '}':
            TextByte(static_cast<unsigned char>(c));
            break;
        case '\'': {
            if (pos_ + 1 < rtf_.size()) {
                const int high = HexValue(rtf_[pos_]);
                const int low = HexValue(rtf_[pos_ + 1]);
                if (high >= 0 && low >= 0) {
                    pos_ += 2;
                    TextByte(static_cast<unsigned char>(high * 16 + low));
                }
            }
            break;
        }
        case '*':
            State().skipped = true;
            break;
        case '~':
            TextCharacter(0x00A0);
            break;
        case '_':
            TextCharacter(U'-');
            break;
        case '\r':
        case '\n':
            if (!TakeFallback()) EndParagraph();
            break;
        default:
            TakeFallback();  // \- and unknown symbols show nothing
            break;
        }
    }

    void ControlWord(std::string_view word, bool hasParameter, int parameter) {
        if (word == "bin") {
            // Binary data: its bytes are not RTF and must not be read as such.
            const std::size_t length = hasParameter && parameter > 0 ? static_cast<std::size_t>(parameter) : 0;
            pos_ += std::min(length, rtf_.size() - pos_);
            return;
        }
        if (word == "pict" && !State().skipped && !picture_) {
            // Its data is read as the picture; the group shows no text.
            State().skipped = true;
            picture_ = Picture{};
            pictureDepth_ = stack_.size();
            return;
        }
        if (picture_ && pictureDepth_ == stack_.size()) {
            PictureWord(word, hasParameter ? parameter : 0);
            return;
        }
        if (IsSkippedDestination(word)) {
            State().skipped = true;
            return;
        }
        if (word == "u") {
            if (TakeFallback()) return;
            UnicodeCharacter(parameter);
            pendingFallback_ = State().unicodeFallbackLength;
            return;
        }
        if (TakeFallback()) return;
        GroupState& state = State();
        const bool on = !hasParameter || parameter != 0;
        if (word == "par" || word == "sect") EndParagraph();
        else if (word == "pard") state.paragraph = ParagraphFormat{};
        else if (word == "plain") state.character = CharacterFormat{};
        else if (word == "tab") TextCharacter(U'\t');
        else if (word == "line") TextCharacter(U'\n');
        else if (word == "page") PageBreak();
        else if (word == "b") state.character.bold = on;
        else if (word == "i") state.character.italic = on;
        else if (word == "ul") state.character.underline = on;
        else if (word == "ulnone") state.character.underline = false;
        else if (word == "fs") state.character.fontSizeHalfPoints = hasParameter && parameter > 0 ? std::min(parameter, 3276) : kDefaultFontSize;
        else if (word == "qc") state.paragraph.alignment = RtfAlignment::center;
        else if (word == "ql") state.paragraph.alignment = RtfAlignment::left;
        else if (word == "qr") state.paragraph.alignment = RtfAlignment::right;
        else if (word == "qj") state.paragraph.alignment = RtfAlignment::justify;
        else if (word == "tqr") state.paragraph.nextTabRight = true;
        else if (word == "tqc" || word == "tqdec") state.paragraph.nextTabRight = false;
        else if (word == "tx") AddTabStop(state.paragraph, parameter);
        else if (word == "keepn") state.paragraph.keepWithNext = on;
        else if (word == "li") state.paragraph.leftIndent = std::clamp(parameter, 0, kMaxIndentTwips);
        else if (word == "fi") state.paragraph.firstLineIndent = std::clamp(parameter, -kMaxIndentTwips, kMaxIndentTwips);
        else if (word == "uc") state.unicodeFallbackLength = std::clamp(parameter, 0, 16);
        else if (word == "emdash") TextCharacter(0x2014);
        else if (word == "endash") TextCharacter(0x2013);
        else if (word == "bullet") TextCharacter(0x2022);
        else if (word == "lquote") TextCharacter(0x2018);
        else if (word == "rquote") TextCharacter(0x2019);
        else if (word == "ldblquote") TextCharacter(0x201C);
        else if (word == "rdblquote") TextCharacter(0x201D);
        // \f, \rtf, \ansi, page setup and every word we do not know change
        // nothing that we show.
    }

    static void AddTabStop(ParagraphFormat& format, int twips) {
        const bool right = format.nextTabRight;
        format.nextTabRight = false;
        auto& stops = format.tabStops;
        // Kept in order of position, one stop per position, as a word
        // processor lays them out.
        auto at = std::lower_bound(stops.begin(), stops.end(), twips,
                                   [](const RtfTabStop& stop, int position) { return stop.twips < position; });
        if (at != stops.end() && at->twips == twips) {
            at->right = right;
        } else if (stops.size() < kMaxTabStops) {
            stops.insert(at, RtfTabStop{twips, right});
        }
    }

    // While the fallback text of a \u is being passed over, one character
    // (a byte, a \'hh or a control word) is consumed and true returned.
    bool TakeFallback() {
        if (pendingFallback_ == 0) return false;
        --pendingFallback_;
        return true;
    }

    void UnicodeCharacter(int parameter) {
        // A negative parameter is the signed form of a 16-bit code unit.
        const auto unit = static_cast<char32_t>(parameter < 0 ? parameter + 65536 : parameter) & 0xFFFF;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            FlushHighSurrogate();
            highSurrogate_ = unit;
            return;
        }
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            if (highSurrogate_ != 0) {
                const char32_t cp = 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00);
                highSurrogate_ = 0;
                TextCharacter(cp);
            } else {
                TextCharacter(0xFFFD);
            }
            return;
        }
        TextCharacter(unit);
    }

    void FlushHighSurrogate() {
        if (highSurrogate_ == 0) return;
        highSurrogate_ = 0;
        AppendToRun(U'\xFFFD');
    }

    void TextByte(unsigned char byte) {
        if (TakeFallback()) return;
        if (byte < 0x80) {
            TextCharacter(byte);
            return;
        }
        const char raw = static_cast<char>(byte);
        AppendText(Cp1252ToUtf8(std::string_view(&raw, 1)));
    }

    void TextCharacter(char32_t cp) {
        FlushHighSurrogate();
        if (State().skipped) return;
        AppendToRun(cp);
    }

    void AppendToRun(char32_t cp) {
        std::string utf8;
        AppendUtf8(utf8, cp);
        AppendText(utf8);
    }

    void AppendText(const std::string& utf8) {
        const GroupState& state = State();
        if (state.skipped) return;
        auto& runs = current_.runs;
        if (runs.empty() || runFormat_ != state.character || runs.back().picture) {
            runs.push_back(RtfRun{{}, std::nullopt, state.character.bold, state.character.italic, state.character.underline,
                                  state.character.fontSizeHalfPoints});
            runFormat_ = state.character;
        }
        runs.back().text += utf8;
    }

    void EndParagraph() {
        if (State().skipped) return;
        FlushHighSurrogate();
        current_.tabStops = State().paragraph.tabStops;
        current_.alignment = State().paragraph.alignment;
        current_.keepWithNext = State().paragraph.keepWithNext;
        current_.leftIndentTwips = State().paragraph.leftIndent;
        current_.firstLineIndentTwips = State().paragraph.firstLineIndent;
        current_.fontSizeHalfPoints = State().character.fontSizeHalfPoints;
        document_.paragraphs.push_back(std::move(current_));
        current_ = RtfParagraph{};
    }

    void PageBreak() {
        if (State().skipped) return;
        // A page break inside a line ends that line first.
        if (!current_.runs.empty()) EndParagraph();
        current_.pageBreakBefore = true;
    }

    // What a \pict group has given so far.
    struct Picture {
        bool png = false;
        int pixelWidth = 0;
        int pixelHeight = 0;
        int goalWidth = 0;   // twips
        int goalHeight = 0;
        int scaleX = 100;    // percent
        int scaleY = 100;
        std::string bytes;
        int highNibble = -1;
    };

    void PictureWord(std::string_view word, int parameter) {
        Picture& picture = *picture_;
        if (word == "pngblip") picture.png = true;
        else if (word == "picw") picture.pixelWidth = parameter;
        else if (word == "pich") picture.pixelHeight = parameter;
        else if (word == "picwgoal") picture.goalWidth = parameter;
        else if (word == "pichgoal") picture.goalHeight = parameter;
        else if (word == "picscalex") picture.scaleX = parameter;
        else if (word == "picscaley") picture.scaleY = parameter;
        else if (word != "bin") picture.png = picture.png && word != "emfblip" && word != "wmetafile" && word != "jpegblip";
    }

    void PictureData(char c) {
        Picture& picture = *picture_;
        const int value = HexValue(c);
        if (value < 0) return;  // line ends and blanks between the digits
        if (picture.highNibble < 0) {
            picture.highNibble = value;
        } else {
            picture.bytes.push_back(static_cast<char>(picture.highNibble * 16 + value));
            picture.highNibble = -1;
        }
    }

    static int Shown(int goalTwips, int pixels, int scalePercent) {
        const long long twips = goalTwips > 0 ? goalTwips : static_cast<long long>(std::max(pixels, 0)) * kTwipsPerPixel;
        const long long scaled = twips * std::clamp(scalePercent, 1, 1000) / 100;
        return static_cast<int>(std::min<long long>(scaled, 10'000'000));
    }

    // The end of a \pict group: a PNG picture becomes a run of its own in
    // the format around the group; any other kind of picture shows nothing.
    void FinishPicture() {
        Picture picture = std::move(*picture_);
        picture_.reset();
        if (!picture.png || picture.bytes.empty()) return;
        const std::size_t outer = stack_.size() - 1;
        if (outer == 0 || stack_[outer - 1].skipped) return;
        const CharacterFormat& format = stack_[outer - 1].character;
        RtfRun run{{}, std::nullopt, format.bold, format.italic, format.underline, format.fontSizeHalfPoints};
        run.picture = RtfPicture{std::move(picture.bytes), Shown(picture.goalWidth, picture.pixelWidth, picture.scaleX),
                                 Shown(picture.goalHeight, picture.pixelHeight, picture.scaleY)};
        // The next text starts a run of its own (AppendText sees the picture).
        current_.runs.push_back(std::move(run));
    }

    void FinishDocument() {
        // Text after the last \par is a paragraph of its own.
        if (!current_.runs.empty()) {
            current_.tabStops = lastFormat_.tabStops;
            current_.alignment = lastFormat_.alignment;
            current_.keepWithNext = lastFormat_.keepWithNext;
            current_.leftIndentTwips = lastFormat_.leftIndent;
            current_.firstLineIndentTwips = lastFormat_.firstLineIndent;
            current_.fontSizeHalfPoints = current_.runs.back().fontSizeHalfPoints;
            document_.paragraphs.push_back(std::move(current_));
        }
    }

    std::string_view rtf_;
    std::size_t pos_ = 0;
    std::vector<GroupState> stack_;
    RtfDocument document_;
    RtfParagraph current_;
    CharacterFormat runFormat_;
    ParagraphFormat lastFormat_;
    int pendingFallback_ = 0;
    char32_t highSurrogate_ = 0;
    std::optional<Picture> picture_;
    std::size_t pictureDepth_ = 0;
};

}  // namespace

std::string RtfParagraph::Text() const {
    std::string text;
    for (const RtfRun& run : runs) text += run.text;
    return text;
}

int RtfDocument::pageCount() const {
    int pages = 1;
    for (const RtfParagraph& paragraph : paragraphs) {
        if (paragraph.pageBreakBefore) ++pages;
    }
    return pages;
}

std::string RtfDocument::PlainText() const {
    std::string text;
    for (const RtfParagraph& paragraph : paragraphs) {
        text += paragraph.Text();
        text += '\n';
    }
    return text;
}

std::optional<RtfDocument> ReadRtf(std::string_view rtf, std::string* error) {
    return Reader(rtf).Read(error);
}

}  // namespace brenmoor
