#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "session/ProgramStarter.h"
#include "session/UserDialogs.h"
#include "session/FileChooser.h"

namespace brenmoor::uitest {

// Message and input boxes answered from a script. Every box is recorded; a
// question with no scripted answer of its kind is recorded as unexpected
// and answered No / Cancel, so a test sees it.
class ScriptedDialogs : public UserDialogs {
public:
    // An answer is taken only by a box of its own kind, so AnswerYes never answers an OK/Cancel
    // box.
    enum class Kind { Message, YesNo, OkCancel, Text, YesNoCancel };
    // One record per box, in the order shown; yesIsDefault is false for messages, OK/Cancel and
    // text boxes, true for every YesNoCancel box, and the caller's value for Yes/No.
    struct Shown {
        Kind kind;
        std::string text;
        std::string title;
        MessageIcon icon;
        bool yesIsDefault;
        std::string proposed;
        bool masked = false;  // a password box
    };

    void AnswerYes() { answers_.push_back({Kind::YesNo, true, {}}); }
    void AnswerNo() { answers_.push_back({Kind::YesNo, false, {}}); }
    void AnswerOk() { answers_.push_back({Kind::OkCancel, true, {}}); }
    void AnswerCancel() { answers_.push_back({Kind::OkCancel, false, {}}); }
    void AnswerText(std::string text) { answers_.push_back({Kind::Text, true, std::move(text)}); }
    // The yes flag is set, but AskYesNoCancel reads only choice.
    void Answer3(YesNoCancel choice) { answers_.push_back({Kind::YesNoCancel, true, {}, choice}); }

    void ShowMessage(const std::string& text, const std::string& title, MessageIcon icon) override {
        shown.push_back({Kind::Message, text, title, icon, false, {}});
    }
    bool AskYesNo(const std::string& text, const std::string& title, bool yesIsDefault, MessageIcon icon) override {
        shown.push_back({Kind::YesNo, text, title, icon, yesIsDefault, {}});
        // The box is recorded before the answer is taken, so an unscripted question still appears
        // in shown.
        const auto answer = Next(Kind::YesNo, text);
        // An unscripted or mismatched question answers No.
        return answer && answer->yes;
    }
    YesNoCancel AskYesNoCancel(const std::string& text, const std::string& title, MessageIcon icon) override {
        shown.push_back({Kind::YesNoCancel, text, title, icon, true, {}});
        const auto answer = Next(Kind::YesNoCancel, text);
        return answer ? answer->choice : YesNoCancel::Cancel;
    }
    bool AskOkCancel(const std::string& text, const std::string& title, MessageIcon icon) override {
        shown.push_back({Kind::OkCancel, text, title, icon, false, {}});
        const auto answer = Next(Kind::OkCancel, text);
        return answer && answer->yes;
    }
    std::optional<std::string> AskText(const std::string& prompt, const std::string& title,
                                       const std::string& proposed) override {
        shown.push_back({Kind::Text, prompt, title, MessageIcon::None, false, proposed});
        const auto answer = Next(Kind::Text, prompt);
        // A scripted empty text counts as Cancel, the same as no answer at all.
        if (!answer || answer->text.empty()) return std::nullopt;
        return answer->text;
    }
    std::optional<std::string> AskPassword(const std::string& prompt, const std::string& title) override {
        // AskText pushes exactly one record, so back() is the box just shown and is the one marked
        // masked; the box is offered no proposed text.
        const auto answer = AskText(prompt, title, {});
        shown.back().masked = true;
        return answer;
    }

    // The plain messages, in order.
    QStringList Messages() const {
        QStringList texts;
        for (const Shown& s : shown) {
            if (s.kind == Kind::Message) texts << QString::fromStdString(s.text);
        }
        return texts;
    }
    // False when the script queued more answers than the code asked for.
    bool AllAnswersUsed() const { return answers_.empty(); }
    // The questions that had no scripted answer, on one line for a failure message.
    QString UnexpectedText() const { return unexpected.join(QStringLiteral(" | ")); }
    // Lets a test script the same program afresh partway through.
    void Clear() {
        shown.clear();
        answers_.clear();
        unexpected.clear();
    }

    std::vector<Shown> shown;
    QStringList unexpected;

private:
    // yes serves YesNo and OkCancel, text serves Text, choice serves YesNoCancel.
    struct Answer {
        Kind kind;
        bool yes;
        std::string text;
        YesNoCancel choice = YesNoCancel::Cancel;
    };
    std::optional<Answer> Next(Kind kind, const std::string& question) {
        // Only the front answer is considered; on a mismatch the queue is left as it is, so a
        // later box of the right kind can still take it.
        if (answers_.empty() || answers_.front().kind != kind) {
            unexpected << QString::fromStdString(question);
            return std::nullopt;
        }
        Answer answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    std::deque<Answer> answers_;
};

// Open and save dialogs answered from a script; nothing scripted cancels.
class ScriptedFileChooser : public FileChooser {
public:
    // Open and save dialogs share this one queue, so a path goes to whichever dialog comes next.
    void Choose(std::filesystem::path file) { answers_.push_back(std::move(file)); }
    std::optional<std::filesystem::path> ChooseFileToOpen(const FileDialogRequest& request) override {
        return Answer(request);
    }
    std::optional<std::filesystem::path> ChooseFileToSave(const FileDialogRequest& request) override {
        return Answer(request);
    }
    std::vector<FileDialogRequest> asked;

private:
    // Every request is recorded, whether or not it is answered, so a test can check a dialog that
    // cancelled.
    std::optional<std::filesystem::path> Answer(const FileDialogRequest& request) {
        asked.push_back(request);
        if (answers_.empty()) return std::nullopt;
        auto answer = answers_.front();
        answers_.pop_front();
        return answer;
    }
    std::deque<std::filesystem::path> answers_;
};

// Records the programs it is asked to start; starts none.
class RecordingStarter : public ProgramStarter {
public:
    bool Start(const std::string& program, const std::vector<std::string>& arguments) override {
        started.push_back(program);
        // Only the most recent call's arguments are kept.
        lastArguments = arguments;
        // The call is recorded even when it reports failure; success only for programs put in
        // startable.
        return startable.count(program) != 0;
    }
    bool BringToFront(const std::string&) override { return false; }
    std::set<std::string> startable;
    std::vector<std::string> started;
    std::vector<std::string> lastArguments;
};

// A program directory of its own with the shipped data files.
class ProgramFolder {
public:
    ProgramFolder();
    ~ProgramFolder();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace brenmoor::uitest
