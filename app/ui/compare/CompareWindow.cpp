/*
 * Shows the case on screen against another client file and lets the user take the other case's
 * values one at a time. Show stores the other case and empties the undo list. Refresh recalculates
 * the comparison, and Fill rebuilds the labels, table and button states from it. The first cell of
 * each row holds the index of its difference; TakeRow uses it to take that value through the
 * session and pushes what was taken onto undo_, while Undo pops the latest. After either change,
 * caseChanged runs before Refresh, so the main screen and this window both show the changed case.
 */
#include "ui/compare/CompareWindow.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/engine/CaseComparisonReport.h"
#include "session/Session.h"
#include "ui/widgets/WindowPlacement.h"

namespace brenmoor {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Fill writes this value, and TakeRow and the Take button's enabling read it back. Rows with -1
// (inputs together, inputs without effect) can never be taken.
constexpr int kDifferenceRole = Qt::UserRole;  // column 0: the row's place in `differences`, or -1

}  // namespace

CompareWindow::CompareWindow(Session& session, FileChooser& chooser, std::function<void()> caseChanged,
                             QWidget* owner)
    : QWidget(owner, Qt::Window), session_(session), chooser_(chooser), caseChanged_(std::move(caseChanged)) {
    setObjectName(QStringLiteral("CompareWindow"));
    setWindowTitle(QString::fromLatin1(kCompareTitle));
    auto* layout = new QVBoxLayout(this);

    files_ = new QLabel;
    files_->setObjectName(QStringLiteral("ComparedFiles"));
    files_->setWordWrap(true);
    layout->addWidget(files_);
    supports_ = new QLabel;
    supports_->setObjectName(QStringLiteral("Supports"));
    supports_->setStyleSheet(QStringLiteral("font-weight: bold;"));
    supports_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(supports_);

    table_ = new QTableWidget(0, static_cast<int>(kComparisonColumnCount));
    table_->setObjectName(QStringLiteral("ComparisonTable"));
    table_->setAccessibleName(QStringLiteral("Differences between the two cases"));
    QStringList titles;
    for (const std::string& title : ComparisonColumnTitles()) titles << Q(title);
    table_->setHorizontalHeaderLabels(titles);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setTabKeyNavigation(false);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    // The filter lets Enter, Undo and Escape act on the window before the table uses them for its
    // own navigation.
    table_->installEventFilter(this);
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { TakeRow(row); });
    connect(table_, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) {
        // The Take button is enabled only when the current row carries a difference index of 0 or
        // more.
        const QTableWidgetItem* item = row >= 0 ? table_->item(row, 0) : nullptr;
        take_->setEnabled(item != nullptr && item->data(kDifferenceRole).toInt() >= 0);
    });
    layout->addWidget(table_, 1);

    status_ = new QLabel(QStringLiteral(
        "Double-click a row, or press Enter on it, to take their value into our case. Undo puts it back."));
    status_->setObjectName(QStringLiteral("Status"));
    status_->setWordWrap(true);
    layout->addWidget(status_);

    auto* buttons = new QHBoxLayout;
    auto* choose = new QPushButton(QStringLiteral("Other case..."));
    choose->setObjectName(QStringLiteral("ChooseOtherCase"));
    connect(choose, &QPushButton::clicked, this, [this] { ChooseAndCompare(); });
    buttons->addWidget(choose);
    take_ = new QPushButton(QStringLiteral("Take their value"));
    take_->setObjectName(QStringLiteral("TakeValue"));
    take_->setEnabled(false);
    connect(take_, &QPushButton::clicked, this, [this] { TakeRow(table_->currentRow()); });
    buttons->addWidget(take_);
    undoButton_ = new QPushButton(QStringLiteral("Undo"));
    undoButton_->setObjectName(QStringLiteral("Undo"));
    undoButton_->setEnabled(false);
    connect(undoButton_, &QPushButton::clicked, this, [this] { Undo(); });
    buttons->addWidget(undoButton_);
    buttons->addStretch();
    print_ = new QPushButton(QStringLiteral("Print or PDF..."));
    print_->setObjectName(QStringLiteral("Print"));
    connect(print_, &QPushButton::clicked, this, [this] { Print(); });
    buttons->addWidget(print_);
    saveCsv_ = new QPushButton(QStringLiteral("Save as CSV..."));
    saveCsv_->setObjectName(QStringLiteral("SaveCsv"));
    connect(saveCsv_, &QPushButton::clicked, this, [this] { SaveCsv(); });
    buttons->addWidget(saveCsv_);
    auto* close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("Close"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    resize(960, 560);
}

void CompareWindow::ChooseAndCompare() {
    if (auto other = ChooseCaseToCompare(session_, chooser_)) Show(std::move(*other));
}

void CompareWindow::CompareWith(const std::filesystem::path& file) {
    if (auto other = ReadCaseToCompare(session_, file)) Show(std::move(*other));
}

void CompareWindow::Show(OtherCase other) {
    other_ = std::move(other);
    // The undo list belongs to one other case, so it starts empty whenever another case is shown.
    undo_.clear();
    Refresh();
    ShowOverOwner(this);
    table_->setFocus(Qt::OtherFocusReason);
}

void CompareWindow::Refresh() {
    // Before a first Show there is no other case and nothing to compare.
    if (!other_) return;
    comparison_ = CompareWithCaseOnScreen(session_, *other_);
    Fill();
}

void CompareWindow::Fill() {
    files_->setText(QStringLiteral("Ours: the case on screen.   Theirs: ") + Q(other_->file.string()));
    QStringList lines;
    for (const std::string& line : ComparisonSummaryLines(comparison_)) lines << Q(line);
    supports_->setText(lines.join(QLatin1Char('\n')));
    // The current row is kept so the selection stays near the same place after the table is
    // rebuilt.
    const int current = table_->currentRow();
    table_->setRowCount(0);
    // An incomplete comparison shows only the summary lines with an empty table, and printing and
    // CSV are disabled below.
    const std::vector<ComparisonRow> rows = comparison_.complete ? ComparisonRows(comparison_) : std::vector<ComparisonRow>{};
    table_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const ComparisonRow& row = rows[static_cast<std::size_t>(r)];
        for (int column = 0; column < static_cast<int>(kComparisonColumnCount); ++column) {
            auto* item = new QTableWidgetItem(Q(row.cells[static_cast<std::size_t>(column)]));
            // SupportIfTaken and every column after it in the enum's order hold figures, so they
            // are right-aligned.
            if (column >= static_cast<int>(ComparisonColumn::SupportIfTaken)) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            // The line of the inputs together in italics; inputs without
            // effect in grey.
            if (!row.difference && row.effect) {
                QFont font = item->font();
                font.setItalic(true);
                item->setFont(font);
            } else if (!row.difference) {
                item->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
            }
            if (column == 0) item->setData(kDifferenceRole, row.difference ? static_cast<int>(*row.difference) : -1);
            table_->setItem(r, column, item);
        }
    }
    table_->resizeColumnsToContents();
    // The first four columns are capped at 260 pixels so a long label does not push the figures
    // out of view.
    for (int column = 0; column < 4; ++column) {
        if (table_->columnWidth(column) > 260) table_->setColumnWidth(column, 260);
    }
    // The old row is clamped into the new table. With no row selected (-1), row 0 becomes current;
    // row 5 in a table now 3 rows long becomes row 2.
    if (!rows.empty()) table_->setCurrentCell(std::min(std::max(current, 0), table_->rowCount() - 1), 0);
    take_->setEnabled(table_->currentRow() >= 0 && table_->item(table_->currentRow(), 0) != nullptr &&
                      table_->item(table_->currentRow(), 0)->data(kDifferenceRole).toInt() >= 0);
    undoButton_->setEnabled(!undo_.empty());
    print_->setEnabled(comparison_.complete);
    saveCsv_->setEnabled(comparison_.complete);
}

void CompareWindow::TakeRow(int tableRow) {
    if (!other_ || tableRow < 0 || tableRow >= table_->rowCount()) return;
    const QTableWidgetItem* item = table_->item(tableRow, 0);
    const int index = item != nullptr ? item->data(kDifferenceRole).toInt() : -1;
    // The index is checked against the current comparison, so a row whose difference no longer
    // exists takes nothing.
    if (index < 0 || index >= static_cast<int>(comparison_.differences.size())) return;
    // This is a copy, because Refresh below replaces comparison_ while the status line still needs
    // the label and the values.
    const InputDifference difference = comparison_.differences[static_cast<std::size_t>(index)];
    auto taken = TakeOtherCaseValue(session_, *other_, difference);
    // When nothing was taken, no undo entry is pushed and the window is not refreshed.
    if (!taken) return;
    undo_.push_back(std::move(*taken));
    // The main screen is told first, then Refresh compares again against the changed case.
    if (caseChanged_) caseChanged_();
    Refresh();
    status_->setText(QStringLiteral("Taken from theirs: ") + Q(difference.label) +
                     (difference.parent.empty() ? QString() : QStringLiteral(" (") + Q(difference.parent) + QStringLiteral(")")) +
                     QStringLiteral(" = ") + Q(difference.theirs) + QStringLiteral(". Undo puts our value back."));
}

void CompareWindow::Undo() {
    if (undo_.empty()) return;
    // Values are put back in the reverse order of taking, newest first.
    UndoTakenValues(session_, undo_.back());
    undo_.pop_back();
    if (caseChanged_) caseChanged_();
    Refresh();
    status_->setText(QStringLiteral("Our value is back."));
}

void CompareWindow::Print() {
    // Print and CSV are only offered once a complete comparison with another case exists; the same
    // check guards them here as well.
    if (other_ && comparison_.complete) ShowComparisonDocument(session_, comparison_, *other_);
}

void CompareWindow::SaveCsv() {
    if (other_ && comparison_.complete) SaveComparisonAsCsv(session_, chooser_, comparison_, *other_);
}

void CompareWindow::keyPressEvent(QKeyEvent* event) {
    // Keys the buttons and the table leave: Undo, and Escape to close.
    if (event->matches(QKeySequence::Undo)) {
        Undo();
    } else if (event->key() == Qt::Key_Escape) {
        close();
    } else {
        QWidget::keyPressEvent(event);
    }
}

bool CompareWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter and Return on the table take the current row instead of moving the selection, and
        // the key is consumed.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            TakeRow(table_->currentRow());
            return true;
        }
        // Undo and Escape pressed in the table get the window's own handling and stop there, so
        // the table does not act on them.
        if (key->matches(QKeySequence::Undo) || key->key() == Qt::Key_Escape) {
            keyPressEvent(key);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace brenmoor
