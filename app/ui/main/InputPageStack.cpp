#include "ui/main/InputPageStack.h"

#include <algorithm>

#include "ui/main/MainScreenPage.h"

namespace brenmoor {

InputPageStack::InputPageStack(QSize reserved) : reserved_(reserved) {
    if (!reserved_.isEmpty()) setMinimumSize(reserved_);
}

void InputPageStack::Add(std::vector<int> sections, Make make, bool atStart) {
    entries_.push_back({std::move(sections), std::move(make)});
    if (reserved_.isEmpty() || atStart) Build(entries_.back());
}

MainScreenPage* InputPageStack::PageFor(int section) {
    for (Entry& entry : entries_) {
        if (std::ranges::find(entry.sections, section) == entry.sections.end()) continue;
        return entry.page != nullptr ? entry.page : Build(entry);
    }
    return nullptr;
}

void InputPageStack::BuildAll() {
    for (Entry& entry : entries_) {
        if (entry.page == nullptr) Build(entry);
    }
}

MainScreenPage* InputPageStack::Build(Entry& entry) {
    MainScreenPage* page = entry.make();
    entry.page = page;
    addWidget(page);
    emit pageBuilt(page);
    // No page is ever clipped: one that needs more room than was kept gets it.
    const QSize need = page->sizeHint().expandedTo(page->minimumSizeHint());
    if (!reserved_.isEmpty() && (need.width() > reserved_.width() || need.height() > reserved_.height())) {
        reserved_ = reserved_.expandedTo(need);
        setMinimumSize(reserved_);
        emit grew(reserved_);
    }
    return page;
}

}  // namespace brenmoor
