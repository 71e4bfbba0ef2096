#pragma once
// The main window Form1.

#include <QWidget>

#include <memory>
#include <string>

namespace Ui {
class TForm1;
}

namespace nodalis {

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* eltern = nullptr);
  ~TForm1() override;

  // The reports of the compute command: compute the coefficients of their
  // model from datX/datY into the computation state and append them to
  // MemoErgebnisse. A failing computation throws before the first line.
  void newtonAusgabe();
  void splineAusgabe();

  // Appends text after the memo's last line; each CR LF starts a new line, so
  // a text ending with one leaves an empty line.
  void memoAnhaengen(const std::string& text);

 private:
  void FormCreate();
  void aussehenEinrichten();

  std::unique_ptr<Ui::TForm1> ui;
};

extern TForm1* Form1;

}  // namespace nodalis
