#include "SelectorWindow.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QVBoxLayout>

namespace brenmoor {

SelectorWindow::SelectorWindow(std::vector<FoundWordProcessor> choices, std::filesystem::path checkFile,
                               std::size_t preselected, QWidget* parent)
    : QDialog(parent), choices_(std::move(choices)), checkFile_(std::move(checkFile)), list_(new QListWidget(this)) {
    setWindowTitle(QStringLiteral("Brenmoor 2004 - Select a Word Processor"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("Choose the word processor that shows and prints the Brenmoor's documents:"), this));
    for (const FoundWordProcessor& choice : choices_) {
        auto* item = new QListWidgetItem(QString::fromStdString(choice.wordProcessor->name), list_);
        item->setToolTip(QString::fromStdString(choice.executable.string()));
    }
    if (preselected < choices_.size()) list_->setCurrentRow(static_cast<int>(preselected));
    layout->addWidget(list_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &SelectorWindow::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &SelectorWindow::reject);
    connect(list_, &QListWidget::itemDoubleClicked, this, &SelectorWindow::accept);
    layout->addWidget(buttons);
}

void SelectorWindow::accept() {
    const int row = list_->currentRow();
    if (row < 0 || row >= static_cast<int>(choices_.size())) return;
    if (!WriteChoice(checkFile_, *choices_[static_cast<std::size_t>(row)].wordProcessor)) {
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("Unable to save your choice in %1.")
                                 .arg(QString::fromStdString(checkFile_.string())));
        return;
    }
    QDialog::accept();
}

}  // namespace brenmoor
