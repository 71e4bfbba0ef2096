#pragma once
// The graph window FormKoSys, the plot, and the evaluation of the current interpolant.

#include <QWidget>

#include <memory>

namespace Ui {
class TFormKoSys;
}

namespace nodalis {

class TFormKoSys : public QWidget {
  Q_OBJECT

 public:
  explicit TFormKoSys(QWidget* eltern = nullptr);
  ~TFormKoSys() override;

 private:
  std::unique_ptr<Ui::TFormKoSys> ui;
};

extern TFormKoSys* FormKoSys;

// Value of the current interpolant at x: the Newton polynomial (i ignored) or
// spline piece i. Throws std::logic_error instead of evaluating coefficients
// that do not belong to the points now in datX/datY and to interpolModell
// (callers ask koeffAktuell() first), and std::out_of_range for a piece
// index outside 0 … anzPunkte-2.
double interpolWert(double x, int i);

}  // namespace nodalis
