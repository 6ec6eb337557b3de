#include "MarkdownRtf.h"

#include <vector>

#include "core/documents/RtfEscape.h"

namespace brenmoor {
namespace {

constexpr const char* kHeader =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times New Roman;}{\\f1\\fmodern Courier New;}}\n";
constexpr const char* kBodySize = "\\fs22 ";
// A small empty paragraph between blocks.
constexpr const char* kGap = "\\pard\\plain\\fs10\\par\n";

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// **bold**, *italic*, `code`, [text](address); a backslash keeps the next mark as text.
std::string Inline(std::string_view text) {
    std::string rtf;
    std::string plain;
    const auto flush = [&] {
        rtf += RtfEscape(plain);
        plain.clear();
    };
    bool bold = false;
    bool italic = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\' && i + 1 < text.size() && std::string_view("\\`*[]()#-").find(text[i + 1]) != std::string_view::npos) {
            plain += text[++i];
        } else if (c == '`') {
            const std::size_t end = text.find('`', i + 1);
            if (end == std::string_view::npos) {
                plain += c;
                continue;
            }
            flush();
            rtf += "{\\f1 " + RtfEscape(text.substr(i + 1, end - i - 1)) + "}";
            i = end;
        } else if (c == '*' && i + 1 < text.size() && text[i + 1] == '*') {
            flush();
            bold = !bold;
            rtf += bold ? "\\b " : "\\b0 ";
            ++i;
        } else if (c == '*' && (italic || (i + 1 < text.size() && text[i + 1] != ' '))) {
            flush();
            italic = !italic;
            rtf += italic ? "\\i " : "\\i0 ";
        } else if (c == '[') {
            const std::size_t close = text.find("](", i);
            const std::size_t end = close == std::string_view::npos ? close : text.find(')', close);
            if (end == std::string_view::npos) {
                plain += c;
                continue;
            }
            // A picture the preview cannot show is named in its place.
            const bool picture = !plain.empty() && plain.back() == '!';
            if (picture) plain.pop_back();
            flush();
            rtf += picture ? "(Picture: " + Inline(text.substr(i + 1, close - i - 1)) + ")"
                           : Inline(text.substr(i + 1, close - i - 1));
            i = end;
        } else {
            plain += c;
        }
    }
    flush();
    if (italic) rtf += "\\i0 ";
    if (bold) rtf += "\\b0 ";
    return rtf;
}

bool IsListItem(std::string_view line, std::string& marker, std::string_view& rest) {
    if (line.starts_with("- ") || line.starts_with("* ")) {
        marker = "\\'95";
        rest = line.substr(2);
        return true;
    }
    std::size_t digits = 0;
    while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9') ++digits;
    if (digits > 0 && line.substr(digits).starts_with(". ")) {
        marker = std::string(line.substr(0, digits + 1));
        rest = line.substr(digits + 2);
        return true;
    }
    return false;
}

}  // namespace

std::string MarkdownToRtf(std::string_view markdown) {
    std::string rtf = kHeader;
    std::string paragraph;  // the pending paragraph's text, lines joined
    std::string listMarker;
    bool firstHeading = true;
    const auto flush = [&] {
        if (paragraph.empty()) return;
        if (listMarker.empty()) {
            rtf += "\\pard\\plain";
            rtf += kBodySize;
            rtf += Inline(paragraph) + "\\par\n";
        } else {
            rtf += "\\pard\\plain\\tx360";
            rtf += kBodySize;
            rtf += listMarker + "\\tab " + Inline(paragraph) + "\\par\n";
        }
        rtf += kGap;
        paragraph.clear();
        listMarker.clear();
    };
    const auto lines = Lines(markdown);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string_view line = lines[n];
        const std::string_view trimmed = Trimmed(line);
        if (trimmed.starts_with("```")) {
            flush();
            for (++n; n < lines.size() && !Trimmed(lines[n]).starts_with("```"); ++n) {
                rtf += "\\pard\\plain\\f1\\fs18 " + RtfEscape(lines[n]) + "\\par\n";
            }
            rtf += kGap;
            continue;
        }
        if (trimmed.empty()) {
            flush();
            continue;
        }
        if (line.starts_with('#')) {
            flush();
            std::size_t level = 0;
            while (level < line.size() && line[level] == '#') ++level;
            const std::string text = Inline(Trimmed(line.substr(level)));
            if (level == 1) {
                rtf += firstHeading ? "\\pard\\plain\\qc\\fs40\\b " : "\\page\\pard\\plain\\qc\\fs40\\b ";
            } else {
                rtf += level == 2 ? "\\pard\\plain\\fs32\\b " : "\\pard\\plain\\fs26\\b ";
            }
            firstHeading = false;
            rtf += text + "\\par\n";
            rtf += kGap;
            continue;
        }
        std::string marker;
        std::string_view rest;
        if (IsListItem(trimmed, marker, rest) && (line == trimmed || !listMarker.empty() || paragraph.empty())) {
            flush();
            listMarker = marker;
            paragraph = std::string(Trimmed(rest));
            continue;
        }
        if (!paragraph.empty()) paragraph += ' ';
        paragraph += trimmed;
    }
    flush();
    rtf += "}\n";
    return rtf;
}

}  // namespace brenmoor
