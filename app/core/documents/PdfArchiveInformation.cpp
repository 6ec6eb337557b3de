#include "core/documents/PdfArchiveInformation.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

#include "core/documents/DocumentFile.h"
#include "core/model/SupportCase.h"
#include "core/text/FixedWidthText.h"

namespace brenmoor {
namespace {

// A PDF text string: plain ASCII as a literal string with its three special
// characters escaped, anything else as UTF-16BE with its byte order mark.
std::string PdfText(std::string_view utf8) {
    bool ascii = true;
    for (const char c : utf8) ascii = ascii && static_cast<unsigned char>(c) < 0x80 && static_cast<unsigned char>(c) >= 0x20;
    if (ascii) {
        std::string text = "(";
        for (const char c : utf8) {
            if (c == '(' || c == ')' || c == '\\') text += '\\';
            text += c;
        }
        return text + ")";
    }
    std::string hex = "<FEFF";
    const auto unit = [&hex](unsigned value) {
        char digits[5];
        std::snprintf(digits, sizeof digits, "%04X", value & 0xFFFF);
        hex += digits;
    };
    for (std::size_t i = 0; i < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        char32_t cp = byte;
        std::size_t length = 1;
        if (byte >= 0xF0) cp = byte & 0x07, length = 4;
        else if (byte >= 0xE0) cp = byte & 0x0F, length = 3;
        else if (byte >= 0xC0) cp = byte & 0x1F, length = 2;
        for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k) {
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        }
        i += length;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            unit(0xD800 + (cp >> 10));
            unit(0xDC00 + (cp & 0x3FF));
        } else {
            unit(cp);
        }
    }
    return hex + ">";
}

// Text inside XML.
std::string Xml(std::string_view text) {
    std::string xml;
    for (const char c : text) {
        switch (c) {
            case '&': xml += "&amp;"; break;
            case '<': xml += "&lt;"; break;
            case '>': xml += "&gt;"; break;
            case '"': xml += "&quot;"; break;
            default:
                // Control characters have no place in XML 1.0.
                if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') xml += c;
        }
    }
    return xml;
}

constexpr const char* kProducer = "Brenmoor 2004 with Qt";

std::string Metadata(const PdfDocumentInformation& info, const PdfMoment& moment) {
    std::string xmp =
        "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
        "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
        "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n"
        "<dc:format>application/pdf</dc:format>\n"
        "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">" + Xml(info.title) + "</rdf:li></rdf:Alt></dc:title>\n";
    if (!info.author.empty()) {
        xmp += "<dc:creator><rdf:Seq><rdf:li>" + Xml(info.author) + "</rdf:li></rdf:Seq></dc:creator>\n";
    }
    if (!info.subject.empty()) {
        xmp += "<dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">" + Xml(info.subject) +
               "</rdf:li></rdf:Alt></dc:description>\n";
    }
    xmp += "</rdf:Description>\n"
           "<rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n"
           "<xmp:CreatorTool>" + Xml(info.creator) + "</xmp:CreatorTool>\n"
           "<xmp:CreateDate>" + moment.xmpDate + "</xmp:CreateDate>\n"
           "<xmp:ModifyDate>" + moment.xmpDate + "</xmp:ModifyDate>\n"
           "</rdf:Description>\n"
           "<rdf:Description rdf:about=\"\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">\n"
           "<pdf:Producer>" + std::string(kProducer) + "</pdf:Producer>\n"
           "</rdf:Description>\n"
           "<rdf:Description rdf:about=\"\" xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\">\n"
           "<pdfaid:part>1</pdfaid:part>\n"
           "<pdfaid:conformance>B</pdfaid:conformance>\n"
           "</rdf:Description>\n"
           "</rdf:RDF>\n"
           "</x:xmpmeta>\n"
           "<?xpacket end=\"w\"?>";
    return xmp;
}

std::string InformationDictionary(const PdfDocumentInformation& info, const PdfMoment& moment) {
    std::string dictionary = "<<\n/Title " + PdfText(info.title) + "\n";
    if (!info.author.empty()) dictionary += "/Author " + PdfText(info.author) + "\n";
    if (!info.subject.empty()) dictionary += "/Subject " + PdfText(info.subject) + "\n";
    dictionary += "/Creator " + PdfText(info.creator) + "\n/Producer " + PdfText(kProducer) +
                  "\n/CreationDate (" + moment.pdfDate + ")\n/ModDate (" + moment.pdfDate + ")\n>>";
    return dictionary;
}

// The number after `key` in `text` (a dictionary), or -1.
long long NumberAfter(std::string_view text, std::string_view key) {
    const std::size_t at = text.find(key);
    if (at == std::string_view::npos) return -1;
    std::size_t i = at + key.size();
    while (i < text.size() && (text[i] == ' ' || text[i] == '\r' || text[i] == '\n')) ++i;
    long long value = -1;
    const auto [end, error] = std::from_chars(text.data() + i, text.data() + text.size(), value);
    (void)end;
    return error == std::errc() ? value : -1;
}

// The text from `key` to the end of the line it is on.
std::string LineFrom(std::string_view text, std::string_view key) {
    const std::size_t at = text.find(key);
    if (at == std::string_view::npos) return {};
    const std::size_t end = text.find_first_of("\r\n", at);
    return std::string(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
}

std::string XrefEntry(std::size_t offset) {
    char entry[21];
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    return entry;
}

}  // namespace

PdfDocumentInformation PdfInformationOf(const SupportCase& supportCase, DocumentKind kind) {
    PdfDocumentInformation information;
    if (kind == DocumentKind::none) return information;
    information.title = DocumentFileNamingOf(kind).title;
    information.subject = TrimBlanks(supportCase.documentInformation.docketNumber);
    information.author = TrimBlanks(supportCase.documentInformation.lawyerName);
    return information;
}

PdfDocumentInformation PdfInformationOfFile(const SupportCase& supportCase, const std::string& fileName,
                                            std::string title) {
    PdfDocumentInformation information;
    if (!TemporaryDocumentTitle(fileName).empty()) {
        information.subject = TrimBlanks(supportCase.documentInformation.docketNumber);
        information.author = TrimBlanks(supportCase.documentInformation.lawyerName);
    }
    information.title = std::move(title);
    return information;
}

PdfMoment PdfMomentNow() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    char pdf[32];
    char xmp[32];
    std::strftime(pdf, sizeof pdf, "D:%Y%m%d%H%M%SZ", &utc);
    std::strftime(xmp, sizeof xmp, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return {pdf, xmp};
}

std::optional<std::string> WithArchiveInformation(std::string_view pdf, const PdfDocumentInformation& information,
                                                  const PdfMoment& moment) {
    const std::size_t trailerAt = pdf.rfind("trailer");
    const std::size_t startxrefAt = pdf.rfind("startxref");
    if (trailerAt == std::string_view::npos || startxrefAt == std::string_view::npos || startxrefAt < trailerAt) {
        return std::nullopt;
    }
    const std::string_view trailer = pdf.substr(trailerAt, startxrefAt - trailerAt);
    const long long size = NumberAfter(trailer, "/Size");
    const long long root = NumberAfter(trailer, "/Root");
    const long long info = NumberAfter(trailer, "/Info");
    const long long previous = NumberAfter(pdf.substr(startxrefAt), "startxref");
    const std::string id = LineFrom(trailer, "/ID");
    if (size <= 0 || root <= 0 || info <= 0 || previous <= 0 || id.empty()) return std::nullopt;
    // The catalog names the metadata stream that is replaced.
    const std::string rootStart = std::to_string(root) + " 0 obj";
    std::size_t catalogAt = pdf.find("\n" + rootStart);
    if (catalogAt == std::string_view::npos) return std::nullopt;
    const std::size_t catalogEnd = pdf.find("endobj", catalogAt);
    if (catalogEnd == std::string_view::npos) return std::nullopt;
    const long long metadata = NumberAfter(pdf.substr(catalogAt, catalogEnd - catalogAt), "/Metadata");
    if (metadata <= 0) return std::nullopt;

    std::string file(pdf);
    if (file.back() != '\n') file += '\n';
    const std::string xmp = Metadata(information, moment);
    const std::size_t metadataOffset = file.size();
    file += std::to_string(metadata) + " 0 obj\n<<\n/Type /Metadata\n/Subtype /XML\n/Length " +
            std::to_string(xmp.size()) + "\n>>\nstream\n" + xmp + "\nendstream\nendobj\n";
    const std::size_t infoOffset = file.size();
    file += std::to_string(info) + " 0 obj\n" + InformationDictionary(information, moment) + "\nendobj\n";

    const std::size_t xrefOffset = file.size();
    file += "xref\n";
    // Subsections in the order of their object numbers.
    std::vector<std::pair<long long, std::size_t>> entries = {{metadata, metadataOffset}, {info, infoOffset}};
    if (entries[0].first > entries[1].first) std::swap(entries[0], entries[1]);
    for (const auto& [number, offset] : entries) file += std::to_string(number) + " 1\n" + XrefEntry(offset);
    file += "trailer\n<<\n/Size " + std::to_string(size) + "\n/Root " + std::to_string(root) + " 0 R\n/Info " +
            std::to_string(info) + " 0 R\n" + id + "\n/Prev " + std::to_string(previous) + "\n>>\nstartxref\n" +
            std::to_string(xrefOffset) + "\n%%EOF\n";
    return file;
}

}  // namespace brenmoor
