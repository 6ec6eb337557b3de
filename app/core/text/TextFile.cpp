#include "core/text/TextFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>

namespace brenmoor {
namespace {

// Code points of bytes 0x80..0x9F; the five bytes Windows leaves undefined
// map to the control characters of the same number.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

char ToCp1252(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<char>(cp);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == cp) return static_cast<char>(0x80 + i);
    }
    return '?';
}

std::vector<std::string> SplitLines(std::string_view bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        const bool last = end == std::string_view::npos;
        if (last) end = bytes.size();
        std::string_view line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(Cp1252ToUtf8(line));
        start = last ? bytes.size() : end + 1;
    }
    return lines;
}

}  // namespace

std::string Cp1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80) out.push_back(ch);
        else if (b < 0xA0) AppendUtf8(out, kHighControls[b - 0x80]);
        else AppendUtf8(out, b);
    }
    return out;
}

std::string Utf8ToCp1252(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        char32_t cp = 0;
        std::size_t length = 1;
        if (b < 0x80) { cp = b; }
        else if ((b & 0xE0) == 0xC0) { cp = b & 0x1F; length = 2; }
        else if ((b & 0xF0) == 0xE0) { cp = b & 0x0F; length = 3; }
        else if ((b & 0xF8) == 0xF0) { cp = b & 0x07; length = 4; }
        else { out.push_back('?'); ++i; continue; }
        if (i + length > text.size()) { out.push_back('?'); break; }
        bool valid = true;
        for (std::size_t k = 1; k < length; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80) { valid = false; break; }
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!valid) { out.push_back('?'); ++i; continue; }
        out.push_back(ToCp1252(cp));
        i += length;
    }
    return out;
}

std::string AsciiLowerCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::string UpperCase(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            out.push_back(b >= 'a' && b <= 'z' ? static_cast<char>(b - 'a' + 'A') : static_cast<char>(b));
            ++i;
            continue;
        }
        if ((b & 0xE0) == 0xC0 && i + 1 < utf8.size() && (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) {
            char32_t cp = static_cast<char32_t>(((b & 0x1F) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F));
            if ((cp >= 0xE0 && cp <= 0xFE && cp != 0xF7)) {
                cp -= 0x20;
            } else if (cp == 0xFF) {
                cp = 0x178;
            } else if (cp == 0x161 || cp == 0x153 || cp == 0x17E) {
                cp -= 1;  // š, œ, ž
            }
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
            i += 2;
            continue;
        }
        out.push_back(static_cast<char>(b));
        ++i;
    }
    return out;
}

std::optional<std::string> ReadFileBytes(const std::filesystem::path& file) {
    // A folder opens like a file here and only fails (with an exception
    // from the stream) when read.
    std::error_code error;
    if (std::filesystem::is_directory(file, error)) return std::nullopt;
    try {
        std::ifstream in(file, std::ios::binary);
        if (!in) return std::nullopt;
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) return std::nullopt;
        return bytes;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<std::vector<std::string>> ReadTextLines(const std::filesystem::path& file) {
    const auto bytes = ReadFileBytes(file);
    if (!bytes) return std::nullopt;
    return SplitLines(*bytes);
}

bool WriteFileSafely(const std::filesystem::path& file, std::string_view bytes, std::error_code* why, unsigned permissions) {
    // The first failure is the one the user is told about.
    std::error_code failure;
    const auto fail = [&failure](int number) {
        if (!failure) failure = std::error_code(number, std::generic_category());
    };
    std::error_code ignored;
    if (std::filesystem::is_directory(file, ignored)) {
        fail(EISDIR);
    } else {
        std::random_device random;
        const std::filesystem::path temporary =
            file.parent_path() / ("." + file.filename().string() + "." + std::to_string(random()) + ".part");
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                                  static_cast<mode_t>(permissions));
        if (fd < 0) {
            fail(errno);
        } else {
            std::size_t written = 0;
            while (!failure && written < bytes.size()) {
                const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
                if (n < 0 && errno == EINTR) continue;
                if (n < 0) fail(errno);
                else if (n == 0) fail(ENOSPC);
                else written += static_cast<std::size_t>(n);
            }
            if (!failure && ::fsync(fd) != 0) fail(errno);
            if (::close(fd) != 0) fail(errno);
            if (!failure && std::rename(temporary.c_str(), file.c_str()) != 0) fail(errno);
            if (failure) std::filesystem::remove(temporary, ignored);
        }
    }
    if (why != nullptr) *why = failure;
    return !failure;
}

std::string TextLinesBytes(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += Utf8ToCp1252(line);
        bytes += "\r\n";
    }
    return bytes;
}

bool WriteTextLinesSafely(const std::filesystem::path& file, const std::vector<std::string>& lines,
                          std::error_code* why, unsigned permissions) {
    return WriteFileSafely(file, TextLinesBytes(lines), why, permissions);
}

}  // namespace brenmoor
