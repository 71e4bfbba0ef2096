#pragma once
// A one-line edit that tells every time the focus leaves it for another
// control of its window, whether its text changed or not (editingFinished
// fires only after a change).

#include <QLineEdit>

#include <functional>

class QFocusEvent;

namespace nodalis {

class TAustrittEdit : public QLineEdit {
  Q_OBJECT

 public:
  using QLineEdit::QLineEdit;
  std::function<void()> beimVerlassen;

 protected:
  void focusOutEvent(QFocusEvent* ereignis) override;
};

}  // namespace nodalis
