/*
 * Holds what every entry page shares: references to the session and to the window's
 * AffidavitFields, through which Affidavit reaches the case's data. Three static makers build a
 * bold blue heading, a named line edit with a length limit and a named combo box filled from
 * strings, which accepts typing only when asked.
 */
#include "ui/affidavit/AffidavitScreenPage.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "ui/affidavit/AffidavitFields.h"

namespace brenmoor {

AffidavitScreenPage::AffidavitScreenPage(Session& session, AffidavitFields& fields)
    : session_(session), fields_(fields) {}

AffidavitData& AffidavitScreenPage::Affidavit() { return fields_.Affidavit(); }

QLabel* AffidavitScreenPage::Heading(const QString& text, const char* name) {
    auto* label = new QLabel(text);
    // A heading made without a name keeps an empty object name.
    if (name != nullptr) label->setObjectName(QString::fromLatin1(name));
    label->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    return label;
}

QLineEdit* AffidavitScreenPage::TextBox(const char* name, int maxLength) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    return edit;
}

QComboBox* AffidavitScreenPage::Choices(const char* name, const std::vector<std::string>& choices, bool typing) {
    auto* combo = new QComboBox;
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(typing);
    for (const std::string& choice : choices) combo->addItem(Q(choice));
    return combo;
}

}  // namespace brenmoor
