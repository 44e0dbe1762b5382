#pragma once

#include <QWidget>

#include <array>

class QLabel;
class TOscillatorBox;

// The Oscillators page of a Sarvik file window: a heading and a column of instrument
// strips for each of the four oscillators.
class TOscillatorsPage : public QWidget {
    Q_OBJECT
  public:
    explicit TOscillatorsPage(QWidget* parent = nullptr);

    std::array<TOscillatorBox*, 4> SbxOsc{};

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    std::array<QLabel*, 4> headings_{};
};
