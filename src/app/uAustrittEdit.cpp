#include "uAustrittEdit.h"

#include <QFocusEvent>

namespace nodalis {

// Switching to another window or opening a popup (a message box, a menu) is
// no leaving: the edit keeps the focus within its window.
void TAustrittEdit::focusOutEvent(QFocusEvent* ereignis) {
  QLineEdit::focusOutEvent(ereignis);
  const Qt::FocusReason grund = ereignis->reason();
  if (grund == Qt::ActiveWindowFocusReason || grund == Qt::PopupFocusReason) return;
  if (beimVerlassen) beimVerlassen();
}

}  // namespace nodalis
