#include "SelectorWindow.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace brenmoor {

SelectorWindow::SelectorWindow(std::vector<FoundWordProcessor> choices, std::filesystem::path checkFile,
                               std::size_t preselected, QWidget* parent)
    : QDialog(parent), choices_(std::move(choices)), checkFile_(std::move(checkFile)), list_(new QListWidget(this)) {
    setWindowTitle(QStringLiteral("Brenmoor 2004 - Select a Word Processor"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        choices_.empty()
            ? QStringLiteral("No word processor was found on this computer. Browse for the program that shows and "
                             "prints the Brenmoor's documents:")
            : QStringLiteral("Choose the word processor that shows and prints the Brenmoor's documents:"),
        this));
    for (const FoundWordProcessor& choice : choices_) {
        const QString path = QString::fromStdString(choice.executable.string());
        QString name = QString::fromStdString(choice.wordProcessor->name);
        if (choice.wordProcessor == &ProgramBrowsedFor()) name += QStringLiteral(" (") + path + QLatin1Char(')');
        auto* item = new QListWidgetItem(name, list_);
        item->setToolTip(path);
    }
    if (preselected < choices_.size()) list_->setCurrentRow(static_cast<int>(preselected));
    layout->addWidget(list_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    QPushButton* browse = buttons->addButton(QStringLiteral("Browse..."), QDialogButtonBox::ActionRole);
    browse->setObjectName(QStringLiteral("Browse"));
    connect(browse, &QPushButton::clicked, this, &SelectorWindow::Browse);
    connect(buttons, &QDialogButtonBox::accepted, this, &SelectorWindow::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &SelectorWindow::reject);
    connect(list_, &QListWidget::itemDoubleClicked, this, &SelectorWindow::accept);
    layout->addWidget(buttons);
}

void SelectorWindow::Browse() {
    QFileDialog dialog(this, QStringLiteral("Choose the word processor program"), QStringLiteral("/usr/bin"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setFilter(QDir::Files | QDir::Executable | QDir::AllDirs | QDir::NoDotAndDotDot);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString program = dialog.selectedFiles().front();
    if (!WriteBrowsedChoice(checkFile_, std::filesystem::path(program.toStdString()))) {
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("%1 is not a program that can be started, or your choice could not be "
                                            "saved in %2.")
                                 .arg(program, QString::fromStdString(checkFile_.string())));
        return;
    }
    QDialog::accept();
}

void SelectorWindow::accept() {
    const int row = list_->currentRow();
    if (row < 0 || row >= static_cast<int>(choices_.size())) return;
    const FoundWordProcessor& choice = choices_[static_cast<std::size_t>(row)];
    const bool written = choice.wordProcessor == &ProgramBrowsedFor() ? WriteBrowsedChoice(checkFile_, choice.executable)
                                                                      : WriteChoice(checkFile_, *choice.wordProcessor);
    if (!written) {
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("Unable to save your choice in %1.")
                                 .arg(QString::fromStdString(checkFile_.string())));
        return;
    }
    QDialog::accept();
}

}  // namespace brenmoor
