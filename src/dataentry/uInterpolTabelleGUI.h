#pragma once
// The data table window FormDatenTabelle.

#include <QWidget>

#include <memory>

namespace Ui {
class TFormDatenTabelle;
}

namespace nodalis {

class TFormDatenTabelle : public QWidget {
  Q_OBJECT

 public:
  explicit TFormDatenTabelle(QWidget* eltern = nullptr);
  ~TFormDatenTabelle() override;

 private:
  std::unique_ptr<Ui::TFormDatenTabelle> ui;
};

extern TFormDatenTabelle* FormDatenTabelle;

}  // namespace nodalis
