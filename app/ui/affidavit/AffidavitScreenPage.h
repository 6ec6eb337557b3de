#pragma once

#include <QWidget>
#include <string>
#include <string_view>
#include <vector>

#include "session/AffidavitSections.h"

class QComboBox;
class QEvent;
class QLabel;
class QLineEdit;

namespace brenmoor {

struct AffidavitData;
struct Session;
class AffidavitFields;

// One entry page of the affidavit screen's stack. Its boxes are bound to
// the case's affidavit by the window's AffidavitFields; the window keeps the
// section list and says which section the page shows.
class AffidavitScreenPage : public QWidget {
    Q_OBJECT

public:
    // The section list chose this page for `section`.
    virtual void ShowSection(const AffidavitSection& /*section*/) {}
    // Any choice of a section starts the page's entry boxes afresh.
    virtual void Reset() {}
    // An event of one of the page's widgets, which the window sees before
    // the widget does: true when the page took it.
    virtual bool TakeEvent(QObject* /*watched*/, QEvent* /*event*/) { return false; }

signals:
    // The entry is done: the focus goes back to the section list.
    void sectionListAsked();
    // "Return To Menu": no page, and the section list.
    void menuAsked();

protected:
    AffidavitScreenPage(Session& session, AffidavitFields& fields);

    AffidavitData& Affidavit();

    static QString Q(const std::string& text) { return QString::fromStdString(text); }
    static QString Q(std::string_view text) {
        return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }
    static std::string S(const QString& text) { return text.toStdString(); }
    static std::vector<std::string> Texts(const auto& choices) {
        std::vector<std::string> texts;
        for (const auto& choice : choices) texts.emplace_back(choice);
        return texts;
    }

    static QLabel* Heading(const QString& text, const char* name = nullptr);
    static QLineEdit* TextBox(const char* name, int maxLength = 32767);
    static QComboBox* Choices(const char* name, const std::vector<std::string>& choices, bool typing);

    Session& session_;
    AffidavitFields& fields_;
};

}  // namespace brenmoor
