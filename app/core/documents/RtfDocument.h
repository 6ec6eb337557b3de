#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brenmoor {

// The subset of RTF our documents and shipped files use, read into a simple
// model: paragraphs with alignment and tab stops, runs with bold, italic,
// underline and size, page breaks, PNG pictures. The preview shows it; tests read every
// generated document back with it.

// A picture of the text (\pict with \pngblip): the PNG file's bytes and
// the size it is shown at.
struct RtfPicture {
    std::string png;
    int widthTwips = 0;
    int heightTwips = 0;
};

struct RtfRun {
    std::string text;  // UTF-8; a \tab is '\t', a \line is '\n'
    // A run that is a picture holds no text.
    std::optional<RtfPicture> picture;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int fontSizeHalfPoints = 24;  // \fsN
};

struct RtfTabStop {
    int twips = 0;
    bool right = false;  // \tqr
};

enum class RtfAlignment { left, center, right, justify };

struct RtfParagraph {
    std::vector<RtfRun> runs;
    std::vector<RtfTabStop> tabStops;
    RtfAlignment alignment = RtfAlignment::left;
    bool pageBreakBefore = false;  // a \page came before this paragraph
    bool keepWithNext = false;     // \keepn: on the same page as the paragraph after it
    // \li and \fi: the left edge of the paragraph's lines and where its
    // first line starts against that edge (negative: a hanging indent, the
    // lines after the first continue at \li), in twips from the margin.
    int leftIndentTwips = 0;
    int firstLineIndentTwips = 0;
    // The size in force where the paragraph ends: how tall it is when it
    // holds no text ("\fs10\par" is a 5-point gap).
    int fontSizeHalfPoints = 24;
    std::string Text() const;      // the runs' text joined
};

struct RtfDocument {
    std::vector<RtfParagraph> paragraphs;
    int pageCount() const;
    std::string PlainText() const;  // paragraphs' text, one line each
};

// Reads an RTF text. Nothing (and a reason in `error`) when it is not
// well-formed: no "{\rtf" start, unbalanced braces, text after the last
// brace. Never crashes or hangs, whatever the input.
std::optional<RtfDocument> ReadRtf(std::string_view rtf, std::string* error = nullptr);

}  // namespace brenmoor
