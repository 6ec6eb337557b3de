#pragma once

class QListWidget;

namespace brenmoor::uitest {

// True when every character the list shows (and the space) has the same
// horizontal advance in the font the list draws with, so that its columns,
// padded by character count, line up on the screen. A warning names the
// first character that does not.
[[nodiscard]] bool ColumnsLineUp(const QListWidget* list);

}  // namespace brenmoor::uitest
