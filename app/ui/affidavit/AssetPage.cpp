/*
 * Builds the asset page on AffidavitListPage: a grid with a description, an ownership choice and
 * two money boxes, then the list buttons, a fixed-pitch caption, the list, the ownership legend
 * and Return To Menu. ShowSection records the asset category of the chosen section and loads that
 * category's lines, and Store writes the lines back to the same category, so the last section
 * shown decides where edits go. The four overrides turn lines into box contents and back through
 * the core's asset-line functions. TakeEvent lets a typed letter pick the owner.
 */
#include "ui/affidavit/AssetPage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/model/AffidavitEntryRules.h"
#include "core/model/AssetLine.h"
#include "core/text/FixedWidthText.h"
#include "session/Session.h"
#include "ui/affidavit/MoneyBox.h"
#include "ui/widgets/KeyboardContract.h"

namespace brenmoor {
namespace {

constexpr const char* kAssetLegend = "J = Joint   H = Husband   W = Wife   C = With Child   T = With 3rd Party";
constexpr const char* kNoAssetDescription = "Please enter an asset description in the above boxes.";
constexpr const char* kAssetAmountTooLong =
    "The market value and the encumbrance can have at most 11 characters each, \"###0.00\" included.  Please "
    "shorten the amount.";

}  // namespace

// The rules give no noSelection message and keep the defaults, so an added line goes to its sorted
// place and the list takes the focus after Add.
AssetPage::AssetPage(Session& session, AffidavitFields& fields)
    : AffidavitListPage(session, fields,
                        {.namePrefix = "Asset",
                         .clear = QStringLiteral("Clear"),
                         .add = QStringLiteral("Add"),
                         .replace = QStringLiteral("Replace"),
                         .remove = QStringLiteral("Delete"),
                         .noDescription = kNoAssetDescription}) {
    auto* layout = new QVBoxLayout(this);
    heading_ = Heading({}, "AssetHeading");
    layout->addWidget(heading_);

    auto* entry = new QGridLayout;
    entry->addWidget(new QLabel(QStringLiteral("Description")), 0, 0);
    entry->addWidget(new QLabel(QStringLiteral("Ownership")), 0, 1);
    entry->addWidget(new QLabel(QStringLiteral("Market Value")), 0, 2);
    entry->addWidget(new QLabel(QStringLiteral("Encumbrance")), 0, 3);
    // The description box is limited to the description column's width and bound to the case's
    // asset entry description.
    QLineEdit* description = DescriptionBox("AssetDescription", static_cast<int>(kAssetDescriptionWidth),
                                            [](AffidavitData& a) -> std::string& { return a.assetEntry.description; });
    std::vector<std::string> owners;
    // The owners keep the order of kOwnershipCodes, so index 0, which ClearAmounts returns to, is
    // the first code.
    for (const OwnershipCode& code : kOwnershipCodes) owners.emplace_back(code.name);
    // The combo box takes no typing, so only the listed owner names can be chosen.
    ownership_ = Choices("AssetOwnership", owners, false);
    const MoneyBox::Options amount{.maxLength = static_cast<int>(kAssetAmountWidth), .acceptsUnknown = true};
    marketValue_ = new MoneyBox("AssetMarketValue", amount);
    encumbrance_ = new MoneyBox("AssetEncumbrance", amount);
    entry->addWidget(description, 1, 0);
    entry->addWidget(ownership_, 1, 1);
    entry->addWidget(marketValue_, 1, 2);
    entry->addWidget(encumbrance_, 1, 3);
    entry->addWidget(new QLabel(QStringLiteral("(Press 'U' for Unknown)")), 2, 2, 1, 2, Qt::AlignHCenter);
    layout->addLayout(entry);
    // Binding puts each change in these boxes straight into the case's asset entry.
    fields_.Bind(ownership_, [](AffidavitData& a) -> std::string& { return a.assetEntry.ownershipName; });
    fields_.Bind(marketValue_, [](AffidavitData& a) -> std::string& { return a.assetEntry.marketValue; });
    fields_.Bind(encumbrance_, [](AffidavitData& a) -> std::string& { return a.assetEntry.encumbrance; });
    connect(ownership_, &QComboBox::activated, this, [this] {
        // Only a choice that ChosenFromOpenList accepts moves the focus to the market value.
        if (ChosenFromOpenList(ownership_)) marketValue_->setFocus(Qt::OtherFocusReason);
    });
    // Only the market value box is registered here; the encumbrance box is not.
    EnterGoesToList(marketValue_);

    layout->addLayout(Buttons(true));
    // The caption pads "Description" to the description width, then adds " Own" and two
    // 12-character right-aligned titles, so that it stands over the columns of the fixed-pitch
    // lines.
    layout->addWidget(FixedPitchCaption(PadRight("Description", kAssetDescriptionWidth) + " Own" +
                                        AlignRight("Market", 12) + AlignRight("Encumbrance", 12)));
    QListWidget* list = List("AssetList");
    // The list is at least as wide as a full asset line plus four characters, measured in zeros of
    // the list's own font.
    list->setMinimumWidth(list->fontMetrics().horizontalAdvance(QString(kAssetLineWidth + 4, QLatin1Char('0'))));
    layout->addWidget(list, 1);
    layout->addWidget(new QLabel(QString::fromLatin1(kAssetLegend)));
    layout->addWidget(ReturnToMenuButton("AssetReturnToMenu"), 0, Qt::AlignLeft);
}

void AssetPage::ShowSection(const AffidavitSection& section) {
    // The category is kept because Store, called later by the base class, writes to it.
    category_ = section.asset;
    heading_->setText(Q(TextOf(category_).pageHeading));
    ShowLines(LoadAssetList(Affidavit(), category_));
}

// findText gives -1 for a name not in the list, and index -1 leaves the combo box with no current
// owner.
void AssetPage::ShowOwner(const std::string& owner) { ownership_->setCurrentIndex(ownership_->findText(Q(owner))); }

// Every box shows the item, so that Replace writes back what is shown.
void AssetPage::ShowNamedLine(const std::string& line) {
    // Only the ownership and amount boxes change; the description stays as typed.
    const AssetEntry fields = AssetFieldsOfLine(line);
    ShowOwner(fields.ownershipName);
    marketValue_->setText(Q(fields.marketValue));
    encumbrance_->setText(Q(fields.encumbrance));
}

void AssetPage::ShowClickedLine(const std::string& line) {
    const AssetEntry entry = AssetEntryOfLine(line);
    description_->setText(Q(entry.description));
    ShowOwner(entry.ownershipName);
    marketValue_->setText(Q(entry.marketValue));
    encumbrance_->setText(Q(entry.encumbrance));
}

std::optional<std::string> AssetPage::EntryLine() {
    // The amounts are committed before they are read, so the line is built from their final text.
    marketValue_->Commit();
    encumbrance_->Commit();
    auto line = BuildAssetLine(S(description_->text()), S(ownership_->currentText()), S(marketValue_->text()),
                               S(encumbrance_->text()));
    // When BuildAssetLine gives no line, the user is told the amount is too long and Add gets
    // nothing back.
    if (!line) Tell(session_, kAssetAmountTooLong);
    return line;
}

void AssetPage::ClearAmounts() {
    marketValue_->clear();
    encumbrance_->clear();
    ownership_->setCurrentIndex(0);
}

// Lines go to the category of the section last shown.
void AssetPage::Store(const std::vector<std::string>& lines) { StoreAssetList(Affidavit(), category_, lines); }

// An owner's letter picks that owner and moves on to the market value
// whether or not the owner changes, so the same keys always fill the same
// boxes; other letters and digits do nothing.
bool AssetPage::TakeEvent(QObject* watched, QEvent* event) {
    // Only single letters and digits typed in the ownership box without Ctrl or Alt are handled,
    // so Alt shortcuts such as Alt+R still reach the window. A key that names no owner is still
    // taken, so the combo box never runs its own search.
    if (event->type() == QEvent::KeyPress && watched == ownership_) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->text().size() == 1 && key->text().at(0).isLetterOrNumber() &&
            (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0) {
            if (const auto owner = OwnershipOfTypedKey(key->text().at(0).unicode())) {
                ShowOwner(*owner);
                marketValue_->setFocus(Qt::OtherFocusReason);
            }
            return true;
        }
    }
    // All other events go to the list page's handling.
    return AffidavitListPage::TakeEvent(watched, event);
}

}  // namespace brenmoor
