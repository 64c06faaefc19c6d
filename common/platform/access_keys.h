#pragma once

class QPushButton;
class QWidget;

namespace common {

// Alt+letter on a push button whose caption carries no mnemonic: the caption stays as it is, the key shows
// in the tooltip (unless the button has one of its own) and screen readers announce it as the button's key.
void setAccessKey(QPushButton* button, char letter);

// Every push button of the window without a mnemonic or a key gets the first pinyin initial of its caption
// (a Latin letter as itself) that no control shown with it uses (pages of one tab control may share
// letters); a caption whose initials are all taken keeps no key. Buttons that already have one keep it.
void giveAccessKeys(QWidget* window);

// Gives each window its access keys whenever it is shown (idempotent; both programs call it at start).
void installAccessKeys();

} // namespace common
