#include "ui/recheck/RecheckWindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/engine/GuidelineTables.h"
#include "core/engine/PreviousTables.h"
#include "core/recheck/RecheckReport.h"
#include "session/RecheckCommands.h"
#include "session/Session.h"
#include "session/UserDialogs.h"
#include "ui/widgets/WindowPlacement.h"

namespace brenmoor {
namespace {

namespace fs = std::filesystem;

QString Q(const std::string& text) { return QString::fromStdString(text); }
QString Q(const fs::path& path) { return QString::fromStdString(path.string()); }

constexpr int kFileRole = Qt::UserRole;        // column 0: the file's path
constexpr int kRowRole = Qt::UserRole + 1;     // column 0: the row's place in rows_
constexpr int kNumberRole = Qt::UserRole + 2;  // the number a cell stands for, to sort by

// Sorts by the number a cell stands for where both have one (amounts,
// percentages), else by the text; cells without a number come first.
class RecheckItem : public QTableWidgetItem {
public:
    using QTableWidgetItem::QTableWidgetItem;
    bool operator<(const QTableWidgetItem& other) const override {
        const QVariant mine = data(kNumberRole);
        const QVariant theirs = other.data(kNumberRole);
        if (mine.isValid() && theirs.isValid()) return mine.toDouble() < theirs.toDouble();
        if (mine.isValid() != theirs.isValid()) return !mine.isValid();
        return QString::localeAwareCompare(text().toCaseFolded(), other.text().toCaseFolded()) < 0;
    }
};

}  // namespace

RecheckWindow::RecheckWindow(Session& session, FileChooser& chooser,
                             std::function<void(const fs::path&)> openCase, QWidget* owner)
    : QWidget(owner, Qt::Window), session_(session), chooser_(chooser), openCase_(std::move(openCase)) {
    setObjectName(QStringLiteral("RecheckWindow"));
    setWindowTitle(QString::fromLatin1(kRecheckTitle));
    auto* layout = new QVBoxLayout(this);

    folderLabel_ = new QLabel;
    folderLabel_->setWordWrap(true);
    layout->addWidget(folderLabel_);

    auto* tables = new QHBoxLayout;
    auto* tablesCaption = new QLabel(QStringLiteral("Tables before the change:"));
    tables->addWidget(tablesCaption);
    tablesBefore_ = new QLineEdit;
    tablesBefore_->setObjectName(QStringLiteral("TablesBefore"));
    tablesCaption->setBuddy(tablesBefore_);
    tables->addWidget(tablesBefore_, 1);
    auto* choose = new QPushButton(QStringLiteral("Choose..."));
    choose->setObjectName(QStringLiteral("ChooseTablesBefore"));
    connect(choose, &QPushButton::clicked, this, [this] { ChooseTablesBefore(); });
    tables->addWidget(choose);
    layout->addLayout(tables);
    layout->addWidget(new QLabel(QStringLiteral("Tables now: the guideline tables of the program folder.")));

    auto* run = new QHBoxLayout;
    subfolders_ = new QCheckBox(QStringLiteral("Include subfolders"));
    subfolders_->setObjectName(QStringLiteral("Subfolders"));
    run->addWidget(subfolders_);
    run->addStretch();
    start_ = new QPushButton(QStringLiteral("Re-check"));
    start_->setObjectName(QStringLiteral("Start"));
    connect(start_, &QPushButton::clicked, this, [this] { Start(); });
    run->addWidget(start_);
    layout->addLayout(run);

    auto* progress = new QHBoxLayout;
    progress_ = new QProgressBar;
    progress_->setObjectName(QStringLiteral("Progress"));
    progress_->setRange(0, 1);
    progress_->setValue(0);
    progress_->setFormat(QStringLiteral("%v of %m files"));
    progress->addWidget(progress_, 1);
    cancel_ = new QPushButton(QStringLiteral("Cancel"));
    cancel_->setObjectName(QStringLiteral("Cancel"));
    cancel_->setEnabled(false);
    connect(cancel_, &QPushButton::clicked, this, [this] { Cancel(); });
    progress->addWidget(cancel_);
    layout->addLayout(progress);

    status_ = new QLabel;
    status_->setObjectName(QStringLiteral("Summary"));
    status_->setWordWrap(true);
    layout->addWidget(status_);

    table_ = new QTableWidget(0, static_cast<int>(kRecheckColumnCount));
    table_->setObjectName(QStringLiteral("RecheckTable"));
    table_->setAccessibleName(QStringLiteral("Cases re-checked"));
    QStringList titles;
    for (const std::string& title : RecheckColumnTitles()) titles << Q(title);
    table_->setHorizontalHeaderLabels(titles);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    // Until the user sorts otherwise, the files stay in the order of the run.
    table_->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { OpenRow(row); });
    layout->addWidget(table_, 1);

    auto* bottom = new QHBoxLayout;
    auto* hint = new QLabel(QStringLiteral(
        "Rows in bold on a coloured ground changed by 10 % or more. Double-click a row to open the case."));
    hint->setWordWrap(true);
    bottom->addWidget(hint, 1);
    saveCsv_ = new QPushButton(QStringLiteral("Save as CSV..."));
    saveCsv_->setObjectName(QStringLiteral("SaveCsv"));
    saveCsv_->setEnabled(false);
    connect(saveCsv_, &QPushButton::clicked, this, [this] { SaveCsv(); });
    bottom->addWidget(saveCsv_);
    auto* close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("Close"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    bottom->addWidget(close);
    layout->addLayout(bottom);

    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    timer_->setInterval(0);
    connect(timer_, &QTimer::timeout, this, [this] { Step(); });
    resize(980, 560);
}

RecheckWindow::~RecheckWindow() = default;

bool RecheckWindow::Running() const { return cancel_->isEnabled(); }

void RecheckWindow::ShowAndStart() {
    ShowOverOwner(this);
    if (Running()) return;
    if (tablesBefore_->text().trimmed().isEmpty()) {
        if (const auto kept = PreviousTablesFolder(session_.programDirectory)) tablesBefore_->setText(Q(*kept));
    }
    if (tablesBefore_->text().trimmed().isEmpty()) {
        folderLabel_->setText(QStringLiteral("Client files: ") + Q(session_.display.clientFilesFolder));
        status_->setText(Q(NoPreviousTablesText(session_.programDirectory)));
        return;
    }
    Start();
}

void RecheckWindow::Start() {
    if (Running()) return;
    const fs::path tablesBefore = tablesBefore_->text().trimmed().toStdString();
    folder_ = session_.display.clientFilesFolder;
    folderLabel_->setText(QStringLiteral("Client files: ") + Q(folder_));
    if (const std::string refusal = RecheckTablesRefusal(tablesBefore); !refusal.empty()) {
        status_->setText(Q(refusal));
        Tell(session_, refusal);
        return;
    }
    before_ = std::make_unique<GuidelineTableFiles>(tablesBefore);
    now_ = std::make_unique<GuidelineTableFiles>(session_.programDirectory);
    files_ = ClientFilesToRecheck(folder_, subfolders_->isChecked());
    next_ = 0;
    rows_.clear();
    passwords_.clear();
    passwordPass_ = false;
    table_->setSortingEnabled(false);
    table_->setRowCount(0);
    progress_->setRange(0, static_cast<int>(files_.size()));
    progress_->setValue(0);
    start_->setEnabled(false);
    cancel_->setEnabled(true);
    saveCsv_->setEnabled(false);
    status_->setText(QStringLiteral("Re-checking..."));
    timer_->start();
}

void RecheckWindow::StartPasswordPass(std::vector<std::pair<fs::path, std::string>> passwords) {
    files_.clear();
    passwords_.clear();
    for (auto& [file, password] : passwords) {
        files_.push_back(file);
        passwords_[file] = std::move(password);
    }
    next_ = 0;
    passwordPass_ = true;
    table_->setSortingEnabled(false);
    progress_->setRange(0, static_cast<int>(files_.size()));
    progress_->setValue(0);
    start_->setEnabled(false);
    cancel_->setEnabled(true);
    saveCsv_->setEnabled(false);
    status_->setText(QStringLiteral("Opening the protected files..."));
    timer_->start();
}

void RecheckWindow::Step() {
    QElapsedTimer clock;
    clock.start();
    do {
        const fs::path& file = files_[next_];
        if (passwordPass_) {
            RecheckRow row = RecheckClientFile(file, folder_, *before_, *now_, {passwords_[file]});
            for (std::size_t i = 0; i < rows_.size(); ++i) {
                if (rows_[i].file != file) continue;
                rows_[i] = std::move(row);
                ShowRow(rows_[i], static_cast<int>(i), true);
                break;
            }
        } else {
            rows_.push_back(RecheckClientFile(file, folder_, *before_, *now_));
            ShowRow(rows_.back(), static_cast<int>(rows_.size() - 1), false);
        }
        ++next_;
    } while (next_ < files_.size() && clock.elapsed() < stepMilliseconds_);
    progress_->setValue(static_cast<int>(next_));
    if (next_ >= files_.size()) {
        Finish(false);
    } else {
        timer_->start();
    }
}

void RecheckWindow::Cancel() {
    if (Running()) Finish(true);
}

void RecheckWindow::Finish(bool stopped) {
    timer_->stop();
    cancel_->setEnabled(false);
    start_->setEnabled(true);
    saveCsv_->setEnabled(!rows_.empty());
    table_->setSortingEnabled(true);
    const bool wasPasswordPass = passwordPass_;
    passwordPass_ = false;
    status_->setText(Q(RecheckSummary(rows_, wasPasswordPass ? rows_.size() : files_.size())));
    if (stopped || wasPasswordPass || session_.dialogs == nullptr) return;
    auto passwords = AskRecheckPasswords(*session_.dialogs, rows_);
    if (!passwords.empty()) StartPasswordPass(std::move(passwords));
}

void RecheckWindow::closeEvent(QCloseEvent* event) {
    Cancel();
    QWidget::closeEvent(event);
}

void RecheckWindow::ShowRow(const RecheckRow& row, int index, bool replace) {
    int tableRow = -1;
    for (int r = 0; replace && r < table_->rowCount(); ++r) {
        if (table_->item(r, 0) != nullptr && table_->item(r, 0)->data(kRowRole).toInt() == index) {
            tableRow = r;
            break;
        }
    }
    if (tableRow < 0) {
        tableRow = table_->rowCount();
        table_->insertRow(tableRow);
    }
    const std::vector<RecheckCell> cells = RecheckCells(row);
    const bool marked = row.Substantial();
    for (int column = 0; column < static_cast<int>(cells.size()); ++column) {
        auto* item = new RecheckItem(Q(cells[static_cast<std::size_t>(column)].text));
        if (const auto& number = cells[static_cast<std::size_t>(column)].number) item->setData(kNumberRole, *number);
        if (RecheckColumnAlignsRight(static_cast<RecheckColumn>(column))) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (marked) {
            QFont font = item->font();
            font.setBold(true);
            item->setFont(font);
            item->setBackground(QColor(255, 214, 196));
        }
        if (column == 0) {
            item->setData(kFileRole, Q(row.file));
            item->setData(kRowRole, index);
        }
        table_->setItem(tableRow, column, item);
    }
    if (table_->rowCount() == 1) table_->resizeColumnsToContents();
}

void RecheckWindow::ChooseTablesBefore() {
    const QString start =
        tablesBefore_->text().trimmed().isEmpty() ? Q(session_.programDirectory) : tablesBefore_->text().trimmed();
    const QString folder = QFileDialog::getExistingDirectory(this, QStringLiteral("Tables before the change"), start);
    if (!folder.isEmpty()) tablesBefore_->setText(folder);
}

std::vector<RecheckRow> RecheckWindow::RowsInTableOrder() const {
    std::vector<RecheckRow> ordered;
    for (int r = 0; r < table_->rowCount(); ++r) {
        const QTableWidgetItem* item = table_->item(r, 0);
        if (item == nullptr) continue;
        const auto index = static_cast<std::size_t>(item->data(kRowRole).toInt());
        if (index < rows_.size()) ordered.push_back(rows_[index]);
    }
    return ordered;
}

void RecheckWindow::SaveCsv() {
    if (session_.dialogs == nullptr) return;
    SaveRecheckAsCsv(*session_.dialogs, chooser_, session_.display.clientFilesFolder, RowsInTableOrder());
}

void RecheckWindow::OpenRow(int tableRow) {
    const QTableWidgetItem* item = table_->item(tableRow, 0);
    if (item == nullptr || !openCase_) return;
    openCase_(item->data(kFileRole).toString().toStdString());
}

}  // namespace brenmoor
