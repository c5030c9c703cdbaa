// The page of a running export: the live picture, and a gauge each for the sound, the video and the upload.
#pragma once

#include <QWidget>

namespace Ui {
class ProgressPage;
}

namespace vidomir {

class TProgressPage : public QWidget {
    Q_OBJECT

public:
    explicit TProgressPage(QWidget* parent = nullptr);
    ~TProgressPage() override;

    // Each beginning marks the stage before it as done.
    void BeginAudio(bool withUpload);
    void BeginVideo();
    void BeginUpload();
    void EndUpload();

    void SetAudioProgress(int percent);
    void SetVideoProgress(int percent);
    void SetPreview(const QImage& frame);
    void SetUploadSteps(int count);
    void SetUploadPosition(int step);

signals:
    void CancelClicked();

private:
    std::unique_ptr<Ui::ProgressPage> FUi;
};

}  // namespace vidomir
