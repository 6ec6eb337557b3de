#include "ui/affidavit/ResidentialPage.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "ui/affidavit/AffidavitFields.h"
#include "ui/widgets/KeyboardContract.h"

namespace brenmoor {

ResidentialPage::ResidentialPage(Session& session, AffidavitFields& fields) : AffidavitScreenPage(session, fields) {
    auto* layout = new QGridLayout(this);
    auto* sameDwelling = Choices("SpousesSameDwelling", Texts(kSameDwellingChoices), false);
    auto* physicalCare = TextBox("PhysicalCareOfChildren");
    auto* residence = Choices("ChildrenResidence", Texts(kChildrenResidenceChoices), false);
    const char* const questions[] = {
        "1  Are both spouses living in the same dwelling?",
        "2  If there are children, which spouse or other          person has physical care of the children?",
        "3  Do the children reside in the family dwelling         or elsewhere?",
    };
    QWidget* answers[] = {sameDwelling, physicalCare, residence};
    for (int row = 0; row < 3; ++row) {
        auto* question = new QLabel(QString::fromLatin1(questions[row]));
        question->setWordWrap(true);
        question->setFixedWidth(question->fontMetrics().horizontalAdvance(
            QStringLiteral("2  If there are children, which spouse or other")) + 8);
        layout->addWidget(question, row, 0);
        layout->addWidget(answers[row], row, 1, Qt::AlignTop);
    }
    layout->setRowStretch(3, 1);
    layout->setColumnStretch(2, 1);
    fields_.Bind(sameDwelling, [](AffidavitData& a) -> std::string& { return a.spousesSameDwelling; });
    fields_.Bind(physicalCare, [](AffidavitData& a) -> std::string& { return a.physicalCareOfChildren; });
    fields_.Bind(residence, [](AffidavitData& a) -> std::string& { return a.childrenResidence; });
    for (QComboBox* combo : {sameDwelling, residence}) {
        connect(combo, &QComboBox::activated, this, [this, combo] {
            if (ChosenFromOpenList(combo)) emit sectionListAsked();
        });
    }
}

}  // namespace brenmoor
