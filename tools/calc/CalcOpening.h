#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "core/storage/ClientFileOpening.h"

namespace brenmoor {

// While the tool opens a client file its messages are not shown (it prints
// one line when the opening fails); the password question goes to
// `password` (a file's line, or the terminal).
class QuietOpening : public ClientFileOpeningListener {
public:
    explicit QuietOpening(std::function<std::optional<std::string>()> password) : password_(std::move(password)) {}
    void ReadFailed(int, ReadStep) override {}
    void Message(const std::string&, bool) override {}
    std::optional<std::string> AskPassword(const std::string&) override { return password_(); }

private:
    std::function<std::optional<std::string>()> password_;
};

// Why an opening failed, on one line: a protected file without a password
// needs one, a wrong password is not correct, an encrypted file not as
// written is damaged.
std::string OpeningFailure(const ClientFileOpening& opening, const std::filesystem::path& file);

}  // namespace brenmoor
