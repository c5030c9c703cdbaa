// The title-slide editor: the user picks a template, edits its page and gets a picture.
#pragma once

#include <QDialog>
#include <memory>
#include <optional>

#include "dvd/ui/template_pages.h"
#include "platform/raster/bitmap32.h"

namespace Ui {
class FormSlideWizard;
}

namespace vidomir {

class TFormSlideWizard : public QDialog {
    Q_OBJECT

public:
    // The result of exec() after "Готово".
    static constexpr int kSlideReady = 99;

    // The project's name is offered as the name of a saved template.
    explicit TFormSlideWizard(const QString& projectName, QWidget* parent = nullptr);
    ~TFormSlideWizard() override;

    // The slide at its page's size, with alpha; nothing until "Готово" is pressed.
    const std::optional<TBitmap32>& ResultBMP() const { return FResultBMP; }

    void done(int result) override;

private:
    void PageFirst();
    void PageNext();
    void TemplateOpened(TTemplatePages::TChoice choice);
    void PageBack();
    void SaveAsImage();
    void UpdateComponents();
    bool Editing() const;

    std::unique_ptr<Ui::FormSlideWizard> FUi;
    std::unique_ptr<TTemplatePages> FPages;
    std::optional<TBitmap32> FResultBMP;
};

}  // namespace vidomir
