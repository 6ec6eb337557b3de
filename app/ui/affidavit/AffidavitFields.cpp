#include "ui/affidavit/AffidavitFields.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include "session/Session.h"

namespace brenmoor {

AffidavitFields::AffidavitFields(Session& session, QObject* parent) : QObject(parent), session_(session) {}

AffidavitData& AffidavitFields::Affidavit() { return session_.supportCase.affidavit; }

void AffidavitFields::Bind(QLineEdit* edit, Field field) {
    connect(edit, &QLineEdit::textChanged, this,
            [this, field](const QString& text) { field(Affidavit()) = text.toStdString(); });
    bindings_.push_back({edit, nullptr, std::move(field)});
}

void AffidavitFields::Bind(QComboBox* combo, Field field) {
    connect(combo, &QComboBox::currentTextChanged, this,
            [this, field](const QString& text) { field(Affidavit()) = text.toStdString(); });
    bindings_.push_back({nullptr, combo, std::move(field)});
}

void AffidavitFields::Refresh() {
    for (const Binding& binding : bindings_) {
        const QString text = QString::fromStdString(binding.field(Affidavit()));
        if (binding.edit != nullptr) {
            const QSignalBlocker quiet(binding.edit);
            binding.edit->setText(text);
        } else if (binding.combo->isEditable()) {
            const QSignalBlocker quiet(binding.combo);
            binding.combo->setEditText(text);
        } else {
            const int index = binding.combo->findText(text);
            const QSignalBlocker quiet(binding.combo);
            binding.combo->setCurrentIndex(index);
        }
    }
}

}  // namespace brenmoor
