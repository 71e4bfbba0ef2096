#include "uInterpolTabelleGUI.h"

#include "ui_uInterpolTabelleGUI.h"

namespace nodalis {

TFormDatenTabelle* FormDatenTabelle = nullptr;

TFormDatenTabelle::TFormDatenTabelle(QWidget* eltern)
    : QWidget(eltern), ui(std::make_unique<Ui::TFormDatenTabelle>()) {
  ui->setupUi(this);
  setAttribute(Qt::WA_QuitOnClose, false);
  move(350, 150);
}

TFormDatenTabelle::~TFormDatenTabelle() = default;

}  // namespace nodalis
