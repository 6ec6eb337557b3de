#include "support/FakeUserDialogs.h"

#include <gtest/gtest.h>

namespace brenmoor::testing {

std::optional<FakeUserDialogs::Answer> FakeUserDialogs::Next(Kind kind, const std::string& question) {
    if (answers_.empty() || answers_.front().kind != kind) {
        ADD_FAILURE() << "unscripted question: " << question;
        return std::nullopt;
    }
    Answer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

void FakeUserDialogs::ShowMessage(const std::string& text, const std::string& title, MessageIcon icon) {
    shown_.push_back({Kind::Message, text, title, icon, false, {}});
}

bool FakeUserDialogs::AskYesNo(const std::string& text, const std::string& title, bool yesIsDefault,
                               MessageIcon icon) {
    shown_.push_back({Kind::YesNo, text, title, icon, yesIsDefault, {}});
    const auto answer = Next(Kind::YesNo, text);
    return answer && answer->yes;
}

bool FakeUserDialogs::AskOkCancel(const std::string& text, const std::string& title, MessageIcon icon) {
    shown_.push_back({Kind::OkCancel, text, title, icon, false, {}});
    const auto answer = Next(Kind::OkCancel, text);
    return answer && answer->yes;
}

YesNoCancel FakeUserDialogs::AskYesNoCancel(const std::string& text, const std::string& title, MessageIcon icon) {
    shown_.push_back({Kind::YesNoCancel, text, title, icon, true, {}});
    const auto answer = Next(Kind::YesNoCancel, text);
    return answer ? answer->choice : YesNoCancel::Cancel;
}

std::optional<std::string> FakeUserDialogs::AskText(const std::string& prompt, const std::string& title,
                                                    const std::string& proposed) {
    shown_.push_back({Kind::Text, prompt, title, MessageIcon::None, false, proposed});
    const auto answer = Next(Kind::Text, prompt);
    if (!answer || answer->text.empty()) return std::nullopt;
    return answer->text;
}

std::optional<std::string> FakeUserDialogs::AskPassword(const std::string& prompt, const std::string& title) {
    const auto answer = AskText(prompt, title, {});
    shown_.back().masked = true;
    return answer;
}

std::vector<std::string> FakeUserDialogs::Messages() const {
    std::vector<std::string> texts;
    for (const Shown& s : shown_) {
        if (s.kind == Kind::Message) texts.push_back(s.text);
    }
    return texts;
}

}  // namespace brenmoor::testing
