#include "ui/main/CommandColumn.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "session/FormsList.h"

namespace brenmoor {
namespace {

const char* const kCalculatorMenu[] = {"Desktop Calculator", "Finance Calculator"};

// A menu opens to the left of the button that was pointed at.
void OpenMenuBeside(QListWidget* menu, QPushButton* button, QWidget* window) {
    menu->move(button->mapTo(window, QPoint(-menu->width(), 0)));
    menu->show();
    menu->raise();
}

}  // namespace

CommandColumn::CommandColumn(QWidget* window, Actions actions)
    : QWidget(window), window_(window), actions_(std::move(actions)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

QListWidget* CommandColumn::Menu(const char* name, const QStringList& entries, int rows,
                                 std::function<void(int row)> run) {
    auto* menu = new QListWidget(window_);
    menu->setObjectName(QString::fromLatin1(name));
    menu->addItems(entries);
    menu->setFixedSize(menu->sizeHintForColumn(0) + 24, menu->sizeHintForRow(0) * rows + 6);
    menu->hide();
    connect(menu, &QListWidget::itemClicked, this,
            [menu, run = std::move(run)](QListWidgetItem* item) { run(menu->row(item)); });
    return menu;
}

QPushButton* CommandColumn::Add(const QString& caption, unsigned pointing, std::function<void()> action) {
    auto* button = new QPushButton(caption);
    button->setObjectName(caption);
    connect(button, &QPushButton::clicked, this, [this, action = std::move(action)] {
        // While an amount waits for its period, the buttons only return the focus.
        if (!actions_.heldForPeriod()) action();
    });
    button->installEventFilter(this);
    buttons_.push_back({button, pointing});
    return button;
}

void CommandColumn::Finish() {
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const CommandButton& command = buttons_[i];
        if ((command.pointing & kBesidePrevious) != 0 && i > 0) continue;  // in the row of the one before
        if (i + 1 < buttons_.size() && (buttons_[i + 1].pointing & kBesidePrevious) != 0) {
            // A row of buttons as wide as the column.
            auto* row = new QHBoxLayout;
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(2);
            for (std::size_t j = i; j < buttons_.size() && (j == i || (buttons_[j].pointing & kBesidePrevious) != 0); ++j) {
                // As narrow as its caption allows, not the style's least
                // button width, so that the row never widens the column.
                QPushButton* button = buttons_[j].button;
                QFont bold = button->font();
                bold.setBold(true);
                button->setMinimumWidth(QFontMetrics(bold).horizontalAdvance(button->text()) + 16);
                button->setSizePolicy(QSizePolicy::Ignored, button->sizePolicy().verticalPolicy());
                row->addWidget(button);
            }
            static_cast<QVBoxLayout*>(layout())->addLayout(row);
            continue;
        }
        command.button->setMinimumWidth(
            command.button->fontMetrics().horizontalAdvance(QStringLiteral("CLIENT FILES Open and")) + 16);
        layout()->addWidget(command.button);
    }
    static_cast<QVBoxLayout*>(layout())->addStretch();
    // After the buttons, in the window's Tab order as well.
    QStringList forms;
    for (const std::string& entry : MainScreenFormsEntries()) forms << QString::fromStdString(entry);
    formsMenu_ = Menu("FormsMenu", forms, 10, actions_.formsEntry);
    formsMenu_->setAccessibleName(QStringLiteral("Forms"));
    QStringList calculators;
    for (const char* entry : kCalculatorMenu) calculators << QString::fromLatin1(entry);
    calculatorMenu_ = Menu("CalculatorMenu", calculators, 2, actions_.calculatorEntry);
    calculatorMenu_->setAccessibleName(QStringLiteral("Calculators"));
    ResetWeights(nullptr);
}

void CommandColumn::ToggleCalculatorMenu() {
    if (calculatorMenu_->isVisible()) {
        calculatorMenu_->hide();
        return;
    }
    // Opened by a click or the keyboard: beside its button, as pointing opens it.
    for (const CommandButton& command : buttons_) {
        if ((command.pointing & kOpensCalculatorMenu) != 0) OpenMenuBeside(calculatorMenu_, command.button, window_);
    }
    calculatorMenu_->show();
    calculatorMenu_->setFocus();
}

void CommandColumn::ResetWeights(QPushButton* hovered) {
    for (const CommandButton& command : buttons_) {
        const bool bold = command.button == hovered || (command.pointing & kAlwaysBold) != 0 ||
                          (boldAtStart_ && (command.pointing & kBoldAtStart) != 0);
        QFont font = command.button->font();
        if (font.bold() != bold) {
            font.setBold(bold);
            command.button->setFont(font);
        }
    }
}

void CommandColumn::PointedAt(const CommandButton& command) {
    if ((command.pointing & kBoldAtStart) == 0) boldAtStart_ = false;
    ResetWeights(command.button);
    if ((command.pointing & kOpensFormsMenu) != 0) OpenMenuBeside(formsMenu_, command.button, window_);
    else if ((command.pointing & kClosesFormsMenu) != 0) formsMenu_->hide();
    if ((command.pointing & kOpensCalculatorMenu) != 0) OpenMenuBeside(calculatorMenu_, command.button, window_);
    else if ((command.pointing & kClosesCalculatorMenu) != 0) calculatorMenu_->hide();
}

void CommandColumn::PointedElsewhere(bool calmsButtons) {
    if (calmsButtons) {
        boldAtStart_ = false;
        ResetWeights(nullptr);
        calculatorMenu_->hide();
    }
    formsMenu_->hide();
}

bool CommandColumn::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter) {
        for (const CommandButton& command : buttons_) {
            if (watched == command.button) PointedAt(command);
        }
    }
    return false;
}

}  // namespace brenmoor
