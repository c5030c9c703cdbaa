// The two cards of the slides step: the intro and the outro, each with its picture, buttons and duration.
#pragma once

#include <QWidget>
#include <array>

#include "app/workspace.h"

class QAbstractButton;
class QSpinBox;

namespace Ui {
class PanelSlides;
}

namespace vidomir {

class TFrameView;

class TSlidesPanel : public QWidget {
    Q_OBJECT

public:
    TSlidesPanel(TWorkspace& workspace, QWidget* parent);
    ~TSlidesPanel() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TCard {
        TSlideKind Kind;
        TFrameView* Thumbnail;
        QAbstractButton* CreateButton;
        QAbstractButton* DeleteButton;
        QSpinBox* Duration;
    };

    void Bind(const TCard& card);
    void ShowSlides();
    void FirstSlideShowMouseDown(const TCard& card);
    void CreateSlide(TSlideKind kind);
    void ButtonDeleteSlide(TSlideKind kind);

    std::unique_ptr<Ui::PanelSlides> FUi;
    TWorkspace& FWorkspace;
    std::array<TCard, 2> FCards;
    // Stands where there is no slide.
    QImage FImage32Plusik;
};

}  // namespace vidomir
