#pragma once
// The main window Form1.

#include <QWidget>

#include <memory>

namespace Ui {
class TForm1;
}

namespace nodalis {

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* eltern = nullptr);
  ~TForm1() override;

 private:
  void FormCreate();
  void aussehenEinrichten();

  std::unique_ptr<Ui::TForm1> ui;
};

extern TForm1* Form1;

}  // namespace nodalis
