#pragma once

#include <QChar>

class QComboBox;
class QEvent;
class QObject;
class QWidget;

namespace brenmoor {

// The keys that mean the same in every window of the program, whatever the
// window does with the rest of them:
//
//   Esc            with a drop-down open, closes the drop-down and nothing
//                  more; only an Esc with nothing open is the window's.
//   Up, Down,      in a closed choice list, step its value; the focus stays
//   Page Up/Down   on the list (the window's "chosen" effects, such as going
//                  back to the section list, are for a pick from the open
//                  drop-down only: ChosenFromOpenList).
//   letter, digit  in a choice list that takes no typing, pick the first item
//                  that starts with it; typed again, the next such item.
//   typing         in a list that takes only its own items (the affidavit's
//                  date parts), only what begins one of the items is taken,
//                  and leaving the list completes the text to that item.
//
// Tab and Shift+Tab are Qt's own: each window keeps its boxes in reading
// order. A window's event filter, which sees its widgets' events first,
// asks KeyboardContractTakes before anything of its own and does nothing
// more with an event the contract took.
bool KeyboardContractTakes(QObject* watched, QEvent* event);

// For a widget of a window without a key filter of its own: the contract
// sees its events first.
void FollowKeyboardContract(QWidget* widget);

// True only for a pick from the list's open drop-down (by the mouse, or
// Enter there): not for a value stepped by keys, nor for the text a list
// that takes typing reports as chosen when it is left.
bool ChosenFromOpenList(const QComboBox* list);

// The list takes typing, but only the beginning of one of its items, and is
// completed to that item when left (an empty or blank text stays).
void TakeOnlyItems(QComboBox* list);

// The first item after `current` (wrapping) whose text starts with `typed`,
// ignoring case, when the current item starts with it; otherwise the first
// such item. -1 when none does.
int ItemForTypedKey(const QComboBox& list, int current, QChar typed);

}  // namespace brenmoor
