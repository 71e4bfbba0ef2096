#include "uInterpolGrafGUI.h"

#include "ui_uInterpolGrafGUI.h"
#include "uInterpolTools.h"
#include "uRechenZustand.h"
#include "uSplineTools.h"

#include <stdexcept>

namespace nodalis {

TFormKoSys* FormKoSys = nullptr;

TFormKoSys::TFormKoSys(QWidget* eltern) : QWidget(eltern), ui(std::make_unique<Ui::TFormKoSys>()) {
  ui->setupUi(this);
  setAttribute(Qt::WA_QuitOnClose, false);
  move(674, 413);
}

TFormKoSys::~TFormKoSys() = default;

double interpolWert(double x, int i) {
  if (!koeffAktuell())
    throw std::logic_error(
        "Die Koeffizienten gehören nicht zu den aktuellen Daten und zum gewählten Modell - "
        "bitte neu berechnen !");
  if (interpolModell == 0) return newtonWert(koeffNewton, x, datX);
  if (i < 0 || static_cast<std::size_t>(i) >= koeffSpline.size())
    throw std::out_of_range("Splinestück " + std::to_string(i) + " gibt es nicht !");
  return splineWert(koeffSpline, i, x, datX);
}

}  // namespace nodalis
