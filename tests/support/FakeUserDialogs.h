#pragma once

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "session/UserDialogs.h"

namespace brenmoor::testing {

// A scripted stand-in for the message and input boxes: it records everything
// shown and answers questions from a queue. A question that finds no answer
// of its kind in the queue fails the test (and is answered No / Cancel), so an
// unexpected question never goes unnoticed.
class FakeUserDialogs : public UserDialogs {
public:
    enum class Kind { Message, YesNo, OkCancel, Text, YesNoCancel };

    struct Shown {
        Kind kind;
        std::string text;   // the message or the prompt
        std::string title;
        MessageIcon icon = MessageIcon::None;
        bool yesIsDefault = false;  // Yes/No only
        std::string proposed;       // input boxes only
        bool masked = false;        // a password box: what is typed is not shown
    };

    // Queue the answer to the next question.
    void AnswerYes() { answers_.push_back({Kind::YesNo, true, {}}); }
    void AnswerNo() { answers_.push_back({Kind::YesNo, false, {}}); }
    void AnswerOk() { answers_.push_back({Kind::OkCancel, true, {}}); }
    void AnswerCancel() { answers_.push_back({Kind::OkCancel, false, {}}); }
    // The three-way question's answer.
    void Answer3(YesNoCancel choice) { answers_.push_back({Kind::YesNoCancel, true, {}, choice}); }
    // An empty text answers an input box the way Cancel does.
    void AnswerText(std::string text) { answers_.push_back({Kind::Text, true, std::move(text)}); }

    void ShowMessage(const std::string& text, const std::string& title, MessageIcon icon) override;
    bool AskYesNo(const std::string& text, const std::string& title, bool yesIsDefault, MessageIcon icon) override;
    bool AskOkCancel(const std::string& text, const std::string& title, MessageIcon icon) override;
    YesNoCancel AskYesNoCancel(const std::string& text, const std::string& title, MessageIcon icon) override;
    std::optional<std::string> AskText(const std::string& prompt, const std::string& title,
                                       const std::string& proposed) override;
    // Answered from the same queue as AskText, recorded as masked.
    std::optional<std::string> AskPassword(const std::string& prompt, const std::string& title) override;

    // Everything shown, in order.
    const std::vector<Shown>& shown() const { return shown_; }
    // The texts of the plain messages only, in order.
    std::vector<std::string> Messages() const;
    // Answers queued but never asked for.
    std::size_t UnusedAnswers() const { return answers_.size(); }
    void Clear() { shown_.clear(); answers_.clear(); }

private:
    struct Answer {
        Kind kind;
        bool yes;
        std::string text;
        YesNoCancel choice = YesNoCancel::Cancel;
    };
    std::optional<Answer> Next(Kind kind, const std::string& question);

    std::vector<Shown> shown_;
    std::deque<Answer> answers_;
};

}  // namespace brenmoor::testing
