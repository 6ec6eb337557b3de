#include "ui/ports/QtUserDialogs.h"

#include <QApplication>
#include <QEvent>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <algorithm>

#include "ui/widgets/WindowPlacement.h"

namespace brenmoor {
namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

QString Title(const std::string& title) {
    return title.empty() ? QString::fromLatin1(QtUserDialogs::kProgramTitle) : Text(title);
}

QMessageBox::Icon ToQt(MessageIcon icon) {
    switch (icon) {
        case MessageIcon::Information: return QMessageBox::Information;
        case MessageIcon::Exclamation: return QMessageBox::Warning;
        case MessageIcon::Critical: return QMessageBox::Critical;
        case MessageIcon::Question: return QMessageBox::Question;
        case MessageIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

// The widest a prompt's lines get, in pixels.
constexpr int kWidestPrompt = 560;

// The screen area a box may take: that of its owner's screen.
QRect AvailableArea(const QWidget* box) {
    const QScreen* screen = box->parentWidget() != nullptr ? box->parentWidget()->screen() : box->screen();
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

// Keeps a box on the screen whatever its prompt: the prompt wraps within
// the screen's width, and once shown the box is moved inside the available
// area (a message box sizes itself only as it is shown).
class BoxOnScreen : public QObject {
public:
    explicit BoxOnScreen(QDialog& box) : QObject(&box), box_(box) {
        const QRect area = AvailableArea(&box);
        if (area.isEmpty()) return;
        // Lines a reader can follow, with room for the frame, the margins
        // and a message box's icon.
        const int widest = std::clamp(area.width() * 3 / 4, 200, kWidestPrompt);
        for (QLabel* label : box.findChildren<QLabel*>()) {
            if (label->text().isEmpty()) continue;  // the icon
            label->setWordWrap(true);
            label->setMaximumWidth(widest);
        }
        box.setMaximumSize(area.size());
        box.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &box_ && event->type() == QEvent::Show) {
            Place();
            // A message box takes its final size in its own show handling.
            QTimer::singleShot(0, this, [this] { Place(); });
        }
        return false;
    }

private:
    void Place() {
        const QRect area = AvailableArea(&box_);
        if (area.isEmpty()) return;
        QRect frame = box_.frameGeometry();
        if (frame.width() > area.width() || frame.height() > area.height()) {
            const QSize margins = frame.size() - box_.size();
            box_.resize(box_.size().boundedTo(area.size() - margins));
            frame = box_.frameGeometry();
        }
        if (!area.contains(frame)) box_.move(FitInside(frame, area));
    }

    QDialog& box_;
};

// A window of ours that asked stays in front once the box is answered,
// rather than dropping behind the main screen.
void BackToFront(const QPointer<QWidget>& owner) {
    const auto toFront = [owner] {
        if (owner.isNull() || !owner->isVisible() || owner->isMinimized()) return;
        QWidget* window = owner->window();
        window->raise();
        window->activateWindow();
    };
    toFront();
    // Again once the closed box's own activation has been handled.
    if (!owner.isNull()) QTimer::singleShot(0, owner.data(), toFront);
}

// A box belongs to the window that asked, and a window that goes takes its
// boxes with it: the box is made on the heap and watched, so that it is
// deleted exactly once, and one that went answers as if cancelled.
template <typename Box>
class OwnedBox {
public:
    explicit OwnedBox(Box* box) : box_(box) {}
    ~OwnedBox() { delete box_.data(); }
    OwnedBox(const OwnedBox&) = delete;
    OwnedBox& operator=(const OwnedBox&) = delete;
    Box* operator->() const { return box_.data(); }
    Box& operator*() const { return *box_; }
    bool Gone() const { return box_.isNull(); }
    // QDialog::exec notices its own deletion and then answers Rejected.
    int Exec() const { return box_.isNull() ? QDialog::Rejected : box_->exec(); }

private:
    QPointer<Box> box_;
};

}  // namespace

QWidget* QtUserDialogs::Owner() const {
    if (QWidget* active = QApplication::activeWindow()) return active;
    return owner_.data();
}

void QtUserDialogs::ShowMessage(const std::string& text, const std::string& title, MessageIcon icon) {
    const QPointer<QWidget> owner = Owner();
    const OwnedBox<QMessageBox> box(new QMessageBox(ToQt(icon), Title(title), Text(text), QMessageBox::Ok, owner));
    box->setTextFormat(Qt::PlainText);
    new BoxOnScreen(*box);
    box.Exec();
    BackToFront(owner);
}

bool QtUserDialogs::AskYesNo(const std::string& text, const std::string& title, bool yesIsDefault,
                             MessageIcon icon) {
    const QPointer<QWidget> owner = Owner();
    const OwnedBox<QMessageBox> box(
        new QMessageBox(ToQt(icon), Title(title), Text(text), QMessageBox::Yes | QMessageBox::No, owner));
    box->setTextFormat(Qt::PlainText);
    box->setDefaultButton(yesIsDefault ? QMessageBox::Yes : QMessageBox::No);
    box->setEscapeButton(QMessageBox::No);
    new BoxOnScreen(*box);
    const bool yes = box.Exec() == QMessageBox::Yes;
    BackToFront(owner);
    return yes;
}

bool QtUserDialogs::AskOkCancel(const std::string& text, const std::string& title, MessageIcon icon) {
    const QPointer<QWidget> owner = Owner();
    const OwnedBox<QMessageBox> box(
        new QMessageBox(ToQt(icon), Title(title), Text(text), QMessageBox::Ok | QMessageBox::Cancel, owner));
    box->setTextFormat(Qt::PlainText);
    box->setDefaultButton(QMessageBox::Ok);
    box->setEscapeButton(QMessageBox::Cancel);
    new BoxOnScreen(*box);
    const bool ok = box.Exec() == QMessageBox::Ok;
    BackToFront(owner);
    return ok;
}

YesNoCancel QtUserDialogs::AskYesNoCancel(const std::string& text, const std::string& title, MessageIcon icon) {
    const QPointer<QWidget> owner = Owner();
    const OwnedBox<QMessageBox> box(new QMessageBox(
        ToQt(icon), Title(title), Text(text), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, owner));
    box->setTextFormat(Qt::PlainText);
    box->setDefaultButton(QMessageBox::Yes);
    box->setEscapeButton(QMessageBox::Cancel);
    new BoxOnScreen(*box);
    const int answer = box.Exec();
    BackToFront(owner);
    if (answer == QMessageBox::Yes) return YesNoCancel::Yes;
    if (answer == QMessageBox::No) return YesNoCancel::No;
    return YesNoCancel::Cancel;
}

std::optional<std::string> QtUserDialogs::AskText(const std::string& prompt, const std::string& title,
                                                  const std::string& proposed) {
    return AskInputBox(prompt, title, proposed, false);
}

std::optional<std::string> QtUserDialogs::AskPassword(const std::string& prompt, const std::string& title) {
    return AskInputBox(prompt, title, {}, true);
}

std::optional<std::string> QtUserDialogs::AskInputBox(const std::string& prompt, const std::string& title,
                                                      const std::string& proposed, bool masked) {
    const QPointer<QWidget> owner = Owner();
    const OwnedBox<QInputDialog> dialog(new QInputDialog(owner));
    dialog->setWindowTitle(Title(title));
    dialog->setLabelText(Text(prompt));
    dialog->setTextValue(Text(proposed));
    dialog->setInputMode(QInputDialog::TextInput);
    if (masked) dialog->setTextEchoMode(QLineEdit::Password);
    new BoxOnScreen(*dialog);
    const bool accepted = dialog.Exec() == QDialog::Accepted;
    BackToFront(owner);
    // A box whose window went meanwhile went with it: that is a Cancel.
    if (!accepted || dialog.Gone()) return std::nullopt;
    const QString answer = dialog->textValue();
    // An empty answer is how the user cancels as well.
    if (answer.isEmpty()) return std::nullopt;
    return answer.toStdString();
}

}  // namespace brenmoor
